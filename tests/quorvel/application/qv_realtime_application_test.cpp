/*
 * Runs the Linux realtime application end to end against a live X server and checks what it does
 * through its handler callbacks, its log file, the input state, GL state and the server's own view
 * of the window. Each test builds a ScriptedHandler, opens a RealtimeApplication with it, sets a
 * per-process title so the Observer (a second X connection) can find the window, queues Stages,
 * then calls Run. Each OnRealtimeUpdate runs one frame of the StageScript, and the handler closes
 * the application when the script completes or a frame fails. Every test then expects the
 * ReportRecorder to hold no error reports.
 */
#include <gtest/gtest.h>

#include "quorvel/application/implementation/linux/qvi_realtime_linux_application.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/application/qv_realtime_application.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/game/qv_game_input.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_graphic.h"
#include "support/report_recorder.h"
#include "support/running_game.h"
#include "support/stage_script.h"
#include "support/test_support.h"
#include "support/x_event_sender.h"

//Xlib's macros (None, Bool, Status) clash with the test framework: it comes first.
#include <GL/gl.h>
#include <GL/glext.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Quorvel::Application;

namespace
{
	// Events cross the X server asynchronously: a step waits at most this many frames for its event.
	const int kFrameLimit = 2000;

	// The title carries the process id, so tests running at the same time on one display each find
	// only their own window by title. For example, process 4242 looks for "skidrift window test
	// 4242".
	std::string UniqueTitle(void)
	{
		return "skidrift window test " + std::to_string(getpid());
	}

	// The test's own connection to the X server (finding the window, sending events) and what the tests read
	// of the window manager's hints.
	class Observer : public TestSupport::XEventSender
	{
	public:
		// Reads the window's WM_PROTOCOLS atoms and turns each into its name, in the order the
		// server returns them. The result is empty when the property is absent or cannot be read.
		std::vector<std::string> GetProtocols(Window window) const
		{
			std::vector<std::string> names;
			Atom* protocols = nullptr;
			int count = 0;
			// XGetWMProtocols returns nonzero only on success, and only then are protocols and
			// count filled. Xlib allocated both the atom array and each name, so both are released
			// with XFree.
			if (0 != XGetWMProtocols(GetDisplay(), window, &protocols, &count))
			{
				for (int index = 0; index < count; ++index)
				{
					char* name = XGetAtomName(GetDisplay(), protocols[index]);
					names.push_back(name);
					XFree(name);
				}
				XFree(protocols);
			}
			return names;
		}

		// The struct is zeroed first, so a window without normal hints reads as flags 0 and all
		// sizes 0 rather than stack garbage. The supplied mask is not used: tests compare
		// hints.flags directly.
		XSizeHints GetSizeHints(Window window) const
		{
			XSizeHints hints;
			memset(&hints, 0, sizeof(hints));
			long supplied = 0;
			XGetWMNormalHints(GetDisplay(), window, &hints, &supplied);
			return hints;
		}
	};

	using TestSupport::Stage;

	// Records each lifecycle callback by name in call order, counts updates and drives the stage
	// script one frame per update. SetApplication must be called before Run, because
	// OnRealtimeUpdate calls Close through mApplication.
	class ScriptedHandler : public ApplicationHandlerInterface
	{
	public:
		explicit ScriptedHandler(const WindowProperties& properties) :
			mProperties(properties)
		{
		}

		void SetApplication(RealtimeApplication* application) { mApplication = application; }
		void SetResizable(bool isResizable) { mIsResizable = isResizable; }
		void AddStage(const Stage& stage) { mScript.Add(stage); }

		const std::vector<std::string>& GetCalls(void) const { return mCalls; }
		int GetUpdateCount(void) const { return mUpdateCount; }
		bool IsScriptComplete(void) const { return mScript.IsComplete(); }
		const std::vector<std::pair<int, int>>& GetResizes(void) const { return mResizes; }

		void OnWindowOpen(void) override { mCalls.push_back("OnWindowOpen"); }
		void OnWindowClose(void) override { mCalls.push_back("OnWindowClose"); }
		bool IsResizable(void) override { return mIsResizable; }
		// The name is pushed before the properties are handed back, so the recorded order matches
		// the order in which the application asked.
		void CollectWindowProperties(WindowProperties& properties) override
		{
			mCalls.push_back("CollectWindowProperties");
			properties = mProperties;
		}
		void OnGraphicsContextCreated(void) override { mCalls.push_back("OnGraphicsContextCreated"); }
		void OnGraphicsContextDestroyed(void) override { mCalls.push_back("OnGraphicsContextDestroyed"); }

		// Each reported size is kept before the base handler sees it. The base class's handling
		// still runs, so the resize goes on as it would without this override.
		void OnWindowResized(uint16_t& width, uint16_t& height) override
		{
			mResizes.push_back(std::make_pair(width, height));
			ApplicationHandlerInterface::OnWindowResized(width, height);
		}

		// The count goes up before anything else, so GetUpdateCount includes the update that asks
		// to close. Once the script is complete, every later update only asks to close again.
		void OnRealtimeUpdate(void) override
		{
			++mUpdateCount;
			if (true == IsScriptComplete())
			{
				mApplication->Close();
				return;
			}
			// A false from RunFrame also closes, so a script that cannot go on does not keep the
			// loop running.
			if (false == mScript.RunFrame())
			{
				mApplication->Close();
			}
		}

	private:
		WindowProperties mProperties;
		RealtimeApplication* mApplication = nullptr;
		bool mIsResizable = true;
		std::vector<std::string> mCalls;
		// The script is given kFrameLimit as the number of frames a stage may wait.
		TestSupport::StageScript mScript{ kFrameLimit };
		int mUpdateCount = 0;
		std::vector<std::pair<int, int>> mResizes;
	};

