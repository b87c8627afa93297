/*
 * Tests the interface Element base: the direction helpers, the single process-wide focused
 * element, point containment, neighbour links, how direction events walk links to the next
 * available element, the mouse and action state machine, and one-time handler setup. Most tests
 * read or change the global focus, so each one declares a FocusGuard after its elements so that no
 * focused pointer outlives its element. PlainElement, UnlinkableElement and NotificationLog come
 * from the shared test widgets. The tests read mElementEvents as the events handed to the widget
 * itself rather than used to move the focus.
 */
#include "express_test_widgets.h"

#include "support/report_recorder.h"
#include "support/test_support.h"

#include "quorvel/core/qv_debug.h"

#include <gtest/gtest.h>

using namespace ExpressTest;

namespace
{
	// Declared after the elements of a test, so it clears the process-wide focus before they are destroyed.
	struct FocusGuard
	{
		~FocusGuard(void) { SetFocusedElement(nullptr); }
	};

	// Counts the state changes an element sees.
	class CountingElement : public PlainElement
	{
	public:
		CountingElement(void) :
			PlainElement(100, 40) {}
		int mStateChanges = 0;
		// Counts every call, then forwards to Element's handler so the state change itself still
		// takes effect.
		virtual void OnStateChange(const ElementState& state) override
		{
			++mStateChanges;
			Element::OnStateChange(state);
		}
	};
}

TEST(InterfaceElementTest, DirectionHelpersMapBothWaysAndReportOutOfRangeValues)
{
	// Indices 0 to 3 map to Up, Down, Left and Right. The loop also casts each index to an
	// InterfaceEventType, which relies on the first four event types being the same directions in
	// the same order.
	const Direction directions[4] = { Direction::Up, Direction::Down, Direction::Left, Direction::Right };
	const Direction opposites[4] = { Direction::Down, Direction::Up, Direction::Right, Direction::Left };
	for (size_t index = 0; index < 4; ++index)
	{
		EXPECT_EQ(index, DirectionToIndex(directions[index]));
		EXPECT_EQ(directions[index], IndexToDirection(index));
		EXPECT_EQ(opposites[index], OppositeDirection(directions[index]));
		EXPECT_TRUE(Event(static_cast<InterfaceEventType>(index)).IsDirection(directions[index]));
	}
	EXPECT_FALSE(Event(InterfaceEventType::Activate).IsDirection(Direction::Up));

	ReportRecorder reports;
	// An out-of-range direction maps to index 4, one past the valid range, and reports. Each of
	// the three bad calls adds exactly one report, in call order.
	EXPECT_EQ(4u, DirectionToIndex(static_cast<Direction>(7)));
	IndexToDirection(4);
	// The opposite of an unknown direction falls back to Up.
	EXPECT_EQ(Direction::Up, OppositeDirection(static_cast<Direction>(9)));
	ASSERT_EQ(3u, reports.Messages().size());
	EXPECT_EQ("qvxError: Invalid/unhandled direction!", reports.Messages()[0]);
	EXPECT_EQ(0u, reports.Messages()[1].rfind("qvxError:", 0));
	EXPECT_EQ("qvxError: Unhandled case for direction.", reports.Messages()[2]);
}

TEST(InterfaceElementTest, FocusMovesBetweenElementsAndSettingTheSameStateChangesNothing)
{
	CountingElement a;
	CountingElement b;
	FocusGuard guard;

	EXPECT_EQ(ElementState::Normal, a.GetState());
	// Setting the state the element already has does not call OnStateChange.
	a.SetState(ElementState::Normal);
	EXPECT_EQ(0, a.mStateChanges) << "the state it already has";
	EXPECT_EQ(nullptr, GetFocusedElement());

	a.SetState(ElementState::Focused);
	EXPECT_EQ(&a, GetFocusedElement());
	// Focusing b takes the focus from a, which drops back to Normal.
	b.SetState(ElementState::Focused);
	EXPECT_EQ(&b, GetFocusedElement());
	EXPECT_EQ(ElementState::Normal, a.GetState()) << "the element that lost the focus";

	//Leaving Focused for another state keeps the focus where it is.
	a.SetState(ElementState::Pressed);
	EXPECT_EQ(&b, GetFocusedElement());
	b.SetState(ElementState::Pressed);
	EXPECT_EQ(&b, &FocusedElement()) << "a pressed element stays the focused one";

	// Clearing the focus returns the element that held it to Normal, even from Pressed.
	SetFocusedElement(nullptr);
	EXPECT_EQ(ElementState::Normal, b.GetState());
	EXPECT_EQ(nullptr, GetFocusedElement());

	//Without a focus the checked form reports, and hands back a stand-in that ignores events.
	ReportRecorder reports;
	// With no focus, FocusedElement still returns a reference, to a Hidden element, after one
	// report; events sent to that element change nothing.
	Element& standIn = FocusedElement();
	standIn.HandleEvent(Event(InterfaceEventType::Activate));
	EXPECT_EQ(ElementState::Hidden, standIn.GetState());
	EXPECT_EQ(std::vector<std::string>{ "qvxError: theFocusedElement is currently unset." }, reports.Messages());
}

