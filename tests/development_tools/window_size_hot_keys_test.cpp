#include "development_tools/window_size_hot_keys.h"
#include "game/user_settings.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/application/implementation/linux/qvi_realtime_linux_application.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/game/qv_game_application.h"
#include "quorvel/game/qv_game_scene.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "quorvel/graphics/qv_graphic.h"

#include "support/stage_script.h"
#include "support/test_support.h"
#include "support/x_event_sender.h"

#include <gtest/gtest.h>

//Xlib's macros (None, Bool, Status) clash with the test framework: it comes first.
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xatom.h>
#include <X11/Xlibint.h>
#include <X11/extensions/XResproto.h>
#include <X11/keysym.h>

#include <initializer_list>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Quorvel::Application;

namespace
{
	// One frame: the key state rolls over, the given keys go down (the rest come up), the actions update.
	class HotKeyFrames : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			Development::CreateWindowSizeHotKeys();
			mVerticalSync = GetUserSettings().vertical_sync;
			Frame({});
		}

		void TearDown(void) override
		{
			GetUserSettings().vertical_sync = mVerticalSync;
			Frame({});
		}

		void Frame(std::initializer_list<Key> down)
		{
			qvImplementation::ClearInputState();
			qvImplementation::UpdateInputState();
			for (Key key : down)
			{
				qvImplementation::PressKey(key);
			}
			qvImplementation::UpdateInputActionsForFrame(0.016f);
		}

		bool mVerticalSync = true;
	};
}

TEST_F(HotKeyFrames, ControlWithAFunctionKeyAsksForItsWindowSize)
{
	const struct
	{
		std::initializer_list<Key> keys;
		bool isFound;
		uint16_t width;
		uint16_t height;
		WindowMode mode;
	} cases[] = {
		{ { Control, F1 }, true, 1920, 1080, Windowed },
		{ { Control, F2 }, true, 1680, 1050, Windowed },
		{ { Control, F3 }, true, 1440, 900, Windowed },
		{ { Control, F4 }, true, 1280, 1024, Windowed },
		{ { Control, F5 }, true, 1280, 720, Windowed },
		{ { Control, Shift, F6 }, true, 1024, 768, FullScreen },
		{ { Control, F6, F2 }, true, 1680, 1050, Windowed }, //the earlier entry wins
		{ { F1 }, false, 0, 0, Windowed },
		{ { Shift, F1 }, false, 0, 0, Windowed },
		{ { Control, F7 }, false, 0, 0, Windowed },
		{ { Control }, false, 0, 0, Windowed },
	};
	int row = 0;
	for (const auto& test : cases)
	{
		Frame({});
		Frame(test.keys);
		WindowProperties properties;
		EXPECT_EQ(test.isFound, Development::FindWindowSizeHotKey(properties)) << "row " << row;
		if (true == test.isFound)
		{
			EXPECT_EQ(test.width, properties.width) << "row " << row;
			EXPECT_EQ(test.height, properties.height) << "row " << row;
			EXPECT_EQ(test.mode, properties.windowMode) << "row " << row;
			EXPECT_EQ(0, properties.positionX) << "row " << row;
			EXPECT_EQ(0, properties.positionY) << "row " << row;
		}
		++row;
	}

	// Held from the frame before, the function key is no new press: nothing is asked again.
	Frame({ Control, F1 });
	qvImplementation::UpdateInputState();
	qvImplementation::UpdateInputActionsForFrame(0.016f);
	WindowProperties properties;
	EXPECT_FALSE(Development::FindWindowSizeHotKey(properties));
}

