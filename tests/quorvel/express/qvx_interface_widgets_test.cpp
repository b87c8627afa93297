/*
 * Drives each widget kind through scripted events and checks its state, its value and the
 * notifications it sends. The widgets are the probe types used throughout these tests.
 * NotificationLog collects what their handler, function and callback report, and RunScript takes
 * the log after every event, so each step sees only its own entries. The global typing flag and
 * the global focus are read directly, and a FocusGuard clears the focus at the end of each test.
 * The last test renders a Label in a GL context and checks pixel brightness and a warning in the
 * debug log file.
 */
#include "express_test_widgets.h"

#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/express/interface/qvx_interface_label.h"

#include "support/graphics_fixture.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/graphics/qv_text.h"

#include <gtest/gtest.h>

using namespace ExpressTest;

namespace
{
	// Clears the global focus when the test ends, before its widgets are destroyed.
	struct FocusGuard
	{
		~FocusGuard(void) { SetFocusedElement(nullptr); }
	};

	// One event of a script and what must hold after it.
	struct Step
	{
		const char* name;
		InterfaceEvent event;
		ElementState after;
		std::vector<std::string> notifications;
	};

	// Feeds the steps in order; log.Take empties the log, so a step that notifies nothing expects
	// an empty vector rather than what earlier steps left.
	void RunScript(Element& element, NotificationLog& log, const std::vector<Step>& steps)
	{
		for (const Step& step : steps)
		{
			element.HandleEvent(step.event);
			EXPECT_EQ(step.after, element.GetState()) << step.name << ": " << StateName(element.GetState());
			EXPECT_EQ(step.notifications, log.Take()) << step.name;
		}
	}

	// The three entries, in this order, that one activation of an element watched with
	// Watch(element, 1, "w") leaves in the log.
	const std::vector<std::string> kNotified = { "handler 0 1", "function 1", "callback w" };
}

TEST(InterfaceWidgetsTest, ButtonActivatesOnEnterAndReleaseInsideWhateverItsState)
{
	NotificationLog log;
	ProbeButton button(200, 50);
	button.SetPosition(100, 100);
	log.Watch(button, 1, "w");
	FocusGuard guard;
	// The script starts from Focused, so the first Activate presses the button and notifies.
	button.SetState(ElementState::Focused);

	// A release outside the 200 by 50 box at (100, 100) keeps it Pressed without notifying; only a
	// release inside notifies, and the later move outside drops it back to Focused.
	RunScript(button, log, {
							   { "enter", Event(InterfaceEventType::Activate, 0, 0), ElementState::Pressed, kNotified },
							   { "escape released", Event(InterfaceEventType::Back, 0, 0), ElementState::Focused, {} },
							   { "press inside", Event(InterfaceEventType::MousePress, 150, 120), ElementState::Pressed, {} },
							   { "release outside", Event(InterfaceEventType::MouseRelease, 10, 10), ElementState::Pressed, {} },
							   { "release inside", Event(InterfaceEventType::MouseRelease, 150, 120), ElementState::Pressed, kNotified },
							   { "move outside", Event(InterfaceEventType::MouseMove, 10, 10), ElementState::Focused, {} },
						   });
	EXPECT_EQ(&button, GetFocusedElement());

	//A focused button that is disabled still activates on Enter.
	button.SetState(ElementState::Disabled);
	button.HandleEvent(Event(InterfaceEventType::Activate));
	EXPECT_EQ(kNotified, log.Take());
	EXPECT_EQ(ElementState::Pressed, button.GetState());
}

TEST(InterfaceWidgetsTest, CheckboxFlipsBeforeNotifyingAndEndsFocused)
{
	NotificationLog log;
	ProbeCheckbox checkbox(200, 40);
	checkbox.SetPosition(0, 0);
	// The callback reads IsChecked, so its entry shows whether the flip happened before the
	// notification.
	checkbox.SetFunctionCallback([&]() { log.Add(checkbox.IsChecked() ? "seen checked" : "seen unchecked"); });
	FocusGuard guard;
	EXPECT_TRUE(checkbox.IsChecked());

	checkbox.HandleEvent(Event(InterfaceEventType::Activate));
	EXPECT_FALSE(checkbox.IsChecked());
	EXPECT_EQ(std::vector<std::string>{ "seen unchecked" }, log.Take());
	EXPECT_EQ(ElementState::Focused, checkbox.GetState());

	// A release at (20, 20), inside the 200 by 40 box at the origin, toggles the checkbox back
	// just as Activate does, with no press before it.
	checkbox.HandleEvent(Event(InterfaceEventType::MouseRelease, 20, 20));
	EXPECT_TRUE(checkbox.IsChecked());
	EXPECT_EQ(std::vector<std::string>{ "seen checked" }, log.Take());

	checkbox.SetChecked(false);
	EXPECT_FALSE(checkbox.IsChecked());
	// SetChecked changes the value without calling the callback.
	EXPECT_TRUE(log.Take().empty());
}

