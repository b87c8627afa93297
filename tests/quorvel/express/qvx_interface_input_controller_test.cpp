/*
 * Tests InterfaceInputController and HandleInterfaceInput. The controller reads the global key,
 * mouse and input action state each frame and queues interface events, which PopEvent hands out.
 * HandleInterfaceInput sends those events into an element tree. Each test drives input through
 * RunFrame, which mimics one loop frame, then calls Update or HandleInterfaceInput and drains the
 * queue into readable strings. Input state, the mouse and the typing flag are global, so the
 * fixture resets them around each test. A derived fixture adds a recorded joystick so that gamepad
 * buttons reach the installed actions.
 */
#include "express_test_widgets.h"

#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/express/interface/qvx_interface_screen.h"

#include "support/recorded_joystick.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "quorvel/system/implementation/linux/qvi_linux_input_device_manager.h"
#include "quorvel/system/unstable/qvu_input_device_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace ExpressTest;
using Quorvel::Application::Key;

namespace
{
	struct FocusGuard
	{
		// Clears the process-wide focus when the test ends, so no element outlives its pointer.
		~FocusGuard(void) { SetFocusedElement(nullptr); }
	};

	// One frame as the loop runs it: the key state rolls over, the window's events arrive (the releases, then the
	// presses in the order listed), the actions update; then the controller polls.
	struct Frame
	{
		std::vector<Key> presses;
		std::vector<Key> releases;
		int mouseX = -1; //-1 leaves the mouse where it is
		int mouseY = -1;
	};

	void RunFrame(const Frame& frame)
	{
		// Rolls the previous frame's key state over first, so the presses below count as new in
		// this frame and earlier presses count as held.
		qvImplementation::UpdateInputState();
		for (Key key : frame.releases)
		{
			qvImplementation::ReleaseKey(key);
		}
		for (Key key : frame.presses)
		{
			qvImplementation::PressKey(key);
		}
		// -1 marks that there is no mouse event, so a real position has to be non-negative.
		if (frame.mouseX >= 0)
		{
			qvImplementation::SetMouseState(frame.mouseX, frame.mouseY);
		}
		// Actions update after the keys so that they see this frame's presses and releases.
		qvImplementation::UpdateInputActionsForFrame(0.016f);
	}

	std::string Describe(const InterfaceEvent& event)
	{
		// The names are indexed by the event type's numeric value, so they must stay in the enum's
		// order.
		const char* const names[] = { "Up", "Down", "Left", "Right", "Activate", "Back", "MouseMove", "MouseDrag", "MousePress",
			"MouseRelease", "TypedCharacter" };
		std::string text = names[static_cast<uint32_t>(event.type)];
		text += " " + std::to_string(event.point.x) + "," + std::to_string(event.point.y);
		if (false == event.text.empty())
		{
			// Backspace is shown escaped so that the expected strings can spell it.
			text += " \"" + ((event.text == "\b") ? std::string("\\b") : event.text) + "\"";
		}
		return text;
	}

	std::vector<std::string> Drain(InterfaceInputController& controller)
	{
		std::vector<std::string> events;
		// The starting value only gives PopEvent something to overwrite.
		InterfaceEvent event(InterfaceEventType::Up, InterfacePoint(0, 0), "");
		while (true == controller.PopEvent(event))
		{
			events.push_back(Describe(event));
		}
		return events;
	}

	class InterfaceInputControllerTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			// Input state, the mouse and the typing flag are process-wide, so they are reset both
			// before and after each test.
			qvImplementation::ClearInputState();
			qvImplementation::SetMouseState(0, 0);
			theTypingIsActive = false;
		}
		void TearDown(void) override
		{
			qvImplementation::ClearInputState();
			qvImplementation::SetMouseState(0, 0);
			theTypingIsActive = false;
		}
	};
}

