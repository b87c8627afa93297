// The game's skin over the interface widgets, built from the game's own interface sheet: every widget's hit
// rectangle is 0.66 of its Normal artwork, captions sit where the menus expect them, and the artwork that follows
// a state (check marks, slider handles, tabs) changes with it.

#include "entities_2d/button.h"
#include "entities_2d/checkbox.h"
#include "entities_2d/dropdown.h"
#include "entities_2d/icon_text_button.h"
#include "entities_2d/label.h"
#include "entities_2d/slider.h"
#include "entities_2d/tabbed_button.h"
#include "entities_2d/textbox.h"

#include "support/menu_test_context.h"
#include "support/report_recorder.h"

#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_sprite_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using QuorvelExpress::Interface::Unstable::Element;
using QuorvelExpress::Interface::Unstable::ElementState;

namespace
{
	// Builds a sprite for a named frame, on the interface sheet unless another sheet is given.
	Quorvel::Graphics::Sprite Frame(const std::string& name, const std::string& sheet = "interface_sheet")
	{
		return Quorvel::Graphics::Sprite(sheet, name);
	}

	// Two sprites show the same frame of the sheet.
	bool ShowsFrame(const Quorvel::Graphics::Sprite& sprite, const std::string& frameName)
	{
		const Quorvel::Graphics::SpriteFrame expected = Quorvel::Graphics::theSpriteManager.GetSpriteFrame("interface_sheet", frameName);
		const Quorvel::Graphics::SpriteFrame& actual = sprite.GetSpriteFrame();
		// Only the frame's rectangle on the sheet is compared.
		return expected.x == actual.x && expected.y == actual.y && expected.width == actual.width && expected.height == actual.height;
	}

	// Each test needs the menu GL context and starts with a fresh report recorder.
	class SkinnedWidgetsTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			// A failed assertion here skips the test body and leaves mReports null.
			ASSERT_TRUE(MenuTest::EnsureMenuContext()) << "no core GL context";
			mReports.reset(new ReportRecorder());
		}

		void TearDown(void) override
		{
			// Clears the global focus so no focused element carries over into the next test.
			QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
			// mReports is null only when SetUp stopped at its assertion.
			if (nullptr != mReports)
			{
				// gtest builds the message only when the expectation fails, so front() is read
				// only from a non-empty list.
				EXPECT_TRUE(mReports->Messages().empty()) << mReports->Messages().front();
			}
		}

		std::unique_ptr<ReportRecorder> mReports;
	};
}

TEST_F(SkinnedWidgetsTest, EachWidgetTakesTheMouseOverItsNormalArtworkAtTwoThirds)
{
	struct Case
	{
		const char* widget;
		// Returns a new widget, which the loop takes ownership of through a unique_ptr.
		std::function<Element*(void)> make;
		const char* normalFrame;
	};
	const std::vector<Case> cases = {
		{ "button", [] { return new Button("Play"); },
			"button_normal" },
		{ "tab", [] { return new TabbedButton("Audio"); },
			"tab_normal_closed" },
		{ "check box (its text lies outside)", [] { return new Checkbox("A long text beside the box"); },
			"checkbox_normal" },
		{ "slider", [] { return new Slider(); },
			"slider_normal" },
		{ "drop-down", [] { return new Dropdown({ "one", "two" }, 1); },
			"dropdown_normal" },
		{ "text box", [] { return new Textbox(); },
			"textbox_normal" },
		{ "icon button", [] { return new IconTextButton("play", "Resume"); },
			"button_normal" },
	};
	for (const Case& test : cases)
	{
		// Labels any failure with the widget's name.
		SCOPED_TRACE(test.widget);
		std::unique_ptr<Element> widget(test.make());
		const Quorvel::Graphics::Sprite normal = Frame(test.normalFrame);
		// An ASSERT here ends the whole test, so the cases after a missing frame are not run.
		ASSERT_GT(normal.GetPixelWidth(), 0);
		// The cast truncates toward zero. For example, a 301-pixel frame gives 301 × 0.66 =
		// 198.66, so the expected width is 198.
		EXPECT_EQ(static_cast<uint16_t>(normal.GetPixelWidth() * 0.66f), widget->GetWidth());
		EXPECT_EQ(static_cast<uint16_t>(normal.GetPixelHeight() * 0.66f), widget->GetHeight());
	}
}

TEST_F(SkinnedWidgetsTest, ButtonCaptionIsCentredOnTheButton)
{
	Button button("Play");
	const Quorvel::Graphics::Sprite normal = Frame("button_normal");
	// The caption's position is half the scaled frame. For a 300 × 90 frame, that is (99, 29.7).
	EXPECT_FLOAT_EQ(normal.GetPixelWidth() * 0.5f * 0.66f, button.GetLabel().GetPosition().x);
	EXPECT_FLOAT_EQ(normal.GetPixelHeight() * 0.5f * 0.66f, button.GetLabel().GetPosition().y);
	EXPECT_FLOAT_EQ(button.GetLabel().GetPixelWidth() * 0.5f, button.GetLabel().GetOrigin().x) << "origin at the text's centre";
	EXPECT_FLOAT_EQ(0.66f, button.GetLabel().GetScale().x);
}

