// The system timer and stopwatches, driven by a scripted clock instead of waiting for real time.

#include "quorvel/system/qv_stopwatch.h"
#include "quorvel/system/qv_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace
{
	using Clock = std::chrono::system_clock;
	using std::chrono::milliseconds;
	using std::chrono::nanoseconds;

	Clock::time_point theScriptedNow;
	Clock::time_point ScriptedNow(void) { return theScriptedNow; }

	class SystemTimerTest : public testing::Test
	{
	protected:
		void SetUp(void) override
		{
			theScriptedNow = Clock::time_point(std::chrono::hours(24 * 365 * 50));
			Quorvel::System::SetSystemClockReader(&ScriptedNow);
			Quorvel::System::ResetSystemTimer();
		}

		void TearDown(void) override { Quorvel::System::SetSystemClockReader(nullptr); }

		static void Advance(nanoseconds step) { theScriptedNow += std::chrono::duration_cast<Clock::duration>(step); }
	};
}

TEST(SystemTimerFreshProcess, BeforeAnyResetReadingsCountFromTheClockEpoch)
{
	// A re-executed child, so that no other test has reset the process-wide timer yet.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const auto probe = [] {
		theScriptedNow = Clock::time_point(std::chrono::seconds(5));
		Quorvel::System::SetSystemClockReader(&ScriptedNow);
		const bool wasZero = 0.0 == Quorvel::System::GetSystemTimerSeconds() && 0.0 == Quorvel::System::GetSystemTimerDeltaSeconds();
		Quorvel::System::UpdateSystemTimer();
		const bool isFromEpoch = 5.0 == Quorvel::System::GetSystemTimerSeconds() && 5.0 == Quorvel::System::GetSystemTimerDeltaSeconds();
		std::exit((wasZero && isFromEpoch) ? 0 : 1);
	};
	EXPECT_EXIT(probe(), testing::ExitedWithCode(0), "");
}

TEST_F(SystemTimerTest, ResetZeroesAndUpdatesTrackTheClockToTheNanosecond)
{
	EXPECT_EQ(0.0, Quorvel::System::GetSystemTimerSeconds());
	EXPECT_EQ(0.0, Quorvel::System::GetSystemTimerDeltaSeconds());

	Advance(milliseconds(1500));
	Quorvel::System::UpdateSystemTimer();
	EXPECT_DOUBLE_EQ(1.5, Quorvel::System::GetSystemTimerSeconds());
	EXPECT_DOUBLE_EQ(1.5, Quorvel::System::GetSystemTimerDeltaSeconds());

	Advance(nanoseconds(1));
	Quorvel::System::UpdateSystemTimer();
	EXPECT_DOUBLE_EQ(1.500000001, Quorvel::System::GetSystemTimerSeconds());
	EXPECT_NEAR(1e-9, Quorvel::System::GetSystemTimerDeltaSeconds(), 1e-15);

	// The wall clock may be set back: the delta goes negative.
	Advance(-milliseconds(1000) - nanoseconds(1));
	Quorvel::System::UpdateSystemTimer();
	EXPECT_DOUBLE_EQ(0.5, Quorvel::System::GetSystemTimerSeconds());
	EXPECT_DOUBLE_EQ(-1.000000001, Quorvel::System::GetSystemTimerDeltaSeconds());

	Quorvel::System::ResetSystemTimer();
	EXPECT_EQ(0.0, Quorvel::System::GetSystemTimerSeconds());
	EXPECT_EQ(0.0, Quorvel::System::GetSystemTimerDeltaSeconds());
}

TEST_F(SystemTimerTest, StopwatchMeasuresDeltasBetweenUpdates)
{
	Quorvel::System::Stopwatch watch;
	EXPECT_EQ(0.0, watch.GetDeltaTime());

	watch.Start();
	EXPECT_EQ(0.0, watch.GetDeltaTime());

	Advance(milliseconds(250));
	watch.Update();
	EXPECT_DOUBLE_EQ(0.25, watch.GetDeltaTime());

	watch.Update();
	EXPECT_EQ(0.0, watch.GetDeltaTime()) << "no time passed";

	Advance(milliseconds(500));
	watch.Update();
	EXPECT_DOUBLE_EQ(0.5, watch.GetDeltaTime());
	EXPECT_DOUBLE_EQ(0.75, watch.GetElapsedTime());
}

TEST_F(SystemTimerTest, StartBeginsAtTheTimersLastReadingNotAtNow)
{
	Quorvel::System::Stopwatch first;
	first.Start();

	// Time passes unseen by the timer: a stopwatch started now starts at the stale reading (0) and its
	// first delta covers the unseen time.
	Advance(milliseconds(500));
	Quorvel::System::Stopwatch second;
	second.Start();
	EXPECT_DOUBLE_EQ(0.5, second.GetDeltaTime());
	EXPECT_DOUBLE_EQ(0.5, second.GetElapsedTime());

	// Stopwatches share the one reading sequence: the first one's update still measures from its own last.
	Advance(milliseconds(250));
	first.Update();
	EXPECT_DOUBLE_EQ(0.75, first.GetDeltaTime());
}

TEST_F(SystemTimerTest, ElapsedTimeMovesTheLastReading)
{
	Quorvel::System::Stopwatch watch;
	watch.Start();
	Advance(milliseconds(1000));
	watch.Update();

	Advance(milliseconds(750));
	EXPECT_DOUBLE_EQ(1.75, watch.GetElapsedTime());
	EXPECT_DOUBLE_EQ(1.0, watch.GetDeltaTime()) << "elapsed time leaves the delta alone";

	Advance(milliseconds(250));
	watch.Update();
	EXPECT_DOUBLE_EQ(0.25, watch.GetDeltaTime()) << "measured from the elapsed-time call, not the previous update";
}
