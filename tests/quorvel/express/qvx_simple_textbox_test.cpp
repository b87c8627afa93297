/*
 * Checks that typed characters are appended to a simple textbox's text and to its shown text. The
 * shown text is drawn from x 20 inside a black field from (10, 10). It is centred on y 30, with an
 * origin at half its pixel height.
 */
#include "simple_widget_fixture.h"

#include "quorvel/express/interface/qvx_simple_textbox.h"

using namespace QuorvelExpress::Interface::Unstable;

TEST_F(SimpleWidgetTest, TextboxShowsItsTextTwentyPixelsInCentredVertically)
{
	SimpleTextbox textbox(240, 60);
	textbox.SetState(ElementState::Pressed);
	EXPECT_EQ("", textbox.GetText());
	// The characters are sent while the box is Pressed, and each one is expected at the end of the
	// text.
	textbox.HandleEvent(InterfaceEvent(InterfaceEventType::TypedCharacter, InterfacePoint(), "W"));
	textbox.HandleEvent(InterfaceEvent(InterfaceEventType::TypedCharacter, InterfacePoint(), "i"));
	EXPECT_EQ("Wi", textbox.GetText());
	EXPECT_EQ("Wi", textbox.GetShownText().GetText());

	const PixelImage image = Draw(textbox);
	EXPECT_TRUE(image.Is(5, 5, 0, 255, 0)) << "the Pressed box";
	EXPECT_TRUE(image.Is(15, 30, 0, 0, 0)) << "the black field from 10, 10";
	EXPECT_EQ(0, image.CountDifferent(10, 10, 19, 50, 0, 0, 0)) << "no ink before x 20";
	EXPECT_GT(image.CountDifferent(20, 15, 60, 45, 0, 0, 0), 10) << "the text from x 20";
	// Centred vertically: as much ink above the middle as below, within a few rows.
	const int above = image.CountDifferent(20, 10, 60, 30, 0, 0, 0);
	const int below = image.CountDifferent(20, 30, 60, 50, 0, 0, 0);
	// The ink counts above and below y 30 must differ by less than their mean plus one, which
	// allows for uneven glyph shapes.
	EXPECT_LT(std::abs(above - below), (above + below) / 2 + 1);

	textbox.SetText("a longer text");
	EXPECT_EQ(20.0f, textbox.GetShownText().GetPosition().x);
	EXPECT_EQ(30.0f, textbox.GetShownText().GetPosition().y);
	EXPECT_EQ(0.0f, textbox.GetShownText().GetOrigin().x);
	EXPECT_FLOAT_EQ(textbox.GetShownText().GetPixelHeight() / 2.0f, textbox.GetShownText().GetOrigin().y);
}
