/*
 * Measures each BeginSample-to-EndSample span in microseconds and keeps maximum, minimum, sum and
 * average for two ranges: a window restarted in BeginSample and the overall run. EndSample reads
 * the stopwatch delta, so it belongs after a BeginSample.
 */
#include "development_tools/time_profiler.h"

#include "quorvel/core/qv_debug.h"

#include <sstream>

namespace
{
	const int32_t kWindowSamples = 100;
	const int32_t kReportEvery = 1000;
	// The largest uint64_t, so the first sample is always below it and becomes the minimum.
	const uint64_t kNoMinimum = ~static_cast<uint64_t>(0);
}

Development::TimeProfiler::TimeProfiler(const std::string& name) :
	mName(name),
	mStopwatch(),
	mWindowMaximum(0),
	mWindowMinimum(kNoMinimum),
	mOverallMaximum(0),
	mOverallMinimum(kNoMinimum),
	mWindowAverage(0),
	mLastSample(0),
	mOverallSum(0),
	mOverallAverage(0),
	mOverallCount(0),
	mWindowSum(0),
	mWindowCount(0)
{
	mStopwatch.Start();
}

Development::TimeProfiler::~TimeProfiler(void)
{
}

std::string Development::TimeProfiler::FormatMilliseconds(uint64_t microseconds)
{
	std::ostringstream text;
	text << static_cast<float>(microseconds) / 1000.0f << " ms";
	return text.str();
}

void Development::TimeProfiler::BeginSample(void)
{
	// Restarts once the window holds 101 samples; mWindowAverage keeps the old window's value
	// until the next EndSample.
	if (mWindowCount > kWindowSamples)
	{
		mWindowMaximum = 0;
		mWindowMinimum = kNoMinimum;
		mWindowCount = 0;
		mWindowSum = 0;
	}

	//The line shows what it says: the average of the recent window of samples.
	if (0 == mOverallCount % kReportEvery)
	{
		// Also true at count 0, so the very first BeginSample logs an average of 0 ms.
		Quorvel::Core::Debug::Log("%s average: %s\n", mName.c_str(), FormatMilliseconds(mWindowAverage).c_str());
	}

	mStopwatch.Start();
}

void Development::TimeProfiler::EndSample(void)
{
	mStopwatch.Update();
	// Seconds to whole microseconds, truncated: 0.0123456 s gives 12345, printed as 12.345 ms.
	const uint64_t sample = static_cast<uint64_t>(mStopwatch.GetDeltaTime() * 1000000.0);
	mLastSample = sample;

	if (sample > mOverallMaximum)
	{
		mOverallMaximum = sample;
	}
	if (sample < mOverallMinimum)
	{
		mOverallMinimum = sample;
	}
	if (sample > mWindowMaximum)
	{
		mWindowMaximum = sample;
	}
	if (sample < mWindowMinimum)
	{
		mWindowMinimum = sample;
	}

	++mWindowCount;
	mWindowSum += sample;
	// Integer division truncates: samples 10 and 11 average to 10.
	mWindowAverage = mWindowSum / static_cast<uint64_t>(mWindowCount);

	++mOverallCount;
	mOverallSum += sample;
	mOverallAverage = mOverallSum / static_cast<uint64_t>(mOverallCount);
}

void Development::TimeProfiler::ResetSamples(bool resetOverall)
{
	if (true == resetOverall)
	{
		mOverallMaximum = 0;
		mOverallMinimum = kNoMinimum;
		mOverallSum = 0;
		mOverallAverage = 0;
		mOverallCount = 0;
	}
	// mLastSample and mWindowAverage are not cleared here.
	mWindowMaximum = 0;
	mWindowMinimum = kNoMinimum;
	mWindowCount = 0;
	mWindowSum = 0;
}
