// One fixed step of the player's car: the racecar entity's step (controller, driving model, skidmarks, clocks)
// and the physics world's step, on a road of 16,200 triangles with a gentle swell, while the car drives in
// circles at full throttle and drifts.

#include "entities/racecar_test_scene.h"
#include "physics/physics_test_scene.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

// Every operator new of the program goes through the shared counter, so the measured steps show that they
// allocate nothing.
#include "support/allocation_counter.h"

namespace
{
	void RacecarStep(benchmark::State& state)
	{
		TestSupport::ScopedTemporaryDirectory roadDirectory;
		const std::string road = roadDirectory.GetPath() + "road.mshb";
		if (false == PhysicsTestScene::WriteRoadFile(road, 90, 2.0f))
		{
			state.SkipWithError("the road was not written");
			return;
		}
		// The engine finds its textures under the working directory, which the road's directory now is.
		mkdir((roadDirectory.GetPath() + "data").c_str(), 0755);
		symlink((TestSupport::SourceDirectory() + "/data/textures").c_str(), (roadDirectory.GetPath() + "data/textures").c_str());
		RacecarTestScene::Race race(RacecarTestScene::Race::Art::Fixture, 200.0f, road);
		if (false == race.IsReady())
		{
			state.SkipWithError("the race could not be set up");
			return;
		}
		race.PlaceAndSettle(50);
		race.Controller().SetThrottle(1.0f);
		race.Controller().SetSteering(0.6f);
		// Up to speed and into the drift before measuring.
		race.Steps(300);

		int64_t steps = 0;
		int64_t allocations = 0;
		TestSupport::CountedAllocations counted;
		for (auto _ : state)
		{
			const size_t before = counted.Count();
			race.Step();
			allocations += static_cast<int64_t>(counted.Count() - before);
			++steps;
			// Kept on the road: back to the start every 20 s of driving.
			if (0 == steps % 2000)
			{
				state.PauseTiming();
				race.Car().ResetToTransform(Quorvel::Math::Matrix4());
				race.Steps(300);
				state.ResumeTiming();
			}
		}
		state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
		state.counters["drifting"] = race.Car().IsDrifting() ? 1.0 : 0.0;
		state.counters["triangles"] = 90.0 * 90.0 * 2.0;
	}
}

BENCHMARK(RacecarStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
