/*
 * Runs the one window on X11 with GLX. Open connects to the display and creates a window with a
 * legacy GL context. It then tries a 3.2 core context and a 3.2 compatibility context, and
 * replaces the window on the chosen configuration's visual when one is granted. Run loops until
 * the quit flag or the handler stops it: it updates input, applies the events already queued,
 * calls the handler's update and swaps buffers. Close destroys the context, window, colormap,
 * visual and display in that order. All state is file-global, so Open, Run and Close serve one
 * handler at a time, in that order.
 */
#include "quorvel/application/implementation/linux/qvi_realtime_linux_application.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/application/qv_key.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

#include <GL/glew.h>
#include <GL/glxew.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unistd.h>

#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/implementation/qvi_screen_size.h"

using Quorvel::Application::ApplicationHandlerInterface;
using Quorvel::Application::Key;
using Quorvel::Application::WindowMode;
using Quorvel::Application::WindowProperties;

namespace
{
	// Chooses the profile bit put into the context attributes: Compatibility gets the
	// compatibility bit, anything else gets the core bit.
	enum class ContextProfile
	{
		Core,
		Compatibility
	};

	struct ContextRequest
	{
		ContextProfile profile;
		int majorVersion;
		int minorVersion;
	};

	// CreateGLContext tries these in order and stops at the first one granted, so 3.2 core is
	// preferred and 3.2 compatibility is the fallback. If both are refused, the legacy context
	// made by glXCreateContext stays in use.
	const ContextRequest theContextRequests[] = {
		{ ContextProfile::Core, 3, 2 },
		{ ContextProfile::Compatibility, 3, 2 },
	};

	// Open resets the title to this name, so a title set during an earlier run does not carry over
	// to a new window.
	const char* const theDefaultWindowName = "Quorvel Project";

	//The window event mask: keys, buttons, crossing, motion, exposure, structure and focus (0x22807F).
	const long theWindowEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
		EnterWindowMask | LeaveWindowMask | PointerMotionMask | ExposureMask | StructureNotifyMask | FocusChangeMask;
	// The build fails if a mask bit is added or dropped without the stated value being updated to
	// match.
	static_assert(0x22807F == theWindowEventMask, "the window listens for exactly these events");

	// Null before Open and after Close. Open checks it to refuse a second open, and most entry
	// points return early when it is null.
	Display* theDisplay = nullptr;
	Window theWindow = 0;
	Colormap theColormap = 0;
	int theDefaultScreen = 0;
	XVisualInfo* theVisualInfo = nullptr; //Owned: freed with XFree when replaced or closed.
	GLXContext theContext = nullptr; //The context current on theWindow.
	GLXContext theModernContext = nullptr; //A 3.2 context between its creation and its adoption.

	volatile sig_atomic_t theQuitFlag = 0; //Written by the SIGINT handler.
	// True from the start of Run until Close. Run reads it after the handler's update to notice a
	// close made from inside that update.
	bool theRunningFlag = false;
	ApplicationHandlerInterface* theHandler = nullptr; //Not owned; kept after close.

	// Interned by Open for each display. ApplyFullScreen treats a zero atom as unavailable.
	Atom theProtocolsAtom = 0;
	Atom theDeleteWindowAtom = 0;
	Atom thePingAtom = 0;
	Atom theBypassCompositorAtom = 0;
	Atom theWindowStateAtom = 0;
	Atom theFullScreenStateAtom = 0;

	// Maps an X keysym, widened to 64 bits, to the engine's key. Several keysyms may share one
	// key, and a keysym not found here is only logged on press.
	std::map<uint64_t, Key> theKeyTable;

	//Given to a window that replaces the current one so the user's title survives.
	std::string theWindowTitle = theDefaultWindowName;

	//X errors raised while a context is requested are caught here instead of ending the process, so a
	//refused request can fall back to the next one.
	bool theContextErrorOccurred = false;

	// Installed only while a ScopedContextErrorTrap exists. Replacing the default handler is what
	// keeps Xlib from ending the process on the error; the return value is ignored.
	int CatchContextError(Display* display, XErrorEvent* errorEvent)
	{
		theContextErrorOccurred = true;
		return 0;
	}

	// Catches X errors for its own lifetime and restores whichever handler was installed before.
	// Everything sent while it exists counts toward HasFailed.
	class ScopedContextErrorTrap
	{
	public:
		explicit ScopedContextErrorTrap(Display* display) :
			mDisplay(display)
		{
			// Waits for the server first, so an error from an earlier, unrelated request reaches
			// the old handler instead of being counted as this trap's failure.
			XSync(mDisplay, False);
			theContextErrorOccurred = false;
			mPreviousHandler = XSetErrorHandler(&CatchContextError);
		}

		~ScopedContextErrorTrap(void)
		{
			// Syncs before restoring, so an error from a trapped request still arrives while the
			// catching handler is installed.
			XSync(mDisplay, False);
			XSetErrorHandler(mPreviousHandler);
		}

		// Waits for the server's answer to everything sent so far, then tells whether it was an error.
		bool HasFailed(void)
		{
			XSync(mDisplay, False);
			return theContextErrorOccurred;
		}

	private:
		Display* mDisplay;
		int (*mPreviousHandler)(Display*, XErrorEvent*);
	};

	// Only sets a sig_atomic_t flag, which is all a signal handler may safely touch. Run reads the
	// flag after each batch of events and closes the application.
	void OnInterruptSignal(int signalNumber)
	{
		theQuitFlag = 1;
	}

	//Xlib ends the process when the connection to the X server breaks, and its default path runs every static
	//destructor while the sound and GL libraries still have threads running: the process crashed on its way out.
	//With no window left there is nothing more to do, so the process ends at once, its log and output flushed.
	int OnDisplayConnectionLost(Display* display)
	{
		// _exit skips atexit handlers and static destructors, so the log file is closed and every
		// stdio stream is flushed here first; nothing else would do it.
		Quorvel::Core::Debug::Log("qvi_linux The connection to the X server was lost; the game ends.\n");
		Quorvel::Core::Debug::CloseLogFile();
		fflush(nullptr);
		_exit(1);
	}

	//Set only by tests; the game always asks for the 3.2 context.
	bool theIsModernContextRefused = false;

