#include "scenes/level_test_fixture.h"

#include "entities_2d/back_button_entity.h"
#include "scenes/level_select_scene.h"
#include "scenes/scene_manager.h"

#include "quorvel/game/qv_game_scene.h"
#include "quorvel/application/implementation/qvi_input_state.h"

#include <memory>

// The back button inside level select, the scene whose mapping of the mouse every holder of the button shares,
// with plain stand-ins in the other slots.
class BackButtonEntityTest : public LevelTestBase
{
protected:
	void SetUp(void) override
	{
		LevelTestBase::SetUp();
		// If the base SetUp failed fatally, no scenes or button are built, and TearDown resets
		// empty pointers.
		if (true == HasFatalFailure())
		{
			return;
		}
		for (int identifier = 0; identifier < static_cast<int>(SceneManager::kNumberOfScenes); ++identifier)
		{
			mStandIns[identifier].reset(new StandInScene());
			mManager.SetScene(static_cast<SceneIdentifier>(identifier), mStandIns[identifier].get());
		}
		mLevelSelect.reset(new LevelSelectScene());
		mManager.SetScene(SceneIdentifier::LevelSelectScene, mLevelSelect.get());
		// Published only after every slot is filled; TearDown clears it after the scenes are
		// freed.
		theSceneManager = &mManager;

		mButton.reset(new BackButtonEntity(SceneIdentifier::TitleScene));
		mButton->SetPosition(100.0f, 60.0f);
	}

	void TearDown(void) override
	{
		// Releases in the reverse order of SetUp: button, scenes, global pointer, then the base
		// fixture.
		mButton.reset();
		mLevelSelect.reset();
		for (std::unique_ptr<StandInScene>& standIn : mStandIns)
		{
			standIn.reset();
		}
		theSceneManager = nullptr;
		LevelTestBase::TearDown();
	}

	// A scene that draws nothing, used only to fill a slot and to be compared as the current
	// scene.
	class StandInScene : public Quorvel::Game::GameScene
	{
	protected:
		void OnRender(void) override {}
	};

	// One frame of the button with the mouse at an interface point, the left button going down when asked.
	void UpdateButton(float interfaceX, float interfaceY, bool isClick)
	{
		// A fresh input frame, so the press below counts as new on this frame.
		LevelTest::BeginInputFrame();
		LevelTest::MoveMouseTo(interfaceX, interfaceY);
		if (true == isClick)
		{
			qvImplementation::PressKey(Quorvel::Application::LeftMouse);
		}
		mButton->Update(1.0f / 60.0f);
		// Up again for the next frame's click.
		LevelTest::BeginInputFrame();
		qvImplementation::ReleaseKey(Quorvel::Application::LeftMouse);
	}

	SceneManager mManager;
	// Indexed by a SceneIdentifier cast to int, as SetUp and the tests do.
	std::unique_ptr<StandInScene> mStandIns[SceneManager::kNumberOfScenes];
	std::unique_ptr<LevelSelectScene> mLevelSelect;
	std::unique_ptr<BackButtonEntity> mButton;
};

TEST_F(BackButtonEntityTest, TheFaceEdgesThemselvesAreOutside)
{
	const float width = static_cast<float>(mButton->GetFace().GetPixelWidth());
	const float height = static_cast<float>(mButton->GetFace().GetPixelHeight());
	// The width must exceed 2 so that 101 and 99 + width are distinct points strictly inside the
	// face.
	ASSERT_GT(width, 2.0f);
	struct Case
	{
		float x;
		float y;
		bool isHovered;
	};
	// The face spans x 100 to 100 + width and y 60 to 60 + height; each edge is outside and one
	// pixel in is inside, so hovering is strictly inside.
	const Case cases[] = {
		{ 100.0f, 80.0f, false },
		{ 101.0f, 80.0f, true },
		{ 120.0f, 60.0f, false },
		{ 120.0f, 61.0f, true },
		{ 100.0f + width, 80.0f, false },
		{ 99.0f + width, 60.0f + height - 1.0f, true },
		{ 120.0f, 60.0f + height, false },
	};
	for (const Case& test : cases)
	{
		EXPECT_EQ(test.isHovered, mButton->IsHovered(Quorvel::Math::Vector2(test.x, test.y))) << test.x << ", " << test.y;
	}
}

TEST_F(BackButtonEntityTest, AClickChangesToTheTargetUnlessACallbackTakesIt)
{
	// The centre of the face, which is always hovered.
	const float middleX = 100.0f + static_cast<float>(mButton->GetFace().GetPixelWidth()) * 0.5f;
	const float middleY = 60.0f + static_cast<float>(mButton->GetFace().GetPixelHeight()) * 0.5f;
	Quorvel::Game::GameScene* title = mStandIns[static_cast<int>(SceneIdentifier::TitleScene)].get();

	int calls = 0;
	mButton->SetClickCallback([&calls]() { ++calls; });
	UpdateButton(middleX, middleY, true);
	// Scene changes requested during the frame take effect here.
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_EQ(1, calls);
	// With a callback set, only the callback runs and the scene stays.
	EXPECT_NE(title, Quorvel::Game::GameScene::GetCurrentScene()) << "the callback alone runs";

	// Hovering without a click only lights the face.
	mButton->SetClickCallback(nullptr);
	// A hover with no click, then a click at (10, 10) off the face: neither may change the scene.
	UpdateButton(middleX, middleY, false);
	UpdateButton(10.0f, 10.0f, true);
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_NE(title, Quorvel::Game::GameScene::GetCurrentScene());

	// With the callback cleared, a click on the face requests the title scene.
	UpdateButton(middleX, middleY, true);
	EXPECT_NE(title, Quorvel::Game::GameScene::GetCurrentScene()) << "the change waits for the next frame";
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_EQ(title, Quorvel::Game::GameScene::GetCurrentScene());
	// The cleared callback must not have run again.
	EXPECT_EQ(1, calls);
}
