/*
 * Prepares each network test with no proxy variables, a fresh temporary directory and a debug log
 * inside it, and pumps the network update for tests while flagging that it is running.
 */
#include "network_test_fixture.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/network/qv_network.h"

#include <chrono>
#include <cstdlib>
#include <thread>

// Set only by PumpUntil's guard, so callbacks see true only during its updates.
bool TestSupport::NetworkTest::theIsInsideUpdate = false;

void TestSupport::NetworkTest::SetUp(void)
{
	// Requests go to the test's own loopback server, never through a proxy the environment names.
	for (const char* name : { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
	{
		unsetenv(name);
	}

	// The log is opened inside this directory, so TearDown closes it before removing the
	// directory.
	mDirectory.reset(new ScopedTemporaryDirectory());
	Quorvel::Core::Debug::OpenLogFile(mDirectory->GetPath() + "debug_log.txt");
}

void TestSupport::NetworkTest::TearDown(void)
{
	Quorvel::Core::Debug::CloseLogFile();
	mDirectory.reset();
}

std::string TestSupport::NetworkTest::LogText(void) const
{
	return ReadWholeFile(mDirectory->GetPath() + "debug_log.txt");
}

bool TestSupport::NetworkTest::PumpUntil(const std::function<bool(void)>& condition, int maximumFrames)
{
	for (int frame = 0; frame < maximumFrames; ++frame)
	{
		{
			// Cleared even when a callback throws out of the update.
			struct InsideUpdate
			{
				InsideUpdate(void) { theIsInsideUpdate = true; }
				~InsideUpdate(void) { theIsInsideUpdate = false; }
			} inside;
			Quorvel::Network::UpdateNetwork(1.0f / 60.0f);
		}
		if (true == condition())
		{
			return true;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return false;
}