	//What the current context was made with: the window properties' vertical-sync flag, and the swap interval the
	//driver was given for it (-1 when it offers no swap control, so its own default holds).
	bool theIsVerticalSyncRequested = true;
	int theSwapInterval = -1;

	// Used only for the log. Any mode other than the two full-screen ones reads as Windowed.
	const char* WindowModeText(const WindowMode& mode)
	{
		switch (mode)
		{
		case Quorvel::Application::FullScreen: return "FullScreen";
		case Quorvel::Application::ExclusiveFullScreen: return "Exclusive FullScreen";
		default: return "Windowed";
		}
	}

	//The window size lives with the graphics' screen-size queries, which read it.
	void StoreWindowSize(const uint16_t& width, const uint16_t& height)
	{
		qvImplementation::SetScreenSize(width, height);
	}

	//--------------------------------------------------------------------------------------------------------------//

	void AddKey(KeySym keysym, Key key)
	{
		// A later AddKey for the same keysym replaces the earlier mapping.
		theKeyTable[static_cast<uint64_t>(keysym)] = key;
	}

	// Rebuilds the table from scratch, so each Open gets the same table. The ranges rely on
	// keysyms and Key values both being consecutive: for index 3, XK_0 + 3 is the keysym for '3'
	// and maps to Key0 + 3.
	void CreateKeyTable(void)
	{
		using namespace Quorvel::Application;
		theKeyTable.clear();

		for (int index = 0; index < 10; ++index)
		{
			AddKey(XK_0 + index, static_cast<Key>(Key0 + index));
			AddKey(XK_KP_0 + index, static_cast<Key>(Numpad0 + index));
		}

		for (int index = 0; index < 26; ++index)
		{
			AddKey(XK_A + index, static_cast<Key>(KeyA + index));
			// Upper- and lower-case letters map to the same key, so Shift never changes which
			// letter key is reported.
			AddKey(XK_a + index, static_cast<Key>(KeyA + index));
		}

		for (int index = 0; index < 12; ++index)
		{
			// Covers F1 to F12 only; higher function keys fall through to the unhandled-key log.
			AddKey(XK_F1 + index, static_cast<Key>(F1 + index));
		}

		AddKey(XK_BackSpace, Backspace);
		AddKey(XK_space, Space);
		AddKey(XK_Escape, Escape);
		AddKey(XK_Return, Enter);
		AddKey(XK_Tab, Tab);

		AddKey(XK_Up, UpArrow);
		AddKey(XK_Down, DownArrow);
		AddKey(XK_Left, LeftArrow);
		AddKey(XK_Right, RightArrow);

		AddKey(XK_Insert, Insert);
		AddKey(XK_Delete, Delete);
		AddKey(XK_Home, Home);
		AddKey(XK_End, End);
		// Prior and Next are X's names for Page Up and Page Down.
		AddKey(XK_Prior, PageUp);
		AddKey(XK_Next, PageDown);

		AddKey(XK_Num_Lock, NumLock);
		AddKey(XK_Caps_Lock, CapsLock);
		AddKey(XK_Scroll_Lock, ScrollLock);
		AddKey(XK_Pause, Pause);

		AddKey(XK_Shift_L, LeftShift);
		AddKey(XK_Shift_R, RightShift);
		AddKey(XK_Control_L, LeftControl);
		AddKey(XK_Control_R, RightControl);
		AddKey(XK_Alt_L, LeftAlt);
		AddKey(XK_Alt_R, RightAlt);

		//The keypad reads as digits whether Num Lock is on or off.
		const KeySym keypadWithoutNumLock[10] = { XK_KP_Insert, XK_KP_End, XK_KP_Down, XK_KP_Next, XK_KP_Left,
			XK_KP_Begin, XK_KP_Right, XK_KP_Home, XK_KP_Up, XK_KP_Prior };
		// Entry i is the keysym that keypad digit i sends with Num Lock off; for example, entry 0,
		// Insert, maps to Numpad0.
		for (int index = 0; index < 10; ++index)
		{
			AddKey(keypadWithoutNumLock[index], static_cast<Key>(Numpad0 + index));
		}

		// The keypad point sends Delete with Num Lock off and Decimal with it on, and both map to
		// the same key.
		AddKey(XK_KP_Delete, NumpadPeriod);
		AddKey(XK_KP_Decimal, NumpadPeriod);
		AddKey(XK_KP_Divide, NumpadDivide);
		AddKey(XK_KP_Multiply, NumpadMultiply);
		AddKey(XK_KP_Subtract, NumpadSubtract);
		AddKey(XK_KP_Add, NumpadAdd);
		AddKey(XK_KP_Enter, NumpadEnter);

		//A shifted symbol reads as its unshifted key.
		AddKey(XK_grave, Tilde);
		// Each unshifted and shifted keysym of one physical key maps to the same key, because
		// XLookupString reports the symbol after Shift.
		AddKey(XK_asciitilde, Tilde);
		AddKey(XK_minus, Minus);
		AddKey(XK_underscore, Minus);
		AddKey(XK_equal, Plus);
		AddKey(XK_plus, Plus);
		AddKey(XK_bracketleft, LeftBracket);
		AddKey(XK_braceleft, LeftBracket);
		AddKey(XK_bracketright, RightBracket);
		AddKey(XK_braceright, RightBracket);
		AddKey(XK_backslash, Backslash);
		AddKey(XK_bar, Backslash);
		AddKey(XK_semicolon, Colon);
		AddKey(XK_colon, Colon);
		AddKey(XK_apostrophe, Quote);
		AddKey(XK_quotedbl, Quote);
		AddKey(XK_comma, Comma);
		AddKey(XK_less, Comma);
		AddKey(XK_period, Period);
		AddKey(XK_greater, Period);
		AddKey(XK_slash, Slash);
		AddKey(XK_question, Slash);

		//The shifted digits of a US layout.
		const KeySym shiftedDigits[10] = { XK_exclam, XK_at, XK_numbersign, XK_dollar, XK_percent,
			XK_asciicircum, XK_ampersand, XK_asterisk, XK_parenleft, XK_parenright };
		// Shifted 1 to 9 map to Key1 to Key9. The tenth entry, shifted 0, is handled after the
		// loop because Key0 comes before Key1, not after Key9.
		for (int index = 0; index < 9; ++index)
		{
			AddKey(shiftedDigits[index], static_cast<Key>(Key1 + index));
		}
		AddKey(shiftedDigits[9], Key0);
	}

