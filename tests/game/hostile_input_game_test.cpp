// The built game against outside text that is hostile or missing: a leaderboard server whose every reply holds a
// JSON null inside an array, no leaderboard server at all, and a damaged profile with the temporary files of
// killed saves beside it. Nothing of it may end the game or lose what the player had.

#include "game/track_manager.h"
#include "game_directories.h"
#include "records_fixture.h"
#include "support/running_game.h"
#include "support/running_game_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

//Xlib's macros clash with the test framework: its headers come after gtest's.
#include <X11/keysym.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>

using TestSupport::Difference;
using TestSupport::KeepPicture;
using TestSupport::ShowsTitlePicture;

namespace
{
	const char* const kPlayerName = "Tester";
	const std::string kIdentifier = "0123456789abcdef0123456789abcdef";

	// Every file under the directory whose name ends in ".tmp".
	void FindTemporaryFiles(const std::string& directory, std::vector<std::string>& found)
	{
		for (const std::string& name : TestSupport::DirectoryEntries(directory))
		{
			struct stat status;
			if (0 != lstat((directory + name).c_str(), &status))
			{
				continue;
			}
			if (true == S_ISDIR(status.st_mode))
			{
				FindTemporaryFiles(directory + name + "/", found);
			}
			else if (name.size() > 4 && ".tmp" == name.substr(name.size() - 4))
			{
				found.push_back(directory + name);
			}
		}
	}

	// The wait-failure lines' dark text (0x0D1526) left of the leaderboard panel's middle, where nothing else is
	// drawn while no row shows: the two lines sit 15 layout pixels above and below the panel's middle (y 656).
	bool ShowsWaitFailureLines(const PixelImage& image)
	{
		if (image.width <= 0)
		{
			return false;
		}
		const float scale = static_cast<float>(image.height) / 1080.0f;
		const int left = static_cast<int>((960.0f - image.width / scale * 0.5f) * scale); // the layout is centred
		int darkRows = 0;
		for (const float layoutY : { 641.0f, 671.0f })
		{
			bool isDark = false;
			// Short of the spinner, which turns around the middle (x 960) while the wait lasts.
			for (float layoutX = 510.0f; layoutX < 850.0f && false == isDark; layoutX += 1.0f)
			{
				const uint8_t* pixel = image.At(left + static_cast<int>(layoutX * scale), static_cast<int>(layoutY * scale));
				isDark = pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 90;
			}
			darkRows += (true == isDark) ? 1 : 0;
		}
		// And the leaderboard panel (0xEEEED1) right of them, so no other screen's dark pixels count.
		const uint8_t* panel = image.At(left + static_cast<int>(1350.0f * scale), static_cast<int>(656.0f * scale));
		const bool isPanel = abs(panel[0] - 0xEE) < 16 && abs(panel[1] - 0xEE) < 16 && abs(panel[2] - 0xD1) < 16;
		return 2 == darkRows && true == isPanel;
	}
}

// The leaderboard server of the fixture answers as each test sets it; the tests without one point the game at a
// loopback port where nothing listens.
class HostileInputGameTest : public RunningGameTest
{
protected:
	void SetUp(void) override
	{
		RunningGameTest::SetUp();
		// The built-in records, and the game's directories, as a first start makes them.
		TestSupport::ScopedEnvironment configuration("XDG_CONFIG_HOME", mConfigurationHome.c_str());
		TrackManager::CreateTracks();
		GetGhostsDirectory();
		mRecords = CurrentRecords();
	}

	void TearDown(void) override
	{
		if (nullptr != mWindow)
		{
			mWindow->ReleaseKey(XK_Up);
		}
		RunningGameTest::TearDown();
	}

	// A profile with a player name, so Race goes straight to level select.
	void WriteProfile(void) { TestSupport::WriteWholeFile(mSaves + "user.dat", ProfileBytes(3, kPlayerName, kIdentifier, mRecords, 62)); }

	// Nothing listens on the loopback's port 9: every request fails at once.
	void StartGameWithoutServer(void)
	{
		TestSupport::WriteGameRuntimeConfiguration(mWorkingDirectory, "http://127.0.0.1:9/");
		StartGame();
	}

	// From the splash to the title (notice dismissed), then Race to level select: the player has a name.
	PixelImage OpenLevelSelect(void)
	{
		EXPECT_TRUE(TestSupport::WaitUntil([this]() { return ShowsTitlePicture(mWindow->Screenshot()); })) << "the title never came";
		const PixelImage titleWithNotice = mWindow->WaitForSettledScreen(&ShowsTitlePicture, "hostile_title_with_notice");
		EXPECT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, titleWithNotice)) << "Enter left the notice";
		const PixelImage title = WaitForSceneAfter(titleWithNotice, "hostile_title");
		EXPECT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, title)) << "Race did nothing";
		return WaitForSceneAfter(title, "hostile_level_select");
	}

	std::vector<TrackManager::TrackInfo> mRecords;
};

