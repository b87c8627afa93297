#ifndef Skidrift_Tests_GameplaySceneFixture_h
#define Skidrift_Tests_GameplaySceneFixture_h

// The race scene as the game builds it, in a test program: the shared core context, sprite sheets and audio table
// of the menu tests, plus what the game's start-up adds for a race (the render queue and the engine's programs,
// the audio device, the game's scene and water programs, the particle sheet "particles"), and per test a fresh per-user directory and track table. The scene
// is registered in a scene manager beside stand-ins that count their openings, and it races the game's own
// tracks from data/tracks/. A scripted controller takes the place of the player's.

#include "scenes/level_test_fixture.h"

#include "scenes/gameplay_scene.h"
#include "scenes/scene_manager.h"

#include "actorium/game_entity_manager.h"
#include "core/camera_shake.h"
#include "entities/racecar_entity.h"
#include "entities/racetrack_entity.h"
#include "game/user_settings.h"
#include "game_main.h"
#include "gridwell/programatic_racecar_controller.h"
#include "physics/bullet_physical_world.h"
#include "pyl/pyl_particle_manager.h"
#include "pyl/pyl_render_queue.h"
#include "pyl/pyl_shader_builtin_programs.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/game/qv_game_scene.h"

#include <cstdint>
#include <memory>

namespace GameplayTest
{
	// A controller the test drives: throttle and steering as the programmatic controller takes them, and held
	// buttons that reach the car the way a player's presses do (a press is new in the step it first shows).
	class ScriptedController : public Gridwell::ProgramaticRacecarController
	{
	public:
		void HoldButton(uint8_t button) { mHeldButtons |= (1u << button); }
		void ReleaseButtons(void) { mHeldButtons = 0; }

	protected:
		void OnUpdate(void) override { mButtons = mHeldButtons; }

	private:
		uint32_t mHeldButtons = 0;
	};

	// A scene that only counts its openings.
	class CountingScene : public Quorvel::Game::GameScene
	{
	public:
		int opens = 0;

	protected:
		void OnOpen(void) override
		{
			Quorvel::Game::GameScene::OnOpen();
			++opens;
		}
		void OnRender(void) override {}
	};

	// What the game's start-up loads once for every race of the program.
	inline void LoadRaceDataOnce(void)
	{
		static bool theIsLoaded = false;
		if (true == theIsLoaded)
		{
			return;
		}
		theIsLoaded = true;
		Pyrelith::GetRenderQueue();
		if (0 == pylImplementation::GetInstancedTransformBuffer())
		{
			pylImplementation::CreateRenderQueueGraphicsContext();
		}
		if (false == Pyrelith::BuiltInShaders::AreInternalShadersLoaded())
		{
			Pyrelith::Game::GameScene::LoadInternalShaders();
		}
		if (false == Quorvel::Audio::theAudioManager.IsOpen())
		{
			qvImplementation::OpenAudioManager();
		}
		Pyrelith::theParticleManager.LoadParticleSheet("particles", "data/particles.json");
	}
}

class GameplaySceneTest : public LevelTestBase
{
protected:
	static const uint8_t kResetButton = 2;

	void SetUp(void) override
	{
		LevelTestBase::SetUp();
		if (true == HasFatalFailure())
		{
			return;
		}
		GameplayTest::LoadRaceDataOnce();
		CreateGameShaders();
		for (int identifier = 0; identifier < static_cast<int>(SceneManager::kNumberOfScenes); ++identifier)
		{
			mStandIns[identifier].reset(new GameplayTest::CountingScene());
			mManager.SetScene(static_cast<SceneIdentifier>(identifier), mStandIns[identifier].get());
		}
		theSceneManager = &mManager;
		// Shadows cost a software renderer most of a frame; the race's rules do not depend on them.
		ResetUserSettings();
		GetUserSettings().show_shadows = false;
		// A blast of an earlier test may still shake the view: the pictures of one test must not wobble.
		theCameraShake.Reset();
		mScene.reset(new GameplayScene());
		mManager.SetScene(SceneIdentifier::GameplayScene, mScene.get());
	}

	void TearDown(void) override
	{
		if (nullptr != mScene)
		{
			if (Quorvel::Game::GameScene::GetCurrentScene() == mScene.get())
			{
				// Closed by the frame loop's own change away from it.
				Quorvel::Game::GameScene::ChangeToScene(*mStandIns[0]);
				Quorvel::Game::GameScene::PerformFrame(0.0f);
			}
			else if (true == mIsOpen)
			{
				mScene->OnClose();
			}
			mScene.reset();
		}
		theSceneManager = nullptr;
		DestroyGameShaders();
		ResetUserSettings();
		LevelTestBase::TearDown();
	}

	// Opens the race on the track with the scripted controller in the player's place.
	void OpenRace(int trackNumber)
	{
		mScene->SetTrackNumber(trackNumber);
		mScene->OnOpen();
		mIsOpen = true;
		std::unique_ptr<Gridwell::RacecarControllerInterface> controller(new GameplayTest::ScriptedController());
		mController = static_cast<GameplayTest::ScriptedController*>(controller.get());
		mScene->GetPhysicalWorld().GetRacecar(0).SwapController(controller);
	}

	void Steps(int count)
	{
		for (int step = 0; step < count; ++step)
		{
			mScene->OnSimulate();
		}
	}

	// Full throttle from the start until the car has begun its run.
	void StartRun(void)
	{
		mController->SetThrottle(1.0f);
		for (int step = 0; step < 100 && false == Car().HasStarted(); ++step)
		{
			mScene->OnSimulate();
		}
		ASSERT_TRUE(Car().HasStarted());
	}

	RacecarEntity& Car(void) { return *mScene->GetRacecar(); }
	Physics::PhysicalRacecarInterface& PhysicsCar(void) { return mScene->GetPhysicalWorld().GetRacecar(0); }

	RacetrackEntity& Racetrack(void)
	{
		return *dynamic_cast<RacetrackEntity*>(mScene->GetEntityManager().GetEntitiesByType("RacetrackEntity").front());
	}

	// Puts the car, at speed along the final tile, just short of its finish line: the next steps cross it.
	void PlaceBeforeFinishLine(void)
	{
		const Quorvel::Math::Matrix4& tile = Racetrack().GetFinalTileTransform();
		const Quorvel::Math::Vector3 back = tile.GetBasis(2);
		Quorvel::Math::Matrix4 transform = tile;
		transform.SetPosition(tile.GetPosition() + tile.GetBasis(1) * 0.5f + back * -4.6f);
		PhysicsCar().SetTransform(transform);
		PhysicsCar().SetVelocity(back * -20.0f);
		Car().SetTransform(transform);
	}

	// Steps until the car has finished (bounded); the steps it took.
	int StepUntilFinished(int maximumSteps = 100)
	{
		int steps = 0;
		while (steps < maximumSteps && false == Car().IsFinished())
		{
			mScene->OnSimulate();
			++steps;
		}
		return steps;
	}

	SceneManager mManager;
	std::unique_ptr<GameplayTest::CountingScene> mStandIns[SceneManager::kNumberOfScenes];
	std::unique_ptr<GameplayScene> mScene;
	GameplayTest::ScriptedController* mController = nullptr; //owned by the physics car.
	bool mIsOpen = false;
};

#endif /* Skidrift_Tests_GameplaySceneFixture_h */
