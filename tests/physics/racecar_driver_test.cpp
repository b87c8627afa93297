#include "gridwell/drivers/racecar_driver.h"
#include "gridwell/programatic_racecar_controller.h"
#include "gridwell/racecar_interface.h"
#include "gridwell/racetrack.h"
#include "gridwell/racetrack_test_tracks.h"
#include "gridwell/transponder.h"
#include "physics/bullet_physical_world.h"
#include "physics/physical_object_shapes.h"
#include "physics/racecar_tuning.h"
#include "physics_test_scene.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using Gridwell::RacecarDriver;
using Gridwell::Racetrack;
using Gridwell::Transponder;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// A car that only holds the transform and velocity it is given.
	class StandingCar : public Gridwell::RacecarInterface
	{
	public:
		StandingCar(void) :
			RacecarInterface(Vector3()) {}

	protected:
		void OnSimulate(void) override {}
	};

	// A 20-edge circuit round a 50 x 50 square, road 12 wide, every racing-line point on its edge's centre.
	void BuildSquareCircuit(Racetrack& racetrack)
	{
		RacetrackTestTracks::BuildRectangleCircuit(racetrack, 25.0f, -50.0f, 0.0f, 6.0f);
	}
}

TEST(RacecarDriverTest, SteersAtTheTargetAndOpensTheThrottleByTheLookAhead)
{
	// A straight circuit of edges along -z, 10 apart, from z = 0; the car at the origin faces -z.
	Racetrack racetrack;
	for (int edge = 0; edge < 10; ++edge)
	{
		RacetrackTestTracks::AddEdge(racetrack, Vector3(0.0f, 0.0f, -10.0f * edge), Vector3(-1.0f, 0.0f, 0.0f), 5.0f, 2.0f);
	}
	racetrack.MakeCircuit();
	racetrack.FinalizeTrack();
	ReportRecorder recorder;
	StandingCar car;
	Gridwell::ProgramaticRacecarController controller;
	Transponder offTrack;

	const struct
	{
		Vector3 carPosition;
		Vector3 forward;
		float steering;
		float throttle;
		size_t target;
	} cases[] = {
		// Target edge 1 is 10 ahead, the look-ahead edge 5 straight ahead too: full throttle.
		{ Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f), 0.0f, 1.0f, 1 },
		// Facing +x with the target 10 to the left of the nose (dir (0, 0, -1), side (0, 0, 1)): full left.
		{ Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), -1.0f, 0.5f, 1 },
		// Facing -x: the target lies to the right.
		{ Vector3(0.0f, 0.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f), 1.0f, 0.5f, 1 },
		// Within 5 of the target: the target moves on, throttle 0.6 and steering 0 for this step.
		{ Vector3(0.0f, 0.0f, -6.0f), Vector3(1.0f, 0.0f, 0.0f), 0.0f, 0.6f, 2 },
	};
	for (const auto& entry : cases)
	{
		RacecarDriver driver;
		driver.AdvanceTarget(racetrack);
		Matrix4 transform;
		transform.SetBasis(2, -entry.forward);
		transform.SetBasis(0, Vector3(0.0f, 1.0f, 0.0f) ^ -entry.forward);
		transform.SetPosition(entry.carPosition);
		car.SetTransform(transform);
		driver.Drive(controller, car, racetrack, offTrack);
		EXPECT_NEAR(entry.steering, controller.GetSteering(), 1e-4f) << entry.forward.x << " at " << entry.carPosition.z;
		EXPECT_NEAR(entry.throttle, controller.GetThrottle(), 0.005f) << entry.forward.x << " at " << entry.carPosition.z;
		EXPECT_EQ(entry.target, driver.GetTargetIndex());
	}
	EXPECT_TRUE(recorder.Messages().empty());

	// The throttle between the two alignments: the look-ahead point (edge 5, at z = -50) seen at an angle.
	const struct
	{
		float alignment;
		float throttle;
	} throttles[] = { { 0.945f, 0.75f }, { 0.995f, 1.0f }, { 0.5f, 0.5f }, { 0.99f, 1.0f } };
	for (const auto& entry : throttles)
	{
		RacecarDriver driver;
		driver.AdvanceTarget(racetrack);
		const float sine = std::sqrt(1.0f - entry.alignment * entry.alignment);
		const Vector3 forward(-sine, 0.0f, -entry.alignment);
		Matrix4 transform;
		transform.SetBasis(2, -forward);
		car.SetTransform(transform);
		driver.Drive(controller, car, racetrack, offTrack);
		EXPECT_NEAR(entry.throttle, controller.GetThrottle(), 0.005f) << "alignment " << entry.alignment;
	}

	// A valid transponder in the last segment of the 10-edge circuit makes edge 1 the target.
	Transponder onTrack;
	onTrack.mIsValid = true;
	onTrack.SetLastValidSegmentIndex(9);
	RacecarDriver driver;
	car.SetTransform(Matrix4::CreateTranslation(0.0f, 0.0f, 50.0f));
	driver.Drive(controller, car, racetrack, onTrack);
	EXPECT_EQ(1u, driver.GetTargetIndex());

	Racetrack straight;
	RacetrackTestTracks::BuildStraight(straight, 3);
	driver.Drive(controller, car, straight, offTrack);
	EXPECT_EQ((std::vector<std::string>{ "Error: Implementation assumes full circuit." }), recorder.Messages());
	recorder.Clear();
	driver.GetNextTargetIndex(straight);
	EXPECT_EQ((std::vector<std::string>{ "Error: This is not yet implemented for section based racing." }), recorder.Messages());
}