// Best times {"error": false, "times": [null]}, and a [null] inside the rank and post replies: each counts as absent,
// with a log line saying why, and the game goes on from level information through a race to a clean end.
TEST_F(HostileInputGameTest, NullsInsideEveryLeaderboardReplyLeaveTheGameRunningToTheFinish)
{
	ASSERT_TRUE(mServer.SetMode("null_in_array"));
	WriteProfile();
	ASSERT_NO_FATAL_FAILURE(StartGame());

	const PixelImage levelSelect = OpenLevelSelect();
	ASSERT_GT(levelSelect.width, 0);
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, levelSelect)) << "Enter on the chooser did nothing";
	ASSERT_TRUE(TestSupport::WaitUntil([this]() {
		return LogHas("\tScore Request Error: Likely a problem with API.\n") && LogHas("\tRank Request Error: Likely a problem with API.\n");
	})) << "the best-times and rank replies were not handled\n"
		<< Log();
	EXPECT_TRUE(LogHas("\tThe reply counts as absent: a null, or an empty object or array, inside an array.\n")) << Log();
	const PixelImage information = mWindow->WaitForSettledScreen([](const PixelImage&) { return true; }, "hostile_level_information");
	ASSERT_GT(information.width, 0) << "level information did not settle";
	KeepPicture(information, "hostile_null_level_information.png");
	EXPECT_FALSE(mGame->HasExited()) << Output();

	// The race, throttle held until the profile records the finish.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, information)) << "Enter on the track's information did nothing";
	// The race moves all the time: it has come when most of the window differs from the menu.
	const int samples = (information.width / 16) * (information.height / 16);
	ASSERT_TRUE(TestSupport::WaitUntil([&]() { return Difference(mWindow->Screenshot(), information) > samples / 3; })) << "the race did not come";
	mWindow->PressKey(XK_Up);
	TrackManager::TrackInfo record;
	ASSERT_TRUE(WaitForSavedFinish(mSaves + "user.dat", 1, record)) << "no finish of track 1 reached the profile\n"
																	<< Log();
	mWindow->ReleaseKey(XK_Up);
	ASSERT_TRUE(TestSupport::WaitUntil([this]() { return LogHas("Score Post Error: Likely a problem with API.\n"); }))
		<< "the post's reply was not handled\n"
		<< Log();
	const PixelImage results = mWindow->WaitForSettledPanel("hostile_results");
	ASSERT_GT(results.width, 0);
	KeepPicture(results, "hostile_null_results.png");

	mSender->SendProtocol(mWindow->GetId(), "WM_DELETE_WINDOW");
	ExpectCleanEnd();
	ASSERT_TRUE(SavedRecord(mSaves + "user.dat", 1, record));
	EXPECT_GT(record.result.bestTime, 0u) << "the new best is in the profile";
	EXPECT_LE(record.result.bestTime, record.bronzeTime);
	EXPECT_GE(static_cast<int>(record.result.trophy), static_cast<int>(TrackManager::Bronze));
}