	//--------------------------------------------------------------------------------------------------------------//

	// A lock key's toggle flips once each time the key really goes down; the repeats of a held key do not count.
	void ToggleLockModifier(const Key& lockKey)
	{
		using namespace Quorvel::Application;
		// Only the three lock keys own a modifier; for every other key this returns without
		// touching the input state.
		Key modifier = kUnknownKey;
		switch (lockKey)
		{
		case CapsLock: modifier = CapsLockModifier; break;
		case ScrollLock: modifier = ScrollLockModifier; break;
		case NumLock: modifier = NumLockModifier; break;
		default: return;
		}
		// Reads the state after this frame's events so far, so two separate presses of Caps Lock
		// in one frame toggle it twice and leave it as before.
		if (true == qvImplementation::IsKeyDownAfterEvents(modifier))
		{
			qvImplementation::ReleaseKey(modifier);
		}
		else
		{
			qvImplementation::PressKey(modifier);
		}
	}

	// Follows the two keys event by event, so the either-side key shows its edges in the frames theirs show.
	void DeriveEitherKey(const Key& leftKey, const Key& rightKey, const Key& eitherKey)
	{
		// Both sides are read after the current event, so releasing one of two held Shift keys
		// leaves Shift down.
		if (true == qvImplementation::IsKeyDownAfterEvents(rightKey) || true == qvImplementation::IsKeyDownAfterEvents(leftKey))
		{
			qvImplementation::PressKey(eitherKey);
		}
		else
		{
			qvImplementation::ReleaseKey(eitherKey);
		}
	}

	// The either-side keys are never in the key table, so these calls are the only place they are
	// pressed or released.
	void UpdateModifierKeys(void)
	{
		using namespace Quorvel::Application;
		DeriveEitherKey(LeftControl, RightControl, Control);
		DeriveEitherKey(LeftShift, RightShift, Shift);
		DeriveEitherKey(LeftAlt, RightAlt, Alt);
	}

	//--------------------------------------------------------------------------------------------------------------//

	void ApplyFullScreen(void)
	{
		// Asks a compositor to leave the window unredirected; the value 1 requests the bypass.
		if (0 != theBypassCompositorAtom)
		{
			const unsigned long bypass = 1;
			XChangeProperty(theDisplay, theWindow, theBypassCompositorAtom, XA_CARDINAL, 32, PropModeReplace,
				reinterpret_cast<const unsigned char*>(&bypass), 1);
		}

		if (0 != theWindowStateAtom && 0 != theFullScreenStateAtom)
		{
			// A _NET_WM_STATE client message to the root window asks the window manager to change
			// the state. The fields are: action 1 (add), the full-screen atom, no second property,
			// and source 1.
			XEvent event;
			memset(&event, 0, sizeof(event));
			event.xclient.type = ClientMessage;
			event.xclient.window = theWindow;
			event.xclient.message_type = theWindowStateAtom;
			event.xclient.format = 32;
			event.xclient.data.l[0] = 1; //add the state
			event.xclient.data.l[1] = static_cast<long>(theFullScreenStateAtom);
			event.xclient.data.l[2] = 0;
			event.xclient.data.l[3] = 1; //asked for by a normal application
			event.xclient.data.l[4] = 0;

			// Sent with both substructure masks so the window manager, which selects redirect on
			// the root window, receives it.
			const Status sent = XSendEvent(theDisplay, RootWindow(theDisplay, theDefaultScreen), False,
				SubstructureRedirectMask | SubstructureNotifyMask, &event);
			qv_error_if(0 == sent, "qvInternalError: Failed to set fullscreen _NET_WM_STATE event.");
		}
		else
		{
			qv_error("qvInternalError: Could not set fullscreen, required atoms are missing.");
		}
	}

	// Every window the application shows gets the size hints and the close and ping protocols, including
	// one that replaced an earlier window when the context was re-created.
	void ApplySizeHints(const uint16_t& width, const uint16_t& height)
	{
		// PSize alone only suggests a size. When the handler is not resizable, equal minimum,
		// maximum and base sizes pin the window; for example, 1280 × 720 becomes both the minimum
		// and the maximum.
		XSizeHints* sizeHints = XAllocSizeHints();
		if (nullptr != sizeHints)
		{
			sizeHints->flags = PSize;
			sizeHints->width = width;
			sizeHints->height = height;
			// theHandler must be set here; Open and SetWindowProperties call this only after it is
			// set.
			if (false == theHandler->IsResizable())
			{
				sizeHints->flags |= PMinSize | PMaxSize | PBaseSize;
				sizeHints->min_width = sizeHints->max_width = sizeHints->base_width = width;
				sizeHints->min_height = sizeHints->max_height = sizeHints->base_height = height;
			}
			XSetWMNormalHints(theDisplay, theWindow, sizeHints);
			XFree(sizeHints);
		}
	}

	void ApplyWindowProtocols(void)
	{
		// WM_DELETE_WINDOW turns the close button into a ClientMessage, which ProcessXEvent turns
		// into a quit. _NET_WM_PING lets the window manager check that the application still
		// answers.
		Atom protocols[2] = { theDeleteWindowAtom, thePingAtom };
		qv_error_if(0 == XSetWMProtocols(theDisplay, theWindow, protocols, 2),
			"qvInternalError: Failed to setup Window Message Protocols.");
	}

	//--------------------------------------------------------------------------------------------------------------//

