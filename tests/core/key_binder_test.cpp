/*
 * Tests KeyBinder: long and short key names and the map back to codes, the texts that name
 * joystick buttons and axes, InputActions built from those texts, and capturing a new binding from
 * whatever input has just changed. KeyFrame drives the framework's input state by hand, so a key
 * can go down in one frame and come up in the next. JoystickBindingTest adds a recorded joystick
 * as device 0. After a reset a binding holds key code 110 and device 255, and a binding with no
 * button or axis shows 255 in those fields.
 */
#include "core/key_binder.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/core/qv_debug.h"
#include "support/recorded_joystick.h"
#include "support/report_recorder.h"
#include "support/test_support.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace Quorvel::Application;

namespace
{
	// Input state driven by hand: a key pressed in one frame.
	class KeyFrame
	{
	public:
		// Clearing and then rolling the frame over leaves no key held now or in the previous
		// frame; the destructor does the same so no key carries into other tests.
		KeyFrame(void)
		{
			qvImplementation::ClearInputState();
			qvImplementation::UpdateInputState();
		}
		~KeyFrame(void)
		{
			qvImplementation::ClearInputState();
			qvImplementation::UpdateInputState();
		}
		// The frame rolls over first, so the key is down now and was up before.
		void Press(Key key)
		{
			qvImplementation::UpdateInputState();
			qvImplementation::PressKey(key);
		}
		void Next(void)
		{
			// Clearing and then rolling over makes every key up now and the keys of the last frame
			// the previous state.
			qvImplementation::ClearInputState();
			qvImplementation::UpdateInputState();
		}
	};
}

TEST(KeyBinderTest, EveryKeyHasUniqueLongAndShortNamesThatMapBack)
{
	std::set<std::string> longNames;
	std::set<std::string> shortNames;
	// Each code from 0 to kNumberOfKeys - 1 must have a long name and a short name that no other
	// key shares, and its long name must map back to the same code.
	for (int code = 0; code < kNumberOfKeys; ++code)
	{
		const Key key = static_cast<Key>(code);
		const std::string longName = KeyBinder::KeyCodeToName(key);
		EXPECT_TRUE(longNames.insert(longName).second) << longName;
		EXPECT_TRUE(shortNames.insert(KeyBinder::KeyCodeToShortName(key)).second) << code;
		EXPECT_EQ(key, KeyBinder::NameToKeyCode(longName)) << longName;
	}

	struct Row
	{
		Key key;
		const char* shortName;
		const char* longName;
	};
	// Long and short names can differ even when neither is abbreviated: NumLock's long name is
	// NumberLock.
	const Row rows[] = {
		{ Key0, "0", "0" },
		{ Numpad7, "NP7", "Numpad7" },
		{ NumpadDivide, "NP/", "NumpadDivide" },
		{ NumpadPeriod, "NP.", "NumpadPeriod" },
		{ KeyA, "A", "A" },
		{ KeyZ, "Z", "Z" },
		{ UpArrow, "Up", "UpArrow" },
		{ Escape, "Esc", "Escape" },
		{ NumLock, "NumLock", "NumberLock" },
		{ NumLockModifier, "NumLockModifier", "NumberLockModifier" },
		{ F1, "F1", "F1" },
		{ F12, "F12", "F12" },
		{ Tilde, "~", "Tilde" },
		{ Slash, "/", "Slash" },
		{ Backslash, "\\", "Backslash" },
		{ Quote, "'", "Quote" },
		{ LeftMouse, "LMB", "LeftMouse" },
		{ Mouse3, "Mouse3", "Mouse3" },
		{ Pause, "Pause", "Pause" },
	};
	for (const Row& row : rows)
	{
		EXPECT_EQ(row.shortName, KeyBinder::KeyCodeToShortName(row.key)) << row.longName;
		EXPECT_EQ(row.longName, KeyBinder::KeyCodeToName(row.key)) << row.longName;
	}
	EXPECT_EQ("InvalidKey", KeyBinder::KeyCodeToName(kUnknownKey));
	EXPECT_EQ("---", KeyBinder::KeyCodeToShortName(kUnknownKey));
	// These codes agree with what capture reports for Slash below.
	EXPECT_EQ(99, KeyBinder::NameToKeyCode("Slash"));
	EXPECT_EQ(100, KeyBinder::NameToKeyCode("Backslash"));
	// Name lookup is case-sensitive, so "escape" is not Escape.
	EXPECT_EQ(kUnknownKey, KeyBinder::NameToKeyCode("escape"));
}

