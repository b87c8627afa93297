/*
 * Tests the racecar controllers' quantised storage and the keyboard-driven player controller. The
 * scripted controller stores steering in 16 bits and each analog channel in 8 bits, clamping and
 * truncating the values it is given. On each UpdateController the player controller reads its
 * bound input actions, ramps key presses through per-action converters, and tracks current and
 * previous button bits. KeyDriver must step the framework's input state and actions before each
 * UpdateController so the controller sees the keys.
 */
#include "gridwell/player_racecar_controller.h"
#include "gridwell/programatic_racecar_controller.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

using Gridwell::PlayerRacecarController;
using Gridwell::ProgramaticRacecarController;

TEST(RacecarControllerTest, FreshControllerRestsAndSettersQuantiseTable)
{
	ProgramaticRacecarController controller;
	EXPECT_FLOAT_EQ(-0.0000152587890625f, controller.GetSteering()) << "32767 of 65535 is just left of centre";
	EXPECT_EQ(0.0f, controller.GetThrottle());
	EXPECT_EQ(0.0f, controller.GetBrake());
	EXPECT_EQ(0u, controller.GetButtons());

	// The table fits (steering + 1) / 2 × 65535, truncated and clamped to [0, 65535]: 0.5 gives
	// 49151.25, stored as 49151, and 0 gives 32767.5, stored as 32767.
	const struct
	{
		float steering;
		uint16_t stored;
	} steeringCases[] = {
		{ -1.0f, 0 },
		{ -2.0f, 0 },
		{ 0.0f, 32767 },
		{ 1.0f, 65535 },
		{ 2.0f, 65535 },
		{ 0.5f, 49151 },
		{ -0.5f, 16383 },
	};
	for (const auto& entry : steeringCases)
	{
		controller.SetSteering(entry.steering);
		EXPECT_EQ(entry.stored, controller.GetSteeringValue()) << "SetSteering(" << entry.steering << ")";
	}

	// The table fits value × 255, truncated and clamped to [0, 255]: 0.999 gives 254.745, stored
	// as 254.
	const struct
	{
		float value;
		uint8_t stored;
	} channelCases[] = {
		{ -0.1f, 0 },
		{ 0.0f, 0 },
		{ 0.5f, 127 },
		{ 0.999f, 254 },
		{ 1.0f, 255 },
		{ 7.0f, 255 },
	};
	for (const auto& entry : channelCases)
	{
		controller.SetThrottle(entry.value);
		controller.SetBrake(entry.value);
		controller.SetAnalogChannel2(entry.value);
		controller.SetAnalogChannel3(entry.value);
		for (size_t channel = 0; channel < 4; ++channel)
		{
			EXPECT_EQ(entry.stored, controller.GetAnalogChannelValue(channel)) << "channel " << channel << " value " << entry.value;
		}
	}
	controller.SetThrottle(0.5f);
	// GetThrottle reads back the stored byte, so setting 0.5 returns 127/255.
	EXPECT_FLOAT_EQ(127.0f / 255.0f, controller.GetThrottle());

	controller.ResetController(false);
	EXPECT_EQ(32767, controller.GetSteeringValue());
	EXPECT_EQ(0.0f, controller.GetThrottle());
}

namespace
{
	// Drives the framework's key state and steps the input actions the way the frame loop does.
	class KeyDriver
	{
	public:
		// Clearing and updating here starts each test with no key held.
		KeyDriver(void)
		{
			qvImplementation::ClearInputState();
			qvImplementation::UpdateInputState();
		}
		// Clearing again and stepping the actions on destruction keeps keys pressed in one test
		// from carrying into the next.
		~KeyDriver(void)
		{
			qvImplementation::ClearInputState();
			qvImplementation::UpdateInputState();
			Step();
		}

		void Step(void)
		{
			qvImplementation::UpdateInputState();
			// Each step advances the input actions by 0.01 seconds, which the ramp checks below
			// assume.
			qvImplementation::UpdateInputActionsForStep(0.01f);
		}
	};
}

