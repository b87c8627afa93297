/*
 * Activates on the Activate event or a left-button release inside its bounds. OnHandleEvent
 * consumes such events and passes the rest to Element, while OnElementEvent reacts only to the
 * release.
 */
#include "quorvel/express/interface/qvx_interface_button.h"

QuorvelExpress::Interface::Unstable::Button::Button(void) :
	Element()
{
}

QuorvelExpress::Interface::Unstable::Button::~Button(void)
{
}

void QuorvelExpress::Interface::Unstable::Button::Activate(void)
{
	SetState(ElementState::Focused);
	Element::Activate();
}

void QuorvelExpress::Interface::Unstable::Button::OnHandleEvent(const InterfaceEvent& event)
{
	if ((InterfaceEventType::MouseRelease == event.type && true == ContainsPoint(event.point)) ||
		InterfaceEventType::Activate == event.type)
	{
		Activate();
		return;
	}
	Element::OnHandleEvent(event);
}

void QuorvelExpress::Interface::Unstable::Button::OnElementEvent(const InterfaceEvent& event)
{
	if (InterfaceEventType::MouseRelease == event.type && true == ContainsPoint(event.point))
	{
		Activate();
	}
}