TEST(KeyBinderTest, BindingTextsAndShortNames)
{
	// Only long names are converted to short ones; joystick texts pass through unchanged, and a
	// short name or an empty text gives "---".
	EXPECT_EQ("NumLock", KeyBinder::ToShortKeyName("NumberLock"));
	EXPECT_EQ("j0_5", KeyBinder::ToShortKeyName("j0_5"));
	EXPECT_EQ("axis0_3", KeyBinder::ToShortKeyName("axis0_3"));
	EXPECT_EQ("---", KeyBinder::ToShortKeyName("Esc"));
	EXPECT_EQ("---", KeyBinder::ToShortKeyName(""));
	EXPECT_TRUE(KeyBinder::IsAxisBindingName("axis0_3"));
	EXPECT_FALSE(KeyBinder::IsAxisBindingName("j0_5"));

	// A device number selects the joystick form and the key code is then ignored; device 255 means
	// a keyboard binding, which names its key, or InvalidKey when the key code is 110 even with a
	// button set.
	EXPECT_EQ("j0_5", KeyBinder::BindingToName(KeyBinding{ 110, 0, 5, 255 }));
	EXPECT_EQ("axis0_3", KeyBinder::BindingToName(KeyBinding{ 110, 0, 255, 3 }));
	EXPECT_EQ("InvalidKey", KeyBinder::BindingToName(KeyBinding{ 110, 255, 255, 255 }));
	EXPECT_EQ("InvalidKey", KeyBinder::BindingToName(KeyBinding{ 110, 255, 4, 255 }));
	EXPECT_EQ("R", KeyBinder::BindingToName(KeyBinding{ 43, 255, 255, 255 }));
	EXPECT_EQ("j7_13", KeyBinder::ButtonBindingName(7, 13));
	EXPECT_EQ("axis1_7", KeyBinder::AxisBindingName(1, 7));
}

TEST(KeyBinderTest, ActionsFromBindingTexts)
{
	KeyFrame frame;
	// Only "Slash" is a long key name; the others are a short name, an empty text, "axis" with no
	// numbers, and a button on device 0, where no joystick exists in this test.
	Quorvel::Game::InputAction slash = KeyBinder::ActionFromName("Slash", 0);
	Quorvel::Game::InputAction shortName = KeyBinder::ActionFromName("Esc", 0);
	Quorvel::Game::InputAction empty = KeyBinder::ActionFromName("", 0);
	Quorvel::Game::InputAction shortAxis = KeyBinder::ActionFromName("axis", 1);
	Quorvel::Game::InputAction button = KeyBinder::ActionFromName("j0_13", 0);
	{
		TestSupport::ScopedTemporaryDirectory directory;
		Quorvel::Core::Debug::OpenLogFile(directory.GetPath() + "log.txt");
		// Only texts with complete numbers write a log line: "j0_" is missing its button and logs
		// nothing.
		Quorvel::Game::InputAction axis = KeyBinder::ActionFromName("axis0_2", 1);
		Quorvel::Game::InputAction twoDigits = KeyBinder::ActionFromName("j1_13", 0);
		Quorvel::Game::InputAction shortButton = KeyBinder::ActionFromName("j0_", 0);
		Quorvel::Core::Debug::CloseLogFile();
		EXPECT_EQ("Action from name: axis0_2 is dev 0 with axis 2\n"
				  "Action from name: j1_13 is dev 1 with button 13\n",
			TestSupport::ReadWholeFile(directory.GetPath() + "log.txt"));
	}

	// Every key is down: only the action bound by a long name follows.
	for (int code = 0; code < kNumberOfKeys; ++code)
	{
		// With every key held, any action that followed the short name or the text without numbers
		// would be down as well.
		qvImplementation::PressKey(static_cast<Key>(code));
	}
	qvImplementation::UpdateInputState();
	qvImplementation::UpdateInputActionsForStep(0.01f);
	EXPECT_TRUE(slash.IsDown());
	EXPECT_FALSE(shortName.IsDown());
	EXPECT_FALSE(empty.IsDown());
	EXPECT_FALSE(shortAxis.IsDown());
	EXPECT_FALSE(button.IsDown());

	// A negative number in a joystick text is the framework's cast report.
	ReportRecorder reports;
	// The text is parsed anyway; the report comes from the framework's signed-to-unsigned cast.
	KeyBinder::ActionFromName("j-1_3", 0);
	EXPECT_TRUE(reports.Saw("qvCastingError: Signed value is less than 0 going to unsigned-value."));
}

