/*
 * Checks that a simple slider placed at (20, 20) starts at value 0. Its red handle is centred on
 * the left edge, over a black track at half the height.
 */
#include "simple_widget_fixture.h"

#include "quorvel/express/interface/qvx_simple_slider.h"

using namespace QuorvelExpress::Interface::Unstable;

TEST_F(SimpleWidgetTest, SliderStartsAtZeroWithItsHandleAtTheLeftEdge)
{
	SimpleSlider slider(200, 60);
	slider.SetPosition(20, 20);
	slider.SetState(ElementState::Normal);
	EXPECT_EQ(0.0f, slider.GetValue());
	PixelImage image = Draw(slider);
	EXPECT_TRUE(image.Is(25, 50, 255, 0, 0)) << "the handle spans x -10 to 10 about the value's place";
	EXPECT_TRUE(image.Is(15, 50, 255, 0, 0)) << "it reaches out past the left edge";
	EXPECT_TRUE(image.Is(100, 50, 0, 0, 0)) << "the black track at half the height";
	EXPECT_TRUE(image.Is(100, 30, 0x2E, 0x9F, 0xFF));

	slider.SetValue(0.5f);
	image = Draw(slider);
	// Value 0.5 puts the handle at 20 + 0.5 × 200 = 120.
	EXPECT_TRUE(image.Is(120, 50, 255, 0, 0));
	EXPECT_TRUE(image.Is(25, 50, 0, 0, 0));
}
