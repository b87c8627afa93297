// The settings scene around the settings screen: the screen is in the scene exactly while it is open, the scene
// leaves for the title 500 ms after the screen has closed itself, and opening it again shows the screen anew.
// Fixed steps are driven one by one; the title and level-select slots hold small stand-ins.

#include "scenes/scene_manager.h"
#include "scenes/settings_scene.h"

#include "game/track_manager.h"
#include "game/user_settings.h"
#include "user_interface/base_interface_scene.h"

#include "support/menu_test_context.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <GL/glew.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	// The settings scene with its frame hooks in reach of the test.
	class DrivenSettingsScene : public SettingsScene
	{
	public:
		using SettingsScene::OnClose;
		using SettingsScene::OnOpen;
		using SettingsScene::OnSimulate;

		bool HasScreen(void) const { return false == GetEntitiesByType("SettingsScreenEntity").empty(); }
	};

	// Counts its openings: the title the settings scene returns to.
	class TitleStandIn : public Quorvel::Game::GameScene
	{
	public:
		int mOpenings = 0;

	protected:
		void OnOpen(void) override
		{
			++mOpenings;
			Quorvel::Game::GameScene::OnOpen();
		}
	};

	// The back button maps the mouse through the level-select scene, a centred menu like this one.
	class LevelSelectStandIn : public BaseInterfaceScene
	{
	public:
		LevelSelectStandIn(void) :
			BaseInterfaceScene(1920, 1080, InterfaceAlignment::Center)
		{
		}
	};

	const int kStepsPerFade = 50;

	class SettingsSceneTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			ASSERT_TRUE(MenuTest::EnsureMenuContext()) << "no core GL context";
			mHomeDirectory.reset(new TestSupport::ScopedTemporaryDirectory());
			ASSERT_EQ(0, chdir(TestSupport::SourceDirectory().c_str()));
			mConfigurationHome.reset(new TestSupport::ScopedEnvironment("XDG_CONFIG_HOME", mHomeDirectory->GetPath().c_str()));
			mScreenSize.reset(new MenuTest::ScopedScreenSize(1280, 720));
			qvImplementation::ClearInputState();
			ResetUserSettings();
			TrackManager::SetPlayerName("Ada");

			mReports.reset(new ReportRecorder());
			mPreviousManager = theSceneManager;
			theSceneManager = &mManager;
			mTitle.reset(new TitleStandIn());
			mLevelSelect.reset(new LevelSelectStandIn());
			mScene.reset(new DrivenSettingsScene());
			mManager.SetScene(SceneIdentifier::TitleScene, mTitle.get());
			mManager.SetScene(SceneIdentifier::SettingsScene, mScene.get());
			mManager.SetScene(SceneIdentifier::LevelSelectScene, mLevelSelect.get());
		}

		void TearDown(void) override
		{
			if (nullptr != mScene)
			{
				mScene->OnClose();
			}
			mScene.reset();
			mLevelSelect.reset();
			mTitle.reset();
			theSceneManager = mPreviousManager;
			QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
			if (nullptr != mReports)
			{
				EXPECT_TRUE(mReports->Messages().empty()) << mReports->Messages().front();
			}
			ResetUserSettings();
		}

		// The next frame opens whichever scene was chosen.
		void RunFrame(void) { Quorvel::Game::GameScene::PerformFrame(0.0f); }

		std::unique_ptr<TestSupport::ScopedTemporaryDirectory> mHomeDirectory;
		std::unique_ptr<TestSupport::ScopedEnvironment> mConfigurationHome;
		std::unique_ptr<MenuTest::ScopedScreenSize> mScreenSize;
		std::unique_ptr<ReportRecorder> mReports;
		SceneManager mManager;
		SceneManager* mPreviousManager = nullptr;
		std::unique_ptr<TitleStandIn> mTitle;
		std::unique_ptr<LevelSelectStandIn> mLevelSelect;
		std::unique_ptr<DrivenSettingsScene> mScene;
	};
}

