/*
 * Builds and runs the two menu panels drawn over a race: the pause panel and the results panel.
 * Each panel is a graphic list holding a nine-slice background, shadowed texts and a renderer for
 * its single-column button screen. ShowPauseMenu and ShowRaceResults rebuild a panel, focus its
 * first button and make the scene active and visible, while HidePanels only hides both. Each frame
 * OnUpdate marks the interface image idle when nothing is shown, then routes input to the column
 * picked by mShowingResults, unless a settings screen entity is in the scene. Button callbacks
 * play the select sound, act through the gameplay scene or the scene manager, and hide the panels.
 */
#include "scenes/gameplay_interface_scene.h"

#include "entities_2d/settings_screen_entity.h"
#include "game/track_manager.h"
#include "game_services.h"
#include "scenes/gameplay_scene.h"
#include "scenes/scene_manager.h"
#include "user_interface/interface_constants.h"
#include "user_interface/interface_support.h"

#include "gridwell/core/utilities.h"
#include "quorvel/express/graphics/qvx_nine_slice.h"
#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/graphics/qv_sprite.h"

#include <string>

using QuorvelExpress::Interface::Unstable::ElementState;
using QuorvelExpress::Interface::Unstable::InterfacePoint;

namespace
{
	// Centred at (960, 540), a 500 by 500 panel spans x 710 to 1210 and y 290 to 790, so a title
	// at y 340 sits 50 below its top edge.
	const InterfacePoint kPanelSize(500, 500);
	const Quorvel::Graphics::Color kTextShadowColor(0xFF202020u);
	const float kPanelTitlePoints = 62.0f;
	const float kPanelTextPoints = 32.0f;

	// Names held once, so asking for them per frame builds no text.
	const std::string& SettingsScreenType(void)
	{
		// Built on the first call and kept for the process; entity lookups by type compare against
		// it.
		static const std::string type("SettingsScreenEntity");
		return type;
	}

	// The centre origin makes (x, y) the middle of the text; the pointer goes straight into a
	// panel's AddGraphic.
	QuorvelExpress::Graphics::ShadowedText* CreatePanelText(const std::string& text, float points, float x, float y)
	{
		QuorvelExpress::Graphics::ShadowedText* shadowedText = new QuorvelExpress::Graphics::ShadowedText(text,
			Quorvel::Graphics::theDefaultFontName, kTextShadowColor, points);
		shadowedText->SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
		shadowedText->SetPosition(x, y);
		return shadowedText;
	}

	GameplayScene* GetGameplayScene(void)
	{
		// Can return null; every caller in this file checks before use.
		return SceneManager::GetScene<GameplayScene>(SceneIdentifier::GameplayScene);
	}

	void FocusElement(QuorvelExpress::Interface::Unstable::Element& element)
	{
		element.SetState(ElementState::Focused);
	}
}

// Each renderer is bound to its screen in the initializer list, so the screens must stay declared
// before the renderers, as they are.
GameplayInterfaceScene::GameplayInterfaceScene(void) :
	BaseInterfaceScene(Skidrift::Interface::kScreenWidth, Skidrift::Interface::kScreenHeight, InterfaceAlignment::Center),
	mPauseScreen(20, InterfacePoint(960, 450)),
	mResultsScreen(20, InterfacePoint(960, 550)),
	mPauseRenderer(mPauseScreen),
	mResultsRenderer(mResultsScreen),
	mPausePanel(),
	mResultsPanel(),
	mResultsLevelSelectButton("settings", "Level Select"),
	mResultsRestartButton("restart", "Restart"),
	mNextLevelButton("next", "Next Level"),
	mPauseLevelSelectButton("settings", "Level Select"),
	mPauseRestartButton("restart", "Restart"),
	mContinueButton("play", "Continue"),
	mSettingsButton("settings", "Settings"),
	mShowingResults(false),
	mBesideBackdrop(Skidrift::Interface::CreateBackdrop())
{
	mPauseScreen.AddElement(mContinueButton);
	mPauseScreen.AddElement(mPauseRestartButton);
	mPauseScreen.AddElement(mPauseLevelSelectButton);
	mPauseScreen.AddElement(mSettingsButton);
	mResultsScreen.AddElement(mNextLevelButton);
	mResultsScreen.AddElement(mResultsRestartButton);
	mResultsScreen.AddElement(mResultsLevelSelectButton);

	// Shared by both Level Select buttons; the panels are hidden after the scene change is asked
	// for.
	const auto goToLevelSelect = [this]() {
		Skidrift::Interface::PlaySelectSound();
		SceneManager::ChangeToScene(SceneIdentifier::LevelSelectScene);
		HidePanels();
	};
	// Shared by both Restart buttons; with no gameplay scene found, only the panels hide.
	const auto restartRace = [this]() {
		Skidrift::Interface::PlaySelectSound();
		GameplayScene* gameplay = GetGameplayScene();
		if (nullptr != gameplay)
		{
			gameplay->RestartRace();
		}
		HidePanels();
	};
	mResultsLevelSelectButton.SetFunctionCallback(goToLevelSelect);
	mPauseLevelSelectButton.SetFunctionCallback(goToLevelSelect);
	mResultsRestartButton.SetFunctionCallback(restartRace);
	mPauseRestartButton.SetFunctionCallback(restartRace);
	mNextLevelButton.SetFunctionCallback([this]() {
		Skidrift::Interface::PlaySelectSound();
		GameplayScene* gameplay = GetGameplayScene();
		if (nullptr != gameplay)
		{
			gameplay->GoToNextTrack();
		}
		HidePanels();
	});
	mContinueButton.SetFunctionCallback([this]() {
		Skidrift::Interface::PlaySelectSound();
		GameplayScene* gameplay = GetGameplayScene();
		if (nullptr != gameplay)
		{
			gameplay->ResumeRace();
		}
		HidePanels();
	});
	// Settings leaves the pause panel shown; the settings screen is added over it, and OnUpdate
	// stops handling the column while it is open.
	mSettingsButton.SetFunctionCallback([this]() {
		Skidrift::Interface::PlaySelectSound();
		OpenSettingsScreen();
	});

	// The panels draw only the race's own pictures, which stay loaded through the race.
	SetWaitsForMenuPictures(false);
	// Both start hidden and are added to the scene once; the Show methods only refill and reveal
	// them.
	mPausePanel.SetVisible(false);
	mResultsPanel.SetVisible(false);
	AddGraphic(mPausePanel);
	AddGraphic(mResultsPanel);
}

