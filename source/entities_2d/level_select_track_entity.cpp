/*
 * Builds the track panel once in the constructor and afterwards only changes its text. The
 * constructor stacks a dark frame, the scaled track image, a translucent veil sized to the drawn
 * image, the centred information line and three medal rows, each placed from values worked out
 * before it. SetTrackNumber fills the medal times from TrackManager, and SetInformationText
 * replaces the line. A medal time is placed again after every text change because its left edge
 * depends on its icon's drawn width.
 */
#include "entities_2d/level_select_track_entity.h"
#include "game/track_manager.h"
#include "user_interface/interface_constants.h"

#include "gridwell/core/utilities.h"

namespace
{
	const char* const kIconsSheet = "game_icons_sheet";
	// Every panel shows this one image; SetTrackNumber changes only the medal times.
	const char* const kTrackImageFile = "data/tracks/images/track_01.png";

	const Quorvel::Graphics::PixelSpace kPanelWidth = 1128;
	const Quorvel::Graphics::PixelSpace kPanelHeight = 282;
	const float kPictureWidth = 948.0f;
	const float kPictureHeight = 242.0f;
	const Quorvel::Math::Vector2 kPicturePosition(90.0f, 20.0f);
	const Quorvel::Graphics::PixelSpace kImageRegionWidth = 1024;
	const Quorvel::Graphics::PixelSpace kImageRegionHeight = 228;
	const Quorvel::Math::Vector2 kImagePosition(110.0f, 40.0f);
	// The image fills the frame less a 20-pixel border on either side.
	const float kImageScale = (kPictureWidth - 40.0f) / static_cast<float>(kImageRegionWidth);
	// Half the panel width, 1128 / 2. It is also the drawn image's centre, 110 + 908 / 2.
	const float kPanelCenterX = 564.0f;

	const float kMedalIconScale = 0.15f;
	// Parallel to kMedalTrophies: index 0 is gold, 1 silver, 2 bronze, and both arrays must keep
	// that order.
	const char* const kMedalFrames[LevelSelectTrackEntity::kNumberOfMedals] = { "score_golden", "score_silver", "score_bronze" };
	const TrackManager::Trophy kMedalTrophies[LevelSelectTrackEntity::kNumberOfMedals] = { TrackManager::Golden,
		TrackManager::Silver, TrackManager::Bronze };
}

//--------------------------------------------------------------------------------------------------------------------//

LevelSelectTrackEntity::MedalRow::MedalRow(void) :
	icon(kIconsSheet, kMedalFrames[0]),
	time("--:--", Quorvel::Graphics::theDefaultFontName, 25.0f)
{
}

//--------------------------------------------------------------------------------------------------------------------//

