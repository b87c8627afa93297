/*
 * Keeps a list of child elements, each with an optional owning pointer, and passes render and
 * event calls to them in the order they were added. SingleColumnScreen and DoubleColumnScreen work
 * out each position from a cursor that only moves down. They then hand the element to the base
 * AddElement and chain it into a column with LinkColumn. Both remember the first linked element,
 * and focusing the screen moves the focus onto it.
 */
#include "quorvel/express/interface/qvx_interface_screen.h"

#include "quorvel/core/qv_error.h"

#include <algorithm>
#include <utility>

namespace
{
	using QuorvelExpress::Interface::Unstable::Direction;
	using QuorvelExpress::Interface::Unstable::Element;

	// Appends the element to a column: the last element links Down to it and the first Up to it. A link sets the
	// back-link only where none exists, so the column becomes a ring.
	void LinkColumn(Element*& first, Element*& last, Element& element)
	{
		// On the first call both pointers are set together, so after that both are non-null.
		if (nullptr != first && nullptr != last)
		{
			// Example with A, B, C added in turn: adding C links B Down to C and A Up to C, so Up
			// from the top wraps to the bottom.
			last->LinkNeighbor(Direction::Down, &element);
			first->LinkNeighbor(Direction::Up, &element);
			// Only the tail moves; first stays at the top of the column for the Up wrap and for
			// focus.
			last = &element;
			return;
		}

		// A half-set pair means the caller passed mismatched pointers; the branch above never
		// leaves one.
		qv_error_if(nullptr != first, "qvxInternalError: Expected both first and last to be null at same time.");
		qv_error_if(nullptr != last, "qvxInternalError: Expected both first and last to be null at same time.");
		first = &element;
		last = &element;
	}
}

QuorvelExpress::Interface::Unstable::Screen::Screen(void) :
	Element(),
	mEntries()
{
}

QuorvelExpress::Interface::Unstable::Screen::~Screen(void)
{
	// Clearing destroys each entry's owning pointer, deleting owned children; unowned ones are
	// left alone.
	mEntries.clear();
}

void QuorvelExpress::Interface::Unstable::Screen::AddElement(Element& element, const InterfacePoint& position)
{
	element.SetPosition(position.x, position.y);
	// The owning pointer stays empty, so dropping this entry never deletes the element.
	mEntries.push_back(Entry{ &element, nullptr });
}

void QuorvelExpress::Interface::Unstable::Screen::AddElement(std::unique_ptr<Element>&& element, const InterfacePoint& position)
{
	element->SetPosition(position.x, position.y);
	// The raw pointer is read before the move, since the unique_ptr is empty afterwards.
	Element* raw = element.get();
	mEntries.push_back(Entry{ raw, std::move(element) });
}

void QuorvelExpress::Interface::Unstable::Screen::RemoveElement(Element* element)
{
	// Matching is by address. A pointer that is on no entry, null included, leaves the list
	// unchanged.
	mEntries.remove_if([element](const Entry& entry) { return entry.element == element; });
}

void QuorvelExpress::Interface::Unstable::Screen::OnRender(void)
{
	for (Entry& entry : mEntries)
	{
		entry.element->Render();
	}
}

bool QuorvelExpress::Interface::Unstable::Screen::ContainsPoint(const InterfacePoint& point) const
{
	return false;
}

bool QuorvelExpress::Interface::Unstable::Screen::CanLinkNeighbor(const Direction& direction) const
{
	return false;
}

