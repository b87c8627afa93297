/*
 * Builds the main menu on a 1920 by 1080 canvas kept on the window's right, and sends every way
 * out except quitting through one fade. The Race and Setup callbacks pass their destination to
 * LeaveTo, which starts the fade-out once; OnSimulate changes scene when the fade's Step returns
 * true. OnUpdate gives input to the menu only while the alpha notice is hidden, re-anchors the
 * pictures to the canvas, and then lets the base class draw the image.
 */
#include "scenes/title_scene.h"

#include "game/game_version.h"
#include "game/track_manager.h"
#include "game_main.h"
#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_color.h"

using QuorvelExpress::Interface::Unstable::Direction;
using QuorvelExpress::Interface::Unstable::ElementState;
using QuorvelExpress::Interface::Unstable::InterfacePoint;

namespace
{
	// One picture is read at two rectangles (x, y, width, height): 0, 0, 1920, 1080 for the
	// background and 0, 1080, 800, 500 for the title art.
	const char* const kTitlePicture = "data/textures/title/title_splash.png";
	// The name a fresh profile carries: a player who still has it is asked for their own first.
	const char* const kDefaultPlayerName = "FleetHeron";
}

TitleScene::TitleScene(void) :
	BaseInterfaceScene(1920, 1080, InterfaceAlignment::Right),
	mFade(Skidrift::Interface::SceneFade::kDefaultMilliseconds, Skidrift::Interface::SceneFade::kDefaultMilliseconds),
	mQuitAction(),
	mVersionText("Skidrift v" + GetGameVersionString(), Quorvel::Graphics::theDefaultFontName, 24.0f),
	mBackground(kTitlePicture, 0, 0, 1920, 1080),
	mTitleArt(kTitlePicture, 0, 1080, 800, 500),
	mAlphaNotice(),
	mMenuScreen(),
	mRaceButton("Race"),
	mSetupButton("Setup"),
	mExitButton("Exit"),
	mMenuRenderer(mMenuScreen),
	mNextScene(SceneIdentifier::LevelSelectScene),
	mIsLeaving(false)
{
	AddGraphic(mBackground);
	AddGraphic(mTitleArt);
	mVersionText.SetOrigin(Quorvel::Graphics::AnchorLocation::BottomCenter);
	// Bottom-centre at 960, 1040: centred on the 1920-wide canvas, 40 pixels above its bottom.
	mVersionText.SetPosition(960.0f, 1040.0f);
	mVersionText.SetColor(Quorvel::Graphics::Color(Quorvel::Graphics::ColorPreset::Black));
	AddGraphic(mVersionText);

	mQuitAction.AddKey(Quorvel::Application::Escape);

	AddEntity(mAlphaNotice);
	AddEntity(mMenuRenderer);
	// The notice starts shown and the menu hidden; OnUpdate then keeps the menu's visibility the
	// opposite of the notice's.
	mAlphaNotice.SetVisible(true);
	mMenuRenderer.SetVisible(false);

	// The buttons stand 100 interface pixels apart at x 1342.
	mMenuScreen.AddElement(mRaceButton, InterfacePoint(1342, 692));
	mMenuScreen.AddElement(mSetupButton, InterfacePoint(1342, 792));
	mMenuScreen.AddElement(mExitButton, InterfacePoint(1342, 892));

	mRaceButton.SetFunctionCallback([this]() {
		Skidrift::Interface::PlaySelectSound();
		const std::string playerName = TrackManager::GetPlayerName();
		// The comparison is by content, as std::string against a C string; an empty or default
		// name both lead to the player-name scene first.
		const bool hasOwnName = false == playerName.empty() && kDefaultPlayerName != playerName;
		LeaveTo((true == hasOwnName) ? SceneIdentifier::LevelSelectScene : SceneIdentifier::PlayerNameScene);
	});
	mSetupButton.SetFunctionCallback([this]() {
		Skidrift::Interface::PlaySelectSound();
		LeaveTo(SceneIdentifier::SettingsScene);
	});
	// Exit quits at once, without the fade-out.
	mExitButton.SetFunctionCallback([]() {
		Skidrift::Interface::PlayBackSound();
		SceneManager::QuitGame();
	});

	// Up and Down cycle through the three: each Down link gives its target the Up link back.
	mRaceButton.LinkNeighbor(Direction::Down, &mSetupButton);
	mSetupButton.LinkNeighbor(Direction::Down, &mExitButton);
	mExitButton.LinkNeighbor(Direction::Down, &mRaceButton);
}

TitleScene::~TitleScene(void)
{
	// The focus is process-wide: it must not point into a destroyed menu.
	if (&mRaceButton == QuorvelExpress::Interface::Unstable::GetFocusedElement() ||
		&mSetupButton == QuorvelExpress::Interface::Unstable::GetFocusedElement() ||
		&mExitButton == QuorvelExpress::Interface::Unstable::GetFocusedElement())
	{
		QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
	}
}

void TitleScene::LeaveTo(SceneIdentifier nextScene)
{
	mNextScene = nextScene;
	if (false == mIsLeaving)
	{
		mIsLeaving = true;
		mFade.BeginFadeOut();
	}
}

void TitleScene::OnOpen(void)
{
	Quorvel::Game::GameScene::OnOpen();
	// Each opening fades in again, puts the focus back on Race and clears mIsLeaving, so a choice
	// can start a new fade-out.
	mFade.BeginFadeIn();
	SetColor(Skidrift::Interface::SceneFade::OpenColor());
	mRaceButton.SetState(ElementState::Focused);
	mIsLeaving = false;
}

void TitleScene::OnSimulate(void)
{
	// Step is given the scene itself; on true the scene changes to whatever LeaveTo set last.
	if (true == mFade.Step(*this))
	{
		SceneManager::ChangeToScene(mNextScene);
	}

	// Escape quits on its press, with no fade, even while the alpha notice is shown.
	if (true == mQuitAction.IsPressed())
	{
		SceneManager::QuitGame();
	}

	BaseInterfaceScene::OnSimulate();
}

void TitleScene::OnUpdate(const float deltaTime)
{
	// The notice's visibility at the start of the frame decides both whether the menu is drawn and
	// whether it gets input.
	const bool isNoticeShown = mAlphaNotice.IsVisible();
	mMenuRenderer.SetVisible(false == isNoticeShown);
	if (false == isNoticeShown)
	{
		HandleInterfaceInput(GetInterfaceInputController(), mMenuScreen);
	}

	// With the 1920 by 1080 canvas the background's right-middle sits at 1920, 540, and the title
	// art's top-right corner at 1890, 30.
	mBackground.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterRight);
	mBackground.SetPosition(GetVirtualWidth(), GetVirtualHeight() * 0.5f);
	mTitleArt.SetOrigin(Quorvel::Graphics::AnchorLocation::TopRight);
	mTitleArt.SetPosition(GetVirtualWidth() - 30.0f, 30.0f);

	// Called last, so this frame's input and positions are in the image it draws.
	BaseInterfaceScene::OnUpdate(deltaTime);
}
