/*
 * Drives the gamepad controller and the combined-axis converter through the input pipeline: the
 * Frame helper advances key state, key events, input actions and then the gamepad, in that order,
 * and each test reads the result back through button and axis queries. HandGamepad takes axis
 * values set by hand, while GamepadController derives its state from the actions bound to each
 * button and axis. Input state is cleared around every test so no key carries over from one test
 * to the next.
 */
#include "pyl/express/pyl_combined_axis_signal_converter.h"
#include "pyl/express/pyl_gamepad_controller.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "quorvel/system/implementation/linux/qvi_linux_input_device_manager.h"
#include "quorvel/system/unstable/qvu_input_device_manager.h"

#include "support/recorded_joystick.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using Pyrelith::Express::GamepadController;
using Pyrelith::Express::GamepadControllerInterface;
using Quorvel::Game::InputAction;

namespace
{
	// A gamepad whose state the test sets directly.
	class HandGamepad : public GamepadControllerInterface
	{
	protected:
		void OnUpdate(float) override {}
	};

	class GamepadTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override { qvImplementation::ClearInputState(); }
		void TearDown(void) override { qvImplementation::ClearInputState(); }

		// One frame of the loop: the key state rolls over, the frame's key events, the actions' frame update, then
		// the gamepad's update.
		void Frame(GamepadControllerInterface& gamepad, float seconds, std::initializer_list<Quorvel::Application::Key> presses,
			std::initializer_list<Quorvel::Application::Key> releases)
		{
			// Rolling the state over before the new events is what limits pressed and released
			// edges to a single frame.
			qvImplementation::UpdateInputState();
			for (Quorvel::Application::Key key : presses)
			{
				qvImplementation::PressKey(key);
			}
			for (Quorvel::Application::Key key : releases)
			{
				qvImplementation::ReleaseKey(key);
			}
			// The gamepad reads its actions, so they are updated first to carry this frame's keys.
			qvImplementation::UpdateInputActionsForFrame(seconds);
			gamepad.Update(seconds);
		}
	};
}

TEST_F(GamepadTest, ButtonEdgesLastOneUpdateAndIndexesOutsideAreRefused)
{
	GamepadController gamepad;
	gamepad.SetButtonAction(2, InputAction(Quorvel::Application::Space));
	// Space goes down in frame 1 and up in frame 4, so pressed holds only in frame 1, released
	// only in frame 4, and down in frames 1 to 3.
	const struct
	{
		bool press;
		bool release;
		bool down;
		bool pressed;
		bool released;
	} frames[] = {
		{ false, false, false, false, false },
		{ true, false, true, true, false },
		{ false, false, true, false, false },
		{ false, false, true, false, false },
		{ false, true, false, false, true },
		{ false, false, false, false, false },
	};
	int number = 0;
	for (const auto& frame : frames)
	{
		std::initializer_list<Quorvel::Application::Key> none = {};
		std::initializer_list<Quorvel::Application::Key> space = { Quorvel::Application::Space };
		Frame(gamepad, 0.016f, frame.press ? space : none, frame.release ? space : none);
		EXPECT_EQ(frame.down, gamepad.IsButtonDown(2)) << "frame " << number;
		EXPECT_EQ(frame.pressed, gamepad.IsButtonPressed(2)) << "frame " << number;
		EXPECT_EQ(frame.released, gamepad.IsButtonReleased(2)) << "frame " << number;
		EXPECT_FALSE(gamepad.IsButtonDown(3));
		++number;
	}

	// Axis 6 and buttons 8 and 9 are out of range; the count of 3 shows that the IsButtonPressed
	// query reports too, not only the two messages checked by text.
	ReportRecorder recorder;
	EXPECT_EQ(0.0f, gamepad.GetAxis(6, 0.0f));
	EXPECT_TRUE(recorder.Saw("pylxExternalError: Expected axis to be within range."));
	EXPECT_FALSE(gamepad.IsButtonPressed(8));
	gamepad.SetButton(9, true);
	EXPECT_TRUE(recorder.Saw("pylxExternalError: Expected button to be within range."));
	EXPECT_EQ(3u, recorder.Messages().size());
	recorder.Clear();
	// Axis 4 is a trigger, so the two-action form used for stick axes is refused.
	gamepad.SetAxisActions(4, InputAction(), InputAction());
	EXPECT_TRUE(recorder.Saw("pylxExternalError: Expected Left/Right Trigger axis to have a single action; non-combined axis."));
}

TEST_F(GamepadTest, DeadZoneLetsItsOwnMagnitudeThrough)
{
	HandGamepad gamepad;
	const struct
	{
		float value;
		float deadzone;
		float read;
	} cases[] = { { 0.2f, 0.25f, 0.0f }, { -0.3f, 0.25f, -0.3f }, { 0.25f, 0.25f, 0.25f }, { -0.2499f, 0.25f, 0.0f }, { 0.01f, 0.0f, 0.01f } };
	for (const auto& test : cases)
	{
		gamepad.SetAxis(1, test.value);
		EXPECT_EQ(test.read, gamepad.GetAxis(1, test.deadzone)) << test.value << " with dead zone " << test.deadzone;
	}
}