GameplayInterfaceScene::~GameplayInterfaceScene(void)
{
	// The focus is process-wide: it must not point into destroyed buttons.
	const QuorvelExpress::Interface::Unstable::Element* focused = QuorvelExpress::Interface::Unstable::GetFocusedElement();
	const QuorvelExpress::Interface::Unstable::Element* const buttons[] = { &mResultsLevelSelectButton, &mResultsRestartButton,
		&mNextLevelButton, &mPauseLevelSelectButton, &mPauseRestartButton, &mContinueButton, &mSettingsButton,
		&mPauseScreen, &mResultsScreen };
	for (const QuorvelExpress::Interface::Unstable::Element* button : buttons)
	{
		if (button == focused)
		{
			QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
		}
	}

	// A settings screen still open is owned here and goes with the scene.
	ClearEntities();
}

//--------------------------------------------------------------------------------------------------------------------//

void GameplayInterfaceScene::BuildPanelBackground(Quorvel::Graphics::GraphicList& panel)
{
	// Emptied first because every Show call rebuilds its panel; without this, a second pause would
	// stack a second background and title on the first.
	panel.ClearGraphics();

	// The sprites are only the nine-slice's source: it keeps its own copies.
	const Quorvel::Graphics::Sprite pieces[QuorvelExpress::Graphics::NineSlice::kPieceCount] = {
		Quorvel::Graphics::Sprite("interface_sheet", "nine0"),
		Quorvel::Graphics::Sprite("interface_sheet", "nine1"),
		Quorvel::Graphics::Sprite("interface_sheet", "nine2"),
		Quorvel::Graphics::Sprite("interface_sheet", "nine3"),
		Quorvel::Graphics::Sprite("interface_sheet", "nine4"),
		Quorvel::Graphics::Sprite("interface_sheet", "nine5"),
		Quorvel::Graphics::Sprite("interface_sheet", "nine6"),
		Quorvel::Graphics::Sprite("interface_sheet", "nine7"),
		Quorvel::Graphics::Sprite("interface_sheet", "nine8"),
	};
	// Sized from kPanelSize and centred at the same point the texts are laid out around.
	QuorvelExpress::Graphics::NineSlice* background = new QuorvelExpress::Graphics::NineSlice(pieces, kPanelSize.x, kPanelSize.y);
	background->SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	background->SetPosition(960.0f, 540.0f);
	panel.AddGraphic(background);
}

void GameplayInterfaceScene::ShowPauseMenu(void)
{
	mShowingResults = false;
	// Continue takes the focus so the column's input starts on it.
	FocusElement(mContinueButton);

	BuildPanelBackground(mPausePanel);
	mPausePanel.AddGraphic(CreatePanelText("Game Paused!", kPanelTitlePoints, 960.0f, 340.0f));
	mPausePanel.AddGraphic(mPauseRenderer);

	mPausePanel.SetVisible(true);
	// Active and visible are set on every show; HidePanels does not turn them off again.
	SetActive(true);
	SetVisible(true);
}