TEST(InterfaceWidgetsTest, SliderClampsStepsAndTakesPressesAndDragsInsideOnly)
{
	NotificationLog log;
	ProbeSlider slider(200, 40);
	slider.SetPosition(100, 100);
	log.Watch(slider, 1, "w");
	FocusGuard guard;
	EXPECT_FLOAT_EQ(1.0f, slider.GetValue());

	slider.SetValue(1.7f);
	// SetValue clamps to the range 0 to 1: 1.7 becomes 1 and -0.2 becomes 0.
	EXPECT_EQ(1.0f, slider.GetValue());
	slider.SetValue(-0.2f);
	EXPECT_EQ(0.0f, slider.GetValue());

	slider.SetState(ElementState::Focused);
	// Starting from 0, five Right steps reach 0.25, so each step adds 0.05, and none of them
	// notifies.
	for (int step = 0; step < 5; ++step)
	{
		slider.HandleEvent(Event(InterfaceEventType::Right));
	}
	EXPECT_NEAR(0.25f, slider.GetValue(), 1e-6f);
	EXPECT_TRUE(log.Take().empty()) << "steps do not notify";

	// The press x maps across the 200-wide box at x 100: (150 - 100) / 200 = 0.25. That is already
	// the value, yet the press still notifies.
	slider.HandleEvent(Event(InterfaceEventType::MousePress, 150, 120));
	EXPECT_EQ(0.25f, slider.GetValue());
	EXPECT_EQ(kNotified, log.Take());
	EXPECT_EQ(ElementState::Pressed, slider.GetState());

	//While pressed Left and Right reach the slider; a drag outside is dropped and keeps it pressed.
	slider.HandleEvent(Event(InterfaceEventType::MouseDrag, 250, 120));
	// (250 - 100) / 200 = 0.75; x 400 is past the box's right edge at 300, so that drag is
	// ignored.
	EXPECT_EQ(0.75f, slider.GetValue());
	EXPECT_EQ(kNotified, log.Take());
	slider.HandleEvent(Event(InterfaceEventType::MouseDrag, 400, 120));
	EXPECT_EQ(0.75f, slider.GetValue());
	EXPECT_EQ(ElementState::Pressed, slider.GetState());
	EXPECT_TRUE(log.Take().empty());

	slider.SetValue(1.0f);
	// At 1, a Right step stays clamped at 1.
	slider.HandleEvent(Event(InterfaceEventType::Right));
	EXPECT_EQ(1.0f, slider.GetValue());
}

