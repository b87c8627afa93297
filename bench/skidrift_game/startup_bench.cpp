// The built game's start-up as a player sees it, in an X server of its own at 1280x720: the time from the process
// start to its first frame and to the title picture filling the window, and the steady frame time of the title.
// Frames are clocked by a preloaded library that stamps each buffer swap; the title is seen in the window's pixels.

#include "support/running_game.h"
#include "support/test_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

namespace
{
	int64_t MonotonicNanoseconds(const TestSupport::Clock::time_point& point)
	{
		// The steady clock is the monotonic clock the swap stamps use.
		return std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch()).count();
	}

	std::vector<int64_t> SwapStamps(const std::string& path)
	{
		const std::string bytes = TestSupport::ReadWholeFile(path);
		std::vector<int64_t> stamps(bytes.size() / sizeof(int64_t));
		if (false == stamps.empty())
		{
			memcpy(stamps.data(), bytes.data(), stamps.size() * sizeof(int64_t));
		}
		return stamps;
	}

	void BM_GameStartUp(benchmark::State& state)
	{
		TestSupport::PrivateDisplay display;
		if (true == display.GetName().empty())
		{
			state.SkipWithError("no X server");
			return;
		}
		TestSupport::ScopedEnvironment displayVariable("DISPLAY", display.GetName().c_str());
		TestSupport::XEventSender sender;
		double firstFrameSum = 0.0;
		double titleSum = 0.0;
		double frameSum = 0.0;
		int runs = 0;

		for (auto _ : state)
		{
			TestSupport::ScopedTemporaryDirectory directory;
			const std::string workingDirectory = directory.GetPath() + "game";
			TestSupport::MakeGameWorkingDirectory(workingDirectory, "http://127.0.0.1:9/");
			const std::string swapLog = directory.GetPath() + "swaps.bin";
			const std::vector<std::string> environment = { std::string("LD_PRELOAD=") + SKIDRIFT_SWAP_CLOCK,
				"SKIDRIFT_SWAP_LOG=" + swapLog, "LP_NUM_THREADS=2" };

			TestSupport::GameProcess game(display.GetName(), workingDirectory, directory.GetPath() + "config",
				directory.GetPath() + "output.txt", environment);
			const int64_t start = MonotonicNanoseconds(game.GetStartTime());
			TestSupport::GameWindow window(sender);
			if (false == window.Find(game) ||
				false == TestSupport::WaitUntil([&]() { return TestSupport::ShowsTitlePicture(window.Screenshot()); }))
			{
				state.SkipWithError("the title never came");
				return;
			}
			const int64_t titleShown = MonotonicNanoseconds(TestSupport::Clock::now());

			// Two seconds of the title once its fade has ended: the middle frame time of those swaps.
			window.WaitForSettledScreen(&TestSupport::ShowsTitlePicture, "bench_title");
			const size_t settledCount = SwapStamps(swapLog).size();
			std::this_thread::sleep_for(std::chrono::milliseconds(2000));
			std::vector<int64_t> stamps = SwapStamps(swapLog);
			window.TapKey(0xff1b); // Escape ends the game.
			game.WaitForExit();
			if (stamps.size() < settledCount + 3)
			{
				state.SkipWithError("no frames were clocked");
				return;
			}
			std::vector<int64_t> intervals;
			for (size_t index = settledCount + 1; index < stamps.size(); ++index)
			{
				intervals.push_back(stamps[index] - stamps[index - 1]);
			}
			std::nth_element(intervals.begin(), intervals.begin() + intervals.size() / 2, intervals.end());

			const double firstFrame = static_cast<double>(stamps[0] - start) * 1e-9;
			state.SetIterationTime(firstFrame);
			firstFrameSum += firstFrame;
			titleSum += static_cast<double>(titleShown - start) * 1e-9;
			frameSum += static_cast<double>(intervals[intervals.size() / 2]) * 1e-6;
			++runs;
		}
		if (runs > 0)
		{
			state.counters["first_frame_s"] = firstFrameSum / runs;
			state.counters["title_shown_s"] = titleSum / runs;
			state.counters["title_frame_ms"] = frameSum / runs;
		}
	}
	BENCHMARK(BM_GameStartUp)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
