/*
 * Converts between on/off and 0-to-1 signals for one half of an axis. A held digital input ramps
 * the output up at 2 per second, and a released one ramps it down at the same rate. The ramp is
 * clamped to 0..1 and kept in mRampValue between calls. Analog input is mapped linearly from
 * mCenter to mEnd and clamped to 0..1.
 */
#include "pyl/express/pyl_combined_axis_signal_converter.h"

pylImplementation::CombinedAxisSignalConverter::CombinedAxisSignalConverter(float center, float end) :
	mRampValue(0.0f),
	mCenter(center),
	mEnd(end)
{
}

pylImplementation::CombinedAxisSignalConverter::~CombinedAxisSignalConverter(void)
{
}

float pylImplementation::CombinedAxisSignalConverter::ConvertDigitalToAnalog(bool isDown, float elapsedSeconds)
{
	if (true == isDown)
	{
		// At 60 updates per second a held key adds about 0.033 each update and reaches 1 after
		// half a second.
		mRampValue += 2.0f * elapsedSeconds;
		mRampValue = (mRampValue > 1.0f) ? 1.0f : mRampValue;
	}
	else
	{
		mRampValue -= 2.0f * elapsedSeconds;
		mRampValue = (mRampValue < 0.0f) ? 0.0f : mRampValue;
	}
	return mRampValue;
}

bool pylImplementation::CombinedAxisSignalConverter::ConvertAnalogToDigital(float value, float elapsedSeconds)
{
	// A plain threshold: no ramp, and the elapsed time plays no part.
	return value > 0.5f;
}

float pylImplementation::CombinedAxisSignalConverter::ConvertAnalogToAnalog(float value, float elapsedSeconds)
{
	// When the centre lies above the end (the low half), the value is measured from the end and
	// then flipped. With center 0.49 and end 0, a value of 0.245 gives 1 − 0.245/0.49 = 0.5, and a
	// value of 0 gives 1.
	const float t = (mCenter > mEnd) ? 1.0f - (value - mEnd) / (mCenter - mEnd) : (value - mCenter) / (mEnd - mCenter);
	if (t < 0.0f)
	{
		return 0.0f;
	}
	return (t < 1.0f) ? t : 1.0f;
}

float pylImplementation::CombinedAxisSignalConverter::InvertAnalog(float value)
{
	return 1.0f - value;
}
