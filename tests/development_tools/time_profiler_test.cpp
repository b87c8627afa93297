/*
 * Checks how TimeProfiler keeps two sets of figures over begin/end sample pairs: a window that
 * restarts after 101 samples, and overall figures that only ResetSamples(true) clears. The third
 * test opens a log file so the report lines the profiler writes can be counted. It also checks
 * that FormatMilliseconds turns a count of thousandths of a millisecond into text.
 */
#include "development_tools/time_profiler.h"

#include "quorvel/core/qv_debug.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <limits>

using Development::TimeProfiler;

namespace
{
	// Counts the report lines a profiler writes while the test's log file is open.
	size_t CountLines(const std::string& text, const std::string& start)
	{
		size_t count = 0;
		// The search resumes one character after each match, so every occurrence is counted.
		for (size_t found = text.find(start); std::string::npos != found; found = text.find(start, found + 1))
		{
			++count;
		}
		return count;
	}

	void Samples(TimeProfiler& profiler, int count)
	{
		for (int sample = 0; sample < count; ++sample)
		{
			profiler.BeginSample();
			// Each pair ends at once, so the sample lengths are tiny; only their order is checked,
			// not their values.
			profiler.EndSample();
		}
	}
}

TEST(TimeProfilerTest, TheWindowRestartsAfter101SamplesWhileTheOverallFiguresGoOn)
{
	TimeProfiler profiler("window");
	EXPECT_EQ(0u, profiler.GetWindowMaximum());
	// Minimums start at the largest uint64_t, so the first sample always replaces them.
	EXPECT_EQ(std::numeric_limits<uint64_t>::max(), profiler.GetWindowMinimum());
	EXPECT_EQ(std::numeric_limits<uint64_t>::max(), profiler.GetOverallMinimum());

	Samples(profiler, 101);
	EXPECT_EQ(101, profiler.GetWindowCount());
	EXPECT_EQ(101, profiler.GetOverallCount());
	EXPECT_LE(profiler.GetWindowMinimum(), profiler.GetWindowAverage());
	EXPECT_LE(profiler.GetWindowAverage(), profiler.GetWindowMaximum());
	EXPECT_LE(profiler.GetOverallMinimum(), profiler.GetLastSample());
	EXPECT_LE(profiler.GetLastSample(), profiler.GetOverallMaximum());

	// The next sample starts a new window; the overall count keeps going.
	Samples(profiler, 1);
	EXPECT_EQ(1, profiler.GetWindowCount());
	EXPECT_EQ(profiler.GetLastSample(), profiler.GetWindowMaximum());
	EXPECT_EQ(profiler.GetLastSample(), profiler.GetWindowMinimum());
	EXPECT_EQ(profiler.GetLastSample(), profiler.GetWindowAverage());
	EXPECT_EQ(102, profiler.GetOverallCount());

	// 100 samples make no restart yet.
	Samples(profiler, 99);
	EXPECT_EQ(100, profiler.GetWindowCount());
	Samples(profiler, 1);
	EXPECT_EQ(101, profiler.GetWindowCount());
}

TEST(TimeProfilerTest, ResetsClearTheWindowAndOnRequestTheOverallFigures)
{
	TimeProfiler profiler("resets");
	Samples(profiler, 5);
	const uint64_t overallMaximum = profiler.GetOverallMaximum();
	// False clears only the window: the overall count and the maximum of the five samples stay.
	profiler.ResetSamples(false);
	EXPECT_EQ(0, profiler.GetWindowCount());
	EXPECT_EQ(0u, profiler.GetWindowMaximum());
	EXPECT_EQ(std::numeric_limits<uint64_t>::max(), profiler.GetWindowMinimum());
	EXPECT_EQ(5, profiler.GetOverallCount());
	EXPECT_EQ(overallMaximum, profiler.GetOverallMaximum());

	profiler.ResetSamples(true);
	EXPECT_EQ(0, profiler.GetOverallCount());
	EXPECT_EQ(0u, profiler.GetOverallMaximum());
	EXPECT_EQ(0u, profiler.GetOverallAverage());
	EXPECT_EQ(std::numeric_limits<uint64_t>::max(), profiler.GetOverallMinimum());
}

TEST(TimeProfilerTest, AReportLineOpensEveryThousandSamples)
{
	TestSupport::ScopedTemporaryDirectory directory;
	Quorvel::Core::Debug::OpenLogFile(directory.GetPath() + "log.txt");
	TimeProfiler profiler("physics step");
	// This first sample writes a report line whose average is still 0 ms; 999 more bring the total
	// to 1000 with no second line.
	profiler.BeginSample();
	profiler.EndSample();
	Samples(profiler, 999);
	const std::string before = TestSupport::ReadWholeFile(directory.GetPath() + "log.txt");
	// The 1001st sample writes the second line.
	Samples(profiler, 1);
	Quorvel::Core::Debug::CloseLogFile();
	const std::string after = TestSupport::ReadWholeFile(directory.GetPath() + "log.txt");

	EXPECT_EQ(1u, CountLines(before, "physics step average: ")) << before;
	EXPECT_NE(std::string::npos, before.find("physics step average: 0 ms\n")) << "the first line, before any sample";
	EXPECT_EQ(2u, CountLines(after, "physics step average: ")) << "the next at the first sample after 1000";

	// 1500 thousandths of a millisecond print as 1.5 ms; 1234567 rounds to six significant digits,
	// 1234.57.
	EXPECT_EQ("1.5 ms", TimeProfiler::FormatMilliseconds(1500));
	EXPECT_EQ("0.001 ms", TimeProfiler::FormatMilliseconds(1));
	EXPECT_EQ("1234.57 ms", TimeProfiler::FormatMilliseconds(1234567));
}
