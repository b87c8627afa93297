/*
 * Runs a scene of two colliding crates through a warm-up and then 120 counted frames with key
 * presses, an input action and an open audio manager, and expects no heap allocation inside the
 * counted frames. Each crate's walker behaviour moves it on every simulation step and counts its
 * collisions, which proves the steps really ran. Setup and warm-up happen before the counter
 * starts, so only steady-state frame work is measured.
 */
#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_game_scene.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "support/allocation_counter.h" //this program's one replacement of operator new

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
	class Walker : public Quorvel::Game::EntityBehaviorInterface
	{
	public:
		explicit Walker(Quorvel::Game::Entity& entity) :
			EntityBehaviorInterface(entity) {}
		// Both crates move the same 0.5 along x per step, so they stay 30 apart and their
		// 40-radius circles keep overlapping.
		virtual void OnSimulate(void) override { mEntity.SetPosition(mEntity.GetPosition() + Quorvel::Math::Vector2(0.5f, 0.0f)); }
		virtual void OnCollide(Quorvel::Game::Entity& other) override { ++mCollisions; }
		int mCollisions = 0;
	};

	class Crate : public Quorvel::Game::Entity
	{
	public:
		explicit Crate(float x) :
			Entity("crate")
		{
			SetPosition(x, 10.0f);
			AddBoundingCircle(Quorvel::Math::Vector2(0.0f, 0.0f), 40.0f);
			AddBoundingBox(Quorvel::Math::Vector2(5.0f, 0.0f), 10.0f, 20.0f);
			// Kept so the test can read the collision count after the frames.
			mWalker = new Walker(*this);
			PushBehavior(mWalker);
		}
		Walker* mWalker;
	};
}

TEST(FrameAllocationTest, FramesWithStepsCollisionsInputAndAudioAllocateNothing)
{
	qvImplementation::OpenAudioManager();
	Quorvel::Game::InputAction steer(Quorvel::Application::LeftArrow);
	steer.AddButton(0, 3);
	steer.AddAxis(0, 1, true);

	Quorvel::Game::GameScene scene;
	Crate* first = new Crate(0.0f);
	Crate* second = new Crate(30.0f);
	scene.AddEntity(first);
	scene.AddEntity(second);
	// Takes effect at the start of the next frame, inside the warm-up loop.
	Quorvel::Game::GameScene::ChangeToScene(scene);

	// The first frames open the scene and let every container reach its working size.
	for (int frame = 0; frame < 5; ++frame)
	{
		Quorvel::Game::GameScene::PerformFrame(0.03f);
	}

	TestSupport::CountedAllocations allocations;
	// Over 5 s of frame time, so the hot-reload hook runs too.
	for (int frame = 0; frame < 120; ++frame)
	{
		// The key goes down when frame % 7 is 0 and up when it is 3, so it is held across three of
		// every seven frames.
		qvImplementation::UpdateInputState();
		if (0 == frame % 7)
		{
			qvImplementation::PressKey(Quorvel::Application::LeftArrow);
		}
		if (3 == frame % 7)
		{
			qvImplementation::ReleaseKey(Quorvel::Application::LeftArrow);
		}
		// Stalls and short frames alike: from none to five steps per frame.
		Quorvel::Game::GameScene::PerformFrame((0 == frame % 2) ? 0.1f : 0.013f);
	}
	allocations.Stop();

	EXPECT_EQ(0u, allocations.Count());
	EXPECT_GT(first->mWalker->mCollisions, 100) << "the steps ran and the crates collided";
	scene.ClearEntities();
	qvImplementation::CloseAudioManager();
}
