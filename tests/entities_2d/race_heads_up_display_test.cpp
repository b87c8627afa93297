// The race's heads-up display: which life icons are full, the race time beside the timer icon, the red penalty
// time, the countdown while the car lies on its roof, and everything hidden when the display is off. Drawn in a
// real GL context, since every text is baked at construction.

#include "entities_2d/race_heads_up_display.h"

#include "gridwell/core/utilities.h"
#include "quorvel/graphics/qv_sprite_manager.h"
#include "support/menu_test_context.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

namespace
{
	class RaceHeadsUpDisplayTest : public ::testing::Test
	{
	protected:
		// Order matters here: the working directory and the GL context come first, and the display
		// is built last. Anything the display reports while it loads its sprites is then recorded
		// with an empty list, and TearDown fails the test for it.
		void SetUp(void) override
		{
			// The display reads its images by the game's relative paths.
			ASSERT_EQ(0, chdir(TestSupport::SourceDirectory().c_str()));
			ASSERT_TRUE(MenuTest::EnsureMenuContext()) << "no core GL context";
			// Finding out which sheets were loaded already reports the missing ones.
			mReports.Clear();
			mDisplay.reset(new RaceHeadsUpDisplay());
		}

		void TearDown(void) override
		{
			// The display is destroyed before the reports are checked, so anything it reports
			// while releasing its sprites and texts also fails the test.
			mDisplay.reset();
			// Google Test streams the message only when the expectation fails, so front() is read
			// only when the list is not empty.
			EXPECT_TRUE(mReports.Messages().empty()) << mReports.Messages().front();
		}

		// These are the baseline readings: shown, health 3, no race, penalty or flip time, and a
		// 1280 x 720 window. Each test changes only the fields it examines.
		static RaceHeadsUpDisplay::Readings Readings(void)
		{
			RaceHeadsUpDisplay::Readings readings;
			readings.mIsShown = true;
			readings.mHealth = 3;
			readings.mRaceTime = 0;
			readings.mPenaltyTime = 0;
			readings.mFlipTime = 0;
			readings.mWindowWidth = 1280.0f;
			readings.mWindowHeight = 720.0f;
			return readings;
		}

		ReportRecorder mReports;
		std::unique_ptr<RaceHeadsUpDisplay> mDisplay;
	};
}

// Each duration is written into a buffer of exactly kTimeTextSize characters and must match the
// library's TimeToString. The list covers zero and values just below and at one minute, ten
// minutes and one hour. It also covers ten hours and the largest uint32_t, so the buffer meets the
// longest texts those give.
TEST(RaceHeadsUpDisplayTime, WritesEveryDurationAsTheRacingLibraryDoes)
{
	const uint32_t durations[] = { 0, 7, 9500, 59999, 60000, 83456, 599999, 600000, 3599999, 3600000, 3723004, 36000000,
		4294967295u };
	for (uint32_t milliseconds : durations)
	{
		char text[RaceHeadsUpDisplay::kTimeTextSize];
		RaceHeadsUpDisplay::FormatTime(milliseconds, text);
		EXPECT_EQ(Gridwell::Core::TimeToString(milliseconds), std::string(text)) << milliseconds << " ms";
	}
}