void GameplayInterfaceScene::ShowRaceResults(uint32_t raceTime, uint32_t trackNumber)
{
	mShowingResults = true;
	FocusElement(mNextLevelButton);

	// Read at call time. The time and best lines below sit 40 apart, at y 480 and 520, under the
	// title at 340.
	const unsigned int bestTime = TrackManager::GetBestTime(static_cast<int>(trackNumber));
	BuildPanelBackground(mResultsPanel);
	mResultsPanel.AddGraphic(CreatePanelText("Victory!", kPanelTitlePoints, 960.0f, 340.0f));
	mResultsPanel.AddGraphic(CreatePanelText("Time: " + Gridwell::Core::TimeToString(raceTime), kPanelTextPoints, 960.0f, 480.0f));
	mResultsPanel.AddGraphic(CreatePanelText("Best: " + Gridwell::Core::TimeToString(bestTime), kPanelTextPoints, 960.0f, 520.0f));
	mResultsPanel.AddGraphic(mResultsRenderer);

	mResultsPanel.SetVisible(true);
	SetActive(true);
	SetVisible(true);
}

void GameplayInterfaceScene::HidePanels(void)
{
	mShowingResults = false;
	mPausePanel.SetVisible(false);
	mResultsPanel.SetVisible(false);
}

bool GameplayInterfaceScene::IsSettingsScreenOpen(void) const
{
	// True while any entity of the settings screen type is in the scene, however many there are.
	return false == GetEntitiesByType(SettingsScreenType()).empty();
}

void GameplayInterfaceScene::OpenSettingsScreen(void)
{
	// Owned by the scene as an entity; the destructor's ClearEntities removes one still open.
	SettingsScreenEntity* settingsScreen = new SettingsScreenEntity();
	settingsScreen->SetForPauseScreen(true);
	AddEntity(settingsScreen);
}

//--------------------------------------------------------------------------------------------------------------------//

void GameplayInterfaceScene::OnUpdate(const float deltaTime)
{
	// Without a panel or the settings screen the image would hold nothing all race long: left idle, it is neither
	// drawn nor blended over the window.
	SetInterfaceImageIdle(false == mPausePanel.IsVisible() && false == mResultsPanel.IsVisible() &&
		false == IsSettingsScreenOpen());
	// Input handled below shows in the next frame's image.
	BaseInterfaceScene::OnUpdate(deltaTime);

	// While the settings screen is open it takes the input, and the column gets none.
	if (true == IsSettingsScreenOpen())
	{
		return;
	}
	// With no panel shown there is no focus repair and no input handling.
	const bool isResultsShown = mResultsPanel.IsVisible();
	if (false == isResultsShown && false == mPausePanel.IsVisible())
	{
		return;
	}

	// A settings screen that closed took the focus with it.
	if (nullptr == QuorvelExpress::Interface::Unstable::GetFocusedElement())
	{
		// Restores the focus to the first button of whichever panel is shown.
		FocusElement((true == isResultsShown) ? mNextLevelButton : mContinueButton);
	}

	// mShowingResults, not panel visibility, picks the column; ShowPauseMenu clears it so a pause
	// after results reads the pause column.
	HandleInterfaceInput(GetInterfaceInputController(), (true == mShowingResults) ? mResultsScreen : mPauseScreen);
}

void GameplayInterfaceScene::OnRender(void)
{
	// The layout stands centred at the window's height: a wider window leaves a strip of race beside it on each
	// side, which the settings screen's backdrop does not reach.
	const float windowWidth = static_cast<float>(Quorvel::Graphics::ScreenWidth());
	const float windowHeight = static_cast<float>(Quorvel::Graphics::ScreenHeight());
	const Quorvel::Math::Vector2& layout = Skidrift::Interface::kScreenSize;
	// Width of each strip beside the layout once it is scaled to the window height: a 1600 by 900
	// layout in a 2000 by 900 window gives 0.5 * (2000 - 1600) = 200.
	const float besideWidth = 0.5f * (windowWidth - layout.x * windowHeight / layout.y);
	// Drawn only with a settings screen open and a window wider than the scaled layout; otherwise
	// only the base draws.
	if (besideWidth > 0.0f && true == IsSettingsScreenOpen())
	{
		// Scaled against the layout size to one strip's width and the full height, then drawn
		// twice: at the left edge and at windowWidth minus the strip.
		mBesideBackdrop->SetScale(besideWidth / layout.x, windowHeight / layout.y);
		mBesideBackdrop->SetPosition(0.0f, 0.0f);
		mBesideBackdrop->Render();
		mBesideBackdrop->SetPosition(windowWidth - besideWidth, 0.0f);
		mBesideBackdrop->Render();
	}
	BaseInterfaceScene::OnRender();
}

void GameplayInterfaceScene::OnSimulate(void)
{
	BaseInterfaceScene::OnSimulate();
}

void GameplayInterfaceScene::OnOpen(void)
{
	BaseInterfaceScene::OnOpen();
}

void GameplayInterfaceScene::OnClose(void)
{
	BaseInterfaceScene::OnClose();
}