	bool FindBestFBC(const int* attributes, GLXFBConfig& bestConfiguration)
	{
		Quorvel::Core::Debug::LogIf(true, "qvi_linux FindBestFBC Start.\n");

		int glxMajor = 0;
		int glxMinor = 0;
		if (False == glXQueryVersion(theDisplay, &glxMajor, &glxMinor))
		{
			Quorvel::Core::Debug::LogIf(true, "Unable to query gl version with glXQueryVersion.");
			return false;
		}

		// Framebuffer configurations need GLX 1.3 or later. A server reporting 1.2, for example,
		// fails here and the 3.2 context is never requested.
		if (glxMajor < 1 || (1 == glxMajor && glxMinor < 3))
		{
			Quorvel::Core::Debug::LogIf(true, "FrameBuffer Configurations were added in GLX version 1.3.");
			return false;
		}

		int configurationCount = 0;
		// The call sets the count. The returned array is released with XFree below, once the
		// chosen entry has been copied out.
		GLXFBConfig* configurations = glXChooseFBConfig(theDisplay, theDefaultScreen, attributes, &configurationCount);
		if (nullptr == configurations)
		{
			return false;
		}

		int bestIndex = -1;
		int bestSamples = -1;
		// Keeps the first configuration that has a visual, then switches only to one with sample
		// buffers and more samples. With samples 0, 4 and 8 (the last two with buffers), the
		// 8-sample configuration wins. A configuration without a visual is never chosen.
		for (int index = 0; index < configurationCount; ++index)
		{
			XVisualInfo* visualInfo = glXGetVisualFromFBConfig(theDisplay, configurations[index]);
			if (nullptr == visualInfo)
			{
				continue;
			}

			int sampleBuffers = 0;
			int samples = 0;
			glXGetFBConfigAttrib(theDisplay, configurations[index], GLX_SAMPLE_BUFFERS, &sampleBuffers);
			glXGetFBConfigAttrib(theDisplay, configurations[index], GLX_SAMPLES, &samples);

			if (bestIndex < 0 || (0 != sampleBuffers && samples > bestSamples))
			{
				bestIndex = index;
				bestSamples = samples;
			}

			XFree(visualInfo);
		}

		if (bestIndex >= 0)
		{
			bestConfiguration = configurations[bestIndex];
		}
		XFree(configurations);
		return bestIndex >= 0;
	}

	bool TryGLContext(const ContextRequest& request, GLXFBConfig configuration)
	{
		Quorvel::Core::Debug::LogIf(true, "qvi_linux TryGLContext Start.\n");

		int majorVersion = request.majorVersion;
		int minorVersion = request.minorVersion;
		if (true == theIsModernContextRefused)
		{ //No driver grants this, so the request fails the way a real refusal does.
			majorVersion = 99;
			minorVersion = 0;
		}

		// Profile bit, then major and minor version; None ends the list the driver reads.
		const int contextAttributes[] = {
			GLX_CONTEXT_PROFILE_MASK_ARB, (ContextProfile::Compatibility == request.profile) ? GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB : GLX_CONTEXT_CORE_PROFILE_BIT_ARB,
			GLX_CONTEXT_MAJOR_VERSION_ARB, majorVersion,
			GLX_CONTEXT_MINOR_VERSION_ARB, minorVersion,
			None
		};

		// glewInit loads this pointer. CreateGLContext runs glewInit on the legacy context before
		// any TryGLContext call.
		if (nullptr == glXCreateContextAttribsARB)
		{
			Quorvel::Core::Debug::LogIf(true, "qvInternalError: Was unable to find/use glXCreateContextAttribsARB function.");
			return false;
		}

		ScopedContextErrorTrap errorTrap(theDisplay);
		// No shared context, and direct rendering is requested. A refusal may show up as an X
		// error, a null result or both, so both are checked.
		GLXContext context = glXCreateContextAttribsARB(theDisplay, configuration, nullptr, True, contextAttributes);
		if (true == errorTrap.HasFailed())
		{ //A context made despite an error is not trusted.
			if (nullptr != context)
			{
				glXDestroyContext(theDisplay, context);
			}
			return false;
		}

		if (nullptr == context)
		{
			return false;
		}

		// Held aside rather than made current: the legacy context and its window stay in use until
		// CreateGLContext replaces the window.
		theModernContext = context;
		return true;
	}

