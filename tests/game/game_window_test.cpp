// The built game, run as a player runs it: its own X server (so a window of a test running in parallel is never
// mistaken for this one), a scratch configuration directory, the null sound device and the repository root as
// working directory (it reads data/ there). The tests send real key, mouse and window-manager events and wait on
// what the game shows (its window, its pixels, its files) with generous deadlines.

#include "support/graphics_fixture.h"
#include "support/running_game.h"
#include "support/test_support.h"
#include "support/x_event_sender.h"

#include <gtest/gtest.h>

//Xlib's macros clash with the test framework: its headers come after gtest's.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
	// The running game's helpers are shared with the other tests of the built game.
	using TestSupport::Difference;
	using TestSupport::GameProcess;
	using TestSupport::GameWindow;
	using TestSupport::IsBlack;
	using TestSupport::IsSky;
	using TestSupport::KeepPicture;
	using TestSupport::PrivateDisplay;
	using TestSupport::ShowsTitlePicture;
	using TestSupport::WaitUntil;

	const char* const kWindowTitle = "Skidrift!";
	const std::string kCleanShutdown = "Clean shutdown.\n";
}

class GameWindowTest : public ::testing::Test
{
protected:
	void SetUp(void) override
	{
		ASSERT_FALSE(mDisplay.GetName().empty()) << "no X server of the test's own";
		mDisplayVariable.reset(new TestSupport::ScopedEnvironment("DISPLAY", mDisplay.GetName().c_str()));
		mSender.reset(new TestSupport::XEventSender());
		ASSERT_TRUE(mSender->IsConnected());
		mConfigurationHome = mDirectory.GetPath() + "config";
		mGameDirectory = mConfigurationHome + "/Tarnwheel/Skidrift/";
	}

	void TearDown(void) override
	{
		mGame.reset();
		mWindow.reset();
		mSender.reset();
		mDisplayVariable.reset();
	}

	// A settings file the game reads before it opens its window.
	void WriteSettings(const std::string& json)
	{
		const std::string saves = mGameDirectory + "saves/";
		ASSERT_EQ(0, system(("mkdir -p '" + saves + "'").c_str()));
		TestSupport::WriteWholeFile(saves + "user_settings.cfg", json);
	}

	void StartGame(void)
	{
		mGame.reset(new GameProcess(mDisplay.GetName(), TestSupport::SourceDirectory(), mConfigurationHome, mDirectory.GetPath() + "output.txt"));
		mWindow.reset(new GameWindow(*mSender));
		ASSERT_TRUE(mWindow->Find(*mGame)) << "no window titled \"Skidrift!\"; the game said:\n"
										   << Output();
	}

	std::string Output(void) const { return TestSupport::ReadWholeFile(mDirectory.GetPath() + "output.txt"); }
	std::string Log(void) const { return TestSupport::ReadWholeFile(mGameDirectory + "debug_log.txt"); }

	void WindowSize(int& width, int& height) const { mWindow->Size(width, height); }
	PixelImage Screenshot(void) const { return mWindow->Screenshot(); }

	// A player's quick tap: the game sees it however long its frames take on a busy machine.
	void TapKey(unsigned long keysym) const
	{
		mSender->SendKey(mWindow->GetId(), keysym, 0, true);
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		mSender->SendKey(mWindow->GetId(), keysym, 0, false);
	}

	// Taps until what the tap does shows. What a tap does shows within a frame or two, so it is tapped again only
	// after many frames of a slow renderer without it (the game was not listening yet).
	bool TapKeyUntil(unsigned long keysym, const std::function<bool(void)>& condition) const
	{
		for (int tap = 0; tap < 4; ++tap)
		{
			TapKey(keysym);
			if (true == WaitUntil(condition, std::chrono::milliseconds(15000)))
			{
				return true;
			}
		}
		return false;
	}

	bool TapKeyUntilExit(unsigned long keysym) const
	{
		return TapKeyUntil(keysym, [this]() { return mGame->HasExited(); });
	}

	// The picture stays the same for a while (a fade has ended); the last one seen is kept when it never does.
	PixelImage WaitForSettledScreen(const std::function<bool(const PixelImage&)>& isWanted) const
	{
		return mWindow->WaitForSettledScreen(isWanted, ::testing::UnitTest::GetInstance()->current_test_info()->name());
	}

	// The maker's splash: on black, with its dark blue disc above the centre (the framework's logo before it has a
	// white ring there).
	static bool ShowsSplash(const PixelImage& image)
	{
		const uint8_t* disc = image.At(image.width / 2, image.height / 2 - image.height * 70 / 720);
		return true == IsBlack(image.At(2, 2)) && true == IsBlack(image.At(image.width - 3, image.height - 3)) &&
			static_cast<int>(disc[2]) > static_cast<int>(disc[0]) + 20;
	}