TEST(InterfaceElementTest, RectangleIsStrictOnEveryEdgeAndPositionsKeepSixteenBits)
{
	PlainElement element(200, 50);
	// The rectangle spans x 100 to 300 and y 300 to 350. A point counts only when it is strictly
	// inside, so every case on an edge is outside.
	element.SetPosition(100, 300);
	struct Case
	{
		uint16_t x;
		uint16_t y;
		bool inside;
	};
	const Case cases[] = {
		{ 101, 301, true },
		{ 299, 349, true },
		{ 100, 320, false },
		{ 300, 320, false },
		{ 150, 300, false },
		{ 150, 350, false },
	};
	for (const Case& test : cases)
	{
		EXPECT_EQ(test.inside, element.ContainsPoint(InterfacePoint(test.x, test.y))) << test.x << ", " << test.y;
	}

	//x + width is not wrapped in 16 bits.
	element.SetPosition(65500, 10);
	// 65500 + 200 = 65700 is compared without wrapping to 16 bits, so 65535 lies inside; a wrapped
	// right edge of 164 would put it outside.
	EXPECT_TRUE(element.ContainsPoint(InterfacePoint(65535, 20)));

	PlainElement empty(0, 40);
	// With zero width no x can lie strictly between left and right, so the element contains no
	// point.
	EXPECT_FALSE(empty.ContainsPoint(InterfacePoint(0, 20)));
	EXPECT_FALSE(empty.ContainsPoint(InterfacePoint(1, 1)));

	//A negative root position is reported and truncated towards zero in 16 bits.
	ReportRecorder reports;
	empty.GetRootList().SetPosition(-3.5f, 7.9f);
	const InterfacePoint position = empty.GetPosition();
	// -3.5 truncates to -3, which in 16 bits is 65536 - 3 = 65533.
	EXPECT_EQ(65533, position.x);
	EXPECT_EQ(7, position.y);
	EXPECT_EQ(std::vector<std::string>{ "qvCastingError: Signed value is less than 0 going to unsigned-value." }, reports.Messages());
}

TEST(InterfaceElementTest, LinksSetBackLinksOnlyWhereNoneExistAndRefusedLinksOnlyWarn)
{
	PlainElement a(10, 10);
	PlainElement b(10, 10);
	PlainElement c(10, 10);
	// Linking c down to b also gives b an Up back-link to c.
	c.LinkNeighbor(Direction::Down, &b);
	// b already has an Up link, so this call sets only a's Down link.
	a.LinkNeighbor(Direction::Down, &b);
	EXPECT_EQ(&b, a.GetNeighbor(Direction::Down));
	EXPECT_EQ(&c, b.GetNeighbor(Direction::Up)) << "B's existing Up link stays";

	//Clearing a link leaves the former neighbour's back-link.
	a.LinkNeighbor(Direction::Down, nullptr);
	EXPECT_EQ(nullptr, a.GetNeighbor(Direction::Down));
	EXPECT_EQ(&c, b.GetNeighbor(Direction::Up));

	TestSupport::ScopedTemporaryDirectory directory;
	// The link warnings go to this log file, opened only around the two calls, so the file holds
	// just those two lines joined without a separator.
	Quorvel::Core::Debug::OpenLogFile(directory.GetPath() + "link.log");
	UnlinkableElement label;
	// The label refuses its own link, and a's link to the label is refused too, so an unlinkable
	// element ends up with no link either way. The numbers in the warnings are the indices of Left
	// and Right.
	label.LinkNeighbor(Direction::Left, &a);
	a.LinkNeighbor(Direction::Right, &label);
	Quorvel::Core::Debug::CloseLogFile();
	EXPECT_EQ(nullptr, label.GetNeighbor(Direction::Left));
	EXPECT_EQ(nullptr, a.GetNeighbor(Direction::Right));
	EXPECT_EQ("qvxWarning: Attempting to link neighbor in direction(2) - cannot perform link."
			  "qvxWarning: Attempting to link neighbor in direction(3) - cannot perform link.",
		TestSupport::ReadWholeFile(directory.GetPath() + "link.log"));
}