	bool CreateGLContext(const WindowProperties& properties)
	{
		{
			// The trap is scoped to this block, so it is gone before TryGLContext installs its
			// own.
			ScopedContextErrorTrap errorTrap(theDisplay);
			// The legacy context uses the visual picked in Open. It must be current before
			// glewInit can load the ARB entry points needed for the 3.2 request.
			theContext = glXCreateContext(theDisplay, theVisualInfo, nullptr, True);
			if (true == errorTrap.HasFailed() && nullptr != theContext)
			{
				glXDestroyContext(theDisplay, theContext);
				theContext = nullptr;
			}
		}

		if (nullptr == theContext)
		{
			qv_error("qvInternalError: Failed to create OpenGL Context");
			return false;
		}

		glXMakeCurrent(theDisplay, theWindow, theContext);
		// glewExperimental makes GLEW load entry points without relying on the extension list,
		// which core contexts do not report the old way.
		glewExperimental = GL_TRUE;
		const GLenum glewResult = glewInit();
		if (GLEW_OK != glewResult)
		{
			qv_error("qvInternalError: Could not initialize glew. Error code: %s", std::to_string(glewResult).c_str());
			return false;
		}

		// Asks for 8 bits per colour channel and alpha, 24-bit depth, 8-bit stencil and double
		// buffering on a true-colour window visual.
		const int frameBufferAttributes[] = {
			GLX_X_RENDERABLE, True,
			GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
			GLX_RENDER_TYPE, GLX_RGBA_BIT,
			GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR,
			GLX_RED_SIZE, 8,
			GLX_GREEN_SIZE, 8,
			GLX_BLUE_SIZE, 8,
			GLX_ALPHA_SIZE, 8,
			GLX_DEPTH_SIZE, 24,
			GLX_STENCIL_SIZE, 8,
			GLX_DOUBLEBUFFER, True,
			None
		};

		// The old window's event mask and override-redirect flag are copied, so the replacement
		// window listens for the same events.
		XWindowAttributes currentAttributes;
		memset(&currentAttributes, 0, sizeof(currentAttributes));
		XGetWindowAttributes(theDisplay, theWindow, &currentAttributes);

		XSetWindowAttributes keptAttributes;
		memset(&keptAttributes, 0, sizeof(keptAttributes));
		keptAttributes.background_pixel = BlackPixel(theDisplay, theDefaultScreen);
		keptAttributes.border_pixel = BlackPixel(theDisplay, theDefaultScreen);
		keptAttributes.event_mask = currentAttributes.your_event_mask;
		keptAttributes.override_redirect = currentAttributes.override_redirect;

		GLXFBConfig bestConfiguration = nullptr;
		// Fails when no configuration matches or GLX is older than 1.3. The legacy context and
		// window then stay in use.
		if (false == FindBestFBC(frameBufferAttributes, bestConfiguration))
		{
			return false;
		}

		bool isGranted = false;
		for (const ContextRequest& request : theContextRequests)
		{
			if (true == TryGLContext(request, bestConfiguration))
			{
				isGranted = true;
				break;
			}
		}

		if (false == isGranted)
		{
			return false;
		}

		//The 3.2 context needs a window on its configuration's visual: replace the window.
		glXMakeCurrent(theDisplay, None, nullptr);
		// The legacy context is released and destroyed before its window goes; the 3.2 context was
		// never bound to that window.
		glXDestroyContext(theDisplay, theContext);
		theContext = nullptr;
		XDestroyWindow(theDisplay, theWindow);
		theWindow = 0;
		if (0 != theColormap)
		{
			XFreeColormap(theDisplay, theColormap);
		}
		// The old visual is freed and replaced by the configuration's visual, so the new window,
		// colormap and context all share one visual.
		XFree(theVisualInfo);

		theVisualInfo = glXGetVisualFromFBConfig(theDisplay, bestConfiguration);
		Window rootWindow = RootWindow(theDisplay, theVisualInfo->screen);
		theColormap = XCreateColormap(theDisplay, rootWindow, theVisualInfo->visual, AllocNone);
		keptAttributes.colormap = theColormap;

		theWindow = XCreateWindow(theDisplay, rootWindow, properties.positionX, properties.positionY,
			properties.width, properties.height, 0, theVisualInfo->depth, InputOutput, theVisualInfo->visual,
			CWBackPixel | CWBorderPixel | CWEventMask | CWColormap, &keptAttributes);
		if (0 == theWindow)
		{
			// The 3.2 context is destroyed here because nothing else holds it once window creation
			// fails.
			glXDestroyContext(theDisplay, theModernContext);
			theModernContext = nullptr;
			qv_error("qvInternalError: Failed to create window with XCreateWindow()");
			return false;
		}

		// The window is mapped without the full-screen request; Open and SetWindowProperties send
		// that request after this returns, because the window is new.
		XMapWindow(theDisplay, theWindow);
		XStoreName(theDisplay, theWindow, theWindowTitle.c_str());

		// Adopted only once the window exists, so theModernContext is null again on every path
		// that returns true.
		theContext = theModernContext;
		theModernContext = nullptr;
		glXMakeCurrent(theDisplay, theWindow, theContext);

		glewExperimental = GL_TRUE;
		// GLEW's entry points are loaded again for the new context, whose profile may differ from
		// the legacy one.
		const GLenum reinitializeResult = glewInit();
		if (GLEW_OK != reinitializeResult)
		{
			qv_error("qvInternalError: Could not reinitialize glew. Error code: %s", std::to_string(reinitializeResult).c_str());
			return false;
		}

		return true;
	}

	//The screen's list, not the client library's: a library may name controls the driver behind the screen lacks.
	bool HasGLXExtension(const std::string& name)
	{
		const char* extensions = glXQueryExtensionsString(theDisplay, theDefaultScreen);
		if (nullptr == extensions)
		{
			return false;
		}
		// Both sides are padded with spaces so only whole names match; looking for
		// GLX_EXT_swap_control does not match GLX_EXT_swap_control_tear.
		const std::string list = std::string(" ") + extensions + " ";
		return std::string::npos != list.find(" " + name + " ");
	}

	// A new context starts with the driver's default swap interval, so every context made for a window is given
	// the properties' vertical sync. Only a control the screen offers is called: the client library exports every
	// entry point, and a software driver without the control refuses them or, asked for the interval, crashes.
	void ApplyVerticalSync(const bool& verticalSync)
	{
		// The request is recorded even when no interval gets set, so GetVerticalSyncState reports
		// what was asked alongside -1 for what was applied.
		theIsVerticalSyncRequested = verticalSync;
		theSwapInterval = -1;
		// The interval is set only when this code's own context is current, since the controls act
		// on the current context and drawable.
		if (nullptr == theContext || theContext != glXGetCurrentContext())
		{
			return;
		}

		// 1 makes each swap wait for one vertical blank; 0 swaps at once.
		const int interval = (true == verticalSync) ? 1 : 0;
		ScopedContextErrorTrap errorTrap(theDisplay);
		// The EXT control returns nothing, so its success is judged only by the error trap below.
		if (true == HasGLXExtension("GLX_EXT_swap_control") && nullptr != glXSwapIntervalEXT)
		{
			glXSwapIntervalEXT(theDisplay, theWindow, interval);
			theSwapInterval = interval;
		}
		else if (true == HasGLXExtension("GLX_MESA_swap_control") && nullptr != glXSwapIntervalMESA)
		{
			// The MESA control returns 0 on success; any other result leaves -1.
			theSwapInterval = (0 == glXSwapIntervalMESA(static_cast<unsigned int>(interval))) ? interval : -1;
		}

		if (true == errorTrap.HasFailed())
		{
			theSwapInterval = -1;
		}
		Quorvel::Core::Debug::LogIf(true, "qvi_linux Vertical sync %s, swap interval %d.\n",
			(true == verticalSync) ? "on" : "off", theSwapInterval);
	}

	void DestroyGLContext(void)
	{
		// Without a display there is nothing to release, and theContext is left as it is.
		if (nullptr == theDisplay)
		{
			return;
		}

		// The context is released from current before it is destroyed, so it is never left bound
		// to a window that is about to go.
		glXMakeCurrent(theDisplay, None, nullptr);
		if (nullptr != theContext)
		{
			glXDestroyContext(theDisplay, theContext);
		}
		theContext = nullptr;
	}

	//--------------------------------------------------------------------------------------------------------------//