TEST_F(InterfaceInputControllerTest, FramesOfKeysAndMouseQueueTheirEventsInOrder)
{
	InterfaceInputController controller;
	struct Case
	{
		const char* name;
		Frame frame;
		std::vector<std::string> events;
	};
	const Key left = Quorvel::Application::LeftMouse;
	// Cases share one controller and carry on from the key state of the case before. The second
	// case's Down and NumpadEnter are still held in the third, and Escape pressed in the fourth is
	// released in the fifth. A mouse move in the same frame as a button press is queued as a drag
	// before the press, and each event carries the current mouse point.
	const Case cases[] = {
		{ "nothing", Frame{}, {} },
		{ "arrows and enter go on press", Frame{ { Quorvel::Application::DownArrow, Quorvel::Application::NumpadEnter }, {} },
			{ "Down 0,0", "Activate 0,0" } },
		{ "held keys queue nothing", Frame{}, {} },
		{ "escape held queues nothing", Frame{ { Quorvel::Application::Escape }, {} }, {} },
		{ "escape released is Back", Frame{ {}, { Quorvel::Application::Escape, Quorvel::Application::DownArrow, Quorvel::Application::NumpadEnter } }, { "Back 0,0" } },
		{ "a move and a press: the move first", Frame{ { left }, {}, 40, 50 }, { "MouseDrag 40,50", "MousePress 40,50" } },
		{ "held button moving drags", Frame{ {}, {}, 45, 50 }, { "MouseDrag 45,50" } },
		{ "release", Frame{ {}, { left } }, { "MouseRelease 45,50" } },
		{ "move without the button", Frame{ {}, {}, 46, 51 }, { "MouseMove 46,51" } },
		{ "letters type nothing while no text box is pressed", Frame{ { Quorvel::Application::KeyA }, {} }, {} },
		{ "presses of one frame in the order pressed", Frame{ { Quorvel::Application::Enter, Quorvel::Application::RightArrow, Quorvel::Application::UpArrow, Quorvel::Application::LeftArrow, Quorvel::Application::DownArrow }, {} },
			{ "Activate 46,51", "Right 46,51", "Up 46,51", "Left 46,51", "Down 46,51" } },
	};
	for (const Case& test : cases)
	{
		RunFrame(test.frame);
		controller.Update();
		EXPECT_EQ(test.events, Drain(controller)) << test.name;
	}

	InterfaceEvent untouched(InterfaceEventType::Back, InterfacePoint(1, 2), "x");
	// With the queue empty, PopEvent returns false and leaves its argument as it was.
	EXPECT_FALSE(controller.PopEvent(untouched));
	EXPECT_EQ(InterfaceEventType::Back, untouched.type);
	EXPECT_EQ("x", untouched.text);
}

TEST_F(InterfaceInputControllerTest, TypingGivesCasedLettersDigitsPointSpaceAndBackspace)
{
	InterfaceInputController controller;
	theTypingIsActive = true;
	struct Case
	{
		const char* name;
		Frame frame;
		std::vector<std::string> events;
	};
	using namespace Quorvel::Application;
	// Each frame releases the keys pressed in the one before. Shift or caps lock alone gives
	// capitals, and both together give lower case. Digits ignore Shift, and top-row and numpad
	// digits both type. Besides letters and digits, only period, space and backspace type.
	const Case cases[] = {
		{ "letters in the order typed", Frame{ { KeyZ, KeyA }, {} }, { "TypedCharacter 0,0 \"z\"", "TypedCharacter 0,0 \"a\"" } },
		{ "shift", Frame{ { LeftShift, KeyB }, { KeyZ, KeyA } }, { "TypedCharacter 0,0 \"B\"" } },
		{ "shift ignores digits", Frame{ { Key5 }, { KeyB } }, { "TypedCharacter 0,0 \"5\"" } },
		{ "caps lock", Frame{ { CapsLockModifier, KeyC }, { LeftShift, Key5 } }, { "TypedCharacter 0,0 \"C\"" } },
		{ "caps lock and shift cancel", Frame{ { Shift, KeyD }, { KeyC } }, { "TypedCharacter 0,0 \"d\"" } },
		{ "top row and numpad 5: two presses, two digits", Frame{ { Key5, Numpad5 }, { Shift, KeyD, CapsLockModifier } },
			{ "TypedCharacter 0,0 \"5\"", "TypedCharacter 0,0 \"5\"" } },
		{ "point, space, backspace", Frame{ { NumpadPeriod, Space, Backspace }, { Key5, Numpad5 } },
			{ "TypedCharacter 0,0 \".\"", "TypedCharacter 0,0 \" \"", "TypedCharacter 0,0 \"\\b\"" } },
		{ "no other key types", Frame{ { Comma, Minus, Tab }, { NumpadPeriod, Space, Backspace } }, {} },
	};
	for (const Case& test : cases)
	{
		RunFrame(test.frame);
		controller.Update();
		EXPECT_EQ(test.events, Drain(controller)) << test.name;
	}
}