TEST(InterfaceWidgetsTest, TextboxTypesWhilePressedWithinItsLimitAndFilter)
{
	NotificationLog log;
	ProbeTextbox textbox(300, 40, log, "name");
	textbox.SetPosition(0, 0);
	PlainElement above(10, 10);
	// Gives the textbox an Up neighbour, so the later Up event has somewhere to move focus; the
	// test shows focus stays while typing.
	textbox.LinkNeighbor(Direction::Up, &above);
	FocusGuard guard;
	// A maximum of 16 keeps at most 15 characters: the sixteenth one typed is dropped.
	textbox.SetMaximumLength(16);

	EXPECT_FALSE(theTypingIsActive);
	textbox.HandleEvent(Event(InterfaceEventType::MouseMove, 10, 10));
	EXPECT_FALSE(theTypingIsActive) << "focused is not typing";
	// Only the press makes the textbox Pressed and starts typing; the earlier move just focuses
	// it.
	textbox.HandleEvent(Event(InterfaceEventType::MousePress, 10, 10));
	EXPECT_EQ(ElementState::Pressed, textbox.GetState());
	EXPECT_TRUE(theTypingIsActive);

	const std::string typed = "ABCDEFGHIJKLMNOP";
	for (char character : typed)
	{
		textbox.HandleEvent(Event(InterfaceEventType::TypedCharacter, 10, 10, std::string(1, character)));
	}
	EXPECT_EQ("ABCDEFGHIJKLMNO", textbox.GetText());
	const std::vector<std::string> changes = log.Take();
	ASSERT_EQ(16u, changes.size()) << "the dropped 16th still tells";
	EXPECT_EQ("text name ABCDEFGHIJKLMNO", changes.back());

	//Arrows and pointer moves do not end typing; Enter does.
	textbox.HandleEvent(Event(InterfaceEventType::Up));
	textbox.HandleEvent(Event(InterfaceEventType::MouseMove, 500, 500));
	textbox.HandleEvent(Event(InterfaceEventType::MouseRelease, 500, 500));
	EXPECT_EQ(ElementState::Pressed, textbox.GetState());
	EXPECT_EQ(&textbox, GetFocusedElement());
	textbox.HandleEvent(Event(InterfaceEventType::Activate));
	EXPECT_EQ(ElementState::Focused, textbox.GetState());
	EXPECT_FALSE(theTypingIsActive);

	ReportRecorder reports;
	// A 16-character text breaks the limit and reports an error, yet the text is still stored.
	textbox.SetText("0123456789ABCDEF");
	EXPECT_EQ(std::vector<std::string>{ "qvError: The provided string is larger than the maximum length allowed." }, reports.Messages());
	EXPECT_EQ("0123456789ABCDEF", textbox.GetText());
	log.Take();

	//Alphanumeric only: a space and a point are dropped, backspace still erases, down to nothing.
	textbox.SetMaximumLength(0);
	textbox.SetAlphanumericOnly(true);
	textbox.SetText("ab");
	// Activate on a Focused textbox starts typing again, as the press did.
	textbox.HandleEvent(Event(InterfaceEventType::Activate));
	EXPECT_EQ(ElementState::Pressed, textbox.GetState());
	log.Take();
	for (const char* text : { " ", ".", "\b", "\b", "\b" })
	{
		textbox.HandleEvent(Event(InterfaceEventType::TypedCharacter, 0, 0, text));
	}
	// Each typed event notifies with the current text even when the character is rejected; the
	// third backspace on empty text leaves it empty.
	EXPECT_EQ((std::vector<std::string>{ "text name ab", "text name ab", "text name a", "text name ", "text name " }), log.Take());
	// Back ends typing, as Activate does.
	textbox.HandleEvent(Event(InterfaceEventType::Back));
	EXPECT_FALSE(theTypingIsActive);
}

TEST(InterfaceWidgetsTest, DropdownOpensSelectsAndClosesByMouseAndKeyboard)
{
	NotificationLog log;
	// Items low, medium and high with 0 selected, in a 300 by 40 box placed at (100, 200).
	ProbeDropdown dropdown({ "low", "medium", "high" }, 0, 300, 40, log, "quality");
	dropdown.SetPosition(100, 200);
	log.Watch(dropdown, 1, "w");
	FocusGuard guard;

	//Open by a press on the closed box: one notification; the release does nothing and the list stays open.
	RunScript(dropdown, log, {
								 { "press on the box", Event(InterfaceEventType::MousePress, 150, 220), ElementState::Pressed, kNotified },
								 { "release", Event(InterfaceEventType::MouseRelease, 150, 220), ElementState::Pressed, {} },
								 { "move to row 1", Event(InterfaceEventType::MouseMove, 150, 250), ElementState::Pressed, { "selection quality 0 highlight 1" } },
								 { "move within row 1", Event(InterfaceEventType::MouseMove, 160, 255), ElementState::Pressed, {} },
								 { "drag to row 2", Event(InterfaceEventType::MouseDrag, 150, 300), ElementState::Pressed, { "selection quality 0 highlight 2" } },
								 { "press in the list", Event(InterfaceEventType::MousePress, 150, 300), ElementState::Pressed, {} },
								 { "release below the list", Event(InterfaceEventType::MouseRelease, 150, 320), ElementState::Pressed, {} },
								 { "release on row 2", Event(InterfaceEventType::MouseRelease, 150, 281), ElementState::Focused, { "selection quality 2 highlight 2" } },
							 });
	// The release at y 281 landed on row 2 and chose it; the earlier release at y 320 was below
	// the list and changed nothing.
	EXPECT_EQ(2u, dropdown.GetSelectedIndex());

	//Enter opens and notifies twice; arrows move the selection within the ends; Enter again closes silently.
	const std::vector<std::string> twice = { "handler 0 1", "function 1", "callback w", "handler 0 1", "function 1", "callback w" };
	// The selection is 2 after the mouse script, so the first Down is already at the end.
	RunScript(dropdown, log, {
								 { "enter opens", Event(InterfaceEventType::Activate), ElementState::Pressed, twice },
								 { "down at the end", Event(InterfaceEventType::Down), ElementState::Pressed, {} },
								 { "up", Event(InterfaceEventType::Up), ElementState::Pressed, { "selection quality 1 highlight 1" } },
								 { "up", Event(InterfaceEventType::Up), ElementState::Pressed, { "selection quality 0 highlight 0" } },
								 { "up at the start", Event(InterfaceEventType::Up), ElementState::Pressed, {} },
								 { "enter closes", Event(InterfaceEventType::Activate), ElementState::Focused, {} },
							 });

	//Selecting the selected row closes without a selection change; a press outside the open list closes it.
	RunScript(dropdown, log, {
								 { "press on the box", Event(InterfaceEventType::MousePress, 150, 220), ElementState::Pressed, kNotified },
								 { "press on row 0", Event(InterfaceEventType::MousePress, 150, 210), ElementState::Pressed, {} },
								 { "release on row 0", Event(InterfaceEventType::MouseRelease, 150, 215), ElementState::Focused, {} },
								 { "press on the box", Event(InterfaceEventType::MousePress, 150, 220), ElementState::Pressed, kNotified },
								 { "press below the list", Event(InterfaceEventType::MousePress, 150, 320), ElementState::Focused, {} },
							 });
	// Index 0 here comes from the keyboard Up steps; neither mouse close changed it.
	EXPECT_EQ(0u, dropdown.GetSelectedIndex());

	dropdown.SetSelectedIndex(0);
	EXPECT_EQ(std::vector<std::string>{ "selection quality 0 highlight 0" }, log.Take()) << "the same index still tells";
}

