/*
 * Checks that a simple button fills its own 200 by 50 box with one colour per element state and
 * puts text ink near its centre. It also checks that the button draws nothing while hidden, and
 * that Activate runs the callback once and leaves the button Pressed.
 */
#include "simple_widget_fixture.h"

#include "quorvel/express/interface/qvx_simple_button.h"

using namespace QuorvelExpress::Interface::Unstable;

TEST_F(SimpleWidgetTest, ButtonShowsItsStateColourWithItsTextCentred)
{
	SimpleButton button("OK", 200, 50);
	EXPECT_EQ(200, button.GetWidth());
	EXPECT_EQ(50, button.GetHeight());
	// Every state is tried in turn on the same button, and its colour is checked at two opposite
	// inner points, (10, 10) and (190, 45).
	const struct
	{
		ElementState state;
		int red, green, blue;
	} states[] = {
		{ ElementState::Disabled, 0x80, 0x80, 0x80 },
		{ ElementState::Normal, 0x2E, 0x9F, 0xFF },
		{ ElementState::Focused, 0xFF, 0x9F, 0x2E },
		{ ElementState::Pressed, 0x00, 0xFF, 0x00 },
	};
	for (const auto& entry : states)
	{
		button.SetState(entry.state);
		const PixelImage image = Draw(button);
		EXPECT_TRUE(image.Is(10, 10, entry.red, entry.green, entry.blue)) << static_cast<int>(entry.state);
		EXPECT_TRUE(image.Is(190, 45, entry.red, entry.green, entry.blue)) << static_cast<int>(entry.state);
		// x 205 lies past the 200-pixel width, so the black the fixture clears to must still show
		// there.
		EXPECT_TRUE(image.Is(205, 25, 0, 0, 0));
		// White text ink somewhere around the centre, none near the corners.
		EXPECT_GT(image.CountDifferent(85, 15, 115, 35, entry.red, entry.green, entry.blue), 10) << static_cast<int>(entry.state);
	}
	button.SetState(ElementState::Hidden);
	EXPECT_EQ(0, Draw(button).CountDifferent(0, 0, kWidth, kHeight, 0, 0, 0)) << "a hidden element draws nothing";

	int activations = 0;
	button.SetState(ElementState::Normal);
	button.SetFunctionCallback([&activations] { ++activations; });
	button.Activate();
	EXPECT_EQ(1, activations) << "the base button's activation runs after the log line";
	EXPECT_EQ(ElementState::Pressed, button.GetState());
}
