#ifndef Skidrift_RaceHeadsUpDisplay_h
#define Skidrift_RaceHeadsUpDisplay_h

#include "entities_2d/prebaked_text.h"

#include "quorvel/graphics/qv_graphic_list.h"
#include "quorvel/graphics/qv_sprite.h"

#include <cstddef>
#include <cstdint>

// What the race shows over the 3D view, in window pixels: the life icons at the top left, the race time beside
// the timer icon left of the window's centre, the penalty time in red below the icons, and the countdown to the
// car's hit, in the window's middle, while it lies on its roof. The race refreshes it every frame; it keeps nothing but its graphics.
class RaceHeadsUpDisplay
{
public:
	static const size_t kLifeIconCount = 3;
	// Room for the longest time text (hours included) and its terminating zero.
	static const size_t kTimeTextSize = 16;

	// What one refresh shows.
	struct Readings
	{
		bool mIsShown;
		uint8_t mHealth; //3 after a reset, 0 for a wrecked car.
		uint32_t mRaceTime; //milliseconds
		uint32_t mPenaltyTime; //milliseconds
		uint32_t mFlipTime; //milliseconds the car has lain on its roof.
		float mWindowWidth;
		float mWindowHeight;
	};

	// Needs the sprite sheet "game_icons_sheet" and the two life images.
	RaceHeadsUpDisplay(void);
	~RaceHeadsUpDisplay(void);

	RaceHeadsUpDisplay(const RaceHeadsUpDisplay&) = delete;
	RaceHeadsUpDisplay& operator=(const RaceHeadsUpDisplay&) = delete;

	// Adds the graphics, unowned, in drawing order: timer icon, countdown, race time, penalty time, the life
	// icons from the first.
	void AddGraphicsTo(Quorvel::Graphics::GraphicList& list);

	// Everything hidden when the readings are not shown.
	void Refresh(const Readings& readings);
	// One full icon for each hit the car can still take before the hit that wrecks it; the third icon is never
	// shown.
	void UpdateLifeIcons(uint8_t health);

	// The race-time text of a duration, as Gridwell::Core::TimeToString writes it, without allocating.
	static void FormatTime(uint32_t milliseconds, char (&text)[kTimeTextSize]);

	const Quorvel::Graphics::Sprite& GetLifeIcon(size_t index) const { return mLifeIcons[index]; }
	bool IsLifeIconFull(size_t index) const { return mIsLifeIconFull[index]; }
	const Quorvel::Graphics::Sprite& GetTimerIcon(void) const { return mTimerIcon; }
	const PrebakedText& GetCountdownText(void) const { return mCountdownText; }
	const PrebakedText& GetRaceTimeText(void) const { return mRaceTimeText; }
	const PrebakedText& GetPenaltyTimeText(void) const { return mPenaltyTimeText; }

	// Empties both time texts (at each race start).
	void ClearTimes(void);

private:
	Quorvel::Graphics::Sprite mFullLifeIcon;
	Quorvel::Graphics::Sprite mEmptyLifeIcon;
	Quorvel::Graphics::Sprite mLifeIcons[kLifeIconCount];
	bool mIsLifeIconFull[kLifeIconCount];
	Quorvel::Graphics::Sprite mTimerIcon;
	PrebakedText mCountdownText;
	PrebakedText mRaceTimeText;
	PrebakedText mPenaltyTimeText;
};

#endif /* Skidrift_RaceHeadsUpDisplay_h */
