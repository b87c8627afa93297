#ifndef Quorvel_LinuxInputDeviceManager_h
#define Quorvel_LinuxInputDeviceManager_h

#include "quorvel/system/unstable/qvu_input_device_manager.h"

#include <string>
#include <vector>

namespace qvImplementation
{
	namespace LinuxInputDevices
	{

		// Opens "/dev/input/js0".."js7" and appends a record for each device that opened, draining the
		// initial state the driver reports on open.
		void OpenDevices(std::vector<Quorvel::System::Unstable::InputDeviceState>& devices);
		void CloseDevices(void);
		// Reads every pending 8-byte event of the record's device into it. A button changes at most once per update:
		// a press and release read together show it pressed now and released at the next update.
		void UpdateInputDeviceState(Quorvel::System::Unstable::InputDeviceState& device);

		// Where the devices are looked for; tests point it at pipes of recorded events.
		void SetDevicePathPrefix(const std::string& prefix);
		// The axis and button counts of devices opened later that do not answer the driver's count queries, as a
		// pipe of recorded events does not; none unless set.
		void SetUnqueriedDeviceCounts(uint8_t axisCount, uint8_t buttonCount);

	} //namespace LinuxInputDevices
} //namespace qvImplementation

#endif /* Quorvel_LinuxInputDeviceManager_h */
