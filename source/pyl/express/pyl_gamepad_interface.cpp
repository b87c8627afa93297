/*
 * Keeps six axis values and eight buttons, each button with its current and previous down state.
 * Update copies every button's current state into its previous one, then calls the subclass's
 * OnUpdate, which writes fresh values through SetAxis and SetButton. The pressed and released
 * queries compare the two states, so they hold for the Update in which the change happened. Every
 * index is range-checked: a bad one reports an error and reads as 0 or false.
 */
#include "pyl/express/pyl_gamepad_interface.h"

#include "quorvel/core/qv_error.h"

namespace
{
	//Negative indexes are refused as well: they would reach outside the arrays.
	bool IsValidAxis(const int& axis)
	{
		const bool isValid = axis >= 0 && axis < Pyrelith::Express::GamepadControllerInterface::kAxisCount;
		qv_error_if(false == isValid, "pylxExternalError: Expected axis to be within range.");
		return isValid;
	}

	bool IsValidButton(const int& button)
	{
		const bool isValid = button >= 0 && button < Pyrelith::Express::GamepadControllerInterface::kButtonCount;
		qv_error_if(false == isValid, "pylxExternalError: Expected button to be within range.");
		return isValid;
	}
}

Pyrelith::Express::GamepadControllerInterface::GamepadControllerInterface(void)
{
	// Zeroed so that queries before the first Update read 0 and false.
	for (int axis = 0; axis < kAxisCount; ++axis)
	{
		mAxes[axis] = 0.0f;
	}
	for (int button = 0; button < kButtonCount; ++button)
	{
		mButtons[button] = ButtonState{ false, false };
	}
}

Pyrelith::Express::GamepadControllerInterface::~GamepadControllerInterface(void)
{
}

void Pyrelith::Express::GamepadControllerInterface::Update(float deltaTime)
{
	for (int button = 0; button < kButtonCount; ++button)
	{
		// This must come before OnUpdate. The other way round, was and is would be equal after
		// every update, and no press or release would ever show.
		mButtons[button].mWasDown = mButtons[button].mIsDown;
	}
	OnUpdate(deltaTime);
}

float Pyrelith::Express::GamepadControllerInterface::GetAxis(const int& axis, float deadzone) const
{
	if (false == IsValidAxis(axis))
	{
		return 0.0f;
	}
	const float value = mAxes[axis];
	const float magnitude = (value < 0.0f) ? -value : value;
	// The raw value is returned, not rescaled. With a dead zone of 0.25, −0.2 reads 0 and −0.3
	// reads −0.3, so the output jumps from 0 straight to the dead zone's size.
	return (magnitude < deadzone) ? 0.0f : value;
}

bool Pyrelith::Express::GamepadControllerInterface::IsButtonDown(const int& button) const
{
	return true == IsValidButton(button) && true == mButtons[button].mIsDown;
}

bool Pyrelith::Express::GamepadControllerInterface::IsButtonPressed(const int& button) const
{
	return true == IsValidButton(button) && true == mButtons[button].mIsDown && false == mButtons[button].mWasDown;
}

bool Pyrelith::Express::GamepadControllerInterface::IsButtonReleased(const int& button) const
{
	return true == IsValidButton(button) && false == mButtons[button].mIsDown && true == mButtons[button].mWasDown;
}

void Pyrelith::Express::GamepadControllerInterface::SetAxis(const int& axis, float value)
{
	if (true == IsValidAxis(axis))
	{
		// Out-of-range writes are dropped after the error report.
		mAxes[axis] = value;
	}
}

void Pyrelith::Express::GamepadControllerInterface::SetButton(const int& button, bool isDown)
{
	if (true == IsValidButton(button))
	{
		mButtons[button].mIsDown = isDown;
	}
}
