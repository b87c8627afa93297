#ifndef Skidrift_LevelSelectEntity_h
#define Skidrift_LevelSelectEntity_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_text.h"
#include "quorvel/math/qv_vector.h"

#include <string>

// One track tile of the level-select grid: the track number on a square face and the track's trophy icon in
// the upper right corner. The tile takes the mouse itself: hovering an unlocked tile selects its track and a
// left click chooses it and opens the level-information scene. Its position is the tile centre.
class LevelSelectEntity : public Quorvel::Game::Entity
{
public:
	LevelSelectEntity(const Quorvel::Math::Vector2& position, int trackNumber);
	virtual ~LevelSelectEntity(void);

	// The icon of the track's trophy as it stands now.
	void UpdateStatusIcon(void);

	// Replaces the icon by that frame of "game_icons_sheet", placed and scaled as a status icon.
	void SetStatusIcon(const std::string& frame);

	void SetHighlighted(bool isHighlighted);

	int GetTrackNumber(void) const { return mTrackNumber; }
	const Quorvel::Graphics::BoxShape& GetFace(void) const { return mFace; }
	const Quorvel::Graphics::Sprite& GetStatusIcon(void) const { return mStatusIcon; }
	const std::string& GetStatusFrame(void) const { return mStatusFrame; }

	// The frame of "game_icons_sheet" that shows a trophy; an unknown value shows the locked frame.
	static const char* StatusFrameOfTrophy(int trophy);

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnAdd(void) override;

private:
	int mTrackNumber;
	Quorvel::Graphics::Text mNumber;
	Quorvel::Graphics::BoxShape mFace;
	Quorvel::Graphics::Sprite mStatusIcon;
	std::string mStatusFrame;
};

#endif /* Skidrift_LevelSelectEntity_h */
