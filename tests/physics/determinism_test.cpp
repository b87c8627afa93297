#include "gridwell/programatic_racecar_controller.h"
#include "physics/bullet_physical_world.h"
#include "physics/physical_object_shapes.h"
#include "physics/racecar_tuning.h"
#include "physics_test_scene.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// The hash of 3,000 steps of the scripted drive below. A change of physics behaviour changes it: update it
	// knowingly, after checking the drive still looks right.
	const uint64_t kExpectedStateHash = 0x2bdb6fc3d2a399a2ull;

	const char* const kHashFileVariable = "SKIDRIFT_DETERMINISM_HASH_FILE";

	uint64_t HashBytes(uint64_t hash, const void* data, size_t size)
	{
		const unsigned char* bytes = static_cast<const unsigned char*>(data);
		for (size_t index = 0; index < size; ++index)
		{
			hash ^= bytes[index];
			hash *= 0x100000001B3ull;
		}
		return hash;
	}

	// The scripted input of one step: throttle on and off, steering swinging both ways, a brake now and then.
	void ScriptStep(Gridwell::RacecarControllerInterface& controller, int step)
	{
		const int phase = step % 600;
		controller.SetThrottle(phase < 400 ? 1.0f : 0.0f);
		controller.SetBrake(phase >= 450 && phase < 500 ? 0.6f : 0.0f);
		controller.SetSteering(std::sin(static_cast<float>(step) * 0.006f) * 0.9f);
	}

	// Drives the car over the road mesh for 3,000 fixed steps and hashes its position and velocity bits.
	uint64_t RunScriptedDrive(const std::string& roadFile, Vector3* finalPosition = nullptr, float* distance = nullptr)
	{
		Physics::SetRacecarTuning(Physics::RacecarTuning());
		Physics::BulletPhysicalWorld world;
		world.CreateWorld(TriangleMesh());
		PhysicsTestScene::ContactEntity track("RacetrackEntity");
		PhysicsTestScene::ContactEntity owner("RacecarEntity");
		Physics::StaticMesh road{ TriangleMesh(roadFile) };
		road.SetUserPointer(&track);
		world.AddPhysicalObject(&road);

		Physics::PhysicalRacecarInterface& car = world.GetRacecar(0);
		std::unique_ptr<Gridwell::RacecarControllerInterface> controller(new Gridwell::ProgramaticRacecarController());
		car.SwapController(controller);
		car.SetUserPointer(&owner);
		car.SetTransform(Matrix4::CreateTranslation(0.0f, 0.6f, 0.0f));
		car.SetVelocity(Vector3());
		car.SetAngularVelocity(Vector3());
		car.SetEnabled(true);

		uint64_t hash = 0xCBF29CE484222325ull;
		Vector3 previous = car.GetPosition();
		float travelled = 0.0f;
		for (int step = 0; step < 3000; ++step)
		{
			Gridwell::RacecarControllerInterface& input = car.GetController();
			input.UpdateController();
			ScriptStep(input, step);
			car.SetEngineForce(input.GetThrottle() * 1000.0f);
			car.SetBrake(input.GetBrake() * 40.0f);
			car.SetSteering(input.GetSteering() * 0.5f);
			car.Simulate();
			world.Simulate();

			const Vector3 position = car.GetPosition();
			const Vector3 velocity = car.GetVelocity();
			hash = HashBytes(hash, &position, sizeof(position));
			hash = HashBytes(hash, &velocity, sizeof(velocity));
			travelled += (position - previous).Magnitude();
			previous = position;
		}
		if (nullptr != finalPosition)
		{
			*finalPosition = car.GetPosition();
		}
		if (nullptr != distance)
		{
			*distance = travelled;
		}

		world.RemovePhysicalObject(&road);
		world.DestroyWorld();
		return hash;
	}
}

// Run by the cross-process test in a fresh process of this program: writes its hash to the file named by the
// environment and is skipped otherwise.
TEST(RacecarDeterminismTest, ChildProcessWritesItsHash)
{
	const char* hashFile = std::getenv(kHashFileVariable);
	if (nullptr == hashFile)
	{
		GTEST_SKIP() << "only run as the child of the cross-process test";
	}
	const std::string directory(hashFile, std::strrchr(hashFile, '/') + 1);
	std::ofstream(hashFile) << RunScriptedDrive(directory + "road.mshb");
}

TEST(RacecarDeterminismTest, SameInputGivesBitIdenticalDrivesInOneProcessAndAcrossProcesses)
{
	if (nullptr != std::getenv(kHashFileVariable))
	{
		GTEST_SKIP();
	}

	TestSupport::ScopedTemporaryDirectory directory;
	const std::string roadFile = directory.GetPath() + "road.mshb";
	ASSERT_TRUE(PhysicsTestScene::WriteRoadFile(roadFile, 90, 4.0f));

	Vector3 end;
	float distance = 0.0f;
	const uint64_t first = RunScriptedDrive(roadFile, &end, &distance);
	EXPECT_GT(distance, 100.0f) << "the script really drives the car";
	std::printf("scripted drive: %.1f units, ending at (%.2f, %.2f, %.2f)\n", distance, end.x, end.y, end.z);
	EXPECT_LT(std::fabs(end.x), 90.0f) << "and keeps it on the road";
	EXPECT_LT(std::fabs(end.z), 90.0f);
	EXPECT_GT(end.y, -0.5f);
	const uint64_t second = RunScriptedDrive(roadFile);
	EXPECT_EQ(first, second) << "two drives in one process";

	// A fresh process (its own address layout) replays the same drive.
	const std::string hashFile = directory.GetPath() + "child_hash.txt";
	const pid_t child = fork();
	ASSERT_GE(child, 0);
	if (0 == child)
	{
		setenv(kHashFileVariable, hashFile.c_str(), 1);
		execl("/proc/self/exe", "test_physics", "--gtest_filter=RacecarDeterminismTest.ChildProcessWritesItsHash",
			static_cast<char*>(nullptr));
		_exit(127);
	}
	int status = 0;
	ASSERT_EQ(child, waitpid(child, &status, 0));
	ASSERT_TRUE(WIFEXITED(status) && 0 == WEXITSTATUS(status));
	uint64_t other = 0;
	std::ifstream(hashFile) >> other;
	EXPECT_EQ(first, other) << "a drive in another process";

	EXPECT_EQ(kExpectedStateHash, first) << std::hex << "the drive's hash is 0x" << first;
}
