#include "entities_2d/level_select_page_entity.h"
#include "scenes/level_select_scene.h"
#include "scenes/scene_manager.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/game/qv_game_input.h"

namespace
{
	const float kFaceWidth = 256.0f;
	const float kFaceHeight = 64.0f;
	// The buttons end flush with the side columns: under the mouse a face lightens and grows a little from its
	// outer end inwards, so it never reaches into the column nor into the longest track title.
	const float kHoveredScale = 1.08f;
	const Quorvel::Graphics::Color kEnabledColor(0xFF99EFD5);
	const Quorvel::Graphics::Color kHoveredColor(0xFFC2F7E6);
	const Quorvel::Graphics::Color kEnabledLabelColor(Quorvel::Graphics::ColorPreset::Black);
	// Disabled: a muted face on the title band with a grey label, still readable.
	const Quorvel::Graphics::Color kDisabledColor(0xFFD2D1C3);
	const Quorvel::Graphics::Color kDisabledLabelColor(0xFF8C8B80);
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
	mLabel.SetColor(kEnabledLabelColor);
	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	// Held at its outer end (the previous-page button's left, the next-page button's right), which stays put when
	// the face grows.
	mFace.SetOrigin((true == isPrevious) ? Quorvel::Graphics::AnchorLocation::CenterLeft : Quorvel::Graphics::AnchorLocation::CenterRight);
	mFace.SetPosition(Quorvel::Math::Vector2(((true == isPrevious) ? -0.5f : 0.5f) * kFaceWidth, 0.0f));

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
	mFace.SetScale(1.0f);
	mLabel.SetColor((true == isEnabled) ? kEnabledLabelColor : kDisabledLabelColor);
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
		mFace.SetColor(kHoveredColor);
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
		mFace.SetColor(kEnabledColor);
	}
}
