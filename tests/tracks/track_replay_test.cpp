// Every built-in track raced in the race scene itself, opened the way the game opens it (track table, settings,
// the game's shaders and particle sheet): the track loads with no report, its committed winning run
// (tools/content/tracks/runs/<stem>.rec) replayed in the player's place finishes within the gold time with the car
// in the chase camera's sight at every step (in the picture, and no road or wall between the camera and the car),
// and holding the throttle alone wins no gold except on the two tracks made for exactly that. A change to the
// driving model, the physics, a hazard, the race's step, the chase camera or a track that breaks a run fails here.

#include "tracks/chase_camera_sight.h"
#include "tracks/track_race.h"

#include "renderer/chase_camera.h"
#include "scenes/gameplay_scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace
{
	// The tracks where a straight, clean blast is the whole idea: the first straight, and the straight line of jumps.
	const std::set<std::string> kThrottleOnlyGold = { "easy_does_it", "dusty_harrier" };

	class TrackReplayTest : public GameplaySceneTest, public ::testing::WithParamInterface<int>
	{
	protected:
		// Long enough for any run that could still win bronze, after a wait on the start.
		int StepBudget(void) const { return static_cast<int>(TrackManager::GetTrackInfo(GetParam()).bronzeTime / 10) + 300; }
		uint32_t Gold(void) const { return TrackManager::GetTrackInfo(GetParam()).goldTime; }
		std::string Stem(void) const { return TrackManager::GetTrackStem(GetParam()); }
	};

	std::string NameOf(const ::testing::TestParamInfo<int>& info)
	{
		return std::to_string(info.param);
	}
}

// The fixture fails a test that saw any report, the track's loading included.
TEST_P(TrackReplayTest, TheCommittedRunWinsGoldInTheChaseCamerasSight)
{
	// Hazards draw random numbers (debris, explosions): the run is raced from the seed it was found with.
	Quorvel::Math::SetRandomSeed(TrackRace::kRunSeed);
	OpenRace(GetParam());
	EXPECT_GT(Racetrack().GetTrackPieces().size(), 2u) << Stem();
	std::unique_ptr<Gridwell::RacecarControllerInterface> recording(new Gridwell::Controllers::RecordedController());
	ASSERT_TRUE(static_cast<Gridwell::Controllers::RecordedController*>(recording.get())->LoadRecording(TrackRace::RunFilePath(Stem())))
		<< Stem();
	mScene->GetPhysicalWorld().GetRacecar(0).SwapController(recording);
	mController = nullptr;

	// The camera follows in the fixed step until the finish, where it stops: every step up to the finish is looked
	// at as the next frame would show it.
	const Physics::PhysicalObject* const trackMesh = Racetrack().GetStaticMesh();
	ASSERT_NE(nullptr, trackMesh) << Stem();
	int steps = 0;
	int stepsOutOfView = 0;
	int stepsBlocked = 0;
	int firstUnseen = -1;
	ChaseCameraSight::Sight firstUnseenSight;
	float widestX = 0.0f;
	float widestY = 0.0f;
	while (steps < StepBudget() && false == Car().IsFinished())
	{
		mScene->OnSimulate();
		++steps;
		const ChaseCameraSight::Sight sight =
			ChaseCameraSight::Look(mScene->GetChaseCamera(), mScene->GetProjectionMatrix(), PhysicsCar().GetPosition(), *trackMesh);
		stepsOutOfView += (false == sight.IsInView()) ? 1 : 0;
		stepsBlocked += (true == sight.isBlocked) ? 1 : 0;
		if (false == sight.IsSeen() && firstUnseen < 0)
		{
			firstUnseen = steps;
			firstUnseenSight = sight;
		}
		widestX = std::max(widestX, std::fabs(sight.pictureX));
		widestY = std::max(widestY, std::fabs(sight.pictureY));
	}
	ASSERT_TRUE(Car().IsFinished()) << Stem() << " after " << steps << " steps";
	EXPECT_EQ(0, stepsOutOfView + stepsBlocked)
		<< Stem() << ": " << stepsOutOfView << " steps with the car out of the picture, " << stepsBlocked
		<< " with track between the camera and the car; the first at step " << firstUnseen << " (car at " << firstUnseenSight.pictureX << ", "
		<< firstUnseenSight.pictureY << (firstUnseenSight.isBlocked ? ", hidden)" : ")");
	std::cout << Stem() << " car in the picture within " << widestX << ", " << widestY << std::endl;
	EXPECT_LE(mScene->GetFinishedRunTime(), Gold()) << Stem();
	RecordProperty("run_time", static_cast<int>(mScene->GetFinishedRunTime()));
	std::cout << Stem() << " run " << mScene->GetFinishedRunTime() << " ms, gold " << Gold() << " ms" << std::endl;
}

TEST_P(TrackReplayTest, HoldingTheThrottleAloneWinsNoGoldUnlessMadeForIt)
{
	Quorvel::Math::SetRandomSeed(TrackRace::kRunSeed);
	OpenRace(GetParam());
	mController->SetThrottle(1.0f);
	StepUntilFinished(StepBudget());
	const bool isGold = (true == Car().IsFinished() && mScene->GetFinishedRunTime() <= Gold());
	std::cout << Stem() << " throttle only " << (true == Car().IsFinished() ? std::to_string(mScene->GetFinishedRunTime()) : "-")
			  << std::endl;
	EXPECT_EQ(1 == kThrottleOnlyGold.count(Stem()), isGold) << Stem() << ": " << mScene->GetFinishedRunTime() << " ms";
}

INSTANTIATE_TEST_SUITE_P(BuiltInTracks, TrackReplayTest, ::testing::Range(1, 63), NameOf);
