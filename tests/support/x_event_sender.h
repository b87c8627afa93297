#ifndef Skidrift_XEventSender_h
#define Skidrift_XEventSender_h

#include <string>

// Xlib's own type, declared here so this header needs no X headers (their macros None, Bool and Status clash
// with the test framework's).
struct _XDisplay;

namespace TestSupport
{

	// The test's own connection to the X server: finds the application's window by its title and sends it the
	// events a user's keyboard and mouse, another client or the window manager would, from outside the process's
	// own connection. Windows are X window ids (0 for none). X errors other than a window that vanished (windows
	// of tests running in parallel on the same server come and go) fail the test.
	class XEventSender
	{
	public:
		XEventSender(void);
		~XEventSender(void);
		XEventSender(const XEventSender&) = delete;
		XEventSender& operator=(const XEventSender&) = delete;

		bool IsConnected(void) const;
		// For a test that asks the server more itself (include the X headers after gtest's).
		_XDisplay* GetDisplay(void) const;
		unsigned long GetRoot(void) const;

		// A top-level window with this title, or 0. The title reaches the server through the application's own
		// connection, so a caller looks again until it is there.
		unsigned long FindWindow(const std::string& title) const;

		void SendKey(unsigned long window, unsigned long keysym, unsigned int state, bool isPress) const;
		void SendButton(unsigned long window, unsigned int button, bool isPress) const;
		void SendMotion(unsigned long window, int x, int y) const;
		// What a window manager sends for its close button ("WM_DELETE_WINDOW") or its liveness check.
		void SendProtocol(unsigned long window, const char* protocolName) const;

	private:
		_XDisplay* mDisplay;
	};

} //namespace TestSupport

#endif /* Skidrift_XEventSender_h */