void QuorvelExpress::Interface::Unstable::Screen::OnHandleEvent(const InterfaceEvent& event)
{
	for (Entry& entry : mEntries)
	{
		// Every child gets every event whatever its state or position; no child stops it from
		// reaching the rest.
		entry.element->HandleEvent(event);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Interface::Unstable::SingleColumnScreen::SingleColumnScreen(const uint16_t spacing, InterfacePoint topCenter) :
	Screen(),
	mCursor(topCenter),
	mSpacing(spacing),
	mFirst(nullptr),
	mLast(nullptr)
{
}

QuorvelExpress::Interface::Unstable::InterfacePoint QuorvelExpress::Interface::Unstable::SingleColumnScreen::PlaceNext(
	const Element& element)
{
	// Example: centre x 400 and width 200 put the left edge at 300, so the element is centred on
	// the line.
	const InterfacePoint position(static_cast<uint16_t>(mCursor.x - element.GetWidth() / 2), mCursor.y);
	// Example: top 100, spacing 20 and height 50 put the next element's top at 170.
	mCursor.y = static_cast<uint16_t>(mCursor.y + mSpacing + element.GetHeight());
	return position;
}

void QuorvelExpress::Interface::Unstable::SingleColumnScreen::AddElement(Element& element)
{
	// PlaceNext runs before adding, so the element takes the cursor's current row before the
	// cursor moves down.
	Screen::AddElement(element, PlaceNext(element));
	LinkColumn(mFirst, mLast, element);
}

void QuorvelExpress::Interface::Unstable::SingleColumnScreen::AddElement(std::unique_ptr<Element>&& element)
{
	// The reference stays valid after the move, because the object itself does not move;
	// LinkColumn needs it once element is empty.
	Element& added = *element;
	const InterfacePoint position = PlaceNext(added);
	Screen::AddElement(std::move(element), position);
	LinkColumn(mFirst, mLast, added);
}

void QuorvelExpress::Interface::Unstable::SingleColumnScreen::OnStateChange(const ElementState& state)
{
	// With no element yet the screen keeps the focus itself; otherwise it gives it up to the top
	// element.
	if (ElementState::Focused == state && nullptr != mFirst)
	{
		SetState(ElementState::Normal);
		mFirst->SetState(ElementState::Focused);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Interface::Unstable::DoubleColumnScreen::DoubleColumnScreen(const uint16_t spacing, InterfacePoint topCenter) :
	Screen(),
	mCursor(topCenter),
	mSpacing(static_cast<uint16_t>(spacing / 2), spacing),
	mFirst(nullptr),
	mLast(nullptr)
{
}

void QuorvelExpress::Interface::Unstable::DoubleColumnScreen::PlaceRow(const Element& left, const Element& right,
	InterfacePoint& leftPosition, InterfacePoint& rightPosition)
{
	// Example: centre 400 and spacing 20 (gap 10): a left element 150 wide sits at 240 and ends at
	// 390, and the right one starts at 410.
	leftPosition = InterfacePoint(static_cast<uint16_t>(mCursor.x - left.GetWidth() - mSpacing.x), mCursor.y);
	rightPosition = InterfacePoint(static_cast<uint16_t>(mCursor.x + mSpacing.x), mCursor.y);
	// The row is as tall as the taller element of the pair, so a short element never overlaps the
	// next row.
	mCursor.y = static_cast<uint16_t>(mCursor.y + std::max(left.GetHeight(), right.GetHeight()) + mSpacing.y);
}

void QuorvelExpress::Interface::Unstable::DoubleColumnScreen::AddElements(Element& left, Element& right)
{
	InterfacePoint leftPosition;
	InterfacePoint rightPosition;
	PlaceRow(left, right, leftPosition, rightPosition);
	Screen::AddElement(left, leftPosition);
	Screen::AddElement(right, rightPosition);
	// Only the right element joins the ring; the left one gets no Up or Down link from the screen.
	LinkColumn(mFirst, mLast, right);
}

void QuorvelExpress::Interface::Unstable::DoubleColumnScreen::AddElements(Element& left, std::unique_ptr<Element>&& right)
{
	// Taken before the move so the element can still be linked once right is empty.
	Element& rightElement = *right;
	InterfacePoint leftPosition;
	InterfacePoint rightPosition;
	PlaceRow(left, rightElement, leftPosition, rightPosition);
	Screen::AddElement(left, leftPosition);
	Screen::AddElement(std::move(right), rightPosition);
	LinkColumn(mFirst, mLast, rightElement);
}

void QuorvelExpress::Interface::Unstable::DoubleColumnScreen::AddElements(std::unique_ptr<Element>&& left, Element& right)
{
	InterfacePoint leftPosition;
	InterfacePoint rightPosition;
	// The left element is only measured here, before it is moved; it is not needed after that.
	PlaceRow(*left, right, leftPosition, rightPosition);
	Screen::AddElement(std::move(left), leftPosition);
	Screen::AddElement(right, rightPosition);
	LinkColumn(mFirst, mLast, right);
}

void QuorvelExpress::Interface::Unstable::DoubleColumnScreen::AddElements(std::unique_ptr<Element>&& left,
	std::unique_ptr<Element>&& right)
{
	Element& rightElement = *right;
	InterfacePoint leftPosition;
	InterfacePoint rightPosition;
	PlaceRow(*left, rightElement, leftPosition, rightPosition);
	Screen::AddElement(std::move(left), leftPosition);
	Screen::AddElement(std::move(right), rightPosition);
	LinkColumn(mFirst, mLast, rightElement);
}

void QuorvelExpress::Interface::Unstable::DoubleColumnScreen::OnStateChange(const ElementState& state)
{
	// Same focus hand-off as the single column: the top right-hand element takes it.
	if (ElementState::Focused == state && nullptr != mFirst)
	{
		SetState(ElementState::Normal);
		mFirst->SetState(ElementState::Focused);
	}
}
