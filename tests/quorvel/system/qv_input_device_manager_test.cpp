/*
 * Drives the Linux joystick input manager with named pipes in place of device files. SetUp points
 * the device path prefix at a temporary directory, and each test makes pipes named js<index> there
 * and writes js_event records into them. The manager reads these records on CreateInputDevices and
 * UpdateInputDevices. Tests cover the log when no device opens, initial state, button edges that
 * last until that button's next change, out-of-range events and queries, axis scaling, and the
 * error for an unknown axis range.
 */
#include "quorvel/system/unstable/qvu_input_device_manager.h"
#include "quorvel/system/implementation/linux/qvi_linux_input_device_manager.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/implementation/qvi_exceptional_error_handler.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Quorvel::System::Unstable;

namespace
{
	// Resumes the search one past each match, so overlapping matches count too; a pattern that
	// never occurs gives 0.
	size_t CountOccurrences(const std::string& text, const std::string& what)
	{
		size_t count = 0;
		for (size_t at = text.find(what); std::string::npos != at; at = text.find(what, at + 1))
		{
			++count;
		}
		return count;
	}

	// Devices are pipes in a temporary directory; the test writes recorded 8-byte joystick events into them.
	class RecordedJoystickTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			// Every device path the manager tries is now this directory's "js" followed by an
			// index.
			qvImplementation::LinuxInputDevices::SetDevicePathPrefix(mDirectory.GetPath() + "js");
		}

		void TearDown(void) override
		{
			mManager.DestroyInputDevices();
			for (int descriptor : mDescriptors)
			{
				close(descriptor);
			}
		}

		// A pipe named js<index>. Both ends stay open: the write end so that an empty pipe reads as "no more
		// events", a read end so that events can be written before the manager opens the device.
		int AddDevice(int index)
		{
			const std::string path = mDirectory.GetPath() + "js" + std::to_string(index);
			EXPECT_EQ(0, mkfifo(path.c_str(), 0600));
			// The read end opens first because a non-blocking open for writing fails on a FIFO
			// that has no reader.
			const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
			const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
			EXPECT_GE(reader, 0);
			EXPECT_GE(writer, 0);
			mDescriptors.push_back(reader);
			mDescriptors.push_back(writer);
			return writer;
		}

		static void SendEvent(int writer, uint8_t type, uint8_t number, int16_t value)
		{
			struct js_event event;
			event.time = 0;
			event.value = value;
			event.type = type;
			event.number = number;
			ASSERT_EQ(static_cast<ssize_t>(sizeof(event)), write(writer, &event, sizeof(event)));
		}

		// "P" down and pressed, "D" down, "R" up and released, "." up; pressed and released never both.
		char ButtonLetter(uint8_t button) const
		{
			const bool isPressed = mManager.IsButtonPressed(0, button);
			const bool isReleased = mManager.IsButtonReleased(0, button);
			EXPECT_FALSE(isPressed && isReleased) << static_cast<int>(button);
			if (true == isPressed)
			{
				return 'P';
			}
			if (true == mManager.IsButtonDown(0, button))
			{
				return 'D';
			}
			return (true == isReleased) ? 'R' : '.';
		}

		TestSupport::ScopedTemporaryDirectory mDirectory;
		InputDeviceManager mManager;
		std::vector<int> mDescriptors;
	};
}

