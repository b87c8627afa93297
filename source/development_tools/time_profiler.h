#ifndef Skidrift_TimeProfiler_h
#define Skidrift_TimeProfiler_h

#include "quorvel/system/qv_stopwatch.h"

#include <cstdint>
#include <string>

namespace Development
{

	// Times a repeated piece of work between BeginSample and EndSample, in whole microseconds. The window figures
	// cover the recent run of samples (restarted once it holds more than 100); the overall figures every sample
	// since construction or the last full reset. One report line goes to the debug log every 1000 samples.
	class TimeProfiler
	{
	public:
		explicit TimeProfiler(const std::string& name);
		virtual ~TimeProfiler(void);

		// May restart the window and write the report line, then starts timing.
		void BeginSample(void);
		// Records the time since the last BeginSample.
		void EndSample(void);
		// Restarts the window; with resetOverall also the overall figures.
		void ResetSamples(bool resetOverall);

		const std::string& GetName(void) const { return mName; }
		uint64_t GetLastSample(void) const { return mLastSample; }
		uint64_t GetWindowMaximum(void) const { return mWindowMaximum; }
		uint64_t GetWindowMinimum(void) const { return mWindowMinimum; }
		uint64_t GetWindowAverage(void) const { return mWindowAverage; }
		int32_t GetWindowCount(void) const { return mWindowCount; }
		uint64_t GetOverallMaximum(void) const { return mOverallMaximum; }
		uint64_t GetOverallMinimum(void) const { return mOverallMinimum; }
		uint64_t GetOverallAverage(void) const { return mOverallAverage; }
		int32_t GetOverallCount(void) const { return mOverallCount; }

		// The text of the report line for a figure in microseconds: milliseconds as a stream writes a float.
		static std::string FormatMilliseconds(uint64_t microseconds);

	private:
		std::string mName;
		Quorvel::System::Stopwatch mStopwatch;
		uint64_t mWindowMaximum;
		uint64_t mWindowMinimum;
		uint64_t mOverallMaximum;
		uint64_t mOverallMinimum;
		uint64_t mWindowAverage;
		uint64_t mLastSample;
		uint64_t mOverallSum;
		uint64_t mOverallAverage;
		int32_t mOverallCount;
		uint64_t mWindowSum;
		int32_t mWindowCount;
	};

} //namespace Development

#endif /* Skidrift_TimeProfiler_h */
