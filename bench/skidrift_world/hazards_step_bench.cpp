// One fixed step of a race on the fixture track with every hazard live: the entity manager's step (the car, the
// barrels, mines, strips, cannon, launcher and its rockets, blockers, planks) and the physics world's step over the
// road's collision mesh, while the car drives down the road at full throttle into the hazards.

#include "entities/hazard_test_scene.h"

#include "actorium/game_entity_manager.h"

#include <benchmark/benchmark.h>

#include <string>

// Every operator new of the program goes through the shared counter, so the figures show what the measured
// steps allocate.
#include "support/allocation_counter.h"

namespace
{
	// The entities hazards create mid-race; a step that adds one allocates it (and its parts) by design.
	const std::string kSpawnedTypes[] = { "CannonBall", "RocketEntity", "ExplosionEntity", "FlyingDebrisEntity" };

	size_t CountSpawned(const Actorium::Game::EntityManager& manager)
	{
		size_t count = 0;
		for (const std::string& type : kSpawnedTypes)
		{
			count += manager.CountEntitiesByType(type);
		}
		return count;
	}

	void RestartRun(HazardTestScene::HazardRace& race)
	{
		race.Racetrack().ResetTrackObjects();
		race.Car().ResetToTransform(race.Racetrack().GetStartTransform());
		race.Race().Controller().SetThrottle(1.0f);
		race.Race().Controller().SetSteering(0.0f);
		race.Steps(20);
	}

	void HazardsStep(benchmark::State& state)
	{
		HazardTestScene::HazardRace race;
		const std::string track = race.Race().Directory() + "hazard_track.trk";
		TestSupport::WriteWholeFile(track, HazardTestScene::FixtureTrackBytes(race.Racetrack()));
		if (false == race.Racetrack().LoadTrack(track, race.Race().World()))
		{
			state.SkipWithError("the fixture track did not load");
			return;
		}
		RestartRun(race);

		int64_t steps = 0;
		int64_t allocations = 0;
		int64_t spawnSteps = 0;
		int64_t spawnAllocations = 0;
		int64_t largestSteadyAllocations = 0;
		const TestSupport::CountedAllocations counted;
		for (auto _ : state)
		{
			const size_t spawnedBefore = CountSpawned(race.Manager());
			const int64_t before = static_cast<int64_t>(counted.Count());
			race.Step();
			const int64_t stepAllocations = static_cast<int64_t>(counted.Count()) - before;
			allocations += stepAllocations;
			if (CountSpawned(race.Manager()) > spawnedBefore)
			{
				++spawnSteps;
				spawnAllocations += stepAllocations;
			}
			else if (stepAllocations > largestSteadyAllocations)
			{
				largestSteadyAllocations = stepAllocations;
			}
			++steps;
			// A run lasts 6 s of race time: down the road through the hazards, then from the start again.
			if (0 == steps % 600)
			{
				state.PauseTiming();
				RestartRun(race);
				state.ResumeTiming();
			}
		}
		const int64_t steadySteps = steps - spawnSteps;
		state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
		state.counters["steady_allocations_per_step"] = (0 == steadySteps) ? 0.0 : static_cast<double>(allocations - spawnAllocations) / static_cast<double>(steadySteps);
		state.counters["steady_allocations_max"] = static_cast<double>(largestSteadyAllocations);
		state.counters["spawn_steps"] = static_cast<double>(spawnSteps);
		state.counters["allocations_per_spawn_step"] = (0 == spawnSteps) ? 0.0 : static_cast<double>(spawnAllocations) / static_cast<double>(spawnSteps);
		state.counters["track_objects"] = static_cast<double>(race.Racetrack().GetTrackObjects().size());
	}
}

BENCHMARK(HazardsStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
