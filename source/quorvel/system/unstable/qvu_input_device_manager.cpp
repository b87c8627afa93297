/*
 * Keeps one InputDeviceState per opened device in mDevices, indexed by device number, and hands
 * opening, closing and event reading to the Linux layer. The order is CreateInputDevices, then
 * UpdateInputDevices once per frame, then DestroyInputDevices. Every query bounds-checks the
 * device, button or axis and answers not pressed or 0 when it is out of range.
 */
#include "quorvel/system/unstable/qvu_input_device_manager.h"
#include "quorvel/system/implementation/linux/qvi_linux_input_device_manager.h"
#include "quorvel/core/qv_error.h"

namespace
{
	Quorvel::System::Unstable::InputDeviceManager theInputDeviceManagerInstance;
}

// The address of a namespace-scope object is a constant expression, so this pointer is set before
// any dynamic initialisation.
Quorvel::System::Unstable::InputDeviceManager* Quorvel::System::Unstable::theInputDeviceManager = &theInputDeviceManagerInstance;

Quorvel::System::Unstable::InputDeviceManager::InputDeviceManager(void)
{
}

Quorvel::System::Unstable::InputDeviceManager::~InputDeviceManager(void)
{
}

size_t Quorvel::System::Unstable::InputDeviceManager::CreateInputDevices(void)
{
	// Recreating drops the old records first, so device numbers start again at 0; the return is
	// the count that opened, possibly 0.
	mDevices.clear();
	qvImplementation::LinuxInputDevices::OpenDevices(mDevices);
	return mDevices.size();
}

void Quorvel::System::Unstable::InputDeviceManager::DestroyInputDevices(void)
{
	qvImplementation::LinuxInputDevices::CloseDevices();
	mDevices.clear();
}

void Quorvel::System::Unstable::InputDeviceManager::UpdateInputDevices(void)
{
	for (InputDeviceState& device : mDevices)
	{
		qvImplementation::LinuxInputDevices::UpdateInputDeviceState(device);
	}
}

uint8_t Quorvel::System::Unstable::InputDeviceManager::GetAxisCount(const InputDevice& device) const
{
	return (device < mDevices.size()) ? mDevices[device].axisCount : 0;
}

uint8_t Quorvel::System::Unstable::InputDeviceManager::GetButtonCount(const InputDevice& device) const
{
	return (device < mDevices.size()) ? mDevices[device].buttonCount : 0;
}

const Quorvel::System::Unstable::InputDeviceState::ButtonSlot* Quorvel::System::Unstable::InputDeviceManager::FindButton(
	const InputDevice& device, const InputButton& button) const
{
	// Bounded by the array size, not buttonCount, so a button above the device's count but under
	// 32 still reads its slot.
	if (device >= mDevices.size() || button >= InputDeviceState::kMaximumButtons)
	{
		return nullptr;
	}
	return &mDevices[device].buttons[button];
}

bool Quorvel::System::Unstable::InputDeviceManager::IsButtonDown(const InputDevice& device, const InputButton& button) const
{
	const InputDeviceState::ButtonSlot* slot = FindButton(device, button);
	return nullptr != slot && 0 != slot->isDown;
}

bool Quorvel::System::Unstable::InputDeviceManager::IsButtonPressed(const InputDevice& device, const InputButton& button) const
{
	const InputDeviceState::ButtonSlot* slot = FindButton(device, button);
	// wasDown is the state before the button's latest change, so this stays true while that change
	// was a press.
	return nullptr != slot && 0 != slot->isDown && 0 == slot->wasDown;
}

bool Quorvel::System::Unstable::InputDeviceManager::IsButtonReleased(const InputDevice& device, const InputButton& button) const
{
	const InputDeviceState::ButtonSlot* slot = FindButton(device, button);
	return nullptr != slot && 0 == slot->isDown && 0 != slot->wasDown;
}

int32_t Quorvel::System::Unstable::InputDeviceManager::GetAxisValue(const InputDevice& device, const InputAxis& axis) const
{
	if (device >= mDevices.size() || axis >= InputDeviceState::kMaximumAxes)
	{
		return 0;
	}
	return mDevices[device].axes[axis];
}

float Quorvel::System::Unstable::InputDeviceManager::GetAxisPercentage(const InputDevice& device, const InputAxis& axis,
	const AxisRange& range) const
{
	const int32_t value = GetAxisValue(device, axis);
	switch (range)
	{
	// Divides by 65535 with no clamping: a raw value of 0 gives 0.0, and the centre 32767 gives
	// just under 0.5.
	case ZeroToOne: return static_cast<float>(value / 65535.0);
	// Offsets by 32768 and divides by 32767, so a raw 32768 gives 0.0 and 65535 gives 1.0.
	case MinusOneToOne: return static_cast<float>((value - 32768) / 32767.0);
	}

	// Reached only for a range outside the enum's two values; after qv_error reports it, 0.0f is
	// returned.
	qv_error("qvExternalError: Invalid value for parameter range.");
	return 0.0f;
}
