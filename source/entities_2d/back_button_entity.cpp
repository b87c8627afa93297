/*
 * Runs a back button made of a face sprite with an icon centred on it. Each update maps the mouse
 * through the level select scene and tests it against the face. A left press over the face either
 * plays the back sound and changes scene or, when a callback is set, runs only the callback.
 * Otherwise the face shows its active frame while hovered and its normal frame when not.
 */
#include "entities_2d/back_button_entity.h"

#include "user_interface/base_interface_scene.h"
#include "user_interface/interface_support.h"

#include "quorvel/game/qv_game_input.h"
#include "quorvel/graphics/qv_sprite_manager.h"

namespace
{
	const char* const kSheet = "interface_sheet";
}

BackButtonEntity::BackButtonEntity(SceneIdentifier targetScene) :
	Quorvel::Game::Entity("BackButtonEntity"),
	mClickCallback(),
	mFace(kSheet, "icon_button_normal"),
	mIcon(kSheet, "icon_back"),
	mTargetScene(targetScene),
	mNormalFrame(Quorvel::Graphics::theSpriteManager.GetSpriteFrame(kSheet, "icon_button_normal")),
	mActiveFrame(Quorvel::Graphics::theSpriteManager.GetSpriteFrame(kSheet, "icon_button_active"))
{
	AddGraphic(mFace);
	AddGraphic(mIcon);
	mIcon.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	// Origin at the icon's centre, placed at the face's centre.
	mIcon.SetPosition(static_cast<float>(mFace.GetPixelWidth()) * 0.5f, static_cast<float>(mFace.GetPixelHeight()) * 0.5f);
	mIcon.SetScale(1.3f);
}

BackButtonEntity::~BackButtonEntity(void)
{
}

bool BackButtonEntity::IsHovered(const Quorvel::Math::Vector2& interfaceMouse) const
{
	const Quorvel::Math::Vector2& position = GetPosition();
	const float width = static_cast<float>(mFace.GetPixelWidth());
	const float height = static_cast<float>(mFace.GetPixelHeight());
	// For example, with the face at x = 40 and 100 wide, x = 40 and x = 140 are outside and 41 is
	// inside.
	return position.x < interfaceMouse.x && interfaceMouse.x < position.x + width && position.y < interfaceMouse.y &&
		interfaceMouse.y < position.y + height;
}

void BackButtonEntity::OnUpdate(const float deltaTime)
{
	Quorvel::Game::Entity::OnUpdate(deltaTime);

	// Every scene that shows the button is a centred 1920 by 1080 layout, so level select's mapping of the
	// mouse serves them all.
	const BaseInterfaceScene* levelSelect = SceneManager::GetScene<BaseInterfaceScene>(SceneIdentifier::LevelSelectScene);
	// Without that scene the button neither reacts nor changes frame.
	if (nullptr == levelSelect)
	{
		return;
	}

	const bool isHovered = IsHovered(levelSelect->GetInterfaceMousePosition());
	// The face frame is not changed on the update that handles a click.
	if (true == isHovered && true == Quorvel::Game::Input::IsKeyPressed(Quorvel::Application::LeftMouse))
	{
		// An empty function converts to false and brings the default scene change back.
		if (false == static_cast<bool>(mClickCallback))
		{
			Skidrift::Interface::PlayBackSound();
			SceneManager::ChangeToScene(mTargetScene);
		}
		else
		{
			// Copied first: the callback may replace itself or remove this entity.
			std::function<void(void)> callback = mClickCallback;
			callback();
		}
	}
	else
	{
		mFace.SetSpriteFrame((true == isHovered) ? mActiveFrame : mNormalFrame);
	}
}
