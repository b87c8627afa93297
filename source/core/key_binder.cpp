/*
 * Maps every key code to a long name, which is stored in the user's bindings, and a short name for
 * display, and turns binding text (a long name, "j<device>_<button>" or "axis<device>_<axis>")
 * into an input action. A capture runs in a set order: CaptureAxisRestValues records where each
 * axis rests, then CaptureBinding is polled until it returns true, and GetBinding gives the key,
 * button or axis found. Both capture calls read the input device manager's global pointer, and the
 * rest values are the only state they share. BindingToName turns a captured binding back into
 * binding text.
 */
#include "core/key_binder.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_defines.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_string.h"
#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/system/unstable/qvu_input_device_manager.h"

#include <cstdlib>

namespace
{
	using namespace Quorvel::Application;
	namespace Unstable = Quorvel::System::Unstable;

	struct KeyName
	{
		uint32_t mKeyCode;
		std::string mShortName;
		// Matched exactly and case-sensitively by FindByLongName, and the first matching row wins,
		// so a repeated long name would hide every later row with it.
		std::string mLongName;
	};

	// A rest value no ZeroToOne reading comes near, marking an axis with no recorded rest. If
	// CaptureBinding runs before CaptureAxisRestValues, every polled axis differs from it by far
	// more than kAxisMovement and counts as moved at once.
	const float kNoAxis = -10000.0f;
	// How far, in ZeroToOne units, an axis must move from its rest value to be captured: with a
	// rest of 0.5, a reading of 0.65 differs by 0.15 and counts, while 0.58 does not.
	const float kAxisMovement = 0.1f;

