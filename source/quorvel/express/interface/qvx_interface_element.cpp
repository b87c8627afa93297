/*
 * Implements the base widget: a root graphic list holds one list per state, of which only the
 * current state's shows, and OnHandleEvent runs a per-event state machine. A Pressed element
 * passes events to OnElementEvent until Activate, Back, or a mouse move or press outside returns
 * it to Focused. A Focused element moves focus along neighbour links, or hands the direction to
 * the widget when that axis has no links, and activates on Activate; Normal and Focused elements
 * then follow the mouse. SetState records the new state before OnStateChange and makes a Focused
 * element the shared focused one.
 */
#include "quorvel/express/interface/qvx_interface_element.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_defines.h"
#include "quorvel/core/qv_error.h"

#include <cstdint>

namespace
{
	// The enum value indexes mStateLists directly, so state values must run from 0 to kStateCount
	// - 1.
	size_t StateIndex(const QuorvelExpress::Interface::Unstable::ElementState& state)
	{
		return static_cast<size_t>(state);
	}

	bool IsAvailable(const QuorvelExpress::Interface::Unstable::ElementState& state)
	{
		// Any state ordered before Normal counts as unavailable.
		return static_cast<uint32_t>(state) >= static_cast<uint32_t>(QuorvelExpress::Interface::Unstable::ElementState::Normal);
	}
}

QuorvelExpress::Interface::Unstable::Element::Element(void) :
	mRootList(),
	mStateLists(),
	mNeighbors{ nullptr, nullptr, nullptr, nullptr },
	mWidth(0),
	mHeight(0),
	mHandler(nullptr),
	mFunctionHandler(),
	mFunctionCallback(),
	mElementHandle(0),
	mState(ElementState::Normal)
{
	for (size_t index = 0; index < kStateCount; ++index)
	{
		// Only the Normal list starts visible, matching the initial mState; the state lists are
		// attached by reference, so the root list does not own them.
		mStateLists[index].SetVisible(StateIndex(ElementState::Normal) == index);
		mRootList.AddGraphic(mStateLists[index]);
	}
}

