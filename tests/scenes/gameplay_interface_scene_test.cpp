// The race's menu layer on its own: shown as the current scene of the frame loop (the race draws it the same
// way, over its 3D picture), with the pause and results panels pictured for a person to look at.

#include "scenes/level_test_fixture.h"

#include "scenes/gameplay_interface_scene.h"

#include "quorvel/express/interface/qvx_interface.h"
#include "quorvel/game/qv_game_scene.h"
#include "quorvel/application/implementation/qvi_input_state.h"

#include <memory>
#include <string>

class GameplayInterfaceSceneTest : public LevelTestBase
{
protected:
	void SetUp(void) override
	{
		LevelTestBase::SetUp();
		if (true == HasFatalFailure())
		{
			return;
		}
		mInterface.reset(new GameplayInterfaceScene());
		Quorvel::Game::GameScene::ChangeToScene(*mInterface);
		Frame();
	}

	void TearDown(void) override
	{
		mInterface.reset();
		LevelTestBase::TearDown();
	}

	void Frame(Quorvel::Application::Key key = Quorvel::Application::kUnknownKey, bool isPress = true)
	{
		LevelTest::BeginInputFrame();
		if (Quorvel::Application::kUnknownKey != key)
		{
			(true == isPress) ? qvImplementation::PressKey(key) : qvImplementation::ReleaseKey(key);
		}
		Quorvel::Game::GameScene::PerformFrame(1.0f / 60.0f);
	}

	void TapKey(Quorvel::Application::Key key)
	{
		Frame(key, true);
		Frame(key, false);
	}

	// The picture of the next frame (input handled in a frame shows in the next one's image).
	void KeepPicture(const std::string& name)
	{
		Frame();
		Frame();
		PixelImage image = ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight);
		// Opaque, as the window shows it: the layer leaves the race's picture (black here) around its panel.
		for (size_t alpha = 3; alpha < image.rgba.size(); alpha += 4)
		{
			image.rgba[alpha] = 255;
		}
		const std::string directory = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts/";
		mkdir(directory.c_str(), 0755);
		EXPECT_NE(0, stbi_write_png((directory + name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4));
	}

	const QuorvelExpress::Interface::Unstable::Element* Focused(void) const
	{
		return QuorvelExpress::Interface::Unstable::GetFocusedElement();
	}

	std::unique_ptr<GameplayInterfaceScene> mInterface;
};

TEST_F(GameplayInterfaceSceneTest, ThePauseColumnWrapsAroundFromContinueToSettings)
{
	mInterface->ShowPauseMenu();
	EXPECT_TRUE(mInterface->IsPausePanelVisible());
	EXPECT_FALSE(mInterface->IsShowingResults());
	Frame();
	const QuorvelExpress::Interface::Unstable::Element* continueButton = Focused();
	ASSERT_NE(nullptr, continueButton);
	EXPECT_EQ(continueButton->GetPosition().y, 450) << "Continue heads the column";

	TapKey(Quorvel::Application::UpArrow);
	const QuorvelExpress::Interface::Unstable::Element* settingsButton = Focused();
	ASSERT_NE(continueButton, settingsButton);
	EXPECT_GT(settingsButton->GetPosition().y, continueButton->GetPosition().y) << "Up from the first goes to the last";
	TapKey(Quorvel::Application::DownArrow);
	EXPECT_EQ(continueButton, Focused());
	KeepPicture("race_pause_panel_1280x720.png");

	// Shown again, it is built anew around Continue.
	TapKey(Quorvel::Application::DownArrow);
	mInterface->ShowPauseMenu();
	EXPECT_EQ(continueButton, Focused());

	mInterface->HidePanels();
	EXPECT_FALSE(mInterface->IsPausePanelVisible());
}

TEST_F(GameplayInterfaceSceneTest, TheResultsPanelOffersNextLevelRestartAndLevelSelect)
{
	mInterface->ShowRaceResults(62345, 1);
	EXPECT_TRUE(mInterface->IsShowingResults());
	EXPECT_TRUE(mInterface->IsResultsPanelVisible());
	Frame();
	const QuorvelExpress::Interface::Unstable::Element* nextLevel = Focused();
	ASSERT_NE(nullptr, nextLevel);
	EXPECT_EQ(nextLevel->GetPosition().y, 550);

	// Three buttons in the ring: three steps down come back to Next Level.
	TapKey(Quorvel::Application::DownArrow);
	const QuorvelExpress::Interface::Unstable::Element* restart = Focused();
	TapKey(Quorvel::Application::DownArrow);
	const QuorvelExpress::Interface::Unstable::Element* levelSelect = Focused();
	EXPECT_NE(restart, nextLevel);
	EXPECT_NE(levelSelect, restart);
	EXPECT_NE(levelSelect, nextLevel);
	TapKey(Quorvel::Application::DownArrow);
	EXPECT_EQ(nextLevel, Focused());
	KeepPicture("race_results_panel_1280x720.png");

	mInterface->HidePanels();
	EXPECT_FALSE(mInterface->IsShowingResults());
	EXPECT_FALSE(mInterface->IsResultsPanelVisible());
}
