/*
 * Checks how a simple dropdown draws and tracks its items. Closed, it shows the selected item's
 * text, a state colour and a white 48-pixel arrow. Pressed, it overlays one 40-pixel row per item,
 * with a lighter highlighted row. The last test checks that the arrow's triangle points down.
 */
#include "simple_widget_fixture.h"

#include "quorvel/express/interface/qvx_simple_dropdown.h"
#include "quorvel/express/interface/qvx_triangle_shape.h"

using namespace QuorvelExpress::Interface::Unstable;

TEST_F(SimpleWidgetTest, DropdownShowsTheSelectionClosedAndTheListOpen)
{
	// Items red, green and blue with index 1 selected, in a 300 by 40 box.
	SimpleDropdown dropdown({ "red", "green", "blue" }, 1, 300, 40);
	EXPECT_EQ("green", dropdown.GetClosedText().GetText());
	dropdown.SetState(ElementState::Normal);
	PixelImage image = Draw(dropdown);
	EXPECT_TRUE(image.Is(5, 5, 0x2E, 0x9F, 0xFF));
	EXPECT_TRUE(image.Is(268, 10, 255, 255, 255)) << "the white arrow 8 pixels from the top and right";
	EXPECT_TRUE(image.Is(295, 10, 0x2E, 0x9F, 0xFF));
	// Placed 8 from the top, the 48-pixel arrow spans y 8 to 56, so it reaches below the 40-pixel
	// box even while the list is hidden.
	EXPECT_TRUE(image.Is(268, 50, 255, 255, 255)) << "the 48-pixel arrow reaches below the 40-pixel box";
	EXPECT_TRUE(image.Is(150, 50, 0, 0, 0)) << "closed: no list below the box";
	// The closed text starts 10 pixels in.
	EXPECT_EQ(0, image.CountDifferent(0, 0, 10, 40, 0x2E, 0x9F, 0xFF));
	EXPECT_GT(image.CountDifferent(10, 5, 80, 35, 0x2E, 0x9F, 0xFF), 10);

	dropdown.SetState(ElementState::Disabled);
	image = Draw(dropdown);
	EXPECT_TRUE(image.Is(268, 10, 0xC0, 0xC0, 0xC0)) << "a light grey arrow when disabled";
	EXPECT_TRUE(image.Is(295, 10, 0x80, 0x80, 0x80));

	// Changing the selection updates the closed text at once, with no draw in between.
	dropdown.SetSelectedIndex(2);
	EXPECT_EQ("blue", dropdown.GetClosedText().GetText());
}

TEST_F(SimpleWidgetTest, DropdownHighlightFollowsThePointerWhileTheSelectionStays)
{
	SimpleDropdown dropdown({ "red", "green", "blue" }, 1, 300, 40);
	dropdown.SetState(ElementState::Pressed);
	PixelImage image = Draw(dropdown);
	// The list overlays the closed box from its top: 300 by 120, the highlight on row 1 (y 40 to 80).
	EXPECT_TRUE(image.Is(250, 20, 0x40, 0x40, 0x40));
	EXPECT_TRUE(image.Is(250, 60, 0xC0, 0xC0, 0xC0));
	EXPECT_TRUE(image.Is(250, 100, 0x40, 0x40, 0x40));
	EXPECT_TRUE(image.Is(250, 125, 0, 0, 0));
	EXPECT_EQ(120, dropdown.GetListBackground().GetPixelHeight());
	EXPECT_EQ(300, dropdown.GetListBackground().GetPixelWidth());

	// With three 40-pixel rows from y 0, the pointer at y 100 falls in row 2 (80 to 120). Only the
	// highlight follows it.
	dropdown.HandleEvent(InterfaceEvent(InterfaceEventType::MouseMove, InterfacePoint(150, 100), ""));
	EXPECT_EQ(2u, dropdown.GetHighlightedIndex());
	EXPECT_EQ(1u, dropdown.GetSelectedIndex());
	image = Draw(dropdown);
	EXPECT_TRUE(image.Is(250, 60, 0x40, 0x40, 0x40));
	EXPECT_TRUE(image.Is(250, 100, 0xC0, 0xC0, 0xC0)) << "the highlight moved to y 80";
	// The blue text stays on row 1: blue ink between y 40 and 80, none on row 2.
	int blueOnRow1 = 0;
	int blueOnRow2 = 0;
	for (int y = 40; y < 120; ++y)
	{
		for (int x = 10; x < 120; ++x)
		{
			const uint8_t* pixel = image.At(x, y);
			// Counts a pixel as blue when its blue channel is above 200 and its red channel is
			// below 120.
			const bool isBlue = pixel[2] > 200 && pixel[0] < 120;
			(y < 80 ? blueOnRow1 : blueOnRow2) += isBlue ? 1 : 0;
		}
	}
	EXPECT_GT(blueOnRow1, 10);
	EXPECT_EQ(0, blueOnRow2);
}

TEST(TriangleShape, PointsDownFortyEightPixelsWideAndHigh)
{
	TriangleShape arrow(Quorvel::Graphics::Color(0xFFFFFFFFu));
	const std::vector<qvImplementation::Renderer::Vertex2D>& vertices = arrow.GetVertices();
	ASSERT_EQ(3u, vertices.size());
	// The apex (24, 48) sits under the middle of the 0 to 48 top edge, so the triangle points
	// down.
	EXPECT_EQ(0.0f, vertices[0].x);
	EXPECT_EQ(48.0f, vertices[1].x);
	EXPECT_EQ(24.0f, vertices[2].x);
	EXPECT_EQ(48.0f, vertices[2].y);
	EXPECT_EQ(Quorvel::Graphics::PrimitiveType::Triangles, arrow.GetPrimitiveType());
}
