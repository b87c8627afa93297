// The built game, run as a player runs it: its own X server (so a window of a test running in parallel is never
// mistaken for this one), a scratch configuration directory, the null sound device and the repository root as
// working directory (it reads data/ there). The tests send real key, mouse and window-manager events and wait on
// what the game shows (its window, its pixels, its files) with generous deadlines.

#include "support/graphics_fixture.h"
#include "support/running_game.h"
#include "support/test_support.h"
#include "support/x_event_sender.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

//Xlib's macros clash with the test framework: its headers come after gtest's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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
	typedef TestSupport::Clock Clock;
	using TestSupport::ArtefactPath;
	using TestSupport::GameProcess;
	using TestSupport::PrivateDisplay;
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
		ASSERT_TRUE(WaitUntil([this]() {
			mWindow = mSender->FindWindow(kWindowTitle);
			return 0 != mWindow || true == mGame->HasExited();
		}));
		ASSERT_NE(0u, mWindow) << "no window titled \"Skidrift!\"; the game said:\n"
							   << Output();
	}

	std::string Output(void) const { return TestSupport::ReadWholeFile(mDirectory.GetPath() + "output.txt"); }
	std::string Log(void) const { return TestSupport::ReadWholeFile(mGameDirectory + "debug_log.txt"); }

	void WindowSize(int& width, int& height) const
	{
		XWindowAttributes attributes;
		width = 0;
		height = 0;
		if (0 != XGetWindowAttributes(mSender->GetDisplay(), mWindow, &attributes))
		{
			width = attributes.width;
			height = attributes.height;
		}
	}

	PixelImage Screenshot(void) const
	{
		PixelImage image;
		int width = 0;
		int height = 0;
		WindowSize(width, height);
		XImage* captured = (width > 0 && height > 0) ? XGetImage(mSender->GetDisplay(), mWindow, 0, 0, width, height, AllPlanes, ZPixmap) : nullptr;
		if (nullptr == captured)
		{
			return image;
		}
		image.width = width;
		image.height = height;
		image.rgba.resize(static_cast<size_t>(width) * height * 4);
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				const unsigned long pixel = XGetPixel(captured, x, y);
				uint8_t* out = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
				out[0] = static_cast<uint8_t>((pixel & captured->red_mask) >> 16);
				out[1] = static_cast<uint8_t>((pixel & captured->green_mask) >> 8);
				out[2] = static_cast<uint8_t>(pixel & captured->blue_mask);
				out[3] = 255;
			}
		}
		XDestroyImage(captured);
		return image;
	}

	static void Keep(const PixelImage& image, const std::string& name)
	{
		ASSERT_GT(image.width, 0);
		EXPECT_NE(0, stbi_write_png(ArtefactPath(name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4));
	}

	// A key goes down and comes up. The game reads the keyboard once per frame, and a software-rendered frame
	// on a busy machine can take a good part of a second: the key is held long enough to be seen down.
	void TapKey(unsigned long keysym) const
	{
		mSender->SendKey(mWindow, keysym, 0, true);
		std::this_thread::sleep_for(std::chrono::milliseconds(600));
		mSender->SendKey(mWindow, keysym, 0, false);
		std::this_thread::sleep_for(std::chrono::milliseconds(600));
	}

	// The picture stays the same for a while (a fade has ended), sampled on a coarse grid.
	PixelImage WaitForSettledScreen(const std::function<bool(const PixelImage&)>& isWanted)
	{
		PixelImage previous;
		PixelImage settled;
		WaitUntil([&]() {
			PixelImage current = Screenshot();
			// A few samples may catch a frame being written.
			const bool isSame = current.width > 0 && current.width == previous.width && current.height == previous.height &&
				Difference(current, previous) <= 3;
			previous = current;
			// Between two scenes' fades the window is black for a moment, which a slow frame can hold.
			if (true == isSame && false == TestSupport::IsFadedOut(current) && true == isWanted(current))
			{
				settled = current;
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(250));
			return false;
		});
		if (0 == settled.width && previous.width > 0)
		{
			// What the game showed instead, for the failure's reader.
			Keep(previous, std::string("unsettled_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
		}
		return settled;
	}

	// Grid samples of two pictures that differ clearly.
	static int Difference(const PixelImage& a, const PixelImage& b)
	{
		int different = 0;
		for (int y = 0; y < a.height; y += 16)
		{
			for (int x = 0; x < a.width; x += 16)
			{
				const uint8_t* pa = a.At(x, y);
				const uint8_t* pb = b.At(x, y);
				if (std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]) > 24)
				{
					++different;
				}
			}
		}
		return different;
	}

	static bool IsBlack(const uint8_t* pixel) { return pixel[0] < 8 && pixel[1] < 8 && pixel[2] < 8; }

	// The title picture's sky: blue well above red.
	static bool IsSky(const uint8_t* pixel) { return pixel[2] > 100 && pixel[2] > pixel[0] + 40; }

	// The title picture fills the window: sky in both top corners (a window that is only being set up is white,
	// the logos sit on black).
	static bool ShowsFullPicture(const PixelImage& image)
	{
		return image.width > 0 && true == IsSky(image.At(2, 2)) && true == IsSky(image.At(image.width - 3, 2));
	}

	// Start-up to the title with the alpha notice over it: the splash is kept as the last picture with black
	// corners and a lit centre before the title came, the title when it has settled.
	void RunToTitleWithNotice(PixelImage& splash, PixelImage& titleWithNotice)
	{
		std::vector<std::pair<Clock::time_point, PixelImage>> logoPictures;
		ASSERT_TRUE(WaitUntil([&]() {
			PixelImage current = Screenshot();
			if (true == ShowsFullPicture(current))
			{
				return true;
			}
			if (current.width > 0 && false == IsBlack(current.At(current.width / 2, current.height / 2)))
			{
				logoPictures.push_back({ Clock::now(), current });
			}
			return false;
		})) << "the title never filled the window";
		const Clock::time_point titleArrived = Clock::now();

		// The splash is fully shown from 3 s to 0.5 s before it changes to the title.
		for (const std::pair<Clock::time_point, PixelImage>& picture : logoPictures)
		{
			if (titleArrived - picture.first >= std::chrono::milliseconds(1000))
			{
				splash = picture.second;
			}
		}
		titleWithNotice = WaitForSettledScreen(&ShowsFullPicture);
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
	unsigned long mWindow = 0;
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
	ASSERT_GT(splash.width, 0) << "no splash was seen before the title";
	Keep(splash, "game_splash_1280x720.png");
	Keep(titleWithNotice, "game_title_with_notice_1280x720.png");
	EXPECT_TRUE(IsBlack(splash.At(2, 2)));
	// The logo stands in the middle: its dark blue disc above the centre.
	const uint8_t* disc = splash.At(640, 290);
	EXPECT_GT(static_cast<int>(disc[2]), static_cast<int>(disc[0]) + 20) << "no logo disc above the centre";

	// Enter dismisses the notice (when it comes up); the menu shows.
	TapKey(XK_Return);
	const PixelImage title = WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, titleWithNotice) > 40; });
	ASSERT_GT(title.width, 0) << "the notice did not go";
	Keep(title, "game_title_1280x720.png");

	// Race has the focus; Up wraps round to Exit, and Enter activates it.
	TapKey(XK_Up);
	TapKey(XK_Return);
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
		{ "Escape on the title", [this]() { TapKey(XK_Escape); } },
		{ "the window manager's close", [this]() { mSender->SendProtocol(mWindow, "WM_DELETE_WINDOW"); } },
		{ "SIGINT", [this]() { mGame->Signal(SIGINT); } },
	};

	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.what);
		ASSERT_NO_FATAL_FAILURE(StartGame());
		ASSERT_TRUE(WaitUntil([this]() { return ShowsFullPicture(Screenshot()); })) << "the title never came";
		test.end();
		ExpectCleanEnd();
		mGame.reset();
		mWindow = 0;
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
		TapKey(XK_space);
		const PixelImage title = WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, titleWithNotice) > 20; });
		ASSERT_GT(title.width, 0) << "the notice did not go";
		Keep(title, "game_title_" + size + ".png");

		TapKey(XK_Escape);
		ExpectCleanEnd();
		mGame.reset();
		mWindow = 0;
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
	ASSERT_TRUE(WaitUntil([this]() { return ShowsFullPicture(Screenshot()); })) << "the title never came";
	ASSERT_TRUE(WaitUntil([&]() {
		WindowSize(width, height);
		return 128 == width && 2160 == height;
	})) << width
		<< "x" << height;

	TapKey(XK_Escape);
	ExpectCleanEnd();
}