	// Searched linearly by code and by long name. Short and long names differ only where a symbol
	// or abbreviation is shown; NumLock, for example, is stored as "NumberLock" and shown as
	// "NumLock".
	const KeyName theKeyNames[] = {
		{ Key0, "0", "0" },
		{ Key1, "1", "1" },
		{ Key2, "2", "2" },
		{ Key3, "3", "3" },
		{ Key4, "4", "4" },
		{ Key5, "5", "5" },
		{ Key6, "6", "6" },
		{ Key7, "7", "7" },
		{ Key8, "8", "8" },
		{ Key9, "9", "9" },
		{ Numpad0, "NP0", "Numpad0" },
		{ Numpad1, "NP1", "Numpad1" },
		{ Numpad2, "NP2", "Numpad2" },
		{ Numpad3, "NP3", "Numpad3" },
		{ Numpad4, "NP4", "Numpad4" },
		{ Numpad5, "NP5", "Numpad5" },
		{ Numpad6, "NP6", "Numpad6" },
		{ Numpad7, "NP7", "Numpad7" },
		{ Numpad8, "NP8", "Numpad8" },
		{ Numpad9, "NP9", "Numpad9" },
		{ NumpadDivide, "NP/", "NumpadDivide" },
		{ NumpadMultiply, "NP*", "NumpadMultiply" },
		{ NumpadSubtract, "NP-", "NumpadSubtract" },
		{ NumpadAdd, "NP+", "NumpadAdd" },
		{ NumpadEnter, "NPEnter", "NumpadEnter" },
		{ NumpadPeriod, "NP.", "NumpadPeriod" },
		{ KeyA, "A", "A" },
		{ KeyB, "B", "B" },
		{ KeyC, "C", "C" },
		{ KeyD, "D", "D" },
		{ KeyE, "E", "E" },
		{ KeyF, "F", "F" },
		{ KeyG, "G", "G" },
		{ KeyH, "H", "H" },
		{ KeyI, "I", "I" },
		{ KeyJ, "J", "J" },
		{ KeyK, "K", "K" },
		{ KeyL, "L", "L" },
		{ KeyM, "M", "M" },
		{ KeyN, "N", "N" },
		{ KeyO, "O", "O" },
		{ KeyP, "P", "P" },
		{ KeyQ, "Q", "Q" },
		{ KeyR, "R", "R" },
		{ KeyS, "S", "S" },
		{ KeyT, "T", "T" },
		{ KeyU, "U", "U" },
		{ KeyV, "V", "V" },
		{ KeyW, "W", "W" },
		{ KeyX, "X", "X" },
		{ KeyY, "Y", "Y" },
		{ KeyZ, "Z", "Z" },
		{ F1, "F1", "F1" },
		{ F2, "F2", "F2" },
		{ F3, "F3", "F3" },
		{ F4, "F4", "F4" },
		{ F5, "F5", "F5" },
		{ F6, "F6", "F6" },
		{ F7, "F7", "F7" },
		{ F8, "F8", "F8" },
		{ F9, "F9", "F9" },
		{ F10, "F10", "F10" },
		{ F11, "F11", "F11" },
		{ F12, "F12", "F12" },
		{ UpArrow, "Up", "UpArrow" },
		{ DownArrow, "Down", "DownArrow" },
		{ LeftArrow, "Left", "LeftArrow" },
		{ RightArrow, "Right", "RightArrow" },
		{ Space, "Space", "Space" },
		{ Backspace, "Backspace", "Backspace" },
		{ Escape, "Esc", "Escape" },
		{ Enter, "Enter", "Enter" },
		{ Tab, "Tab", "Tab" },
		{ Insert, "Insert", "Insert" },
		{ Delete, "Delete", "Delete" },
		{ PageUp, "PageUp", "PageUp" },
		{ PageDown, "PageDown", "PageDown" },
		{ Home, "Home", "Home" },
		{ End, "End", "End" },
		{ LeftShift, "LeftShift", "LeftShift" },
		{ RightShift, "RightShift", "RightShift" },
		{ Shift, "Shift", "Shift" },
		{ LeftControl, "LeftControl", "LeftControl" },
		{ RightControl, "RightControl", "RightControl" },
		{ Control, "Control", "Control" },
		{ LeftAlt, "LeftAlt", "LeftAlt" },
		{ RightAlt, "RightAlt", "RightAlt" },
		{ Alt, "Alt", "Alt" },
		{ CapsLock, "CapsLock", "CapsLock" },
		{ CapsLockModifier, "CapsLockModifier", "CapsLockModifier" },
		{ NumLock, "NumLock", "NumberLock" },
		{ NumLockModifier, "NumLockModifier", "NumberLockModifier" },
		{ ScrollLock, "ScrollLock", "ScrollLock" },
		{ ScrollLockModifier, "ScrollLockModifier", "ScrollLockModifier" },
		{ PrintScreen, "PrintScreen", "PrintScreen" },
		{ Pause, "Pause", "Pause" },
		{ Tilde, "~", "Tilde" },
		{ Comma, ",", "Comma" },
		{ Period, ".", "Period" },
		{ Slash, "/", "Slash" },
		{ Backslash, "\\", "Backslash" },
		{ Minus, "-", "Minus" },
		{ Plus, "+", "Plus" },
		{ Colon, ":", "Colon" },
		{ LeftBracket, "[", "LeftBracket" },
		{ RightBracket, "]", "RightBracket" },
		{ Quote, "'", "Quote" },
		{ LeftMouse, "LMB", "LeftMouse" },
		{ RightMouse, "RMB", "RightMouse" },
		{ Mouse3, "Mouse3", "Mouse3" },
	};
	// Keeps the table in step with the key enumeration, so a missing or extra row stops the build.
	static_assert(sizeof(theKeyNames) / sizeof(theKeyNames[0]) == kNumberOfKeys, "Every key code has one row of names.");

