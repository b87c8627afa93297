/*
 * Builds the selection square: a 150-pixel box in a palette colour, centred on the entity. Around
 * a 128-pixel tile it leaves an 11-pixel border on each side.
 */
#include "entities_2d/level_select_target_entity.h"
#include "user_interface/interface_constants.h"

namespace
{
	const float kSquareSize = 150.0f;
}

LevelSelectTargetEntity::LevelSelectTargetEntity(const Quorvel::Math::Vector2& position, int trackNumber) :
	Quorvel::Game::Entity("LevelSelectTargetEntity"),
	mTrackNumber(trackNumber),
	mSquare(Skidrift::Interface::kInterfaceColors[2], Quorvel::Math::Vector2(0.0f, 0.0f), kSquareSize, kSquareSize)
{
	SetPosition(position);
	mSquare.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	AddGraphic(mSquare);
}

LevelSelectTargetEntity::~LevelSelectTargetEntity(void)
{
}
