/*
 * Fills the gamepad interface from framework input actions. Each axis holds two action copies, a
 * low one and a high one. On the stick axes (0–3) these get the two shared half-axis converters,
 * and OnUpdate subtracts low from high to give −1..1. The triggers read only their first copy.
 * Buttons take their action's down state. The bindings sit behind a unique pointer, and copying is
 * deleted, because the stored actions point at converters inside that object.
 */
#include "pyl/express/pyl_gamepad_controller.h"
#include "pyl/express/pyl_combined_axis_signal_converter.h"

#include "quorvel/core/qv_error.h"

struct Pyrelith::Express::GamepadController::Bindings
{
	// The two converters are shared by every stick axis: one for all low halves, one for all high halves.
	Bindings(void) :
		mLowHalf(0.49f, 0.0f),
		mHighHalf(0.51f, 1.0f)
	{
	}

	// Index [axis][0] is the low half and [axis][1] the high half.
	Quorvel::Game::InputAction mAxisActions[kAxisCount][2]; //low half, high half
	Quorvel::Game::InputAction mButtonActions[kButtonCount];
	pylImplementation::CombinedAxisSignalConverter mLowHalf;
	// Raw 0.49 to 0.51 reads 0 on both halves. For example, raw 0.75 gives high (0.75 − 0.51)/0.49
	// ≈ 0.49 and low clamped to 0, so the axis reads about 0.49.
	pylImplementation::CombinedAxisSignalConverter mHighHalf;
};

namespace
{
	// Axes 0 to 3: the two sticks.
	bool IsStickAxis(const int& axis)
	{
		return axis >= 0 && axis < 4;
	}

	bool IsAnyAxis(const int& axis)
	{
		return axis >= 0 && axis < Pyrelith::Express::GamepadControllerInterface::kAxisCount;
	}
}

Pyrelith::Express::GamepadController::GamepadController(void) :
	GamepadControllerInterface(),
	mBindings(new Bindings())
{
}

Pyrelith::Express::GamepadController::~GamepadController(void)
{
}

//Callers pass 0 to 5 and 0 to 7; an index outside is ignored rather than written past the arrays.
void Pyrelith::Express::GamepadController::SetAxisAction(const int& axis, const Quorvel::Game::InputAction& action)
{
	if (false == IsAnyAxis(axis))
	{
		return;
	}
	// On a trigger both copies keep whatever converter the given action already carries.
	mBindings->mAxisActions[axis][0] = action;
	mBindings->mAxisActions[axis][1] = action;
	if (true == IsStickAxis(axis))
	{
		// On a stick, one analog action read through both halves turns a centred 0-to-1 axis into
		// −1..1.
		mBindings->mAxisActions[axis][0].SetSignalConverter(&mBindings->mLowHalf);
		mBindings->mAxisActions[axis][1].SetSignalConverter(&mBindings->mHighHalf);
	}
}

void Pyrelith::Express::GamepadController::SetAxisActions(const int& axis, const Quorvel::Game::InputAction& lowAction,
	const Quorvel::Game::InputAction& highAction)
{
	if (false == IsStickAxis(axis))
	{
		// A trigger index reports an error. Any index outside 0..5 returns without a report.
		qv_error_if(true == IsAnyAxis(axis), "pylxExternalError: Expected Left/Right Trigger axis to have a single action; non-combined axis.");
		return;
	}
	mBindings->mAxisActions[axis][0] = lowAction;
	mBindings->mAxisActions[axis][1] = highAction;
	mBindings->mAxisActions[axis][0].SetSignalConverter(&mBindings->mLowHalf);
	mBindings->mAxisActions[axis][1].SetSignalConverter(&mBindings->mHighHalf);
}

void Pyrelith::Express::GamepadController::SetButtonAction(const int& button, const Quorvel::Game::InputAction& action)
{
	// Out-of-range buttons are ignored without an error.
	if (button >= 0 && button < kButtonCount)
	{
		mBindings->mButtonActions[button] = action;
	}
}

void Pyrelith::Express::GamepadController::OnUpdate(float deltaTime)
{
	for (int axis = 0; axis < kAxisCount; ++axis)
	{
		// The values written here for the triggers are replaced just below.
		SetAxis(axis, mBindings->mAxisActions[axis][1].GetAnalogValue() - mBindings->mAxisActions[axis][0].GetAnalogValue());
	}
	//The triggers run from 0 to 1 on their one action.
	SetAxis(4, mBindings->mAxisActions[4][0].GetAnalogValue());
	SetAxis(5, mBindings->mAxisActions[5][0].GetAnalogValue());
	for (int button = 0; button < kButtonCount; ++button)
	{
		// The interface's Update has already moved each previous state aside, so pressed and
		// released edges come out of this write.
		SetButton(button, mBindings->mButtonActions[button].IsDown());
	}
}