	// A 320x240 windowed size at the given position. Each test passes its own position.
	WindowProperties SmallWindow(int16_t x, int16_t y)
	{
		WindowProperties properties;
		properties.width = 320;
		properties.height = 240;
		properties.positionX = x;
		properties.positionY = y;
		return properties;
	}

	// Each test runs in its own process, so each opens the one application of its process.
	class RealtimeApplicationTest : public ::testing::Test
	{
	protected:
		// ASSERT in SetUp ends the test before its body runs when no display is reachable. The log
		// goes to a fresh temporary directory, so ReadLog sees only this test's lines.
		void SetUp(void) override
		{
			ASSERT_NE(nullptr, mObserver.GetDisplay()) << "these tests need an X display (run under xvfb-run -a)";
			mLogPath = mTemporaryDirectory.GetPath() + "window.log";
			Quorvel::Core::Debug::OpenLogFile(mLogPath);
		}

		// Closing the log here lets the next test's OpenLogFile start a new file.
		void TearDown(void) override
		{
			Quorvel::Core::Debug::CloseLogFile();
		}

		std::string ReadLog(void) const { return TestSupport::ReadWholeFile(mLogPath); }

		// Counts non-overlapping occurrences by restarting the search just past each match. For
		// example, "aaaa" with part "aa" matches at 0 and 2, giving 2.
		static size_t CountOf(const std::string& text, const std::string& part)
		{
			size_t count = 0;
			for (size_t at = text.find(part); std::string::npos != at; at = text.find(part, at + part.size()))
			{
				++count;
			}
			return count;
		}

		// Searches the server for the window by its unique title. Callers treat 0 as "not found".
		Window ApplicationWindow(void) const { return mObserver.FindWindow(UniqueTitle()); }

		// The title reaches the server through the application's own connection: looks until it is there.
		Window WaitForApplicationWindow(void) const
		{
			// At most 500 looks, 20 ms apart, so it gives up after about ten seconds and returns
			// 0.
			Window window = 0;
			for (int look = 0; look < 500 && 0 == window; ++look)
			{
				window = ApplicationWindow();
				if (0 == window)
				{
					usleep(20000);
				}
			}
			return window;
		}

		// Pixels of the window that are not black, as the server holds them (before any frame is swapped in,
		// the window's background); -1 when the window cannot be read.
		int CountLitPixels(Window window) const
		{
			// Returns -1 when the window is 0 or its attributes cannot be read, and when the image
			// cannot be fetched.
			XWindowAttributes attributes;
			if (0 == window || 0 == XGetWindowAttributes(mObserver.GetDisplay(), window, &attributes))
			{
				return -1;
			}
			// Fetches the whole window from the server, all planes, in ZPixmap form, so that
			// XGetPixel can read each pixel.
			XImage* image = XGetImage(mObserver.GetDisplay(), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
			if (nullptr == image)
			{
				return -1;
			}
			int lit = 0;
			for (int y = 0; y < attributes.height; ++y)
			{
				for (int x = 0; x < attributes.width; ++x)
				{
					// Only the low 24 bits of each pixel are tested, so bits above the colour do
					// not make a black pixel count as lit.
					lit += (0 != (XGetPixel(image, x, y) & 0xFFFFFF)) ? 1 : 0;
				}
			}
			// The image is freed before returning the count.
			XDestroyImage(image);
			return lit;
		}

		// Sends the events one after another and waits until the server has passed them all on, so the
		// application's next pass most likely reads them together, as a slow frame does.
		void SendBurst(const std::vector<std::pair<KeySym, bool>>& keys) const
		{
			// The window is looked up once for the whole burst. XSync then blocks until the server
			// has processed every sent event.
			const Window window = ApplicationWindow();
			for (const std::pair<KeySym, bool>& key : keys)
			{
				mObserver.SendKey(window, key.first, 0, key.second);
			}
			XSync(mObserver.GetDisplay(), False);
		}

		// Key press or release: waits until the key state shows it.
		Stage KeyStage(const std::string& name, KeySym keysym, unsigned int state, bool isPress, const Key& key)
		{
			// The action sends the key. The condition waits until the key's down state matches the
			// press. The check then expects exactly one edge on that frame: pressed for a press,
			// released for a release.
			return Stage{ name,
				[=]() { mObserver.SendKey(ApplicationWindow(), keysym, state, isPress); },
				[=]() { return isPress == Input::IsKeyDown(key); },
				[=]() {
					EXPECT_EQ(isPress, Input::IsKeyPressed(key)) << name;
					EXPECT_EQ(!isPress, Input::IsKeyReleased(key)) << name;
				} };
		}

		TestSupport::ScopedTemporaryDirectory mTemporaryDirectory;
		std::string mLogPath;
		ReportRecorder mErrors;
		Observer mObserver;
	};

	// Each entry is matched as a substring of the log. Entries ending in a newline must also end a
	// line there.
	const char* const kStartUpLines[] = {
		"qvi_linux OpenRealtimeApplication Start.\n",
		"qvi_linux Collected Window Properties: Windowed 320x240",
		"qvi_linux FindBestFBC Start.\n",
		"qvi_linux TryGLContext Start.\n",
	};

	// Expected exactly once on the legacy path and never on the modern one.
	const char* const kLegacyWarning =
		"qvWarning: Unable to setup an OpenGL 3.2 Context, using Legacy OpenGL which may not be fully supported.\n";

	// Queries the current GL context, so it only means something after Open has made a context
	// current. profileMask starts at 0, so a context that leaves it unset reads as not core.
	bool IsCoreProfile(void)
	{
		GLint profileMask = 0;
		glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profileMask);
		return 0 != (profileMask & GL_CONTEXT_CORE_PROFILE_BIT);
	}

	struct Pixel
	{
		int red, green, blue;
	};