	// Start-up to the title with the alpha notice over it: the splash is kept at its brightest (the fades run on the
	// game's clock, which a loaded machine slows), the title when it has settled.
	void RunToTitleWithNotice(PixelImage& splash, PixelImage& titleWithNotice)
	{
		bool isLogoSeen = false;
		int litBeforeTheLogo = 0;
		ASSERT_TRUE(WaitUntil([&]() {
			PixelImage current = Screenshot();
			if (true == ShowsTitlePicture(current))
			{
				return true;
			}
			if (0 == current.width || true == IsBlack(current.At(current.width / 2, current.height / 2)))
			{
				return false;
			}
			// Until the framework's logo shows (on black), the window being set up and loaded is all black.
			if (false == IsBlack(current.At(2, 2)) || false == IsBlack(current.At(current.width - 3, current.height - 3)))
			{
				litBeforeTheLogo += (true == isLogoSeen) ? 0 : 1;
				return false;
			}
			isLogoSeen = true;
			if (true == ShowsSplash(current) && TestSupport::Brightness(current) > TestSupport::Brightness(splash))
			{
				splash = current;
			}
			return false;
		})) << "the title never filled the window";
		EXPECT_EQ(0, litBeforeTheLogo) << "the window was not black before the logo";
		titleWithNotice = WaitForSettledScreen(&ShowsTitlePicture);
		ASSERT_GT(titleWithNotice.width, 0);
	}

	void ExpectCleanEnd(void)
	{
		EXPECT_EQ(0, mGame->WaitForExit()) << Output();
		const std::string log = Log();
		ASSERT_GE(log.size(), kCleanShutdown.size()) << log;
		EXPECT_EQ(kCleanShutdown, log.substr(log.size() - kCleanShutdown.size())) << log;
		EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered")) << log;
		EXPECT_TRUE(TestSupport::FileExists(mGameDirectory + "saves/user.dat")) << "the profile is saved at the end";
	}

	PrivateDisplay mDisplay;
	std::unique_ptr<TestSupport::ScopedEnvironment> mDisplayVariable;
	std::unique_ptr<TestSupport::XEventSender> mSender;
	TestSupport::ScopedTemporaryDirectory mDirectory;
	std::string mConfigurationHome;
	std::string mGameDirectory;
	std::unique_ptr<GameProcess> mGame;
	std::unique_ptr<GameWindow> mWindow;
};

TEST_F(GameWindowTest, StartsThroughTheSplashToTheTitleAndItsExitEndsTheGame)
{
	ASSERT_NO_FATAL_FAILURE(StartGame());
	int width = 0;
	int height = 0;
	WindowSize(width, height);
	EXPECT_EQ(1280, width);
	EXPECT_EQ(720, height);

	PixelImage splash;
	PixelImage titleWithNotice;
	ASSERT_NO_FATAL_FAILURE(RunToTitleWithNotice(splash, titleWithNotice));
	// The logo stands in the middle: its dark blue disc above the centre.
	ASSERT_GT(splash.width, 0) << "no splash was seen before the title";
	KeepPicture(splash, "game_splash_1280x720.png");
	KeepPicture(titleWithNotice, "game_title_with_notice_1280x720.png");

	// Enter dismisses the notice (when it comes up); the menu shows.
	ASSERT_TRUE(TapKeyUntil(XK_Return, [&]() { return Difference(Screenshot(), titleWithNotice) > 40; })) << "the notice did not go";
	const PixelImage title = WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, titleWithNotice) > 40; });
	ASSERT_GT(title.width, 0) << "the notice did not go";
	KeepPicture(title, "game_title_1280x720.png");

	// Race has the focus; Up wraps round to Exit, and Enter activates it.
	ASSERT_TRUE(TapKeyUntil(XK_Up, [&]() { return Difference(Screenshot(), title, 4) > 0; })) << "Up moved no focus";
	ASSERT_TRUE(TapKeyUntilExit(XK_Return)) << "Enter on Exit did not end the game";
	ExpectCleanEnd();
	const std::string log = Log();
	EXPECT_EQ(0u, log.find("Started: Skidrift\n")) << log;
	EXPECT_NE(std::string::npos, log.find("qvInfo: GameApplication marked for close, closing application window.\n")) << log;
}

TEST_F(GameWindowTest, EscapeClosingTheWindowAndAnInterruptEachEndTheGameCleanly)
{
	struct Case
	{
		const char* what;
		std::function<void(void)> end;
	};
	const Case cases[] = {
		// Escape quits even while the alpha notice still covers the title.
		{ "Escape on the title", [this]() { EXPECT_TRUE(TapKeyUntilExit(XK_Escape)); } },
		{ "the window manager's close", [this]() { mSender->SendProtocol(mWindow->GetId(), "WM_DELETE_WINDOW"); } },
		{ "SIGINT", [this]() { mGame->Signal(SIGINT); } },
	};

	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.what);
		ASSERT_NO_FATAL_FAILURE(StartGame());
		ASSERT_TRUE(WaitUntil([this]() { return ShowsTitlePicture(Screenshot()); })) << "the title never came";
		test.end();
		ExpectCleanEnd();
		mGame.reset();
		mWindow.reset();
	}
}

