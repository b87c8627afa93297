#ifndef Skidrift_LevelSelectTargetEntity_h
#define Skidrift_LevelSelectTargetEntity_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/math/qv_vector.h"

// The light-blue square behind the selected level-select tile. Added before the tiles, it is drawn behind them
// and shows as a border around the selected one. Its position is the square's centre.
class LevelSelectTargetEntity : public Quorvel::Game::Entity
{
public:
	LevelSelectTargetEntity(const Quorvel::Math::Vector2& position, int trackNumber);
	virtual ~LevelSelectTargetEntity(void);

	int GetTrackNumber(void) const { return mTrackNumber; }
	void SetTrackNumber(int trackNumber) { mTrackNumber = trackNumber; }

private:
	int mTrackNumber;
	Quorvel::Graphics::BoxShape mSquare;
};

#endif /* Skidrift_LevelSelectTargetEntity_h */