TEST(KeyBinderTest, CaptureTakesTheFirstCandidateKeyAndResetsOnAnEmptyPoll)
{
	KeyFrame frame;
	KeyBinder binder;
	// -10000 comes back for an axis that cannot be read, here because no joystick is attached.
	binder.CaptureAxisRestValues();
	EXPECT_FLOAT_EQ(-10000.0f, binder.GetAxisRestValue(0, 0));

	// Nothing pressed: the capture fails and the binding is reset.
	EXPECT_FALSE(binder.CaptureBinding());
	EXPECT_EQ(110u, binder.GetBinding().mKeyCode);
	EXPECT_EQ(255, binder.GetBinding().mDevice);

	// F1 is no candidate.
	frame.Press(F1);
	EXPECT_FALSE(binder.CaptureBinding());

	frame.Next();
	frame.Press(Slash);
	ASSERT_TRUE(binder.CaptureBinding());
	// Capture stores the key code, 99 for Slash, and leaves the device at 255.
	EXPECT_EQ(99u, binder.GetBinding().mKeyCode);
	EXPECT_EQ("Slash", KeyBinder::BindingToName(binder.GetBinding()));

	// Held, not newly pressed: nothing more is captured and the binding resets.
	qvImplementation::UpdateInputState();
	EXPECT_FALSE(binder.CaptureBinding());
	EXPECT_EQ(110u, binder.GetBinding().mKeyCode);

	// Two candidates in one frame: the earlier in the capture order (letters before digits) wins.
	frame.Next();
	// Key1 and Q go down in the same frame.
	frame.Press(Key1);
	qvImplementation::PressKey(KeyQ);
	ASSERT_TRUE(binder.CaptureBinding());
	EXPECT_EQ(static_cast<uint32_t>(KeyQ), binder.GetBinding().mKeyCode);
	EXPECT_EQ(255, binder.GetBinding().mButton);
	EXPECT_EQ(255, binder.GetBinding().mAxis);
}

namespace
{
	// A recorded joystick of 4 axes and 12 buttons as device 0, every axis moved to its centre.
	class JoystickBindingTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			// Four axes and twelve buttons; each axis starts at raw 0 so later readings measure
			// from the centre.
			mJoystick = std::make_unique<TestSupport::RecordedJoystick>(mDirectory.GetPath(), 4, 12);
			ASSERT_TRUE(mJoystick->IsReady());
			for (uint8_t axis = 0; axis < 4; ++axis)
			{
				ASSERT_TRUE(mJoystick->MoveAxis(axis, 0));
			}
		}

		// The joystick is released here, before the fixture's members are destroyed.
		void TearDown(void) override { mJoystick.reset(); }

		// mDirectory is declared before mJoystick, so it exists when SetUp builds the joystick and
		// is destroyed only after it.
		KeyFrame mFrame;
		TestSupport::ScopedTemporaryDirectory mDirectory;
		std::unique_ptr<TestSupport::RecordedJoystick> mJoystick;
	};
}

