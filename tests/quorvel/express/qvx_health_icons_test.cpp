/*
 * Renders a row of health icons with one slot per unit of total: the full sprite fills the first
 * current slots and the empty sprite fills the rest. The test samples one pixel per slot, which is
 * enough because each sprite is a single flat colour. It then checks that SetTotal refuses zero
 * and that the current is kept within the total.
 */
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include "quorvel/express/counters/qvx_health_icons.h"

#include <gtest/gtest.h>

#include <vector>

using QuorvelExpress::Counters::HealthIcons;
using namespace Quorvel::Graphics;

TEST(HealthIcons, EmptySlotsForTheTotalAndFullIconsOverTheFirstCurrent)
{
	GraphicsContext context(128, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const std::vector<PixelColor> red(16 * 16, 0xFFFF0000);
	const std::vector<PixelColor> grey(16 * 16, 0xFF808080);
	const Sprite full(theTextureManager.CreateTextureFromPixelData(red.data(), 16, 16));
	const Sprite empty(theTextureManager.CreateTextureFromPixelData(grey.data(), 16, 16));

	ReportRecorder errors;
	HealthIcons icons(full, empty);
	// A new row starts with three slots, all full.
	EXPECT_EQ(3, icons.GetTotal());
	EXPECT_EQ(3, icons.GetCurrent());
	icons.SetTotal(4);
	icons.SetCurrent(2);
	context.ClearScreen(0.0f, 0.0f, 0.0f);
	qvImplementation::Renderer::BeginRender2D();
	icons.Render();
	qvImplementation::Renderer::EndRender2D();
	const PixelImage image = ReadWindowPixels(128, 32);
	// Slots every 16 + 8 pixels.
	EXPECT_TRUE(image.Is(8, 8, 255, 0, 0));
	// Slots start at x 0, 24, 48 and 72, so x 20 falls in the 8-pixel gap after the first slot and
	// x 100 would lie in a fifth slot starting at 96.
	EXPECT_TRUE(image.Is(20, 8, 0, 0, 0)) << "the spacing";
	EXPECT_TRUE(image.Is(32, 8, 255, 0, 0));
	EXPECT_TRUE(image.Is(56, 8, 128, 128, 128));
	EXPECT_TRUE(image.Is(80, 8, 128, 128, 128));
	EXPECT_TRUE(image.Is(100, 8, 0, 0, 0)) << "no fifth slot";
	EXPECT_TRUE(errors.Messages().empty());

	// The zero is refused with a report and the total stays 4, which is why the current below is
	// clamped to 4 and not 9.
	icons.SetTotal(0);
	EXPECT_TRUE(errors.Saw("qvExternalError: total must be greater than 0."));
	icons.SetCurrent(9);
	EXPECT_EQ(4, icons.GetCurrent());
	// Lowering the total to 1 pulls the current down with it.
	icons.SetTotal(1);
	EXPECT_EQ(1, icons.GetCurrent());
}
