// One fixed 10 ms step of the racing world's physics: the raycast car driving on a road mesh of 16,200
// triangles read from an MSHB file, alone and among 100 awake dynamic boxes.

#include "physics/bullet_physical_world.h"
#include "physics/physical_object_shapes.h"
#include "physics/racecar_tuning.h"
#include "physics/physics_test_scene.h"
#include "support/test_support.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// Owns a physics world holding a road mesh, an optional set of boxes and the racecar; its
	// members must outlive the world's use of them, so the destructor tears the world down before
	// they are freed.
	class DrivingScene
	{
	public:
		explicit DrivingScene(int boxCount) :
			mTrack("RacetrackEntity"),
			mOwner("RacecarEntity"),
			mStep(0)
		{
			// The road file is written before the mesh is read back from it, and the tuning is set
			// before the world is created.
			const std::string roadFile = mDirectory.GetPath() + "road.mshb";
			PhysicsTestScene::WriteRoadFile(roadFile, 90, 4.0f);
			Physics::SetRacecarTuning(Physics::RacecarTuning());
			mWorld.CreateWorld(TriangleMesh());
			mRoad.reset(new Physics::StaticMesh(TriangleMesh(roadFile)));
			mRoad->SetUserPointer(&mTrack);
			mWorld.AddPhysicalObject(mRoad.get());

			// Boxes in a loose grid ahead of the car, kept awake so every step simulates them.
			for (int index = 0; index < boxCount; ++index)
			{
				std::unique_ptr<Physics::DynamicBox> box(new Physics::DynamicBox(20.0f, 0.5f, 0.5f, 0.5f));
				// Ten columns 5 m apart from x = -22.5 to 22.5, rows 5 m apart from z = -60,
				// heights cycling 0.5, 0.8, 1.1; box 23 lands at (-7.5, 1.1, -50).
				box->SetTransform(Matrix4::CreateTranslation(-22.5f + 5.0f * (index % 10), 0.5f + 0.3f * (index % 3),
					-60.0f + 5.0f * (index / 10)));
				box->GetBody()->setActivationState(DISABLE_DEACTIVATION);
				mWorld.AddPhysicalObject(box.get());
				mBoxes.push_back(std::move(box));
			}

			Physics::PhysicalRacecarInterface& car = mWorld.GetRacecar(0);
			car.SetUserPointer(&mOwner);
			car.SetTransform(Matrix4::CreateTranslation(0.0f, 0.6f, 0.0f));
			car.SetEnabled(true);
			// 200 warm-up steps so the timed steps start with the car already moving.
			for (int step = 0; step < 200; ++step)
			{
				Step();
			}
		}

		~DrivingScene(void)
		{
			mWorld.DestroyWorld();
		}

		void Step(void)
		{
			Physics::PhysicalRacecarInterface& car = mWorld.GetRacecar(0);
			// Throttle for 400 of every 600 steps, then coasting for 200.
			car.SetEngineForce((mStep % 600) < 400 ? 1000.0f : 0.0f);
			// Steering swings within ±0.45, one full cycle taking about 1047 steps.
			car.SetSteering(std::sin(static_cast<float>(mStep) * 0.006f) * 0.45f);
			car.Simulate();
			mWorld.Simulate();
			++mStep;
		}

	private:
		TestSupport::ScopedTemporaryDirectory mDirectory;
		Physics::BulletPhysicalWorld mWorld;
		PhysicsTestScene::ContactEntity mTrack;
		PhysicsTestScene::ContactEntity mOwner;
		std::unique_ptr<Physics::StaticMesh> mRoad;
		std::vector<std::unique_ptr<Physics::DynamicBox>> mBoxes;
		int mStep;
	};

	void CarAlone(benchmark::State& state)
	{
		// The construction and its warm-up steps fall outside the timed loop.
		DrivingScene scene(0);
		for (auto _ : state)
		{
			scene.Step();
		}
	}

	void CarAmongBoxes(benchmark::State& state)
	{
		DrivingScene scene(100);
		for (auto _ : state)
		{
			scene.Step();
		}
	}
}

BENCHMARK(CarAlone)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(CarAmongBoxes)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