	// The keys a capture looks for, in the order it tests them.
	const Key kCaptureKeys[] = {
		KeyA,
		KeyB,
		KeyC,
		KeyD,
		KeyE,
		KeyF,
		KeyG,
		KeyH,
		KeyI,
		KeyJ,
		KeyK,
		KeyL,
		KeyM,
		KeyN,
		KeyO,
		KeyP,
		KeyQ,
		KeyR,
		KeyS,
		KeyT,
		KeyU,
		KeyV,
		KeyW,
		KeyX,
		KeyY,
		KeyZ,
		Key1,
		Key2,
		Key3,
		Key4,
		Key5,
		Key6,
		Key7,
		Key8,
		Key9,
		Key0,
		Numpad1,
		Numpad2,
		Numpad3,
		Numpad4,
		Numpad5,
		Numpad6,
		Numpad7,
		Numpad8,
		Numpad9,
		Numpad0,
		LeftArrow,
		RightArrow,
		UpArrow,
		DownArrow,
		Space,
		Comma,
		Period,
		Slash,
		Colon,
		Quote,
		LeftBracket,
		RightBracket,
	};
	// Modifiers, function keys, Escape, Enter, Tab, Backspace, the editing keys and the mouse
	// buttons are among the keys left out, so a capture never binds them.
	static_assert(sizeof(kCaptureKeys) / sizeof(kCaptureKeys[0]) == 58, "The capture tests 58 keys.");

	// Returns a pointer into the static table, valid for the whole program, or null for a code
	// with no row.
	const KeyName* FindByCode(uint32_t keyCode)
	{
		for (const KeyName& row : theKeyNames)
		{
			if (row.mKeyCode == keyCode)
			{
				return &row;
			}
		}
		return nullptr;
	}

	// An exact match only: "a" finds nothing because the letter rows store "A".
	const KeyName* FindByLongName(const std::string& longName)
	{
		for (const KeyName& row : theKeyNames)
		{
			if (row.mLongName == longName)
			{
				return &row;
			}
		}
		return nullptr;
	}

	// A text shorter than the prefix compares unequal, so "ax" is not taken for an axis name.
	bool BeginsWith(const std::string& text, const char* prefix)
	{
		return 0 == text.compare(0, std::char_traits<char>::length(prefix), prefix);
	}

	// Parses from the offset to the end of the text, then narrows the result through
	// SignedToUnsignedCast. substr throws std::out_of_range when the offset is past the text's
	// length, so callers check the length first.
	uint8_t ReadNumberAt(const std::string& text, size_t index)
	{
		const int value = Quorvel::Core::FromString<int>(text.substr(index));
		return Quorvel::Core::SignedToUnsignedCast<uint8_t>(value);
	}

	// The "nothing captured" state: every field holds its invalid value, which BindingToName turns
	// into "InvalidKey".
	KeyBinding NoBinding(void)
	{
		return KeyBinding{ KeyBinder::kNoKey, Unstable::InvalidDevice(), Unstable::InvalidButton(), Unstable::InvalidAxis() };
	}

	// One action that answers both a button of device 0 and a key.
	Quorvel::Game::InputAction MakeInterfaceAction(uint8_t button, Key key)
	{
		Quorvel::Game::InputAction action;
		action.AddButton(0, button);
		action.AddKey(key);
		return action;
	}
}

// Every rest value starts as kNoAxis until CaptureAxisRestValues runs.
KeyBinder::KeyBinder(void) :
	mBinding(NoBinding())
{
	for (size_t device = 0; device < kMaximumDevices; ++device)
	{
		for (size_t axis = 0; axis < kMaximumAxes; ++axis)
		{
			mAxisRestValues[device][axis] = kNoAxis;
		}
	}
}

std::string KeyBinder::KeyCodeToName(const Key& key)
{
	const KeyName* row = FindByCode(key);
	// An unknown code gives "InvalidKey", the same text BindingToName returns for an empty
	// binding.
	return (nullptr == row) ? std::string("InvalidKey") : row->mLongName;
}

std::string KeyBinder::KeyCodeToShortName(const Key& key)
{
	const KeyName* row = FindByCode(key);
	return (nullptr == row) ? std::string("---") : row->mShortName;
}