TEST_F(GameWindowTest, TheTitleFillsTheHeightOfOtherWindowShapes)
{
	struct Case
	{
		int width;
		int height;
	};
	const Case cases[] = { { 1024, 768 }, { 2560, 1080 } };

	for (const Case& test : cases)
	{
		const std::string size = std::to_string(test.width) + "x" + std::to_string(test.height);
		SCOPED_TRACE(size);
		WriteSettings("{ \"window_width\": " + std::to_string(test.width) + ", \"window_height\": " + std::to_string(test.height) + " }\n");
		ASSERT_NO_FATAL_FAILURE(StartGame());
		int width = 0;
		int height = 0;
		WindowSize(width, height);
		EXPECT_EQ(test.width, width);
		EXPECT_EQ(test.height, height);

		PixelImage splash;
		PixelImage titleWithNotice;
		if (test.width > 2 * test.height)
		{
			// A window wider than the layout shows black bars beside it: wait on the middle instead.
			ASSERT_TRUE(WaitUntil([&]() {
				const PixelImage image = Screenshot();
				return image.width > 0 && true == IsSky(image.At(image.width - 3, 2));
			}));
			titleWithNotice = WaitForSettledScreen([](const PixelImage& image) { return true == IsSky(image.At(image.width - 3, 2)); });
			// The right-aligned layout leaves the bar on the left.
			EXPECT_TRUE(IsBlack(titleWithNotice.At(2, 2)));
		}
		else
		{
			ASSERT_NO_FATAL_FAILURE(RunToTitleWithNotice(splash, titleWithNotice));
		}
		ASSERT_TRUE(TapKeyUntil(XK_space, [&]() { return Difference(Screenshot(), titleWithNotice) > 20; })) << "the notice did not go";
		const PixelImage title = WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, titleWithNotice) > 20; });
		ASSERT_GT(title.width, 0) << "the notice did not go";
		KeepPicture(title, "game_title_" + size + ".png");

		ASSERT_TRUE(TapKeyUntilExit(XK_Escape));
		ExpectCleanEnd();
		mGame.reset();
		mWindow.reset();
	}
}

TEST_F(GameWindowTest, AbsurdSettingsStartWithClampedValues)
{
	WriteSettings("{ \"window_width\": 5, \"window_height\": 99999, \"music_volume\": 40, \"effect_volume\": -3, "
				  "\"field_of_view\": 100000, \"super_sampling\": 77, \"fullscreen\": \"maybe\" }\n");
	ASSERT_NO_FATAL_FAILURE(StartGame());
	int width = 0;
	int height = 0;
	// The layout stands at the window's right: a 128-pixel window shows the right edge of the title's sky.
	ASSERT_TRUE(WaitUntil([this]() { return ShowsTitlePicture(Screenshot()); })) << "the title never came";
	ASSERT_TRUE(WaitUntil([&]() {
		WindowSize(width, height);
		return 128 == width && 2160 == height;
	})) << width
		<< "x" << height;

	ASSERT_TRUE(TapKeyUntilExit(XK_Escape));
	ExpectCleanEnd();
}

TEST_F(GameWindowTest, KeysMashedDuringFadesChangeSceneOnce)
{
	ASSERT_NO_FATAL_FAILURE(StartGame());
	PixelImage splash;
	PixelImage titleWithNotice;
	ASSERT_NO_FATAL_FAILURE(RunToTitleWithNotice(splash, titleWithNotice));
	ASSERT_TRUE(TapKeyUntil(XK_Return, [&]() { return Difference(Screenshot(), titleWithNotice) > 40; })) << "the notice did not go";
	const PixelImage title = WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, titleWithNotice) > 40; });
	ASSERT_GT(title.width, 0);

	// Race (a fresh profile has no name of its own: the player-name scene), then keys hammered at a player's
	// pace through the fade-out and the next scene's fade-in.
	TapKey(XK_Return);
	const unsigned long keys[] = { XK_Return, XK_Down, XK_space, XK_Up };
	for (int press = 0; press < 16; ++press)
	{
		mSender->SendKey(mWindow->GetId(), keys[press % 4], 0, true);
		std::this_thread::sleep_for(std::chrono::milliseconds(40));
		mSender->SendKey(mWindow->GetId(), keys[press % 4], 0, false);
		std::this_thread::sleep_for(std::chrono::milliseconds(40));
	}

	const PixelImage playerName = WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, title) > 40; });
	ASSERT_GT(playerName.width, 0);
	KeepPicture(playerName, "game_player_name_1280x720.png");
	// It stays there: no second change follows (a text box's caret may blink meanwhile).
	std::this_thread::sleep_for(std::chrono::milliseconds(1500));
	EXPECT_LT(Difference(Screenshot(), playerName), 10);

	// Escape leads back to the title, whose Escape ends the game.
	ASSERT_TRUE(TapKeyUntil(XK_Escape, [&]() { return Difference(Screenshot(), playerName) > 40; })) << "Escape did not leave";
	const PixelImage titleAgain = WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, playerName) > 40; });
	ASSERT_GT(titleAgain.width, 0);
	KeepPicture(titleAgain, "game_title_after_player_name_1280x720.png");
	EXPECT_LT(Difference(titleAgain, title), 10) << "back on the title";
	ASSERT_TRUE(TapKeyUntilExit(XK_Escape));
	ExpectCleanEnd();
}
