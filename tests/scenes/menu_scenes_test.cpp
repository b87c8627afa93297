// The splash, title, player-name and victory scenes as the game holds them: registered in a scene manager
// beside plain stand-ins for the other scenes, driven frame by frame through the framework's frame loop, with
// keys delivered as the platform layer delivers them. Frames of 10.1 ms run one 10 ms step each. Pictures taken in
// the middle of fades are kept under the build's artefacts directory.

#include "scenes/level_test_fixture.h"

#include "scenes/game_victory_scene.h"
#include "scenes/player_name_scene.h"
#include "scenes/scene_manager.h"
#include "scenes/splash_scene.h"
#include "scenes/title_scene.h"

#include "quorvel/express/interface/qvx_interface_element.h"
#include "quorvel/game/qv_game_scene.h"
#include "quorvel/graphics/qv_sprite_manager.h"
#include "quorvel/application/implementation/qvi_input_state.h"

#include <functional>
#include <memory>
#include <string>

namespace
{
	const float kOneStepFrame = 0.0101f;

	class StandInScene : public Quorvel::Game::GameScene
	{
	protected:
		void OnRender(void) override {}
	};

	// The mean of every colour channel over the window rectangle an interface element covers in a right-aligned
	// scene at 1280 x 720 (no margin, 1.5 interface pixels per window pixel).
	float MeanBrightness(const PixelImage& image, const QuorvelExpress::Interface::Unstable::Element& element)
	{
		const int left = static_cast<int>(element.GetPosition().x / LevelTest::kMouseScale);
		const int top = static_cast<int>(element.GetPosition().y / LevelTest::kMouseScale);
		const int right = left + static_cast<int>(element.GetWidth() / LevelTest::kMouseScale);
		const int bottom = top + static_cast<int>(element.GetHeight() / LevelTest::kMouseScale);
		double sum = 0.0;
		for (int y = top; y < bottom; ++y)
		{
			for (int x = left; x < right; ++x)
			{
				const uint8_t* pixel = image.At(x, y);
				sum += pixel[0] + pixel[1] + pixel[2];
			}
		}
		return static_cast<float>(sum / (3.0 * (right - left) * (bottom - top)));
	}

	float MeanBrightness(const PixelImage& image)
	{
		double sum = 0.0;
		for (size_t index = 0; index < image.rgba.size(); index += 4)
		{
			sum += image.rgba[index] + image.rgba[index + 1] + image.rgba[index + 2];
		}
		return static_cast<float>(sum / (0.75 * image.rgba.size()));
	}
}

class MenuScenesTest : public LevelTestBase
{
protected:
	void SetUp(void) override
	{
		LevelTestBase::SetUp();
		if (true == HasFatalFailure())
		{
			return;
		}
		static bool isNoticeSheetLoaded = false;
		if (false == isNoticeSheetLoaded)
		{
			isNoticeSheetLoaded = Quorvel::Graphics::theSpriteManager.LoadSpriteSheetFromFile("alpha_notice_sheet", "data/alpha_notice_sheet.json");
		}
		ASSERT_TRUE(isNoticeSheetLoaded);

		for (int identifier = 0; identifier < static_cast<int>(SceneManager::kNumberOfScenes); ++identifier)
		{
			mStandIns[identifier].reset(new StandInScene());
			mManager.SetScene(static_cast<SceneIdentifier>(identifier), mStandIns[identifier].get());
		}
		theSceneManager = &mManager;
		mSplash.reset(new SplashScene());
		mTitle.reset(new TitleScene());
		mPlayerName.reset(new PlayerNameScene());
		mVictory.reset(new GameVictoryScene());
		mManager.SetScene(SceneIdentifier::SplashScene, mSplash.get());
		mManager.SetScene(SceneIdentifier::TitleScene, mTitle.get());
		mManager.SetScene(SceneIdentifier::PlayerNameScene, mPlayerName.get());
		mManager.SetScene(SceneIdentifier::GameVictoryScene, mVictory.get());
	}

	void TearDown(void) override
	{
		// The current scene goes first, so none is left current.
		mVictory.reset();
		mPlayerName.reset();
		mTitle.reset();
		mSplash.reset();
		for (std::unique_ptr<StandInScene>& standIn : mStandIns)
		{
			standIn.reset();
		}
		theSceneManager = nullptr;
		LevelTestBase::TearDown();
	}

