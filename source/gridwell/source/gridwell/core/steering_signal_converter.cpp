/*
 * Maps one side of a centred axis onto 0..1 and clamps it, so the base shaping only ever sees
 * values in 0..1.
 */
#include "gridwell/core/steering_signal_converter.h"

Gridwell::Core::SteeringSignalConverter::SteeringSignalConverter(float centre, float end) :
	SignalConverter(),
	mCentre(centre),
	mEnd(end)
{
}

float Gridwell::Core::SteeringSignalConverter::ConvertAnalogToAnalog(float value, float elapsedSeconds)
{
	float position = 0.0f;
	if (mCentre > mEnd)
	{
		// For an end below the centre, say centre 0.5 and end 0, a value of 0.2 gives 1 - 0.2 /
		// 0.5 = 0.6.
		position = 1.0f - (value - mEnd) / (mCentre - mEnd);
	}
	else
	{
		// With centre 0.5 and end 1, a value of 0.75 gives 0.5; values on the far side of the
		// centre go negative and give 0.
		position = (value - mCentre) / (mEnd - mCentre);
	}

	if (position < 0.0f)
	{
		return SignalConverter::ConvertAnalogToAnalog(0.0f, elapsedSeconds);
	}
	return SignalConverter::ConvertAnalogToAnalog((position > 1.0f) ? 1.0f : position, elapsedSeconds);
}

float Gridwell::Core::SteeringSignalConverter::InvertAnalog(float value)
{
	return 1.0f - value;
}