TEST_F(RecordedJoystickTest, NoDevicesLogsEachAttemptAndAnswersNothing)
{
	Quorvel::Core::Debug::OpenLogFile(mDirectory.GetPath() + "log.txt");
	// No pipe exists, so each try fails and logs; the result counts only the devices that opened.
	EXPECT_EQ(0u, mManager.CreateInputDevices());
	Quorvel::Core::Debug::CloseLogFile();

	const std::string log = TestSupport::ReadWholeFile(mDirectory.GetPath() + "log.txt");
	// Eight tries, js0 to js7, each logging an open failure followed by an unknown-error line.
	EXPECT_EQ(8u, CountOccurrences(log, "qvInfo: Could not open \""));
	EXPECT_EQ(8u, CountOccurrences(log, "; UNKNOWN_UNSPECIFIED_OR_UNHANDLED\n"));
	EXPECT_NE(std::string::npos, log.find("qvInfo: InputDevice: 7 attempting to open file: \"" + mDirectory.GetPath() + "js7\"\n"));

	// Queries for an absent device answer false or zero.
	EXPECT_FALSE(mManager.IsButtonDown(0, 0));
	EXPECT_FALSE(mManager.IsButtonPressed(0, 0));
	EXPECT_EQ(0, mManager.GetAxisValue(0, 0));
	EXPECT_EQ(0u, mManager.GetButtonCount(0));
	EXPECT_FLOAT_EQ(0.0f, mManager.GetAxisPercentage(0, 0, ZeroToOne));
}

TEST_F(RecordedJoystickTest, FirstDeviceThatOpensIsDeviceZeroWithItsInitialState)
{
	const int writer = AddDevice(1);
	// Events written before CreateInputDevices are read as the device's initial state.
	SendEvent(writer, JS_EVENT_BUTTON | JS_EVENT_INIT, 3, 1);
	SendEvent(writer, JS_EVENT_AXIS | JS_EVENT_INIT, 0, -32767);

	// js0 is missing, so js1 becomes device 0: the index reached by queries is not the file's
	// index.
	ASSERT_EQ(1u, mManager.CreateInputDevices());
	EXPECT_TRUE(mManager.IsButtonDown(0, 3));
	// The initial reading -32767 gives value 0, the same mapping that AxisReadingsMapToBothRanges
	// checks.
	EXPECT_EQ(0, mManager.GetAxisValue(0, 0));
	EXPECT_FALSE(mManager.IsButtonDown(1, 3)) << "there is no second device";
}

TEST_F(RecordedJoystickTest, ButtonEdgesLastUntilTheNextEventOfThatButton)
{
	const int writer = AddDevice(0);
	ASSERT_EQ(1u, mManager.CreateInputDevices());

	SendEvent(writer, JS_EVENT_BUTTON, 2, 1);
	// No new event arrives, yet pressed stays true on each update, so the edge is not cleared per
	// frame.
	for (int frame = 0; frame < 3; ++frame)
	{
		mManager.UpdateInputDevices();
		EXPECT_TRUE(mManager.IsButtonDown(0, 2));
		EXPECT_TRUE(mManager.IsButtonPressed(0, 2)) << "held through frame " << frame;
		EXPECT_FALSE(mManager.IsButtonReleased(0, 2));
	}

	SendEvent(writer, JS_EVENT_BUTTON, 2, 0);
	mManager.UpdateInputDevices();
	EXPECT_FALSE(mManager.IsButtonDown(0, 2));
	EXPECT_FALSE(mManager.IsButtonPressed(0, 2));
	EXPECT_TRUE(mManager.IsButtonReleased(0, 2));
}

// Button events read together in one update: "+" a press, "-" a release. What each update shows: "P" down and
// pressed, "D" down (pressed no more), "R" up and released, "." up (released no more).
TEST_F(RecordedJoystickTest, NoButtonChangeIsLostBetweenTwoUpdates)
{
	const int writer = AddDevice(0);
	ASSERT_EQ(1u, mManager.CreateInputDevices());

	struct Case
	{
		const char* what;
		uint8_t button;
		std::vector<std::string> updates; //each update's events
		std::string shown; //one letter per update
	};
	// A button's edge lasts until its next change: "P" then "P" means still pressed.
	const Case cases[] = {
		{ "a tap between two updates", 5, { "+-", "", "" }, "PRR" },
		{ "pressed twice between two updates", 6, { "+-+-", "", "", "" }, "PRPR" },
		{ "held, then released and pressed again", 7, { "+", "", "-+", "" }, "PPRP" },
		{ "a release then a separate press", 8, { "+", "-", "+", "" }, "PRPP" },
		{ "four taps at once: three changes wait at most", 9, { "+-+-+-+-", "", "", "", "" }, "PRPRR" },
	};
	// All cases share one device and one manager, but each uses its own button, so earlier cases
	// leave no state on it.
	for (const Case& test : cases)
	{
		std::string shown;
		for (const std::string& events : test.updates)
		{
			for (const char event : events)
			{
				// All of one update's events are written first. In the third case, "-+" shows R on
				// that update and P on the next, so each change is seen for at least one update.
				SendEvent(writer, JS_EVENT_BUTTON, test.button, ('+' == event) ? 1 : 0);
			}
			mManager.UpdateInputDevices();
			shown += ButtonLetter(test.button);
		}
		EXPECT_EQ(test.shown, shown) << test.what;
	}
}

