#include "quorvel/game/qv_game_application.h"
#include "quorvel/game/qv_game_scene.h"
#include "quorvel/game/implementation/qvi_default_scene.h"
#include "quorvel/application/qv_application_handler_interface.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_screen_capture.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_sprite_manager.h"
#include "quorvel/system/qv_timer.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <stb/stb_image.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <cstdlib>
#include <map>
#include <sys/stat.h>
#include <string>

using Quorvel::Game::GameApplication;
using Quorvel::Game::GameScene;

namespace
{
	const uint16_t kWindowWidth = 320;
	const uint16_t kWindowHeight = 240;

	// The frame loop reads time only through the system timer; the test moves this clock by hand, once per frame.
	std::chrono::system_clock::time_point theNow;
	std::chrono::system_clock::time_point ReadTestClock(void) { return theNow; }

	struct Pixel
	{
		unsigned int red;
		unsigned int green;
		unsigned int blue;
	};

	// Window pixels with the origin at the top left.
	Pixel ReadPixel(GLenum buffer, int x, int y)
	{
		unsigned char rgba[4] = { 0, 0, 0, 0 };
		glReadBuffer(buffer);
		glReadPixels(x, kWindowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
		return Pixel{ rgba[0], rgba[1], rgba[2] };
	}

	bool IsBlack(const Pixel& pixel) { return 0 == pixel.red && 0 == pixel.green && 0 == pixel.blue; }

	// What the test saw while the game ran; frames are numbered from 1 in the order the loop ran them.
	struct Observations
	{
		int frames = 0;
		int probeOpenedAtFrame = 0;
		int jingleStartedAtFrame = 0;
		std::map<int, float> logoAlphaAtFrameStart;
		Pixel logoCenter = { 0, 0, 0 };
		Pixel logoCorner = { 0, 0, 0 };
		std::map<int, int> probeStepsInFrame;
		float accumulatorAfterStall = -1.0f;
		Pixel probeBox = { 0, 0, 0 };
		Pixel probeBackground = { 1, 1, 1 };
		bool eventPlayed = false;
		bool eventKnown = false;
		bool sheetLoaded = false;
		std::string screenshotName;
		int closeSeen = 0;
	};
	Observations theSeen;

	// Frame numbers of the probe scene's plan, counted from the frame that opens it.
	const int kStallFrame = 2;
	const int kScreenshotFrame = 3;
	const int kCloseFrame = 4;

	// The test sheet's "gem" sprite is 32 x 32 pixels of this colour, which nothing else on screen uses.
	const unsigned char kGemColor[3] = { 0, 255, 255 };

	// The one screenshot the run left in the working directory.
	std::string FindScreenshot(const std::string& directory)
	{
		std::string found;
		DIR* listing = opendir(directory.c_str());
		for (dirent* entry = (nullptr != listing) ? readdir(listing) : nullptr; nullptr != entry; entry = readdir(listing))
		{
			const std::string name = entry->d_name;
			if (std::string::npos != name.find("_screenshot") && name.size() > 4 && 0 == name.compare(name.size() - 4, 4, ".png"))
			{
				found = directory + name;
			}
		}
		if (nullptr != listing)
		{
			closedir(listing);
		}
		return found;
	}

	size_t CountPixelsOfColor(const std::string& imagePath, const unsigned char color[3])
	{
		int width = 0;
		int height = 0;
		int channels = 0;
		unsigned char* pixels = stbi_load(imagePath.c_str(), &width, &height, &channels, 4);
		size_t count = 0;
		for (int index = 0; nullptr != pixels && index < width * height; ++index)
		{
			const unsigned char* pixel = pixels + 4 * index;
			count += (color[0] == pixel[0] && color[1] == pixel[1] && color[2] == pixel[2]) ? 1 : 0;
		}
		stbi_image_free(pixels);
		return count;
	}

	// The game's first scene: draws a red box and a named sprite of the test sheet, plays an event by name,
	// survives a stall, takes a screenshot and then quits.
	class ProbeScene : public GameScene
	{
	public:
		ProbeScene(void)
		{
			AddGraphic(new Quorvel::Graphics::BoxShape(Quorvel::Graphics::Color(1.0f, 1.0f, 0.0f, 0.0f),
				Quorvel::Math::Vector2(20.0f, 20.0f), 40.0f, 40.0f));
		}

		int FrameInScene(void) const { return theSeen.frames - theSeen.probeOpenedAtFrame; }

	protected:
		virtual void OnOpen(void) override
		{
			theSeen.probeOpenedAtFrame = theSeen.frames;
			theSeen.eventKnown = Quorvel::Audio::theAudioManager.LoadEventTable("probe_sounds",
				std::string(SKIDRIFT_BINARY_DIR) + "/test_assets/audio/audio_events.json");
			theSeen.sheetLoaded = Quorvel::Graphics::theSpriteManager.LoadSpriteSheetFromFile("probe_sheet",
				std::string(SKIDRIFT_BINARY_DIR) + "/test_assets/sprites/probe_sheet.json");
			Quorvel::Graphics::Sprite* gem = new Quorvel::Graphics::Sprite("probe_sheet", "gem");
			gem->SetPosition(160.0f, 120.0f);
			AddGraphic(gem);
			GameScene::OnOpen();
		}

		virtual void OnSimulate(void) override
		{
			++theSeen.probeStepsInFrame[FrameInScene()];
			GameScene::OnSimulate();
		}

		virtual void OnUpdate(const float deltaTime) override
		{
			if (kStallFrame == FrameInScene())
			{
				theSeen.accumulatorAfterStall = GetStepAccumulator();
			}
			if (kCloseFrame == FrameInScene())
			{
				// Left loaded on purpose: closing the audio manager reports it.
				const Quorvel::Audio::AudioController sound = Quorvel::Audio::theAudioManager.PlayEvent("probe_sounds", "beep");
				theSeen.eventPlayed = sound.GetAudioHandle().IsValid() && false == sound.IsComplete();
				GameApplication::MarkForClose();
			}
			GameScene::OnUpdate(deltaTime);
		}

		virtual void OnRender(void) override
		{
			GameScene::OnRender();
			theSeen.probeBox = ReadPixel(GL_BACK, 40, 40);
			theSeen.probeBackground = ReadPixel(GL_BACK, 300, 220);
			if (kScreenshotFrame == FrameInScene())
			{
				glReadBuffer(GL_BACK);
				Quorvel::Graphics::SaveScreenshot();
			}
		}

		virtual void OnClose(void) override
		{
			++theSeen.closeSeen;
			GameScene::OnClose();
		}
	};

	// Sees every frame first: moves the clock by this frame's time and records what the previous frame left.
	class FrameDriver : public Quorvel::Application::ApplicationHandlerInterface
	{
	public:
		virtual void OnRealtimeUpdate(void) override
		{
			++theSeen.frames;
			const qvImplementation::DefaultScene& logo = qvImplementation::GetDefaultScene();
			theSeen.logoAlphaAtFrameStart[theSeen.frames] = logo.GetLogoColor().GetAlpha();
			if (0 == theSeen.jingleStartedAtFrame && Quorvel::Audio::theAudioManager.GetActivePlayerCount() > 0)
			{
				theSeen.jingleStartedAtFrame = theSeen.frames;
			}
			if (100 == theSeen.frames)
			{
				// The software driver's swap copies the back buffer to the window and leaves it as it was, so it
				// still holds the previous frame: the logo, opaque, on the cleared screen.
				theSeen.logoCenter = ReadPixel(GL_BACK, kWindowWidth / 2, kWindowHeight / 2);
				theSeen.logoCorner = ReadPixel(GL_BACK, 2, 2);
			}

			const bool isStall = 0 != theSeen.probeOpenedAtFrame && kStallFrame == theSeen.frames - theSeen.probeOpenedAtFrame;
			theNow += std::chrono::milliseconds((isStall) ? 500 : 10);
		}
	};

	std::string RunProbeGame(const TestSupport::ScopedTemporaryDirectory& directory)
	{
		theNow = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
		Quorvel::System::SetSystemClockReader(&ReadTestClock);
		const std::string logPath = directory.GetPath() + "game_log.txt";
		Quorvel::Core::Debug::OpenLogFile(logPath);

		FrameDriver driver;
		GameApplication::SetApplicationHandler(&driver);
		ProbeScene probe;
		{
			GameApplication application(Quorvel::Application::Windowed, kWindowWidth, kWindowHeight, false, false);
			application.RunGame(probe);
		}
		GameApplication::SetApplicationHandler(nullptr);

		Quorvel::Core::Debug::CloseLogFile();
		Quorvel::System::SetSystemClockReader(nullptr);
		return TestSupport::ReadWholeFile(logPath);
	}

	void ExpectTheWholeRun(const std::string& log, const TestSupport::ScopedTemporaryDirectory& directory)
	{
		// Frame 1 only fills the accumulator to one step; frames 2 to 251 run the logo's 250 steps.
		EXPECT_EQ(252, theSeen.probeOpenedAtFrame);
		EXPECT_FLOAT_EQ(1.0f, theSeen.logoAlphaAtFrameStart[217]) << "after step 215, 350 ms are left: no fade yet";
		EXPECT_LT(theSeen.logoAlphaAtFrameStart[218], 1.0f) << "step 216 leaves 340 ms: the fade has begun";
		EXPECT_FLOAT_EQ(0.0f, theSeen.logoAlphaAtFrameStart[252]);
		EXPECT_FALSE(IsBlack(theSeen.logoCenter)) << "the logo is drawn at the centre";
		EXPECT_TRUE(IsBlack(theSeen.logoCorner)) << "the rest of the screen is cleared";

		// The opening frame runs no step; then one; then a 0.5 s stall counts as 0.1 s: five steps, 0.06 s left.
		EXPECT_EQ(0, theSeen.probeStepsInFrame[0]);
		EXPECT_EQ(1, theSeen.probeStepsInFrame[1]);
		EXPECT_EQ(5, theSeen.probeStepsInFrame[kStallFrame]);
		EXPECT_NEAR(0.06f, theSeen.accumulatorAfterStall, 1e-5f);
		EXPECT_EQ(5, theSeen.probeStepsInFrame[3]) << "the backlog is worked off, five steps at a time";
		EXPECT_EQ(kCloseFrame + theSeen.probeOpenedAtFrame, theSeen.frames) << "the window closed in the frame that asked";
		EXPECT_EQ(1, theSeen.closeSeen);

		EXPECT_EQ(255u, theSeen.probeBox.red);
		EXPECT_EQ(0u, theSeen.probeBox.green);
		EXPECT_TRUE(IsBlack(theSeen.probeBackground));

		// The named sprite, whole and unscaled, in the screenshot the scene took.
		EXPECT_TRUE(theSeen.sheetLoaded);
		const std::string screenshot = FindScreenshot(directory.GetPath());
		ASSERT_FALSE(screenshot.empty()) << "no screenshot was written";
		EXPECT_EQ(32u * 32u, CountPixelsOfColor(screenshot, kGemColor));
		const std::string artefactDirectory = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts/";
		mkdir(artefactDirectory.c_str(), 0755);
		TestSupport::WriteWholeFile(artefactDirectory + "game_probe_screenshot.png", TestSupport::ReadWholeFile(screenshot));

		const size_t closing = log.find("qvInfo: GameApplication marked for close, closing application window.\n");
		const size_t tableWarning = log.find("qvWarning: EventTable \"probe_sounds\" was not unloaded before shutdown.\n");
		ASSERT_NE(std::string::npos, closing) << log;
		ASSERT_NE(std::string::npos, tableWarning) << log;
		EXPECT_LT(closing, tableWarning) << "the application closes the window, which closes the audio manager";
		EXPECT_EQ(std::string::npos, log.find("Error", closing)) << log.substr(closing);
	}
}

TEST(GameApplicationTest, RunsTheLogoThenTheFirstSceneAndClosesWhenMarked)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string log = RunProbeGame(directory);

