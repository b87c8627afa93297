// The race and the menus' pictures: a race gives back what only the menus show (a software renderer keeps every
// texture in process memory), keeps its own, and the menu it returns to is drawn whole again, after a blank frame
// rather than the race's last one.

#include "scenes/gameplay_scene_fixture.h"
#include "scenes/level_select_scene.h"

#include "quorvel/graphics/qv_sprite_manager.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
	const char* const kBackdropFile = "data/textures/title/title_splash.png";
	const char* const kTrackImageFile = "data/tracks/images/track_01.png";

	// Pixels whose colour differs by more than a level of 255 in any channel.
	int CountChangedPixels(const PixelImage& a, const PixelImage& b)
	{
		int count = 0;
		for (size_t index = 0; index + 3 < a.rgba.size() && index + 3 < b.rgba.size(); index += 4)
		{
			for (size_t channel = 0; channel < 3; ++channel)
			{
				if (std::abs(a.rgba[index + channel] - b.rgba[index + channel]) > 1)
				{
					++count;
					break;
				}
			}
		}
		return count;
	}

	int CountLitPixels(const PixelImage& image)
	{
		int count = 0;
		for (size_t index = 0; index + 3 < image.rgba.size(); index += 4)
		{
			count += (0 != image.rgba[index] || 0 != image.rgba[index + 1] || 0 != image.rgba[index + 2]) ? 1 : 0;
		}
		return count;
	}
}

class GameplayMenuPicturesTest : public GameplaySceneTest
{
protected:
	void TearDown(void) override
	{
		// Away from the menu before it goes.
		if (Quorvel::Game::GameScene::GetCurrentScene() == mLevelSelect.get())
		{
			Quorvel::Game::GameScene::ChangeToScene(*mStandIns[0]);
			Frame();
		}
		mLevelSelect.reset();
		GameplaySceneTest::TearDown();
	}

	// One frame of the game's loop, drawn into the window's corner.
	void Frame(void)
	{
		LevelTest::BeginInputFrame();
		glViewport(0, 0, LevelTest::kWindowWidth, LevelTest::kWindowHeight);
		Quorvel::Game::GameScene::PerformFrame(1.0f / 60.0f);
	}

	void Frames(int count)
	{
		for (int frame = 0; frame < count; ++frame)
		{
			Frame();
		}
	}

	PixelImage Window(void) const { return ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight); }

	std::unique_ptr<LevelSelectScene> mLevelSelect;
};

TEST_F(GameplayMenuPicturesTest, ARaceGivesBackTheMenusPicturesAndTheMenuComesBackWhole)
{
	Quorvel::Graphics::TextureManager& textures = Quorvel::Graphics::theTextureManager;
	mLevelSelect.reset(new LevelSelectScene());
	mManager.SetScene(SceneIdentifier::LevelSelectScene, mLevelSelect.get());
	// The title's backdrop as the splash leaves it: decoded.
	const Quorvel::Graphics::TextureHandle backdrop = textures.CreateTextureFromFile(kBackdropFile);
	ASSERT_NE(0u, textures.GetOpenGLTexture(backdrop));

	// Level select, its fade-in over.
	SceneManager::ChangeToScene(SceneIdentifier::LevelSelectScene);
	Frames(90);
	const PixelImage before = Window();
	const Quorvel::Graphics::TextureHandle trackImage = textures.FindTextureFromFile(kTrackImageFile);
	const Quorvel::Graphics::TextureHandle panelSheet = Quorvel::Graphics::theSpriteManager.GetSpriteSheetTexture("interface_sheet");
	const Quorvel::Graphics::TextureHandle iconSheet = Quorvel::Graphics::theSpriteManager.GetSpriteSheetTexture("game_icons_sheet");
	ASSERT_TRUE(textures.IsTextureLoaded(trackImage));
	ASSERT_TRUE(textures.IsTextureLoaded(panelSheet));
	ASSERT_TRUE(textures.IsTextureLoaded(iconSheet));

	// The race: the menus' pictures go, the pause panel's and the heads-up display's sheets stay.
	const uint64_t menuTextureBytes = textures.ComputeMemoryUsage();
	mScene->SetTrackNumber(1);
	SceneManager::ChangeToScene(SceneIdentifier::GameplayScene);
	Frames(2);
	EXPECT_LE(textures.ComputeMemoryUsage() + 1920u * 1080u * 4u, menuTextureBytes) << "the closed menu's image is given back";
	EXPECT_FALSE(textures.IsTextureLoaded(trackImage));
	EXPECT_FALSE(textures.IsTextureLoaded(backdrop));
	EXPECT_EQ(1920, textures.GetTextureWidth(backdrop)) << "the handle and its size stay";
	EXPECT_TRUE(textures.IsTextureLoaded(panelSheet));
	EXPECT_TRUE(textures.IsTextureLoaded(iconSheet));
	EXPECT_LT(1000, CountLitPixels(Window())) << "the race is on the window";

	// Back to level select: a blank first frame, then the same picture as before the race.
	SceneManager::ChangeToScene(SceneIdentifier::LevelSelectScene);
	Frame();
	const PixelImage first = Window();
	EXPECT_EQ(0, CountLitPixels(first)) << "the menu's first frame after the race shows nothing";
	Frames(90);
	const PixelImage after = Window();
	KeepImage(before, "menu_pictures_level_select_before_race.png");
	KeepImage(after, "menu_pictures_level_select_after_race.png");
	EXPECT_TRUE(textures.IsTextureLoaded(trackImage));
	EXPECT_EQ(0, CountChangedPixels(before, after)) << "the menu is whole again";
	// The backdrop comes back when a menu that shows it draws it.
	EXPECT_FALSE(textures.IsTextureLoaded(backdrop));
	EXPECT_NE(0u, textures.GetOpenGLTexture(backdrop));
	textures.DestroyTexture(backdrop);
}
