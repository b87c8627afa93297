/*
 * Checks the fixed-step countdown timer: stepping down and up one step at a time with clamping,
 * subtraction that stops at zero, conversions from seconds that saturate, and a step length that
 * is held globally and read by the audio players too. Misuse is observed through the
 * ReportRecorder, which collects the text of the error reports made after it is created.
 */
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/audio/implementation/qvi_audio_player.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Quorvel::Game::GameTimer;

TEST(GameTimerTest, DecrementStepReachesZeroOnceAndStaysThere)
{
	// Each case lists, per step, what DecrementStep returns and the count left: with the 10 ms
	// step, 25 goes to 15, 5, 0, and true comes back from the step that reaches zero and from
	// every step after it.
	const struct
	{
		uint32_t start;
		std::vector<bool> results;
		std::vector<uint32_t> counts;
	} cases[] = {
		{ 25, { false, false, true, true }, { 15, 5, 0, 0 } },
		{ 10, { true, true }, { 0, 0 } },
		{ 0, { true }, { 0 } },
		{ 11, { false, true }, { 1, 0 } },
	};
	for (const auto& timerCase : cases)
	{
		GameTimer timer(timerCase.start);
		for (size_t step = 0; step < timerCase.results.size(); ++step)
		{
			EXPECT_EQ(timerCase.results[step], timer.DecrementStep()) << "from " << timerCase.start << ", step " << step;
			EXPECT_EQ(timerCase.counts[step], timer.GetMilliseconds()) << "from " << timerCase.start << ", step " << step;
		}
	}
}

TEST(GameTimerTest, IncrementStepStopsAtTheMaximum)
{
	GameTimer timer;
	EXPECT_FALSE(timer.IncrementStep(GameTimer(25)));
	EXPECT_EQ(10u, timer.GetMilliseconds());
	EXPECT_FALSE(timer.IncrementStep(GameTimer(25)));
	EXPECT_EQ(20u, timer.GetMilliseconds());
	// A third step would give 30, so the count is clamped to 25 and true reports that the maximum
	// was reached.
	EXPECT_TRUE(timer.IncrementStep(GameTimer(25)));
	EXPECT_EQ(25u, timer.GetMilliseconds());

	// Already beyond the maximum: clamped down rather than wrapping.
	GameTimer beyond(100);
	EXPECT_TRUE(beyond.IncrementStep(GameTimer(30)));
	EXPECT_EQ(30u, beyond.GetMilliseconds());

	ReportRecorder recorder;
	// A maximum of 5 ms is below the 10 ms step, which is reported as an error.
	GameTimer small;
	small.IncrementStep(GameTimer(5));
	EXPECT_EQ(std::vector<std::string>({ "qvExternalError: maximumValue must be larger than MillisecondsPerStep." }), recorder.Messages());
}

TEST(GameTimerTest, ArithmeticAndConversions)
{
	EXPECT_EQ(0u, (GameTimer(5) - GameTimer(8)).GetMilliseconds());
	EXPECT_EQ(3u, (GameTimer(8) - GameTimer(5)).GetMilliseconds());
	GameTimer timer(5);
	timer -= GameTimer(6);
	EXPECT_TRUE(timer.IsZero());
	// Addition wraps: 0 + 0xFFFFFFFF + 2 is 1 modulo 2^32, unlike subtraction, which stops at
	// zero.
	timer += GameTimer(0xFFFFFFFF);
	timer += GameTimer(2);
	EXPECT_EQ(1u, timer.GetMilliseconds());

	EXPECT_FLOAT_EQ(0.5f, GameTimer(175).GetPercentageOf(GameTimer(350)));
	// 0.0155 s is 15.5 ms, truncated to 15.
	EXPECT_EQ(15u, GameTimer::FromSeconds(0.0155f));
	// Truncated toward zero; times the count cannot hold stop at its ends instead of wrapping.
	EXPECT_EQ(0u, GameTimer::FromSeconds(-0.0009f));
	EXPECT_EQ(0u, GameTimer::FromSeconds(-2.5f));
	EXPECT_EQ(0u, GameTimer::FromSeconds(std::nanf("")));
	// 5.0e6 s is 5.0e9 ms, above the largest count, so the result saturates.
	EXPECT_EQ(0xFFFFFFFFu, GameTimer::FromSeconds(5.0e6f));
	EXPECT_FLOAT_EQ(1.25f, GameTimer(1250).GetAsSeconds());
	EXPECT_EQ(0xFFFFFFFFu, GameTimer::Infinity().GetMilliseconds());
	EXPECT_TRUE(GameTimer::Zero().IsZero());

	ReportRecorder recorder;
	GameTimer(5).GetPercentageOf(GameTimer::Zero());
	EXPECT_EQ(std::vector<std::string>({ "qvExternalError: Expected timeValue to be a non-zero time value." }), recorder.Messages());
}

TEST(GameTimerTest, StepLengthIsSharedWithTheAudioPlayers)
{
	EXPECT_EQ(10u, GameTimer::GetMillisecondsPerStep());
	EXPECT_FLOAT_EQ(0.01f, GameTimer::GetSecondsPerStep());
	EXPECT_EQ(10u, qvImplementation::AudioPlayer::GetMillisecondsPerStep());

	GameTimer::SetMillisecondsPerStep(16);
	EXPECT_EQ(16u, GameTimer::GetMillisecondsPerStep());
	EXPECT_EQ(16u, qvImplementation::AudioPlayer::GetMillisecondsPerStep());
	// 20 ms less one 16 ms step leaves 4, not zero, so DecrementStep returns false.
	GameTimer timer(20);
	EXPECT_FALSE(timer.DecrementStep());
	EXPECT_EQ(4u, timer.GetMilliseconds());

	ReportRecorder recorder;
	GameTimer::SetMillisecondsPerStep(0);
	EXPECT_EQ(std::vector<std::string>({ "qvExternalError: Expected millisecondsPerStep to be greater than zero." }), recorder.Messages());
}
