// One fixed step of a race on the fixture track with every hazard live: the entity manager's step (the car, the
// barrels, mines, strips, cannon, launcher and its rockets, blockers, planks) and the physics world's step over the
// road's collision mesh, while the car drives down the road at full throttle into the hazards.

#include "entities/hazard_test_scene.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
	// Every operator new of the program is counted, so the figures show what the measured steps allocate.
	std::atomic<int64_t> theAllocations(0);
}

void* operator new(size_t size)
{
	++theAllocations;
	void* memory = std::malloc((0 == size) ? 1 : size);
	if (nullptr == memory)
	{
		throw std::bad_alloc();
	}
	return memory;
}

void operator delete(void* memory) noexcept
{
	std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
	std::free(memory);
}

namespace
{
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
		for (auto _ : state)
		{
			const int64_t before = theAllocations.load();
			race.Step();
			allocations += theAllocations.load() - before;
			++steps;
			// A run lasts 6 s of race time: down the road through the hazards, then from the start again.
			if (0 == steps % 600)
			{
				state.PauseTiming();
				RestartRun(race);
				state.ResumeTiming();
			}
		}
		state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
		state.counters["track_objects"] = static_cast<double>(race.Racetrack().GetTrackObjects().size());
	}
}

BENCHMARK(HazardsStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
