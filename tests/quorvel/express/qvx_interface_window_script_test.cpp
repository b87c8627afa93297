/*
 * Runs a real application window and drives a column of sheet widgets with keyboard and mouse
 * events sent through the X server. After each step it checks the focus, the state, the values and
 * the notifications. Sender finds the window by its unique title and sends key, button and motion
 * events. Each frame, ScriptHandler updates input actions, dispatches the controller's events to
 * the screen, advances a StageScript and draws. Each Step becomes one or two Stages: an action
 * that sends events, a condition on Input that waits until the application has seen them, and a
 * check. The application closes itself once the script is complete.
 */
#include "interface_sheet_widgets.h"

#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/express/interface/qvx_interface_screen.h"

#include "support/report_recorder.h"
#include "support/stage_script.h"
#include "support/test_support.h"
#include "support/x_event_sender.h"

#include "quorvel/application/qv_application_handler_interface.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/application/qv_realtime_application.h"
#include "quorvel/game/qv_game_input.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_text.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <gtest/gtest.h>

//Xlib's macros (None, Bool, Status) clash with the test framework: it comes first.
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <functional>
#include <memory>
#include <unistd.h>

using namespace InterfaceSheet;
using Quorvel::Application::Key;

namespace
{
	const int kFrameLimit = 2000;

	// The process id makes the title differ between test processes sharing one display, so
	// FindWindow picks this process's window.
	std::string UniqueTitle(void)
	{
		return "skidrift interface script " + std::to_string(getpid());
	}

	// Sends the application's window the events a user's keyboard and mouse would, through the test's own
	// connection to the X server.
	class Sender
	{
	public:
		bool IsConnected(void) const { return mSender.IsConnected(); }

		void Key(KeySym keysym, bool isPress) { mSender.SendKey(ApplicationWindow(), keysym, 0, isPress); }
		void Button(bool isPress) { mSender.SendButton(ApplicationWindow(), Button1, isPress); }
		void Motion(int x, int y) { mSender.SendMotion(ApplicationWindow(), x, y); }

	private:
		// The title reaches the server through the application's own connection: look until it is there.
		unsigned long ApplicationWindow(void)
		{
			// The id is looked up only until it is found and is then cached; a failed search
			// returns 0 after the failed expectation and searches again on the next call.
			if (0 == mWindow)
			{
				mWindow = mSender.FindWindow(UniqueTitle());
			}
			EXPECT_NE(0u, mWindow) << "the application's window was not found";
			return mWindow;
		}

		TestSupport::XEventSender mSender;
		// 0 means the window has not been found yet.
		unsigned long mWindow = 0;
	};

	// What one step of the script does to the keyboard or mouse.
	enum class Action
	{
		Tap, //a key down in one frame, up in a later one
		Move, //the pointer to (x, y)
		Press, //the left button down
		Release, //the left button up
	};

	// One step and what must hold once its events have been dispatched.
	struct Step
	{
		const char* name;
		Action action;
		KeySym keysym;
		Key key;
		int x;
		int y;
		const QuorvelExpress::Interface::Unstable::Element* focused;
		QuorvelExpress::Interface::Unstable::ElementState state;
		std::vector<std::string> notifications;
		// Extra expectations for the step, run after the common ones when set.
		std::function<void(void)> check = nullptr;
	};

	using TestSupport::Stage;

	// The frame as the game's interface scenes run it: actions updated, the controller's events dispatched to the
	// screen, then the screen drawn; the script advances in between.
	class ScriptHandler : public Quorvel::Application::ApplicationHandlerInterface
	{
	public:
		void SetApplication(Quorvel::Application::RealtimeApplication* application) { mApplication = application; }
		void SetInterface(QuorvelExpress::Interface::Unstable::Element* root,
			QuorvelExpress::Interface::Unstable::InterfaceInputController* controller)
		{
			mRoot = root;
			mController = controller;
		}
		void AddStage(const Stage& stage) { mScript.Add(stage); }
		bool IsScriptComplete(void) const { return mScript.IsComplete(); }

		// An 800 by 480 window at (20, 20); the column below is centred on x 400 of it.
		virtual void CollectWindowProperties(Quorvel::Application::WindowProperties& properties) override
		{
			properties.width = 800;
			properties.height = 480;
			properties.positionX = 20;
			properties.positionY = 20;
		}
		virtual void OnGraphicsContextCreated(void) override
		{
			Quorvel::Graphics::theTextureManager.CreateGraphicsContext();
			Quorvel::Graphics::Text::RecreateAllTextObjects();
		}
		virtual void OnGraphicsContextDestroyed(void) override
		{
			Quorvel::Graphics::Text::DestroyAllTextObjects();
			Quorvel::Graphics::theTextureManager.DestroyGraphicsContext();
		}