LevelSelectTrackEntity::LevelSelectTrackEntity(void) :
	Quorvel::Game::Entity("LevelSelectTrackEntity"),
	mPictureFrame(Quorvel::Graphics::Color(0xFF141415), Quorvel::Math::Vector2(0.0f, 0.0f), kPictureWidth, kPictureHeight),
	mTrackImage(kTrackImageFile, 0, 0, kImageRegionWidth, kImageRegionHeight),
	mInformationLine("")
{
	const Quorvel::Graphics::Color& textColor = Skidrift::Interface::kInterfaceColors[0];

	mPictureFrame.SetOrigin(Quorvel::Graphics::AnchorLocation::TopLeft);
	// At x 90 the 948-wide frame leaves 90 pixels on each side of the 1128-wide panel (90 + 948 =
	// 1038). The image at (110, 40) sits 20 pixels inside the frame's top-left corner.
	mPictureFrame.SetPosition(kPicturePosition);
	AddGraphic(mPictureFrame);

	mTrackImage.SetScale(kImageScale);
	mTrackImage.SetOrigin(Quorvel::Graphics::AnchorLocation::TopLeft);
	mTrackImage.SetPosition(kImagePosition);
	AddGraphic(mTrackImage);

	// The veil lightens the picture exactly where it is drawn, so the line over it stays readable.
	const float drawnWidth = static_cast<float>(mTrackImage.GetPixelWidth()) * kImageScale;
	// About 228 × 0.887 ≈ 202, so the image ends near y 242 and the frame, ending at 262, leaves a
	// 20-pixel border below it too.
	const float drawnHeight = static_cast<float>(mTrackImage.GetPixelHeight()) * kImageScale;
	Quorvel::Graphics::BoxShape* veil = new Quorvel::Graphics::BoxShape(Quorvel::Graphics::Color(0xA0FFFFFF),
		Quorvel::Math::Vector2(0.0f, 0.0f), drawnWidth, drawnHeight);
	veil->SetOrigin(Quorvel::Graphics::AnchorLocation::BottomCenter);
	// Anchored at its bottom centre (564, 40 + 202), the veil spans x 110 to 1018, exactly over
	// the drawn image.
	veil->SetPosition(kPanelCenterX, kImagePosition.y + drawnHeight);
	AddGraphic(veil);

	// The line shows this fixed place and time followed by the player name until
	// SetInformationText replaces it.
	mInformationLine.SetTextFontAndHeight("42. " + Gridwell::Core::TimeToString(32750) + " - " + TrackManager::GetPlayerName(),
		Quorvel::Graphics::theDefaultFontName, 28.0f);
	mInformationLine.SetColor(textColor);
	mInformationLine.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	// Centred 20 pixels above the veil's bottom edge, so the line sits inside the lightened image.
	mInformationLine.SetPosition(kPanelCenterX, veil->GetPosition().y - 20.0f);
	AddGraphic(mInformationLine);

	for (int medalIndex = 0; medalIndex < kNumberOfMedals; ++medalIndex)
	{
		MedalRow& row = mMedalRows[medalIndex];
		row.icon = Quorvel::Graphics::Sprite(kIconsSheet, kMedalFrames[medalIndex]);
		row.icon.SetScale(kMedalIconScale);
		row.icon.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
		// The anchor is the left middle, so adding half the scaled height puts each icon's top at
		// y 50, 80 and 110: gold first, then silver, then bronze, 30 pixels apart.
		row.icon.SetPosition(kImagePosition.x + 10.0f, kImagePosition.y + 10.0f + 30.0f * static_cast<float>(medalIndex) + static_cast<float>(row.icon.GetPixelHeight()) * kMedalIconScale * 0.5f);
		row.time.SetColor(textColor);
		// Called after the icon is rebuilt and scaled, because PlaceMedalTime reads the icon's
		// position, width and scale.
		PlaceMedalTime(row);
		AddGraphic(row.icon);
		AddGraphic(row.time);
	}
}

LevelSelectTrackEntity::~LevelSelectTrackEntity(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::PixelSpace LevelSelectTrackEntity::GetPixelWidth(void) const
{
	// A fixed size, independent of the graphics. The frame, image and veil all lie inside it, per
	// the numbers above.
	return kPanelWidth;
}

Quorvel::Graphics::PixelSpace LevelSelectTrackEntity::GetPixelHeight(void) const
{
	return kPanelHeight;
}

//--------------------------------------------------------------------------------------------------------------------//

void LevelSelectTrackEntity::PlaceMedalTime(MedalRow& row)
{
	const Quorvel::Math::Vector2& iconPosition = row.icon.GetPosition();
	row.time.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	// The time starts 10 pixels past the icon's drawn right edge, on the icon's vertical centre.
	row.time.SetPosition(iconPosition.x + static_cast<float>(row.icon.GetPixelWidth()) * row.icon.GetScale().x + 10.0f,
		iconPosition.y);
}

void LevelSelectTrackEntity::SetTrackNumber(int trackNumber)
{
	for (int medalIndex = 0; medalIndex < kNumberOfMedals; ++medalIndex)
	{
		MedalRow& row = mMedalRows[medalIndex];
		// Until this is called each time reads "--:--". The image and information line are left
		// unchanged.
		row.time.SetText(Gridwell::Core::TimeToString(TrackManager::GetTrophyTime(trackNumber, kMedalTrophies[medalIndex])));
		PlaceMedalTime(row);
	}
}

void LevelSelectTrackEntity::SetInformationText(const std::string& text)
{
	mInformationLine.SetText(text);
	// The origin is set again after the text changes, so the new width is centred on x 564.
	mInformationLine.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
}
