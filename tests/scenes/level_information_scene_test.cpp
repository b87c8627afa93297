/*
 * Runs the level information scene against a leaderboard server process that each test starts in
 * SetUp and stops in TearDown, with the leaderboard pointed at it and tracks unlocked up to track
 * 5. The helpers post results directly to the server as other players, complete tracks as the
 * player with a ghost file, and run frames until a condition holds. Requests are counted by their
 * query text. The tests cover the best-times and rank requests, answers that arrive after another
 * track is shown, the ten-second wait failure, outright network failures that keep the cached
 * list, choosing and downloading ghosts, and leaving the scene.
 */
#include "scenes/level_scenes_fixture.h"

#include "support/leaderboard_server_process.h"
#include "game_directories.h"

#include "gridwell/core/utilities.h"
#include "quorvel/network/unstable/qv_http_request.h"
#include "quorvel/application/implementation/qvi_input_state.h"

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

class LevelInformationSceneTest : public LevelScenesTest
{
protected:
	void SetUp(void) override
	{
		LevelScenesTest::SetUp();
		// After a fatal failure in the base setup the fixture is not usable, so the server is not
		// started.
		if (true == HasFatalFailure())
		{
			return;
		}
		ASSERT_TRUE(mServer.Start(mDirectory + "leaderboard_server.log")) << "the test leaderboard server did not start";
		PointLeaderboardAt(mServer.Address());
		UnlockTracksUpTo(5);
	}

	void TearDown(void) override
	{
		// A server that holds requests open lets them go when it stops.
		mServer.Stop();
		// The base fixture is torn down only after the stop, so any requests the server held open
		// have already been let go.
		LevelScenesTest::TearDown();
	}

	// The server's track key is the prefix followed by the number, so track 3 is the prefix
	// followed by "3". The same key is used when posting and when matching queries.
	std::string TrackKey(int trackNumber) const
	{
		return TrackManager::GetLeaderboardTrackPrefix() + std::to_string(trackNumber);
	}

	// Another player's result, posted straight to the server.
	void PostAsOtherPlayer(const std::string& machine, const std::string& name, int trackNumber, uint32_t time)
	{
		// The query is built by plain concatenation with no escaping, so the machine and name
		// values the tests pass contain only characters that can go into a URL unchanged.
		Quorvel::Network::Unstable::HTTP::Request request(mServer.Address() + "api/1/leaderboard/post_result.php?gamename=skidrift&track=" +
				TrackKey(trackNumber) + "&track_version=1&machine=" + machine + "&username=" + name + "&time=" + std::to_string(time),
			true);
		// An ASSERT inside a helper returns only from the helper, so the calling test carries on
		// after a failed post.
		ASSERT_EQ(200, request.Send().GetStatusCode());
	}

	// The player's own finish, posted with a ghost file as the race does; the server names the ghost.
	void FinishAsPlayer(int trackNumber, uint32_t time)
	{
		// The ghost is 3000 bytes of filler. Only its presence matters, because the server gives
		// the stored ghost its name.
		const std::string ghost = mDirectory + "finished_run.rec";
		TestSupport::WriteWholeFile(ghost, std::string(3000, 'g'));
		TrackManager::CompleteTrack(trackNumber, time, ghost);
		// The finish post is allowed to complete first, so the server already counts the player's
		// time when the scene asks for ranks.
		ASSERT_TRUE(FinishRequests());
	}

