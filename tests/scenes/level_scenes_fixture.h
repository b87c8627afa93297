#ifndef Skidrift_Tests_LevelScenesFixture_h
#define Skidrift_Tests_LevelScenesFixture_h

// The level-select and level-information scenes as the game holds them: registered in a scene manager beside a
// stand-in race (the real race loads every track on construction) and plain stand-ins for the other scenes,
// driven frame by frame through the framework's frame loop with input delivered as the platform layer does.

#include "scenes/level_test_fixture.h"
#include "support/counting_scene.h"

#include "scenes/gameplay_scene.h"
#include "scenes/level_information_scene.h"
#include "scenes/level_select_scene.h"
#include "scenes/scene_manager.h"

#include "pyl/implementation/pyl_render_queue_implementation.h"
#include "pyl/pyl_render_queue.h"
#include "pyl/pyl_shader_manager.h"
#include "quorvel/game/qv_game_scene.h"
#include "quorvel/application/implementation/qvi_input_state.h"

#include <GL/glew.h>

#include <functional>
#include <memory>

namespace LevelTest
{
	// The race's scene is a 3D scene: it needs the engine's transform buffer and built-in programs, made once in
	// the program's one context and kept for its whole run.
	inline void EnsureEngineContext(void)
	{
		static bool theIsMade = false;
		if (false == theIsMade)
		{
			theIsMade = true;
			Pyrelith::GetRenderQueue();
			if (0 == pylImplementation::GetInstancedTransformBuffer())
			{
				pylImplementation::CreateRenderQueueGraphicsContext();
			}
			Pyrelith::ShaderManager::LoadInternalShaders();
		}
	}

	typedef TestSupport::CountingScene SceneStandIn;

	// The race as the menus see it: the track number and the online-ghost choice they hand over, and its
	// openings; it builds no race.
	class RaceStandIn : public GameplayScene
	{
	public:
		RaceStandIn(void) :
			GameplayScene(LendingOnly()) {}

		int opens = 0;

		void OnOpen(void) override { ++opens; }
		void OnClose(void) override {}
		void OnUpdate(const float) override {}
		void OnSimulate(void) override {}

	protected:
		void OnRender(void) override {}
		void OnPerspectiveRender(void) override {}
	};
}

class LevelScenesTest : public LevelTestBase
{
protected:
	void SetUp(void) override
	{
		LevelTestBase::SetUp();
		if (true == HasFatalFailure())
		{
			return;
		}
		LevelTest::EnsureEngineContext();
		mRace.reset(new LevelTest::RaceStandIn());
		mLevelSelect.reset(new LevelSelectScene());
		mInformation.reset(new LevelInformationScene());
		for (int identifier = 0; identifier < static_cast<int>(SceneManager::kNumberOfScenes); ++identifier)
		{
			mStandIns[identifier].reset(new LevelTest::SceneStandIn());
			mManager.SetScene(static_cast<SceneIdentifier>(identifier), mStandIns[identifier].get());
		}
		mManager.SetScene(SceneIdentifier::LevelSelectScene, mLevelSelect.get());
		mManager.SetScene(SceneIdentifier::LevelInformationScene, mInformation.get());
		mManager.SetScene(SceneIdentifier::GameplayScene, mRace.get());
		theSceneManager = &mManager;
	}

	void TearDown(void) override
	{
		theSceneManager = nullptr;
		mInformation.reset();
		mLevelSelect.reset();
		mRace.reset();
		for (std::unique_ptr<LevelTest::SceneStandIn>& standIn : mStandIns)
		{
			standIn.reset();
		}
		LevelTestBase::TearDown();
	}

	// One frame of the game: the input roll-over, the frame's input events, then the frame loop's pass.
	void Frame(const std::function<void(void)>& events = nullptr, float frameTime = 1.0f / 60.0f)
	{
		LevelTest::BeginInputFrame();
		if (nullptr != events)
		{
			events();
		}
		// The shared window may be larger than the screen the test sets: the frame is drawn into its corner.
		glViewport(0, 0, LevelTest::kWindowWidth, LevelTest::kWindowHeight);
		Quorvel::Game::GameScene::PerformFrame(frameTime);
	}

	// The scene becomes current at the next frame, which runs.
	void Open(SceneIdentifier identifier)
	{
		SceneManager::ChangeToScene(identifier);
		Frame();
	}

	// A key goes down in one frame and up in the next.
	void TapKey(Quorvel::Application::Key key)
	{
		Frame([key]() { qvImplementation::PressKey(key); });
		Frame([key]() { qvImplementation::ReleaseKey(key); });
	}

	void MoveMouse(float interfaceX, float interfaceY)
	{
		Frame([interfaceX, interfaceY]() { LevelTest::MoveMouseTo(interfaceX, interfaceY); });
	}

	// A left click at the interface point: the mouse moves there, the button goes down, then up.
	void ClickAt(float interfaceX, float interfaceY, Quorvel::Application::Key button = Quorvel::Application::LeftMouse)
	{
		MoveMouse(interfaceX, interfaceY);
		Frame([button]() { qvImplementation::PressKey(button); });
		Frame([button]() { qvImplementation::ReleaseKey(button); });
	}

	Quorvel::Game::GameScene* Current(void) const { return Quorvel::Game::GameScene::GetCurrentScene(); }

	LevelTest::SceneStandIn& StandIn(SceneIdentifier identifier) { return *mStandIns[static_cast<int>(identifier)]; }

	SceneManager mManager;
	std::unique_ptr<LevelTest::RaceStandIn> mRace;
	std::unique_ptr<LevelSelectScene> mLevelSelect;
	std::unique_ptr<LevelInformationScene> mInformation;
	std::unique_ptr<LevelTest::SceneStandIn> mStandIns[SceneManager::kNumberOfScenes];
};

#endif /* Skidrift_Tests_LevelScenesFixture_h */
