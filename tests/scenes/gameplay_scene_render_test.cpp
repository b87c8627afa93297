// The race as the frame loop draws it, kept as pictures under the build's artefacts directory: the start of a run
// (the heads-up display's lives and time over the track) and a run under way behind the ghost of a faster one,
// with skid marks on the road and the track's hazards ahead.

#include "scenes/gameplay_scene_fixture.h"

#include "game_directories.h"

#include <gtest/gtest.h>
#include <GL/glew.h>

#include <string>

namespace
{
	const float kFrameTime = 1.0f / 60.0f;
}

class GameplaySceneRenderTest : public GameplaySceneTest
{
protected:
	// Opened by the frame loop's own scene change, as the game opens it, with the scripted driver swapped in.
	void OpenThroughTheFrameLoop(int trackNumber)
	{
		mScene->SetTrackNumber(trackNumber);
		Quorvel::Game::GameScene::ChangeToScene(*mScene);
		Quorvel::Game::GameScene::PerformFrame(0.0f);
		std::unique_ptr<Gridwell::RacecarControllerInterface> controller(new GameplayTest::ScriptedController());
		mController = static_cast<GameplayTest::ScriptedController*>(controller.get());
		PhysicsCar().SwapController(controller);
	}

	static void Frames(int count)
	{
		for (int frame = 0; frame < count; ++frame)
		{
			Quorvel::Game::GameScene::PerformFrame(kFrameTime);
		}
		glFinish();
	}

	// Steers from side to side at speed, so the rear wheels slide and mark the road.
	void Weave(int steps)
	{
		for (int step = 0; step < steps; ++step)
		{
			mController->SetSteering((0 == (step / 40) % 2) ? 0.8f : -0.8f);
			mScene->OnSimulate();
		}
		mController->SetSteering(0.0f);
	}
};

TEST_F(GameplaySceneRenderTest, StartOfARunShowsLivesAndTimeOverTheTrack)
{
	OpenThroughTheFrameLoop(1);
	Frames(3);
	SaveWindowImage("race_start.png");

	// The first life icon stands at the top left, drawn over the 3D view.
	const PixelImage image = ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight);
	int litIconPixels = 0;
	for (int y = 25; y < 45; ++y)
	{
		for (int x = 25; x < 45; ++x)
		{
			const uint8_t* pixel = image.At(x, y);
			litIconPixels += (pixel[0] > 150 || pixel[1] > 150 || pixel[2] > 150) ? 1 : 0;
		}
	}
	EXPECT_GT(litIconPixels, 0) << "no life icon at the top left";
	EXPECT_TRUE(mScene->IsRaceActive());
}

TEST_F(GameplaySceneRenderTest, RunUnderWayBehindTheGhostOfAFasterOne)
{
	// A track with dynamite across the road ahead of the start.
	int trackNumber = 0;
	for (int candidate = 1; candidate <= static_cast<int>(TrackManager::GetNumberOfTracks()); ++candidate)
	{
		trackNumber = ("have_a_blast" == TrackManager::GetTrackStem(candidate)) ? candidate : trackNumber;
	}
	ASSERT_NE(0, trackNumber);

	// A first, faster run makes the personal-best ghost.
	OpenThroughTheFrameLoop(trackNumber);
	StartRun();
	Steps(170);
	PlaceBeforeFinishLine();
	ASSERT_LT(StepUntilFinished(), 100);
	ASSERT_TRUE(TestSupport::FileExists(GetGhostsDirectory() + TrackManager::GetTrackStem(trackNumber) + ".rec"));

	// The second run brakes early and then swerves hard at speed: the ghost of the first is ahead, the sliding
	// tyres mark the road.
	mScene->RestartRace();
	bool hasDrifted = false;
	for (int step = 0; step < 150; ++step)
	{
		const bool isBraking = (step >= 40 && step < 52);
		mController->SetThrottle((true == isBraking) ? 0.0f : 1.0f);
		mController->SetBrake((true == isBraking) ? 1.0f : 0.0f);
		mController->SetSteering((step < 115) ? 0.0f : ((step < 133) ? 1.0f : -1.0f));
		mScene->OnSimulate();
		hasDrifted = hasDrifted || Car().IsDrifting();
	}
	mController->SetSteering(0.0f);
	Frames(4);
	SaveWindowImage("race_mid_run.png");
	EXPECT_TRUE(hasDrifted) << "no skid marks";
	EXPECT_TRUE(Car().HasStarted());
	EXPECT_FALSE(Car().IsFinished());
}