	void Frame(const std::function<void(void)>& events = nullptr, float frameTime = kOneStepFrame)
	{
		LevelTest::BeginInputFrame();
		if (nullptr != events)
		{
			events();
		}
		Quorvel::Game::GameScene::PerformFrame(frameTime);
	}

	void Frames(int count)
	{
		for (int frame = 0; frame < count; ++frame)
		{
			Frame();
		}
	}

	void Open(SceneIdentifier identifier)
	{
		SceneManager::ChangeToScene(identifier);
		Frame();
	}

	void Press(Quorvel::Application::Key key)
	{
		Frame([key]() { qvImplementation::PressKey(key); });
	}
	void Release(Quorvel::Application::Key key)
	{
		Frame([key]() { qvImplementation::ReleaseKey(key); });
	}
	void TapKey(Quorvel::Application::Key key)
	{
		Press(key);
		Release(key);
	}

	// Frames until the scene is current; the number of frames it took, or -1.
	int FramesUntil(Quorvel::Game::GameScene* scene, int limit)
	{
		for (int frame = 1; frame <= limit; ++frame)
		{
			Frame();
			if (scene == Current())
			{
				return frame;
			}
		}
		return -1;
	}

	Quorvel::Game::GameScene* Current(void) const { return Quorvel::Game::GameScene::GetCurrentScene(); }
	Quorvel::Game::GameScene* StandIn(SceneIdentifier identifier) { return mStandIns[static_cast<int>(identifier)].get(); }

	// The title with its alpha notice dismissed, as after the first showing.
	void OpenTitleWithoutNotice(void)
	{
		Open(SceneIdentifier::TitleScene);
		if (true == mTitle->GetAlphaNotice().IsVisible())
		{
			TapKey(Quorvel::Application::Enter);
		}
		ASSERT_FALSE(mTitle->GetAlphaNotice().IsVisible());
		Frames(60);
	}

	SceneManager mManager;
	std::unique_ptr<StandInScene> mStandIns[SceneManager::kNumberOfScenes];
	std::unique_ptr<SplashScene> mSplash;
	std::unique_ptr<TitleScene> mTitle;
	std::unique_ptr<PlayerNameScene> mPlayerName;
	std::unique_ptr<GameVictoryScene> mVictory;
};

TEST_F(MenuScenesTest, TheSplashLastsFourSecondsAndASkipKeyCutsToItsFadeOut)
{
	struct Case
	{
		const char* what;
		int releaseAtStep; //0: no skip.
		int titleAtStep;
	};
	const Case cases[] = {
		{ "no skip", 0, 400 },
		// Released 200 ms in: straight to the 500 ms fade-out.
		{ "Space released at 200 ms", 20, 20 + 50 },
		{ "Space released during the fade-out", 370, 400 },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.what);
		Open(SceneIdentifier::SplashScene);
		int step = 1;
		if (0 != test.releaseAtStep)
		{
			for (; step < test.releaseAtStep - 1; ++step)
			{
				Frame();
			}
			Press(Quorvel::Application::Space);
			Release(Quorvel::Application::Space);
			step += 2;
		}
		const int framesLeft = FramesUntil(mTitle.get(), 1000);
		ASSERT_GT(framesLeft, 0);
		EXPECT_NEAR(test.titleAtStep, step + framesLeft, 3);
	}
}

TEST_F(MenuScenesTest, TheStillSplashDecodesTheWaitingImagesAndMakesTheTitlesImage)
{
	// Start-up leaves images undecoded and the title without its image; the splash does that work while its
	// logo stands still, not in its fade-in, so the title's first frame does not carry it.
	const uint64_t titleImageBytes = 1920u * 1080u * 4u;
	const uint64_t before = Quorvel::Graphics::theTextureManager.ComputeMemoryUsage();
	Open(SceneIdentifier::SplashScene);
	Frames(90);
	EXPECT_EQ(before, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage()) << "made during the fade-in";

	Frames(200);
	ASSERT_EQ(mSplash.get(), Current());
	EXPECT_EQ(before + titleImageBytes, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage());
	EXPECT_FALSE(Quorvel::Graphics::theTextureManager.DecodeOnePendingTexture()) << "an image still waits";
}

TEST_F(MenuScenesTest, ASkipKeyHeldSinceBeforeTheSplashActsOnlyWhenReleased)
{
	Press(Quorvel::Application::Escape);
	Open(SceneIdentifier::SplashScene);
	Frames(30);
	EXPECT_LT(mSplash->GetSplashTimer().GetMilliseconds(), 400u);
	Release(Quorvel::Application::Escape);
	EXPECT_GE(mSplash->GetSplashTimer().GetMilliseconds(), static_cast<uint32_t>(SplashScene::kFadeOutStartMilliseconds));
}