QuorvelExpress::Interface::Unstable::Element::~Element(void)
{
	//The state lists are unowned children of the root list: detach them before either is destroyed.
	mRootList.ClearGraphics();
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::Element::Render(void)
{
	OnRender();
}

void QuorvelExpress::Interface::Unstable::Element::HandleEvent(const InterfaceEvent& event)
{
	OnHandleEvent(event);
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::Element::SetPosition(const uint16_t& x, const uint16_t& y)
{
	mRootList.SetPosition(static_cast<float>(x), static_cast<float>(y));
}

QuorvelExpress::Interface::Unstable::InterfacePoint QuorvelExpress::Interface::Unstable::Element::GetPosition(void) const
{
	const Quorvel::Math::Vector2& position = mRootList.GetPosition();
	return InterfacePoint(Quorvel::Core::SignedToUnsignedCast<uint16_t>(position.x),
		Quorvel::Core::SignedToUnsignedCast<uint16_t>(position.y));
}

void QuorvelExpress::Interface::Unstable::Element::SetSize(const uint16_t& width, const uint16_t& height)
{
	// Only the hit rectangle used by ContainsPoint changes; no graphic is resized.
	mWidth = width;
	mHeight = height;
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::Element::SetState(const ElementState& state)
{
	// An unchanged state skips OnStateChange, so overrides that react to entering a state, like
	// the dropdown's activation, run once per change.
	if (state == mState)
	{
		return;
	}

	// Stored before the notification, so OnStateChange and anything it calls see the new state.
	mState = state;
	if (ElementState::Focused == state)
	{
		// Only entering Focused updates the shared focused element; leaving Focused does not clear
		// it.
		SetFocusedElement(this);
	}
	OnStateChange(state);
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::Element::AddGraphic(Quorvel::Graphics::Graphic& graphic)
{
	mRootList.AddGraphic(graphic);
}

void QuorvelExpress::Interface::Unstable::Element::AddGraphic(Quorvel::Graphics::Graphic* graphic)
{
	mRootList.AddGraphic(graphic);
}

void QuorvelExpress::Interface::Unstable::Element::ClearGraphics(void)
{
	mRootList.ClearGraphics();
}

void QuorvelExpress::Interface::Unstable::Element::AddStateGraphic(const ElementState& state, Quorvel::Graphics::Graphic& graphic)
{
	mStateLists[StateIndex(state)].AddGraphic(graphic);
}

void QuorvelExpress::Interface::Unstable::Element::AddStateGraphic(const ElementState& state, Quorvel::Graphics::Graphic* graphic)
{
	mStateLists[StateIndex(state)].AddGraphic(graphic);
}

void QuorvelExpress::Interface::Unstable::Element::ClearStateGraphics(const ElementState& state)
{
	mStateLists[StateIndex(state)].ClearGraphics();
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::Element::LinkNeighbor(const Direction& direction, Element* neighbor)
{
	// Both ends must accept the link: this element in the direction and the neighbour in the
	// opposite one.
	if (false == CanLinkNeighbor(direction))
	{
		Quorvel::Core::Debug::LogIf(true, "qvxWarning: Attempting to link neighbor in direction(%d) - cannot perform link.",
			static_cast<int>(DirectionToIndex(direction)));
		return;
	}

	const size_t index = DirectionToIndex(direction);
	if (nullptr == neighbor)
	{
		// Unlinking clears only this side; the old neighbour keeps its back-link.
		mNeighbors[index] = nullptr;
		return;
	}

	const Direction opposite = OppositeDirection(direction);
	if (false == neighbor->CanLinkNeighbor(opposite))
	{
		Quorvel::Core::Debug::LogIf(true, "qvxWarning: Attempting to link neighbor in direction(%d) - cannot perform link.",
			static_cast<int>(index));
		return;
	}

	mNeighbors[index] = neighbor;
	// A reference into the neighbour's array, so assigning it writes the neighbour's link.
	// Example: A.LinkNeighbor(Right, B) sets A's right to B and B's left to A, unless B's left
	// already points at C, which it keeps, leaving a one-way link.
	Element*& backLink = neighbor->mNeighbors[DirectionToIndex(opposite)];
	if (nullptr == backLink)
	{
		backLink = this;
	}
}

QuorvelExpress::Interface::Unstable::Element* QuorvelExpress::Interface::Unstable::Element::GetNeighbor(const Direction& direction) const
{
	return mNeighbors[DirectionToIndex(direction)];
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::Element::SetInterfaceHandler(InterfaceHandlerInterface* handler, const uint32_t& elementHandle)
{
	qv_error_if(nullptr != mHandler, "qvxError: ?? The InterfaceHandler has already been set on this Element.");
	// The first call may set any handle, and later calls must repeat it: once one setter has fixed
	// handle 7, another call with 9 or with 0 fails, while one with 7 passes.
	qv_error_if(0 != mElementHandle && elementHandle != mElementHandle,
		"qvxError: Expected elementHandle %d to match previous elementHandle: %d.", static_cast<int>(elementHandle),
		static_cast<int>(mElementHandle));
	mHandler = handler;
	mElementHandle = elementHandle;
}

void QuorvelExpress::Interface::Unstable::Element::SetFunctionHandler(std::function<void(unsigned int)> functionHandler, uint32_t elementHandle)
{
	qv_error_if(nullptr != mFunctionHandler, "qvxError: ?? The FunctionHandler has already been set on this Element.");
	qv_error_if(0 != mElementHandle && elementHandle != mElementHandle,
		"qvxError: Expected elementHandle %d to match previous elementHandle: %d.", static_cast<int>(elementHandle),
		static_cast<int>(mElementHandle));
	mFunctionHandler = functionHandler;
	mElementHandle = elementHandle;
}

void QuorvelExpress::Interface::Unstable::Element::SetFunctionCallback(std::function<void(void)> functionCallback)
{
	qv_error_if(nullptr != mFunctionCallback, "qvxError: ?? The FunctionCallback has already been set on this Element.");
	mFunctionCallback = functionCallback;
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::Element::OnRender(void)
{
	mRootList.Render();
}

void QuorvelExpress::Interface::Unstable::Element::Activate(void)
{
	// Pressed is set first, so the handler, the function handler and the callback all run with the
	// element already Pressed.
	SetState(ElementState::Pressed);
	if (nullptr != mHandler)
	{
		mHandler->OnInterfaceAction(0, mElementHandle);
	}
	if (nullptr != mFunctionHandler)
	{
		mFunctionHandler(mElementHandle);
	}
	if (nullptr != mFunctionCallback)
	{
		mFunctionCallback();
	}
}

bool QuorvelExpress::Interface::Unstable::Element::ContainsPoint(const InterfacePoint& point) const
{
	const InterfacePoint position = GetPosition();
	// Bounds are strict: at position (10, 10) with width 20, x from 11 to 29 is inside, while 10
	// and 30 are not.
	const int32_t left = position.x;
	const int32_t top = position.y;
	return left < point.x && point.x < left + mWidth && top < point.y && point.y < top + mHeight;
}

bool QuorvelExpress::Interface::Unstable::Element::CanLinkNeighbor(const Direction& direction) const
{
	// The base class accepts every direction; an override that returns false makes LinkNeighbor
	// refuse links from either end.
	return true;
}

void QuorvelExpress::Interface::Unstable::Element::OnStateChange(const ElementState& state)
{
	for (size_t index = 0; index < kStateCount; ++index)
	{
		mStateLists[index].SetVisible(false);
	}
	mStateLists[StateIndex(mState)].SetVisible(true);
	// Hidden also hides the root list, taking the graphics added by AddGraphic with it.
	mRootList.SetVisible(ElementState::Hidden != mState);
}

void QuorvelExpress::Interface::Unstable::Element::OnElementEvent(const InterfaceEvent& event)
{
}

//--------------------------------------------------------------------------------------------------------------------//

void QuorvelExpress::Interface::Unstable::Element::OnHandleEvent(const InterfaceEvent& event)
{
	// The state on entry picks one branch, so an event that changes the state in one branch is not
	// handled by the other in the same call.
	const ElementState stateOnEntry = mState;
	if (ElementState::Pressed == stateOnEntry)
	{
		// Drags and releases outside leave a Pressed element Pressed; only a move or a press
		// outside ends it.
		const bool isMouseOutside = (InterfaceEventType::MouseMove == event.type || InterfaceEventType::MousePress == event.type) &&
			false == ContainsPoint(event.point);
		if (InterfaceEventType::Activate == event.type || InterfaceEventType::Back == event.type || true == isMouseOutside)
		{
			SetState(ElementState::Focused);
		}
		// Checked again, so the event that ended the press is not also passed to the widget.
		if (ElementState::Pressed == mState)
		{
			OnElementEvent(event);
		}
	}
	else if (ElementState::Focused == stateOnEntry)
	{
		for (size_t index = 0; index < kDirectionCount; ++index)
		{
			const Direction direction = IndexToDirection(index);
			if (false == event.IsDirection(direction))
			{
				continue;
			}

			Element* neighbor = FindNeighbor(direction, true);
			if (nullptr != neighbor)
			{
				// Focus hands over: this element becomes Normal, and the neighbour's SetState
				// makes it the shared focused element.
				SetState(ElementState::Normal);
				neighbor->SetState(ElementState::Focused);
			}
			else if (nullptr == FindNeighbor(direction, false) && nullptr == FindNeighbor(OppositeDirection(direction), false))
			{ //Nothing to move to on this axis: the widget uses the direction itself (a slider, a drop-down list).
				OnElementEvent(event);
			}
		}

		if (InterfaceEventType::Activate == event.type)
		{
			Activate();
		}
	}

	// An element that the branches above just made Pressed also skips the mouse handling.
	if (ElementState::Normal != mState && ElementState::Focused != mState)
	{
		return;
	}

	if (true == ContainsPoint(event.point))
	{
		const Element& focused = FocusedElement();
		if (InterfaceEventType::MouseMove == event.type)
		{
			// Hovering does not take focus while the focused element is Pressed, so an open list
			// keeps it.
			if (ElementState::Pressed != focused.GetState())
			{
				SetState(ElementState::Focused);
			}
		}
		else if (InterfaceEventType::MousePress == event.type)
		{
			// A press makes the base element Pressed without calling Activate; only the Activate
			// event does both.
			SetState(ElementState::Pressed);
		}
		else if (InterfaceEventType::MouseRelease == event.type)
		{
			SetState(ElementState::Focused);
		}
	}
	else if (InterfaceEventType::MouseRelease == event.type)
	{
		// A release outside still leaves a Normal or Focused element Focused.
		SetState(ElementState::Focused);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Interface::Unstable::Element* QuorvelExpress::Interface::Unstable::Element::FindNeighbor(const Direction& direction,
	bool skipUnavailable) const
{
	const size_t index = DirectionToIndex(direction);
	Element* found = mNeighbors[index];
	if (false == skipUnavailable)
	{
		return found;
	}

	//A second walker at half the speed: meeting it on an unavailable element means a ring of links that holds no
	//available element and misses the start, so the walk ends there with nothing found.
	const Element* slow = found;
	bool isSlowTurn = false;
	// Walks while the element found is unavailable; coming back round to this element ends the
	// walk and returns this element.
	while (nullptr != found && false == IsAvailable(found->mState) && this != found)
	{
		found = found->mNeighbors[index];
		if (true == isSlowTurn)
		{
			slow = slow->mNeighbors[index];
		}
		isSlowTurn = (false == isSlowTurn);
		if (found == slow && nullptr != found && false == IsAvailable(found->mState) && this != found)
		{
			return nullptr;
		}
	}
	return found;
}