// No leaderboard server: level information shows the wait-failure lines at once (not after its ten-second wait), and
// the failed request stores nothing, so the profile keeps the rows it had for the track.
TEST_F(HostileInputGameTest, WithoutAServerTheWaitFailsAtOnceAndTheCachedRowsStay)
{
	TrackManager::LeaderboardCache& cache = mRecords[0].leaderboard;
	const char* const names[] = { "Swift", "Steady" };
	for (int index = 0; index < 2; ++index)
	{
		TrackManager::TrackTime& entry = cache.bestTimes[index];
		memset(&entry, 0, sizeof(entry));
		strcpy(entry.name, names[index]);
		entry.time = 13500 + 3750 * static_cast<uint32_t>(index);
		entry.place = static_cast<uint64_t>(index + 1);
	}
	cache.lastFetchTime = 1000000000LL; // long ago: the track is asked for again
	cache.rank = 7;
	WriteProfile();
	TrackManager::TrackInfo before;
	ASSERT_TRUE(SavedRecord(mSaves + "user.dat", 1, before));

	ASSERT_NO_FATAL_FAILURE(StartGameWithoutServer());
	const PixelImage levelSelect = OpenLevelSelect();
	ASSERT_GT(levelSelect.width, 0);
	const TestSupport::Clock::time_point asked = TestSupport::Clock::now();
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, levelSelect)) << "Enter on the chooser did nothing";
	PixelImage failure;
	ASSERT_TRUE(TestSupport::WaitUntil([&]() {
		failure = mWindow->Screenshot();
		return true == ShowsWaitFailureLines(failure);
	})) << "the wait-failure lines never showed";
	const double seconds = std::chrono::duration<double>(TestSupport::Clock::now() - asked).count();
	std::printf("The wait-failure lines showed %.2f s after Enter went down on level select.\n", seconds);
	EXPECT_LT(seconds, 8.0) << "shown by the failure, not by the end of the ten-second wait";
	EXPECT_TRUE(LogHas("\tScore Request Failed: Response: 0\n")) << Log();
	const PixelImage settled = mWindow->WaitForSettledScreen(&ShowsWaitFailureLines, "hostile_wait_failure");
	ASSERT_GT(settled.width, 0);
	KeepPicture(settled, "hostile_no_server_level_information.png");

	// Back to the title and out.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Escape, settled)) << "Escape left level information";
	const PixelImage levels = WaitForSceneAfter(settled, "hostile_back_to_levels");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Escape, levels));
	ASSERT_GT(mWindow->WaitForSettledScreen(&ShowsTitlePicture, "hostile_back_to_title").width, 0);
	mWindow->TapKey(XK_Escape, std::chrono::milliseconds(1000));
	ExpectCleanEnd();

	TrackManager::TrackInfo after;
	ASSERT_TRUE(SavedRecord(mSaves + "user.dat", 1, after));
	for (size_t index = 0; index < 10; ++index)
	{
		SCOPED_TRACE(index);
		EXPECT_STREQ(before.leaderboard.bestTimes[index].name, after.leaderboard.bestTimes[index].name);
		EXPECT_EQ(before.leaderboard.bestTimes[index].time, after.leaderboard.bestTimes[index].time);
		EXPECT_EQ(before.leaderboard.bestTimes[index].place, after.leaderboard.bestTimes[index].place);
	}
	EXPECT_EQ(before.leaderboard.lastFetchTime, after.leaderboard.lastFetchTime) << "a failure is not fresh";
	EXPECT_EQ(7u, after.leaderboard.rank);
	EXPECT_STREQ("Swift", after.leaderboard.bestTimes[0].name);
	EXPECT_EQ(17250u, after.leaderboard.bestTimes[1].time);
}

// A profile cut inside its header starts a new player, but the old bytes are kept beside it; temporary files that
// killed saves left are gone after the start.
TEST_F(HostileInputGameTest, ADamagedProfileIsKeptAndLeftTemporaryFilesAreRemoved)
{
	const std::string whole = ProfileBytes(3, kPlayerName, kIdentifier, mRecords, 62);
	const std::string cut = whole.substr(0, 40);
	TestSupport::WriteWholeFile(mSaves + "user.dat", cut);
	TestSupport::WriteWholeFile(mSaves + "user.dat.tmp", whole.substr(0, 5000));
	const std::string ghostLeftover = mSaves + "ghosts/" + TrackManager::GetTrackStem(1) + ".rec.tmp";
	TestSupport::WriteWholeFile(ghostLeftover, "a ghost cut short");

	ASSERT_NO_FATAL_FAILURE(StartGameWithoutServer());
	ASSERT_TRUE(TestSupport::WaitUntil([this]() { return ShowsTitlePicture(mWindow->Screenshot()); })) << "the title never came";
	const PixelImage title = mWindow->WaitForSettledScreen(&ShowsTitlePicture, "hostile_damaged_title");
	ASSERT_GT(title.width, 0);
	KeepPicture(title, "hostile_damaged_profile_title.png");
	mWindow->TapKey(XK_Escape, std::chrono::milliseconds(1000));
	ExpectCleanEnd();

	EXPECT_EQ(cut, TestSupport::ReadWholeFile(mSaves + "user.dat.damaged")) << "the old bytes are kept";
	EXPECT_EQ(whole.size(), TestSupport::ReadWholeFile(mSaves + "user.dat").size()) << "a fresh profile is saved";
	std::vector<std::string> leftovers;
	FindTemporaryFiles(mConfigurationHome + "/Tarnwheel/Skidrift/", leftovers);
	EXPECT_TRUE(leftovers.empty()) << leftovers.size() << " left, the first " << (leftovers.empty() ? "" : leftovers[0]);
	const std::string log = Log();
	EXPECT_NE(std::string::npos, log.find("it is kept as \"" + mSaves + "user.dat.damaged\"")) << log;
	EXPECT_NE(std::string::npos, log.find("Removed \"" + ghostLeftover + "\", left by a save that was cut short.\n")) << log;
}
