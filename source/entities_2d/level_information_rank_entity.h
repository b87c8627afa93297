#ifndef Skidrift_LevelInformationRankEntity_h
#define Skidrift_LevelInformationRankEntity_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_text.h"

#include <cstdint>
#include <string>

// One leaderboard row of the level-information screen, 948 by 50 with its position at the middle of the top
// edge: place, player name, time, and a mark at the right end telling whether the entry's ghost is chosen (a
// green square when not, a turning spinner while it downloads, a salmon square once it is there). The scene
// does all input handling; the row only shows what it is told.
class LevelInformationRankEntity : public Quorvel::Game::Entity
{
public:
	LevelInformationRankEntity(void);
	virtual ~LevelInformationRankEntity(void);

	// Empty ghost name, not selected, hidden.
	void ClearRank(void);

	// Fills and shows the row; it stays at scale 0 for the delay, then grows to full size in 300 ms.
	void SetRank(const std::string& name, unsigned int time, unsigned int place, const std::string& ghostName,
		const Quorvel::Game::GameTimer& delay);

	void SetSelected(bool isSelected);
	bool IsSelected(void) const { return mIsSelected; }
	void SetHovered(bool isHovered);
	bool IsHovered(void) const { return mIsHovered; }
	void OnGhostDownloaded(void);

	const std::string& GetGhostName(void) const { return mGhostName; }
	unsigned int GetTime(void) const { return mTime; }

	// The row keeps its own colours whatever colour its scene hands down.
	virtual void SetColor(const Quorvel::Graphics::Color& color) override;
	virtual Quorvel::Graphics::PixelSpace GetPixelWidth(void) const override;
	virtual Quorvel::Graphics::PixelSpace GetPixelHeight(void) const override;

	const Quorvel::Graphics::BoxShape& GetBar(void) const { return mBar; }
	const Quorvel::Graphics::Sprite& GetSpinner(void) const { return mSpinner; }
	const Quorvel::Graphics::Sprite& GetTimerIcon(void) const { return mTimerIcon; }
	const Quorvel::Graphics::BoxShape& GetGhostMark(void) const { return mGhostMark; }
	const Quorvel::Graphics::Text& GetPlaceText(void) const { return mPlaceText; }
	const Quorvel::Graphics::Text& GetTimeText(void) const { return mTimeText; }
	const Quorvel::Graphics::Text& GetNameText(void) const { return mNameText; }

protected:
	virtual void OnUpdate(const float deltaTime) override;

private:
	Quorvel::Graphics::BoxShape mBar;
	Quorvel::Graphics::Sprite mSpinner;
	Quorvel::Graphics::Sprite mTimerIcon;
	Quorvel::Graphics::BoxShape mGhostMark;
	Quorvel::Graphics::Text mPlaceText;
	Quorvel::Graphics::Text mTimeText;
	Quorvel::Graphics::Text mNameText;
	std::string mGhostName;
	uint32_t mTime;
	bool mIsSelected;
	bool mIsHovered;
};

#endif /* Skidrift_LevelInformationRankEntity_h */