// A slow frame gathers a whole word typed at a player's pace: every letter comes, in order, cased by the Shift
// of its own moment, and a key typed twice types twice.
TEST_F(InterfaceInputControllerTest, AWordTypedWithinOneFrameComesWholeAndInOrder)
{
	using namespace Quorvel::Application;
	InterfaceInputController controller;
	theTypingIsActive = true;
	// Everything between this call and the action update is one frame, so all the presses and
	// releases land together.
	qvImplementation::UpdateInputState();
	const auto tap = [](const Key& key) {
		qvImplementation::PressKey(key);
		qvImplementation::ReleaseKey(key);
	};
	// Both shift keys are held only around the T, so the T is the only capital.
	qvImplementation::PressKey(LeftShift);
	qvImplementation::PressKey(Shift);
	tap(KeyT);
	qvImplementation::ReleaseKey(Shift);
	qvImplementation::ReleaseKey(LeftShift);
	// Each tap types once, including repeats, and Backspace arrives as a character among the
	// others: T, e, s, s, a, backspace, a, 7, 7.
	for (const Key key : { KeyE, KeyS, KeyS, KeyA, Backspace, KeyA, Key7, Numpad7 })
	{
		tap(key);
	}
	qvImplementation::UpdateInputActionsForFrame(0.2f);
	controller.Update();

	std::string typed;
	InterfaceEvent event(InterfaceEventType::Up, InterfacePoint(0, 0), "");
	while (true == controller.PopEvent(event))
	{
		EXPECT_EQ(InterfaceEventType::TypedCharacter, event.type);
		typed += event.text;
	}
	EXPECT_EQ("Tessa\ba77", typed);

	//The next frame shows the keys' releases and types nothing more.
	RunFrame(Frame{});
	controller.Update();
	EXPECT_TRUE(Drain(controller).empty());
}

// Enter starts typing in a focused text box; in a slow frame the first letters come in the same frame as Enter,
// and the box takes them. Letters typed before Enter in that frame were not meant for it.
TEST_F(InterfaceInputControllerTest, LettersInTheFrameThatStartsTypingGoIntoTheBox)
{
	using namespace Quorvel::Application;
	NotificationLog log;
	ProbeTextbox box(200, 40, log, "name");
	SingleColumnScreen screen(10, InterfacePoint(400, 100));
	screen.AddElement(box);
	FocusGuard guard;
	screen.SetState(ElementState::Focused);
	InterfaceInputController controller;
	// A first empty frame settles the controller, and log.Take discards whatever the setup
	// notified.
	RunFrame(Frame{});
	HandleInterfaceInput(screen, controller);
	log.Take();

	// X comes before Enter and is dropped. Enter presses the box, and the Shift held before O and
	// K capitalises them.
	RunFrame(Frame{ { KeyX, Enter, LeftShift, KeyO, KeyK }, {} });
	HandleInterfaceInput(screen, controller);
	EXPECT_EQ(ElementState::Pressed, box.GetState());
	EXPECT_EQ("OK", box.GetText());

	//Enter again ends typing; a letter typed just before it, in the same frame, still counts.
	RunFrame(Frame{ {}, { KeyX, Enter, LeftShift, KeyO, KeyK } });
	HandleInterfaceInput(screen, controller);
	// A is typed into the box before this frame's Enter ends typing, which gives OKa.
	RunFrame(Frame{ { KeyA, Enter }, {} });
	HandleInterfaceInput(screen, controller);
	EXPECT_EQ(ElementState::Focused, box.GetState());
	EXPECT_EQ("OKa", box.GetText());
	RunFrame(Frame{ { KeyB }, { KeyA, Enter } });
	HandleInterfaceInput(screen, controller);
	EXPECT_EQ("OKa", box.GetText()) << "typing has ended";
}