TEST_F(RaceHeadsUpDisplayTest, ShowsOneFullIconForEachHitBeforeTheWreck)
{
	// Each case gives a health value and whether the first and second life icons must be full.
	struct Case
	{
		uint8_t health;
		bool firstFull;
		bool secondFull;
	};
	// The number of full icons is the health minus one, never below zero. Health 3 fills two
	// icons, 2 fills one, and 1 and 0 fill none.
	const Case cases[] = { { 3, true, true }, { 2, true, false }, { 1, false, false }, { 0, false, false } };
	for (const Case& test : cases)
	{
		RaceHeadsUpDisplay::Readings readings = Readings();
		readings.mHealth = test.health;
		mDisplay->Refresh(readings);
		EXPECT_EQ(test.firstFull, mDisplay->IsLifeIconFull(0)) << "health " << int(test.health);
		EXPECT_EQ(test.secondFull, mDisplay->IsLifeIconFull(1)) << "health " << int(test.health);
		// Whatever the health, the first two icons stay visible and only their fill changes.
		EXPECT_TRUE(mDisplay->GetLifeIcon(0).IsVisible());
		EXPECT_TRUE(mDisplay->GetLifeIcon(1).IsVisible());
		EXPECT_FALSE(mDisplay->GetLifeIcon(2).IsVisible()) << "the third icon is never shown";
	}

	// Laid out from the top left, each icon at half size and 20 pixels after the one before.
	const Quorvel::Graphics::Sprite& first = mDisplay->GetLifeIcon(0);
	// The icons are drawn at half scale, so the step between them is half the sprite's pixel width
	// plus the 20-pixel gap. The second icon's x is therefore 20 + width + 20.
	const float width = static_cast<float>(first.GetPixelWidth()) * 0.5f;
	EXPECT_FLOAT_EQ(20.0f, first.GetPosition().x);
	EXPECT_FLOAT_EQ(20.0f, first.GetPosition().y);
	EXPECT_FLOAT_EQ(20.0f + width + 20.0f, mDisplay->GetLifeIcon(1).GetPosition().x);
	EXPECT_FLOAT_EQ(0.5f, first.GetScale().x);
}

TEST_F(RaceHeadsUpDisplayTest, CountsDownFromTwoSecondsOnTheRoofInTheWindowsMiddle)
{
	struct Case
	{
		uint32_t flipTime;
		const char* countdown; //null: hidden
	};
	// Below 2000 ms on the roof the countdown is hidden. From 2000 ms it shows "3", from 3000 ms
	// "2" and from 4000 ms "1", so each full second past the first two takes one off. For example,
	// 2999 ms still gives "3".
	const Case cases[] = { { 0, nullptr }, { 1999, nullptr }, { 2000, "3" }, { 2999, "3" }, { 3000, "2" }, { 4000, "1" },
		{ 4999, "1" } };
	struct Window
	{
		float width;
		float height;
	};
	// 16:9 at two sizes, 4:3, 21:9, and one smaller than half of 1920 x 1080.
	const Window windows[] = { { 1280.0f, 720.0f }, { 1920.0f, 1080.0f }, { 1024.0f, 768.0f }, { 2560.0f, 1080.0f },
		{ 800.0f, 480.0f } };
	for (const Window& window : windows)
	{
		// SCOPED_TRACE tags every failure inside the loop with the window size, such as
		// "1280x720".
		SCOPED_TRACE(std::to_string(static_cast<int>(window.width)) + "x" + std::to_string(static_cast<int>(window.height)));
		for (const Case& test : cases)
		{
			RaceHeadsUpDisplay::Readings readings = Readings();
			readings.mFlipTime = test.flipTime;
			readings.mWindowWidth = window.width;
			readings.mWindowHeight = window.height;
			mDisplay->Refresh(readings);
			const PrebakedText& countdown = mDisplay->GetCountdownText();
			// ASSERT ends the test when the visibility is wrong, so the text and position checks
			// never run on a countdown in the wrong state.
			ASSERT_EQ(nullptr != test.countdown, countdown.IsVisible()) << test.flipTime << " ms";
			if (nullptr != test.countdown)
			{
				EXPECT_STREQ(test.countdown, countdown.GetText()) << test.flipTime << " ms";
				EXPECT_FLOAT_EQ(window.width * 0.5f, countdown.GetPosition().x);
				EXPECT_FLOAT_EQ(window.height * 0.5f, countdown.GetPosition().y);
				// With the origin at half the text's pixel size, the text's centre sits on the
				// window's centre whatever the digit's width.
				EXPECT_FLOAT_EQ(countdown.GetPixelWidth() / 2.0f, countdown.GetOrigin().x) << "centred";
				EXPECT_FLOAT_EQ(countdown.GetPixelHeight() / 2.0f, countdown.GetOrigin().y) << "centred";
			}
		}
		// The race time and its icon follow the window's centre.
		EXPECT_FLOAT_EQ(window.width * 0.5f - 60.0f, mDisplay->GetRaceTimeText().GetPosition().x);
		// These are checked after the last case, so they reflect the latest Refresh with this
		// window's width. A 1280-wide window gives x = 580 for the text and 560 for the icon.
		EXPECT_FLOAT_EQ(window.width * 0.5f - 80.0f, mDisplay->GetTimerIcon().GetPosition().x);
		EXPECT_FLOAT_EQ(0.25f, mDisplay->GetTimerIcon().GetScale().x);
	}
}

