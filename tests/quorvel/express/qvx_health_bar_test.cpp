/*
 * Checks the counter that draws a health bar as a background box the size of the bar with a fill
 * box one pixel inside it, whose right edge follows current over total. The first test sets total,
 * current and size, then calls Update before reading both boxes' bounds. It then renders one bar
 * and samples window pixels. The second test covers how SetTotal and SetCurrent treat zero and
 * out-of-range values.
 */
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include "quorvel/express/counters/qvx_health_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

using Quorvel::Graphics::Color;
using QuorvelExpress::Counters::HealthBar;

namespace
{
	// The box's bounds in the bar's space: its position plus its vertices.
	struct Bounds
	{
		// Each edge starts at the far opposite extreme so that the first vertex sets every edge; a
		// box without vertices returns these values unchanged.
		float left = 1e9f;
		float top = 1e9f;
		float right = -1e9f;
		float bottom = -1e9f;
	};

	Bounds BoundsOf(const Quorvel::Graphics::BoxShape& box)
	{
		Bounds bounds;
		for (const auto& vertex : box.GetVertices())
		{
			// Vertices are relative to the box's position, so each one is offset by it before it
			// widens the bounds.
			bounds.left = std::min(bounds.left, box.GetPosition().x + vertex.x);
			bounds.top = std::min(bounds.top, box.GetPosition().y + vertex.y);
			bounds.right = std::max(bounds.right, box.GetPosition().x + vertex.x);
			bounds.bottom = std::max(bounds.bottom, box.GetPosition().y + vertex.y);
		}
		return bounds;
	}
}

TEST(HealthBar, FillIsProportionalInsideAOnePixelBorder)
{
	GraphicsContext context(200, 40, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder errors;
	HealthBar bar(Color(0xFF00FF00u), Color(0xFF800000u));
	// A new bar is 128 by 10 before any SetSize.
	EXPECT_EQ(128, bar.GetPixelWidth());
	EXPECT_EQ(10, bar.GetPixelHeight());

	// fillRight is 1 plus the inner width (the size minus the two border pixels) times current
	// over total; a current of 0 leaves the fill zero wide at x = 1.
	const struct
	{
		uint16_t total, current, width, height;
		float fillRight;
	} cases[] = {
		{ 100, 100, 128, 10, 127.0f },
		{ 100, 50, 128, 10, 64.0f }, //1 + 126 x 0.5
		{ 3, 1, 62, 20, 21.0f }, //1 + 60 / 3
		{ 100, 0, 128, 10, 1.0f },
	};
	for (const auto& testCase : cases)
	{
		bar.SetTotal(testCase.total);
		bar.SetCurrent(testCase.current);
		bar.SetSize(testCase.width, testCase.height);
		// Update runs before the boxes are read in every case, since only the setters have run
		// since the previous read.
		bar.Update(0.016f);
		const Bounds fill = BoundsOf(bar.GetFillBox());
		const Bounds background = BoundsOf(bar.GetBackgroundBox());
		EXPECT_FLOAT_EQ(1.0f, fill.left);
		EXPECT_FLOAT_EQ(1.0f, fill.top);
		EXPECT_FLOAT_EQ(testCase.fillRight, fill.right) << testCase.current << " of " << testCase.total;
		EXPECT_FLOAT_EQ(testCase.height - 1.0f, fill.bottom);
		EXPECT_FLOAT_EQ(0.0f, background.left);
		EXPECT_FLOAT_EQ(testCase.width, background.right);
		EXPECT_FLOAT_EQ(testCase.height, background.bottom);
	}
	EXPECT_TRUE(errors.Messages().empty());

	// Drawn: the background, then the fill over it.
	bar.SetTotal(100);
	bar.SetSize(128, 10);
	bar.SetCurrent(50);
	bar.SetPosition(10.0f, 10.0f);
	bar.Update(0.016f);
	context.ClearScreen(0.0f, 0.0f, 0.0f);
	qvImplementation::Renderer::BeginRender2D();
	bar.Render();
	qvImplementation::Renderer::EndRender2D();
	// At position 10 the bar spans x 10 to 138 and the half fill ends at 10 + 1 + 63 = 74, so x
	// 100 is still background and x 150 lies outside the bar on the cleared black.
	const PixelImage image = ReadWindowPixels(200, 40);
	EXPECT_TRUE(image.Is(10, 10, 128, 0, 0)) << "the border is background";
	EXPECT_TRUE(image.Is(20, 15, 0, 255, 0));
	EXPECT_TRUE(image.Is(100, 15, 128, 0, 0)) << "past half the bar";
	EXPECT_TRUE(image.Is(150, 15, 0, 0, 0));
}

TEST(HealthBar, LimitsOfTotalAndCurrent)
{
	ReportRecorder errors;
	HealthBar bar{ Color(), Color() };
	// Zero is refused with a report and the default total of 100 stays.
	bar.SetTotal(0);
	EXPECT_TRUE(errors.Saw("qvExternalError: total must be greater than 0."));
	EXPECT_EQ(100, bar.GetTotal());
	bar.SetCurrent(150);
	EXPECT_EQ(100, bar.GetCurrent()) << "above the total becomes the total";
	// Lowering the total below the current pulls the current down to the new total.
	bar.SetTotal(40);
	EXPECT_EQ(40, bar.GetCurrent());
	EXPECT_EQ(1u, errors.Messages().size()) << "the warnings are log lines only";
}