TEST(PlayerRacecarControllerTest, DefaultKeysRampSteeringCancelsAndButtonsShowTheirFirstStep)
{
	KeyDriver keys;
	PlayerRacecarController controller;

	qvImplementation::PressKey(Quorvel::Application::UpArrow);
	qvImplementation::PressKey(Quorvel::Application::KeyR);
	keys.Step();
	controller.UpdateController();
	EXPECT_EQ(static_cast<uint8_t>(0.02f * 255.0f), controller.GetAnalogChannelValue(0)) << "one 10 ms step ramps by 0.02";
	EXPECT_EQ(4u, controller.GetButtons() & 4u);
	EXPECT_EQ(0u, controller.GetPreviousButtons() & 4u) << "button 2 is newly pressed in its first step";

	keys.Step();
	controller.UpdateController();
	EXPECT_EQ(4u, controller.GetPreviousButtons() & 4u) << "held for a second step it is no longer new";

	qvImplementation::PressKey(Quorvel::Application::LeftArrow);
	qvImplementation::PressKey(Quorvel::Application::RightArrow);
	// By now 62 steps at 0.02 each have pushed the throttle ramp past 1, so it saturates at 255;
	// opposite steering keys at full deflection leave steering at rest.
	for (int step = 0; step < 60; ++step)
	{
		keys.Step();
		controller.UpdateController();
	}
	EXPECT_EQ(255, controller.GetAnalogChannelValue(0));
	EXPECT_EQ(32767, controller.GetSteeringValue()) << "both directions at full deflection cancel";

	qvImplementation::ReleaseKey(Quorvel::Application::RightArrow);
	// With only left held, 60 more steps ramp steering from the middle down to 0.
	for (int step = 0; step < 60; ++step)
	{
		keys.Step();
		controller.UpdateController();
	}
	EXPECT_EQ(0, controller.GetSteeringValue()) << "full left";

	controller.ResetController(false);
	EXPECT_EQ(4u, controller.GetButtons() & 4u) << "a reset without clearing keeps the buttons";
	EXPECT_FLOAT_EQ(0.0f, controller.GetConverter(0).GetRampValue()) << "the reset also empties the ramps";
	controller.ResetController(true);
	EXPECT_EQ(0u, controller.GetButtons());
	EXPECT_EQ(0u, controller.GetPreviousButtons());
}

TEST(PlayerRacecarControllerTest, SetInputActionsShapesTheConvertersAndChecksTheDeadzone)
{
	KeyDriver keys;
	ReportRecorder recorder;
	PlayerRacecarController controller;
	// Default-constructed actions leave every binding empty except index 2, which gets KeyW.
	Quorvel::Game::InputAction actions[PlayerRacecarController::kActionCount];
	actions[2] = Quorvel::Game::InputAction(Quorvel::Application::KeyW);

	// A deadzone of 0.4 passes silently, while 0.41 is reported once through the report recorder.
	controller.SetInputActions(actions, 0.4f);
	EXPECT_TRUE(recorder.Messages().empty());
	controller.SetInputActions(actions, 0.41f);
	EXPECT_EQ(std::vector<std::string>{ "This doesn't seem like a reasonable deadzone." }, recorder.Messages());

	// After the 0.41 call, the first four converters still report deadzone 0.02, saturation 0.98
	// and exponent 0.5.
	for (size_t index = 0; index < 4; ++index)
	{
		EXPECT_FLOAT_EQ(0.02f, controller.GetConverter(index).GetDeadzone()) << "key-driven action " << index;
		EXPECT_FLOAT_EQ(0.98f, controller.GetConverter(index).GetSaturation());
		EXPECT_FLOAT_EQ(0.5f, controller.GetConverter(index).GetExponent());
		EXPECT_FALSE(controller.GetConverter(index).IsLinear());
	}

	// The copies carry only the caller's bindings: W now throttles through the controller's own converter.
	qvImplementation::PressKey(Quorvel::Application::KeyW);
	keys.Step();
	controller.UpdateController();
	EXPECT_EQ(static_cast<uint8_t>(0.02f * 255.0f), controller.GetAnalogChannelValue(0));
	qvImplementation::ReleaseKey(Quorvel::Application::KeyW);
	qvImplementation::PressKey(Quorvel::Application::UpArrow);
	keys.Step();
	controller.UpdateController();
	EXPECT_EQ(0, controller.GetAnalogChannelValue(0)) << "the default binding is gone";
}