TEST(RacecarDriverTest, DrivesTheBulletCarRoundAFixtureCircuitWithoutLeavingTheRoad)
{
	Physics::SetRacecarTuning(Physics::RacecarTuning());
	TestSupport::ScopedTemporaryDirectory directory;
	ASSERT_TRUE(PhysicsTestScene::WritePlaneFile(directory.GetPath() + "ground.mshb", 200.0f, 0.0f));
	Physics::BulletPhysicalWorld world;
	world.CreateWorld(TriangleMesh());
	PhysicsTestScene::ContactEntity ground{ "RacetrackEntity" };
	PhysicsTestScene::ContactEntity owner{ "RacecarEntity" };
	std::unique_ptr<Physics::StaticMesh> groundMesh(new Physics::StaticMesh(TriangleMesh(directory.GetPath() + "ground.mshb")));
	groundMesh->SetUserPointer(&ground);
	world.AddPhysicalObject(groundMesh.get());
	Physics::PhysicalRacecarInterface& car = world.GetRacecar(0);
	car.SetUserPointer(&owner);

	Racetrack racetrack;
	BuildSquareCircuit(racetrack);
	ReportRecorder recorder;

	// On the road 5 behind the start line, facing along it (+z).
	Matrix4 start;
	start.SetBasis(0, Vector3(-1.0f, 0.0f, 0.0f));
	start.SetBasis(2, Vector3(0.0f, 0.0f, -1.0f));
	start.SetPosition(Vector3(25.0f, 0.5f, -45.0f));
	car.SetTransform(start);
	car.SetEnabled(true);

	std::unique_ptr<Gridwell::RacecarControllerInterface> controller(new Gridwell::ProgramaticRacecarController());
	car.SwapController(controller);
	Transponder transponder;
	racetrack.RestartTransponder(transponder, car.GetPosition());
	RacecarDriver driver;

	// The test's own glue from the controller to the Bullet car, in place of the racing world's car.
	const float kEngineForce = 3000.0f;
	const float kSteeringAngle = 0.35f;
	int laps = 0;
	int offRoadSteps = 0;
	int steps = 0;
	float farthest = 0.0f;
	for (; steps < 6000 && laps < 2; ++steps)
	{
		driver.Drive(car.GetController(), car, racetrack, transponder);
		car.SetEngineForce(car.GetController().GetThrottle() * kEngineForce);
		car.SetSteering(car.GetController().GetSteering() * kSteeringAngle);
		world.Simulate();
		laps += (true == racetrack.UpdateTransponder(transponder, car.GetPosition())) ? 1 : 0;
		offRoadSteps += (false == transponder.IsValid() || false == transponder.IsOnTrack()) ? 1 : 0;
		farthest = std::max(farthest, std::fabs(transponder.GetTrackPosition().x - 0.5f));
	}
	EXPECT_EQ(2, laps) << "after " << steps << " steps";
	EXPECT_EQ(0, offRoadSteps) << "the farthest across the road went " << farthest << " from its middle";
	std::cout << "two laps of the 200-unit circuit in " << steps << " steps, at most " << farthest << " from the middle of the road\n";
	EXPECT_TRUE(recorder.Messages().empty());
	world.DestroyWorld();
	Physics::SetRacecarTuning(Physics::RacecarTuning());
}
