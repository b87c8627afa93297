/*
 * Checks how the three screen kinds place the elements added to them and pass events on.
 * SingleColumnScreen and DoubleColumnScreen are built with a spacing and a start point, lay out
 * each element as it is added, and link the rows so that direction events move the global focus. A
 * plain Screen keeps each element at the point it is given and hands every event to each of them.
 * The tests read the results through element positions and GetFocusedElement, and a FocusGuard
 * clears the global focus before the stack elements it could point to are destroyed.
 */
#include "express_test_widgets.h"

#include "quorvel/express/interface/qvx_interface_screen.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ExpressTest;

namespace
{
	// Resets the global focus at scope end; it is declared after the elements, so it runs before
	// they are destroyed and no later test sees a focus on a dead element.
	struct FocusGuard
	{
		~FocusGuard(void) { SetFocusedElement(nullptr); }
	};

	// Records the order in which a screen hands events to its elements.
	class OrderElement : public PlainElement
	{
	public:
		OrderElement(std::vector<std::string>& order, const std::string& name) :
			PlainElement(10, 10), mOrder(order), mName(name) {}
		virtual void OnHandleEvent(const InterfaceEvent& event) override { mOrder.push_back(mName); }

	private:
		std::vector<std::string>& mOrder;
		std::string mName;
	};

	// Compares the element's top-left position with (x, y) exactly.
	bool IsAt(const Element& element, uint16_t x, uint16_t y)
	{
		return element.GetPosition() == InterfacePoint(x, y);
	}
}

TEST(InterfaceScreenTest, SingleColumnPlacesCentredRowsAndLinksThemIntoARing)
{
	// Spacing 10, centre x 960, first row at y 300, and each element is centred on x. Element a is
	// 200 wide, so x = 960 - 100 = 860. The next row starts at 300 + 50 + 10 = 360 for b, then at
	// 360 + 40 + 10 = 410 for c, at x 960 - 150 = 810.
	SingleColumnScreen screen(10, InterfacePoint(960, 300));
	PlainElement a(200, 50);
	PlainElement b(100, 40);
	std::unique_ptr<PlainElement> owned(new PlainElement(300, 20));
	PlainElement& c = *owned;
	screen.AddElement(a);
	screen.AddElement(b);
	// The by-reference and the owning overloads feed the same layout and ring; c stays reachable
	// through the reference taken before the move.
	screen.AddElement(std::move(owned));
	FocusGuard guard;

	EXPECT_TRUE(IsAt(a, 860, 300));
	EXPECT_TRUE(IsAt(b, 910, 360));
	EXPECT_TRUE(IsAt(c, 810, 410)) << "the cursor ended the second row at 410";

	//Focusing the screen focuses its first element and leaves the screen Normal.
	screen.SetState(ElementState::Focused);
	EXPECT_EQ(&a, GetFocusedElement());
	EXPECT_EQ(ElementState::Normal, screen.GetState());

	//Ring navigation: the script of direction events and where the focus is after each.
	struct Step
	{
		InterfaceEventType direction;
		const Element* focused;
	};
	const Step steps[] = {
		{ InterfaceEventType::Up, &c }, //up from the first leads to the last
		{ InterfaceEventType::Down, &a }, //down from the last leads to the first
		{ InterfaceEventType::Down, &b },
		{ InterfaceEventType::Up, &a }, //up from the second leads to the first
		{ InterfaceEventType::Down, &b },
		{ InterfaceEventType::Down, &c },
	};
	for (const Step& step : steps)
	{
		// Each event goes to whatever holds focus at that moment, so the script follows the ring
		// from element to element.
		FocusedElement().HandleEvent(Event(step.direction));
		EXPECT_EQ(step.focused, GetFocusedElement());
		EXPECT_EQ(ElementState::Focused, step.focused->GetState());
	}
	EXPECT_EQ(ElementState::Normal, a.GetState());
	EXPECT_EQ(ElementState::Normal, b.GetState());
}

