#ifndef Skidrift_Tests_LevelTestFixture_h
#define Skidrift_Tests_LevelTestFixture_h

// What the level-select and level-information screens need of the game, set up in a test program: the menus'
// shared context with the sprite sheets and audio table (support/menu_test_context.h) and a 1280 x 720 screen,
// and per test a fresh per-user directory, debug log, track table and leaderboard clock. Every error report is recorded: each one would end
// the running game, so a test ends by expecting none.
//
// Tests run from the repository root, so the game's data/ tree is read as the game reads it.

#include "game/track_manager.h"
#include "game/track_manager_local.h"
#include "support/graphics_fixture.h"
#include "support/menu_test_context.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/graphics/qv_sprite_manager.h"
#include "quorvel/network/qv_network.h"
#include "quorvel/network/unstable/implementation/qvi_global_request_updater.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <ftw.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace LevelTest
{
	const int kWindowWidth = 1280;
	const int kWindowHeight = 720;
	// Interface pixels per window pixel at 1280 x 720: the 1920 x 1080 layout fills the window exactly.
	const float kMouseScale = 1.5f;

	//----------------------------------------------------------------------------------------------------------------//

	inline int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
	{
		return remove(path);
	}

	// Ages the leaderboard cache by hand.
	inline int64_t theHandClock = 0;
	inline int64_t HandClock(void)
	{
		return theHandClock;
	}

	// One frame's input, as the platform layer delivers it: the roll-over, then the frame's events.
	inline void BeginInputFrame(void)
	{
		qvImplementation::UpdateInputState();
	}

	// The window position of an interface point.
	inline void MoveMouseTo(float interfaceX, float interfaceY)
	{
		qvImplementation::SetMouseState(static_cast<int>(interfaceX / kMouseScale + 0.5f), static_cast<int>(interfaceY / kMouseScale + 0.5f));
	}
}

// The per-test part: its own per-user directory (an empty profile: only track 1 is playable), debug log and
// leaderboard address (nothing listens on port 9 unless a test points the game at its own server).
class LevelTestBase : public ::testing::Test
{
protected:
	static const int64_t kNanosecondsPerSecond = 1000000000;

	void SetUp(void) override
	{
		ASSERT_TRUE(MenuTest::EnsureMenuContext()) << "no core GL context";
		// Probing for the sheets reports a missing one: that is no report of the code under test.
		mReports.Clear();
		mScreen.reset(new MenuTest::ScopedScreenSize(LevelTest::kWindowWidth, LevelTest::kWindowHeight));
		for (const char* name : { "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" })
		{
			unsetenv(name);
		}
		std::string pattern = "/tmp/skidrift_level_XXXXXX";
		ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
		mDirectory = pattern + "/";
		mConfigurationHome.reset(new TestSupport::ScopedEnvironment("XDG_CONFIG_HOME", (mDirectory + "config").c_str()));
		mHome.reset(new TestSupport::ScopedEnvironment("HOME", nullptr));
		Quorvel::Core::Debug::OpenLogFile(mDirectory + "debug_log.txt");

		qvImplementation::ClearInputState();
		qvImplementation::SetMouseState(0, 0);
		LevelTest::BeginInputFrame();

		LevelTest::theHandClock = 1700000000LL * kNanosecondsPerSecond;
		TrackManager::SetClock(&LevelTest::HandClock);
		TrackManager::SetPlayerName("Ana");
		mLeaderboardAddress = "http://127.0.0.1:9/";
		ResetTracks();
	}

	void TearDown(void) override
	{
		EXPECT_TRUE(FinishRequests()) << "a request was still in flight";
		EXPECT_TRUE(mReports.Messages().empty()) << "first report: " << (mReports.Messages().empty() ? "" : mReports.Messages()[0]);
		TrackManager::SetClock(nullptr);
		Quorvel::Core::Debug::CloseLogFile();
		mHome.reset();
		mConfigurationHome.reset();
		nftw(mDirectory.c_str(), &LevelTest::RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
		mScreen.reset();
	}

	// The table as at a first start (only track 1 playable), still pointed at the test's leaderboard.
	void ResetTracks(void)
	{
		TrackManager::CreateTracks();
		PointLeaderboardAt(mLeaderboardAddress);
	}

	void PointLeaderboardAt(const std::string& address)
	{
		mLeaderboardAddress = address;
		const std::string configuration = mDirectory + "runtime_configuration.json";
		TestSupport::WriteWholeFile(configuration, "{ \"leaderboard_server\": \"" + address + "\" }\n");
		TrackManager::Local::LoadLeaderboardServer(configuration);
	}

	std::string LogText(void) const
	{
		Quorvel::Core::Debug::SaveLogFile();
		return TestSupport::ReadWholeFile(mDirectory + "debug_log.txt");
	}

	// Tracks 1 to last playable.
	static void UnlockTracksUpTo(int lastTrack)
	{
		for (int trackNumber = 1; trackNumber < lastTrack; ++trackNumber)
		{
			TrackManager::UnlockNextTrack(trackNumber);
		}
	}

	// The network update alone, as a frame runs it, until the condition holds (bounded).
	bool PumpUntil(const std::function<bool(void)>& condition, int maximumFrames = 5000)
	{
		for (int frame = 0; frame < maximumFrames; ++frame)
		{
			Quorvel::Network::UpdateNetwork(1.0f / 60.0f);
			if (true == condition())
			{
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return false;
	}

	bool FinishRequests(void)
	{
		return PumpUntil([]() { return false == qvImplementation::GlobalRequestUpdater::HasInstance(); });
	}

	// The window as it stands, kept as a PNG under the build's artefacts directory.
	static void SaveWindowImage(const std::string& name)
	{
		KeepImage(ReadWindowPixels(Quorvel::Graphics::ScreenWidth(), Quorvel::Graphics::ScreenHeight()), name);
	}

	// Kept opaque, as a window shows it: a scene fading over the window leaves its alpha below one.
	static void KeepImage(const PixelImage& image, const std::string& name)
	{
		std::vector<uint8_t> opaque = image.rgba;
		for (size_t index = 3; index < opaque.size(); index += 4)
		{
			opaque[index] = 255;
		}
		const std::string artefacts = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts";
		mkdir(artefacts.c_str(), 0755);
		EXPECT_NE(0, stbi_write_png((artefacts + "/" + name).c_str(), image.width, image.height, 4, opaque.data(), image.width * 4)) << name;
	}

	std::string mDirectory;
	std::string mLeaderboardAddress;
	ReportRecorder mReports;

private:
	std::unique_ptr<TestSupport::ScopedEnvironment> mConfigurationHome;
	std::unique_ptr<TestSupport::ScopedEnvironment> mHome;
	std::unique_ptr<MenuTest::ScopedScreenSize> mScreen;
};

#endif /* Skidrift_Tests_LevelTestFixture_h */
