/*
 * Turns keyboard or joystick input into the controller's per-step state. The constructor binds
 * default keys to six analog actions and three of the 32 button actions, then points the first
 * four analog actions at converters owned by this controller. SetInputActions replaces all 38
 * bindings, re-tunes those four converters according to whether each action last came from an
 * analog axis, and reinstalls the converter pointers. Each OnUpdate reads the actions and writes
 * steering, the four channel bytes and the button bit word into the base class fields.
 */
#include "gridwell/player_racecar_controller.h"
#include "quorvel/core/qv_error.h"

namespace
{
	// The order matters. kSteerRight must follow kSteerLeft, and throttle, brake, channel 2 and
	// channel 3 must be consecutive. SetInputActions and OnUpdate index these actions as a base
	// plus an offset.
	enum AnalogAction
	{
		kSteerLeft,
		kSteerRight,
		kThrottle,
		kBrake,
		kChannel2,
		kChannel3
	};
}

Gridwell::PlayerRacecarController::PlayerRacecarController(void) :
	RacecarControllerInterface(),
	mSteerLeftConverter(0.5f, 0.0f),
	mSteerRightConverter(0.5f, 1.0f),
	mThrottleConverter(),
	mBrakeConverter()
{
	using namespace Quorvel::Application;
	using Quorvel::Game::InputAction;

	// The constructed action holds the primary key and AddKey adds alternates. The 29 button
	// actions not assigned below keep their default-constructed state.
	mAnalogActions[kSteerLeft] = InputAction(LeftArrow);
	mAnalogActions[kSteerLeft].AddKey(KeyA);
	mAnalogActions[kSteerLeft].AddKey(KeyQ);
	mAnalogActions[kSteerRight] = InputAction(RightArrow);
	mAnalogActions[kSteerRight].AddKey(KeyD);
	mAnalogActions[kThrottle] = InputAction(UpArrow);
	mAnalogActions[kThrottle].AddKey(KeyW);
	mAnalogActions[kThrottle].AddKey(KeyZ);
	mAnalogActions[kBrake] = InputAction(DownArrow);
	mAnalogActions[kBrake].AddKey(KeyS);
	mAnalogActions[kChannel2] = InputAction(LeftControl);
	mAnalogActions[kChannel3] = InputAction(LeftShift);
	mButtonActions[0] = InputAction(KeyA);
	mButtonActions[1] = InputAction(KeyZ);
	mButtonActions[2] = InputAction(KeyR);

	// This runs after every assignment above, because assigning an action replaces any converter
	// pointer it held.
	InstallConverters();
}

Gridwell::PlayerRacecarController::~PlayerRacecarController(void)
{
}

void Gridwell::PlayerRacecarController::InstallConverters(void)
{
	// Only steering and pedal actions get a converter. The converters are members, so the pointers
	// stay valid as long as this controller does.
	mAnalogActions[kSteerLeft].SetSignalConverter(&mSteerLeftConverter);
	mAnalogActions[kSteerRight].SetSignalConverter(&mSteerRightConverter);
	mAnalogActions[kThrottle].SetSignalConverter(&mThrottleConverter);
	mAnalogActions[kBrake].SetSignalConverter(&mBrakeConverter);
}

const Gridwell::Core::SignalConverter& Gridwell::PlayerRacecarController::GetConverter(size_t index) const
{
	// Any index past kThrottle, including the channel 2 and 3 indices, gets the brake converter.
	switch (index)
	{
	case kSteerLeft: return mSteerLeftConverter;
	case kSteerRight: return mSteerRightConverter;
	case kThrottle: return mThrottleConverter;
	default: return mBrakeConverter;
	}
}

void Gridwell::PlayerRacecarController::SetInputActions(const Quorvel::Game::InputAction actions[kActionCount],
	float deadzone)
{
	qv_error_if(deadzone > 0.4f, "This doesn't seem like a reasonable deadzone.");

	// The caller's array holds the six analog actions in enum order, followed by the 32 button
	// actions.
	for (size_t index = 0; index < kAnalogActionCount; ++index)
	{
		mAnalogActions[index] = actions[index];
	}
	for (size_t index = 0; index < kButtonActionCount; ++index)
	{
		mButtonActions[index] = actions[kAnalogActionCount + index];
	}

	Core::SignalConverter* steering[] = { &mSteerLeftConverter, &mSteerRightConverter };
	for (size_t index = 0; index < 2; ++index)
	{
		// WasAnalogInput is read from the action just copied, so the tuning reflects that action's
		// state at the moment of the call.
		if (true == mAnalogActions[kSteerLeft + index].WasAnalogInput())
		{
			// The given deadzone is doubled for steering axes: 0.15 becomes 0.3. Keys get a fixed
			// 0.02.
			steering[index]->SetDeadzoneAndSaturation(2.0f * deadzone, 0.96f);
		}
		else
		{
			steering[index]->SetDeadzoneAndSaturation(0.02f, 0.98f);
		}
	}

	Core::SignalConverter* pedals[] = { &mThrottleConverter, &mBrakeConverter };
	for (size_t index = 0; index < 2; ++index)
	{
		if (true == mAnalogActions[kThrottle + index].WasAnalogInput())
		{
			pedals[index]->SetDeadzoneAndSaturation(0.125f, 0.98f);
		}
		else
		{
			pedals[index]->SetDeadzoneAndSaturation(0.02f, 0.98f);
		}
	}

	mSteerLeftConverter.SetExponent(0.5f);
	mSteerRightConverter.SetExponent(0.5f);
	mThrottleConverter.SetExponent(0.5f);
	mBrakeConverter.SetExponent(0.5f);

	// The copies brought the caller's converter pointers.
	InstallConverters();
}

void Gridwell::PlayerRacecarController::OnReset(void)
{
	mSteerLeftConverter.Reset();
	mSteerRightConverter.Reset();
	mThrottleConverter.Reset();
	mBrakeConverter.Reset();
}

void Gridwell::PlayerRacecarController::OnUpdate(void)
{
	const float left = mAnalogActions[kSteerLeft].GetAnalogValue();
	const float right = mAnalogActions[kSteerRight].GetAnalogValue();
	// This simplifies to (right - left) * 0.5 + 0.5. With left 1 and right 0 it gives 0, which is
	// full left. With neither pressed it gives 0.5, stored as 32767.
	mSteering = ToSteeringValue(((1.0f - left) + right - 1.0f) * 0.5f + 0.5f);

	for (size_t channel = 0; channel < 4; ++channel)
	{
		// Channel n reads the action at kThrottle + n, so channels 0 to 3 come from throttle,
		// brake, channel 2 and channel 3.
		mAnalogChannels[channel] = ToChannelValue(mAnalogActions[kThrottle + channel].GetAnalogValue());
	}

	for (size_t button = 0; button < kButtonActionCount; ++button)
	{
		if (true == mButtonActions[button].IsDown())
		{
			// Bit n mirrors button action n. The unsigned literal keeps the shift for bit 31
			// defined.
			mButtons |= (1u << button);
		}
		else
		{
			mButtons &= ~(1u << button);
		}
	}
}
