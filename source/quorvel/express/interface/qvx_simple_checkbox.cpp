/*
 * Builds a Checkbox whose look is a right-aligned label, a black square on each state's box, and a
 * single green mark added as the checked graphic. The square and mark sizes are derived from the
 * height, so they always fit inside it.
 */
#include "quorvel/express/interface/qvx_simple_checkbox.h"
#include "quorvel/express/interface/qvx_simple_widget_look.h"
#include "quorvel/graphics/qv_text.h"

namespace Look = QuorvelExpress::Interface::Unstable::SimpleWidgetLook;
using Quorvel::Graphics::BoxShape;
using Quorvel::Graphics::Color;
using Quorvel::Graphics::ColorPreset;
using Quorvel::Math::Vector2;

QuorvelExpress::Interface::Unstable::SimpleCheckbox::SimpleCheckbox(const std::string& text, const uint16_t& width, const uint16_t& height) :
	Checkbox(),
	mText(text)
{
	Quorvel::Graphics::Text* label = new Quorvel::Graphics::Text(text, Quorvel::Graphics::theDefaultFontName, Look::kTextHeight);
	label->SetOrigin(Quorvel::Graphics::AnchorLocation::CenterRight);
	// The label's right edge sits 10 pixels inside the box; the height is halved as an integer
	// before conversion.
	label->SetPosition(static_cast<float>(width - 10), static_cast<float>(height / 2));
	GetRootList().AddGraphic(label);

	// Example: height 40 gives a 32-pixel square at (4, 4), which leaves 4 pixels above and below.
	const float boxSide = static_cast<float>(height) - 8.0f;
	for (const ElementState& state : Look::kStates)
	{
		Look::AddStateBox(*this, state, width, height);
		// Each state gets its own square, added after that state's box.
		AddStateGraphic(state, new BoxShape(Color(ColorPreset::Black), Vector2(4.0f, 4.0f), boxSide, boxSide));
	}
	const float markSide = static_cast<float>(height) - 12.0f;
	// Example: height 40 gives a 28-pixel mark at (6, 6), 2 pixels inside the 32-pixel square.
	AddCheckedGraphic(new BoxShape(Color(ColorPreset::Green), Vector2(6.0f, 6.0f), markSide, markSide));
	SetSize(width, height);
}

QuorvelExpress::Interface::Unstable::SimpleCheckbox::~SimpleCheckbox(void)
{
}
