/*
 * Holds one step's driver requests in compact integers and converts them to and from floats.
 * UpdateController first saves the current button word as the previous one, then calls the
 * subclass's OnUpdate to write the new state. ResetController restores rest values before handing
 * over to OnReset. Setters and subclasses store through the clamping ToSteeringValue and
 * ToChannelValue helpers.
 */
#include "gridwell/racecar_controller_interface.h"

Gridwell::RacecarControllerInterface::RacecarControllerInterface(void) :
	mButtons(0),
	mPreviousButtons(0),
	mSteering(32767),
	mAnalogChannels{ 0, 0, 0, 0 }
{
}

Gridwell::RacecarControllerInterface::~RacecarControllerInterface(void)
{
}

void Gridwell::RacecarControllerInterface::ResetController(bool clearButtons)
{
	// With clearButtons false, both words survive, so held buttons are not seen as newly pressed
	// after the reset.
	if (true == clearButtons)
	{
		mButtons = 0;
		mPreviousButtons = 0;
	}
	mSteering = 32767;
	for (uint8_t& channel : mAnalogChannels)
	{
		channel = 0;
	}
	OnReset();
}

void Gridwell::RacecarControllerInterface::UpdateController(void)
{
	// This copy must come before OnUpdate, so that GetButtons() & ~GetPreviousButtons() yields the
	// buttons pressed this step.
	mPreviousButtons = mButtons;
	OnUpdate();
}

float Gridwell::RacecarControllerInterface::GetSteering(void) const
{
	// A value of 0 gives -1, 65535 gives +1, and the rest value 32767 gives just below 0.
	return (static_cast<float>(mSteering) / 65535.0f) * 2.0f - 1.0f;
}

float Gridwell::RacecarControllerInterface::GetThrottle(void) const
{
	return static_cast<float>(mAnalogChannels[0]) / 255.0f;
}

float Gridwell::RacecarControllerInterface::GetBrake(void) const
{
	return static_cast<float>(mAnalogChannels[1]) / 255.0f;
}

float Gridwell::RacecarControllerInterface::GetAnalogChannel2(void) const
{
	return static_cast<float>(mAnalogChannels[2]) / 255.0f;
}

float Gridwell::RacecarControllerInterface::GetAnalogChannel3(void) const
{
	return static_cast<float>(mAnalogChannels[3]) / 255.0f;
}

uint8_t Gridwell::RacecarControllerInterface::ToChannelValue(float value)
{
	if (value < 0.0f)
	{
		return 0;
	}
	if (value > 1.0f)
	{
		return 255;
	}
	// The cast truncates, so 0.5 gives 127 and only exactly 1.0 reaches 255.
	return static_cast<uint8_t>(value * 255.0f);
}

uint16_t Gridwell::RacecarControllerInterface::ToSteeringValue(float position)
{
	if (position < 0.0f)
	{
		return 0;
	}
	if (position > 1.0f)
	{
		return 65535;
	}
	// This also truncates: 0.5 gives 32767, and 65535 needs exactly 1.0.
	return static_cast<uint16_t>(position * 65535.0f);
}

void Gridwell::RacecarControllerInterface::SetSteering(float steering)
{
	// This maps -1..+1 onto 0..1, so -1 stores 0, 0 stores 32767 and +1 stores 65535.
	mSteering = ToSteeringValue(steering * 0.5f + 0.5f);
}

void Gridwell::RacecarControllerInterface::SetThrottle(float throttle)
{
	mAnalogChannels[0] = ToChannelValue(throttle);
}

void Gridwell::RacecarControllerInterface::SetBrake(float brake)
{
	mAnalogChannels[1] = ToChannelValue(brake);
}

void Gridwell::RacecarControllerInterface::SetAnalogChannel2(float value)
{
	mAnalogChannels[2] = ToChannelValue(value);
}

void Gridwell::RacecarControllerInterface::SetAnalogChannel3(float value)
{
	mAnalogChannels[3] = ToChannelValue(value);
}