TEST(InterfaceScreenTest, DoubleColumnPlacesRowsAroundTheCentreAndLinksOnlyTheRightColumn)
{
	// Spacing 20 around x 960: left elements end 10 short of the centre (960 - 10 - 300 = 650) and
	// right ones start 10 past it (970). A row is as tall as its taller element, 60, so row two is
	// at 100 + 60 + 20 = 180.
	DoubleColumnScreen screen(20, InterfacePoint(960, 100));
	PlainElement leftA(300, 40);
	PlainElement rightA(200, 60);
	std::unique_ptr<PlainElement> leftB(new PlainElement(100, 30));
	std::unique_ptr<PlainElement> rightB(new PlainElement(120, 30));
	PlainElement& leftBRef = *leftB;
	PlainElement& rightBRef = *rightB;
	screen.AddElements(leftA, rightA);
	screen.AddElements(std::move(leftB), std::move(rightB));
	FocusGuard guard;

	EXPECT_TRUE(IsAt(leftA, 650, 100));
	EXPECT_TRUE(IsAt(rightA, 970, 100));
	EXPECT_TRUE(IsAt(leftBRef, 850, 180)) << "the taller element of the row sets the next row";
	EXPECT_TRUE(IsAt(rightBRef, 970, 180));

	screen.SetState(ElementState::Focused);
	EXPECT_EQ(&rightA, GetFocusedElement());
	FocusedElement().HandleEvent(Event(InterfaceEventType::Down));
	EXPECT_EQ(&rightBRef, GetFocusedElement());
	FocusedElement().HandleEvent(Event(InterfaceEventType::Down));
	EXPECT_EQ(&rightA, GetFocusedElement());
	// Elements in the left column get no neighbours in either direction tested.
	EXPECT_EQ(nullptr, leftA.GetNeighbor(Direction::Down));
	EXPECT_EQ(nullptr, leftA.GetNeighbor(Direction::Right));
}

TEST(InterfaceScreenTest, ScreenPassesEventsToEveryElementInOrderAndNeverTakesTheMouse)
{
	std::vector<std::string> order;
	Screen screen;
	OrderElement first(order, "first");
	OrderElement second(order, "second");
	std::unique_ptr<OrderElement> third(new OrderElement(order, "third"));
	OrderElement* thirdRaw = third.get();
	screen.AddElement(first, InterfacePoint(5, 6));
	screen.AddElement(std::move(third), InterfacePoint(7, 8));
	screen.AddElement(second, InterfacePoint(9, 10));
	// Adding the same element twice gives it two entries, so it receives each event twice.
	screen.AddElement(second, InterfacePoint(9, 10));
	EXPECT_TRUE(IsAt(first, 5, 6));
	EXPECT_TRUE(IsAt(*thirdRaw, 7, 8));

	screen.HandleEvent(Event(InterfaceEventType::MouseMove, 5, 5));
	EXPECT_EQ((std::vector<std::string>{ "first", "third", "second", "second" }), order);

	//Both entries of an element added twice go; the owned one is deleted.
	order.clear();
	screen.RemoveElement(&second);
	screen.RemoveElement(thirdRaw);
	screen.HandleEvent(Event(InterfaceEventType::Activate));
	EXPECT_EQ(std::vector<std::string>{ "first" }, order);

	screen.SetSize(1000, 1000);
	// Even with a 1000 by 1000 size, no pointer event makes the screen contain the point or leaves
	// it in any state but Normal.
	for (InterfaceEventType type : { InterfaceEventType::MouseMove, InterfaceEventType::MousePress, InterfaceEventType::MouseRelease })
	{
		screen.HandleEvent(Event(type, 10, 10));
		EXPECT_FALSE(screen.ContainsPoint(InterfacePoint(10, 10)));
	}
	EXPECT_EQ(ElementState::Normal, screen.GetState());
}
