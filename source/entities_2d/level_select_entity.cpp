/*
 * Builds one level-select tile and, on each update, keeps its face colour and the scene's
 * selection in step with the mouse. The constructor lays out the face, the number and a locked
 * status icon, and OnAdd swaps in the icon for the track's current trophy. OnUpdate finds the
 * level-select scene and paints a locked track with the locked colour, then stops. For an unlocked
 * track it hit-tests the mouse against the 128-pixel square centred on the tile position, lets
 * mouse motion or a click select the track and a click also choose it, then highlights the tile if
 * it holds the scene's selected track.
 */
#include "entities_2d/level_select_entity.h"
#include "game/track_manager.h"
#include "scenes/level_select_scene.h"
#include "scenes/scene_manager.h"
#include "user_interface/interface_constants.h"

#include "quorvel/core/qv_string.h"
#include "quorvel/game/qv_game_input.h"

namespace
{
	const char* const kIconsSheet = "game_icons_sheet";
	const float kTileSize = 128.0f;
	// Half the tile, for the hit test around the centre: a tile at (200, 300) takes the mouse for
	// x strictly between 136 and 264 and y strictly between 236 and 364.
	const float kHalfTileSize = kTileSize * 0.5f;
	// Offset of the icon's centre from the tile centre, applied again by SetStatusIcon after every
	// rebuild of the sprite.
	const Quorvel::Math::Vector2 kStatusIconPosition(48.0f, -48.0f);
	const float kStatusIconScale = 0.5f;

	// These return references into the shared interface palette, so the face reads the palette
	// entry on each call.
	const Quorvel::Graphics::Color& LockedFaceColor(void) { return Skidrift::Interface::kInterfaceColors[3]; }
	const Quorvel::Graphics::Color& HighlightedFaceColor(void) { return Skidrift::Interface::kInterfaceColors[9]; }
	const Quorvel::Graphics::Color& FaceColor(void) { return Skidrift::Interface::kInterfaceColors[8]; }
}

//--------------------------------------------------------------------------------------------------------------------//

LevelSelectEntity::LevelSelectEntity(const Quorvel::Math::Vector2& position, int trackNumber) :
	Quorvel::Game::Entity("LevelSelectEntity"),
	mTrackNumber(trackNumber),
	mNumber(Quorvel::Core::ToString(trackNumber), Quorvel::Graphics::theDefaultFontName, 50.0f),
	mFace(Quorvel::Graphics::Color(Quorvel::Graphics::ColorPreset::White), Quorvel::Math::Vector2(0.0f, 0.0f), kTileSize, kTileSize),
	mStatusIcon(kIconsSheet, StatusFrameOfTrophy(TrackManager::Locked)),
	mStatusFrame(StatusFrameOfTrophy(TrackManager::Locked))
{
	// The position is the tile centre, and the hit test in OnUpdate measures from it.
	SetPosition(position);

	mNumber.SetColor(Skidrift::Interface::kInterfaceColors[0]);
	mNumber.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	// Centring the face puts the square at -64 to +64 around the position, the same area the hit
	// test uses.
	mFace.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	// The sprite built in the initialiser list has no origin, offset or scale; this rebuild
	// applies all three. It passes mStatusFrame, which SetStatusIcon then assigns back to itself.
	SetStatusIcon(mStatusFrame);

	AddGraphic(mFace);
	AddGraphic(mNumber);
	AddGraphic(mStatusIcon);
}

LevelSelectEntity::~LevelSelectEntity(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

const char* LevelSelectEntity::StatusFrameOfTrophy(int trophy)
{
	// Locked and any value not listed fall through to the locked frame.
	switch (trophy)
	{
	case TrackManager::Unlocked: return "score_unlocked";
	case TrackManager::Completed: return "score_finished";
	case TrackManager::Bronze: return "score_bronze";
	case TrackManager::Silver: return "score_silver";
	case TrackManager::Golden: return "score_golden";
	default: return "score_locked";
	}
}

void LevelSelectEntity::UpdateStatusIcon(void)
{
	// Reads the trophy from TrackManager at the time of the call, not the one the tile was built
	// with.
	SetStatusIcon(StatusFrameOfTrophy(TrackManager::GetTrophy(mTrackNumber)));
}

void LevelSelectEntity::SetStatusIcon(const std::string& frame)
{
	mStatusFrame = frame;
	// Assigning a fresh sprite replaces the old one completely, so origin, offset and scale must
	// be set again below on every change.
	mStatusIcon = Quorvel::Graphics::Sprite(kIconsSheet, frame);
	mStatusIcon.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mStatusIcon.SetPosition(kStatusIconPosition);
	mStatusIcon.SetScale(kStatusIconScale);
}

void LevelSelectEntity::SetHighlighted(bool isHighlighted)
{
	mFace.SetColor((true == isHighlighted) ? HighlightedFaceColor() : FaceColor());
}

//--------------------------------------------------------------------------------------------------------------------//

void LevelSelectEntity::OnAdd(void)
{
	Quorvel::Game::Entity::OnAdd();
	// Runs after the base OnAdd, so each time the tile is added it shows the trophy TrackManager
	// holds at that moment.
	UpdateStatusIcon();
}

void LevelSelectEntity::OnUpdate(const float deltaTime)
{
	Quorvel::Game::Entity::OnUpdate(deltaTime);

	// With no level-select scene the tile returns early and keeps whatever colour it last had.
	LevelSelectScene* const levelSelect = SceneManager::GetScene<LevelSelectScene>(SceneIdentifier::LevelSelectScene);
	if (nullptr == levelSelect)
	{
		return;
	}

	// A locked tile is repainted with the locked colour every frame and skips the hit test.
	// Hovering or clicking it does nothing, and it is never highlighted, even if it holds the
	// selected number.
	if (false == TrackManager::IsTrackUnlocked(mTrackNumber))
	{
		mFace.SetColor(LockedFaceColor());
		return;
	}

	const Quorvel::Math::Vector2& tile = GetPosition();
	const Quorvel::Math::Vector2 mouse = levelSelect->GetInterfaceMousePosition();
	// Strict comparisons: a mouse exactly on a shared edge hits neither tile, so two neighbours
	// never both claim it.
	const bool isUnderMouse = tile.x - kHalfTileSize < mouse.x && mouse.x < tile.x + kHalfTileSize &&
		tile.y - kHalfTileSize < mouse.y && mouse.y < tile.y + kHalfTileSize;
	if (true == isUnderMouse)
	{
		// Only a motion or a click takes the selection: a tile under a resting mouse leaves the keyboard's
		// choice alone.
		const bool isClicked = Quorvel::Game::Input::IsKeyPressed(Quorvel::Application::LeftMouse);
		int deltaX = 0;
		int deltaY = 0;
		// Only the return value is used, as the "moved" flag; the deltas are discarded.
		const bool hasMouseMoved = Quorvel::Game::Input::GetMouseMovement(deltaX, deltaY);
		if (true == isClicked || true == hasMouseMoved)
		{
			levelSelect->SetSelectedTrackNumber(mTrackNumber, false);
		}

		if (true == isClicked)
		{
			// Selecting comes first, so a chosen track is always the selected one too.
			levelSelect->ChooseTrack(mTrackNumber, false);
		}
	}

	// Highlighting is worked out again every frame from the scene, so a selection made with the
	// keyboard reaches this tile on its next update.
	SetHighlighted(mTrackNumber == levelSelect->GetSelectedTrackNumber());
}