TEST(InterfaceWidgetsTest, DropdownChecksItsItemsAndIndices)
{
	NotificationLog log;
	ReportRecorder reports;
	// One item is too few, and index 2 is past the last of two items; each reports once, and
	// SetSelectedIndex(5) adds its own error.
	ProbeDropdown single({ "only" }, 0, 100, 20, log, "a");
	ProbeDropdown outOfRange({ "one", "two" }, 2, 100, 20, log, "b");
	outOfRange.SetSelectedIndex(5);
	const std::vector<std::string> expected = {
		"qvxError: A dropdown must contain at least two items.",
		"qvxError: The selectedIndex(2) is out of range, expected 0 to 1.",
		"qvxExternalError: Invalid paramater selectedIndex is our of range.",
	};
	EXPECT_EQ(expected, reports.Messages());
}

TEST(InterfaceWidgetsTest, LabelRefusesLinksAndTheMouseAndShowsItsStateColours)
{
	// A Core32 GL context of 200 by 100 backs Render and ReadWindowPixels.
	GraphicsContext context(200, 100, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	TestSupport::ScopedTemporaryDirectory directory;
	// Warnings from LinkNeighbor go to this log file, which is read back after CloseLogFile.
	Quorvel::Core::Debug::OpenLogFile(directory.GetPath() + "label.log");
	{
		Label label("Skid");
		PlainElement other(10, 10);
		// All four directions are refused, and each call leaves the neighbour null.
		for (size_t index = 0; index < 4; ++index)
		{
			label.LinkNeighbor(IndexToDirection(index), &other);
			EXPECT_EQ(nullptr, label.GetNeighbor(IndexToDirection(index)));
		}
		EXPECT_FALSE(label.ContainsPoint(InterfacePoint(1, 1)));
		// ContainsPoint is false even for (1, 1), and the label reports a width of 0.
		EXPECT_EQ(0, label.GetWidth());

		//Normal white, then Disabled dark grey, over a black screen.
		const int expectedLevels[2] = { 255, 64 };
		const ElementState states[2] = { ElementState::Normal, ElementState::Disabled };
		for (int index = 0; index < 2; ++index)
		{
			label.SetState(states[index]);
			context.ClearScreen(0.0f, 0.0f, 0.0f);
			qvImplementation::Renderer::BeginRender2D();
			label.Render();
			qvImplementation::Renderer::EndRender2D();
			const PixelImage image = ReadWindowPixels(200, 100);
			int brightest = 0;
			// Takes the brightest red channel in the top-left 80 by 40 pixels; it must be within 2
			// of the expected level for the state.
			for (int y = 0; y < 40; ++y)
			{
				for (int x = 0; x < 80; ++x)
				{
					brightest = std::max(brightest, static_cast<int>(image.At(x, y)[0]));
				}
			}
			EXPECT_NEAR(expectedLevels[index], brightest, 2) << StateName(states[index]);
		}
	}
	// The file is closed before it is read, so the read sees the finished file.
	Quorvel::Core::Debug::CloseLogFile();
	const std::string log = TestSupport::ReadWholeFile(directory.GetPath() + "label.log");
	EXPECT_NE(std::string::npos, log.find("qvxWarning: Attempting to link neighbor in direction(3) - cannot perform link."));
}
