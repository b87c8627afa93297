/*
 * Toggles a checked flag on activation and keeps the check-mark list's visibility equal to it.
 * That list is in the element's root list from construction until destruction. Unlike Button, both
 * event paths use IsActivation, so OnElementEvent also reacts to the Activate event.
 */
#include "quorvel/express/interface/qvx_interface_checkbox.h"

namespace
{
	bool IsActivation(QuorvelExpress::Interface::Unstable::Element& element,
		const QuorvelExpress::Interface::Unstable::InterfaceEvent& event)
	{
		using QuorvelExpress::Interface::Unstable::InterfaceEventType;
		return InterfaceEventType::Activate == event.type ||
			(InterfaceEventType::MouseRelease == event.type && true == element.ContainsPoint(event.point));
	}
}

QuorvelExpress::Interface::Unstable::Checkbox::Checkbox(void) :
	Element(),
	mCheckedList(),
	mIsChecked(true)
{
	// Added by reference here and removed by address in the destructor, before the member itself
	// is destroyed.
	GetRootList().AddGraphic(mCheckedList);
}

QuorvelExpress::Interface::Unstable::Checkbox::~Checkbox(void)
{
	GetRootList().RemoveGraphic(&mCheckedList);
}

void QuorvelExpress::Interface::Unstable::Checkbox::SetChecked(bool isChecked)
{
	mIsChecked = isChecked;
	// Shows or hides the check marks along with the flag; unlike Activate, this changes no state.
	mCheckedList.SetVisible(isChecked);
}

void QuorvelExpress::Interface::Unstable::Checkbox::AddCheckedGraphic(Quorvel::Graphics::Graphic& graphic)
{
	mCheckedList.AddGraphic(graphic);
}

void QuorvelExpress::Interface::Unstable::Checkbox::AddCheckedGraphic(Quorvel::Graphics::Graphic* graphic)
{
	mCheckedList.AddGraphic(graphic);
}

void QuorvelExpress::Interface::Unstable::Checkbox::RemoveCheckedGraphic(Quorvel::Graphics::Graphic* graphic)
{
	mCheckedList.RemoveGraphic(graphic);
}

void QuorvelExpress::Interface::Unstable::Checkbox::Activate(void)
{
	mIsChecked = (false == mIsChecked);
	mCheckedList.SetVisible(mIsChecked);
	Element::Activate();
	// Set after the base call, so the box ends Focused whatever state Element::Activate leaves.
	SetState(ElementState::Focused);
}

void QuorvelExpress::Interface::Unstable::Checkbox::OnHandleEvent(const InterfaceEvent& event)
{
	if (true == IsActivation(*this, event))
	{
		Activate();
		return;
	}
	Element::OnHandleEvent(event);
}

void QuorvelExpress::Interface::Unstable::Checkbox::OnElementEvent(const InterfaceEvent& event)
{
	if (true == IsActivation(*this, event))
	{
		Activate();
	}
}
