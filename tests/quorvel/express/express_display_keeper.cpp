#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace
{
	// An X server resets when its last client disconnects, and refuses connections while it does. Tests that open
	// and close their own connections one after another in one process would race that reset, so the program holds
	// one connection of its own for its whole run.
	class DisplayKeeper : public ::testing::Environment
	{
	public:
		void SetUp(void) override { mDisplay = XOpenDisplay(nullptr); }
		void TearDown(void) override
		{
			if (nullptr != mDisplay)
			{
				XCloseDisplay(mDisplay);
				mDisplay = nullptr;
			}
		}

	private:
		Display* mDisplay = nullptr;
	};

	::testing::Environment* const theDisplayKeeper = ::testing::AddGlobalTestEnvironment(new DisplayKeeper());
}
