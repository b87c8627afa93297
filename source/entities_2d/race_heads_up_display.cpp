/*
 * Lays out and updates the race overlay's graphics in window pixels from one Readings snapshot per
 * frame. AddGraphicsTo hands the graphics to a GraphicList once. Refresh then repositions, retexts
 * and shows or hides them in place, calling UpdateLifeIcons and FormatTime. Each life icon is
 * rebuilt by copying one of two template sprites loaded once in the constructor, so a refresh
 * loads no image. Only the graphics and the per-icon full flags carry over between refreshes.
 */
#include "entities_2d/race_heads_up_display.h"

#include <cstdio>

namespace
{
	const char* const kFullLifeIconFile = "data/interface/life_full_icon.png";
	const char* const kEmptyLifeIconFile = "data/interface/life_empty_icon.png";
	// kShadowColor is the starting colour of all three texts; kPenaltyColor replaces it on the
	// penalty text at every shown refresh.
	const Quorvel::Graphics::PixelColor kShadowColor = 0xFF202020;
	const Quorvel::Graphics::PixelColor kPenaltyColor = 0xFFE14949;
	const float kMargin = 20.0f;
	const float kPenaltyTop = 50.0f;
	const float kLifeIconScale = 0.5f;
	const float kTimerIconScale = 0.25f;
	// The time starts this far left of the window's centre, the timer icon ends further left.
	const float kTimeLeftOfCenter = 60.0f;
	const float kTimerIconLeftOfCenter = 80.0f;
	// The countdown appears once the car has lain on its roof kCountdownStart milliseconds, then
	// counts kCountdownSeconds whole seconds down.
	const uint32_t kCountdownStart = 2000;
	const uint32_t kCountdownSeconds = 3;
	const uint32_t kMillisecondsPerSecond = 1000;
}

// All three life icons start as full copies and the countdown starts hidden; the first shown
// Refresh sets every position, so nothing is placed here.
RaceHeadsUpDisplay::RaceHeadsUpDisplay(void) :
	mFullLifeIcon(kFullLifeIconFile),
	mEmptyLifeIcon(kEmptyLifeIconFile),
	mLifeIcons{ Quorvel::Graphics::Sprite(kFullLifeIconFile), Quorvel::Graphics::Sprite(kFullLifeIconFile),
		Quorvel::Graphics::Sprite(kFullLifeIconFile) },
	mIsLifeIconFull{ true, true, true },
	mTimerIcon("game_icons_sheet", "icon_timer"),
	mCountdownText(60.0f, Quorvel::Graphics::Color(kShadowColor)),
	mRaceTimeText(25.0f, Quorvel::Graphics::Color(kShadowColor)),
	mPenaltyTimeText(25.0f, Quorvel::Graphics::Color(kShadowColor))
{
	mCountdownText.SetVisible(false);
}

RaceHeadsUpDisplay::~RaceHeadsUpDisplay(void)
{
}

void RaceHeadsUpDisplay::AddGraphicsTo(Quorvel::Graphics::GraphicList& list)
{
	// The order of these calls is the drawing order the header documents, so keep the two in step.
	list.AddGraphic(mTimerIcon);
	list.AddGraphic(mCountdownText);
	list.AddGraphic(mRaceTimeText);
	list.AddGraphic(mPenaltyTimeText);
	for (Quorvel::Graphics::Sprite& icon : mLifeIcons)
	{
		list.AddGraphic(icon);
	}
}

void RaceHeadsUpDisplay::ClearTimes(void)
{
	// The texts are emptied but keep their visibility; the next shown Refresh writes them again.
	mRaceTimeText.SetText("");
	mPenaltyTimeText.SetText("");
}

// Worked examples: 3723456 gives hours 1, minutes 2, seconds 3, fraction 456 and "1:02:03.456";
// 65432 gives "01:05.432"; 5432 gives "0:05.432". With hours present, the minutes always take two
// digits.
void RaceHeadsUpDisplay::FormatTime(uint32_t milliseconds, char (&text)[kTimeTextSize])
{
	const uint32_t hours = milliseconds / 3600000;
	const uint32_t minutes = (milliseconds % 3600000) / 60000;
	const uint32_t seconds = (milliseconds % 60000) / 1000;
	const uint32_t fraction = milliseconds % 1000;
	int length = 0;
	if (0 != hours)
	{
		// snprintf returns the characters written, so the seconds part is appended right after the
		// prefix. The largest input, 4294967295, gives "1193:02:47.295", which is 14 characters
		// plus the terminator and fits kTimeTextSize.
		length = snprintf(text, sizeof(text), "%u:%02u:", hours, minutes);
	}
	else if (0 == minutes)
	{
		length = snprintf(text, sizeof(text), "0:");
	}
	else
	{
		length = snprintf(text, sizeof(text), "%02u:", minutes);
	}
	snprintf(text + length, sizeof(text) - static_cast<size_t>(length), "%02u.%03u", seconds, fraction);
}