TEST_F(MenuScenesTest, RaceLeadsToThePlayerNameSceneUntilThePlayerHasANameOfTheirOwn)
{
	struct Case
	{
		const char* name;
		SceneIdentifier next;
	};
	const Case cases[] = {
		{ "FleetHeron", SceneIdentifier::PlayerNameScene },
		{ "fleetheron", SceneIdentifier::LevelSelectScene },
		{ "Ana", SceneIdentifier::LevelSelectScene },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.name);
		TrackManager::SetPlayerName(test.name);
		ASSERT_NO_FATAL_FAILURE(OpenTitleWithoutNotice());
		// Race has the focus when the title opens.
		TapKey(Quorvel::Application::Enter);
		Quorvel::Game::GameScene* expected = (SceneIdentifier::PlayerNameScene == test.next) ? static_cast<Quorvel::Game::GameScene*>(mPlayerName.get()) : StandIn(test.next);
		const int frames = FramesUntil(expected, 200);
		EXPECT_NEAR(50, frames, 3) << "after the title's 500 ms fade-out";
	}
}

TEST_F(MenuScenesTest, SetupDuringRacesFadeOutRedirectsItWithoutRestartingIt)
{
	TrackManager::SetPlayerName("Ana");
	ASSERT_NO_FATAL_FAILURE(OpenTitleWithoutNotice());
	TapKey(Quorvel::Application::Enter);
	Frames(10);
	// A click on Setup (its top-left corner is at interface (1342, 792)) 120 ms into the fade-out.
	LevelTest::MoveMouseTo(1342.0f + 40.0f, 792.0f + 30.0f);
	Frame();
	Press(Quorvel::Application::LeftMouse);
	Release(Quorvel::Application::LeftMouse);
	EXPECT_EQ(SceneIdentifier::SettingsScene, mTitle->GetNextScene());
	const int frames = FramesUntil(StandIn(SceneIdentifier::SettingsScene), 200);
	EXPECT_NEAR(50 - 15, frames, 3) << "the fade-out started by Race ends the title";
}

TEST_F(MenuScenesTest, TheAlphaNoticeHoldsBackTheMenuUntilEnterComesUp)
{
	TrackManager::SetPlayerName("Ana");
	Open(SceneIdentifier::TitleScene);
	ASSERT_TRUE(mTitle->GetAlphaNotice().IsVisible());
	Frames(60);

	// The press that would activate Race reaches nothing while the notice shows; its release dismisses it.
	Press(Quorvel::Application::Enter);
	Frames(5);
	EXPECT_TRUE(mTitle->GetAlphaNotice().IsVisible());
	Release(Quorvel::Application::Enter);
	EXPECT_FALSE(mTitle->GetAlphaNotice().IsVisible());
	Frames(100);
	EXPECT_EQ(mTitle.get(), Current()) << "the dismissing key started nothing";
	EXPECT_FALSE(mTitle->IsLeaving());

	// Never shown again.
	Open(SceneIdentifier::SplashScene);
	Open(SceneIdentifier::TitleScene);
	EXPECT_FALSE(mTitle->GetAlphaNotice().IsVisible());
}

TEST_F(MenuScenesTest, DoneTakesANameOfThreeCharactersAndStoresItOnTheWayToLevelSelect)
{
	TrackManager::SetPlayerName("FleetHeron");
	Open(SceneIdentifier::PlayerNameScene);
	Frames(60);

	// Into the text box (Enter), rub the name out and type "Jo".
	TapKey(Quorvel::Application::Enter);
	for (int character = 0; character < 12; ++character)
	{
		TapKey(Quorvel::Application::Backspace);
	}
	// Typed without Shift: lower case.
	TapKey(Quorvel::Application::KeyJ);
	TapKey(Quorvel::Application::KeyO);
	TapKey(Quorvel::Application::Enter);
	// Two characters: Down cannot reach "Done", and Enter on the text box does not store anything.
	TapKey(Quorvel::Application::DownArrow);
	Frames(60);
	EXPECT_EQ(mPlayerName.get(), Current());
	EXPECT_EQ("FleetHeron", TrackManager::GetPlayerName());

	TapKey(Quorvel::Application::Enter);
	TapKey(Quorvel::Application::KeyE);
	TapKey(Quorvel::Application::Enter);
	TapKey(Quorvel::Application::DownArrow);
	TapKey(Quorvel::Application::Enter);
	const int frames = FramesUntil(StandIn(SceneIdentifier::LevelSelectScene), 200);
	EXPECT_NEAR(50, frames, 3);
	EXPECT_EQ("joe", TrackManager::GetPlayerName());
}