TEST_F(RecordedJoystickTest, EventsAndQueriesBeyondTheRecordAreIgnored)
{
	const int writer = AddDevice(0);
	ASSERT_EQ(1u, mManager.CreateInputDevices());

	// The events for button 200 and axis 77 are dropped without losing the button 31 event read in
	// the same update.
	SendEvent(writer, JS_EVENT_BUTTON, 200, 1);
	SendEvent(writer, JS_EVENT_AXIS, 77, 1000);
	SendEvent(writer, JS_EVENT_BUTTON, 31, 1);
	mManager.UpdateInputDevices();

	EXPECT_TRUE(mManager.IsButtonDown(0, 31));
	EXPECT_FALSE(mManager.IsButtonDown(0, 200));
	EXPECT_FALSE(mManager.IsButtonPressed(0, 32));
	EXPECT_EQ(0, mManager.GetAxisValue(0, 77));
	EXPECT_EQ(0, mManager.GetAxisValue(0, 8));
}

TEST_F(RecordedJoystickTest, AxisReadingsMapToBothRanges)
{
	const int writer = AddDevice(0);
	ASSERT_EQ(1u, mManager.CreateInputDevices());

	struct AxisCase
	{
		int16_t reading;
		int32_t value;
		float zeroToOne;
		float minusOneToOne;
	};
	// Value is the reading plus 32767, giving 0 to 65534. ZeroToOne is value / 65535, so 32767
	// gives 0.499992. MinusOneToOne is (value - 32768) / 32767, so 0 gives -1.0000305 and 65534
	// gives 0.9999695.
	const AxisCase cases[] = {
		{ 0, 32767, 0.499992f, -0.0000305f },
		{ -32767, 0, 0.0f, -1.0000305f },
		{ 32767, 65534, 0.9999847f, 0.9999695f },
	};

	for (const AxisCase& axisCase : cases)
	{
		SendEvent(writer, JS_EVENT_AXIS, 1, axisCase.reading);
		mManager.UpdateInputDevices();
		EXPECT_EQ(axisCase.value, mManager.GetAxisValue(0, 1)) << "reading " << axisCase.reading;
		EXPECT_NEAR(axisCase.zeroToOne, mManager.GetAxisPercentage(0, 1, ZeroToOne), 1e-6) << "reading " << axisCase.reading;
		EXPECT_NEAR(axisCase.minusOneToOne, mManager.GetAxisPercentage(0, 1, MinusOneToOne), 1e-6) << "reading " << axisCase.reading;
	}
}

TEST(InputDeviceManagerTest, UnknownAxisRangeIsReported)
{
	InputDeviceManager manager;
	// Error reports now throw ErroredException, which the catch below inspects; throwing is
	// switched off again after the check.
	Quorvel::Core::Error::EnableThrowOnError();
	try
	{
		// The cast makes a range value the manager rejects, and its report names the range
		// parameter.
		manager.GetAxisPercentage(0, 0, static_cast<AxisRange>(2));
		ADD_FAILURE() << "expected an error report";
	}
	catch (const qvImplementation::ExceptionalErrorHandler::ErroredException& exception)
	{
		EXPECT_STREQ("qvExternalError: Invalid value for parameter range.", exception.what());
	}
	Quorvel::Core::Error::DisableThrowOnError();
}