	ExpectTheWholeRun(log, directory);
	EXPECT_NE(std::string::npos, log.find("AudioManager opened: \"")) << log;
	// The logo's 25th step runs in frame 26; the driver sees its player at the start of frame 27.
	EXPECT_EQ(27, theSeen.jingleStartedAtFrame) << "the jingle starts at the logo's 25th step";
	EXPECT_TRUE(theSeen.eventKnown);
	EXPECT_TRUE(theSeen.eventPlayed);
}

TEST(GameApplicationTest, RunsToTheEndSilentlyWithoutAnAudioDevice)
{
	// Read when the audio library first opens a device: no backend of this name exists.
	setenv("ALSOFT_DRIVERS", "no_such_backend", 1);
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string log = RunProbeGame(directory);

	ExpectTheWholeRun(log, directory);
	EXPECT_NE(std::string::npos, log.find("qvWarning: AudioManager could not create the default audio device. Running without sound.\n")) << log;
	EXPECT_EQ(std::string::npos, log.find("AudioManager opened: \"")) << log;
	EXPECT_EQ(0, theSeen.jingleStartedAtFrame);
	EXPECT_FALSE(theSeen.eventPlayed);
}

TEST(GameApplicationDeathTest, ReportedErrorsOnlyLogUntilTheApplicationExistsThenEndTheProcess)
{
	// The child is forked before anything opens a display, so no driver thread is copied into it.
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string logPath = directory.GetPath() + "error_log.txt";
	EXPECT_EXIT({
		Quorvel::Core::Debug::OpenLogFile(logPath);
		qv_error("qvExternalError: Reported before the application.");
		Quorvel::Core::Debug::Log("carried on before the application\n");
		GameApplication application(Quorvel::Application::Windowed, 160, 120, false, false);
		qv_error("qvExternalError: Reported while the application exists.");
		Quorvel::Core::Debug::Log("carried on after the error\n");
		exit(0);
	},
		::testing::KilledBySignal(SIGABRT), "");

	// The log on disk is complete up to the fatal report, and nothing follows it.
	const std::string log = TestSupport::ReadWholeFile(logPath);
	EXPECT_NE(std::string::npos, log.find("carried on before the application\n")) << log;
	const size_t fatal = log.find("MESSAGE: qvExternalError: Reported while the application exists.\n");
	ASSERT_NE(std::string::npos, fatal) << log;
	EXPECT_EQ(fatal + std::string("MESSAGE: qvExternalError: Reported while the application exists.\n").size() +
			std::string("----- Error Condition Triggered -----\n").size(),
		log.size())
		<< log.substr(fatal);
}
