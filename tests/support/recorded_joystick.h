#ifndef Skidrift_Tests_RecordedJoystick_h
#define Skidrift_Tests_RecordedJoystick_h

#include <cstdint>
#include <string>

namespace TestSupport
{

	// A recorded joystick: a pipe in the given directory that the input device manager opens as joystick 0, fed
	// with 8-byte joystick events. No joystick of the machine is touched. The devices are created on
	// construction and destroyed with it.
	class RecordedJoystick
	{
	public:
		// The pipe answers no count queries: the device reports the axis and button counts given here.
		explicit RecordedJoystick(const std::string& directory, uint8_t axisCount = 0, uint8_t buttonCount = 0);
		~RecordedJoystick(void);

		RecordedJoystick(const RecordedJoystick&) = delete;
		RecordedJoystick& operator=(const RecordedJoystick&) = delete;

		// True when the pipe was made and opened and the manager found exactly one device on it.
		bool IsReady(void) const { return mIsReady; }

		// Writes one event (type as the joystick driver numbers it) and lets the manager read it; false when the
		// whole event could not be written.
		bool Send(uint8_t type, uint8_t number, int16_t value);
		// A ZeroToOne reading of (raw + 32767) / 65535.
		bool MoveAxis(uint8_t axis, int16_t raw);
		bool SetButton(uint8_t button, bool isDown);

	private:
		int mReader;
		int mWriter;
		bool mIsReady;
	};

} //namespace TestSupport

#endif /* Skidrift_Tests_RecordedJoystick_h */
