/*
 * Fakes joystick 0 with a named pipe. The constructor points the Linux device manager's path
 * prefix at the directory, gives it the axis and button counts, makes the pipe, opens both ends
 * without blocking and then has the manager create its devices. Each Send writes one js_event and
 * updates the manager at once, so the event is read before Send returns. The destructor destroys
 * the devices and resets the counts before closing the pipe ends.
 */
#include "support/recorded_joystick.h"

#include "quorvel/system/implementation/linux/qvi_linux_input_device_manager.h"
#include "quorvel/system/unstable/qvu_input_device_manager.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

TestSupport::RecordedJoystick::RecordedJoystick(const std::string& directory, uint8_t axisCount, uint8_t buttonCount) :
	mReader(-1),
	mWriter(-1),
	mIsReady(false)
{
	qvImplementation::LinuxInputDevices::SetDevicePathPrefix(directory + "js");
	qvImplementation::LinuxInputDevices::SetUnqueriedDeviceCounts(axisCount, buttonCount);
	const std::string path = directory + "js0";
	// mkfifo fails when the path already exists, and the joystick then stays not ready.
	if (0 != mkfifo(path.c_str(), 0600))
	{
		return;
	}
	// The reading end first: opening a pipe's writing end without a reader fails when it may not block.
	mReader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
	mWriter = open(path.c_str(), O_WRONLY | O_NONBLOCK);
	// Ready needs an open writer and exactly one device found.
	mIsReady = (0 <= mWriter && 1u == Quorvel::System::Unstable::theInputDeviceManager->CreateInputDevices());
}

TestSupport::RecordedJoystick::~RecordedJoystick(void)
{
	Quorvel::System::Unstable::theInputDeviceManager->DestroyInputDevices();
	qvImplementation::LinuxInputDevices::SetUnqueriedDeviceCounts(0, 0);
	if (0 <= mWriter)
	{
		close(mWriter);
	}
	if (0 <= mReader)
	{
		close(mReader);
	}
}

bool TestSupport::RecordedJoystick::Send(uint8_t type, uint8_t number, int16_t value)
{
	// The time field is 0; value, type and number follow in the struct's field order.
	struct js_event event = { 0, value, type, number };
	const bool isWhole = (static_cast<ssize_t>(sizeof(event)) == write(mWriter, &event, sizeof(event)));
	Quorvel::System::Unstable::theInputDeviceManager->UpdateInputDevices();
	return isWhole;
}

bool TestSupport::RecordedJoystick::MoveAxis(uint8_t axis, int16_t raw)
{
	return Send(JS_EVENT_AXIS, axis, raw);
}

bool TestSupport::RecordedJoystick::SetButton(uint8_t button, bool isDown)
{
	return Send(JS_EVENT_BUTTON, button, static_cast<int16_t>((true == isDown) ? 1 : 0));
}
