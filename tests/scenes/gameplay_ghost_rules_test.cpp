// Which ghost the race records, saves and races, on the game's first track with a scripted driver. The ghosts
// written here stand far off the track, so the ghost car's place in the render queue shows which file it plays:
// the ghost runs only while the car races, a run equal to the best keeps the best's ghost, and an online ghost
// exactly as fast as a new best stays the one raced.

#include "scenes/gameplay_scene_fixture.h"

#include "game_directories.h"
#include "gridwell/ghost_racecar.h"
#include "pyl/pyl_graphic.h"
#include "pyl/pyl_material.h"
#include "pyl/pyl_render_queue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

class GameplayGhostRulesTest : public GameplaySceneTest
{
protected:
	// Where the key frames of a ghost written here start: key frame i stands at x = kFarX + i.
	static constexpr float kFarX = 500.0f;

	static std::string PersonalBestPath(void) { return GetGhostsDirectory() + TrackManager::GetTrackStem(1) + ".rec"; }

	// A ghost file of the given number of key frames, one unit apart along x, high above the sea.
	static void WriteFarGhost(const std::string& path, uint32_t count)
	{
		typedef Gridwell::GhostRacecar::KeyFrame KeyFrame;
		std::string bytes(sizeof(count) + count * sizeof(KeyFrame), '\0');
		memcpy(&bytes[0], &count, sizeof(count));
		for (uint32_t index = 0; index < count; ++index)
		{
			const KeyFrame frame = { kFarX + static_cast<float>(index), 50.0f, 0.0f, 0, 0, 0 };
			memcpy(&bytes[sizeof(count) + index * sizeof(KeyFrame)], &frame, sizeof(frame));
		}
		TestSupport::WriteWholeFile(path, bytes);
	}

	// The ghost car as the render queue draws it: the one graphic with the ghost's material; null while hidden (a
	// hidden graphic leaves the queue).
	static const Pyrelith::Graphic* GhostCar(void)
	{
		const Pyrelith::MaterialHandle ghostMaterial = Pyrelith::FindOrAddMaterial("ghost_material", Pyrelith::Material());
		for (const Pyrelith::Graphic* graphic : Pyrelith::GetRenderQueue().GetGraphics())
		{
			if (graphic->GetMaterial() == ghostMaterial)
			{
				return graphic;
			}
		}
		return nullptr;
	}

	// Where the shown ghost car stands along x; NaN, which equals nothing, while it is hidden.
	static float GhostCarX(void)
	{
		return (nullptr == GhostCar()) ? std::numeric_limits<float>::quiet_NaN() : GhostCar()->GetTransform().GetPosition().x;
	}

	// The same scripted run every time, the same steps from the start to the finish line: its time.
	uint32_t RunToTheFinish(void)
	{
		StartRun();
		Steps(40);
		PlaceBeforeFinishLine();
		EXPECT_LT(StepUntilFinished(), 100) << "the car never crossed the finish line";
		return mScene->GetFinishedRunTime();
	}
};

TEST_F(GameplayGhostRulesTest, TheGhostRecordsAndPlaysOnlyWhileTheCarRaces)
{
	WriteFarGhost(PersonalBestPath(), 100);
	OpenRace(1);

	// Waiting on the start: the ghost stays hidden at its start, and nothing is recorded.
	Steps(200);
	ASSERT_FALSE(Car().HasStarted());
	EXPECT_EQ(nullptr, GhostCar());

	// The first racing step shows the ghost's first key frame; one key frame follows every fourth step.
	StartRun();
	EXPECT_FLOAT_EQ(kFarX, GhostCarX()) << "the raced ghost starts with the player";
	Steps(40);
	EXPECT_FLOAT_EQ(kFarX + 10.0f, GhostCarX());

	PlaceBeforeFinishLine();
	ASSERT_LT(StepUntilFinished(), 100);
	const std::string saved = TestSupport::ReadWholeFile(PersonalBestPath());
	ASSERT_GE(saved.size(), 4u);
	uint32_t keyFrames = 0;
	memcpy(&keyFrames, saved.data(), sizeof(keyFrames));
	const uint32_t racingSteps = mScene->GetFinishedRunTime() / 10;
	EXPECT_EQ((racingSteps + 3) / 4, keyFrames) << "a key frame every fourth racing step, none while waiting";
}

TEST_F(GameplayGhostRulesTest, ARunEqualToTheBestKeepsTheBestsGhostFileAndRacesIt)
{
	OpenRace(1);
	const uint32_t best = RunToTheFinish();
	ASSERT_EQ(best, TrackManager::GetBestTime(1));

	// The best's ghost, as a run other than the scripted one drove it.
	WriteFarGhost(PersonalBestPath(), 100);
	const std::string bestsGhost = TestSupport::ReadWholeFile(PersonalBestPath());
	mScene->OnClose();
	OpenRace(1);

	ASSERT_EQ(best, RunToTheFinish()) << "the scripted runs must take the same steps";
	EXPECT_TRUE(bestsGhost == TestSupport::ReadWholeFile(PersonalBestPath())) << "no new best, no new ghost file";
	mScene->RestartRace();
	StartRun();
	EXPECT_FLOAT_EQ(kFarX, GhostCarX()) << "the best's own ghost is still the one raced";
}

TEST_F(GameplayGhostRulesTest, AnOnlineGhostExactlyAsFastAsANewBestStaysTheOneRaced)
{
	// The scripted run's time, from a first finish; then the records as at a first start, without that best.
	OpenRace(1);
	const uint32_t runTime = RunToTheFinish();
	mScene->OnClose();
	ASSERT_EQ(0, std::remove((GetSavesDirectory() + "user.dat").c_str()));
	ASSERT_EQ(0, std::remove(PersonalBestPath().c_str()));
	ResetTracks();
	ASSERT_EQ(0u, TrackManager::GetBestTime(1));

	WriteFarGhost(GetOnlineGhostsDirectory() + "Rival_01.rec", 100);
	mScene->SetOnlineGhost("Rival_01", runTime, 1);
	OpenRace(1);
	ASSERT_EQ(runTime, RunToTheFinish()) << "the scripted runs must take the same steps";
	EXPECT_EQ(runTime, TrackManager::GetBestTime(1)) << "a new best";
	EXPECT_TRUE(TestSupport::FileExists(PersonalBestPath())) << "its ghost saved as the personal best's";

	mScene->RestartRace();
	StartRun();
	EXPECT_FLOAT_EQ(kFarX, GhostCarX()) << "the online ghost, as fast as the new best, is still the one raced";
}