	void ProcessKeyEvent(XEvent& event, bool isPress)
	{
		// XLookupString fills the text buffer, but only the keysym is used.
		char text[32] = { 0 };
		KeySym keysym = NoSymbol;
		// The keysym reflects the current Shift and Num Lock state, which is why the table also
		// lists shifted symbols and the keypad keysyms sent with Num Lock off.
		XLookupString(&event.xkey, text, sizeof(text), &keysym, nullptr);

		const auto found = theKeyTable.find(static_cast<uint64_t>(keysym));
		if (theKeyTable.end() != found)
		{
			if (true == isPress)
			{
				// Read before the press is recorded. A key already down means a held key's repeat,
				// which detectable auto-repeat delivers as a press alone.
				const bool isRepeat = qvImplementation::IsKeyDownAfterEvents(found->second);
				qvImplementation::PressKey(found->second);
				if (false == isRepeat)
				{
					ToggleLockModifier(found->second);
				}
			}
			else
			{
				qvImplementation::ReleaseKey(found->second);
			}
		}
		else if (true == isPress)
		{
			// Only presses of unknown keysyms are logged; %#010lx prints 0x followed by eight hex
			// digits.
			Quorvel::Core::Debug::LogIf(true, "qvApplication: Linux unhandled KeyPress: %#010lx\n", static_cast<unsigned long>(keysym));
		}

		// Runs after every key event, handled or not, so the either-side keys follow the side keys
		// event by event.
		UpdateModifierKeys();
	}

