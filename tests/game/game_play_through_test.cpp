// The built game played from a fresh start to a finished race and on to the next track, against the test
// leaderboard server: the requests it makes, the profile and the ghost it writes, and pictures of the race.

#include "game/track_manager.h"
#include "records_fixture.h"
#include "support/running_game.h"
#include "support/running_game_fixture.h"
#include "support/test_support.h"

#include "quorvel/network/unstable/qv_http_request.h"

#include <gtest/gtest.h>
#include <zlib.h>

//Xlib's macros clash with the test framework: its headers come after gtest's.
#include <X11/keysym.h>

#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <thread>

using TestSupport::Difference;
using TestSupport::GameProcess;
using TestSupport::GameWindow;
using TestSupport::KeepPicture;
using TestSupport::ShowsTitlePicture;

namespace
{
	// Long enough for a few frames of a slow software renderer to see a key down before it comes up.
	const std::chrono::milliseconds kReleasedKeyHold(1000);

	std::vector<std::string> RegularFiles(const std::string& directory)
	{
		std::vector<std::string> files;
		for (const std::string& name : TestSupport::DirectoryEntries(directory))
		{
			struct stat status;
			if (0 == stat((directory + name).c_str(), &status) && true == S_ISREG(status.st_mode))
			{
				files.push_back(directory + name);
			}
		}
		return files;
	}

	// Nanoseconds since the epoch of the file's last change, 0 when it is missing.
	int64_t ModificationTime(const std::string& path)
	{
		struct stat status;
		if (0 != stat(path.c_str(), &status))
		{
			return 0;
		}
		return static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
	}

	std::string Inflate(const std::vector<uint8_t>& compressed)
	{
		std::string inflated(4 * 1024 * 1024, '\0');
		uLongf size = static_cast<uLongf>(inflated.size());
		if (Z_OK != uncompress(reinterpret_cast<Bytef*>(&inflated[0]), &size, compressed.data(), static_cast<uLong>(compressed.size())))
		{
			return std::string();
		}
		inflated.resize(size);
		return inflated;
	}

	// Another machine's result on the server, so the leaderboard has rows to show.
	void PostOtherResult(const std::string& server, const std::string& track, const std::string& machine, const std::string& name, int time)
	{
		const std::string address = server + "api/1/leaderboard/post_result.php?gamename=skidrift&track=" + track +
			"&track_version=1&machine=" + machine + "&username=" + name + "&time=" + std::to_string(time);
		Quorvel::Network::Unstable::HTTP::Request request(address, true);
		request.SetTimeouts(5000, 10000);
		const std::string reply = request.Send().GetBody();
		ASSERT_NE(std::string::npos, reply.find("New best time")) << reply;
	}
}

class GamePlayThroughTest : public RunningGameTest
{
protected:
	void TearDown(void) override
	{
		if (nullptr != mWindow)
		{
			mWindow->ReleaseKey(XK_Up);
		}
		RunningGameTest::TearDown();
	}

	// The race moves all the time: it has come when the picture differs from the menu before it over most of the
	// window in two looks.
	PixelImage WaitForRace(const PixelImage& menu, const std::string& name)
	{
		PixelImage race;
		int looks = 0;
		TestSupport::WaitUntil([&]() {
			race = mWindow->Screenshot();
			const int samples = (race.width / 16) * (race.height / 16);
			looks = (Difference(race, menu) > samples / 3) ? looks + 1 : 0;
			return looks >= 2;
		});
		if (looks < 2)
		{
			KeepPicture(race, "unsettled_" + name + ".png");
			return PixelImage();
		}
		return race;
	}

	bool HasRequest(const std::string& queryPart, const std::string& method = "GET")
	{
		for (const LeaderboardServerProcess::ReceivedRequest& request : mServer.Requests())
		{
			if (method == request.method && std::string::npos != request.query.find(queryPart))
			{
				return true;
			}
		}
		return false;
	}
};

