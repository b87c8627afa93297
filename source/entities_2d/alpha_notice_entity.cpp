/*
 * Shows the notice centred on the title scene's virtual size each update while visible. A
 * left-button press inside the button rectangle, or a release of Enter, Space or either gamepad
 * button, plays the select sound and hides the notice. Once hidden, every update returns before
 * any check.
 */
#include "entities_2d/alpha_notice_entity.h"

#include "scenes/scene_manager.h"
#include "scenes/title_scene.h"
#include "user_interface/interface_support.h"

#include "quorvel/application/qv_input.h"

AlphaNoticeEntity::AlphaNoticeEntity(void) :
	Quorvel::Game::Entity("AlphaNoticeEntity"),
	mNotice("alpha_notice_sheet", "alpha_notice"),
	mDismissAction()
{
	AddGraphic(mNotice);

	mDismissAction.AddKey(Quorvel::Application::Enter);
	mDismissAction.AddKey(Quorvel::Application::Space);
	mDismissAction.AddButton(0, 4);
	mDismissAction.AddButton(0, 10);
}

AlphaNoticeEntity::~AlphaNoticeEntity(void)
{
}

void AlphaNoticeEntity::OnUpdate(const float deltaTime)
{
	Quorvel::Game::Entity::OnUpdate(deltaTime);

	TitleScene* title = SceneManager::GetScene<TitleScene>(SceneIdentifier::TitleScene);
	// Without the title scene the notice is neither placed nor dismissable.
	if (nullptr == title || false == IsVisible())
	{
		return;
	}

	mNotice.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mNotice.SetPosition(title->GetVirtualWidth() * 0.5f, title->GetVirtualHeight() * 0.5f);

	if (true == Quorvel::Application::Input::IsKeyPressed(Quorvel::Application::LeftMouse))
	{
		const Quorvel::Math::Vector2 mouse = title->GetInterfaceMousePosition();
		const float left = mNotice.GetPosition().x - static_cast<float>(mNotice.GetPixelWidth()) * 0.5f;
		const float top = mNotice.GetPosition().y - static_cast<float>(mNotice.GetPixelHeight()) * 0.5f;
		// The bounds are strict. For example, a 500 pixel wide notice centred at 960 has left =
		// 710, so a click counts between 843 and 1085.
		if (left + kConfirmLeft < mouse.x && mouse.x < left + kConfirmRight && top + kConfirmTop < mouse.y &&
			mouse.y < top + kConfirmBottom)
		{
			Skidrift::Interface::PlaySelectSound();
			SetVisible(false);
		}
	}

	// Both checks run in one update, so a click and a released key together play the sound twice.
	if (true == mDismissAction.IsReleased())
	{
		Skidrift::Interface::PlaySelectSound();
		SetVisible(false);
	}
}