TEST_F(GamepadTest, KeysOnAStickAxisRampOverHalfASecond)
{
	GamepadController gamepad;
	gamepad.SetAxisActions(0, InputAction(Quorvel::Application::KeyA), InputAction(Quorvel::Application::KeyD));
	// Holding D moves axis 0 by 0.2 per 0.1-second frame, 2 per second: 0.2 after the press frame,
	// then 0.4 up to 1.0, where it clamps.
	Frame(gamepad, 0.1f, { Quorvel::Application::KeyD }, {});
	const float rising[] = { 0.4f, 0.6f, 0.8f, 1.0f, 1.0f };
	EXPECT_NEAR(0.2f, gamepad.GetAxis(0, 0.0f), 1e-5f);
	for (float expected : rising)
	{
		Frame(gamepad, 0.1f, {}, {});
		EXPECT_NEAR(expected, gamepad.GetAxis(0, 0.0f), 1e-5f);
	}
	Frame(gamepad, 0.1f, {}, { Quorvel::Application::KeyD });
	EXPECT_NEAR(0.8f, gamepad.GetAxis(0, 0.0f), 1e-5f) << "falls at the same rate";
}

TEST(CombinedAxisSignalConverterTest, HalvesOfACentredAxis)
{
	// Low maps raw 0..0.49 to 1..0, high maps 0.51..1 to 0..1, and 0.49..0.51 reads 0 on both; for
	// example raw 0.245 reads (0.49 - 0.245) / 0.49 = 0.5 on the low half.
	pylImplementation::CombinedAxisSignalConverter low(0.49f, 0.0f);
	pylImplementation::CombinedAxisSignalConverter high(0.51f, 1.0f);
	const struct
	{
		float raw;
		float low;
		float high;
	} cases[] = { { 0.0f, 1.0f, 0.0f }, { 0.245f, 0.5f, 0.0f }, { 0.49f, 0.0f, 0.0f }, { 0.5f, 0.0f, 0.0f }, { 0.51f, 0.0f, 0.0f },
		{ 0.75f, 0.0f, 0.24f / 0.49f }, { 1.0f, 0.0f, 1.0f } };
	for (const auto& test : cases)
	{
		EXPECT_NEAR(test.low, low.ConvertAnalogToAnalog(test.raw, 0.01f), 1e-5f) << test.raw;
		EXPECT_NEAR(test.high, high.ConvertAnalogToAnalog(test.raw, 0.01f), 1e-5f) << test.raw;
	}
	// The digital read counts the boundary 0.51 as on, although its analog value there is 0.
	EXPECT_TRUE(high.ConvertAnalogToDigital(0.51f, 0.01f));
	EXPECT_FALSE(high.ConvertAnalogToDigital(0.5f, 0.01f));
	EXPECT_FLOAT_EQ(0.25f, high.InvertAnalog(0.75f));
}

namespace
{
	// A recorded joystick: a pipe the manager opens as device 0, fed with 8-byte joystick events. No joystick of
	// the machine is touched.
	class RecordedJoystickTest : public GamepadTest
	{
	protected:
		void SetUp(void) override
		{
			GamepadTest::SetUp();
			using namespace Quorvel::System::Unstable;
			mJoystick = std::make_unique<TestSupport::RecordedJoystick>(mDirectory.GetPath());
			ASSERT_TRUE(mJoystick->IsReady());
		}

		void TearDown(void) override
		{
			// The joystick is closed before the input state is cleared and before the directory
			// holding its pipe goes away with the fixture.
			mJoystick.reset();
			GamepadTest::TearDown();
		}

		// As an assertion inside a helper, a failed write fails the test but only returns from
		// MoveAxis.
		void MoveAxis(uint8_t axis, int16_t raw) { ASSERT_TRUE(mJoystick->MoveAxis(axis, raw)); }

		TestSupport::ScopedTemporaryDirectory mDirectory;
		std::unique_ptr<TestSupport::RecordedJoystick> mJoystick;
	};
}

TEST_F(RecordedJoystickTest, OneCentredAxisDrivesBothHalvesOfAStickAxisAndATriggerStaysPositive)
{
	GamepadController gamepad;
	InputAction stick;
	// The second argument picks the joystick axis: 0 here, and 2 for the trigger below.
	stick.AddAxis(0, 0, false);
	gamepad.SetAxisAction(0, stick);
	InputAction trigger;
	trigger.AddAxis(0, 2, false);
	gamepad.SetAxisAction(4, trigger);

	// Raw readings are (value + 32767) / 65535.
	const struct
	{
		int16_t value;
		float axis;
	} cases[] = { { 1, 0.0f }, { -32767, -1.0f }, { 32767, 1.0f }, { 16384, (0.75f - 0.51f) / 0.49f }, { 0, 0.0f } };
	for (const auto& test : cases)
	{
		MoveAxis(0, test.value);
		Frame(gamepad, 0.016f, {}, {});
		EXPECT_NEAR(test.axis, gamepad.GetAxis(0, 0.0f), 1e-4f) << "raw " << test.value;
	}

	// The trigger reads the raw value without splitting it into halves, so these give 0, about 0.5
	// and 1.
	const int16_t triggers[] = { -32767, 0, 32767 };
	for (int16_t value : triggers)
	{
		MoveAxis(2, value);
		Frame(gamepad, 0.016f, {}, {});
		EXPECT_NEAR((value + 32767) / 65535.0f, gamepad.GetAxis(4, 0.0f), 1e-4f);
		EXPECT_GE(gamepad.GetAxis(4, 0.0f), 0.0f);
	}
}
