/*
 * Holds one Xlib connection, opened on the display that DISPLAY names, through which a test finds
 * a top-level window by its title and sends it synthetic key, button, pointer-motion and
 * WM_PROTOCOLS events. Each event starts zeroed, gets its type, window, root and own fields, and
 * is then sent and flushed at once. The constructor's error handler applies to the whole process:
 * a BadWindow error, as when the game's window is already gone, is tolerated, and any other X
 * error fails the current test.
 */
#include "support/x_event_sender.h"

//Xlib's macros (None, Bool, Status) clash with the test framework: it comes first.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstring>

namespace
{
	// This replaces Xlib's default handler, which would end the process; Xlib does not use the
	// return value.
	int IgnoreVanishedWindow(Display*, XErrorEvent* errorEvent)
	{
		EXPECT_EQ(BadWindow, errorEvent->error_code) << "unexpected X error";
		return 0;
	}

	void Send(Display* display, Window window, long mask, XEvent& event)
	{
		// With propagation off, the event reaches only clients that selected the mask on this
		// window; NoEventMask sends it to the client that created the window.
		XSendEvent(display, window, False, mask, &event);
		XFlush(display);
	}
}

TestSupport::XEventSender::XEventSender(void) :
	mDisplay(XOpenDisplay(nullptr))
{
	XSetErrorHandler(&IgnoreVanishedWindow);
}

TestSupport::XEventSender::~XEventSender(void)
{
	if (nullptr != mDisplay)
	{
		XCloseDisplay(mDisplay);
	}
}

bool TestSupport::XEventSender::IsConnected(void) const
{
	return nullptr != mDisplay;
}

_XDisplay* TestSupport::XEventSender::GetDisplay(void) const
{
	return mDisplay;
}

unsigned long TestSupport::XEventSender::GetRoot(void) const
{
	return DefaultRootWindow(mDisplay);
}

unsigned long TestSupport::XEventSender::FindWindow(const std::string& title) const
{
	Window found = 0;
	Window rootReturn = 0;
	Window parentReturn = 0;
	Window* children = nullptr;
	unsigned int childCount = 0;
	// Only the root's direct children are searched. The first one whose name matches exactly wins,
	// and the result is 0 when nothing matches or the query fails.
	if (0 != XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &rootReturn, &parentReturn, &children, &childCount))
	{
		for (unsigned int index = 0; index < childCount && 0 == found; ++index)
		{
			char* name = nullptr;
			// XFetchName can succeed without giving a name, so both results are checked.
			if (0 != XFetchName(mDisplay, children[index], &name) && nullptr != name)
			{
				if (title == name)
				{
					found = children[index];
				}
				XFree(name);
			}
		}
		XFree(children);
	}
	return found;
}

void TestSupport::XEventSender::SendKey(unsigned long window, unsigned long keysym, unsigned int state, bool isPress) const
{
	XEvent event;
	memset(&event, 0, sizeof(event));
	event.xkey.type = (isPress) ? KeyPress : KeyRelease;
	event.xkey.display = mDisplay;
	event.xkey.window = window;
	event.xkey.root = DefaultRootWindow(mDisplay);
	// The keysym becomes this connection's keycode, and state carries modifiers such as ShiftMask
	// for a capital.
	event.xkey.keycode = XKeysymToKeycode(mDisplay, keysym);
	event.xkey.state = state;
	event.xkey.same_screen = True;
	Send(mDisplay, window, (isPress) ? KeyPressMask : KeyReleaseMask, event);
}

void TestSupport::XEventSender::SendButton(unsigned long window, unsigned int button, bool isPress) const
{
	XEvent event;
	memset(&event, 0, sizeof(event));
	event.xbutton.type = (isPress) ? ButtonPress : ButtonRelease;
	event.xbutton.window = window;
	event.xbutton.root = DefaultRootWindow(mDisplay);
	event.xbutton.button = button;
	event.xbutton.same_screen = True;
	Send(mDisplay, window, (isPress) ? ButtonPressMask : ButtonReleaseMask, event);
}

void TestSupport::XEventSender::SendMotion(unsigned long window, int x, int y) const
{
	XEvent event;
	memset(&event, 0, sizeof(event));
	event.xmotion.type = MotionNotify;
	event.xmotion.window = window;
	event.xmotion.root = DefaultRootWindow(mDisplay);
	event.xmotion.x = x;
	event.xmotion.y = y;
	event.xmotion.same_screen = True;
	Send(mDisplay, window, PointerMotionMask, event);
}

void TestSupport::XEventSender::SendProtocol(unsigned long window, const char* protocolName) const
{
	XEvent event;
	memset(&event, 0, sizeof(event));
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
	event.xclient.format = 32;
	// Format 32 makes data.l the payload: the protocol's atom comes first, then the time.
	event.xclient.data.l[0] = static_cast<long>(XInternAtom(mDisplay, protocolName, False));
	event.xclient.data.l[1] = CurrentTime;
	Send(mDisplay, window, NoEventMask, event);
}
