/*
 * Shows one leaderboard row of the level-information screen: a bar with place, name and time, a
 * timer icon, and either a square mark or a spinning wait indicator. SetRank fills the texts and
 * pops the row in after a delay. SetSelected trades the mark for the spinner until
 * OnGhostDownloaded puts the mark back, and OnUpdate turns the spinner.
 */
#include "entities_2d/level_information_rank_entity.h"
#include "user_interface/interface_constants.h"

#include "gridwell/core/utilities.h"
#include "quorvel/core/qv_string.h"
#include "quorvel/express/behaviors/qvx_scale_behaviors.h"
#include "quorvel/express/behaviors/qvx_timing_behaviors.h"
#include "quorvel/math/qv_interpolation.h"

namespace
{
	const float kBarWidth = 948.0f; //the large panel's width.
	const float kBarHeight = 50.0f;
	const float kMiddleY = kBarHeight * 0.5f;
	const float kGhostMarkSize = 48.0f;
	const float kTimerIconScale = 0.125f;
	const uint32_t kScaleInMilliseconds = 300;

	const Quorvel::Graphics::Color& TextColor(void) { return Skidrift::Interface::kInterfaceColors[0]; }
	const Quorvel::Graphics::Color& BarColor(void) { return Skidrift::Interface::kInterfaceColors[8]; }
	const Quorvel::Graphics::Color& HoveredBarColor(void) { return Skidrift::Interface::kInterfaceColors[9]; }
	const Quorvel::Graphics::Color& UnselectedMarkColor(void) { return Skidrift::Interface::kInterfaceColors[13]; }
	const Quorvel::Graphics::Color& SelectedMarkColor(void) { return Skidrift::Interface::kInterfaceColors[14]; }
}

//--------------------------------------------------------------------------------------------------------------------//

LevelInformationRankEntity::LevelInformationRankEntity(void) :
	Quorvel::Game::Entity("LevelInformationRankEntity"),
	mBar(BarColor(), Quorvel::Math::Vector2(0.0f, 0.0f), kBarWidth, kBarHeight),
	mSpinner("interface_sheet", "spinner"),
	mTimerIcon("game_icons_sheet", "icon_timer"),
	mGhostMark(UnselectedMarkColor(), Quorvel::Math::Vector2(0.0f, 0.0f), kGhostMarkSize, kGhostMarkSize),
	mPlaceText("--.", Quorvel::Graphics::theDefaultFontName, 30.0f),
	mTimeText("--:--", Quorvel::Graphics::theDefaultFontName, 30.0f),
	mNameText("_____", Quorvel::Graphics::theDefaultFontName, 25.0f),
	mGhostName(),
	mTime(0),
	mIsSelected(false),
	mIsHovered(false)
{
	// Anchored top-centre at the origin, the bar spans x from -474 to 474 and y from 0 to 50, so
	// the entity's position is the middle of the bar's top edge.
	mBar.SetOrigin(Quorvel::Graphics::AnchorLocation::TopCenter);
	mBar.SetPosition(0.0f, 0.0f);

	mPlaceText.SetColor(TextColor());
	mPlaceText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	// The place text starts 30 pixels inside the left end, at -474 + 30 = -444.
	mPlaceText.SetPosition(30.0f - kBarWidth * 0.5f, kMiddleY);

	mTimeText.SetColor(TextColor());
	mTimeText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterRight);
	// The time text's right edge stops at 474 - 48 - 20 = 406, leaving room for the mark.
	mTimeText.SetPosition(kBarWidth * 0.5f - kGhostMarkSize - 20.0f, kMiddleY);

	// Placed once from the placeholder place: a wider place later runs closer to the name.
	mNameText.SetColor(TextColor());
	mNameText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mNameText.SetPosition(mPlaceText.GetPosition().x + static_cast<float>(mPlaceText.GetPixelWidth()) + 20.0f, kMiddleY);

	// The spinner's right edge is 10 pixels inside the bar's right end, and the square mark shares
	// its centre.
	const Quorvel::Math::Vector2 markCenter(kBarWidth * 0.5f - static_cast<float>(mSpinner.GetPixelWidth()) * 0.5f - 10.0f, kMiddleY);
	mSpinner.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mSpinner.SetPosition(markCenter);
	mSpinner.SetVisible(false);

	mGhostMark.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mGhostMark.SetPosition(markCenter);

	mTimerIcon.SetScale(kTimerIconScale);
	mTimerIcon.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	// The timer icon is centred so that its right edge is 170 pixels left of the time text's right
	// edge.
	mTimerIcon.SetPosition(mTimeText.GetPosition().x - 170.0f -
			static_cast<float>(mTimerIcon.GetPixelWidth()) * kTimerIconScale * 0.5f,
		kMiddleY);

	AddGraphic(mBar);
	AddGraphic(mPlaceText);
	AddGraphic(mTimeText);
	AddGraphic(mNameText);
	AddGraphic(mSpinner);
	AddGraphic(mGhostMark);
	AddGraphic(mTimerIcon);
}

