#include "quorvel/system/implementation/linux/qvi_linux_input_device_manager.h"
#include "quorvel/core/qv_debug.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

using Quorvel::System::Unstable::InputDeviceState;

namespace
{
	const int kDeviceSlots = 8;

	const uint8_t kMaximumWaitingEdges = 3;

	// A button's changes beyond the first of one update, each applied at an update of its own (a press and release
	// read together must still show the button down once). Events alternate, so a count keeps them.
	struct ButtonEdges
	{
		uint8_t waiting[InputDeviceState::kMaximumButtons];
		bool hasChanged[InputDeviceState::kMaximumButtons]; //in the current update
	};

	struct DeviceTable
	{
		int descriptors[kDeviceSlots];
		ButtonEdges edges[kDeviceSlots];
		uint8_t openedCount = 0;
		bool isInitialized = false;
		std::string pathPrefix = "/dev/input/js";
		// What a device that does not answer the count queries (a pipe of recorded events) reports.
		uint8_t unqueriedAxisCount = 0;
		uint8_t unqueriedButtonCount = 0;
	};

	DeviceTable& Table(void)
	{
		static DeviceTable theTable;
		return theTable;
	}

	const char* ErrorName(int error)
	{
		return (EACCES == error) ? "EACCES" : "UNKNOWN_UNSPECIFIED_OR_UNHANDLED";
	}

	void ChangeButton(InputDeviceState::ButtonSlot& button, uint8_t& waiting, bool& hasChanged, bool isDown)
	{
		if (0 == waiting && false == hasChanged)
		{
			button.wasDown = button.isDown;
			button.isDown = (true == isDown) ? 1 : 0;
			hasChanged = true;
			return;
		}

		const bool isDownAfterEvents = (0 != button.isDown) != (0 != (waiting & 1));
		if (isDown == isDownAfterEvents)
		{
			return;
		}
		if (waiting < kMaximumWaitingEdges)
		{
			++waiting;
		}
		else
		{ //The newest waiting change and this one cancel; the button still ends as its events left it.
			--waiting;
		}
	}

	// One waiting change per button comes due at each update, before the update's own events.
	void ApplyWaitingEdges(InputDeviceState& device, ButtonEdges& edges)
	{
		for (size_t number = 0; number < InputDeviceState::kMaximumButtons; ++number)
		{
			edges.hasChanged[number] = false;
			if (0 != edges.waiting[number])
			{
				--edges.waiting[number];
				device.buttons[number].wasDown = device.buttons[number].isDown;
				device.buttons[number].isDown = (0 != device.buttons[number].isDown) ? 0 : 1;
				edges.hasChanged[number] = true;
			}
		}
	}

	void DrainEvents(InputDeviceState& device, ButtonEdges& edges, int descriptor)
	{
		unsigned char event[8];
		ssize_t bytesRead = 0;
		while ((bytesRead = read(descriptor, event, sizeof(event))) >= 1)
		{
			int16_t value = 0;
			memcpy(&value, event + 4, sizeof(value));
			const uint8_t type = event[6] & static_cast<uint8_t>(~JS_EVENT_INIT);
			const uint8_t number = event[7];

			// Devices may report more buttons and axes than a record holds: those events are ignored.
			if (0 != (type & JS_EVENT_BUTTON) && number < InputDeviceState::kMaximumButtons)
			{
				ChangeButton(device.buttons[number], edges.waiting[number], edges.hasChanged[number], 0 != value);
			}
			if (0 != (type & JS_EVENT_AXIS) && number < InputDeviceState::kMaximumAxes)
			{
				device.axes[number] = static_cast<int32_t>(value) + 32767;
			}
		}

		if (-1 == bytesRead && EAGAIN != errno)
		{
			Quorvel::Core::Debug::Log("Error in UpdateInputDeviceState() while reading joypad: %s\n", ErrorName(errno));
		}
	}
}

void qvImplementation::LinuxInputDevices::OpenDevices(std::vector<InputDeviceState>& devices)
{
	DeviceTable& table = Table();
	table.openedCount = 0;
	if (false == table.isInitialized)
	{
		table.isInitialized = true;
		for (int& descriptor : table.descriptors)
		{
			descriptor = -1;
		}
	}

	for (int index = 0; index < kDeviceSlots; ++index)
	{
		const std::string path = table.pathPrefix + std::to_string(index);
		Quorvel::Core::Debug::LogIf(true, "qvInfo: InputDevice: %d attempting to open file: \"%s\"\n", index, path.c_str());

		const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK);
		if (descriptor < 0)
		{
			Quorvel::Core::Debug::LogIf(true, "qvInfo: Could not open \"%s\"; %s\n", path.c_str(), ErrorName(errno));
			continue;
		}

		//The driver does not terminate a name that fills the buffer: the last byte stays zero.
		char name[128] = { 0 };
		if (ioctl(descriptor, JSIOCGNAME(sizeof(name) - 1), name) < 0)
		{
			strncpy(name, "Unknown Input Device", sizeof(name) - 1);
		}
		Quorvel::Core::Debug::LogIf(true, "qvInfo: Connected with \"%s\"\n\tDevice: %s\n", path.c_str(), name);

		fcntl(descriptor, F_SETFL, O_NONBLOCK);

		uint8_t axisCount = 0;
		if (ioctl(descriptor, JSIOCGAXES, &axisCount) < 0)
		{
			axisCount = table.unqueriedAxisCount;
		}
		Quorvel::Core::Debug::LogIf(true, "\tAxes: %d\n", axisCount);

		uint8_t buttonCount = 0;
		if (ioctl(descriptor, JSIOCGBUTTONS, &buttonCount) < 0)
		{
			buttonCount = table.unqueriedButtonCount;
		}
		Quorvel::Core::Debug::LogIf(true, "\tButtons: %d\n", buttonCount);

		InputDeviceState device;
		memset(&device, 0, sizeof(device));
		device.deviceNumber = table.openedCount;
		device.buttonCount = buttonCount;
		device.axisCount = axisCount;
		table.descriptors[table.openedCount] = descriptor;
		ButtonEdges& edges = table.edges[table.openedCount];
		memset(&edges, 0, sizeof(edges));
		DrainEvents(device, edges, descriptor);
		devices.push_back(device);
		++table.openedCount;
	}
}

void qvImplementation::LinuxInputDevices::CloseDevices(void)
{
	DeviceTable& table = Table();
	for (int& descriptor : table.descriptors)
	{
		if (table.isInitialized && descriptor >= 0)
		{
			close(descriptor);
		}
		descriptor = -1;
	}
	table.isInitialized = false;
}

void qvImplementation::LinuxInputDevices::UpdateInputDeviceState(InputDeviceState& device)
{
	DeviceTable& table = Table();
	if (device.deviceNumber < kDeviceSlots && table.descriptors[device.deviceNumber] >= 0)
	{
		ButtonEdges& edges = table.edges[device.deviceNumber];
		ApplyWaitingEdges(device, edges);
		DrainEvents(device, edges, table.descriptors[device.deviceNumber]);
	}
}

void qvImplementation::LinuxInputDevices::SetDevicePathPrefix(const std::string& prefix)
{
	Table().pathPrefix = prefix;
}

void qvImplementation::LinuxInputDevices::SetUnqueriedDeviceCounts(uint8_t axisCount, uint8_t buttonCount)
{
	Table().unqueriedAxisCount = axisCount;
	Table().unqueriedButtonCount = buttonCount;
}