TEST_F(SkinnedWidgetsTest, CheckboxTextStandsTenFramePixelsRightOfTheBoxInTheTitleColours)
{
	Checkbox checkbox("Invert");
	const Quorvel::Graphics::Sprite box = Frame("checkbox_normal");
	// The ten pixels are counted in frame pixels and scaled with the box. For a 64-pixel box, the
	// text starts at 74 × 0.66 = 48.84.
	EXPECT_FLOAT_EQ((box.GetPixelWidth() + 10) * 0.66f, checkbox.GetLabel().GetPosition().x);
	EXPECT_FLOAT_EQ(box.GetPixelHeight() * 0.5f * 0.66f, checkbox.GetLabel().GetPosition().y);
	// Colours are compared as whole packed ARGB words, so alpha must match too.
	EXPECT_EQ(0xFFFFF8F0u, checkbox.GetLabel().GetColor().GetColorARGB());
	EXPECT_EQ(0xFF8B4E06u, checkbox.GetLabel().GetShadowColor().GetColorARGB());
	EXPECT_TRUE(checkbox.IsChecked()) << "a new check box is checked";
}

TEST_F(SkinnedWidgetsTest, CheckMarksAndSliderHandlesFollowTheState)
{
	struct Case
	{
		ElementState state;
		const char* checkmark; //null: none shown
		const char* handle;
	};
	// Normal comes last so that both widgets end the loop in their starting state. Hidden is the
	// only state that shows no artwork.
	const Case cases[] = {
		{ ElementState::Focused, "checkmark_active", "slider_handle_active" },
		{ ElementState::Pressed, "checkmark_active", "slider_handle_active" },
		{ ElementState::Disabled, "checkmark_disabled", "slider_handle_disabled" },
		{ ElementState::Hidden, nullptr, nullptr },
		{ ElementState::Normal, "checkmark_normal", "slider_handle_normal" },
	};

	Checkbox checkbox("Show");
	Slider slider;
	// Both widgets must start with their Normal artwork before any state is set.
	ASSERT_NE(nullptr, checkbox.GetCurrentCheckmark());
	EXPECT_TRUE(ShowsFrame(*checkbox.GetCurrentCheckmark(), "checkmark_normal"));
	ASSERT_NE(nullptr, slider.GetCurrentHandle());
	EXPECT_TRUE(ShowsFrame(*slider.GetCurrentHandle(), "slider_handle_normal"));

	for (const Case& test : cases)
	{
		// One at a time: focusing one widget takes the focus (and the Focused state) from the other.
		SCOPED_TRACE(static_cast<int>(test.state));
		checkbox.SetState(test.state);
		if (nullptr == test.checkmark)
		{
			EXPECT_EQ(nullptr, checkbox.GetCurrentCheckmark());
		}
		else
		{
			ASSERT_NE(nullptr, checkbox.GetCurrentCheckmark());
			EXPECT_TRUE(ShowsFrame(*checkbox.GetCurrentCheckmark(), test.checkmark));
		}

		slider.SetState(test.state);
		if (nullptr == test.handle)
		{
			EXPECT_EQ(nullptr, slider.GetCurrentHandle());
		}
		else
		{
			ASSERT_NE(nullptr, slider.GetCurrentHandle());
			EXPECT_TRUE(ShowsFrame(*slider.GetCurrentHandle(), test.handle));
		}
	}
	// Clears the focus while both widgets still exist; TearDown runs only after they are
	// destroyed.
	QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
}

TEST_F(SkinnedWidgetsTest, SliderHandleStandsAtTheValueFromTheStart)
{
	Slider slider;
	EXPECT_FLOAT_EQ(1.0f, slider.GetValue());
	slider.SetValue(0.25f);
	// The handle keeps the menu scale after SetValue moves it.
	EXPECT_FLOAT_EQ(0.66f, slider.GetCurrentHandle()->GetScale().x);
	EXPECT_FLOAT_EQ(slider.GetCurrentHandle()->GetPixelWidth() * 0.5f, slider.GetCurrentHandle()->GetOrigin().x)
		<< "the handle's top centre marks the value";
}