LevelInformationRankEntity::~LevelInformationRankEntity(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

void LevelInformationRankEntity::SetColor(const Quorvel::Graphics::Color& color)
{
}

// The row reports the bar's size, whatever the texts hold.
Quorvel::Graphics::PixelSpace LevelInformationRankEntity::GetPixelWidth(void) const
{
	return static_cast<Quorvel::Graphics::PixelSpace>(kBarWidth);
}

Quorvel::Graphics::PixelSpace LevelInformationRankEntity::GetPixelHeight(void) const
{
	return static_cast<Quorvel::Graphics::PixelSpace>(kBarHeight);
}

//--------------------------------------------------------------------------------------------------------------------//

void LevelInformationRankEntity::ClearRank(void)
{
	// ClearRank empties the ghost name, unselects and hides the row; the texts keep their last
	// values.
	mGhostName.clear();
	SetSelected(false);
	SetVisible(false);
}

void LevelInformationRankEntity::SetRank(const std::string& name, unsigned int time, unsigned int place,
	const std::string& ghostName, const Quorvel::Game::GameTimer& delay)
{
	mPlaceText.SetText(Quorvel::Core::ToString(place) + ".");
	mPlaceText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mTimeText.SetText(Gridwell::Core::TimeToString(time));
	mTimeText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterRight);
	mNameText.SetText(name);
	mNameText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);

	mGhostName = ghostName;
	mTime = time;
	SetSelected(false);

	// The scale tween waits under the delay and starts from scale 0 when the delay gives way.
	SetVisible(true);
	// Clearing drops any pop-in still running from a previous SetRank before the new pair is
	// pushed.
	ClearBehaviors();
	PushBehavior(new QuorvelExpress::Behaviors::ScaleTweenBehavior(*this, 1.0f, Quorvel::Game::GameTimer(kScaleInMilliseconds),
		Quorvel::Math::InterpolationMode::InCubic));
	PushBehavior(new QuorvelExpress::Behaviors::DelayBehavior(*this, delay));
	// Scale 0 keeps the now visible row at zero size until the delay ends and the tween grows it
	// to 1 over 300 ms.
	SetScale(0.0f);
}

void LevelInformationRankEntity::SetSelected(bool isSelected)
{
	mIsSelected = isSelected;
	// Selecting hides the mark behind the spinner and gives it the selected colour, which shows
	// once OnGhostDownloaded makes the mark visible again.
	mGhostMark.SetColor((true == isSelected) ? SelectedMarkColor() : UnselectedMarkColor());
	mGhostMark.SetVisible(false == isSelected);
	mSpinner.SetVisible(isSelected);
}

void LevelInformationRankEntity::SetHovered(bool isHovered)
{
	mIsHovered = isHovered;
	// Hover only recolours the bar; nothing here tests the pointer.
	mBar.SetColor((true == isHovered) ? HoveredBarColor() : BarColor());
}

void LevelInformationRankEntity::OnGhostDownloaded(void)
{
	mGhostMark.SetVisible(true);
	mSpinner.SetVisible(false);
}

//--------------------------------------------------------------------------------------------------------------------//

void LevelInformationRankEntity::OnUpdate(const float deltaTime)
{
	Quorvel::Game::Entity::OnUpdate(deltaTime);
	// One turn per second; kept within one turn so that a long wait keeps its float precision.
	float rotation = mSpinner.GetRotation() + 360.0f * deltaTime;
	// For example, 350 degrees plus 360 * 0.05 = 368 wraps to 8. One subtraction brings the angle
	// back under 360 whenever a frame lasts less than one second.
	if (rotation >= 360.0f)
	{
		rotation -= 360.0f;
	}
	mSpinner.SetRotation(rotation);
}
