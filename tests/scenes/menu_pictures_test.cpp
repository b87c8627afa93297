// Every menu the player sees, pictured the same way each run: the real scenes in a scene manager beside a stand-in
// race, driven through the frame loop with fixed frame times, the leaderboard unreachable and the clock held, so
// two runs of one tree give the same pixels. The pictures are kept under the build's artefacts directory
// (artefacts/menu_pictures/) for a person to look at, and scripts/compare_pictures.py compares two such folders
// pixel by pixel: a change that only moves code keeps every picture.

#include "scenes/level_scenes_fixture.h"

#include "scenes/game_victory_scene.h"
#include "scenes/gameplay_interface_scene.h"
#include "scenes/player_name_scene.h"
#include "scenes/settings_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/title_scene.h"

#include "quorvel/graphics/qv_sprite_manager.h"

#include <memory>
#include <string>

class MenuPicturesTest : public LevelScenesTest
{
protected:
	void SetUp(void) override
	{
		LevelScenesTest::SetUp();
		if (true == HasFatalFailure())
		{
			return;
		}
		ASSERT_TRUE(MenuTest::EnsureNoticeSheet());
		UnlockTracksUpTo(7);

		mSplash.reset(new SplashScene());
		mTitle.reset(new TitleScene());
		mPlayerName.reset(new PlayerNameScene());
		mSettings.reset(new SettingsScene());
		mVictory.reset(new GameVictoryScene());
		mManager.SetScene(SceneIdentifier::SplashScene, mSplash.get());
		mManager.SetScene(SceneIdentifier::TitleScene, mTitle.get());
		mManager.SetScene(SceneIdentifier::PlayerNameScene, mPlayerName.get());
		mManager.SetScene(SceneIdentifier::SettingsScene, mSettings.get());
		mManager.SetScene(SceneIdentifier::GameVictoryScene, mVictory.get());
	}

	void TearDown(void) override
	{
		// Back to a stand-in first, so no scene about to go is current.
		SceneManager::ChangeToScene(SceneIdentifier::GameplayScene);
		Frame();
		mInterface.reset();
		mVictory.reset();
		mSettings.reset();
		mPlayerName.reset();
		mTitle.reset();
		mSplash.reset();
		LevelScenesTest::TearDown();
	}

	void Frames(int count)
	{
		for (int frame = 0; frame < count; ++frame)
		{
			Frame();
		}
	}

	// Opened, then two seconds of frames: every fade has ended.
	void OpenAndSettle(SceneIdentifier identifier)
	{
		Open(identifier);
		Frames(120);
	}

	// The next frame's picture, opaque as the window shows it, kept as artefacts/menu_pictures/<name>.png.
	void Keep(const std::string& name)
	{
		Frame();
		PixelImage image = ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight);
		for (size_t alpha = 3; alpha < image.rgba.size(); alpha += 4)
		{
			image.rgba[alpha] = 255;
		}
		EXPECT_GT(image.CountDifferent(0, 0, image.width, image.height, 0, 0, 0), image.width * image.height / 200)
			<< name << " shows next to nothing";
		const std::string folder = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts/menu_pictures";
		mkdir((std::string(SKIDRIFT_BINARY_DIR) + "/artefacts").c_str(), 0755);
		mkdir(folder.c_str(), 0755);
		EXPECT_NE(0, stbi_write_png((folder + "/" + name + ".png").c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
			<< name;
	}

	std::unique_ptr<SplashScene> mSplash;
	std::unique_ptr<TitleScene> mTitle;
	std::unique_ptr<PlayerNameScene> mPlayerName;
	std::unique_ptr<SettingsScene> mSettings;
	std::unique_ptr<GameVictoryScene> mVictory;
	std::unique_ptr<GameplayInterfaceScene> mInterface;
};

TEST_F(MenuPicturesTest, EveryMenuScene)
{
	Open(SceneIdentifier::SplashScene);
	Frames(90);
	Keep("splash");

	OpenAndSettle(SceneIdentifier::TitleScene);
	Keep("title_with_notice");
	TapKey(Quorvel::Application::Enter);
	Frames(60);
	Keep("title");

	OpenAndSettle(SceneIdentifier::PlayerNameScene);
	Keep("player_name");

	OpenAndSettle(SceneIdentifier::SettingsScene);
	const char* const tabs[] = { "gameplay", "graphics", "audio", "controls" };
	for (size_t tab = 0; tab < 4; ++tab)
	{
		mSettings->GetSettingsScreen().SelectTab(tab);
		Frames(2);
		Keep(std::string("settings_") + tabs[tab]);
	}

	OpenAndSettle(SceneIdentifier::LevelSelectScene);
	Keep("level_select");

	mInformation->SetSelectedTrackNumber(3, true);
	OpenAndSettle(SceneIdentifier::LevelInformationScene);
	ASSERT_TRUE(FinishRequests());
	Frames(60);
	Keep("level_information");

	OpenAndSettle(SceneIdentifier::GameVictoryScene);
	Keep("victory");
}

TEST_F(MenuPicturesTest, TheRacesPauseAndResultsPanels)
{
	mInterface.reset(new GameplayInterfaceScene());
	Quorvel::Game::GameScene::ChangeToScene(*mInterface);
	Frame();
	mInterface->ShowPauseMenu();
	Frames(60);
	Keep("race_pause");
	mInterface->ShowRaceResults(62345, 1);
	Frames(60);
	Keep("race_results");
	mInterface->HidePanels();
}
