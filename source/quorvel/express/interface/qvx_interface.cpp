/*
 * Converts the four directions to and from the array index that elements use for their neighbours,
 * and gives each direction's opposite. It also keeps the single process-wide focus pointer. Only
 * SetFocusedElement writes that pointer; it returns the element losing the focus to Normal but
 * leaves the new one's state to the caller.
 */
#include "quorvel/express/interface/qvx_interface.h"
#include "quorvel/express/interface/qvx_interface_element.h"

#include "quorvel/core/qv_error.h"

namespace
{
	QuorvelExpress::Interface::Unstable::Element* theFocusedElement = nullptr; //not owned.
}

size_t QuorvelExpress::Interface::Unstable::DirectionToIndex(const Direction& direction)
{
	switch (direction)
	{
	case Direction::Up: return 0;
	case Direction::Down: return 1;
	case Direction::Left: return 2;
	case Direction::Right: return 3;
	}
	// Reached only for a value outside the four enumerators; 4 is one past the last neighbour
	// index.
	qv_error("qvxError: Invalid/unhandled direction!");
	return 4;
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Interface::Unstable::Direction QuorvelExpress::Interface::Unstable::IndexToDirection(const size_t& index)
{
	switch (index)
	{
	case 0: return Direction::Up;
	case 1: return Direction::Down;
	case 2: return Direction::Left;
	case 3: return Direction::Right;
	}
	// Indices 4 and above are reported and map to Up.
	qv_error("qvxError: Invalid/unhandled direction index!");
	return Direction::Up;
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Interface::Unstable::Direction QuorvelExpress::Interface::Unstable::OppositeDirection(Direction direction)
{
	switch (direction)
	{
	case Direction::Up: return Direction::Down;
	case Direction::Down: return Direction::Up;
	case Direction::Left: return Direction::Right;
	case Direction::Right: return Direction::Left;
	}
	qv_error("qvxError: Unhandled case for direction.");
	return Direction::Up;
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Interface::Unstable::Element* QuorvelExpress::Interface::Unstable::GetFocusedElement(void)
{
	return theFocusedElement;
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Interface::Unstable::Element& QuorvelExpress::Interface::Unstable::FocusedElement(void)
{
	if (nullptr == theFocusedElement)
	{
		qv_error("qvxError: theFocusedElement is currently unset.");
		//Where the report does not end the process, the caller gets a hidden stand-in, which ignores every event,
		//instead of a reference to nothing.
		static Element theStandIn;
		theStandIn.SetState(ElementState::Hidden);
		return theStandIn;
	}
	return *theFocusedElement;
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::SetFocusedElement(Element* element)
{
	// Setting the current element again leaves its state alone; setting null still returns the old
	// element to Normal.
	if (nullptr != theFocusedElement && element != theFocusedElement)
	{
		theFocusedElement->SetState(ElementState::Normal);
	}
	theFocusedElement = element;
}