Key KeyBinder::NameToKeyCode(const std::string& longName)
{
	const KeyName* row = FindByLongName(longName);
	// Any text not in the table gives kUnknownKey, the value kNoKey is defined as.
	return (nullptr == row) ? kUnknownKey : static_cast<Key>(row->mKeyCode);
}

// Long key names become their short form, joystick texts are shown as they stand, and anything
// else gives "---". The "j" test accepts any text that starts with a lowercase j.
std::string KeyBinder::ToShortKeyName(const std::string& bindingText)
{
	const KeyName* row = FindByLongName(bindingText);
	if (nullptr != row)
	{
		return row->mShortName;
	}
	if (true == BeginsWith(bindingText, "j") || true == BeginsWith(bindingText, "axis"))
	{
		return bindingText;
	}
	return "---";
}

bool KeyBinder::IsAxisBindingName(const std::string& bindingText)
{
	return BeginsWith(bindingText, "axis");
}

// Device 2, button 5 gives "j2_5".
std::string KeyBinder::ButtonBindingName(uint8_t device, uint8_t button)
{
	return "j" + Quorvel::Core::ToString(static_cast<int>(device)) + "_" + Quorvel::Core::ToString(static_cast<int>(button));
}

std::string KeyBinder::AxisBindingName(uint8_t device, uint8_t axis)
{
	return "axis" + Quorvel::Core::ToString(static_cast<int>(device)) + "_" + Quorvel::Core::ToString(static_cast<int>(axis));
}

// A key code wins over the device fields. With a valid device, a button wins over an axis, and a
// device with neither gives "InvalidKey".
std::string KeyBinder::BindingToName(const KeyBinding& binding)
{
	if (kNoKey != binding.mKeyCode)
	{
		return KeyCodeToName(static_cast<Key>(binding.mKeyCode));
	}
	if (Unstable::InvalidDevice() != binding.mDevice)
	{
		if (Unstable::InvalidButton() != binding.mButton)
		{
			return ButtonBindingName(binding.mDevice, binding.mButton);
		}
		if (Unstable::InvalidAxis() != binding.mAxis)
		{
			return AxisBindingName(binding.mDevice, binding.mAxis);
		}
	}
	return "InvalidKey";
}

// Long key names are looked up first and case-sensitively, so "J" is the J key while "j1_3" is
// button 3 of device 1. A nonzero axisDirection becomes true for AddAxis. Text that matches no
// form gives an action with nothing added.
Quorvel::Game::InputAction KeyBinder::ActionFromName(const std::string& bindingText, uint8_t axisDirection)
{
	const KeyName* row = FindByLongName(bindingText);
	if (nullptr != row)
	{
		return Quorvel::Game::InputAction(static_cast<Key>(row->mKeyCode));
	}

	Quorvel::Game::InputAction action;
	if (true == BeginsWith(bindingText, "axis") && bindingText.size() >= 7)
	{
		// "axis0_0" is the shortest axis text, at 7 characters. The device is read just after
		// "axis", and the axis at offset 6, which follows a one-digit device and the underscore,
		// as in "axis3_5".
		const uint8_t device = ReadNumberAt(bindingText, 4);
		const uint8_t axis = ReadNumberAt(bindingText, 6);
		Quorvel::Core::Debug::Log("Action from name: %s is dev %d with axis %d\n", bindingText.c_str(), device, axis);
		action.AddAxis(device, axis, 0 != axisDirection);
	}
	else if (true == BeginsWith(bindingText, "j") && bindingText.size() >= 4)
	{
		// "j0_0" is the shortest button text, at 4 characters. Offset 3 follows a one-digit device
		// and its underscore, as in "j2_5".
		const uint8_t device = ReadNumberAt(bindingText, 1);
		const uint8_t button = ReadNumberAt(bindingText, 3);
		Quorvel::Core::Debug::Log("Action from name: %s is dev %d with button %d\n", bindingText.c_str(), device, button);
		action.AddButton(device, button);
	}
	return action;
}