TEST_F(GameWindowTest, KeysMashedDuringFadesChangeSceneOnce)
{
	ASSERT_NO_FATAL_FAILURE(StartGame());
	PixelImage splash;
	PixelImage titleWithNotice;
	ASSERT_NO_FATAL_FAILURE(RunToTitleWithNotice(splash, titleWithNotice));
	TapKey(XK_Return);
	const PixelImage title = WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, titleWithNotice) > 40; });
	ASSERT_GT(title.width, 0);

	// Race (a fresh profile has no name of its own: the player-name scene), then keys hammered at a player's
	// pace through the fade-out and the next scene's fade-in.
	TapKey(XK_Return);
	const unsigned long keys[] = { XK_Return, XK_Down, XK_space, XK_Up };
	for (int press = 0; press < 16; ++press)
	{
		mSender->SendKey(mWindow, keys[press % 4], 0, true);
		std::this_thread::sleep_for(std::chrono::milliseconds(40));
		mSender->SendKey(mWindow, keys[press % 4], 0, false);
		std::this_thread::sleep_for(std::chrono::milliseconds(40));
	}

	const PixelImage playerName = WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, title) > 40; });
	ASSERT_GT(playerName.width, 0);
	Keep(playerName, "game_player_name_1280x720.png");
	// It stays there: no second change follows (a text box's caret may blink meanwhile).
	std::this_thread::sleep_for(std::chrono::milliseconds(1500));
	EXPECT_LT(Difference(Screenshot(), playerName), 10);

	// Escape leads back to the title, whose Escape ends the game.
	TapKey(XK_Escape);
	const PixelImage titleAgain = WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, playerName) > 40; });
	ASSERT_GT(titleAgain.width, 0);
	Keep(titleAgain, "game_title_after_player_name_1280x720.png");
	EXPECT_LT(Difference(titleAgain, title), 10) << "back on the title";
	TapKey(XK_Escape);
	ExpectCleanEnd();
}
