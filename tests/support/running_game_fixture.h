#ifndef Skidrift_Tests_RunningGameFixture_h
#define Skidrift_Tests_RunningGameFixture_h

// The built game in an X server of the test's own, run from a working directory of the test's own pointed at the
// test leaderboard server, with a per-user directory that starts empty unless the test writes into it: what the tests
// that play the game through its menus and races share.

#include "support/leaderboard_server_process.h"
#include "support/running_game.h"
#include "support/test_support.h"
#include "support/x_event_sender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class RunningGameTest : public ::testing::Test
{
protected:
	// A clear change of scene: more grid samples than a blinking caret or a hovered button change.
	static const int kSceneChange = 40;

	void SetUp(void) override
	{
		ASSERT_FALSE(mDisplay.GetName().empty()) << "no X server of the test's own";
		mDisplayVariable.reset(new TestSupport::ScopedEnvironment("DISPLAY", mDisplay.GetName().c_str()));
		mSender.reset(new TestSupport::XEventSender());
		ASSERT_TRUE(mSender->IsConnected());
		mWindow.reset(new TestSupport::GameWindow(*mSender));
		ASSERT_TRUE(mServer.Start(mDirectory.GetPath() + "server.txt"));
		mWorkingDirectory = mDirectory.GetPath() + "game";
		ASSERT_NO_FATAL_FAILURE(TestSupport::MakeGameWorkingDirectory(mWorkingDirectory, mServer.Address()));
		mConfigurationHome = mDirectory.GetPath() + "config";
		mSaves = mConfigurationHome + "/Tarnwheel/Skidrift/saves/";
	}

	void TearDown(void) override
	{
		mGame.reset();
		mWindow.reset();
		mSender.reset();
		mDisplayVariable.reset();
	}

	// Starts the game (again) and finds its window; environment and core as the game process takes them.
	void StartGame(const std::vector<std::string>& environment = std::vector<std::string>(), int core = -1)
	{
		mWindow->Forget();
		mGame.reset(new TestSupport::GameProcess(mDisplay.GetName(), mWorkingDirectory, mConfigurationHome, mDirectory.GetPath() + "output.txt",
			environment, core));
		ASSERT_TRUE(mWindow->Find(*mGame)) << "no window; the game said:\n"
										   << Output();
	}

	std::string Output(void) const { return TestSupport::ReadWholeFile(mDirectory.GetPath() + "output.txt"); }
	std::string Log(void) const { return TestSupport::ReadWholeFile(mConfigurationHome + "/Tarnwheel/Skidrift/debug_log.txt"); }

	bool LogHas(const std::string& line) const { return std::string::npos != Log().find(line); }

	// The game has ended by itself with status 0, its log's last line the clean shutdown's, no error reported and
	// no crash report written.
	void ExpectCleanEnd(void)
	{
		static const std::string kCleanShutdown = "Clean shutdown.\n";
		EXPECT_EQ(0, mGame->WaitForExit()) << Output();
		const std::string log = Log();
		ASSERT_GE(log.size(), kCleanShutdown.size()) << log;
		EXPECT_EQ(kCleanShutdown, log.substr(log.size() - kCleanShutdown.size())) << log;
		EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered")) << log;
		EXPECT_FALSE(TestSupport::FileExists(mConfigurationHome + "/Tarnwheel/Skidrift/crash_report.txt"));
	}

	// The next scene has settled and differs clearly from the one before it.
	PixelImage WaitForSceneAfter(const PixelImage& before, const std::string& name)
	{
		return mWindow->WaitForSettledScreen([&](const PixelImage& image) { return TestSupport::Difference(image, before) > kSceneChange; }, name);
	}

	TestSupport::PrivateDisplay mDisplay;
	std::unique_ptr<TestSupport::ScopedEnvironment> mDisplayVariable;
	std::unique_ptr<TestSupport::XEventSender> mSender;
	std::unique_ptr<TestSupport::GameWindow> mWindow;
	TestSupport::ScopedTemporaryDirectory mDirectory;
	LeaderboardServerProcess mServer;
	std::string mWorkingDirectory;
	std::string mConfigurationHome;
	std::string mSaves;
	std::unique_ptr<TestSupport::GameProcess> mGame;
};

#endif /* Skidrift_Tests_RunningGameFixture_h */