TEST_F(RaceHeadsUpDisplayTest, ShowsAPenaltyInRedOnlyWhileThereIsOne)
{
	RaceHeadsUpDisplay::Readings readings = Readings();
	// 83456 ms is 1 minute 23.456 seconds, shown as "01:23.456".
	readings.mRaceTime = 83456;
	mDisplay->Refresh(readings);
	EXPECT_FALSE(mDisplay->GetPenaltyTimeText().IsVisible());
	EXPECT_STREQ("01:23.456", mDisplay->GetRaceTimeText().GetText());
	EXPECT_TRUE(mDisplay->GetRaceTimeText().IsVisible());

	// A non-zero penalty makes the red text appear at (20, 50). The 1500 ms is written as
	// "0:01.500", with a single minute digit, unlike the race time.
	readings.mPenaltyTime = 1500;
	mDisplay->Refresh(readings);
	const PrebakedText& penalty = mDisplay->GetPenaltyTimeText();
	EXPECT_TRUE(penalty.IsVisible());
	EXPECT_STREQ("0:01.500", penalty.GetText());
	// The colour is compared as one packed ARGB value.
	EXPECT_EQ(0xFFE14949u, penalty.GetColor().GetColorARGB());
	EXPECT_FLOAT_EQ(20.0f, penalty.GetPosition().x);
	EXPECT_FLOAT_EQ(50.0f, penalty.GetPosition().y);
	// A positive pixel width shows that the baked texture holds glyphs for the digits, colon and
	// point.
	EXPECT_GT(penalty.GetPixelWidth(), 0) << "every character of a time has a glyph";

	// Dropping the penalty back to zero hides the text again on the next Refresh.
	readings.mPenaltyTime = 0;
	mDisplay->Refresh(readings);
	EXPECT_FALSE(mDisplay->GetPenaltyTimeText().IsVisible());
}

TEST_F(RaceHeadsUpDisplayTest, HidesEverythingWhenTheDisplayIsOff)
{
	RaceHeadsUpDisplay::Readings readings = Readings();
	readings.mPenaltyTime = 1500;
	// With a penalty and a flip time of 3000 ms, the penalty text and the "2" countdown are both
	// visible before the display is switched off. The second Refresh must hide those as well.
	readings.mFlipTime = 3000;
	mDisplay->Refresh(readings);
	readings.mIsShown = false;
	mDisplay->Refresh(readings);
	// This loops over every life icon, the never-shown third one included.
	for (size_t index = 0; index < RaceHeadsUpDisplay::kLifeIconCount; ++index)
	{
		EXPECT_FALSE(mDisplay->GetLifeIcon(index).IsVisible()) << index;
	}
	EXPECT_FALSE(mDisplay->GetTimerIcon().IsVisible());
	EXPECT_FALSE(mDisplay->GetRaceTimeText().IsVisible());
	EXPECT_FALSE(mDisplay->GetPenaltyTimeText().IsVisible());
	EXPECT_FALSE(mDisplay->GetCountdownText().IsVisible());
}
