// The race scene on the game's own first track, stepped as the frame loop steps it, with a scripted driver: the
// start of a run, the three ways a run restarts, the finish (once per run), the personal best and its post to
// the leaderboard, and the way to the victory scene after the last track.

#include "scenes/gameplay_scene_fixture.h"

#include "support/leaderboard_server_process.h"
#include "scenes/gameplay_interface_scene.h"

#include "game_directories.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "gridwell/recorded_controller.h"
#include "quorvel/math/qv_random_numbers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace
{
	const int kFirstTrack = 1;

	// Seen from above: the car stands on its wheels, above the start's own height.
	bool IsNear(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b, float tolerance)
	{
		const float dx = a.x - b.x;
		const float dz = a.z - b.z;
		return dx * dx + dz * dz < tolerance * tolerance;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(GameplaySceneTest, OpensWithTheCarWaitingOnTheStartUntilTheThrottle)
{
	OpenRace(kFirstTrack);
	const Quorvel::Math::Vector3 start = Racetrack().GetStartTransform().GetPosition();
	EXPECT_TRUE(IsNear(start, Car().GetTransform().GetPosition(), 0.01f));
	EXPECT_TRUE(mScene->IsRaceActive());
	EXPECT_FALSE(mScene->IsPaused());
	EXPECT_FALSE(mScene->GetInterfaceScene().IsPausePanelVisible());
	EXPECT_FALSE(mScene->GetInterfaceScene().IsResultsPanelVisible());
	EXPECT_EQ(3u, Car().GetShellCount());

	// Waiting: the clock stands until the throttle is pressed.
	Steps(50);
	EXPECT_FALSE(Car().HasStarted());
	EXPECT_EQ(0u, Car().GetRaceTime().GetMilliseconds());

	StartRun();
	const uint32_t started = Car().GetRaceTime().GetMilliseconds();
	Steps(100);
	EXPECT_EQ(started + 1000u, Car().GetRaceTime().GetMilliseconds()) << "10 ms a step once the run is on";
	EXPECT_FALSE(IsNear(start, Car().GetTransform().GetPosition(), 2.0f)) << "the car drove off the start";
}

// The restart puts the car back on the start, waiting, with a fresh clock and full health.
#define EXPECT_RESTARTED()                                                                                             \
	do                                                                                                                 \
	{                                                                                                                  \
		EXPECT_FALSE(Car().HasStarted());                                                                              \
		EXPECT_EQ(0u, Car().GetRaceTime().GetMilliseconds());                                                          \
		EXPECT_EQ(3u, Car().GetShellCount());                                                                          \
		EXPECT_TRUE(IsNear(Racetrack().GetStartTransform().GetPosition(), Car().GetTransform().GetPosition(), 0.01f)); \
		EXPECT_TRUE(mScene->IsRaceActive());                                                                           \
	} while (false)

TEST_F(GameplaySceneTest, RestartsACarThatFallsBelowTheWorld)
{
	OpenRace(kFirstTrack);
	StartRun();
	Steps(20);

	// Just above the line the run goes on; below it the next step restarts.
	Quorvel::Math::Matrix4 transform = PhysicsCar().GetTransform();
	transform.SetPosition(transform.GetPosition().x, -4.0f, transform.GetPosition().z);
	PhysicsCar().SetTransform(transform);
	PhysicsCar().SetVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
	Steps(1);
	EXPECT_TRUE(Car().HasStarted()) << "at " << Car().GetTransform().GetPosition().y;

	transform.SetPosition(transform.GetPosition().x, -6.0f, transform.GetPosition().z);
	PhysicsCar().SetTransform(transform);
	Steps(1);
	EXPECT_RESTARTED();
}

TEST_F(GameplaySceneTest, RestartsAWreckTwoAndAHalfSecondsLater)
{
	OpenRace(kFirstTrack);
	StartRun();
	mController->SetThrottle(0.0f);
	Steps(10);
	Car().ApplyExplosion(PhysicsCar().GetPosition(), true, 10.0f);
	ASSERT_EQ(0u, Car().GetShellCount());

	Steps(249);
	EXPECT_TRUE(Car().HasStarted()) << "still wrecked 2490 ms on";
	EXPECT_EQ(0u, Car().GetShellCount());
	Steps(1);
	EXPECT_RESTARTED();
}

TEST_F(GameplaySceneTest, RestartsAtOnceOnTheResetButtonAndOncePerPress)
{
	OpenRace(kFirstTrack);
	StartRun();
	Steps(30);
	mController->SetThrottle(0.0f);
	mController->HoldButton(kResetButton);
	Steps(1);
	EXPECT_RESTARTED();

	// Held down, the button asks for nothing more: the new run starts on the throttle as usual.
	StartRun();
	Steps(10);
	EXPECT_TRUE(Car().HasStarted());
	EXPECT_GT(Car().GetRaceTime().GetMilliseconds(), 0u);
	mController->ReleaseButtons();
}

TEST_F(GameplaySceneTest, ResetButtonRestartsAPausedRun)
{
	OpenRace(kFirstTrack);
	StartRun();
	Steps(20);
	mScene->PauseRace();
	EXPECT_TRUE(mScene->GetInterfaceScene().IsPausePanelVisible());

	// Paused, nothing moves.
	const Quorvel::Math::Vector3 position = Car().GetTransform().GetPosition();
	const uint32_t time = Car().GetRaceTime().GetMilliseconds();
	Steps(20);
	EXPECT_TRUE(IsNear(position, Car().GetTransform().GetPosition(), 1e-4f));
	EXPECT_EQ(time, Car().GetRaceTime().GetMilliseconds());

	mController->HoldButton(kResetButton);
	Steps(1);
	EXPECT_RESTARTED();
	EXPECT_FALSE(mScene->IsPaused());
	EXPECT_FALSE(mScene->GetInterfaceScene().IsPausePanelVisible());
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(GameplaySceneTest, FinishesARunOnceAndShowsItsTime)
{
	OpenRace(kFirstTrack);
	StartRun();
	Steps(50);
	PlaceBeforeFinishLine();
	ASSERT_LT(StepUntilFinished(), 100) << "the car never crossed the finish line";

	const uint32_t runTime = Car().GetRaceTime().GetMilliseconds() + Car().GetPenaltyTime().GetMilliseconds();
	EXPECT_EQ(runTime, mScene->GetFinishedRunTime());
	EXPECT_FALSE(mScene->IsRaceActive());
	EXPECT_TRUE(mScene->GetInterfaceScene().IsResultsPanelVisible());
	EXPECT_EQ(runTime, TrackManager::GetBestTime(kFirstTrack));
	EXPECT_EQ(runTime, TrackManager::GetTrackInfo(kFirstTrack).result.lastTime);
	EXPECT_TRUE(TrackManager::IsTrackUnlocked(kFirstTrack + 1));
	const std::string profile = GetSavesDirectory() + "user.dat";
	EXPECT_TRUE(TestSupport::FileExists(profile));
	EXPECT_TRUE(TestSupport::FileExists(GetGhostsDirectory() + TrackManager::GetTrackStem(kFirstTrack) + ".rec"));

	// Over the line once more: the finished run completes nothing a second time (no second profile save).
	ASSERT_EQ(0, std::remove(profile.c_str()));
	PlaceBeforeFinishLine();
	Steps(20);
	EXPECT_FALSE(TestSupport::FileExists(profile));
	EXPECT_EQ(runTime, mScene->GetFinishedRunTime());
	EXPECT_FALSE(mScene->IsRaceActive());
}

class GameplaySceneLeaderboardTest : public GameplaySceneTest
{
protected:
	void SetUp(void) override
	{
		GameplaySceneTest::SetUp();
		if (true == HasFatalFailure())
		{
			return;
		}
		ASSERT_TRUE(mServer.Start(mDirectory + "leaderboard_server.log")) << "the test leaderboard server did not start";
		PointLeaderboardAt(mServer.Address());
	}

	void TearDown(void) override
	{
		GameplaySceneTest::TearDown();
		mServer.Stop();
	}

	// The same scripted run every time: the same steps from the start to the finish line.
	uint32_t RunToTheFinish(int stepsBeforeTheLine)
	{
		StartRun();
		Steps(stepsBeforeTheLine);
		PlaceBeforeFinishLine();
		EXPECT_LT(StepUntilFinished(), 100);
		return mScene->GetFinishedRunTime();
	}

	size_t CountPosts(void)
	{
		size_t posts = 0;
		for (const LeaderboardServerProcess::ReceivedRequest& request : mServer.Requests())
		{
			posts += (std::string::npos != request.path.find("post_result.php")) ? 1 : 0;
		}
		return posts;
	}

	LeaderboardServerProcess mServer;
};

TEST_F(GameplaySceneLeaderboardTest, SavesAndPostsANewBestButNotAnEqualTime)
{
	OpenRace(kFirstTrack);
	const uint32_t firstTime = RunToTheFinish(60);
	ASSERT_TRUE(FinishRequests());
	EXPECT_EQ(1u, CountPosts()) << "a first finish is a new best";
	const std::string ghost = GetGhostsDirectory() + TrackManager::GetTrackStem(kFirstTrack) + ".rec";
	const std::string savedGhost = TestSupport::ReadWholeFile(ghost);
	EXPECT_GT(savedGhost.size(), 4u) << "the ghost holds the run's key frames";
	ASSERT_TRUE(mServer.ClearRequests());

	// The same run again: an equal time is no new best; the track is still completed and the profile saved.
	mScene->RestartRace();
	const uint32_t secondTime = RunToTheFinish(60);
	ASSERT_EQ(firstTime, secondTime) << "the scripted runs must take the same steps";
	ASSERT_TRUE(FinishRequests());
	EXPECT_EQ(0u, CountPosts());
	EXPECT_EQ(savedGhost, TestSupport::ReadWholeFile(ghost)) << "the best run's ghost stays";
	EXPECT_TRUE(mScene->GetInterfaceScene().IsResultsPanelVisible());

	// A faster run is the new best again.
	mScene->RestartRace();
	const uint32_t thirdTime = RunToTheFinish(30);
	ASSERT_LT(thirdTime, firstTime);
	ASSERT_TRUE(FinishRequests());
	EXPECT_EQ(1u, CountPosts());
	EXPECT_EQ(thirdTime, TrackManager::GetBestTime(kFirstTrack));
	EXPECT_NE(savedGhost, TestSupport::ReadWholeFile(ghost));
}

TEST_F(GameplaySceneTest, TheFirstFinishOfTheLastTrackGoesToTheVictoryScene)
{
	if (true == TrackManager::IsGameCompleted())
	{
		GTEST_SKIP() << "the game was completed earlier in this process, and that is never undone";
	}
	const int lastTrack = static_cast<int>(TrackManager::GetNumberOfTracks());
	OpenRace(lastTrack);
	StartRun();
	Steps(20);
	PlaceBeforeFinishLine();
	ASSERT_LT(StepUntilFinished(), 100);
	EXPECT_TRUE(TrackManager::IsGameCompleted());
	EXPECT_FALSE(mScene->GetInterfaceScene().IsResultsPanelVisible()) << "no results before the victory scene";
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_EQ(1, mStandIns[static_cast<int>(SceneIdentifier::GameVictoryScene)]->opens);

	// Later finishes of the last track show their results.
	mScene->RestartRace();
	StartRun();
	PlaceBeforeFinishLine();
	ASSERT_LT(StepUntilFinished(), 100);
	EXPECT_TRUE(mScene->GetInterfaceScene().IsResultsPanelVisible());
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_EQ(1, mStandIns[static_cast<int>(SceneIdentifier::GameVictoryScene)]->opens);

	// Next Level after the last track: the victory scene again.
	mScene->GoToNextTrack();
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_EQ(2, mStandIns[static_cast<int>(SceneIdentifier::GameVictoryScene)]->opens);
}

//--------------------------------------------------------------------------------------------------------------------//

// The committed winning run of the first track, replayed through the race's own fixed step: a recorded controller
// in the player's place, every run starting from the same random seed as the run was found with.
TEST_F(GameplaySceneTest, TheFirstTracksWinningRunFinishesWithinGold)
{
	const unsigned int kRunSeed = 20191206u;
	OpenRace(kFirstTrack);
	std::unique_ptr<Gridwell::RacecarControllerInterface> recording(new Gridwell::Controllers::RecordedController());
	ASSERT_TRUE(static_cast<Gridwell::Controllers::RecordedController*>(recording.get())->LoadRecording(TestSupport::SourceDirectory() + "/tools/content/tracks/runs/" + TrackManager::GetTrackStem(kFirstTrack) + ".rec"));
	PhysicsCar().SwapController(recording);
	Quorvel::Math::SetRandomSeed(kRunSeed);
	mScene->RestartRace();

	const int kStepBudget = 12000;
	int steps = 0;
	while (steps < kStepBudget && false == Car().IsFinished())
	{
		mScene->OnSimulate();
		++steps;
	}
	ASSERT_TRUE(Car().IsFinished()) << "still racing after " << steps << " steps, at "
									<< Car().GetTransform().GetPosition().x << ", " << Car().GetTransform().GetPosition().z;
	EXPECT_GT(mScene->GetFinishedRunTime(), 0u);
	EXPECT_LE(mScene->GetFinishedRunTime(), TrackManager::GetTrophyTime(kFirstTrack, TrackManager::Golden));
	EXPECT_EQ(TrackManager::Golden, TrackManager::GetTrophy(kFirstTrack));
}

//--------------------------------------------------------------------------------------------------------------------//

class GameplaySceneGhostTest : public GameplaySceneTest
{
protected:
	// Counts how often the log names the file as a loaded ghost.
	size_t CountLoads(const std::string& path) const
	{
		const std::string line = "Loaded Ghost: \"" + path + "\"";
		const std::string log = LogText();
		size_t count = 0;
		for (size_t at = log.find(line); std::string::npos != at; at = log.find(line, at + 1))
		{
			++count;
		}
		return count;
	}

	// A ghost file of one key frame at the origin.
	static void WriteGhost(const std::string& path)
	{
		TestSupport::WriteWholeFile(path, std::string("\x01\x00\x00\x00", 4) + std::string(18, '\0'));
	}

	void FinishARun(int stepsBeforeTheLine)
	{
		StartRun();
		Steps(stepsBeforeTheLine);
		PlaceBeforeFinishLine();
		ASSERT_LT(StepUntilFinished(), 100);
	}
};

TEST_F(GameplaySceneGhostTest, RacesTheChosenOnlineGhostOnlyOnItsOwnTrack)
{
	const std::string personalBest = GetGhostsDirectory() + TrackManager::GetTrackStem(kFirstTrack) + ".rec";
	const std::string online = GetOnlineGhostsDirectory() + "Rival_01.rec";
	WriteGhost(personalBest);
	WriteGhost(online);

	mScene->SetOnlineGhost("Rival_01", 9000, kFirstTrack + 1);
	OpenRace(kFirstTrack);
	EXPECT_EQ(1u, CountLoads(personalBest)) << "an online ghost of another track is not raced here";
	EXPECT_EQ(0u, CountLoads(online));
	mScene->OnClose();

	mScene->SetOnlineGhost("", 0, kFirstTrack);
	OpenRace(kFirstTrack);
	EXPECT_EQ(2u, CountLoads(personalBest)) << "an entry without a ghost leaves the personal best";
	mScene->OnClose();

	mScene->SetOnlineGhost("Rival_01", 9000, kFirstTrack);
	OpenRace(kFirstTrack);
	EXPECT_EQ(1u, CountLoads(online));
	EXPECT_EQ(2u, CountLoads(personalBest));
}

TEST_F(GameplaySceneGhostTest, ANewBestReplacesOnlyAnOnlineGhostThatIsSlower)
{
	const std::string personalBest = GetGhostsDirectory() + TrackManager::GetTrackStem(kFirstTrack) + ".rec";
	WriteGhost(GetOnlineGhostsDirectory() + "Rival_01.rec");

	// The online ghost is faster than any run here: the new best is saved, the online ghost stays.
	mScene->SetOnlineGhost("Rival_01", 1, kFirstTrack);
	OpenRace(kFirstTrack);
	const size_t loadsAtOpen = CountLoads(personalBest);
	FinishARun(30);
	EXPECT_TRUE(TestSupport::FileExists(personalBest));
	EXPECT_EQ(loadsAtOpen, CountLoads(personalBest));
	mScene->OnClose();

	// A slower online ghost gives way to the next new best at once.
	mScene->SetOnlineGhost("Rival_01", 600000, kFirstTrack);
	OpenRace(kFirstTrack);
	const size_t loadsAtSecondOpen = CountLoads(personalBest);
	FinishARun(10);
	EXPECT_EQ(loadsAtSecondOpen + 1, CountLoads(personalBest));
}

//--------------------------------------------------------------------------------------------------------------------//

class GameplayScenePauseKeyTest : public GameplaySceneTest
{
protected:
	// One frame without drawing: the input roll-over, the frame's key event, the actions' update, the race's frame.
	void Frame(const std::function<void(void)>& events)
	{
		LevelTest::BeginInputFrame();
		events();
		qvImplementation::UpdateInputActionsForFrame(kFrameTime);
		mScene->OnUpdate(kFrameTime);
	}

	// Escape goes down in one frame and up in the next; the pause key acts on its release.
	void TapEscape(void)
	{
		Frame([]() { qvImplementation::PressKey(Quorvel::Application::Escape); });
		Frame([]() { qvImplementation::ReleaseKey(Quorvel::Application::Escape); });
	}

	static constexpr float kFrameTime = 1.0f / 60.0f;
};

TEST_F(GameplayScenePauseKeyTest, EscapePausesResumesAndLeavesTheResults)
{
	OpenRace(kFirstTrack);
	StartRun();
	TapEscape();
	EXPECT_TRUE(mScene->IsPaused());
	EXPECT_TRUE(mScene->GetInterfaceScene().IsPausePanelVisible());

	TapEscape();
	EXPECT_FALSE(mScene->IsPaused());
	EXPECT_FALSE(mScene->GetInterfaceScene().IsPausePanelVisible());

	PlaceBeforeFinishLine();
	ASSERT_LT(StepUntilFinished(), 100);
	ASSERT_TRUE(mScene->GetInterfaceScene().IsShowingResults());
	TapEscape();
	EXPECT_FALSE(mScene->IsPaused()) << "a finished run is left, not paused";
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_EQ(1, mStandIns[static_cast<int>(SceneIdentifier::LevelSelectScene)]->opens);
}