	// Frames (as the game runs them) until the condition holds; false when it never does.
	bool FramesUntil(const std::function<bool(void)>& condition, float frameTime = 1.0f / 60.0f, int maximumFrames = 3000)
	{
		// The frame times are not wall time, so each frame is followed by a 1 ms sleep to give the
		// server's answers real time to arrive. With the default 3000 frames that is at least
		// three seconds of sleeping before the helper gives up.
		for (int frame = 0; frame < maximumFrames; ++frame)
		{
			Frame(nullptr, frameTime);
			if (true == condition())
			{
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return false;
	}

	// This is a substring match: "&rank=true" counts rank requests for every track, not just one.
	int CountRequests(const std::string& queryPart)
	{
		int count = 0;
		for (const LeaderboardServerProcess::ReceivedRequest& request : mServer.Requests())
		{
			if (std::string::npos != request.query.find(queryPart))
			{
				++count;
			}
		}
		return count;
	}

	// The centre of a rank row's bar, in interface pixels.
	Quorvel::Math::Vector2 RowCenter(int rowIndex) const
	{
		const Quorvel::Math::Vector2& topCenter = mInformation->GetRankRow(rowIndex).GetPosition();
		// A row's centre is taken to be 25 pixels below the top centre the row reports as its
		// position.
		return Quorvel::Math::Vector2(topCenter.x, topCenter.y + 25.0f);
	}

	void ClickRow(int rowIndex, Quorvel::Application::Key button = Quorvel::Application::LeftMouse)
	{
		ClickAt(RowCenter(rowIndex).x, RowCenter(rowIndex).y, button);
	}

	// As level select hands a track over.
	void ShowTrack(int trackNumber)
	{
		// The race is given the track before the information scene selects it and opens, in the
		// same order as when level select hands a track over.
		mRace->SetTrackNumber(trackNumber);
		mInformation->SetSelectedTrackNumber(trackNumber, true);
		Open(SceneIdentifier::LevelInformationScene);
	}

	bool IsRowShown(int rowIndex) const { return true == mInformation->GetRankRow(rowIndex).IsVisible(); }

	std::string PlayerLine(const std::string& place, uint32_t bestTime) const
	{
		// For example, place "3" with 83456 gives "3. " followed by the formatted time and " -
		// Ana". The place "--" stands for a rank that is not known yet.
		return place + ". " + Gridwell::Core::TimeToString(bestTime) + " - Ana";
	}

	std::string InformationLine(void) const { return mInformation->GetTrackPanel().GetInformationLine().GetText(); }

	LeaderboardServerProcess mServer;
};

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(LevelInformationSceneTest, OpeningAsksForTheBestTimesAndRankAndShowsThem)
{
	// Bo at 9500 and Cy at 12000 are both faster than the player's 83456, so the player is
	// expected in third place.
	PostAsOtherPlayer("11111111111111111111111111111111", "Bo", 3, 9500);
	PostAsOtherPlayer("22222222222222222222222222222222", "Cy", 3, 12000);
	FinishAsPlayer(3, 83456);
	ASSERT_TRUE(mServer.ClearRequests());

	mInformation->SetSelectedTrackNumber(3, true);
	EXPECT_EQ(PlayerLine("--", 83456), InformationLine()) << "the place stands as -- until the rank arrives";
	ShowTrack(3);
	ASSERT_TRUE(FramesUntil([this]() { return true == IsRowShown(2) && std::string::npos == InformationLine().find("--"); }));

	// The best-times request carries exactly this query, and the rank request is the same query
	// with "&rank=true" added. Both counts use at-least checks because opening the scene can ask
	// more than once.
	const std::string common = "gamename=skidrift&machine=" + TrackManager::GetMachineIdentifier() + "&track=" + TrackKey(3) + "&track_version=1";
	EXPECT_LE(1, CountRequests(common + "&rank=true")) << "the rank request";
	int timesRequests = 0;
	for (const LeaderboardServerProcess::ReceivedRequest& request : mServer.Requests())
	{
		timesRequests += (common == request.query) ? 1 : 0;
	}
	EXPECT_LE(1, timesRequests) << "the best-times request";

	EXPECT_EQ(PlayerLine("3", 83456), InformationLine());
	const char* const names[] = { "Bo", "Cy", "Ana" };
	const uint32_t times[] = { 9500, 12000, 83456 };
	for (int rowIndex = 0; rowIndex < 3; ++rowIndex)
	{
		const LevelInformationRankEntity& row = mInformation->GetRankRow(rowIndex);
		EXPECT_EQ(std::to_string(rowIndex + 1) + ".", row.GetPlaceText().GetText());
		EXPECT_EQ(names[rowIndex], row.GetNameText().GetText());
		EXPECT_EQ(Gridwell::Core::TimeToString(times[rowIndex]), row.GetTimeText().GetText());
	}
	// The server holds only three entries, so rows 3 and 4 stay hidden.
	EXPECT_FALSE(IsRowShown(3));
	EXPECT_FALSE(IsRowShown(4));
	EXPECT_FALSE(mInformation->GetSpinner().IsVisible());
	EXPECT_FALSE(mInformation->AreWaitFailureLinesShown());
}

TEST_F(LevelInformationSceneTest, ALateAnswerForAnotherTrackUpdatesOnlyThatTracksRecord)
{
	PostAsOtherPlayer("33333333333333333333333333333333", "Zoe", 1, 5000);
	FinishAsPlayer(1, 7000);
	ASSERT_TRUE(mServer.ClearRequests());

	// Track 1's answers are still on their way when track 2 is shown.
	mInformation->SetSelectedTrackNumber(1, true);
	mInformation->SetSelectedTrackNumber(2, true);
	ASSERT_TRUE(FinishRequests());
	// One rank request is sent per selection: one for track 1 and one for track 2.
	EXPECT_EQ(2, CountRequests("&rank=true"));

	for (int rowIndex = 0; rowIndex < LevelInformationScene::kNumberOfRankRows; ++rowIndex)
	{
		EXPECT_FALSE(IsRowShown(rowIndex)) << "row " << rowIndex << " shows track 1's list";
	}
	// The player has no time on track 2, so the best time shows as 0 and the place as "--".
	EXPECT_EQ(PlayerLine("--", 0), InformationLine()) << "track 1's rank is not track 2's";

	const TrackManager::LeaderboardCache& trackOne = TrackManager::GetTrackInfo(1).leaderboard;
	EXPECT_STREQ("Zoe", trackOne.bestTimes[0].name);
	EXPECT_STREQ("Ana", trackOne.bestTimes[1].name);
	// Zoe's 5000 comes before Ana's 7000, so track 1 records rank 2 even though the answer arrived
	// while track 2 was shown.
	EXPECT_EQ(2u, trackOne.rank);

	// Shown again, track 1 comes straight from its record.
	mInformation->SetSelectedTrackNumber(1, false);
	// No frames run between the selection and these checks, so the rows can only have been filled
	// from the stored record.
	EXPECT_TRUE(IsRowShown(0));
	EXPECT_TRUE(IsRowShown(1));
	EXPECT_EQ(PlayerLine("2", 7000), InformationLine());
}

TEST_F(LevelInformationSceneTest, NoAnswerWithinTenSecondsShowsTheWaitFailureOnceAndAnAnswerClearsIt)
{
	// In "hang" mode the server holds requests open without answering.
	ASSERT_TRUE(mServer.SetMode("hang"));
	ShowTrack(1);
	EXPECT_TRUE(mInformation->GetSpinner().IsVisible());

	// 9.5 seconds more: still waiting.
	for (int frame = 0; frame < 19; ++frame)
	{
		// 19 frames of 0.5 s add up to 9.5 s, which is still within the wait.
		Frame(nullptr, 0.5f);
	}
	EXPECT_TRUE(mInformation->GetSpinner().IsVisible());
	EXPECT_FALSE(mInformation->AreWaitFailureLinesShown());

	Frame(nullptr, 0.5f);
	// Two more frames bring the total to 10.5 s, which is past the ten-second limit.
	Frame(nullptr, 0.5f);
	EXPECT_FALSE(mInformation->GetSpinner().IsVisible());
	EXPECT_TRUE(mInformation->AreWaitFailureLinesShown());

	// Leaving and coming back does not start the spinner again.
	Open(SceneIdentifier::LevelSelectScene);
	Open(SceneIdentifier::LevelInformationScene);
	// 25 frames of 0.5 s add another 12.5 s, and the spinner stays off the whole time.
	for (int frame = 0; frame < 25; ++frame)
	{
		Frame(nullptr, 0.5f);
	}
	EXPECT_FALSE(mInformation->GetSpinner().IsVisible());
	EXPECT_TRUE(mInformation->AreWaitFailureLinesShown());

	// The stopped server breaks the held requests: a failed request is no answer, so the lines stay.
	mServer.Stop();
	ASSERT_TRUE(FinishRequests());
	EXPECT_TRUE(mInformation->AreWaitFailureLinesShown());
	EXPECT_FALSE(IsRowShown(0));
}

// A request that fails outright is no answer: the wait ends at once with the failure lines, and the track's cached
// list stays for a later showing.
TEST_F(LevelInformationSceneTest, ANetworkFailureShowsTheWaitFailureAtOnceAndKeepsTheCachedList)
{
	PostAsOtherPlayer("55555555555555555555555555555555", "Bo", 2, 9000);
	ShowTrack(2);
	ASSERT_TRUE(FramesUntil([this]() { return true == IsRowShown(0); }));
	ASSERT_TRUE(FinishRequests());
	// The cache is copied by value here, so the later comparison is against the state before the
	// server was broken.
	const TrackManager::LeaderboardCache before = TrackManager::GetTrackInfo(2).leaderboard;
	ASSERT_STREQ("Bo", before.bestTimes[0].name);

	struct Case
	{
		const char* name;
		std::function<void(void)> breakServer;
	};
	const Case cases[] = {
		{ "status 404", [this]() { ASSERT_TRUE(mServer.SetMode("not_found")); } },
		{ "no server", [this]() { mServer.Stop(); } },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.name);
		test.breakServer();
		LevelTest::theHandClock += 301 * kNanosecondsPerSecond; // the cached list is old: the track is asked again
		Open(SceneIdentifier::LevelSelectScene);
		ShowTrack(2);
		// 300 frames at 1/60 s add up to five seconds of frame time, half the wait limit. So the
		// failure lines must come from the failed request and not from the timeout.
		ASSERT_TRUE(FramesUntil([this]() { return true == mInformation->AreWaitFailureLinesShown(); }, 1.0f / 60.0f, 300))
			<< "the failure is shown long before the ten seconds of the wait";
		ASSERT_TRUE(FinishRequests());
		// One more frame after the requests end lets the scene handle their outcome before the
		// checks run.
		Frame();
		EXPECT_FALSE(mInformation->GetSpinner().IsVisible());
		for (int rowIndex = 0; rowIndex < LevelInformationScene::kNumberOfRankRows; ++rowIndex)
		{
			EXPECT_FALSE(IsRowShown(rowIndex));
		}
		EXPECT_EQ(PlayerLine("--", 0), InformationLine());

		const TrackManager::LeaderboardCache& after = TrackManager::GetTrackInfo(2).leaderboard;
		// The best-times arrays are compared byte for byte, across every entry.
		EXPECT_EQ(0, memcmp(before.bestTimes, after.bestTimes, sizeof(before.bestTimes))) << "the cached list is kept";
		EXPECT_EQ(before.lastFetchTime, after.lastFetchTime);
	}
}

TEST_F(LevelInformationSceneTest, ChoosingAnEntryHandsItsGhostToTheRaceAndDownloadsIt)
{
	FinishAsPlayer(2, 9500);
	PostAsOtherPlayer("44444444444444444444444444444444", "Bo", 2, 12000);
	ShowTrack(2);
	ASSERT_TRUE(FramesUntil([this]() { return true == IsRowShown(1); }));
	// Opening asked twice (the chooser's selection and the opening itself): a later answer fills the rows anew.
	ASSERT_TRUE(FinishRequests());
	const LevelInformationRankEntity& withGhost = mInformation->GetRankRow(0);
	const LevelInformationRankEntity& withoutGhost = mInformation->GetRankRow(1);
	// Row 0 is the player's 9500, which was posted with a ghost. Bo posted without one, so row 1
	// has no ghost name.
	const std::string ghostName = withGhost.GetGhostName();
	ASSERT_FALSE(ghostName.empty());
	ASSERT_TRUE(withoutGhost.GetGhostName().empty());
	ASSERT_TRUE(mServer.ClearRequests());

	ClickRow(0);
	EXPECT_TRUE(withGhost.IsSelected());
	EXPECT_TRUE(mRace->HasOnlineGhost());
	ASSERT_TRUE(FramesUntil([&withGhost]() { return true == withGhost.GetGhostMark().IsVisible(); }));
	EXPECT_FALSE(withGhost.GetSpinner().IsVisible()) << "downloaded";
	EXPECT_EQ(0xFFDF926Cu, withGhost.GetGhostMark().GetColor().GetColorARGB());
	// The trailing "&" stops a longer ghost name that begins with this one from being counted too.
	EXPECT_EQ(1, CountRequests("&ghost=" + ghostName + "&"));
	EXPECT_TRUE(TestSupport::FileExists(GetOnlineGhostsDirectory() + ghostName + ".rec"));

	ClickRow(0);
	EXPECT_FALSE(withGhost.IsSelected()) << "a second click withdraws the choice";
	EXPECT_FALSE(mRace->HasOnlineGhost());
	EXPECT_EQ(0xFF6CA85Du, withGhost.GetGhostMark().GetColor().GetColorARGB());

	ClickRow(1);
	EXPECT_TRUE(withoutGhost.IsSelected());
	EXPECT_TRUE(mRace->HasOnlineGhost()) << "an entry without a ghost is chosen too; the race then uses its own";
	// The count stays at one from the earlier download, because choosing a row without a ghost
	// sends no request.
	EXPECT_EQ(1, CountRequests("&ghost=")) << "nothing to download";

	ClickRow(1, Quorvel::Application::RightMouse);
	EXPECT_FALSE(mRace->HasOnlineGhost()) << "a right click withdraws the choice";
	EXPECT_TRUE(withoutGhost.IsSelected()) << "and leaves the mark";

	ClickRow(3);
	// Only two entries exist, so row 3 is hidden, yet clicking it still selects it.
	EXPECT_TRUE(mInformation->GetRankRow(3).IsSelected()) << "the place of a hidden row takes a click like a filled one";
	EXPECT_FALSE(withoutGhost.IsSelected()) << "at most one row is chosen";
}

// The spinner of a chosen row ends when its download fails: the choice is withdrawn and the row can be chosen again.
TEST_F(LevelInformationSceneTest, AFailedGhostDownloadWithdrawsTheChoiceAndLeavesTheRaceGoing)
{
	FinishAsPlayer(2, 9500);
	ShowTrack(2);
	ASSERT_TRUE(FramesUntil([this]() { return true == IsRowShown(0); }));
	ASSERT_TRUE(FinishRequests());
	// The server is switched to "not_found" only after the list has loaded, so only the ghost
	// download fails.
	ASSERT_TRUE(mServer.SetMode("not_found"));

	ClickRow(0);
	const LevelInformationRankEntity& row = mInformation->GetRankRow(0);
	EXPECT_TRUE(row.GetSpinner().IsVisible()) << "downloading";
	EXPECT_TRUE(mRace->HasOnlineGhost());
	// The test waits until the download request has reached the server, lets it finish, and then
	// runs a frame so the scene sees the failure.
	ASSERT_TRUE(FramesUntil([this]() { return 1 == CountRequests("&ghost="); }));
	ASSERT_TRUE(FinishRequests());
	Frame();
	EXPECT_FALSE(row.IsSelected());
	EXPECT_FALSE(row.GetSpinner().IsVisible()) << "the spinner ends with the failure";
	EXPECT_TRUE(row.GetGhostMark().IsVisible());
	EXPECT_EQ(0xFF6CA85Du, row.GetGhostMark().GetColor().GetColorARGB());
	EXPECT_FALSE(mRace->HasOnlineGhost()) << "a ghost that will not come is no choice";

	const int raceOpens = mRace->opens;
	TapKey(Quorvel::Application::Enter);
	Frame();
	EXPECT_EQ(mRace.get(), Current());
	// Enter still opens the race on track 2 after the failed download, which shows up as exactly
	// one more open.
	EXPECT_EQ(raceOpens + 1, mRace->opens);
	EXPECT_EQ(2, mRace->GetTrackNumber());
}

TEST_F(LevelInformationSceneTest, LeavesForTheRaceOrBackToLevelSelect)
{
	struct LeaveCase
	{
		const char* name;
		std::function<void(void)> leave;
		SceneIdentifier expected;
	};
	const LeaveCase cases[] = {
		{ "Enter", [this]() { TapKey(Quorvel::Application::Enter); }, SceneIdentifier::GameplayScene },
		{ "a click on the race button", [this]() { ClickAt(960.0f, 1000.0f); },
			SceneIdentifier::GameplayScene },
		{ "Escape", [this]() { TapKey(Quorvel::Application::Escape); }, SceneIdentifier::LevelSelectScene },
		{ "the back button", [this]() { ClickAt(1440.0f, 64.0f); }, SceneIdentifier::LevelSelectScene },
	};

	for (const LeaveCase& leaveCase : cases)
	{
		SCOPED_TRACE(leaveCase.name);
		// Each case first puts the mouse at 0,0 in a frame of its own, so every case starts from
		// the same pointer position.
		Frame([]() { qvImplementation::SetMouseState(0, 0); });
		ShowTrack(1);
		ASSERT_EQ(mInformation.get(), Current());

		leaveCase.leave();
		Frame();
		EXPECT_EQ(SceneManager::GetScene(leaveCase.expected), Current());
		// Requests from the opening are allowed to finish before the next case shows the track
		// again.
		ASSERT_TRUE(FinishRequests());
	}
}

TEST_F(LevelInformationSceneTest, ScreenshotWithLeaderboardRows)
{
	const char* const names[] = { "Bo", "Cyra", "Dmitri", "Eve", "Finnegan", "Gus" };
	for (int index = 0; index < 6; ++index)
	{
		// Each machine identifier is 31 'a' characters plus a digit, giving 32 characters that
		// differ per player. The times run 41000, 42750, 44500 and upward, so the player's 44120
		// comes third and lands in row 2.
		PostAsOtherPlayer(std::string(31, 'a') + static_cast<char>('0' + index), names[index], 4, 41000 + 1750 * static_cast<uint32_t>(index));
	}
	FinishAsPlayer(4, 44120);
	ShowTrack(4);
	ASSERT_TRUE(FramesUntil([this]() { return true == IsRowShown(4) && std::string::npos == InformationLine().find("--"); }));
	ASSERT_TRUE(FinishRequests());
	// Every row has scaled in after 800 ms of delay and 300 ms of growing.
	for (int frame = 0; frame < 30; ++frame)
	{
		// 30 frames of 0.05 s give 1.5 s, which is more than the 1.1 s of delay plus growing.
		Frame(nullptr, 0.05f);
	}
	EXPECT_EQ(Quorvel::Math::Vector2(1.0f, 1.0f), mInformation->GetRankRow(4).GetScale());

	// The player's own entry chosen and its ghost downloaded; the mouse resting on the row below.
	ClickRow(2);
	ASSERT_TRUE(FramesUntil([this]() { return true == mInformation->GetRankRow(2).GetGhostMark().IsVisible(); }));
	MoveMouse(RowCenter(3).x + 200.0f, RowCenter(3).y);
	Frame();
	SaveWindowImage("level_information_leaderboard.png");

	const PixelImage image = ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight);
	// Each probe point is 300 pixels left of and 20 pixels above a row centre, inside its bar. Row
	// 1 is not hovered, while row 3 is under the resting mouse.
	EXPECT_TRUE(image.Is(static_cast<int>((RowCenter(1).x - 300.0f) / 1.5f), static_cast<int>((RowCenter(1).y - 20.0f) / 1.5f),
		0xB5, 0xD0, 0xFF))
		<< "a row's bar";
	EXPECT_TRUE(image.Is(static_cast<int>((RowCenter(3).x - 300.0f) / 1.5f), static_cast<int>((RowCenter(3).y - 20.0f) / 1.5f),
		0x6C, 0x7C, 0x99))
		<< "the hovered row's bar";
}
