/*
 * Drives Counter's protected Update by hand to check how the shown value rolls toward the count,
 * one unit per whole 4 ms, carrying leftover time from frame to frame. It also checks how SetTotal
 * and SetCount reject or clamp values. Both tests need a valid GL context, and both record reports
 * to check what was logged.
 */
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include "quorvel/express/counters/qvx_counter.h"

#include <gtest/gtest.h>

using QuorvelExpress::Counters::Counter;

namespace
{
	// The protected per-frame update, driven by hand.
	class HandCounter : public Counter
	{
	public:
		explicit HandCounter(uint16_t value) :
			Counter(value) {}
		// Calls the protected per-frame update with an explicit frame time, so the rolling can be
		// checked without a real clock.
		void Step(float deltaTime) { Update(deltaTime); }
	};
}

TEST(Counter, RollsOneUnitPerWholeFourMillisecondsTowardItsCount)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder errors;
	HandCounter counter(10);
	EXPECT_EQ(10, counter.GetTotal());
	EXPECT_EQ(10, counter.GetCount());
	counter.Step(0.016f);
	EXPECT_EQ("10", counter.GetText()) << "the text shows the value from the first update";

	counter.SetTotal(50);
	// From a shown value of 10 the counter now rolls up toward 20; the total of 50 is set first so
	// that 20 is not clamped.
	counter.SetCount(20);
	// Frame times and the rolled units: the remainder of the time carries over to the next frame.
	const struct
	{
		float deltaTime;
		uint16_t shown;
	} frames[] = {
		{ 0.009f, 12 }, //0.009: two periods, 0.001 left
		{ 0.009f, 14 }, //0.010: two, 0.002 left
		{ 0.009f, 16 }, //0.011: two, 0.003 left
		{ 0.003f, 17 }, //0.006: one, 0.002 left
		{ 0.001f, 17 }, //0.003: none yet
		{ 0.5f, 20 }, //never past the count
	};
	for (const auto& frame : frames)
	{
		counter.Step(frame.deltaTime);
		EXPECT_EQ(frame.shown, counter.GetShownValue()) << frame.deltaTime;
		EXPECT_EQ(std::to_string(frame.shown), counter.GetText());
	}

	counter.SetCount(5);
	counter.Step(0.009f);
	// The shown value moves two units down, from 20 to 18, toward the new count of 5.
	EXPECT_EQ(18, counter.GetShownValue()) << "counting down the same way";
	// SkipToCount jumps straight to the count; the text is checked after one more Step, just as
	// the first text showed only after an update.
	counter.SkipToCount();
	counter.Step(0.001f);
	EXPECT_EQ("5", counter.GetText());
	EXPECT_TRUE(errors.Messages().empty());
}

TEST(Counter, TotalAndCountLimits)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder errors;
	HandCounter counter(30);
	counter.SetCount(40);
	EXPECT_EQ(30, counter.GetCount()) << "a count above the total becomes the total (a logged warning)";
	counter.SetTotal(0);
	EXPECT_TRUE(errors.Saw("qvExternalError: total must be greater than 0."));
	EXPECT_EQ(30, counter.GetTotal()) << "nothing changes";
	// Lowering the total below the count of 30 pulls the count down to 12 but leaves the shown
	// value at 30 until updates roll it.
	counter.SetTotal(12);
	EXPECT_EQ(12, counter.GetCount());
	EXPECT_EQ(30, counter.GetShownValue()) << "the shown value is not touched";
	// 0.009 s holds two whole 4 ms periods, so the shown value moves two units from 30 toward 12.
	counter.Step(0.009f);
	EXPECT_EQ(28, counter.GetShownValue());
}