	// Reads one pixel of the current read buffer. GL rows count up from the bottom of the window,
	// and alpha is dropped.
	Pixel ReadPixel(int x, int y)
	{
		unsigned char rgba[4] = { 0, 0, 0, 0 };
		glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
		return Pixel{ rgba[0], rgba[1], rgba[2] };
	}

	// Clears the window to one colour and a scissored corner to another, draws a quad through the 2D
	// renderer, then reads all three back before the swap. Both context paths must give the same picture.
	void DrawReferenceFrameAndCheck(const char* path)
	{
		// Scissoring is turned off first, so the full clear covers the whole window whatever state
		// an earlier frame left behind.
		glDisable(GL_SCISSOR_TEST);
		glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glEnable(GL_SCISSOR_TEST);
		// The 40x30 scissor box sits at GL's bottom-left origin, so the corner pixel read at (10,
		// 10) lies inside it.
		glScissor(0, 0, 40, 30);
		glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		glDisable(GL_SCISSOR_TEST);

		//A white texel, so the quad shows its vertex colour.
		const unsigned char white[4] = { 255, 255, 255, 255 };
		GLuint texture = 0;
		// A new 1x1 texture is made on each call and deleted at the end, because this runs once
		// for every draw stage.
		glGenTextures(1, &texture);
		glBindTexture(GL_TEXTURE_2D, texture);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

		//Packed vertex colour, bytes red, green, blue, alpha: opaque green.
		const uint32_t green = 0xFF00FF00;
		// BeginRender2D and EndRender2D bracket the quad submission.
		qvImplementation::Renderer::BeginRender2D();
		qvImplementation::Renderer::RenderQuad2D(Quorvel::Math::Vector2(100.0f, 50.0f), Quorvel::Math::Vector2(200.0f, 150.0f),
			green, 0.0f, 0.0f, 1.0f, 1.0f);
		qvImplementation::Renderer::EndRender2D();
		// Waits until all drawing has finished before anything is read back.
		glFinish();

		// Each clear component is multiplied by 255: 0.25 gives 63.75, 0.5 gives 127.5 and 0.75
		// gives 191.25. The tolerance of 1 allows either rounding, so the expected values are 64,
		// 128 and 191.
		const Pixel background = ReadPixel(250, 200);
		EXPECT_NEAR(64, background.red, 1) << path;
		EXPECT_NEAR(128, background.green, 1) << path;
		EXPECT_NEAR(191, background.blue, 1) << path;

		const Pixel corner = ReadPixel(10, 10);
		EXPECT_EQ(255, corner.red) << path;
		EXPECT_EQ(0, corner.green) << path;
		EXPECT_EQ(0, corner.blue) << path;

		//Screen (150, 100) with y down is GL row 240 - 1 - 100.
		const Pixel quad = ReadPixel(150, 139);
		EXPECT_EQ(0, quad.red) << path;
		EXPECT_EQ(255, quad.green) << path;
		EXPECT_EQ(0, quad.blue) << path;

		// Unbinding before deleting leaves no texture bound for later frames. The final glGetError
		// check fails the frame if any call above raised a GL error.
		glBindTexture(GL_TEXTURE_2D, 0);
		glDeleteTextures(1, &texture);
		EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError()) << path;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

struct ContextPathCase
{
	// The name labels the test instance and failure messages. forceLegacy decides whether the
	// modern context request is refused.
	const char* name;
	bool forceLegacy;
};

// Lets gtest print the parameter by its name.
void PrintTo(const ContextPathCase& path, std::ostream* stream)
{
	*stream << path.name;
}

class ContextPathTest : public RealtimeApplicationTest, public ::testing::WithParamInterface<ContextPathCase>
{
};

TEST_P(ContextPathTest, OpensTheWindowLogsStartUpAndDrawsTheReferenceFrame)
{
	const ContextPathCase& path = GetParam();
	// With true, the 3.2 context request is refused, so the application must fall back to legacy
	// OpenGL. The test sets it back to false at its end.
	qvImplementation::SetModernContextRefused(path.forceLegacy);
	//The test programs' legacy switch: the library itself never reads it, so it must change nothing here.
	setenv("QUORVEL_FORCE_LEGACY_OPENGL", "1", 1);

	ScriptedHandler handler(SmallWindow(40, 40));
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	// The title is set after Open because setting it earlier is reported as misuse, as the last
	// test shows.
	application.Open();
	application.SetWindowTitle(UniqueTitle());

	// Open alone has already called these three callbacks, in this order.
	const std::vector<std::string> openCalls = { "CollectWindowProperties", "OnGraphicsContextCreated", "OnWindowOpen" };
	EXPECT_EQ(openCalls, handler.GetCalls());
	//Until the first frame is swapped in, the window shows its background: black, as every frame begins.
	EXPECT_EQ(0, CountLitPixels(WaitForApplicationWindow())) << "the window is not black before its first frame";

	//A refused 3.2 request is an X error: it must be caught so both requests are tried, not end the process.
	EXPECT_EQ(!path.forceLegacy, IsCoreProfile()) << path.name;

	const std::string log = ReadLog();
	for (const char* line : kStartUpLines)
	{
		EXPECT_NE(std::string::npos, log.find(line)) << "missing start-up line: " << line;
	}
	// The modern path tries a context once. The legacy path tries twice: the refused 3.2 request
	// and then the fallback.
	EXPECT_EQ((path.forceLegacy) ? 2u : 1u, CountOf(log, "qvi_linux TryGLContext Start.\n"));
	EXPECT_EQ((path.forceLegacy) ? 1u : 0u, CountOf(log, kLegacyWarning));
	EXPECT_EQ(path.forceLegacy, qvImplementation::Renderer::IsLegacyOpenGL());
	EXPECT_TRUE(qvImplementation::Renderer::IsRendererAvailable());
	EXPECT_EQ(1u, CountOf(log, "Quorvel is using OpenGL ")) << "the renderer banner";

	// Stages with only a check run for one frame each, so the reference frame is drawn and checked
	// four times in all.
	handler.AddStage(Stage{ "draw", nullptr, nullptr, [&]() { DrawReferenceFrameAndCheck(path.name); } });
	//A few swapped frames, drawn the same each time.
	for (int frame = 0; frame < 3; ++frame)
	{
		handler.AddStage(Stage{ "redraw", nullptr, nullptr, [&]() { DrawReferenceFrameAndCheck(path.name); } });
	}
	application.Run();

	// Run ends only after the script completes. Closing appends OnWindowClose and then
	// OnGraphicsContextDestroyed, and the renderer is no longer available.
	EXPECT_TRUE(handler.IsScriptComplete());
	const std::vector<std::string> allCalls = { "CollectWindowProperties", "OnGraphicsContextCreated", "OnWindowOpen",
		"OnWindowClose", "OnGraphicsContextDestroyed" };
	EXPECT_EQ(allCalls, handler.GetCalls());
	EXPECT_FALSE(qvImplementation::Renderer::IsRendererAvailable());
	// The streamed message is only evaluated when the check fails, that is, when at least one
	// message exists.
	EXPECT_TRUE(mErrors.Messages().empty()) << mErrors.Messages().front();
	unsetenv("QUORVEL_FORCE_LEGACY_OPENGL");
	qvImplementation::SetModernContextRefused(false);
}

// Instances are named "modern" and "legacy" after the parameter's name field.
INSTANTIATE_TEST_SUITE_P(BothContexts, ContextPathTest,
	::testing::Values(ContextPathCase{ "modern", false }, ContextPathCase{ "legacy", true }),
	[](const ::testing::TestParamInfo<ContextPathCase>& info) { return std::string(info.param.name); });

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(RealtimeApplicationTest, KeyEventsReachTheKeyStateWithTheirEdges)
{
	ScriptedHandler handler(SmallWindow(60, 60));
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	application.Open();
	application.SetWindowTitle(UniqueTitle());

	//Space held over frames, then released.
	handler.AddStage(KeyStage("space down", XK_space, 0, true, Space));
	// The frame after the press: the key is still down, but the press edge lasts only one frame.
	handler.AddStage(Stage{ "space held", nullptr, nullptr, []() {
							   EXPECT_TRUE(Input::IsKeyDown(Space));
							   EXPECT_FALSE(Input::IsKeyPressed(Space));
						   } });
	handler.AddStage(KeyStage("space up", XK_space, 0, false, Space));
	// Likewise, the release edge is gone one frame after the release.
	handler.AddStage(Stage{ "space gone", nullptr, nullptr, []() { EXPECT_FALSE(Input::IsKeyReleased(Space)); } });

	//Keysyms as the server translates them: shifted symbols and the keypad without Num Lock read as
	//their plain keys.
	struct KeyCase
	{
		const char* name;
		KeySym keysym;
		unsigned int state;
		Key key;
	};
	// Each case gets a down stage and then an up stage, so every key ends released before the next
	// case starts.
	const KeyCase cases[] = {
		{ "letter", XK_a, 0, KeyA },
		{ "shifted letter", XK_a, ShiftMask, KeyA },
		{ "shift+1", XK_1, ShiftMask, Key1 },
		{ "keypad 5 without num lock", XK_KP_5, 0, Numpad5 },
		{ "keypad 5 with num lock", XK_KP_5, Mod2Mask, Numpad5 },
		{ "shifted bracket", XK_bracketleft, ShiftMask, LeftBracket },
		{ "return", XK_Return, 0, Enter },
		{ "keypad enter", XK_KP_Enter, 0, NumpadEnter },
		{ "page down", XK_Next, 0, PageDown },
		{ "F12", XK_F12, 0, F12 },
		{ "grave", XK_grave, 0, Tilde },
	};
	for (const KeyCase& keyCase : cases)
	{
		handler.AddStage(KeyStage(std::string(keyCase.name) + " down", keyCase.keysym, keyCase.state, true, keyCase.key));
		handler.AddStage(KeyStage(std::string(keyCase.name) + " up", keyCase.keysym, keyCase.state, false, keyCase.key));
	}

	//Either shift key drives the derived Shift.
	handler.AddStage(KeyStage("right shift down", XK_Shift_R, 0, true, RightShift));
	handler.AddStage(Stage{ "shift derived", nullptr, nullptr, []() { EXPECT_TRUE(Input::IsKeyDown(Shift)); } });
	// The release is sent with ShiftMask because Shift is held at the moment of release, as the
	// server would report it.
	handler.AddStage(KeyStage("right shift up", XK_Shift_R, ShiftMask, false, RightShift));
	handler.AddStage(Stage{ "shift gone", nullptr, nullptr, []() { EXPECT_FALSE(Input::IsKeyDown(Shift)); } });

	//Caps Lock down and up in separate frames flips its toggle state exactly once.
	handler.AddStage(KeyStage("caps lock down", XK_Caps_Lock, 0, true, CapsLock));
	handler.AddStage(Stage{ "caps toggled on", nullptr, nullptr, []() { EXPECT_TRUE(Input::IsKeyDown(CapsLockModifier)); } });
	// LockMask on the release matches the lock state the server reports after the press. The
	// toggle must stay on across the release.
	handler.AddStage(KeyStage("caps lock up", XK_Caps_Lock, LockMask, false, CapsLock));
	handler.AddStage(Stage{ "caps still on", nullptr, nullptr, []() { EXPECT_TRUE(Input::IsKeyDown(CapsLockModifier)); } });

	//Print Screen maps to nothing and is logged with its keysym.
	const std::string unhandledLine = "qvApplication: Linux unhandled KeyPress: 0x0000ff61\n";
	handler.AddStage(Stage{ "print screen",
		[&]() { mObserver.SendKey(ApplicationWindow(), XK_Print, 0, true); },
		[&]() { return std::string::npos != ReadLog().find(unhandledLine); },
		[]() { EXPECT_FALSE(Input::IsKeyDown(PrintScreen)); } });

	application.Run();
	EXPECT_TRUE(handler.IsScriptComplete());
	EXPECT_TRUE(mErrors.Messages().empty());
}

//--------------------------------------------------------------------------------------------------------------------//

// A frame of a slow renderer can outlast a tap: a press and its release read in one pass must still show.
TEST_F(RealtimeApplicationTest, TapsFasterThanTheFramesLoseNoEdgeNoToggleAndNoLetter)
{
	ScriptedHandler handler(SmallWindow(80, 80));
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	application.Open();
	application.SetWindowTitle(UniqueTitle());
	// The window must exist before any burst, because SendBurst looks it up only once.
	ASSERT_NE(0u, WaitForApplicationWindow());

	// Press and release go out together. The first stage waits for the press edge and the next for
	// the release edge, so both must show even if one pass reads the whole burst.
	handler.AddStage(Stage{ "space tapped", [&]() { SendBurst({ { XK_space, true }, { XK_space, false } }); },
		[]() { return Input::IsKeyPressed(Space); }, nullptr });
	handler.AddStage(Stage{ "space released", nullptr, []() { return Input::IsKeyReleased(Space); }, nullptr });

	handler.AddStage(Stage{ "clicked",
		[&]() {
			mObserver.SendButton(ApplicationWindow(), Button1, true);
			mObserver.SendButton(ApplicationWindow(), Button1, false);
			// XSync makes sure both button events have reached the server before the frame goes
			// on.
			XSync(mObserver.GetDisplay(), False);
		},
		[]() { return Input::IsKeyPressed(LeftMouse); }, nullptr });
	handler.AddStage(Stage{ "click released", nullptr, []() { return Input::IsKeyReleased(LeftMouse); }, nullptr });

	//A tapped lock key flips its toggle once; a second tap flips it back.
	for (const bool isOn : { true, false })
	{
		handler.AddStage(Stage{ "caps lock tapped", [&]() { SendBurst({ { XK_Caps_Lock, true }, { XK_Caps_Lock, false } }); },
			[]() { return Input::IsKeyPressed(CapsLock); }, nullptr });
		handler.AddStage(Stage{ "caps lock released", nullptr, []() { return Input::IsKeyReleased(CapsLock); },
			[=]() { EXPECT_EQ(isOn, Input::IsKeyDown(CapsLockModifier)); } });
	}

	//A word typed faster than the frames: every letter, in order, with the Shift of its own moment.
	std::string typed;
	handler.AddStage(Stage{ "typed",
		[&]() {
			SendBurst({ { XK_Shift_L, true }, { XK_t, true }, { XK_t, false }, { XK_Shift_L, false }, { XK_e, true }, { XK_e, false },
				{ XK_s, true }, { XK_s, false }, { XK_s, true }, { XK_s, false }, { XK_a, true }, { XK_a, false } });
		},
		[&]() {
			for (size_t index = 0; index < Input::GetKeyStrokeCount(); ++index)
			{
				const KeyStroke& stroke = Input::GetKeyStroke(index);
				if (stroke.key >= KeyA && stroke.key <= KeyZ)
				{
					// A letter is rebuilt from its key's offset from KeyA and the Shift state
					// recorded with that stroke. For example, KeyE with Shift up gives 'a' + 4,
					// which is 'e'; the first letter is capital because Left Shift is down around
					// it.
					typed += static_cast<char>(((true == stroke.isShiftDown) ? 'A' : 'a') + (stroke.key - KeyA));
				}
			}
			return typed.size() >= 5;
		},
		[&]() { EXPECT_EQ("Tessa", typed); } });
	// Waits until the last letter and Shift both read as up, so the burst has been fully
	// processed.
	handler.AddStage(Stage{ "keys up", nullptr, []() { return false == Input::IsKeyDown(KeyA) && false == Input::IsKeyDown(Shift); }, nullptr });

	application.Run();
	EXPECT_TRUE(handler.IsScriptComplete());
	EXPECT_TRUE(mErrors.Messages().empty());
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(RealtimeApplicationTest, MouseEventsReachPositionButtonsAndWheel)
{
	//Far from where the other tests' windows open.
	ScriptedHandler handler(SmallWindow(700, 500));
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	application.Open();
	application.SetWindowTitle(UniqueTitle());

	// The motion goes to (41, 33) in window coordinates. The frame it arrives in reports movement,
	// and the next frame, with no motion, reports none and writes 0 into both outputs, which start
	// at -1.
	handler.AddStage(Stage{ "motion",
		[&]() { mObserver.SendMotion(ApplicationWindow(), 41, 33); },
		[]() { int x = 0, y = 0; Input::GetMousePosition(x, y); return 41 == x && 33 == y; },
		[]() { int dx = 0, dy = 0; EXPECT_TRUE(Input::GetMouseMovement(dx, dy)); } });
	handler.AddStage(Stage{ "still", nullptr, nullptr, []() {
							   int dx = -1, dy = -1;
							   EXPECT_FALSE(Input::GetMouseMovement(dx, dy));
							   EXPECT_EQ(0, dx);
							   EXPECT_EQ(0, dy);
						   } });

	struct ButtonCase
	{
		unsigned int button;
		Key key;
	};
	const ButtonCase buttons[] = { { Button1, LeftMouse }, { Button2, Mouse3 }, { Button3, RightMouse } };
	for (const ButtonCase& button : buttons)
	{
		const std::string name = "button " + std::to_string(button.button);
		for (bool isPress : { true, false })
		{
			handler.AddStage(Stage{ name,
				[&, button, isPress]() { mObserver.SendButton(ApplicationWindow(), button.button, isPress); },
				[=]() { return isPress == Input::IsKeyDown(button.key); },
				[=]() {
					EXPECT_EQ(isPress, Input::IsKeyPressed(button.key)) << name;
					EXPECT_EQ(!isPress, Input::IsKeyReleased(button.key)) << name;
				} });
		}
	}

	//Wheel buttons turn the wheel on press; their releases change nothing.
	handler.AddStage(Stage{ "wheel up",
		[&]() { mObserver.SendButton(ApplicationWindow(), Button4, true); mObserver.SendButton(ApplicationWindow(), Button4, false); },
		[]() { return 0 != Input::GetMouseWheel(); },
		[]() { EXPECT_EQ(1, Input::GetMouseWheel()); EXPECT_FLOAT_EQ(1.0f, Input::GetMouseWheelDelta()); } });
	handler.AddStage(Stage{ "wheel rolled over", nullptr, nullptr, []() {
							   EXPECT_EQ(0, Input::GetMouseWheel());
							   EXPECT_FLOAT_EQ(0.0f, Input::GetMouseWheelDelta());
						   } });
	// Only a press is sent here, and it alone gives -1.
	handler.AddStage(Stage{ "wheel down",
		[&]() { mObserver.SendButton(ApplicationWindow(), Button5, true); },
		[]() { return 0 != Input::GetMouseWheel(); },
		[]() { EXPECT_EQ(-1, Input::GetMouseWheel()); EXPECT_FLOAT_EQ(-1.0f, Input::GetMouseWheelDelta()); } });

	application.Run();
	EXPECT_TRUE(handler.IsScriptComplete());
	EXPECT_TRUE(mErrors.Messages().empty());
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(RealtimeApplicationTest, PointerWarpMovesThePointerAndRecordsThePosition)
{
	ScriptedHandler handler(SmallWindow(80, 80));
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	application.Open();
	application.SetWindowTitle(UniqueTitle());

	// The position set here must show both in the library's own state and on the server, where
	// XQueryPointer reports it relative to the application window.
	Input::SetMousePosition(20, 30);
	int x = 0, y = 0;
	Input::GetMousePosition(x, y);
	EXPECT_EQ(20, x);
	EXPECT_EQ(30, y);

	Window rootReturn = 0, childReturn = 0;
	int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
	unsigned int mask = 0;
	ASSERT_TRUE(XQueryPointer(mObserver.GetDisplay(), ApplicationWindow(), &rootReturn, &childReturn,
		&rootX, &rootY, &windowX, &windowY, &mask));
	EXPECT_EQ(20, windowX);
	EXPECT_EQ(30, windowY);

	//The game's vector form rounds halves away from zero.
	Quorvel::Game::Input::SetMousePosition(Quorvel::Math::Vector2(10.5f, -2.5f));
	EXPECT_EQ(Quorvel::Math::Vector2(11.0f, -3.0f), Quorvel::Game::Input::GetMousePosition());

	// The application is closed without ever running its loop.
	application.Close();
	EXPECT_TRUE(mErrors.Messages().empty());
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(RealtimeApplicationTest, WindowManagerPingIsAnsweredAndCloseRequestEndsTheLoop)
{
	ScriptedHandler handler(SmallWindow(100, 100));
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	application.Open();
	application.SetWindowTitle(UniqueTitle());

	Display* observer = mObserver.GetDisplay();
	const Atom pingAtom = XInternAtom(observer, "_NET_WM_PING", False);
	// Selecting SubstructureNotify on the root lets this connection receive client messages sent
	// to the root with that mask, which is where the ping reply is expected.
	XSelectInput(observer, mObserver.GetRoot(), SubstructureNotifyMask);

	handler.AddStage(Stage{ "ping",
		[&]() { mObserver.SendProtocol(ApplicationWindow(), "_NET_WM_PING"); },
		[&]() {
			// Drains pending events until it finds the ping reply, which must be addressed to the
			// root. Any other event is discarded.
			while (0 != XPending(observer))
			{
				XEvent event;
				XNextEvent(observer, &event);
				if (ClientMessage == event.type && static_cast<Atom>(event.xclient.data.l[0]) == pingAtom)
				{
					EXPECT_EQ(mObserver.GetRoot(), event.xclient.window);
					return true;
				}
			}
			return false;
		},
		nullptr });

	// Stays -1 unless the close stage's action ran. A value above 0 shows the loop had already
	// updated when the close request was sent.
	int updatesWhenAsked = -1;
	handler.AddStage(Stage{ "close request",
		[&]() { mObserver.SendProtocol(ApplicationWindow(), "WM_DELETE_WINDOW"); updatesWhenAsked = handler.GetUpdateCount(); },
		[]() { return false; },
		nullptr });
	//The close stage never completes by itself: only the loop ending stops it.
	application.Run();

	EXPECT_FALSE(handler.IsScriptComplete()) << "the loop ran to the frame limit instead of closing";
	EXPECT_GT(updatesWhenAsked, 0);
	// The last two callbacks must be the window close and then the context teardown.
	EXPECT_EQ("OnWindowClose", handler.GetCalls()[handler.GetCalls().size() - 2]);
	EXPECT_EQ("OnGraphicsContextDestroyed", handler.GetCalls().back());
	// After the loop ends, no window with this title remains on the server.
	EXPECT_EQ(0u, mObserver.FindWindow(UniqueTitle())) << "the window is destroyed";
	EXPECT_TRUE(mErrors.Messages().empty());
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(RealtimeApplicationTest, InterruptSignalEndsTheLoopBeforeTheNextUpdate)
{
	ScriptedHandler handler(SmallWindow(120, 120));
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	application.Open();

	handler.AddStage(Stage{ "frame 1", nullptr, nullptr, nullptr });
	handler.AddStage(Stage{ "frame 2", nullptr, nullptr, nullptr });
	// SIGINT is raised during the third update, and the loop must stop before a fourth, so the
	// count is exactly 3 and the "never" stage never runs.
	handler.AddStage(Stage{ "interrupt", nullptr, nullptr, []() { raise(SIGINT); } });
	handler.AddStage(Stage{ "never", nullptr, nullptr, []() { ADD_FAILURE() << "updated after SIGINT"; } });
	application.Run();

	EXPECT_EQ(3, handler.GetUpdateCount());
	EXPECT_EQ("OnGraphicsContextDestroyed", handler.GetCalls().back());
	EXPECT_TRUE(mErrors.Messages().empty());
}

// The X server going away under a running window (a session that ends, a server that dies) ends the process at
// once with status 1 and one log line, not through the exit that runs every library's clean-up (it crashed).
TEST(RealtimeApplicationDisplayLossTest, ALostXServerEndsTheProcessWithALogLineAndNoCrash)
{
	// The display is held in a unique_ptr so reset() can end it while the child is still drawing.
	std::unique_ptr<TestSupport::PrivateDisplay> display(new TestSupport::PrivateDisplay());
	ASSERT_FALSE(display->GetName().empty()) << "no X server of the test's own";
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string logPath = directory.GetPath() + "log.txt";
	const std::string openedPath = directory.GetPath() + "opened";

	// The child runs the application on the private display. The parent waits until the child's
	// first frame has written the marker file.
	const pid_t child = fork();
	ASSERT_LE(0, child);
	if (0 == child)
	{
		setenv("DISPLAY", display->GetName().c_str(), 1);
		Quorvel::Core::Debug::OpenLogFile(logPath);
		ScriptedHandler handler(SmallWindow(60, 60));
		RealtimeApplication application(&handler);
		handler.SetApplication(&application);
		application.Open();
		// Frames go on until the server is gone (the stage never arrives; its frame limit is far away).
		handler.AddStage(Stage{ "opened", [&]() { TestSupport::WriteWholeFile(openedPath, "opened"); }, []() { return false; }, nullptr });
		application.Run();
		// _exit skips atexit handlers and gtest's own teardown in the child. Reaching it would
		// give status 0, so the expected status 1 shows the lost-server path ended the process.
		_exit(0);
	}

	ASSERT_TRUE(TestSupport::WaitUntil([&]() { return TestSupport::FileExists(openedPath); })) << "the window never ran";
	// Resetting the display takes the X server away from under the running child.
	display.reset();
	int status = 0;
	ASSERT_EQ(child, waitpid(child, &status, 0));
	// WIFEXITED is false when a signal ended the child, and the message then names that signal.
	ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
	EXPECT_EQ(1, WEXITSTATUS(status));
	const std::string log = TestSupport::ReadWholeFile(logPath);
	EXPECT_NE(std::string::npos, log.find("The connection to the X server was lost; the game ends.\n")) << log;
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(RealtimeApplicationTest, ResizeNotifiesTheHandlerButAMoveDoesNot)
{
	ScriptedHandler handler(SmallWindow(140, 140));
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	application.Open();
	application.SetWindowTitle(UniqueTitle());

	// Right after Open, the screen size matches the requested 320x240.
	EXPECT_EQ(320, Quorvel::Graphics::ScreenWidth());
	EXPECT_EQ(240, Quorvel::Graphics::ScreenHeight());

	// The resize comes from the observer's connection, and XFlush sends it at once. The first
	// recorded resize must be 400x300, and the screen size and GL viewport must follow it.
	handler.AddStage(Stage{ "resize",
		[&]() { XResizeWindow(mObserver.GetDisplay(), ApplicationWindow(), 400, 300); XFlush(mObserver.GetDisplay()); },
		[&]() { return false == handler.GetResizes().empty(); },
		[&]() {
			EXPECT_EQ(std::make_pair(400, 300), handler.GetResizes().front());
			EXPECT_EQ(400, Quorvel::Graphics::ScreenWidth());
			EXPECT_EQ(300, Quorvel::Graphics::ScreenHeight());
			GLint viewport[4] = { 0, 0, 0, 0 };
			glGetIntegerv(GL_VIEWPORT, viewport);
			EXPECT_EQ(400, viewport[2]);
			EXPECT_EQ(300, viewport[3]);
		} });

	//Events reach the window in the order the server made them: once the marker key is down, the move
	//before it has been processed.
	handler.AddStage(Stage{ "move",
		[&]() {
			// The move is sent before the marker key, so by the time KeyM reads as down, the move
			// has been processed, and the resize list must still hold only one entry.
			XMoveWindow(mObserver.GetDisplay(), ApplicationWindow(), 160, 150);
			mObserver.SendKey(ApplicationWindow(), XK_m, 0, true);
		},
		[]() { return Input::IsKeyDown(KeyM); },
		[&]() { EXPECT_EQ(1u, handler.GetResizes().size()); } });

	application.Run();
	EXPECT_TRUE(handler.IsScriptComplete());
	EXPECT_TRUE(mErrors.Messages().empty());
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(RealtimeApplicationTest, FixedSizeWindowAndItsReplacementKeepHintsProtocolsAndTitle)
{
	ScriptedHandler handler(SmallWindow(180, 180));
	// Resizability is set before Open, so the first window gets fixed hints with min and max equal
	// to the requested size.
	handler.SetResizable(false);
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	application.Open();
	application.SetWindowTitle(UniqueTitle());

	const std::vector<std::string> protocols = { "WM_DELETE_WINDOW", "_NET_WM_PING" };
	const Window first = ApplicationWindow();
	ASSERT_NE(0u, first);
	EXPECT_EQ(protocols, mObserver.GetProtocols(first));
	XSizeHints hints = mObserver.GetSizeHints(first);
	// Exactly these four flags, and no others, must be set.
	EXPECT_EQ(PSize | PMinSize | PMaxSize | PBaseSize, hints.flags);
	EXPECT_EQ(320, hints.min_width);
	EXPECT_EQ(320, hints.max_width);
	EXPECT_EQ(240, hints.min_height);
	EXPECT_EQ(240, hints.max_height);

	WindowProperties larger = SmallWindow(180, 180);
	larger.width = 400;
	larger.height = 300;
	// New properties replace the context: the handler sees a destroy and a create, with no window
	// close or open between them.
	application.SetWindowProperties(larger);
	const std::vector<std::string> calls = { "CollectWindowProperties", "OnGraphicsContextCreated", "OnWindowOpen",
		"OnGraphicsContextDestroyed", "OnGraphicsContextCreated" };
	EXPECT_EQ(calls, handler.GetCalls());

	//The 3.2 context replaces the window; the replacement must close and size like the first.
	const Window second = ApplicationWindow();
	ASSERT_NE(0u, second) << "the replacement window lost its title";
	EXPECT_NE(first, second);
	EXPECT_EQ(protocols, mObserver.GetProtocols(second));
	hints = mObserver.GetSizeHints(second);
	// The replacement's fixed hints follow the new 400x300 size.
	EXPECT_EQ(400, hints.min_width);
	EXPECT_EQ(400, hints.max_width);
	EXPECT_EQ(300, hints.max_height);
	EXPECT_TRUE(IsCoreProfile());

	// A key and a close request sent to the new window prove that it receives input and honours
	// the delete protocol.
	handler.AddStage(KeyStage("key to the new window", XK_z, 0, true, KeyZ));
	handler.AddStage(Stage{ "close request",
		[&]() { mObserver.SendProtocol(ApplicationWindow(), "WM_DELETE_WINDOW"); },
		[]() { return false; }, nullptr });
	application.Run();

	EXPECT_EQ("OnGraphicsContextDestroyed", handler.GetCalls().back());
	EXPECT_EQ(0u, mObserver.FindWindow(UniqueTitle()));
	EXPECT_TRUE(mErrors.Messages().empty());
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(RealtimeApplicationTest, FullScreenModeTakesTheScreenSizeAtTheOrigin)
{
	// A full-screen request sets no size of its own; the logged size must be the default screen's.
	ScriptedHandler handler{ WindowProperties(FullScreen) };
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);
	application.Open();
	application.SetWindowTitle(UniqueTitle());

	Display* observer = mObserver.GetDisplay();
	const int screenWidth = DisplayWidth(observer, DefaultScreen(observer));
	const int screenHeight = DisplayHeight(observer, DefaultScreen(observer));
	const std::string expected = "qvi_linux Collected Window Properties: FullScreen " +
		std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
	EXPECT_NE(std::string::npos, ReadLog().find(expected));

	XWindowAttributes attributes;
	// The window must cover the whole default screen from its origin.
	ASSERT_TRUE(XGetWindowAttributes(observer, ApplicationWindow(), &attributes));
	EXPECT_EQ(0, attributes.x);
	EXPECT_EQ(0, attributes.y);
	EXPECT_EQ(screenWidth, attributes.width);
	EXPECT_EQ(screenHeight, attributes.height);

	// The primary monitor resolution reported by the library must match the default screen's size.
	const WindowProperties screen = qvImplementation::GetResolutionOfPrimaryMonitor();
	EXPECT_EQ(screenWidth, screen.width);
	EXPECT_EQ(screenHeight, screen.height);

	application.Close();
	EXPECT_TRUE(mErrors.Messages().empty());
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(RealtimeApplicationTest, MisuseIsReportedAndAFailedOpenLeavesNothingToRun)
{
	ScriptedHandler handler(SmallWindow(200, 200));
	RealtimeApplication application(&handler);
	handler.SetApplication(&application);

	// Before Open, the title change and Run are misuse, and both message boxes answer 1 without a
	// window.
	application.SetWindowTitle("too early");
	application.Run();
	EXPECT_EQ(1, application.ShowMessageBox("title", "message"));
	EXPECT_EQ(1, application.ShowOkayCancelMessageBox("title", "message"));

	//No server answers on this display: opening reports, and the following run reports the missing display.
	const std::string display = getenv("DISPLAY");
	setenv("DISPLAY", ":65000", 1);
	application.Open();
	setenv("DISPLAY", display.c_str(), 1);
	application.Run();
	// No update runs after a failed Open.
	EXPECT_EQ(0, handler.GetUpdateCount());

	const std::vector<std::string> expected = {
		"qvExternalError: This cannot be called until after the Window/Application is opened.",
		"qvInternalError: ApplicationHandler attempted to change between Open and Run.",
		"qvInternalError: Expected valid display pointer.",
		"qvInternalError: Could not open display with XOpenDisplay()",
		"qvInternalError: Expected valid display pointer.",
	};
	// The reports must be exactly these, in this order.
	EXPECT_EQ(expected, mErrors.Messages());

	//The handler is kept: opening again is a second application, reported but carried out.
	mErrors.Clear();
	// After Clear, a second Open on the real display adds exactly one report, yet the application
	// still opens, and Close tears it down.
	application.Open();
	ASSERT_EQ(1u, mErrors.Messages().size());
	EXPECT_EQ("qvExternalError: Quorvel currently supports only a single application at a time.", mErrors.Messages()[0]);
	application.Close();
}