TEST_F(MenuScenesTest, EscapeOnThePlayerNameSceneReturnsToTheTitleWithTheNameUnchanged)
{
	TrackManager::SetPlayerName("FleetHeron");
	Open(SceneIdentifier::PlayerNameScene);
	Frames(60);
	TapKey(Quorvel::Application::Escape);
	EXPECT_NE(-1, FramesUntil(mTitle.get(), 200));
	EXPECT_EQ("FleetHeron", TrackManager::GetPlayerName());
}

TEST_F(MenuScenesTest, TheVictoryWaitsForAFreshPressThenFadesToTheTitle)
{
	// A key held from the race does nothing.
	Press(Quorvel::Application::Space);
	Open(SceneIdentifier::GameVictoryScene);
	Frames(100);
	EXPECT_EQ(mVictory.get(), Current());
	Release(Quorvel::Application::Space);
	Frames(100);
	EXPECT_EQ(mVictory.get(), Current());

	// A new press leaves after the 500 ms fade-out; pressing again meanwhile does not restart it.
	Press(Quorvel::Application::Space);
	Release(Quorvel::Application::Space);
	Frames(20);
	TapKey(Quorvel::Application::Escape);
	const int frames = FramesUntil(mTitle.get(), 200);
	EXPECT_NEAR(50 - 24, frames, 3);
}

TEST_F(MenuScenesTest, WidgetsFadeWithTheirScene)
{
	using QuorvelExpress::Interface::Unstable::Direction;
	using QuorvelExpress::Interface::Unstable::Element;
	const auto windowPicture = []() {
		glFinish();
		return ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight);
	};
	// How much of its settled brightness a widget keeps in the middle of a fade, beside the picture as a whole.
	const auto expectFadedAlike = [](const PixelImage& middle, const PixelImage& settled, const Element& widget, const char* what) {
		const float scene = MeanBrightness(middle) / MeanBrightness(settled);
		const float kept = MeanBrightness(middle, widget) / MeanBrightness(settled, widget);
		EXPECT_GT(scene, 0.3f) << "not in the middle of the fade";
		EXPECT_LT(scene, 0.7f) << "not in the middle of the fade";
		EXPECT_NEAR(scene, kept, 0.1f) << what << " keeps " << kept << " of its brightness, the picture " << scene;
	};

	// The title's fade-in, from another scene after the alpha notice has gone.
	TrackManager::SetPlayerName("Ana");
	ASSERT_NO_FATAL_FAILURE(OpenTitleWithoutNotice());
	Open(SceneIdentifier::PlayerNameScene);
	Open(SceneIdentifier::TitleScene);
	Frames(24);
	const PixelImage titleMiddle = windowPicture();
	KeepImage(titleMiddle, "title_fade_in_middle.png");
	Frames(40);
	const PixelImage title = windowPicture();
	KeepImage(title, "title_faded_in.png");
	const Element* race = QuorvelExpress::Interface::Unstable::GetFocusedElement();
	ASSERT_NE(nullptr, race);
	expectFadedAlike(titleMiddle, title, *race, "Race");
	expectFadedAlike(titleMiddle, title, *race->GetNeighbor(Direction::Down), "Setup");
	expectFadedAlike(titleMiddle, title, *race->GetNeighbor(Direction::Down)->GetNeighbor(Direction::Down), "Exit");

	// The player-name scene's fade-out, on the way back to the title.
	Open(SceneIdentifier::PlayerNameScene);
	Frames(60);
	const PixelImage playerName = windowPicture();
	KeepImage(playerName, "player_name_before_fade_out.png");
	const Element* textbox = QuorvelExpress::Interface::Unstable::GetFocusedElement();
	ASSERT_NE(nullptr, textbox);
	TapKey(Quorvel::Application::Escape);
	Frames(23);
	ASSERT_EQ(mPlayerName.get(), Current());
	const PixelImage playerNameMiddle = windowPicture();
	KeepImage(playerNameMiddle, "player_name_fade_out_middle.png");
	expectFadedAlike(playerNameMiddle, playerName, *textbox, "the text box");
	expectFadedAlike(playerNameMiddle, playerName, *textbox->GetNeighbor(Direction::Down), "Done");
}
