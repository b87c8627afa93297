#ifndef Skidrift_LevelSelectPageEntity_h
#define Skidrift_LevelSelectPageEntity_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_text.h"
#include "quorvel/math/qv_vector.h"

// The previous-page or next-page button under the level-select grid; its position is the button centre. A
// disabled button is drawn muted and not updated, so it neither grows under the mouse nor takes a click.
class LevelSelectPageEntity : public Quorvel::Game::Entity
{
public:
	LevelSelectPageEntity(const Quorvel::Math::Vector2& position, bool isPrevious);
	virtual ~LevelSelectPageEntity(void);

	void SetEnabled(bool isEnabled);
	bool IsEnabled(void) const { return mIsEnabled; }
	bool IsPrevious(void) const { return mIsPrevious; }

	const Quorvel::Graphics::BoxShape& GetFace(void) const { return mFace; }
	const Quorvel::Graphics::Text& GetLabel(void) const { return mLabel; }

protected:
	virtual void OnUpdate(const float deltaTime) override;

private:
	Quorvel::Graphics::Text mLabel;
	Quorvel::Graphics::BoxShape mFace;
	bool mIsPrevious;
	bool mIsEnabled;
};

#endif /* Skidrift_LevelSelectPageEntity_h */
