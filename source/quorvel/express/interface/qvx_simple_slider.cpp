/*
 * Builds a Slider whose look is each state's box with a 10-pixel black track across its middle,
 * plus one red handle in the slider's handle list. The value starts at 0.
 */
#include "quorvel/express/interface/qvx_simple_slider.h"
#include "quorvel/express/interface/qvx_simple_widget_look.h"

namespace Look = QuorvelExpress::Interface::Unstable::SimpleWidgetLook;
using Quorvel::Graphics::BoxShape;
using Quorvel::Graphics::Color;
using Quorvel::Graphics::ColorPreset;
using Quorvel::Math::Vector2;

QuorvelExpress::Interface::Unstable::SimpleSlider::SimpleSlider(const uint16_t& width, const uint16_t& height) :
	Slider()
{
	for (const ElementState& state : Look::kStates)
	{
		Look::AddStateBox(*this, state, width, height);
		// Example: height 40 puts the track from y 15 to 25.
		AddStateGraphic(state, new BoxShape(Color(ColorPreset::Black), Vector2(0.0f, static_cast<float>(height / 2 - 5)), width, 10.0f));
	}
	// The handle is 20 pixels wide starting at x -10, so it is centred on the value point.
	// Example: height 40 spans y 10 to 30.
	AddSliderGraphic(new BoxShape(Color(ColorPreset::Red), Vector2(-10.0f, 10.0f), 20.0f, static_cast<float>(height) - 20.0f));
	// Value 0 puts the handle at x 0 whatever the width, so setting it before the size is
	// harmless.
	SetValue(0.0f);
	SetSize(width, height);
}

QuorvelExpress::Interface::Unstable::SimpleSlider::~SimpleSlider(void)
{
}