TEST_F(InterfaceInputControllerTest, MouseMappingScalesOffsetsAndWrapsInSixteenBits)
{
	InterfaceInputController controller;
	struct Case
	{
		float scale;
		uint16_t offsetX;
		int mouseX;
		int mouseY;
		const char* event;
	};
	// The point is the mouse times the scale plus the offset, truncated and kept in 16 bits. For
	// example, 101 × 1.5 = 151.5 gives 151, and adding 320 gives 471. 3 + 65535 = 65538 wraps to
	// 2, and -3 and -7 wrap to 65533 and 65529.
	const Case cases[] = {
		{ 1.0f, 0, 101, 57, "MouseMove 101,57" },
		{ 1.5f, 0, 101, 57, "MouseMove 151,85" }, //151.5 and 85.5 truncated
		{ 1.5f, 320, 101, 57, "MouseMove 471,85" },
		{ 1.0f, 65535, 3, 7, "MouseMove 2,7" }, //beyond 65535 wraps
		{ -1.0f, 0, 3, 7, "MouseMove 65533,65529" }, //below zero wraps
	};
	for (const Case& test : cases)
	{
		controller.SetMouseScale(test.scale);
		controller.SetMouseOffset(InterfacePoint(test.offsetX, 0));
		RunFrame(Frame{ {}, {}, test.mouseX, test.mouseY });
		controller.Update();
		EXPECT_EQ(std::vector<std::string>{ test.event }, Drain(controller));
	}

	//A new mapping alone moves the point.
	controller.SetMouseOffset(InterfacePoint(1, 0));
	controller.SetMouseScale(1.0f);
	RunFrame(Frame{});
	controller.Update();
	EXPECT_EQ(std::vector<std::string>{ "MouseMove 4,7" }, Drain(controller));
	EXPECT_EQ(InterfacePoint(4, 7), controller.GetMousePoint());
}

TEST_F(InterfaceInputControllerTest, DispatchSendsMovesToTheRootButDragsOnlyToTheFocusedElement)
{
	std::vector<std::string> seen;
	class Recorder : public PlainElement
	{
	public:
		Recorder(std::vector<std::string>& seen, const char* name) :
			PlainElement(10, 10), mSeen(seen), mName(name) {}
		// Records each event under its name instead of acting on it.
		virtual void OnHandleEvent(const InterfaceEvent& event) override { mSeen.push_back(mName + " " + Describe(event)); }
		std::vector<std::string>& mSeen;
		std::string mName;
	};
	Recorder root(seen, "root");
	Recorder focused(seen, "focused");
	InterfaceInputController controller;
	FocusGuard guard;
	SetFocusedElement(&focused);

	// The move goes to the focused element and then to the root; the drag and press of the next
	// frame reach only the focused element.
	RunFrame(Frame{ {}, {}, 10, 10 });
	HandleInterfaceInput(root, controller);
	RunFrame(Frame{ { Quorvel::Application::LeftMouse }, {}, 12, 10 });
	HandleInterfaceInput(root, controller);
	const std::vector<std::string> expected = { "focused MouseMove 10,10", "root MouseMove 10,10", "focused MouseDrag 12,10",
		"focused MousePress 12,10" };
	EXPECT_EQ(expected, seen);

	//With no focus the dispatch reports.
	SetFocusedElement(nullptr);
	ReportRecorder reports;
	// This frame queues two events, an Activate from Enter and a MouseRelease from the button, and
	// two reports follow.
	RunFrame(Frame{ { Quorvel::Application::Enter }, { Quorvel::Application::LeftMouse } });
	HandleInterfaceInput(root, controller);
	EXPECT_EQ(2u, reports.Messages().size());
	EXPECT_TRUE(reports.Saw("qvxError: theFocusedElement is currently unset."));
}

namespace
{
	// A recorded gamepad: a pipe the device manager opens as joystick 0, fed with joystick button events.
	class GamepadControllerTest : public InterfaceInputControllerTest
	{
	protected:
		void SetUp(void) override
		{
			InterfaceInputControllerTest::SetUp();
			// The joystick is made in the fixture's temporary directory, and the test stops if it
			// could not be set up.
			mJoystick = std::make_unique<TestSupport::RecordedJoystick>(mDirectory.GetPath());
			ASSERT_TRUE(mJoystick->IsReady());
		}

		void TearDown(void) override
		{
			// The joystick is released before the base fixture clears the input state.
			mJoystick.reset();
			InterfaceInputControllerTest::TearDown();
		}

