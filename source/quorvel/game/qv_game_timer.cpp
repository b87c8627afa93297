/*
 * Implements GameTimer as one unsigned millisecond count. Each stepping call moves it by the
 * process-wide step length and clamps it at zero or at a given maximum. Subtraction saturates and
 * conversion from seconds is clamped. The step length defaults to 10 milliseconds and is passed on
 * to the audio players when set, and the stepping getters check that it is above zero.
 */
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/audio/implementation/qvi_audio_player.h"
#include "quorvel/core/qv_error.h"

namespace
{
	// Every timer's DecrementStep and IncrementStep read this one value, so changing it during a
	// countdown changes how many steps remain. The default of 10 gives GetSecondsPerStep 0.01.
	uint32_t theMillisecondsPerStep = 10;
}

Quorvel::Game::GameTimer::GameTimer(void) :
	mMilliseconds(0)
{
}

Quorvel::Game::GameTimer::GameTimer(const uint32_t& milliseconds) :
	mMilliseconds(milliseconds)
{
}

Quorvel::Game::GameTimer::GameTimer(const GameTimer& other) :
	mMilliseconds(other.mMilliseconds)
{
}

Quorvel::Game::GameTimer& Quorvel::Game::GameTimer::operator=(const GameTimer& other)
{
	mMilliseconds = other.mMilliseconds;
	return *this;
}

Quorvel::Game::GameTimer::~GameTimer(void)
{
}

Quorvel::Game::GameTimer Quorvel::Game::GameTimer::Zero(void)
{
	return GameTimer(0);
}

Quorvel::Game::GameTimer Quorvel::Game::GameTimer::Infinity(void)
{
	// This is the largest count, 4294967295 ms, or about 49.7 days. FromSeconds saturates to the
	// same value.
	return GameTimer(0xFFFFFFFF);
}

bool Quorvel::Game::GameTimer::DecrementStep(void)
{
	// With 10 ms steps, 25 goes to 15 and then to 5, and the third call clamps to 0 and returns
	// true. A timer already at 0 stays at 0 and returns true on every call.
	if (mMilliseconds <= theMillisecondsPerStep)
	{
		mMilliseconds = 0;
		return true;
	}

	mMilliseconds -= theMillisecondsPerStep;
	return false;
}

bool Quorvel::Game::GameTimer::IncrementStep(const GameTimer& maximumValue)
{
	qv_error_if(maximumValue.mMilliseconds < theMillisecondsPerStep, "qvExternalError: maximumValue must be larger than MillisecondsPerStep.");

	// Compared as maximum - count <= step so that a count above the maximum cannot wrap.
	if (mMilliseconds >= maximumValue.mMilliseconds || maximumValue.mMilliseconds - mMilliseconds <= theMillisecondsPerStep)
	{
		// With 10 ms steps and a maximum of 25, the count goes 0, 10, 20, and then clamps to 25
		// and returns true. A count already above the maximum is pulled down to it.
		mMilliseconds = maximumValue.mMilliseconds;
		return true;
	}

	mMilliseconds += theMillisecondsPerStep;
	return false;
}

bool Quorvel::Game::GameTimer::IsZero(void) const
{
	return 0 == mMilliseconds;
}

float Quorvel::Game::GameTimer::GetPercentageOf(const GameTimer& timeValue) const
{
	qv_error_if(timeValue.IsZero(), "qvExternalError: Expected timeValue to be a non-zero time value.");
	// The ratio is not clamped: 1500 of 1000 gives 1.5.
	return static_cast<float>(mMilliseconds) / static_cast<float>(timeValue.mMilliseconds);
}

float Quorvel::Game::GameTimer::GetAsSeconds(void) const
{
	// The division is done in double, so 1234 ms gives 1.234 rather than a truncated 1.
	return static_cast<float>(mMilliseconds / 1000.0);
}

uint32_t Quorvel::Game::GameTimer::FromSeconds(const float& seconds)
{
	// Converting a value outside the count's range is undefined: negative (and NaN) times give 0, times past
	// the largest count give Infinity.
	const double milliseconds = 1000.0 * seconds;
	// The test is a negated greater-than because NaN compares false, which sends NaN to 0 along
	// with negatives and zero.
	if (false == (milliseconds > 0.0))
	{
		return 0;
	}
	// The conversion truncates toward zero, so 0.0019 seconds is 1.9 ms and returns 1.
	return (milliseconds >= 4294967295.0) ? 0xFFFFFFFF : static_cast<uint32_t>(milliseconds);
}

void Quorvel::Game::GameTimer::SetMillisecondsPerStep(const uint32_t& millisecondsPerStep)
{
	qv_error_if(0 == millisecondsPerStep, "qvExternalError: Expected millisecondsPerStep to be greater than zero.");
	theMillisecondsPerStep = millisecondsPerStep;
	qvImplementation::AudioPlayer::SetMillisecondsPerStep(millisecondsPerStep);
}

uint32_t Quorvel::Game::GameTimer::GetMillisecondsPerStep(void)
{
	qv_error_if(0 == theMillisecondsPerStep, "qvInternalError: Expected sMillisecondsPerStep to be greater than zero.");
	return theMillisecondsPerStep;
}

float Quorvel::Game::GameTimer::GetSecondsPerStep(void)
{
	qv_error_if(0 == theMillisecondsPerStep, "qvInternalError: Expected sMillisecondsPerStep to be greater than zero.");
	return static_cast<float>(theMillisecondsPerStep / 1000.0);
}

Quorvel::Game::GameTimer Quorvel::Game::GameTimer::operator+(const GameTimer& other) const
{
	return GameTimer(mMilliseconds + other.mMilliseconds);
}

Quorvel::Game::GameTimer& Quorvel::Game::GameTimer::operator+=(const GameTimer& other)
{
	mMilliseconds += other.mMilliseconds;
	return *this;
}

Quorvel::Game::GameTimer Quorvel::Game::GameTimer::operator-(const GameTimer& other) const
{
	// Example: 5 minus 8 gives 0 rather than wrapping to a huge count.
	return GameTimer((other.mMilliseconds > mMilliseconds) ? 0 : mMilliseconds - other.mMilliseconds);
}

Quorvel::Game::GameTimer& Quorvel::Game::GameTimer::operator-=(const GameTimer& other)
{
	mMilliseconds = (other.mMilliseconds > mMilliseconds) ? 0 : mMilliseconds - other.mMilliseconds;
	return *this;
}
