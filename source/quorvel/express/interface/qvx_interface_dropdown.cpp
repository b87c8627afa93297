/*
 * Adds a list selection to the element state machine: becoming Pressed opens the list and sends
 * the activation notifications, and while the list is open the base class forwards every event to
 * OnElementEvent. There, mouse rows move the highlight, a press followed by a release inside picks
 * a row, a press outside closes the list, and Up and Down step the selection. ContainsPoint
 * narrows to the list rectangle only while mIsHandlingMouse is raised around OnElementEvent's own
 * hit tests.
 */
#include "quorvel/express/interface/qvx_interface_dropdown.h"

#include "quorvel/core/qv_error.h"

// mRowCount fixes the open list's height at the item count given here, and no code changes mItems
// afterwards.
QuorvelExpress::Interface::Unstable::Dropdown::Dropdown(const std::vector<std::string>& items, size_t selectedIndex) :
	Element(),
	InterfaceHandlerInterface(),
	mItems(items),
	mSelectedIndex(selectedIndex),
	mHighlightedIndex(selectedIndex),
	mRowCount(items.size()),
	mIsPressedInside(false),
	mIsHandlingMouse(false)
{
	qv_error_if(mItems.size() < 2, "qvxError: A dropdown must contain at least two items.");
	qv_error_if(selectedIndex >= mItems.size(), "qvxError: The selectedIndex(%d) is out of range, expected 0 to %d.",
		static_cast<int>(selectedIndex), static_cast<int>(mItems.size()) - 1);
}

QuorvelExpress::Interface::Unstable::Dropdown::~Dropdown(void)
{
}

void QuorvelExpress::Interface::Unstable::Dropdown::SetSelectedIndex(size_t selectedIndex)
{
	qv_error_if(selectedIndex >= mItems.size(), "qvxExternalError: Invalid paramater selectedIndex is our of range.");
	mSelectedIndex = selectedIndex;
	mHighlightedIndex = selectedIndex;
	OnSelectionChange(selectedIndex);
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::Dropdown::Activate(void)
{
	Element::Activate();
	// Drops a half-finished press, so a release left over from an earlier open list cannot pick a
	// row.
	mIsPressedInside = false;
}

bool QuorvelExpress::Interface::Unstable::Dropdown::ContainsPoint(const InterfacePoint& point) const
{
	if (ElementState::Pressed != GetState())
	{
		return Element::ContainsPoint(point);
	}
	if (false == mIsHandlingMouse)
	{ //While open every mouse event belongs to the list; OnElementEvent sorts out inside and outside.
		return true;
	}

	const InterfacePoint position = GetPosition();
	const int64_t left = position.x;
	const int64_t top = position.y;
	// The open list is the box's width by one box height per item, computed in 64 bits; with
	// height 20 and 5 items it spans 100 pixels down from the top.
	const int64_t listHeight = static_cast<int64_t>(GetHeight()) * static_cast<int64_t>(mRowCount);
	return left < point.x && point.x < left + GetWidth() && top < point.y && point.y < top + listHeight;
}

void QuorvelExpress::Interface::Unstable::Dropdown::OnStateChange(const ElementState& state)
{
	if (ElementState::Pressed == state)
	{ //Already Pressed: only the notifications of an activation run.
		Element::Activate();
	}
	Element::OnStateChange(state);
}

void QuorvelExpress::Interface::Unstable::Dropdown::OnHandleEvent(const InterfaceEvent& event)
{
	Element::OnHandleEvent(event);
}

int32_t QuorvelExpress::Interface::Unstable::Dropdown::RowAt(const InterfacePoint& point) const
{
	// Integer division from the element's top: with top 100 and height 20, y 145 gives (145 - 100)
	// / 20 = 2. Callers pass only points that ContainsPoint accepted for the open list, so the row
	// is 0 to mRowCount - 1.
	return (static_cast<int32_t>(point.y) - static_cast<int32_t>(GetPosition().y)) / static_cast<int32_t>(GetHeight());
}

void QuorvelExpress::Interface::Unstable::Dropdown::OnElementEvent(const InterfaceEvent& event)
{
	if (InterfaceEventType::MousePress == event.type)
	{
		// Raised before the test, so ContainsPoint checks the real list rectangle instead of
		// answering true for every point.
		mIsHandlingMouse = true;
		if (true == ContainsPoint(event.point))
		{
			// Only a press that lands inside arms a release; the release of the press that opened
			// the list finds this false and picks nothing.
			mIsPressedInside = true;
		}
		else
		{ //A press outside the open list closes it.
			SetState(ElementState::Focused);
		}
	}

	mIsHandlingMouse = true;
	if (InterfaceEventType::MouseRelease == event.type && true == mIsPressedInside && true == ContainsPoint(event.point))
	{
		mIsPressedInside = false;
		const int32_t row = RowAt(event.point);
		// A release on the already selected row changes nothing but still closes the list.
		if (static_cast<size_t>(row) != mSelectedIndex)
		{
			qv_error_if(row < 0 || static_cast<size_t>(row) >= mItems.size(), "qvxInternalError: Invalid index is selected by mouse.");
			mSelectedIndex = static_cast<size_t>(row);
			mHighlightedIndex = mSelectedIndex;
			OnSelectionChange(mSelectedIndex);
		}
		SetState(ElementState::Focused);
	}
	else if ((InterfaceEventType::MouseMove == event.type || InterfaceEventType::MouseDrag == event.type) &&
		true == ContainsPoint(event.point))
	{
		const int32_t row = RowAt(event.point);
		// Only a change of row notifies; OnSelectionChange receives the unchanged selection, while
		// GetHighlightedIndex gives the new row.
		if (static_cast<size_t>(row) != mHighlightedIndex)
		{
			qv_error_if(row < 0 || static_cast<size_t>(row) >= mItems.size(), "qvxInternalError: Invalid index is selected by mouse.");
			mHighlightedIndex = static_cast<size_t>(row);
			OnSelectionChange(mSelectedIndex);
		}
	}
	mIsHandlingMouse = false;

	// Stops at either end: Up at 0 and Down at the last item do nothing.
	if (InterfaceEventType::Up == event.type && mSelectedIndex > 0)
	{
		--mSelectedIndex;
		mHighlightedIndex = mSelectedIndex;
		OnSelectionChange(mSelectedIndex);
	}
	else if (InterfaceEventType::Down == event.type && mSelectedIndex + 1 < mItems.size())
	{
		++mSelectedIndex;
		mHighlightedIndex = mSelectedIndex;
		OnSelectionChange(mSelectedIndex);
	}
}

// The dropdown reacts to no interface action.
void QuorvelExpress::Interface::Unstable::Dropdown::OnInterfaceAction(const uint32_t& action, const uint32_t& elementHandle)
{
}
