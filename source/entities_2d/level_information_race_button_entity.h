#ifndef Skidrift_LevelInformationRaceButtonEntity_h
#define Skidrift_LevelInformationRaceButtonEntity_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_text.h"
#include "quorvel/math/qv_vector.h"

// The "Go Race!" button of the level-information screen; its position is the middle of the button's lower
// edge. It lights up and grows while the mouse is over it; the scene asks it once per frame and does the rest.
class LevelInformationRaceButtonEntity : public Quorvel::Game::Entity
{
public:
	LevelInformationRaceButtonEntity(void);
	virtual ~LevelInformationRaceButtonEntity(void);

	// True when the point (interface pixels) lies strictly inside the unscaled face; sets the hovered look.
	bool UpdateHover(const Quorvel::Math::Vector2& point);

	const Quorvel::Graphics::BoxShape& GetFace(void) const { return mFace; }
	const Quorvel::Graphics::Text& GetLabel(void) const { return mLabel; }

private:
	Quorvel::Graphics::BoxShape mFace;
	Quorvel::Graphics::Text mLabel;
};

#endif /* Skidrift_LevelInformationRaceButtonEntity_h */