		virtual void OnRealtimeUpdate(void) override
		{
			// Input actions get a fixed 0.016-second frame time, then the controller's events go
			// to the screen before RunFrame, so a stage's condition and check already see this
			// frame's input.
			qvImplementation::UpdateInputActionsForFrame(0.016f);
			if (nullptr != mRoot)
			{
				QuorvelExpress::Interface::Unstable::HandleInterfaceInput(*mRoot, *mController);
			}

			// Once every stage is done, the window is closed and this frame is not drawn.
			if (true == IsScriptComplete())
			{
				mApplication->Close();
				return;
			}
			mScript.RunFrame();

			glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
			glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
			if (nullptr != mRoot)
			{
				qvImplementation::Renderer::BeginRender2D();
				mRoot->Render();
				qvImplementation::Renderer::EndRender2D();
			}
		}

	private:
		Quorvel::Application::RealtimeApplication* mApplication = nullptr;
		QuorvelExpress::Interface::Unstable::Element* mRoot = nullptr;
		QuorvelExpress::Interface::Unstable::InterfaceInputController* mController = nullptr;
		TestSupport::StageScript mScript{ kFrameLimit };
	};

	// Compares the application's own pointer position with (x, y); this is what a Move stage waits
	// for.
	bool IsMouseAt(int x, int y)
	{
		int mouseX = -1;
		int mouseY = -1;
		Quorvel::Application::Input::GetMousePosition(mouseX, mouseY);
		return x == mouseX && y == mouseY;
	}
}