TEST_F(SettingsSceneTest, ReturnsToTheTitleFiveHundredMillisecondsAfterTheScreenClosed)
{
	mScene->OnOpen();
	ASSERT_TRUE(mScene->HasScreen());
	for (int step = 0; step < 10; ++step)
	{
		mScene->OnSimulate();
	}
	EXPECT_FALSE(mScene->IsLeaving());

	// The screen goes at the entity's next step; the scene notices in the step after.
	mScene->GetSettingsScreen().CloseWithApply();
	mScene->OnSimulate();
	EXPECT_FALSE(mScene->HasScreen());
	EXPECT_FALSE(mScene->IsLeaving());
	mScene->OnSimulate();
	EXPECT_TRUE(mScene->IsLeaving());
	EXPECT_TRUE(mScene->GetFade().IsFadingOut());

	for (int step = 1; step < kStepsPerFade; ++step)
	{
		mScene->OnSimulate();
	}
	RunFrame();
	EXPECT_EQ(0, mTitle->mOpenings) << "one step before the fade-out ends";

	mScene->OnSimulate();
	RunFrame();
	EXPECT_EQ(1, mTitle->mOpenings);
}

TEST_F(SettingsSceneTest, OpeningAgainShowsTheScreenWithTheStoredSettings)
{
	mScene->OnOpen();
	mScene->GetSettingsScreen().GetMusicSlider().SetValue(0.3f);
	mScene->GetSettingsScreen().CloseWithApply();
	for (int step = 0; step < 3; ++step)
	{
		mScene->OnSimulate();
	}
	ASSERT_TRUE(mScene->IsLeaving());
	mScene->OnClose();

	mScene->OnOpen();
	EXPECT_TRUE(mScene->HasScreen());
	EXPECT_FALSE(mScene->IsLeaving());
	EXPECT_TRUE(mScene->GetFade().IsFadingIn());
	EXPECT_FALSE(mScene->GetFade().IsFadingOut());
	EXPECT_FLOAT_EQ(0.3f, mScene->GetSettingsScreen().GetMusicSlider().GetValue()) << "the applied edit, now stored";
	EXPECT_EQ(2u, mScene->GetAllEntities().size()) << "the screen and its back button, once each";
}

TEST_F(SettingsSceneTest, ClosingTheSceneTakesTheScreenAndItsBackButtonOut)
{
	mScene->OnOpen();
	EXPECT_EQ(2u, mScene->GetAllEntities().size());
	mScene->OnClose();
	EXPECT_TRUE(mScene->GetAllEntities().empty());
	EXPECT_FALSE(mScene->GetSettingsScreen().IsOpen());
}

namespace
{
	PixelImage DrawAndSave(DrivenSettingsScene& scene, const std::string& name)
	{
		scene.Update(0.016f);
		glViewport(0, 0, 1280, 720);
		glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		qvImplementation::Renderer::BeginRender2D();
		scene.Render();
		qvImplementation::Renderer::EndRender2D();
		PixelImage image = ReadWindowPixels(1280, 720);

		const std::string directory = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts/";
		mkdir(directory.c_str(), 0755);
		stbi_flip_vertically_on_write(0);
		stbi_write_png((directory + name).c_str(), 1280, 720, 4, image.rgba.data(), 1280 * 4);
		return image;
	}
}

TEST_F(SettingsSceneTest, DrawsTheScreenOverTheTitlePicture)
{
	mScene->OnOpen();
	for (int step = 0; step < kStepsPerFade; ++step)
	{
		mScene->OnSimulate();
	}
	const PixelImage image = DrawAndSave(*mScene, "settings_scene_gameplay_1280x720.png");

	// The panel spans layout x 330 to 1590 and y 225 to 975: window 220 to 1060 and 150 to 650 at this size.
	EXPECT_GT(image.CountDifferent(220, 150, 1060, 650, 0, 0, 0), 100000) << "the panel and its widgets";
	EXPECT_GT(image.CountDifferent(0, 0, 200, 140, 0, 0, 0), 20000) << "the title picture around the panel";

	// The other pages, for a look.
	const char* const pages[] = { "graphics", "audio", "controls" };
	for (size_t tab = 1; tab < 4; ++tab)
	{
		mScene->GetSettingsScreen().SelectTab(tab);
		DrawAndSave(*mScene, std::string("settings_scene_") + pages[tab - 1] + "_1280x720.png");
	}
	mScene->GetSettingsScreen().SelectTab(1);
	mScene->GetSettingsScreen().GetResolutionDropdown().SetState(QuorvelExpress::Interface::Unstable::ElementState::Pressed);
	DrawAndSave(*mScene, "settings_scene_resolution_list_1280x720.png");
}