TEST_F(JoystickBindingTest, AnAxisBindingFollowsItsDirectionOnly)
{
	// Direction 0 takes the axis as it reads, any other direction turned over: a pedal on a centred axis is
	// pressed by moving the axis up, or down.
	Quorvel::Game::InputAction up = KeyBinder::ActionFromName("axis0_2", 0);
	Quorvel::Game::InputAction down = KeyBinder::ActionFromName("axis0_2", 1);
	// Both full deflection at ±32767 and a partial move at ±20000 press only the matching
	// direction.
	const struct
	{
		int16_t raw;
		bool isUpDown;
		bool isDownDown;
	} moves[] = { { 32767, true, false }, { -32767, false, true }, { 20000, true, false }, { -20000, false, true } };
	for (const auto& move : moves)
	{
		ASSERT_TRUE(mJoystick->MoveAxis(2, move.raw));
		qvImplementation::UpdateInputActionsForStep(0.01f);
		EXPECT_EQ(move.isUpDown, up.IsDown()) << move.raw;
		EXPECT_EQ(move.isDownDown, down.IsDown()) << move.raw;
	}
}

TEST_F(JoystickBindingTest, CaptureTakesAButtonAndAnAxisThatLeftItsRestByMoreThanATenth)
{
	KeyBinder binder;
	// Axis 3 rests off centre; the rest values are what later readings are measured from.
	ASSERT_TRUE(mJoystick->MoveAxis(3, 16384));
	binder.CaptureAxisRestValues();
	EXPECT_NEAR(0.75f, binder.GetAxisRestValue(0, 3), 1e-4f);
	EXPECT_FLOAT_EQ(-10000.0f, binder.GetAxisRestValue(0, 4)) << "an axis the device does not have";
	EXPECT_FALSE(binder.CaptureBinding()) << "everything at rest";

	// A button going down is captured with its device; once released it is not.
	ASSERT_TRUE(mJoystick->SetButton(7, true));
	ASSERT_TRUE(binder.CaptureBinding());
	EXPECT_EQ("j0_7", KeyBinder::BindingToName(binder.GetBinding()));
	// A button binding keeps the unset key code and axis.
	EXPECT_EQ(110u, binder.GetBinding().mKeyCode);
	EXPECT_EQ(255, binder.GetBinding().mAxis);
	ASSERT_TRUE(mJoystick->SetButton(7, false));
	// Released, the button is no longer a change to capture.
	EXPECT_FALSE(binder.CaptureBinding());

	// Axis movement from rest, in raw steps of 1/65535: 0.05 or just under 0.1 away is not enough; just over 0.1
	// or 0.15 is, in either direction.
	const struct
	{
		uint8_t axis;
		int16_t raw;
		bool isCaptured;
	} moves[] = {
		{ 1, 3277, false },
		{ 1, -3277, false },
		{ 1, 6553, false },
		{ 1, -6553, false },
		{ 1, 6560, true },
		{ 1, -6560, true },
		{ 1, 9830, true },
		{ 3, 16384 + 6560, true },
		{ 3, 16384 - 3277, false },
		{ 3, 16384 - 6560, true },
	};
	for (const auto& move : moves)
	{
		ASSERT_TRUE(mJoystick->MoveAxis(move.axis, move.raw));
		EXPECT_EQ(move.isCaptured, binder.CaptureBinding()) << "axis " << int(move.axis) << " at " << move.raw;
		if (true == move.isCaptured)
		{
			// A captured axis names device 0 and the moved axis, and carries no button.
			EXPECT_EQ(KeyBinder::AxisBindingName(0, move.axis), KeyBinder::BindingToName(binder.GetBinding()));
			EXPECT_EQ(255, binder.GetBinding().mButton);
		}
		// Each axis goes back to its rest, so every row starts from nothing moved.
		ASSERT_TRUE(mJoystick->MoveAxis(move.axis, (3 == move.axis) ? 16384 : 0));
	}
}