TEST_F(SkinnedWidgetsTest, AnOpenTabLooksTheSameInEveryStateAndAClosedOneLightsUpWhenFocused)
{
	TabbedButton tab("Graphics");
	// A closed tab has separate artwork for Focused.
	EXPECT_TRUE(ShowsFrame(tab.GetNormalSprite(), "tab_normal_closed"));
	EXPECT_TRUE(ShowsFrame(tab.GetFocusedSprite(), "tab_focused"));

	tab.SetOpened(true);
	EXPECT_TRUE(ShowsFrame(tab.GetNormalSprite(), "tab_normal_opened"));
	// Once the tab is opened, the Focused sprite shows the same open frame as Normal.
	EXPECT_TRUE(ShowsFrame(tab.GetFocusedSprite(), "tab_normal_opened"));
	EXPECT_FLOAT_EQ(0.66f, tab.GetNormalSprite().GetScale().x) << "the replaced artwork keeps the menu scale";
	EXPECT_FLOAT_EQ(0.66f, tab.GetFocusedSprite().GetScale().y);

	tab.SetOpened(false);
	// Closing the tab restores both of its original frames.
	EXPECT_TRUE(ShowsFrame(tab.GetNormalSprite(), "tab_normal_closed"));
	EXPECT_TRUE(ShowsFrame(tab.GetFocusedSprite(), "tab_focused"));
	EXPECT_FLOAT_EQ(0.66f, tab.GetNormalSprite().GetScale().x);
}

TEST_F(SkinnedWidgetsTest, TextboxTextStaysTwentyPixelsInAndVerticallyCentredAsItChanges)
{
	Textbox textbox;
	// Texts of two different lengths check that the placement does not depend on the text's width.
	for (const char* text : { "Ann", "AVeryLongName12" })
	{
		textbox.SetText(text);
		EXPECT_FLOAT_EQ(20.0f, textbox.GetLabel().GetPosition().x);
		EXPECT_FLOAT_EQ(textbox.GetHeight() * 0.5f, textbox.GetLabel().GetPosition().y);
		EXPECT_FLOAT_EQ(textbox.GetLabel().GetPixelHeight() * 0.5f, textbox.GetLabel().GetOrigin().y);
		// With the origin's x at 0, the text grows rightward from its fixed left inset. The check
		// is exact, not within a tolerance.
		EXPECT_EQ(0.0f, textbox.GetLabel().GetOrigin().x);
	}
}

TEST_F(SkinnedWidgetsTest, LabelsAreFiftyEightHighAndAsWideAsTheirText)
{
	Label shortLabel("Brake");
	Label longLabel("Show Particles:");
	// The height is fixed whatever the text, while the width follows the text.
	EXPECT_EQ(58, shortLabel.GetHeight());
	EXPECT_EQ(58, longLabel.GetHeight());
	EXPECT_GT(shortLabel.GetWidth(), 0);
	EXPECT_GT(longLabel.GetWidth(), shortLabel.GetWidth());
	// CanLinkNeighbor refuses a downward link for a label.
	EXPECT_FALSE(longLabel.CanLinkNeighbor(QuorvelExpress::Interface::Unstable::Direction::Down));
}

TEST_F(SkinnedWidgetsTest, IconIsDrawnSixtyPixelsWideWhateverItsFrameAndFocusTurnsTheShadowBlue)
{
	// The two icons come from frames of different sizes, so the scale must make up the difference.
	for (const char* icon : { "play", "icon_timer" })
	{
		SCOPED_TRACE(icon);
		IconTextButton button(icon, "Resume");
		const Quorvel::Graphics::Sprite& drawn = button.GetIcon();
		// Drawn width is frame width times scale. For example, a 120-pixel frame needs a scale of
		// 0.5.
		EXPECT_NEAR(60.0f, drawn.GetPixelWidth() * drawn.GetScale().x, 0.001f);
		// The caption starts 28 pixels past the 60-pixel icon.
		EXPECT_NEAR(60.0f + 28.0f, button.GetLabel().GetPosition().x, 0.001f);
		EXPECT_EQ(0xFF8B4E06u, button.GetLabel().GetShadowColor().GetColorARGB());
		// Only the focused caption's shadow colour differs from the normal caption's.
		EXPECT_EQ(0xFF3F86ACu, button.GetFocusedLabel().GetShadowColor().GetColorARGB());
	}
}

TEST_F(SkinnedWidgetsTest, DropdownSurvivesAnOutOfRangeSelectionAfterItsReport)
{
	Dropdown dropdown({ "1920x1080 ", "1280x720 " }, 0);
	// An in-range selection is kept and shows visible text.
	dropdown.SetSelectedIndex(1);
	EXPECT_EQ(1u, dropdown.GetSelectedIndex());
	EXPECT_GT(dropdown.GetLabel().GetPixelWidth(), 0);

	// The toolkit reports the index and goes on to show it: the skin must not read past its items.
	dropdown.SetSelectedIndex(7);
	// An out-of-range index gives exactly one report.
	ASSERT_EQ(1u, mReports->Messages().size());
	EXPECT_EQ(0, dropdown.GetLabel().GetPixelWidth()) << "no text rather than a text read past the items";
	// The report was expected, so it is cleared before TearDown checks that none remain.
	mReports->Clear();
}
