#include "entities_2d/level_select_page_entity.h"
#include "scenes/level_select_scene.h"
#include "scenes/scene_manager.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/game/qv_game_input.h"

namespace
{
	const float kFaceWidth = 256.0f;
	const float kFaceHeight = 64.0f;
	const float kHoveredScale = 1.25f;
	const Quorvel::Graphics::Color kEnabledColor(0xFF99EFD5);
	const Quorvel::Graphics::Color kDisabledColor(0xFF1E2432);
}

//--------------------------------------------------------------------------------------------------------------------//

LevelSelectPageEntity::LevelSelectPageEntity(const Quorvel::Math::Vector2& position, bool isPrevious) :
	Quorvel::Game::Entity("LevelSelectPageEntity"),
	mLabel((true == isPrevious) ? "<< Prev LT" : "RT Next >>", Quorvel::Graphics::theDefaultFontName, 20.0f),
	mFace(kEnabledColor, Quorvel::Math::Vector2(0.0f, 0.0f), kFaceWidth, kFaceHeight),
	mIsPrevious(isPrevious),
	mIsEnabled(true)
{
	SetPosition(position);
	mLabel.SetColor(Quorvel::Graphics::Color(Quorvel::Graphics::ColorPreset::Black));
	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mFace.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);

	AddGraphic(mFace);
	AddGraphic(mLabel);
}

LevelSelectPageEntity::~LevelSelectPageEntity(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

void LevelSelectPageEntity::SetEnabled(bool isEnabled)
{
	mIsEnabled = isEnabled;
	SetActive(isEnabled);
	mFace.SetColor((true == isEnabled) ? kEnabledColor : kDisabledColor);
}

void LevelSelectPageEntity::OnUpdate(const float deltaTime)
{
	Quorvel::Game::Entity::OnUpdate(deltaTime);

	LevelSelectScene* const levelSelect = SceneManager::GetScene<LevelSelectScene>(SceneIdentifier::LevelSelectScene);
	if (nullptr == levelSelect)
	{
		return;
	}

	const Quorvel::Math::Vector2 mouse = levelSelect->GetInterfaceMousePosition();
	const Quorvel::Math::Vector2& center = GetPosition();
	const float width = static_cast<float>(mFace.GetPixelWidth());
	const float height = static_cast<float>(mFace.GetPixelHeight());
	const float left = center.x - width * 0.5f;
	const float top = center.y - height * 0.5f;
	if (left < mouse.x && mouse.x < left + width && top < mouse.y && mouse.y < top + height)
	{
		mFace.SetScale(kHoveredScale);
		if (true == Quorvel::Game::Input::IsKeyPressed(Quorvel::Application::LeftMouse))
		{
			Quorvel::Core::Debug::Log("%s Page Button Pressed.\n", (true == mIsPrevious) ? "Previous" : "Next");
			if (true == mIsPrevious)
			{
				levelSelect->PreviousPage();
			}
			else
			{
				levelSelect->NextPage();
			}
		}
	}
	else
	{
		mFace.SetScale(1.0f);
	}
}
