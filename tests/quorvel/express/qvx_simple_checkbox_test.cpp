/*
 * Checks a simple checkbox's layout: a Normal-coloured box around a black 32-pixel square at (4,
 * 4), and text ending 10 pixels from the right edge. A green 28-pixel mark at (6, 6) shows only
 * while the box is checked.
 */
#include "simple_widget_fixture.h"

#include "quorvel/express/interface/qvx_simple_checkbox.h"

using namespace QuorvelExpress::Interface::Unstable;

TEST_F(SimpleWidgetTest, CheckboxShowsABlackSquareAndAGreenMarkWhileChecked)
{
	SimpleCheckbox checkbox("Sound", 250, 40);
	checkbox.SetState(ElementState::Normal);
	checkbox.SetChecked(false);
	PixelImage image = Draw(checkbox);
	EXPECT_TRUE(image.Is(2, 2, 0x2E, 0x9F, 0xFF)) << "the state box around the square";
	EXPECT_TRUE(image.Is(5, 5, 0, 0, 0)) << "the black square starts at (4, 4)";
	EXPECT_TRUE(image.Is(20, 20, 0, 0, 0));
	EXPECT_TRUE(image.Is(35, 35, 0, 0, 0)) << "side 32: it ends at 36";
	EXPECT_TRUE(image.Is(37, 20, 0x2E, 0x9F, 0xFF));
	// The text ends 10 pixels before the right edge.
	EXPECT_GT(image.CountDifferent(180, 10, 240, 30, 0x2E, 0x9F, 0xFF), 10);
	// Columns 241 to 249 must hold only the box colour, so no text ink reaches that margin.
	EXPECT_EQ(0, image.CountDifferent(241, 0, 250, 40, 0x2E, 0x9F, 0xFF));

	checkbox.SetChecked(true);
	image = Draw(checkbox);
	EXPECT_TRUE(image.Is(5, 5, 0, 0, 0)) << "the mark starts at (6, 6)";
	EXPECT_TRUE(image.Is(7, 7, 0, 255, 0));
	EXPECT_TRUE(image.Is(33, 33, 0, 255, 0)) << "side 28: it ends at 34";
	// (35, 35) is past the mark's end at 34 but inside the square, so black shows there.
	EXPECT_TRUE(image.Is(35, 35, 0, 0, 0));
}
