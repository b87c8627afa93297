/*
 * Implements input shaping. Keys use a ramp that rises or falls at 2 per second. Axes use a
 * deadzone/saturation mapping with an optional power curve. The defaults (deadzone 0, saturation
 * 1, exponent 1, linear) pass an axis through unchanged until it is configured.
 */
#include "gridwell/core/signal_converter.h"
#include "quorvel/core/qv_error.h"

#include <cmath>

Gridwell::Core::SignalConverter::SignalConverter(void) :
	mRampValue(0.0f),
	mDeadzone(0.0f),
	mSaturation(1.0f),
	mExponent(1.0f),
	mIsLinear(1)
{
}

Gridwell::Core::SignalConverter::~SignalConverter(void)
{
}

void Gridwell::Core::SignalConverter::SetDeadzoneAndSaturation(float deadzone, float saturation)
{
	mDeadzone = deadzone;
	mSaturation = saturation;
}

void Gridwell::Core::SignalConverter::SetExponent(float exponent)
{
	mExponent = exponent;
	mIsLinear = 0;
}

float Gridwell::Core::SignalConverter::ConvertDigitalToAnalog(bool isDown, float elapsedSeconds)
{
	if (true == isDown)
	{
		// At 60 Hz (0.0167 s a frame) the ramp gains about 0.033 per frame and reaches 1 after 0.5
		// s held; released, it falls at the same rate and stops at 0.
		const float value = mRampValue + 2.0f * elapsedSeconds;
		mRampValue = (value > 1.0f) ? 1.0f : value;
	}
	else
	{
		const float value = mRampValue - 2.0f * elapsedSeconds;
		mRampValue = (value < 0.0f) ? 0.0f : value;
	}
	return mRampValue;
}

bool Gridwell::Core::SignalConverter::ConvertAnalogToDigital(float value, float elapsedSeconds)
{
	// Strictly above half counts as down; the elapsed time is not used.
	return value > 0.5f;
}

float Gridwell::Core::SignalConverter::ConvertAnalogToAnalog(float value, float elapsedSeconds)
{
	if (mDeadzone > value)
	{
		return 0.0f;
	}
	if (value > mSaturation)
	{
		return 1.0f;
	}

	// With deadzone 0.1, saturation 0.9 and value 0.5 this gives (0.5 - 0.1) / 0.8 = 0.5; with
	// exponent 2 the result is 0.25.
	const float normalised = (value - mDeadzone) / (mSaturation - mDeadzone);
	if (0 != mIsLinear)
	{
		return normalised;
	}

	// When the deadzone lies below the saturation, the two early returns already keep normalised
	// within 0..1 before the power is taken.
	qv_error_if(normalised < 0.0f || normalised > 1.0f, "analogValue range does exceed 0 to 1.");
	return std::pow(normalised, mExponent);
}

float Gridwell::Core::SignalConverter::InvertAnalog(float value)
{
	return 1.0f - value;
}
