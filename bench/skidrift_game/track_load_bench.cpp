// Loading the largest built-in track (the one with the most pieces and objects) through the game's loader into
// the race's physics world and entity manager: the file checked and read, every road piece's collision mesh
// joined into the one static mesh, every object built with its physics. The race opens with this; the target is
// well under 100 ms.

#include "tracks/track_race.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{
	// The biggest file of data/tracks/: the most pieces and objects.
	std::string LargestTrackFile(void)
	{
		std::string largest;
		uintmax_t largestSize = 0;
		std::error_code error;
		for (const auto& entry : std::filesystem::directory_iterator(TestSupport::SourceDirectory() + "/data/tracks", error))
		{
			if (".trk" == entry.path().extension() && entry.file_size(error) > largestSize)
			{
				largestSize = entry.file_size(error);
				largest = entry.path().string();
			}
		}
		return largest;
	}

	void LoadLargestTrack(benchmark::State& state)
	{
		const std::string file = LargestTrackFile();
		state.SetLabel(std::filesystem::path(file).stem().string());
		TrackRace::TrackRun run(file);
		if (false == run.IsLoaded())
		{
			state.SkipWithError("the track did not load");
			return;
		}
		for (auto _ : state)
		{
			const bool isLoaded = run.Racetrack().LoadTrack(file, run.World());
			benchmark::DoNotOptimize(isLoaded);
		}
		state.counters["pieces"] = static_cast<double>(run.Racetrack().GetTrackPieces().size());
		state.counters["objects"] = static_cast<double>(run.Racetrack().GetTrackObjects().size());
	}
}

BENCHMARK(LoadLargestTrack)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