		// An ASSERT here returns only from this helper, not from the calling test.
		void Button(uint8_t button, bool isDown) { ASSERT_TRUE(mJoystick->SetButton(button, isDown)); }

		TestSupport::ScopedTemporaryDirectory mDirectory;
		std::unique_ptr<TestSupport::RecordedJoystick> mJoystick;
	};
}

TEST_F(GamepadControllerTest, GamepadButtonsDriveAColumnThroughTheInstalledActions)
{
	//The key binder's set: the default keys plus gamepad 0 buttons 0, 1, 2, 3, 10 and 11.
	using namespace Quorvel::Application;
	using Quorvel::Game::InputAction;
	// Actions are indexed by the controller's constants in the order Up, Down, Left, Right,
	// Activate, Back, matching the buttons array below; Activate also takes NumpadEnter.
	InputAction actions[InterfaceInputController::kNumberOfActions] = { InputAction(UpArrow),
		InputAction(DownArrow), InputAction(LeftArrow), InputAction(RightArrow), InputAction(Enter), InputAction(Escape) };
	actions[InterfaceInputController::kActivateAction].AddKey(NumpadEnter);
	const uint8_t buttons[InterfaceInputController::kNumberOfActions] = { 0, 1, 2, 3, 10, 11 };
	for (size_t index = 0; index < InterfaceInputController::kNumberOfActions; ++index)
	{
		actions[index].AddButton(0, buttons[index]);
	}
	InterfaceInputController controller;
	controller.SetInputActions(actions);

	NotificationLog log;
	SingleColumnScreen screen(10, InterfacePoint(400, 100));
	ProbeButton play(200, 50);
	ProbeSlider volume(200, 30);
	ProbeButton quit(200, 50);
	log.Watch(play, 1, "play");
	log.Watch(quit, 3, "quit");
	screen.AddElement(play);
	screen.AddElement(volume);
	screen.AddElement(quit);
	volume.SetValue(0.5f);
	FocusGuard guard;
	// Focusing the screen leaves play focused, since the first Down moves on to volume.
	screen.SetState(ElementState::Focused);

	struct Step
	{
		const char* name;
		uint8_t button;
		bool isDown;
		const Element* focused;
		ElementState state;
		std::vector<std::string> notifications;
	};
	// Each step changes one button and runs one frame. Down moves along the column and wraps from
	// quit to play, and Up wraps from play to quit. Right steps the focused slider. Activate
	// presses play when its button goes down, and Back ends the press only when its button is
	// released.
	const Step steps[] = {
		{ "down pressed", 1, true, &volume, ElementState::Focused, {} },
		{ "down released", 1, false, &volume, ElementState::Focused, {} },
		{ "right steps the slider", 3, true, &volume, ElementState::Focused, {} },
		{ "right released", 3, false, &volume, ElementState::Focused, {} },
		{ "down to quit", 1, true, &quit, ElementState::Focused, {} },
		{ "down released", 1, false, &quit, ElementState::Focused, {} },
		{ "down wraps to play", 1, true, &play, ElementState::Focused, {} },
		{ "down released", 1, false, &play, ElementState::Focused, {} },
		{ "activate", 10, true, &play, ElementState::Pressed, { "handler 0 1", "function 1", "callback play" } },
		{ "activate released", 10, false, &play, ElementState::Pressed, {} },
		{ "back pressed acts not yet", 11, true, &play, ElementState::Pressed, {} },
		{ "back released", 11, false, &play, ElementState::Focused, {} },
		{ "up wraps to quit", 0, true, &quit, ElementState::Focused, {} },
	};
	for (const Step& step : steps)
	{
		Button(step.button, step.isDown);
		RunFrame(Frame{});
		HandleInterfaceInput(screen, controller);
		EXPECT_EQ(step.focused, GetFocusedElement()) << step.name;
		EXPECT_EQ(step.state, step.focused->GetState()) << step.name;
		EXPECT_EQ(step.notifications, log.Take()) << step.name;
	}
	// The single Right press moved the value from 0.5 by a step of 0.05.
	EXPECT_NEAR(0.55f, volume.GetValue(), 1e-6f) << "the slider has no left-right links: Right steps it";
}