TEST(InterfaceElementTest, DirectionEventsSkipUnavailableNeighboursOrReachTheWidget)
{
	struct Case
	{
		const char* name;
		ElementState middleState;
		bool hasEnd;
		const char* focusedAfter; //"a", "b" or "c"
		size_t elementEventsOfA;
	};
	// The focused a receives Down. A Disabled or Hidden b is passed over to c, and when nothing
	// lies past an unavailable b the focus stays on a. In every case a has a Down link, so the
	// event never reaches a's own widget.
	const Case cases[] = {
		{ "available neighbour", ElementState::Normal, true, "b", 0 },
		{ "disabled neighbour skipped", ElementState::Disabled, true, "c", 0 },
		{ "hidden neighbour skipped", ElementState::Hidden, true, "c", 0 },
		{ "nothing available behind a link", ElementState::Disabled, false, "a", 0 },
	};
	for (const Case& test : cases)
	{
		PlainElement a(10, 10);
		PlainElement b(10, 10);
		PlainElement c(10, 10);
		FocusGuard guard;
		a.LinkNeighbor(Direction::Down, &b);
		if (true == test.hasEnd)
		{
			b.LinkNeighbor(Direction::Down, &c);
		}
		b.SetState(test.middleState);
		a.SetState(ElementState::Focused);
		a.HandleEvent(Event(InterfaceEventType::Down, 500, 500));
		// Maps the case's letter to the element expected to hold the focus afterwards.
		Element* expected = ('a' == test.focusedAfter[0]) ? static_cast<Element*>(&a) : ('b' == test.focusedAfter[0]) ? static_cast<Element*>(&b)
																													  : static_cast<Element*>(&c);
		EXPECT_EQ(expected, GetFocusedElement()) << test.name;
		EXPECT_EQ(ElementState::Focused, expected->GetState()) << test.name;
		EXPECT_EQ(test.elementEventsOfA, a.mElementEvents.size()) << test.name << ": a Down link exists";
	}

	//No links on the axis: Left and Right go to the widget; a Left link to a disabled element stops Right too.
	PlainElement slider(10, 10);
	PlainElement disabled(10, 10);
	FocusGuard guard;
	// With no Left or Right link, the slider's own widget gets both events.
	slider.SetState(ElementState::Focused);
	slider.HandleEvent(Event(InterfaceEventType::Left));
	slider.HandleEvent(Event(InterfaceEventType::Right));
	EXPECT_EQ((std::vector<InterfaceEventType>{ InterfaceEventType::Left, InterfaceEventType::Right }), slider.mElementEvents);
	slider.mElementEvents.clear();
	// A single Left link to a disabled element is enough to keep Right from reaching the widget.
	// The walk finds nothing, so the focus stays on the slider.
	slider.LinkNeighbor(Direction::Left, &disabled);
	disabled.SetState(ElementState::Disabled);
	slider.HandleEvent(Event(InterfaceEventType::Right));
	EXPECT_TRUE(slider.mElementEvents.empty());
	EXPECT_EQ(&slider, GetFocusedElement());
}

TEST(InterfaceElementTest, RingOfUnavailableElementsThatMissesTheStartEndsTheWalk)
{
	PlainElement start(10, 10);
	PlainElement first(10, 10);
	PlainElement second(10, 10);
	PlainElement third(10, 10);
	FocusGuard guard;
	// first, second and third form a ring that start leads into but that never links back to
	// start, and all three are unavailable.
	start.LinkNeighbor(Direction::Right, &first);
	first.LinkNeighbor(Direction::Right, &second);
	second.LinkNeighbor(Direction::Right, &third);
	third.LinkNeighbor(Direction::Right, &first);
	first.SetState(ElementState::Disabled);
	second.SetState(ElementState::Hidden);
	third.SetState(ElementState::Disabled);
	start.SetState(ElementState::Focused);
	// The walk has to stop while circling the ring and leave the focus on start.
	start.HandleEvent(Event(InterfaceEventType::Right));
	EXPECT_EQ(&start, GetFocusedElement());

	//A ring through the start comes back to it.
	PlainElement other(10, 10);
	// The Up chain runs start, other, start. The walk passes the disabled other and reaches start
	// again, leaving both the focus and start's state unchanged.
	other.LinkNeighbor(Direction::Up, &start);
	start.LinkNeighbor(Direction::Up, &other);
	other.SetState(ElementState::Disabled);
	start.HandleEvent(Event(InterfaceEventType::Up));
	EXPECT_EQ(&start, GetFocusedElement());
	EXPECT_EQ(ElementState::Focused, start.GetState());
}