TEST_F(GamePlayThroughTest, AFreshPlayerWinsTheFirstTrackAndMovesOnToTheSecond)
{
	TrackManager::CreateTracks();
	const std::string trackOne = TrackManager::GetLeaderboardTrackPrefix() + "1";
	ASSERT_NO_FATAL_FAILURE(PostOtherResult(mServer.Address(), trackOne, "othermachine1", "Swift", 13500));
	ASSERT_NO_FATAL_FAILURE(PostOtherResult(mServer.Address(), trackOne, "othermachine2", "Steady", 17250));
	ASSERT_NO_FATAL_FAILURE(PostOtherResult(mServer.Address(), trackOne, "othermachine3", "Sunday", 24000));
	ASSERT_TRUE(mServer.ClearRequests());

	ASSERT_NO_FATAL_FAILURE(StartGame());
	ASSERT_TRUE(TestSupport::WaitUntil([this]() { return ShowsTitlePicture(mWindow->Screenshot()); })) << "the title never came";
	const PixelImage titleWithNotice = mWindow->WaitForSettledScreen(&ShowsTitlePicture, "play_title_with_notice");
	ASSERT_GT(titleWithNotice.width, 0);
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, titleWithNotice)) << "Enter left the notice";
	const PixelImage title = WaitForSceneAfter(titleWithNotice, "play_title");
	ASSERT_GT(title.width, 0);

	// Race, a name, Done: the chooser opens on track 1, the only open track; Enter shows its information.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, title)) << "Race did nothing";
	const PixelImage playerName = WaitForSceneAfter(title, "play_player_name");
	ASSERT_GT(playerName.width, 0);
	// Enter starts typing in the focused text box (it holds the default name), Enter again ends it.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, playerName, 0, 2)) << "Enter did not start typing";
	ASSERT_TRUE(mWindow->Type(std::string(10, '\b') + "racer7")) << "a key typed no letter";
	mWindow->TapKey(XK_Return, kReleasedKeyHold);
	const PixelImage typed = mWindow->WaitForSettledScreen([](const PixelImage&) { return true; }, "play_typed");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Down, typed, 0, 4)) << "Down did not reach \"Done\"";
	const PixelImage doneFocused = mWindow->WaitForSettledScreen([](const PixelImage&) { return true; }, "play_done_focused");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, doneFocused));
	const PixelImage levelSelect = WaitForSceneAfter(doneFocused, "play_level_select");
	ASSERT_GT(levelSelect.width, 0);
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, levelSelect)) << "Enter on the chooser did nothing";

	ASSERT_TRUE(TestSupport::WaitUntil([&]() {
		return true == HasRequest("track=" + trackOne + "&track_version=1&rank=true") && true == HasRequest("track=" + trackOne + "&track_version=1");
	})) << "the server saw no best-times and rank requests for track 1";
	// The rows come in one after another; the picture settles once the last one stands.
	const PixelImage information = WaitForSceneAfter(levelSelect, "play_level_information");
	ASSERT_GT(information.width, 0);
	TestSupport::WaitUntil([&]() { return Difference(mWindow->Screenshot(), information) > 0; }, std::chrono::milliseconds(3000));
	const PixelImage informationWithRows = mWindow->WaitForSettledScreen([](const PixelImage&) { return true; }, "play_rows");
	KeepPicture(informationWithRows, "play_level_information.png");

	// Enter races; the throttle is held until the profile records the finish.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, informationWithRows)) << "Enter on the track's information did nothing";
	const PixelImage raceStart = WaitForRace(informationWithRows, "play_race_start");
	ASSERT_GT(raceStart.width, 0) << "the race did not come";
	KeepPicture(raceStart, "play_race_start.png");
	mWindow->PressKey(XK_Up);
	TrackManager::TrackInfo record;
	ASSERT_TRUE(WaitForSavedFinish(mSaves + "user.dat", 1, record)) << "no finish of track 1 reached the profile\n"
																	<< Log();
	mWindow->ReleaseKey(XK_Up);

	const PixelImage results = mWindow->WaitForSettledPanel("play_results");
	ASSERT_GT(results.width, 0);
	KeepPicture(results, "play_results.png");

	// The profile: the time within bronze, a medal for it, and track 2 opened.
	EXPECT_LE(record.result.bestTime, record.bronzeTime);
	EXPECT_EQ(record.result.bestTime, record.result.lastTime);
	EXPECT_GE(static_cast<int>(record.result.trophy), static_cast<int>(TrackManager::Bronze));
	TrackManager::TrackInfo second;
	ASSERT_TRUE(SavedRecord(mSaves + "user.dat", 2, second));
	EXPECT_EQ(TrackManager::Unlocked, second.result.trophy);

	// The personal-best ghost, and the post whose body is that ghost compressed.
	const std::vector<std::string> ghosts = RegularFiles(mSaves + "ghosts/");
	ASSERT_EQ(1u, ghosts.size()) << "one personal-best ghost";
	const std::string ghost = TestSupport::ReadWholeFile(ghosts[0]);
	EXPECT_FALSE(ghost.empty());
	size_t postIndex = 0;
	bool isPosted = false;
	ASSERT_TRUE(TestSupport::WaitUntil([&]() {
		const std::vector<LeaderboardServerProcess::ReceivedRequest> requests = mServer.Requests();
		for (size_t index = 0; index < requests.size(); ++index)
		{
			if ("PUT" == requests[index].method && std::string::npos != requests[index].path.find("post_result.php") && requests[index].bodySize > 0)
			{
				postIndex = index;
				isPosted = true;
			}
		}
		return isPosted;
	})) << "the finish was not posted with its ghost";
	EXPECT_EQ(ghost, Inflate(mServer.Body(postIndex))) << "the posted body does not inflate to the saved ghost";
	EXPECT_TRUE(HasRequest("time=" + std::to_string(record.result.bestTime), "PUT"));

	// Restart the track (Down from "Next Level"): the run's clock and the ghost start with the first input, and
	// the same throttle-only run would hide the car inside its ghost, so this run brakes first and falls behind.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Down, results, 0, 4)) << "Down did not reach Restart";
	const PixelImage restartFocused = mWindow->WaitForSettledPanel("play_restart_focused");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, restartFocused)) << "Restart did nothing";
	const PixelImage restarted = WaitForRace(restartFocused, "play_restart");
	ASSERT_GT(restarted.width, 0);
	// The picture halfway through the run is kept. A finish saves the profile again.
	const int64_t savedBefore = ModificationTime(mSaves + "user.dat");
	mWindow->PressKey(XK_Down);
	std::this_thread::sleep_for(std::chrono::milliseconds(1500));
	mWindow->ReleaseKey(XK_Down);
	mWindow->PressKey(XK_Up);
	std::vector<PixelImage> run;
	ASSERT_TRUE(TestSupport::WaitUntil([&]() {
		run.push_back(mWindow->Screenshot());
		// A picture every half second is plenty to pick the middle from.
		std::this_thread::sleep_for(std::chrono::milliseconds(500));
		return ModificationTime(mSaves + "user.dat") != savedBefore;
	},
		std::chrono::milliseconds(180000)))
		<< "the second run did not finish";
	ASSERT_FALSE(run.empty());
	KeepPicture(run[run.size() / 2], "play_mid_race.png");
	mWindow->ReleaseKey(XK_Up);
	const PixelImage secondResults = mWindow->WaitForSettledPanel("play_second_results");
	ASSERT_GT(secondResults.width, 0);

	// "Next Level" has the focus: track 2, paused and resumed once, then restarted from the pause panel.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, secondResults)) << "Next Level did nothing";
	const PixelImage trackTwo = WaitForRace(secondResults, "play_track_two");
	ASSERT_GT(trackTwo.width, 0);
	mWindow->PressKey(XK_Up);
	std::this_thread::sleep_for(std::chrono::milliseconds(1500));
	mWindow->ReleaseKey(XK_Up);
	mWindow->TapKey(XK_Escape, kReleasedKeyHold);
	const PixelImage paused = mWindow->WaitForSettledPanel("play_paused");
	ASSERT_GT(paused.width, 0) << "a paused race should stand still";
	KeepPicture(paused, "play_pause_panel.png");
	mWindow->TapKey(XK_Escape, kReleasedKeyHold);
	ASSERT_TRUE(TestSupport::WaitUntil([&]() { return Difference(mWindow->Screenshot(), paused) > kSceneChange; })) << "the pause panel stayed";
	mWindow->TapKey(XK_Escape, kReleasedKeyHold);
	const PixelImage pausedAgain = mWindow->WaitForSettledPanel("play_paused_again");
	ASSERT_GT(pausedAgain.width, 0);
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Down, pausedAgain, 0, 4)) << "Down did not reach Restart";
	const PixelImage pauseRestartFocused = mWindow->WaitForSettledPanel("play_pause_restart_focused");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, pauseRestartFocused)) << "Restart did nothing";

	// Out through the pause panel's "Level Select", the title, and its Escape.
	mWindow->TapKey(XK_Escape, kReleasedKeyHold);
	const PixelImage pausedLast = mWindow->WaitForSettledPanel("play_paused_last");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Down, pausedLast, 0, 4));
	const PixelImage pausedRestart = mWindow->WaitForSettledPanel("play_paused_restart");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Down, pausedRestart, 0, 4));
	const PixelImage pausedLevels = mWindow->WaitForSettledPanel("play_paused_levels");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, pausedLevels)) << "Level Select did nothing";
	const PixelImage levels = WaitForSceneAfter(pausedLevels, "play_back_to_levels");
	ASSERT_GT(levels.width, 0);
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Escape, levels));
	ASSERT_GT(mWindow->WaitForSettledScreen(&ShowsTitlePicture, "play_back_to_title").width, 0);
	mWindow->TapKey(XK_Escape, kReleasedKeyHold);
	ExpectCleanEnd();
}