	void ProcessXEvent(XEvent& event)
	{
		using namespace Quorvel::Application;
		qv_error_if(nullptr == theHandler, "qvInternalError: Expected application handler to ProcessXEvent().");

		switch (event.type)
		{
		case KeyPress:
			ProcessKeyEvent(event, true);
			break;

		case KeyRelease:
			ProcessKeyEvent(event, false);
			break;

		case ButtonPress:
			// X numbers the middle button 2 and the right button 3. Buttons 4 and 5 are wheel
			// steps of +120 and -120 per press.
			switch (event.xbutton.button)
			{
			case Button1: qvImplementation::PressKey(LeftMouse); break;
			case Button2: qvImplementation::PressKey(Mouse3); break;
			case Button3: qvImplementation::PressKey(RightMouse); break;
			case Button4: qvImplementation::AddMouseWheel(120); break;
			case Button5: qvImplementation::AddMouseWheel(-120); break;
			default: break;
			}
			break;

		case ButtonRelease:
			switch (event.xbutton.button)
			{
			// Releases of buttons 4 and 5 are ignored, so each wheel step counts once.
			case Button1: qvImplementation::ReleaseKey(LeftMouse); break;
			case Button2: qvImplementation::ReleaseKey(Mouse3); break;
			case Button3: qvImplementation::ReleaseKey(RightMouse); break;
			default: break;
			}
			break;

		case MotionNotify:
			qvImplementation::SetMouseState(event.xmotion.x, event.xmotion.y);
			break;

		case ConfigureNotify:
			// Only a size change reaches the handler; a move also sends ConfigureNotify, with the
			// same size, and is skipped. The stored size is not updated here, so every later
			// ConfigureNotify fires again until something stores the new size.
			if (event.xconfigure.width != Quorvel::Graphics::ScreenWidth() || event.xconfigure.height != Quorvel::Graphics::ScreenHeight())
			{
				uint16_t width = static_cast<uint16_t>(event.xconfigure.width);
				uint16_t height = static_cast<uint16_t>(event.xconfigure.height);
				if (nullptr != theHandler)
				{
					theHandler->OnWindowResized(width, height);
				}
			}
			break;

		case ClientMessage:
			if (theProtocolsAtom == event.xclient.message_type)
			{
				// For WM_PROTOCOLS messages, the first data word names the protocol.
				const Atom protocol = static_cast<Atom>(event.xclient.data.l[0]);
				if (theDeleteWindowAtom == protocol)
				{
					theQuitFlag = 1;
				}
				else if (thePingAtom == protocol)
				{ //The window manager checks that we still respond.
					const Window rootWindow = RootWindow(theDisplay, theDefaultScreen);
					// A ping is answered by sending the same message back, addressed to the root
					// window.
					XEvent reply = event;
					reply.xclient.window = rootWindow;
					XSendEvent(theDisplay, rootWindow, False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
				}
			}
			break;

		default:
			break;
		}
	}

} //namespace

//--------------------------------------------------------------------------------------------------------------------//
//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::OpenRealtimeApplication(ApplicationHandlerInterface* handler)
{
	Quorvel::Core::Debug::LogIf(true, "qvi_linux OpenRealtimeApplication Start.\n");

	qv_error_if(nullptr != theHandler, "qvExternalError: Quorvel currently supports only a single application at a time.");
	qv_error_if(nullptr != theDisplay, "qvInternalError: Display should have been nullptr if no application is created.");
	qv_error_if(true == theRunningFlag, "qvInternalError: Expected application not to be running at this moment.");

	theHandler = handler;
	// Null opens the display named by the DISPLAY environment variable.
	theDisplay = XOpenDisplay(nullptr);
	if (nullptr == theDisplay)
	{
		qv_error("qvInternalError: Could not open display with XOpenDisplay()");
		return;
	}

	// Installed right after connecting, so a lost connection at any later point takes the short
	// exit.
	XSetIOErrorHandler(&OnDisplayConnectionLost);

	//A held key repeats as further presses alone, not as release and press pairs that would read as real edges.
	Bool isDetectable = False;
	XkbSetDetectableAutoRepeat(theDisplay, True, &isDetectable);

	// With only_if_exists set to False, the server creates any of these atoms it does not yet
	// know.
	theProtocolsAtom = XInternAtom(theDisplay, "WM_PROTOCOLS", False);
	theDeleteWindowAtom = XInternAtom(theDisplay, "WM_DELETE_WINDOW", False);
	thePingAtom = XInternAtom(theDisplay, "_NET_WM_PING", False);
	theBypassCompositorAtom = XInternAtom(theDisplay, "_NET_WM_BYPASS_COMPOSITOR", False);
	theWindowStateAtom = XInternAtom(theDisplay, "_NET_WM_STATE", False);
	theFullScreenStateAtom = XInternAtom(theDisplay, "_NET_WM_STATE_FULLSCREEN", False);

	struct sigaction interruptAction;
	memset(&interruptAction, 0, sizeof(interruptAction));
	interruptAction.sa_handler = &OnInterruptSignal;
	sigemptyset(&interruptAction.sa_mask);
	// Ctrl+C in the terminal sets the quit flag instead of killing the process, so Run can close
	// the window and context in order. With sa_flags at 0, the handler stays installed after it
	// fires.
	sigaction(SIGINT, &interruptAction, nullptr);

	theDefaultScreen = DefaultScreen(theDisplay);

	WindowProperties properties;
	theHandler->CollectWindowProperties(properties);
	// Both full-screen modes take the whole display at the origin; only Windowed keeps the
	// handler's size and position. A 1920 × 1080 display, for example, gives 1920 × 1080 at (0,
	// 0).
	if (Quorvel::Application::Windowed != properties.windowMode)
	{
		properties.width = static_cast<uint16_t>(DisplayWidth(theDisplay, theDefaultScreen));
		properties.height = static_cast<uint16_t>(DisplayHeight(theDisplay, theDefaultScreen));
		properties.positionX = 0;
		properties.positionY = 0;
	}

	Quorvel::Core::Debug::LogIf(true, "qvi_linux Collected Window Properties: %s %dx%d",
		WindowModeText(properties.windowMode), properties.width, properties.height);
	// Stored before any window exists, so screen-size queries answer from the start.
	StoreWindowSize(properties.width, properties.height);

	int visualAttributes[] = { GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None };
	// A double-buffered RGBA visual with 24-bit depth for the legacy context; CreateGLContext may
	// replace it.
	theVisualInfo = glXChooseVisual(theDisplay, 0, visualAttributes);
	if (nullptr == theVisualInfo)
	{
		qv_error("qvInternalError: No appropriate visual information found.");
		return;
	}

	const Window rootWindow = RootWindow(theDisplay, theDefaultScreen);
	// The colormap must match the window's visual, which may differ from the root's default.
	theColormap = XCreateColormap(theDisplay, rootWindow, theVisualInfo->visual, AllocNone);

	XSetWindowAttributes windowAttributes;
	memset(&windowAttributes, 0, sizeof(windowAttributes));
	//Black, as every frame begins: the window shows its background until the first frame is swapped in.
	windowAttributes.background_pixel = BlackPixel(theDisplay, theDefaultScreen);
	windowAttributes.border_pixel = BlackPixel(theDisplay, theDefaultScreen);
	windowAttributes.event_mask = theWindowEventMask;
	windowAttributes.colormap = theColormap;

	theWindow = XCreateWindow(theDisplay, rootWindow, properties.positionX, properties.positionY,
		properties.width, properties.height, 0, theVisualInfo->depth, InputOutput, theVisualInfo->visual,
		CWBackPixel | CWBorderPixel | CWEventMask | CWColormap, &windowAttributes);
	if (0 == theWindow)
	{
		qv_error("qvInternalError: Failed to create window with XCreateWindow()");
		return;
	}

	if (Quorvel::Application::Windowed != properties.windowMode)
	{
		ApplyFullScreen();
	}
	XMapWindow(theDisplay, theWindow);
	theWindowTitle = theDefaultWindowName;
	XStoreName(theDisplay, theWindow, theWindowTitle.c_str());

	// When no 3.2 context is granted, the renderer is switched to legacy OpenGL.
	if (false == CreateGLContext(properties))
	{
		Quorvel::Core::Debug::LogIf(true, "qvWarning: Unable to setup an OpenGL 3.2 Context, using Legacy OpenGL which may not be fully supported.\n");
		qvImplementation::Renderer::SetLegacyOpenGL(true);
	}
	// Applied after the context step, so the interval goes to the context that will draw.
	ApplyVerticalSync(properties.verticalSync);

	if (Quorvel::Application::Windowed != properties.windowMode)
	{ //The context step may have replaced the window.
		ApplyFullScreen();
	}

	ApplySizeHints(properties.width, properties.height);

	// An indirect context renders through the X server; qv_error reports it.
	if (nullptr != theContext && False == glXIsDirect(theDisplay, theContext))
	{
		qv_error("qvInternalError: Indirect GLX rendering context obtained.\n");
	}

	CreateKeyTable();
	// The basic renderer is set up on the current context before the handler hears that the
	// context exists and that the window is open.
	qvImplementation::Renderer::InitializeBasicRenderer();
	theHandler->OnGraphicsContextCreated();
	theHandler->OnWindowOpen();

	// The close and ping protocols are set after the handler's callbacks; the sync that follows
	// waits for the server to process every request.
	ApplyWindowProtocols();
	//Open returns with the window really shown, not just requested.
	XSync(theDisplay, False);
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::RunRealtimeApplication(ApplicationHandlerInterface* handler)
{
	qv_error_if(handler != theHandler, "qvInternalError: ApplicationHandler attempted to change between Open and Run.");
	if (nullptr == theDisplay)
	{
		qv_error("qvInternalError: Expected valid display pointer.");
		return;
	}

	// A quit requested between Open and Run is discarded here.
	theQuitFlag = 0;
	theRunningFlag = true;

	while (true == theRunningFlag)
	{
		// Called once per frame, before this frame's events reach the input state.
		qvImplementation::UpdateInputState();

		//Only what has arrived by now is handled in this pass; later events wait for the next frame.
		XPending(theDisplay);
		// XPending flushes output and reads whatever the server has sent. XQLength then counts
		// only the queue, without reading more, so the loop ends once the batch already received
		// is handled.
		while (0 != XQLength(theDisplay))
		{
			XEvent event;
			XNextEvent(theDisplay, &event);
			ProcessXEvent(event);
		}

		if (0 != theQuitFlag)
		{
			// Closing here, inside the loop, means the handler's update never runs on a closed
			// window.
			CloseRealtimeApplication(theHandler);
			break;
		}

		theHandler->OnRealtimeUpdate();
		if (false == theRunningFlag)
		{ //The handler closed the application: there is no window left to swap.
			break;
		}

		// Presents the frame; with a swap interval of 1, this waits for a vertical blank.
		glXSwapBuffers(theDisplay, theWindow);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::CloseRealtimeApplication(ApplicationHandlerInterface* handler)
{
	qv_error_if(handler != theHandler, "qvInternalError: ApplicationHandler attempted to change between Open and Close.");

	if (nullptr != theHandler)
	{
		// The handler hears of the close while the context and window still exist, so it can
		// release its GL resources.
		theHandler->OnWindowClose();
		theHandler->OnGraphicsContextDestroyed();
	}

	if (nullptr != theDisplay)
	{
		// Renderer cleanup runs while the context is still current, before DestroyGLContext
		// releases it.
		qvImplementation::Renderer::CleanupBasicRenderer();
		DestroyGLContext();

		if (0 != theWindow)
		{
			XDestroyWindow(theDisplay, theWindow);
			theWindow = 0;
		}
		if (0 != theColormap)
		{
			XFreeColormap(theDisplay, theColormap);
			theColormap = 0;
		}
		if (nullptr != theVisualInfo)
		{
			XFree(theVisualInfo);
			theVisualInfo = nullptr;
		}

		// Closing the display also frees any server-side resources still tied to the connection.
		XCloseDisplay(theDisplay);
		theDisplay = nullptr;
	}

	// Run reads this after the handler's update, so a close from inside the update stops the loop
	// before the swap.
	theRunningFlag = false;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::SetWindowTitle(const std::string& title)
{
	if (nullptr == theHandler)
	{
		qv_error("qvExternalError: This cannot be called until after the Window/Application is opened.");
		return;
	}

	if (nullptr == theDisplay)
	{
		qv_error("qvInternalError: SetWindowTitle() - Window is open without a display?");
		return;
	}

	theWindowTitle = title;
	// Stored so a window made by a later context change gets the same title. XFlush sends the
	// request without waiting for the next event read.
	XStoreName(theDisplay, theWindow, title.c_str());
	XFlush(theDisplay);
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::SetWindowProperties(const WindowProperties& windowProperties)
{
	if (nullptr == theHandler)
	{
		qv_error("qvInternalError: Expected to have a valid ApplicationHandler at this moment.");
		return;
	}

	if (nullptr == theDisplay)
	{
		qv_error("qvInternalError: SetWindowProperties() - Window is open without a display?");
		return;
	}

	// The handler and renderer let go of their GL resources before the context is destroyed, and
	// get them back at the end, once a new context is current.
	theHandler->OnGraphicsContextDestroyed();
	qvImplementation::Renderer::CleanupBasicRenderer();
	DestroyGLContext();

	WindowProperties properties = windowProperties;
	if (Quorvel::Application::Windowed != properties.windowMode)
	{
		properties.width = static_cast<uint16_t>(DisplayWidth(theDisplay, theDefaultScreen));
		properties.height = static_cast<uint16_t>(DisplayHeight(theDisplay, theDefaultScreen));
		properties.positionX = 0;
		properties.positionY = 0;
	}

	//Keep the window's centre in place.
	const int16_t deltaWidth = static_cast<int16_t>(properties.width - Quorvel::Graphics::ScreenWidth());
	const int16_t deltaHeight = static_cast<int16_t>(properties.height - Quorvel::Graphics::ScreenHeight());
	Window child = 0;
	int windowX = 0;
	int windowY = 0;
	// Takes the window's origin in root coordinates, because its parent may be a window-manager
	// frame that its own position would be relative to.
	XTranslateCoordinates(theDisplay, theWindow, RootWindow(theDisplay, theDefaultScreen), 0, 0, &windowX, &windowY, &child);
	XMoveResizeWindow(theDisplay, theWindow, windowX - deltaWidth / 2, windowY - deltaHeight / 2, properties.width, properties.height);
	StoreWindowSize(properties.width, properties.height);

	// The result is not checked here; if no 3.2 context is granted, the legacy context made first
	// stays current.
	CreateGLContext(properties);
	ApplyVerticalSync(properties.verticalSync);

	if (Quorvel::Application::Windowed != properties.windowMode)
	{
		ApplyFullScreen();
	}

	ApplySizeHints(properties.width, properties.height);
	ApplyWindowProtocols();
	qvImplementation::Renderer::InitializeBasicRenderer();
	theHandler->OnGraphicsContextCreated();
	XSync(theDisplay, False);
}

//--------------------------------------------------------------------------------------------------------------------//

WindowProperties qvImplementation::GetResolutionOfPrimaryMonitor(void)
{
	WindowProperties properties;
	properties.positionX = 0;
	properties.positionY = 0;
	properties.windowMode = Quorvel::Application::Windowed;
	// Only the size comes from the screen; the other fields are fixed windowed defaults.
	properties.verticalSync = false;

	if (nullptr == theDisplay)
	{
		qv_error("qvInternalError: Expected to have a valid qviDisplay in GetResolutionOfPrimaryMonitor().");
		return properties;
	}

	Screen* screen = DefaultScreenOfDisplay(theDisplay);
	if (nullptr == screen)
	{
		qv_error("qvInternalError: Expected to get a default screen.");
		return properties;
	}

	// These are the size of the whole X screen, which with several monitors can be larger than the
	// primary monitor.
	properties.width = static_cast<uint16_t>(WidthOfScreen(screen));
	properties.height = static_cast<uint16_t>(HeightOfScreen(screen));
	return properties;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::SetMousePosition(int mouseX, int mouseY)
{
	if (nullptr == theDisplay)
	{
		qv_error("qvExternalError: Cannot SetMousePosition without a running application.");
		return;
	}

	// The coordinates are relative to the game window. The sync that follows passes True, which
	// discards every queued event, not only the warp's own motion.
	XWarpPointer(theDisplay, None, theWindow, 0, 0, 0, 0, mouseX, mouseY);
	//The warp's own motion event must not overwrite the position recorded below.
	XSync(theDisplay, True);
	qvImplementation::SetMouseState(mouseX, mouseY);
}

//--------------------------------------------------------------------------------------------------------------------//

int qvImplementation::ShowPlatformMessageBox(const std::string& title, const std::string& message,
	const std::string& firstButton, const std::string& secondButton)
{
	// Shows nothing and returns 1 on every call.
	return 1;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::SetModernContextRefused(bool isRefused)
{
	// While set, the next CreateGLContext asks for version 99.0 with both profiles, so the legacy
	// path is taken.
	theIsModernContextRefused = isRefused;
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::ApplyWindowResize(const uint16_t& width, const uint16_t& height)
{
	StoreWindowSize(width, height);
	// The viewport is set only when some context is current; the size is stored either way.
	if (nullptr != glXGetCurrentContext())
	{
		glViewport(0, 0, width, height);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::GetVerticalSyncState(bool& isRequested, int& swapInterval)
{
	// These are the values recorded by the latest ApplyVerticalSync.
	isRequested = theIsVerticalSyncRequested;
	swapInterval = theSwapInterval;
}

//--------------------------------------------------------------------------------------------------------------------//