TEST(InterfaceElementTest, StateMachineFollowsTheTableForMouseAndActions)
{
	NotificationLog log;
	PlainElement element(200, 50);
	// The element is at 100,100 with size 200 by 50, and every event uses y 120. So x 50 is
	// outside, while x 150 and 160 are inside.
	element.SetPosition(100, 100);
	// Watch installs handlers with handle 7, so an activation logs the interface handler, the
	// function handler and the callback, in that order.
	log.Watch(element, 7, "element");
	PlainElement other(10, 10);
	FocusGuard guard;
	// other holds the focus first, so the element starts Normal and the first move inside is what
	// focuses it.
	other.SetState(ElementState::Focused);

	struct Step
	{
		const char* name;
		InterfaceEventType type;
		uint16_t x;
		ElementState after;
		std::vector<std::string> notifications;
	};
	// Steps run in order on one element, each starting from the state the previous step left. A
	// move out while pressed drops to Focused, and Activate from Focused presses and notifies. A
	// second Activate returns to Focused without notifying. A release or a press outside leaves
	// Focused unchanged, and Back ends a press.
	const Step steps[] = {
		{ "move outside", InterfaceEventType::MouseMove, 50, ElementState::Normal, {} },
		{ "move inside", InterfaceEventType::MouseMove, 150, ElementState::Focused, {} },
		{ "press inside", InterfaceEventType::MousePress, 150, ElementState::Pressed, {} },
		{ "move inside while pressed", InterfaceEventType::MouseMove, 160, ElementState::Pressed, {} },
		{ "move outside while pressed", InterfaceEventType::MouseMove, 50, ElementState::Focused, {} },
		{ "activate", InterfaceEventType::Activate, 50, ElementState::Pressed, { "handler 0 7", "function 7", "callback element" } },
		{ "activate again", InterfaceEventType::Activate, 50, ElementState::Focused, {} },
		{ "release outside", InterfaceEventType::MouseRelease, 50, ElementState::Focused, {} },
		{ "press outside", InterfaceEventType::MousePress, 50, ElementState::Focused, {} },
		{ "press inside", InterfaceEventType::MousePress, 150, ElementState::Pressed, {} },
		{ "back", InterfaceEventType::Back, 150, ElementState::Focused, {} },
	};
	for (const Step& step : steps)
	{
		element.HandleEvent(Event(step.type, step.x, 120));
		EXPECT_EQ(step.after, element.GetState()) << step.name << ": " << StateName(element.GetState());
		EXPECT_EQ(step.notifications, log.Take()) << step.name;
	}

	//A move inside does not focus while the focused element is pressed.
	other.SetState(ElementState::Focused);
	other.SetState(ElementState::Pressed);
	element.HandleEvent(Event(InterfaceEventType::MouseMove, 150, 120));
	EXPECT_EQ(ElementState::Normal, element.GetState());

	//Hidden and disabled elements ignore every event.
	for (ElementState state : { ElementState::Hidden, ElementState::Disabled })
	{
		// Each unavailable state is set and then sent every kind of event inside the rectangle;
		// the state must not move and nothing may be logged.
		element.SetState(state);
		for (InterfaceEventType type : { InterfaceEventType::MouseMove, InterfaceEventType::MousePress, InterfaceEventType::MouseRelease,
				 InterfaceEventType::Activate })
		{
			element.HandleEvent(Event(type, 150, 120));
		}
		EXPECT_EQ(state, element.GetState());
	}
	EXPECT_TRUE(log.Take().empty());
}

TEST(InterfaceElementTest, HandlersAreSetOnceAndTheHandleCannotChange)
{
	NotificationLog log;
	PlainElement element(10, 10);
	ReportRecorder reports;
	// The second call is refused, but its handle 4 still replaces 3, and the mismatch is reported
	// as well.
	element.SetInterfaceHandler(&log, 3);
	element.SetInterfaceHandler(&log, 4);
	//The refused handle was stored all the same: 4 is now the one to match.
	element.SetFunctionHandler([](unsigned int) {}, 4);
	element.SetFunctionHandler([](unsigned int) {}, 4);
	element.SetFunctionCallback([]() {});
	element.SetFunctionCallback([]() {});
	const std::vector<std::string> expected = {
		"qvxError: ?? The InterfaceHandler has already been set on this Element.",
		"qvxError: Expected elementHandle 4 to match previous elementHandle: 3.",
		"qvxError: ?? The FunctionHandler has already been set on this Element.",
		"qvxError: ?? The FunctionCallback has already been set on this Element.",
	};
	EXPECT_EQ(expected, reports.Messages());
	EXPECT_EQ(4u, element.GetElementHandle());
}
