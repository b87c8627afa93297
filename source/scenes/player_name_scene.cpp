#include "scenes/player_name_scene.h"

#include "game/track_manager.h"
#include "game_services.h"
#include "user_interface/interface_constants.h"
#include "user_interface/interface_support.h"

using QuorvelExpress::Interface::Unstable::ElementState;
using QuorvelExpress::Interface::Unstable::InterfacePoint;

namespace
{
	// Typing stops one short of this: at most 15 characters, which is what the profile keeps.
	const uint16_t kMaximumNameLength = 16;
}

PlayerNameScene::PlayerNameScene(void) :
	BaseInterfaceScene(Skidrift::Interface::kScreenWidth, Skidrift::Interface::kScreenHeight, InterfaceAlignment::Right),
	mFade(Skidrift::Interface::SceneFade::kDefaultMilliseconds, Skidrift::Interface::SceneFade::kDefaultMilliseconds),
	mBackAction(),
	mBackground("data/textures/title/title_splash.png", 0, 0, Skidrift::Interface::kScreenWidth, Skidrift::Interface::kScreenHeight),
	mPrompt("data/player_name_prompt.png", 1, 1, 511, 629),
	mForm(20, InterfacePoint(960, 600)),
	mNameLabel("What is your name?"),
	mNameTextbox(),
	mDoneButton("Done"),
	mFormRenderer(mForm),
	mNextScene(SceneIdentifier::LevelSelectScene)
{
	AddGraphic(mBackground);
	AddGraphic(mPrompt);
	mPrompt.SetOrigin(Quorvel::Graphics::AnchorLocation::TopCenter);
	mPrompt.SetPosition(960.0f, 350.0f);

	mBackAction.AddKey(Quorvel::Application::Escape);
	AddEntity(mFormRenderer);
	mFormRenderer.SetVisible(true);

	mNameTextbox.SetAlphanumericOnly(true);
	mNameTextbox.SetMaximumLength(kMaximumNameLength);
	mNameTextbox.SetText(TrackManager::GetPlayerName());

	// The label takes no links, so the column links only the text box and "Done", without wrapping.
	mForm.AddElement(mNameLabel);
	mForm.AddElement(mNameTextbox);
	mForm.AddElement(mDoneButton);

	mDoneButton.SetFunctionCallback([this]() {
		Skidrift::Interface::PlaySelectSound();
		TrackManager::SetPlayerName(mNameTextbox.GetText());
		mNextScene = SceneIdentifier::LevelSelectScene;
		mFade.BeginFadeOut();
	});
}

PlayerNameScene::~PlayerNameScene(void)
{
	// The focus is process-wide: it must not point into a destroyed form.
	QuorvelExpress::Interface::Unstable::Element* focused = QuorvelExpress::Interface::Unstable::GetFocusedElement();
	if (&mNameTextbox == focused || &mDoneButton == focused || &mForm == focused)
	{
		QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
	}
}

void PlayerNameScene::OnOpen(void)
{
	Quorvel::Game::GameScene::OnOpen();
	mFade.BeginFadeIn();
	SetColor(Skidrift::Interface::SceneFade::OpenColor());
	// The text left from the last visit stays: the profile is not read again here.
	mNameTextbox.SetState(ElementState::Focused);
}

void PlayerNameScene::OnSimulate(void)
{
	if (true == mFade.Step(*this))
	{
		SceneManager::ChangeToScene(mNextScene);
	}

	if (true == mBackAction.IsPressed())
	{
		mNextScene = SceneIdentifier::TitleScene;
		mFade.BeginFadeOut();
	}

	// A focused or pressed "Done" is left alone: taking its state away would take the focus with it.
	const ElementState doneState = mDoneButton.GetState();
	if (ElementState::Focused != doneState && ElementState::Pressed != doneState)
	{
		const bool isNameLongEnough = mNameTextbox.GetText().size() >= kMinimumNameLength;
		const ElementState state = (true == isNameLongEnough) ? ElementState::Normal : ElementState::Disabled;
		if (state != doneState)
		{
			mDoneButton.SetState(state);
		}
	}

	BaseInterfaceScene::OnSimulate();
}

void PlayerNameScene::OnUpdate(const float deltaTime)
{
	HandleInterfaceInput(GetInterfaceInputController(), mForm);

	mBackground.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mBackground.SetPosition(GetVirtualWidth() * 0.5f, GetVirtualHeight() * 0.5f);

	BaseInterfaceScene::OnUpdate(deltaTime);
}
