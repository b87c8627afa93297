/*
 * Holds a value clamped to 0..1 and a graphic list for the handle, which is attached to the
 * element's root list and shifted across by value times width. Presses and drags inside the slider
 * set the value from the pointer's x, and Left and Right step it. SetValue reads the current
 * width, so the handle only lands correctly once the size is set.
 */
#include "quorvel/express/interface/qvx_interface_slider.h"

#include <cstdint>

namespace
{
	const float kValueStep = 0.05f;
}

QuorvelExpress::Interface::Unstable::Slider::Slider(void) :
	Element(),
	mHandleList(),
	mValue(1.0f)
{
	// Added by reference, so the destructor must take it out again before the member is destroyed.
	GetRootList().AddGraphic(mHandleList);
}

QuorvelExpress::Interface::Unstable::Slider::~Slider(void)
{
	GetRootList().RemoveGraphic(&mHandleList);
}

void QuorvelExpress::Interface::Unstable::Slider::SetValue(float value)
{
	if (value < 0.0f)
	{
		value = 0.0f;
	}
	else if (value > 1.0f)
	{
		value = 1.0f;
	}
	mValue = value;
	// Example: width 200 and value 0.25 put the handle list at x 50.
	mHandleList.SetPosition(mValue * static_cast<float>(GetWidth()), 0.0f);
}

void QuorvelExpress::Interface::Unstable::Slider::AddSliderGraphic(Quorvel::Graphics::Graphic& graphic)
{
	mHandleList.AddGraphic(graphic);
}

void QuorvelExpress::Interface::Unstable::Slider::AddSliderGraphic(Quorvel::Graphics::Graphic* graphic)
{
	mHandleList.AddGraphic(graphic);
}

void QuorvelExpress::Interface::Unstable::Slider::RemoveSliderGraphic(Quorvel::Graphics::Graphic* graphic)
{
	mHandleList.RemoveGraphic(graphic);
}

void QuorvelExpress::Interface::Unstable::Slider::Activate(void)
{
	Element::Activate();
}

void QuorvelExpress::Interface::Unstable::Slider::OnHandleEvent(const InterfaceEvent& event)
{
	if (InterfaceEventType::MouseDrag == event.type || InterfaceEventType::MousePress == event.type)
	{ //Outside the slider these are dropped: a drag that leaves it must not hand it back to Focused.
		if (true == ContainsPoint(event.point))
		{
			// Signed, so a point left of the slider gives a negative offset that SetValue clamps
			// to 0. Example: slider at x 100 and width 200; a press at 150 gives 0.25.
			const int32_t offset = static_cast<int32_t>(event.point.x) - static_cast<int32_t>(GetPosition().x);
			SetValue(static_cast<float>(offset) / static_cast<float>(GetWidth()));
			// Activate runs after the value is stored, so whatever activation reports sees the new
			// value.
			Activate();
		}
		return;
	}
	Element::OnHandleEvent(event);
}

void QuorvelExpress::Interface::Unstable::Slider::OnElementEvent(const InterfaceEvent& event)
{
	switch (event.type)
	{
	case InterfaceEventType::Activate:
		Activate();
		break;
	case InterfaceEventType::MousePress:
		if (true == ContainsPoint(event.point))
		{
			Activate();
		}
		break;
	case InterfaceEventType::Left:
		// Example: 0.02 minus the step is clamped to 0, and 0.98 plus the step is clamped to 1.
		SetValue(mValue - kValueStep);
		break;
	case InterfaceEventType::Right:
		SetValue(mValue + kValueStep);
		break;
	default:
		break;
	}
}