TEST_F(HotKeyFrames, TheNewWindowKeepsThePlayersVerticalSync)
{
	for (bool verticalSync : { false, true })
	{
		GetUserSettings().vertical_sync = verticalSync;
		Frame({});
		Frame({ Control, F5 });
		WindowProperties properties;
		ASSERT_TRUE(Development::FindWindowSizeHotKey(properties));
		EXPECT_EQ(verticalSync, properties.verticalSync);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

namespace
{
	// Events cross the X server asynchronously: a stage waits at most this many frames for what it asked for.
	const int kFrameLimit = 2000;

	std::string UniqueTitle(void)
	{
		return "skidrift hot keys " + std::to_string(getpid());
	}

	// The test's own X connection: sends the keys and reads what the server holds of the application's window,
	// the full-screen requests made to the window manager (there is none under Xvfb: the requests reach the root
	// window's listeners and nothing acts on them) and the X resources the application's connection owns.
	class WindowObserver : public TestSupport::XEventSender
	{
	public:
		WindowObserver(void)
		{
			if (true == IsConnected())
			{
				XSelectInput(GetDisplay(), GetRoot(), SubstructureNotifyMask);
				XSync(GetDisplay(), False);
			}
		}

		bool GetAttributes(Window window, XWindowAttributes& attributes) const
		{
			memset(&attributes, 0, sizeof(attributes));
			return 0 != window && 0 != XGetWindowAttributes(GetDisplay(), window, &attributes);
		}

		bool IsBypassingCompositor(Window window) const
		{
			Atom type = 0;
			int format = 0;
			unsigned long count = 0;
			unsigned long remaining = 0;
			unsigned char* data = nullptr;
			const Atom bypass = XInternAtom(GetDisplay(), "_NET_WM_BYPASS_COMPOSITOR", False);
			bool isSet = false;
			if (Success == XGetWindowProperty(GetDisplay(), window, bypass, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining, &data) &&
				nullptr != data)
			{
				isSet = (1 == count && 1 == *reinterpret_cast<unsigned long*>(data));
			}
			if (nullptr != data)
			{
				XFree(data);
			}
			return isSet;
		}

		// Takes every event queued so far; answers whether one was a request to make this window full screen.
		bool TakeFullScreenRequestFor(Window window) const
		{
			const Atom state = XInternAtom(GetDisplay(), "_NET_WM_STATE", False);
			const Atom fullScreen = XInternAtom(GetDisplay(), "_NET_WM_STATE_FULLSCREEN", False);
			XSync(GetDisplay(), False);
			bool isRequested = false;
			while (0 != XPending(GetDisplay()))
			{
				XEvent event;
				XNextEvent(GetDisplay(), &event);
				if (ClientMessage == event.type && window == event.xclient.window && state == event.xclient.message_type)
				{
					isRequested = isRequested || (1 == event.xclient.data.l[0] && static_cast<long>(fullScreen) == event.xclient.data.l[1]);
				}
			}
			return isRequested;
		}

		// The number of resources of each type (windows, colormaps, GLX contexts...) that the client owning the
		// given window has on the server, from the server's resource extension.
		std::map<std::string, unsigned int> CountClientResources(Window window) const
		{
			std::map<std::string, unsigned int> counts;
			Display* dpy = GetDisplay();
			int opcode = 0;
			int firstEvent = 0;
			int firstError = 0;
			if (False == XQueryExtension(dpy, "X-Resource", &opcode, &firstEvent, &firstError))
			{
				ADD_FAILURE() << "the X server has no resource extension";
				return counts;
			}

			std::vector<CARD32> types;
			LockDisplay(dpy);
			xXResQueryClientResourcesReq* request = nullptr;
			GetReq(XResQueryClientResources, request);
			request->reqType = static_cast<CARD8>(opcode);
			request->XResReqType = X_XResQueryClientResources;
			request->xid = static_cast<CARD32>(window);
			xXResQueryClientResourcesReply reply;
			if (0 != _XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, xFalse))
			{
				types.resize(2 * reply.num_types);
				_XRead(dpy, reinterpret_cast<char*>(types.data()), static_cast<long>(types.size() * sizeof(CARD32)));
			}
			UnlockDisplay(dpy);
			SyncHandle();

			for (size_t index = 0; index + 1 < types.size(); index += 2)
			{
				char* name = XGetAtomName(dpy, types[index]);
				if (nullptr != name)
				{
					counts[name] = types[index + 1];
					XFree(name);
				}
			}
			return counts;
		}
	};

	// The frame loop's scene: the game would run the hot keys from a scene's update, after the frame's actions.
	class HotKeyScene : public Quorvel::Game::GameScene
	{
	public:
		explicit HotKeyScene(Quorvel::Game::GameApplication& application) :
			mApplication(application) {}

	protected:
		virtual void OnUpdate(const float deltaTime) override
		{
			Development::HandleWindowSizeHotKeys(mApplication);
			GameScene::OnUpdate(deltaTime);
		}

	private:
		Quorvel::Game::GameApplication& mApplication;
	};

	// Runs the stages at the start of each frame, before the scene's update; closes the window when they end.
	class ScriptRunner : public Quorvel::Application::ApplicationHandlerInterface
	{
	public:
		void Add(const TestSupport::Stage& stage) { mScript.Add(stage); }
		bool IsComplete(void) const { return mScript.IsComplete(); }

		virtual void OnRealtimeUpdate(void) override
		{
			if (false == mScript.RunFrame() || true == mScript.IsComplete())
			{
				Quorvel::Game::GameApplication::MarkForClose();
			}
		}

	private:
		TestSupport::StageScript mScript{ kFrameLimit };
	};

	struct Sizing
	{
		KeySym key;
		bool isFullScreen;
		bool verticalSync;
		int width;
		int height;
	};

	bool ScreenOffers(const std::string& extension)
	{
		Display* display = glXGetCurrentDisplay();
		const char* list = glXQueryExtensionsString(display, DefaultScreen(display));
		return nullptr != list && std::string::npos != (std::string(" ") + list + " ").find(" " + extension + " ");
	}

	// What the player's setting asked for must be what the new context was given: the real swap interval where the
	// screen offers a swap control to read it from, else the framework's record that it was asked with the setting
	// and that no interval could be set (Xvfb's software GLX offers none).
	void ExpectVerticalSync(bool verticalSync, const std::string& name)
	{
		bool isRequested = !verticalSync;
		int swapInterval = -2;
		qvImplementation::GetVerticalSyncState(isRequested, swapInterval);
		EXPECT_EQ(verticalSync, isRequested) << name;
		if (true == ScreenOffers("GLX_EXT_swap_control"))
		{
			unsigned int realInterval = 99;
			glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_SWAP_INTERVAL_EXT, &realInterval);
			EXPECT_EQ((verticalSync) ? 1u : 0u, realInterval) << name;
			EXPECT_EQ((verticalSync) ? 1 : 0, swapInterval) << name;
		}
		else if (true == ScreenOffers("GLX_MESA_swap_control"))
		{
			const auto readInterval = reinterpret_cast<PFNGLXGETSWAPINTERVALMESAPROC>(
				glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXGetSwapIntervalMESA")));
			ASSERT_NE(nullptr, readInterval);
			EXPECT_EQ((verticalSync) ? 1 : 0, readInterval()) << name;
			EXPECT_EQ((verticalSync) ? 1 : 0, swapInterval) << name;
		}
		else
		{
			EXPECT_EQ(-1, swapInterval) << name << ": no swap control is offered, so none may be called";
		}
	}
}

// Control (and Shift) with F1 to F6 sent to the real window from another X connection; the hot-key handler runs in
// the real frame loop's scene update. After each key the window on the server is a new one of that size, the GL
// context draws to it, nothing of the old window or context is left, and vertical sync is the player's setting
// at that moment (it alternates, so an interval kept from the window before would show).
TEST(WindowSizeHotKeysWindowTest, EachHotKeyRecreatesTheRealWindowAtItsSizeWithThePlayersVerticalSync)
{
	WindowObserver observer;
	ASSERT_TRUE(observer.IsConnected()) << "this test needs an X display (run under xvfb-run -a)";
	Display* server = observer.GetDisplay();
	const int screenWidth = DisplayWidth(server, DefaultScreen(server));
	const int screenHeight = DisplayHeight(server, DefaultScreen(server));

	TestSupport::ScopedTemporaryDirectory directory;
	const std::string logPath = directory.GetPath() + "hot_keys.log";
	Quorvel::Core::Debug::OpenLogFile(logPath);
	const bool playersVerticalSync = GetUserSettings().vertical_sync;
	Development::CreateWindowSizeHotKeys();

	ScriptRunner runner;
	Quorvel::Game::GameApplication::SetApplicationHandler(&runner);
	{
		Quorvel::Game::GameApplication application(Quorvel::Application::Windowed, 1280, 720, true, false);
		application.SetWindowTitle(UniqueTitle());
		HotKeyScene scene(application);
		Quorvel::Game::GameScene::ChangeToScene(scene);

		Window window = observer.FindWindow(UniqueTitle());
		ASSERT_NE(0u, window);
		ExpectVerticalSync(true, "opened");
		// One window, colormap and context; the driver's other resources for a window appear with the first swap and
		// key events, so every re-creation must leave exactly what the first one left.
		std::map<std::string, unsigned int> settled;
		const std::map<std::string, unsigned int> opened = observer.CountClientResources(window);
		EXPECT_EQ(1u, opened.count("WINDOW") ? opened.at("WINDOW") : 0u);
		EXPECT_EQ(1u, opened.count("COLORMAP") ? opened.at("COLORMAP") : 0u);
		EXPECT_EQ(1u, opened.count("GLXContext") ? opened.at("GLXContext") : 0u);

		const Sizing sizings[] = {
			{ XK_F1, false, false, 1920, 1080 },
			{ XK_F2, false, true, 1680, 1050 },
			{ XK_F3, false, false, 1440, 900 },
			{ XK_F4, false, true, 1280, 1024 },
			{ XK_F5, false, false, 1280, 720 },
			{ XK_F6, false, true, 1024, 768 },
			// Full screen takes the screen's size whatever the key names.
			{ XK_F2, true, false, screenWidth, screenHeight },
			{ XK_F6, false, true, 1024, 768 },
		};
		for (const Sizing& sizing : sizings)
		{
			const std::string name = std::string((sizing.isFullScreen) ? "Control+Shift+" : "Control+") +
				XKeysymToString(sizing.key) + " " + std::to_string(sizing.width) + "x" + std::to_string(sizing.height);
			const unsigned int modifiers = ControlMask | ((sizing.isFullScreen) ? ShiftMask : 0);
			std::shared_ptr<Window> previous = std::make_shared<Window>(0);

			runner.Add(TestSupport::Stage{ name,
				[=, &observer, &window]() {
					*previous = window;
					GetUserSettings().vertical_sync = sizing.verticalSync;
					observer.SendKey(window, XK_Control_L, 0, true);
					if (true == sizing.isFullScreen)
					{
						observer.SendKey(window, XK_Shift_L, ControlMask, true);
					}
					observer.SendKey(window, sizing.key, modifiers, true);
				},
				[=, &observer, &window]() {
					window = observer.FindWindow(UniqueTitle());
					XWindowAttributes attributes;
					return window != *previous && true == observer.GetAttributes(window, attributes) &&
						sizing.width == attributes.width && sizing.height == attributes.height;
				},
				[=, &observer, &window, &settled]() {
					XWindowAttributes attributes;
					ASSERT_TRUE(observer.GetAttributes(window, attributes));
					EXPECT_EQ(0, attributes.x) << name;
					EXPECT_EQ(0, attributes.y) << name;
					EXPECT_EQ(IsViewable, attributes.map_state) << name;
					EXPECT_FALSE(observer.GetAttributes(*previous, attributes)) << name << ": the old window is gone";

					// The frame loop's context draws to the new window, at its size.
					EXPECT_EQ(window, glXGetCurrentDrawable()) << name;
					unsigned int drawableWidth = 0;
					unsigned int drawableHeight = 0;
					glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_WIDTH, &drawableWidth);
					glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_HEIGHT, &drawableHeight);
					EXPECT_EQ(static_cast<unsigned int>(sizing.width), drawableWidth) << name;
					EXPECT_EQ(static_cast<unsigned int>(sizing.height), drawableHeight) << name;
					EXPECT_EQ(sizing.width, Quorvel::Graphics::ScreenWidth()) << name;
					EXPECT_EQ(sizing.height, Quorvel::Graphics::ScreenHeight()) << name;

					ExpectVerticalSync(sizing.verticalSync, name);
					if (true == settled.empty())
					{
						settled = observer.CountClientResources(window);
						for (const char* type : { "WINDOW", "COLORMAP", "GLXContext" })
						{
							EXPECT_EQ(opened.at(type), settled[type]) << name << ": " << type;
						}
					}
					else
					{
						EXPECT_EQ(settled, observer.CountClientResources(window)) << name << ": something of the old window was left";
					}

					EXPECT_EQ(sizing.isFullScreen, observer.IsBypassingCompositor(window)) << name;
					EXPECT_EQ(sizing.isFullScreen, observer.TakeFullScreenRequestFor(window)) << name;
				} });

			runner.Add(TestSupport::Stage{ name + " released",
				[=, &observer, &window]() {
					observer.SendKey(window, sizing.key, modifiers, false);
					if (true == sizing.isFullScreen)
					{
						observer.SendKey(window, XK_Shift_L, modifiers, false);
					}
					observer.SendKey(window, XK_Control_L, ControlMask, false);
				},
				[=]() {
					using namespace Quorvel::Application;
					const Key functionKey = static_cast<Key>(F1 + (sizing.key - XK_F1));
					return false == Input::IsKeyDown(Control) && false == Input::IsKeyDown(Shift) &&
						false == Input::IsKeyDown(functionKey);
				},
				nullptr });
		}

		application.Run();
		EXPECT_TRUE(runner.IsComplete());
	}
	Quorvel::Game::GameApplication::SetApplicationHandler(nullptr);
	GetUserSettings().vertical_sync = playersVerticalSync;
	Quorvel::Core::Debug::CloseLogFile();

	EXPECT_EQ(0u, observer.FindWindow(UniqueTitle()));
	// The opening window and each of the eight re-created ones were given the setting of their moment.
	const std::string log = TestSupport::ReadWholeFile(logPath);
	size_t offCount = 0;
	size_t onCount = 0;
	for (size_t at = log.find("qvi_linux Vertical sync "); std::string::npos != at; at = log.find("qvi_linux Vertical sync ", at + 1))
	{
		offCount += (0 == log.compare(at, 28, "qvi_linux Vertical sync off,")) ? 1 : 0;
		onCount += (0 == log.compare(at, 27, "qvi_linux Vertical sync on,")) ? 1 : 0;
	}
	EXPECT_EQ(4u, offCount) << log;
	EXPECT_EQ(5u, onCount) << log;
}