TEST(InterfaceWindowScriptTest, KeyboardAndMouseEventsFromTheServerDriveAColumnOfWidgets)
{
	Sender sender;
	ASSERT_TRUE(sender.IsConnected()) << "this test needs an X display (run under xvfb-run -a)";
	TestSupport::ScopedTemporaryDirectory directory;

	ScriptHandler handler;
	Quorvel::Application::RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	application.Open();
	// The title is set after Open; Sender looks the window up by this title on its first send, so
	// the title only has to be there by then.
	application.SetWindowTitle(UniqueTitle());
	// Collects error reports from here on; the test ends expecting none.
	ReportRecorder reports;

	using namespace QuorvelExpress::Interface::Unstable;
	const std::string sheet = WriteAndLoadSheet(directory.GetPath());
	std::vector<std::string> log;
	// Spacing 16, centre x 400, first row at y 40.
	std::unique_ptr<SingleColumnScreen> screen(new SingleColumnScreen(16, InterfacePoint(400, 40)));
	SheetButton play(sheet, "Play");
	SheetCheckbox sound(sheet);
	SheetSlider volume(sheet);
	SheetTextbox name(sheet, "");
	SheetButton quit(sheet, "Quit");
	SheetDropdown quality(sheet, { "low", "medium", "high" }, 0);
	struct Named
	{
		Element* element;
		const char* name;
	};
	// Each widget gets a callback that logs its name and is added by reference in this order,
	// which is also the order of the focus ring.
	for (const Named& named : { Named{ &play, "play" }, Named{ &sound, "sound" }, Named{ &volume, "volume" }, Named{ &name, "name" },
			 Named{ &quit, "quit" }, Named{ &quality, "quality" } })
	{
		std::string label = named.name;
		named.element->SetFunctionCallback([&log, label]() { log.push_back("activated " + label); });
		screen->AddElement(*named.element);
	}
	name.SetMaximumLength(8);

	//The layout the column gives: centred on x 400, rows 16 apart from y 40.
	EXPECT_EQ(InterfacePoint(340, 40), play.GetPosition());
	// These positions give the sizes. Play starts at 340, so it is 120 wide, and sound's row at 96
	// = 40 + 40 + 16 makes play 40 high. Volume at (320, 152) is 160 wide, and the next row at 188
	// makes it 20 high.
	EXPECT_EQ(InterfacePoint(380, 96), sound.GetPosition());
	EXPECT_EQ(InterfacePoint(320, 152), volume.GetPosition());
	EXPECT_EQ(InterfacePoint(310, 188), name.GetPosition());
	EXPECT_EQ(InterfacePoint(340, 244), quit.GetPosition());
	EXPECT_EQ(InterfacePoint(320, 300), quality.GetPosition());

	InterfaceInputController controller;
	// Focusing the screen hands focus to its first element, play, before any event arrives.
	screen->SetState(ElementState::Focused);
	handler.SetInterface(screen.get(), &controller);

	const ElementState focusedState = ElementState::Focused;
	const ElementState pressedState = ElementState::Pressed;
	// Volume is 160 wide at x 320, so the pointer at x 360 maps to (360 - 320) / 160 = 0.25 and x
	// 440 to 0.75; x 700 lies outside the slider, so that drag is dropped.
	std::vector<Step> steps = {
		{ "pointer onto play", Action::Move, 0, Quorvel::Application::kUnknownKey, 400, 60, &play, focusedState, {} },
		{ "down to sound", Action::Tap, XK_Down, Quorvel::Application::DownArrow, 0, 0, &sound, focusedState, {} },
		{ "enter toggles sound", Action::Tap, XK_Return, Quorvel::Application::Enter, 0, 0, &sound, focusedState, { "activated sound" },
			[&]() { EXPECT_FALSE(sound.IsChecked()); } },
		{ "down to volume", Action::Tap, XK_Down, Quorvel::Application::DownArrow, 0, 0, &volume, focusedState, {} },
		{ "right steps", Action::Tap, XK_Right, Quorvel::Application::RightArrow, 0, 0, &volume, focusedState, {} },
		{ "right steps again", Action::Tap, XK_Right, Quorvel::Application::RightArrow, 0, 0, &volume, focusedState, {},
			[&]() { EXPECT_NEAR(0.6f, volume.GetValue(), 1e-6f); } },
		{ "pointer over volume", Action::Move, 0, Quorvel::Application::kUnknownKey, 360, 162, &volume, focusedState, {} },
		{ "press at a quarter", Action::Press, 0, Quorvel::Application::kUnknownKey, 0, 0, &volume, pressedState, { "activated volume" },
			[&]() { EXPECT_EQ(0.25f, volume.GetValue()); } },
		{ "drag to three quarters", Action::Move, 0, Quorvel::Application::kUnknownKey, 440, 162, &volume, pressedState,
			{ "activated volume" }, [&]() { EXPECT_EQ(0.75f, volume.GetValue()); } },
		{ "drag past the end is dropped", Action::Move, 0, Quorvel::Application::kUnknownKey, 700, 162, &volume, pressedState, {},
			[&]() { EXPECT_EQ(0.75f, volume.GetValue()); } },
		{ "release", Action::Release, 0, Quorvel::Application::kUnknownKey, 0, 0, &volume, pressedState, {} },
		{ "escape released returns to focused", Action::Tap, XK_Escape, Quorvel::Application::Escape, 0, 0, &volume, focusedState, {} },
		{ "down to name", Action::Tap, XK_Down, Quorvel::Application::DownArrow, 0, 0, &name, focusedState, {} },
		{ "enter starts typing", Action::Tap, XK_Return, Quorvel::Application::Enter, 0, 0, &name, pressedState, { "activated name" },
			[&]() { EXPECT_TRUE(theTypingIsActive); } },
	};
	//Ten characters into a box of maximum 8: seven are kept.
	const std::pair<KeySym, Key> typed[] = { { XK_s, Quorvel::Application::KeyS }, { XK_k, Quorvel::Application::KeyK },
		{ XK_i, Quorvel::Application::KeyI }, { XK_d, Quorvel::Application::KeyD }, { XK_r, Quorvel::Application::KeyR },
		{ XK_i, Quorvel::Application::KeyI }, { XK_f, Quorvel::Application::KeyF }, { XK_t, Quorvel::Application::KeyT },
		{ XK_9, Quorvel::Application::Key9 }, { XK_period, Quorvel::Application::Period } };
	// Each character is a Tap on name while it is typing, and none of them notifies.
	for (const std::pair<KeySym, Key>& character : typed)
	{
		steps.push_back({ "type", Action::Tap, character.first, character.second, 0, 0, &name, pressedState, {} });
	}
	// Quality is 160 wide at (320, 300): y 316 lands on the closed box and, once the list is open,
	// y 380 lands on its last row.
	const std::vector<Step> rest = {
		{ "typed to the limit", Action::Tap, XK_Up, Quorvel::Application::UpArrow, 0, 0, &name, pressedState, {},
			[&]() { EXPECT_EQ("skidrif", name.GetText()) << "the arrow moved nothing while typing"; } },
		{ "backspace", Action::Tap, XK_BackSpace, Quorvel::Application::Backspace, 0, 0, &name, pressedState, {},
			[&]() { EXPECT_EQ("skidri", name.GetText()); } },
		{ "enter ends typing", Action::Tap, XK_Return, Quorvel::Application::Enter, 0, 0, &name, focusedState, {},
			[&]() { EXPECT_FALSE(theTypingIsActive); } },
		{ "letters no longer type", Action::Tap, XK_z, Quorvel::Application::KeyZ, 0, 0, &name, focusedState, {},
			[&]() { EXPECT_EQ("skidri", name.GetText()); } },
		{ "down to quit", Action::Tap, XK_Down, Quorvel::Application::DownArrow, 0, 0, &quit, focusedState, {} },
		{ "down to quality", Action::Tap, XK_Down, Quorvel::Application::DownArrow, 0, 0, &quality, focusedState, {} },
		{ "enter opens the list", Action::Tap, XK_Return, Quorvel::Application::Enter, 0, 0, &quality, pressedState,
			{ "activated quality", "activated quality" } },
		{ "down moves the selection", Action::Tap, XK_Down, Quorvel::Application::DownArrow, 0, 0, &quality, pressedState, {},
			[&]() { EXPECT_EQ(1u, quality.GetSelectedIndex()); } },
		{ "enter closes the list", Action::Tap, XK_Return, Quorvel::Application::Enter, 0, 0, &quality, focusedState, {},
			[&]() { EXPECT_EQ(1u, quality.GetSelectedIndex()); } },
		{ "down wraps to play", Action::Tap, XK_Down, Quorvel::Application::DownArrow, 0, 0, &play, focusedState, {} },
		{ "pointer onto the closed list", Action::Move, 0, Quorvel::Application::kUnknownKey, 400, 316, &quality, focusedState, {} },
		{ "press opens it", Action::Press, 0, Quorvel::Application::kUnknownKey, 0, 0, &quality, pressedState, { "activated quality" } },
		{ "release leaves it open", Action::Release, 0, Quorvel::Application::kUnknownKey, 0, 0, &quality, pressedState, {} },
		{ "pointer to the last row", Action::Move, 0, Quorvel::Application::kUnknownKey, 400, 380, &quality, pressedState, {},
			[&]() { EXPECT_EQ(2u, quality.GetHighlightedIndex()); EXPECT_EQ(1u, quality.GetSelectedIndex()); } },
		{ "press on the row", Action::Press, 0, Quorvel::Application::kUnknownKey, 0, 0, &quality, pressedState, {} },
		{ "release on the row chooses it", Action::Release, 0, Quorvel::Application::kUnknownKey, 0, 0, &quality, focusedState, {},
			[&]() { EXPECT_EQ(2u, quality.GetSelectedIndex()); } },
		{ "pointer onto quit", Action::Move, 0, Quorvel::Application::kUnknownKey, 400, 264, &quit, focusedState, {},
			[&]() { EXPECT_EQ(ElementState::Normal, quality.GetState()); } },
		{ "press on quit", Action::Press, 0, Quorvel::Application::kUnknownKey, 0, 0, &quit, pressedState, {} },
		{ "release on quit", Action::Release, 0, Quorvel::Application::kUnknownKey, 0, 0, &quit, pressedState, { "activated quit" } },
	};
	steps.insert(steps.end(), rest.begin(), rest.end());

	// The stages hold references to step and sender, so steps must not change while the
	// application runs.
	for (const Step& step : steps)
	{
		// Compares the notifications since the previous check, then clears the log, so the next
		// check sees only its own step's entries.
		std::function<void(void)> check = [&log, &step]() {
			EXPECT_EQ(step.focused, GetFocusedElement()) << step.name;
			if (nullptr != GetFocusedElement())
			{
				EXPECT_EQ(step.state, GetFocusedElement()->GetState()) << step.name;
			}
			EXPECT_EQ(step.notifications, log) << step.name;
			log.clear();
			if (step.check)
			{
				step.check();
			}
		};
		switch (step.action)
		{
		// A Tap is two stages: the key goes down and the script waits until Input reports it down,
		// then it goes up and waits until it is released. Only the second stage runs the check, so
		// a notification from either half is counted.
		case Action::Tap:
			handler.AddStage(Stage{ std::string(step.name) + " (down)", [&sender, &step]() { sender.Key(step.keysym, true); },
				[&step]() { return Quorvel::Application::Input::IsKeyDown(step.key); }, nullptr });
			handler.AddStage(Stage{ std::string(step.name) + " (up)", [&sender, &step]() { sender.Key(step.keysym, false); },
				[&step]() { return false == Quorvel::Application::Input::IsKeyDown(step.key); }, check });
			break;
		// The stage waits until Input reports the pointer at exactly (x, y).
		case Action::Move:
			handler.AddStage(Stage{ step.name, [&sender, &step]() { sender.Motion(step.x, step.y); },
				[&step]() { return IsMouseAt(step.x, step.y); }, check });
			break;
		case Action::Press:
		case Action::Release:
		{
			const bool isPress = Action::Press == step.action;
			// Waits until the left button's down state in Input matches the press or release that
			// was sent.
			handler.AddStage(Stage{ step.name, [&sender, isPress]() { sender.Button(isPress); },
				[isPress]() { return isPress == Quorvel::Application::Input::IsKeyDown(Quorvel::Application::LeftMouse); }, check });
			break;
		}
		}
	}

	// Frames run here; ScriptHandler closes the application when the script is complete.
	application.Run();
	EXPECT_TRUE(handler.IsScriptComplete());
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
	// The focus is cleared and the screen destroyed while the widgets it refers to still exist;
	// they are declared after the screen and would otherwise be destroyed first.
	SetFocusedElement(nullptr);
	screen.reset();
}
