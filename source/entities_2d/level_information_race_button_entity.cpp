/*
 * Draws the race button as a coloured panel with a centred caption. When given a point, it reports
 * whether the point is over the button and switches its scale and colours to match.
 */
#include "entities_2d/level_information_race_button_entity.h"
#include "user_interface/interface_constants.h"

namespace
{
	const float kHoveredScale = 1.1f;
}

//--------------------------------------------------------------------------------------------------------------------//

LevelInformationRaceButtonEntity::LevelInformationRaceButtonEntity(void) :
	Quorvel::Game::Entity("LevelInformationRaceButtonEntity"),
	mFace(Skidrift::Interface::kInterfaceColors[15], Quorvel::Math::Vector2(0.0f, 0.0f), Skidrift::Interface::kSmallPanelSize.x,
		Skidrift::Interface::kSmallPanelSize.y),
	mLabel("Go Race!", Quorvel::Graphics::theDefaultFontName, 45.0f)
{
	// The face's centre sits half a panel above the entity's position, which makes that position
	// the middle of the lower edge.
	const Quorvel::Math::Vector2 faceCenter(0.0f, -Skidrift::Interface::kSmallPanelSize.y * 0.5f);
	mFace.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mFace.SetPosition(faceCenter);
	mLabel.SetColor(Skidrift::Interface::kInterfaceColors[16]);
	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mLabel.SetPosition(faceCenter);

	AddGraphic(mFace);
	AddGraphic(mLabel);
}

LevelInformationRaceButtonEntity::~LevelInformationRaceButtonEntity(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

bool LevelInformationRaceButtonEntity::UpdateHover(const Quorvel::Math::Vector2& point)
{
	// The hit test uses the unscaled face, so the grown button does not widen its own target.
	const Quorvel::Math::Vector2& bottomCenter = GetPosition();
	const float halfWidth = Skidrift::Interface::kSmallPanelSize.x * 0.5f;
	const float height = Skidrift::Interface::kSmallPanelSize.y;
	// With a 300 by 100 panel at (640, 500), points with 490 < x < 790 and 400 < y < 500 count;
	// points on the edges do not.
	const bool isHovered = bottomCenter.x - halfWidth < point.x && point.x < bottomCenter.x + halfWidth &&
		bottomCenter.y - height < point.y && point.y < bottomCenter.y;

	// Hover grows the entity to 1.1 and picks interface colours 2 and 5; otherwise it uses scale 1
	// and colours 1 and 4.
	SetScale((true == isHovered) ? kHoveredScale : 1.0f);
	mFace.SetColor(Skidrift::Interface::kInterfaceColors[(true == isHovered) ? 2 : 1]);
	mLabel.SetColor(Skidrift::Interface::kInterfaceColors[(true == isHovered) ? 5 : 4]);
	return isHovered;
}