void KeyBinder::SetupInterfaceActions(QuorvelExpress::Interface::Unstable::InterfaceInputController& controller)
{
	// The arrow keys go with buttons 0 to 3 of device 0, Enter with button 10 and Escape with
	// button 11, and all six are handed over together.
	Quorvel::Game::InputAction actions[6] = {
		MakeInterfaceAction(0, UpArrow),
		MakeInterfaceAction(1, DownArrow),
		MakeInterfaceAction(2, LeftArrow),
		MakeInterfaceAction(3, RightArrow),
		MakeInterfaceAction(10, Enter),
		MakeInterfaceAction(11, Escape),
	};
	// The Enter action also answers the numpad Enter key.
	actions[4].AddKey(NumpadEnter);
	controller.SetInputActions(actions);
}

// Resets every rest value before reading. Axes a device does not report, and every device when
// there is no manager, keep kNoAxis.
void KeyBinder::CaptureAxisRestValues(void)
{
	for (size_t device = 0; device < kMaximumDevices; ++device)
	{
		for (size_t axis = 0; axis < kMaximumAxes; ++axis)
		{
			mAxisRestValues[device][axis] = kNoAxis;
		}
	}
	if (nullptr == Unstable::theInputDeviceManager)
	{
		return;
	}

	for (uint8_t device = 0; device < kMaximumDevices; ++device)
	{
		const size_t axisCount = Unstable::theInputDeviceManager->GetAxisCount(device);
		// A device with more axes keeps working with its first eight.
		if (axisCount > kMaximumAxes)
		{
			Quorvel::Core::Debug::Log("KeyBinder is hardcoded to a maximum of 8 axes at present time.\n");
		}
		for (uint8_t axis = 0; axis < axisCount && axis < kMaximumAxes; ++axis)
		{
			mAxisRestValues[device][axis] = Unstable::theInputDeviceManager->GetAxisPercentage(device, axis, Unstable::ZeroToOne);
		}
	}
}

// Keys are tested first, in kCaptureKeys order, then each device in turn, its buttons before its
// axes; the first hit wins, so with A and a pad button both held, A is captured. Only the hit's
// fields are written and the other fields keep what they held, while a poll that finds nothing
// resets all four.
bool KeyBinder::CaptureBinding(void)
{
	for (const Key key : kCaptureKeys)
	{
		if (true == Input::IsKeyPressed(key))
		{
			mBinding.mKeyCode = key;
			return true;
		}
	}

	if (nullptr != Unstable::theInputDeviceManager)
	{
		Unstable::InputDeviceManager& devices = *Unstable::theInputDeviceManager;
		for (uint8_t device = 0; device < kMaximumDevices; ++device)
		{
			const uint8_t buttonCount = devices.GetButtonCount(device);
			for (uint8_t button = 0; button < buttonCount; ++button)
			{
				if (true == devices.IsButtonPressed(device, button))
				{
					Quorvel::Core::Debug::Log("You pressed a controller button: Device %d, Button %d\n", device, button);
					mBinding.mDevice = device;
					mBinding.mButton = button;
					return true;
				}
			}
			const uint8_t axisCount = devices.GetAxisCount(device);
			for (uint8_t axis = 0; axis < axisCount && axis < kMaximumAxes; ++axis)
			{
				const float value = devices.GetAxisPercentage(device, axis, Unstable::ZeroToOne);
				// Movement is measured from the recorded rest value, so an axis that rests at 1.0
				// and still reads 1.0 is not captured.
				if (std::abs(value - mAxisRestValues[device][axis]) > kAxisMovement)
				{
					mBinding.mDevice = device;
					mBinding.mAxis = axis;
					return true;
				}
			}
		}
	}

	mBinding = NoBinding();
	return false;
}
