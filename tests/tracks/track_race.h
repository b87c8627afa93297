#ifndef Skidrift_Tests_TrackRace_h
#define Skidrift_Tests_TrackRace_h

// One run of a built-in track the way the race steps it: the racing world (physics world, racecar entity, race
// audio) with a stand-in gameplay scene for the hazards' look-ups, the track loaded from its .trk file through the
// game's loader, the car put on the start, and every fixed step in the race's own order (3D entities, then the
// physics step with the car's position taken before and after it, then the finish line and the fall and wreck
// rules). The player's controller is either driven by the caller step by step or replays a recording.
//
// Shared by the replay tests and the run search (tools/content/tracks/track_search.cpp), so a run found by the
// search replays here to the same step.

#include "entities/hazard_test_scene.h"
#include "gridwell/recorded_controller.h"
#include "quorvel/math/qv_random_numbers.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TrackRace
{
	// Hazards that scatter debris draw random numbers; every run starts from the same seed so a run is the same
	// in every process.
	const unsigned int kRunSeed = 20191206u;
	const float kFallHeight = -5.0f;

	enum class Outcome
	{
		Racing,
		Finished,
		Fell,
		Wrecked,
	};

	// The track's data/tracks/<stem>.trk in the source tree.
	inline std::string TrackFilePath(const std::string& stem)
	{
		return TestSupport::SourceDirectory() + "/data/tracks/" + stem + ".trk";
	}

	// The committed winning run of the track.
	inline std::string RunFilePath(const std::string& stem)
	{
		return TestSupport::SourceDirectory() + "/tools/content/tracks/runs/" + stem + ".rec";
	}

	class TrackRun
	{
	public:
		// The race around the track, the track loaded when a file is given (else by Load).
		explicit TrackRun(const std::string& trackFile = std::string()) :
			mSheetLoader(),
			// The ground of the racecar tests shrinks to a speck under the start: the track's own road carries the car,
			// and a car that leaves it falls.
			mRace(RacecarTestScene::Race::Art::Game, 0.02f),
			mScene(mRace),
			mSceneManager()
		{
			mSceneManager.SetScene(SceneIdentifier::GameplayScene, &mScene);
			theSceneManager = &mSceneManager;
			HazardTestScene::LinkGameData(mRace.Directory());
			mRace.Audio().SetSoundsEnabled(true);
			mRacetrack.reset(new RacetrackEntity());
			mRace.Manager().AddEntity(*mRacetrack);
			mProgrammatic = &mRace.Controller();
			if (false == trackFile.empty())
			{
				Load(trackFile);
			}
		}

		~TrackRun(void)
		{
			mRacetrack->ClearTrack();
			mRace.Manager().ClearEntities();
			mRacetrack.reset();
			theSceneManager = nullptr;
		}

		TrackRun(const TrackRun&) = delete;
		TrackRun& operator=(const TrackRun&) = delete;

		// Through the game's loader, into the race's world and entity manager.
		bool Load(const std::string& trackFile)
		{
			mIsLoaded = mRace.IsReady() && mRacetrack->LoadTrack(trackFile, mRace.World());
			return mIsLoaded;
		}

		bool IsLoaded(void) const { return mIsLoaded; }

		// The car back on the start, the objects reset and the controller centred, as a race start does.
		void Restart(void)
		{
			Quorvel::Math::SetRandomSeed(kRunSeed);
			mRace.Car().ResetToTransform(mRacetrack->GetStartTransform());
			mRacetrack->ResetTrackObjects();
			mRace.PhysicsCar().GetController().ResetController(false);
			mOutcome = Outcome::Racing;
			mFinishTime = 0;
			mSteps = 0;
		}

		// The player's controller replays the recording from now on; false when it does not load.
		bool UseRecording(const std::string& path)
		{
			std::unique_ptr<Gridwell::RacecarControllerInterface> controller(new Gridwell::Controllers::RecordedController());
			if (false == static_cast<Gridwell::Controllers::RecordedController*>(controller.get())->LoadRecording(path))
			{
				return false;
			}
			mRace.PhysicsCar().SwapController(controller);
			mProgrammatic = nullptr;
			return true;
		}

		// The controller the caller drives (null while a recording plays).
		Gridwell::ProgramaticRacecarController* Programmatic(void) { return mProgrammatic; }

		// One fixed step in the race's order; the outcome once it is decided.
		Outcome Step(void)
		{
			mRace.Manager().Simulate();
			const Quorvel::Math::Vector3 before = mRace.PhysicsCar().GetPosition();
			mRace.World().Simulate();
			mRace.Car().SetTransform(mRace.PhysicsCar().GetTransform());
			const Quorvel::Math::Vector3 after = mRace.PhysicsCar().GetPosition();
			++mSteps;

			const bool isRacing = (true == mRace.Car().HasStarted() && false == mRace.Car().IsFinished());
			if (true == isRacing && true == mRacetrack->HasCrossedFinishLine(before, after))
			{
				mRace.Car().SetFinished();
				mFinishTime = mRace.Car().GetRaceTime().GetMilliseconds() + mRace.Car().GetPenaltyTime().GetMilliseconds();
				mOutcome = Outcome::Finished;
			}
			else if (true == isRacing && after.y < kFallHeight)
			{
				mOutcome = Outcome::Fell;
			}
			else if (true == isRacing && 0 == mRace.Car().GetShellCount())
			{
				mOutcome = Outcome::Wrecked;
			}
			return mOutcome;
		}

		// Steps until the run is decided or the step budget is spent.
		Outcome RunFor(int maximumSteps)
		{
			while (Outcome::Racing == mOutcome && mSteps < maximumSteps)
			{
				Step();
			}
			return mOutcome;
		}

		Outcome GetOutcome(void) const { return mOutcome; }
		// Race time plus penalty time at the finish, in milliseconds.
		uint32_t GetFinishTime(void) const { return mFinishTime; }
		int GetSteps(void) const { return mSteps; }
		RacecarEntity& Car(void) { return mRace.Car(); }
		Physics::PhysicalRacecarInterface& PhysicsCar(void) { return mRace.PhysicsCar(); }
		RacetrackEntity& Racetrack(void) { return *mRacetrack; }
		Actorium::Game::EntityManager& Manager(void) { return mRace.Manager(); }
		Physics::BulletPhysicalWorld& World(void) { return mRace.World(); }

	private:
		HazardTestScene::SheetLoader mSheetLoader;
		RacecarTestScene::Race mRace;
		HazardTestScene::StandInGameplayScene mScene;
		SceneManager mSceneManager;
		std::unique_ptr<RacetrackEntity> mRacetrack;
		Gridwell::ProgramaticRacecarController* mProgrammatic = nullptr; //owned by the physics car.
		bool mIsLoaded = false;
		Outcome mOutcome = Outcome::Racing;
		uint32_t mFinishTime = 0;
		int mSteps = 0;
	};

} //namespace TrackRace

#endif /* Skidrift_Tests_TrackRace_h */
