// The built game slowed down as a weak machine runs it: the software renderer with one raster thread and the whole
// game on one core, so that its frames last far longer than a player's tap or the gap between two typed keys. A
// player's input must still all arrive: every tap is sent once and what it does is waited for, never tried again.

#include "leaderboard_server_process.h"
#include "support/running_game.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

//Xlib's macros clash with the test framework: its headers come after gtest's.
#include <X11/keysym.h>

#include <chrono>
#include <memory>
#include <string>

using TestSupport::Difference;
using TestSupport::GameProcess;
using TestSupport::GameWindow;
using TestSupport::KeepPicture;
using TestSupport::ShowsTitlePicture;

namespace
{
	const int kSceneChange = 40;
	// A quick tap, far shorter than a frame of the slowed game.
	const std::chrono::milliseconds kShortTap(100);
	// Two looks this far apart that see the same picture: a fade of the slowed game has ended.
	const std::chrono::milliseconds kSettled(1000);

	// user.dat: version (8 bytes), then the name in 16 bytes, padded with zeros.
	std::string ProfileName(const std::string& profilePath)
	{
		const std::string bytes = TestSupport::ReadWholeFile(profilePath);
		if (bytes.size() < 8 + 16)
		{
			return std::string();
		}
		const std::string field = bytes.substr(8, 16);
		return field.substr(0, field.find('\0'));
	}
}

class GameSlowInputTest : public ::testing::Test
{
protected:
	void SetUp(void) override
	{
		ASSERT_FALSE(mDisplay.GetName().empty()) << "no X server of the test's own";
		mDisplayVariable.reset(new TestSupport::ScopedEnvironment("DISPLAY", mDisplay.GetName().c_str()));
		mSender.reset(new TestSupport::XEventSender());
		ASSERT_TRUE(mSender->IsConnected());
		mWindow.reset(new GameWindow(*mSender));
		ASSERT_TRUE(mServer.Start(mDirectory.GetPath() + "server.txt"));
		mWorkingDirectory = mDirectory.GetPath() + "game";
		ASSERT_NO_FATAL_FAILURE(TestSupport::MakeGameWorkingDirectory(mWorkingDirectory, mServer.Address()));
		mConfigurationHome = mDirectory.GetPath() + "config";
	}

	void TearDown(void) override
	{
		mGame.reset();
		mWindow.reset();
		mSender.reset();
		mDisplayVariable.reset();
	}

	std::string Output(void) const { return TestSupport::ReadWholeFile(mDirectory.GetPath() + "output.txt"); }

	// The key is tapped once; what it did must show, however long the slowed game takes to draw it.
	PixelImage TapAndWaitFor(unsigned long keysym, const std::function<bool(const PixelImage&)>& isWanted, const std::string& name)
	{
		mWindow->TapKey(keysym, kShortTap);
		return mWindow->WaitForSettledScreen(isWanted, name, kSettled);
	}

	TestSupport::PrivateDisplay mDisplay;
	std::unique_ptr<TestSupport::ScopedEnvironment> mDisplayVariable;
	std::unique_ptr<TestSupport::XEventSender> mSender;
	std::unique_ptr<GameWindow> mWindow;
	TestSupport::ScopedTemporaryDirectory mDirectory;
	LeaderboardServerProcess mServer;
	std::string mWorkingDirectory;
	std::string mConfigurationHome;
	std::unique_ptr<GameProcess> mGame;
};

TEST_F(GameSlowInputTest, ANameTypedBackToBackLandsWholeAndMenusAnswerShortTaps)
{
	mGame.reset(new GameProcess(mDisplay.GetName(), mWorkingDirectory, mConfigurationHome, mDirectory.GetPath() + "output.txt",
		{ "LP_NUM_THREADS=1" }, TestSupport::LastAllowedCore()));
	ASSERT_TRUE(mWindow->Find(*mGame)) << "no window; the game said:\n"
									   << Output();
	ASSERT_TRUE(TestSupport::WaitUntil([this]() { return ShowsTitlePicture(mWindow->Screenshot()); })) << "the title never came";
	const PixelImage titleWithNotice = mWindow->WaitForSettledScreen(&ShowsTitlePicture, "slow_title_with_notice", kSettled);
	ASSERT_GT(titleWithNotice.width, 0);

	// Enter leaves the notice; Enter on Race asks a new player's name first.
	const PixelImage title = TapAndWaitFor(
		XK_Return,
		[&](const PixelImage& image) { return Difference(image, titleWithNotice) > kSceneChange; }, "slow_title");
	ASSERT_GT(title.width, 0) << "a short Enter did not leave the notice";
	const PixelImage playerName = TapAndWaitFor(
		XK_Return,
		[&](const PixelImage& image) { return Difference(image, title) > kSceneChange; }, "slow_player_name");
	ASSERT_GT(playerName.width, 0) << "a short Enter on Race did not ask the name";

	// Enter starts typing in the focused box: its look changes.
	const PixelImage typing = TapAndWaitFor(
		XK_Return,
		[&](const PixelImage& image) { return Difference(image, playerName, 2) > 0; }, "slow_typing");
	ASSERT_GT(typing.width, 0) << "a short Enter did not start typing";

	// Whatever name the box holds is erased, and the new one typed, all faster than the game draws a frame.
	const std::string name = "Tessa7Zoom";
	mWindow->TypeBackToBack(std::string(15, '\b') + name);
	const PixelImage typed = mWindow->WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, typing, 2) > 0; },
		"slow_typed", kSettled);
	ASSERT_GT(typed.width, 0) << "typing showed nothing";
	KeepPicture(typed, "slow_player_name_typed.png");

	// Enter ends typing, Down goes to "Done", Enter on it leads to the level chooser; Escape back to the title.
	const PixelImage typingEnded = TapAndWaitFor(
		XK_Return,
		[&](const PixelImage& image) { return Difference(image, typed, 2) > 0; }, "slow_typing_ended");
	ASSERT_GT(typingEnded.width, 0) << "a short Enter did not end typing";
	const PixelImage doneFocused = TapAndWaitFor(
		XK_Down,
		[&](const PixelImage& image) { return Difference(image, typingEnded, 4) > 0; }, "slow_done_focused");
	ASSERT_GT(doneFocused.width, 0) << "a short Down did not reach \"Done\"";
	const PixelImage levelSelect = TapAndWaitFor(
		XK_Return,
		[&](const PixelImage& image) { return Difference(image, doneFocused) > kSceneChange; }, "slow_level_select");
	ASSERT_GT(levelSelect.width, 0) << "a short Enter on \"Done\" did not lead on";
	ASSERT_GT(TapAndWaitFor(XK_Escape, &ShowsTitlePicture, "slow_back_to_title").width, 0) << "a short Escape did not lead back";

	// Escape on the title ends the game, which saves the profile with the name as typed.
	mWindow->TapKey(XK_Escape, kShortTap);
	EXPECT_EQ(0, mGame->WaitForExit()) << Output();
	EXPECT_EQ(name, ProfileName(mConfigurationHome + "/Tarnwheel/Skidrift/saves/user.dat"));
}