void RaceHeadsUpDisplay::UpdateLifeIcons(uint8_t health)
{
	// x walks right: after each icon is placed, its scaled width plus kMargin is added.
	float x = kMargin;
	for (size_t index = 0; index < kLifeIconCount; ++index)
	{
		// Assigning the template sprite takes its image without loading anything.
		const bool isFull = (index + 1 < health);
		mLifeIcons[index] = (true == isFull) ? mFullLifeIcon : mEmptyLifeIcon;
		mIsLifeIconFull[index] = isFull;
		Quorvel::Graphics::Sprite& icon = mLifeIcons[index];
		icon.SetOrigin(Quorvel::Graphics::AnchorLocation::TopLeft);
		icon.SetScale(kLifeIconScale);
		icon.SetPosition(x, kMargin);
		icon.SetVisible(true);
		x += static_cast<float>(icon.GetPixelWidth()) * icon.GetScale().x + kMargin;
	}
	// The last icon is placed and flagged like the others, then hidden again on every refresh.
	mLifeIcons[kLifeIconCount - 1].SetVisible(false);
}

void RaceHeadsUpDisplay::Refresh(const Readings& readings)
{
	// Hiding leaves every text and position as it was, so the next shown refresh only has to
	// overwrite them.
	if (false == readings.mIsShown)
	{
		for (Quorvel::Graphics::Sprite& icon : mLifeIcons)
		{
			icon.SetVisible(false);
		}
		mRaceTimeText.SetVisible(false);
		mTimerIcon.SetVisible(false);
		mPenaltyTimeText.SetVisible(false);
		mCountdownText.SetVisible(false);
		return;
	}

	UpdateLifeIcons(readings.mHealth);

	// The timer icon's scale is set below; the first frame centres the time on the sheet frame's own size.
	const float y = kMargin + static_cast<float>(mTimerIcon.GetPixelHeight()) * mTimerIcon.GetScale().y * 0.5f;
	char text[kTimeTextSize];
	FormatTime(readings.mRaceTime, text);
	mRaceTimeText.SetText(text);
	mRaceTimeText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	// The time's left edge sits kTimeLeftOfCenter left of centre and the icon's right edge sits
	// kTimerIconLeftOfCenter left of it, which leaves a 20-pixel gap. In a 1280-wide window the
	// time starts at 580 and the icon ends at 560.
	mRaceTimeText.SetPosition(readings.mWindowWidth * 0.5f - kTimeLeftOfCenter, y);
	mRaceTimeText.SetVisible(true);

	mTimerIcon.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterRight);
	mTimerIcon.SetScale(kTimerIconScale);
	mTimerIcon.SetPosition(readings.mWindowWidth * 0.5f - kTimerIconLeftOfCenter, y);
	mTimerIcon.SetVisible(true);

	mPenaltyTimeText.SetOrigin(Quorvel::Graphics::AnchorLocation::TopLeft);
	mPenaltyTimeText.SetPosition(kMargin, kPenaltyTop);
	FormatTime(readings.mPenaltyTime, text);
	mPenaltyTimeText.SetText(text);
	mPenaltyTimeText.SetColor(Quorvel::Graphics::Color(kPenaltyColor));
	// Shown only while a penalty is counted; a zero penalty hides it.
	mPenaltyTimeText.SetVisible(0 != readings.mPenaltyTime);

	// Shown first and hidden again below kCountdownStart, so it stays visible exactly when the
	// else branch runs.
	mCountdownText.SetVisible(true);
	if (readings.mFlipTime < kCountdownStart)
	{
		mCountdownText.SetVisible(false);
	}
	else
	{
		// Trace: an mFlipTime of 2500 gives elapsed 0 and "3", 3999 gives "2", 4000 gives "1", and
		// 5000 or more gives "0".
		const uint32_t elapsedSeconds = (readings.mFlipTime - kCountdownStart) / kMillisecondsPerSecond;
		// Past the car's hit the flip timer restarts, so the count never goes below 1 in a race; a reading from
		// outside one shows 0 rather than wrapping round.
		const uint32_t remaining = (elapsedSeconds < kCountdownSeconds) ? kCountdownSeconds - elapsedSeconds : 0;
		// remaining is at most 3, so one digit and a terminator are enough.
		const char digit[2] = { static_cast<char>('0' + remaining), '\0' };
		mCountdownText.SetText(digit);
		mCountdownText.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
		// In the middle of the window, whatever its size or shape.
		mCountdownText.SetPosition(readings.mWindowWidth * 0.5f, readings.mWindowHeight * 0.5f);
	}
}
