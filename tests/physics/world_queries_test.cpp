/*
 * Tests the Bullet physical world's queries against one fixed scene: sphere sweeps that hit or
 * miss the ground mesh, a static wall, a trigger volume and the car, the car's wheel rays standing
 * on the mesh but not on a trigger, and two plane helpers. QueryScene builds the whole scene in
 * its constructor and tears it down in its destructor. Each test makes its own scene inside a
 * temporary directory.
 */
#include "core/collision.h"
#include "physics/bullet_physical_world.h"
#include "physics/physical_object_shapes.h"
#include "physics/physical_trigger.h"
#include "physics/racecar_tuning.h"
#include "physics_test_scene.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// The fixture scene: the MSHB ground at y = 0, a static wall across x = 10, a trigger volume around
	// (0, 2, 10), the car parked at (-10, 0.3, 0).
	struct QueryScene
	{
		QueryScene(const std::string& directory) :
			mWall(1.0f, 4.0f, 8.0f),
			mTrigger(2.0f, 2.0f, 2.0f)
		{
			// The tuning is set through a free function rather than on this world, so the defaults
			// are put in place before the car is built.
			Physics::SetRacecarTuning(Physics::RacecarTuning());
			// Writes a 40-unit plane at height 0 into the temporary directory; CreateWorld reads
			// it back as the static ground mesh.
			PhysicsTestScene::WritePlaneFile(directory + "ground.mshb", 40.0f, 0.0f);
			mWorld.CreateWorld(TriangleMesh(directory + "ground.mshb"));
			mWall.SetTransform(Matrix4::CreateTranslation(10.0f, 2.0f, 0.0f));
			mWorld.AddPhysicalObject(&mWall);
			mTrigger.SetTransform(Matrix4::CreateTranslation(0.0f, 2.0f, 10.0f));
			mWorld.AddPhysicalTrigger(&mTrigger);
			mWorld.GetRacecar(0).SetTransform(Matrix4::CreateTranslation(-10.0f, 0.3f, 0.0f));
			mWorld.GetRacecar(0).SetEnabled(true);
			// One step before any query; the wheel-contact test reads four contacts straight after
			// construction, and those come from this step.
			mWorld.Simulate();
		}

		~QueryScene(void)
		{
			// The trigger is taken out while mTrigger is still alive, since this body runs before
			// any member is destroyed.
			mWorld.RemovePhysicalTrigger(&mTrigger);
			mWorld.DestroyWorld();
		}

		bool Sweep(const Vector3& from, const Vector3& to, float radius)
		{
			return mWorld.SphereSweep(Physics::SphereSweepQuery{ from, to, radius });
		}

		// Declared before the wall and trigger, so the world is built first and destroyed after
		// them.
		Physics::BulletPhysicalWorld mWorld;
		Physics::StaticBox mWall;
		Physics::BoxTrigger mTrigger;
	};
}

TEST(WorldQueriesTest, SphereSweepTable)
{
	TestSupport::ScopedTemporaryDirectory directory;
	QueryScene scene(directory.GetPath());

	const struct
	{
		const char* name;
		Vector3 from;
		Vector3 to;
		float radius;
		bool expected;
	} cases[] = {
		{ "open air", Vector3(0.0f, 5.0f, 0.0f), Vector3(5.0f, 5.0f, 0.0f), 0.5f, false },
		{ "into the wall", Vector3(0.0f, 2.0f, 0.0f), Vector3(12.0f, 2.0f, 0.0f), 0.5f, true },
		{ "stopping short of the wall", Vector3(0.0f, 2.0f, 0.0f), Vector3(9.0f, 2.0f, 0.0f), 0.4f, false },
		{ "reaching the wall by its radius", Vector3(0.0f, 2.0f, 0.0f), Vector3(9.0f, 2.0f, 0.0f), 0.6f, true },
		{ "down onto the ground mesh", Vector3(3.0f, 3.0f, 3.0f), Vector3(3.0f, -1.0f, 3.0f), 0.2f, true },
		{ "through the trigger", Vector3(-5.0f, 2.0f, 10.0f), Vector3(5.0f, 2.0f, 10.0f), 0.2f, true },
		{ "into the car's chassis", Vector3(-10.0f, 3.0f, 0.0f), Vector3(-10.0f, 0.35f, 0.0f), 0.1f, true },
		{ "above everything", Vector3(-30.0f, 8.0f, -30.0f), Vector3(30.0f, 8.0f, 30.0f), 1.0f, false },
	};
	// By the two cases ending at x = 9, the wall's near face lies between 9.4 and 9.6: a 0.4
	// sphere reaches 9.4 and misses, a 0.6 one reaches 9.6 and hits. Sweeps count the trigger as a
	// hit.
	for (const auto& entry : cases)
	{
		EXPECT_EQ(entry.expected, scene.Sweep(entry.from, entry.to, entry.radius)) << entry.name;
	}
}

TEST(WorldQueriesTest, WheelRaysFindTheGroundMeshAndPassThroughTriggers)
{
	TestSupport::ScopedTemporaryDirectory directory;
	QueryScene scene(directory.GetPath());
	Physics::PhysicalRacecarInterface& car = scene.mWorld.GetRacecar(0);
	EXPECT_EQ(4, car.GetWheelContactCount()) << "the static mesh given to CreateWorld carries the car";
	EXPECT_EQ(Vector3(0.0f, 1.0f, 0.0f), car.GetGroundNormal());

	// Parked with its wheels inside the trigger volume and nothing else under it, the car finds no ground.
	car.SetTransform(Matrix4::CreateTranslation(0.0f, 2.2f, 10.0f));
	// Cleared after the teleport so the step below starts the car at rest above the trigger.
	car.SetVelocity(Vector3());
	scene.mWorld.Simulate();
	EXPECT_EQ(0, car.GetWheelContactCount()) << "triggers give the wheel rays nothing to stand on";
}

TEST(WorldQueriesTest, TheWaterPlaneRayAndTheFinishLineDistance)
{
	ReportRecorder recorder;
	const Vector3 camera(3.0f, 12.0f, -4.0f);
	// A ray from (3, 12, -4) straight up meets the plane y = 20 directly above its start.
	const Vector3 hit = IntersectRayPlane(camera, Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 20.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
	EXPECT_EQ(Vector3(3.0f, 20.0f, -4.0f), hit);
	// The plane through (0, 0, 5) with normal +z; the point's z of 7.5 is 2.5 past it.
	EXPECT_FLOAT_EQ(2.5f, DistanceToPlane(Vector3(1.0f, 1.0f, 7.5f), Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, 1.0f)));
	EXPECT_TRUE(recorder.Messages().empty());
}
