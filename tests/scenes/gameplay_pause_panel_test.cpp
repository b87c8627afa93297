// The pause panel of a race on the game's first track, driven with the keys a player uses: Escape pauses, the
// arrows move along the column (Continue, Restart, Level Select, Settings) and Enter chooses. Continue resumes
// the run where it stood, Level Select leaves the race, and while the settings screen opened from the panel is
// up (capturing a key or not) the reset binding leaves the paused run alone.

#include "scenes/gameplay_scene_fixture.h"

#include "entities_2d/settings_screen_entity.h"
#include "scenes/gameplay_interface_scene.h"
#include "user_interface/base_interface_scene.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"

#include <gtest/gtest.h>

#include <string>

// Level select as far as the race's menus need it: a menu scene (the settings screen's back button maps the mouse
// through it) that counts its openings.
class CountingMenuScene : public BaseInterfaceScene
{
public:
	CountingMenuScene(void) :
		BaseInterfaceScene(1920, 1080, InterfaceAlignment::Center)
	{
	}

	int opens = 0;

protected:
	void OnOpen(void) override
	{
		BaseInterfaceScene::OnOpen();
		++opens;
	}
};

class GameplayPausePanelTest : public GameplaySceneTest
{
protected:
	void SetUp(void) override
	{
		GameplaySceneTest::SetUp();
		mManager.SetScene(SceneIdentifier::LevelSelectScene, &mLevelSelect);
	}

	// The pause panel's column, top to bottom.
	enum PauseButton
	{
		kContinue = 0,
		kRestart = 1,
		kLevelSelect = 2,
		kSettings = 3
	};

	// One frame of the race without drawing, the key going down or up in it: the input roll-over, the key, the
	// actions' update, the race's frame (its menus take their input in it).
	void RaceFrame(Quorvel::Application::Key key, bool isPress)
	{
		LevelTest::BeginInputFrame();
		(true == isPress) ? qvImplementation::PressKey(key) : qvImplementation::ReleaseKey(key);
		qvImplementation::UpdateInputActionsForFrame(kFrameTime);
		mScene->OnUpdate(kFrameTime);
	}

	void TapKey(Quorvel::Application::Key key)
	{
		RaceFrame(key, true);
		RaceFrame(key, false);
	}

	// Escape, as the player pauses; the panel shows with Continue focused.
	void PauseWithEscape(void)
	{
		TapKey(Quorvel::Application::Escape);
		ASSERT_TRUE(mScene->IsPaused());
		ASSERT_TRUE(Menus().IsPausePanelVisible());
	}

	// Down from Continue to the button, then Enter.
	void ChooseOnThePausePanel(PauseButton button)
	{
		for (int down = 0; down < static_cast<int>(button); ++down)
		{
			TapKey(Quorvel::Application::DownArrow);
		}
		TapKey(Quorvel::Application::Enter);
	}

	GameplayInterfaceScene& Menus(void) { return mScene->GetInterfaceScene(); }

	SettingsScreenEntity* OpenSettingsScreen(void)
	{
		const Quorvel::Game::EntityManager::EntityList screens = Menus().GetEntitiesByType("SettingsScreenEntity");
		return (true == screens.empty()) ? nullptr : dynamic_cast<SettingsScreenEntity*>(screens.front());
	}

	static constexpr float kFrameTime = 1.0f / 60.0f;
	CountingMenuScene mLevelSelect;
};

TEST_F(GameplayPausePanelTest, ContinueResumesTheRunWhereItStood)
{
	OpenRace(1);
	StartRun();
	Steps(30);
	PauseWithEscape();
	const Quorvel::Math::Vector3 position = Car().GetTransform().GetPosition();
	const uint32_t time = Car().GetRaceTime().GetMilliseconds();

	ChooseOnThePausePanel(kContinue);
	EXPECT_FALSE(mScene->IsPaused());
	EXPECT_FALSE(Menus().IsPausePanelVisible());
	EXPECT_TRUE(Car().HasStarted()) << "the run goes on, it does not start again";
	EXPECT_EQ(time, Car().GetRaceTime().GetMilliseconds());
	EXPECT_NEAR(0.0f, (position - Car().GetTransform().GetPosition()).Magnitude(), 1e-4f);

	Steps(10);
	EXPECT_EQ(time + 100u, Car().GetRaceTime().GetMilliseconds()) << "the clock runs again";
}

TEST_F(GameplayPausePanelTest, LevelSelectLeavesTheRaceForLevelSelect)
{
	OpenRace(1);
	StartRun();
	PauseWithEscape();

	ChooseOnThePausePanel(kLevelSelect);
	EXPECT_FALSE(Menus().IsPausePanelVisible());
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	EXPECT_EQ(1, mLevelSelect.opens);
}

TEST_F(GameplayPausePanelTest, TheResetBindingLeavesAPausedRunAloneWhileTheSettingsScreenIsOpen)
{
	OpenRace(1);
	StartRun();
	Steps(20);
	PauseWithEscape();
	ChooseOnThePausePanel(kSettings);
	SettingsScreenEntity* settings = OpenSettingsScreen();
	ASSERT_NE(nullptr, settings);
	const uint32_t time = Car().GetRaceTime().GetMilliseconds();

	struct Case
	{
		const char* name;
		bool isCapturing;
	};
	const Case cases[] = {
		{ "the settings screen open", false },
		{ "the settings screen capturing a key", true },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.name);
		if (true == test.isCapturing)
		{
			settings->SelectTab(3);
			settings->GetBindingButton(SettingsScreenEntity::kBrake).Activate();
			ASSERT_TRUE(settings->IsCapturing());
		}
		mController->HoldButton(kResetButton);
		Steps(5);
		mController->ReleaseButtons();
		Steps(1);
		EXPECT_TRUE(Car().HasStarted()) << "the run was restarted";
		EXPECT_EQ(time, Car().GetRaceTime().GetMilliseconds());
		EXPECT_TRUE(mScene->IsPaused());
		EXPECT_TRUE(Menus().IsSettingsScreenOpen());
	}

	// Once the screen has closed, the reset binding restarts the paused run again.
	settings->CloseWithoutApply();
	Steps(1);
	ASSERT_FALSE(Menus().IsSettingsScreenOpen());
	mController->HoldButton(kResetButton);
	Steps(1);
	EXPECT_FALSE(Car().HasStarted());
	EXPECT_EQ(0u, Car().GetRaceTime().GetMilliseconds());
	EXPECT_FALSE(mScene->IsPaused());
}
