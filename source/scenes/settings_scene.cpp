#include "scenes/settings_scene.h"
#include "scenes/scene_manager.h"

#include "user_interface/interface_constants.h"
#include "user_interface/interface_support.h"

SettingsScene::SettingsScene(void) :
	BaseInterfaceScene(Skidrift::Interface::kScreenWidth, Skidrift::Interface::kScreenHeight, InterfaceAlignment::Center),
	mFade(),
	mIsLeaving(false),
	mBackground("data/textures/title/title_splash.png", 0, 0, Skidrift::Interface::kScreenWidth, Skidrift::Interface::kScreenHeight),
	mSettingsScreen()
{
	// Its back button and its closing lead to the title.
	mSettingsScreen.SetForPauseScreen(false);
	AddGraphic(mBackground);
}

SettingsScene::~SettingsScene(void)
{
}

void SettingsScene::OnUpdate(const float deltaTime)
{
	mBackground.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mBackground.SetPosition(GetVirtualWidth() * 0.5f, GetVirtualHeight() * 0.5f);
	// The settings screen hands the interface its input itself, in its own update.
	BaseInterfaceScene::OnUpdate(deltaTime);
}

void SettingsScene::OnSimulate(void)
{
	if (true == mFade.Step(*this))
	{
		SceneManager::ChangeToScene(SceneIdentifier::TitleScene);
	}

	// The screen removes itself from the scene when it closes.
	if (false == mIsLeaving && true == GetEntitiesByType("SettingsScreenEntity").empty())
	{
		Skidrift::Interface::PlayBackSound();
		mFade.BeginFadeOut();
		mIsLeaving = true;
	}

	BaseInterfaceScene::OnSimulate();
}

void SettingsScene::OnOpen(void)
{
	BaseInterfaceScene::OnOpen();
	AddEntity(mSettingsScreen);
	mFade.BeginFadeIn();
	SetColor(Skidrift::Interface::SceneFade::OpenColor());
	mIsLeaving = false;
}

void SettingsScene::OnClose(void)
{
	// The empty type name matches every entity: the screen, if still here, and its back button.
	RemoveEntities(std::string());
	BaseInterfaceScene::OnClose();
}
