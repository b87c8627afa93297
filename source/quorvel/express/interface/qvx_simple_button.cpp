/*
 * Builds a Button whose look is its text centred over one state box for each state in the shared
 * look. Activate logs the text, then hands over to the base Button.
 */
#include "quorvel/express/interface/qvx_simple_button.h"
#include "quorvel/express/interface/qvx_simple_widget_look.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/graphics/qv_text.h"

namespace Look = QuorvelExpress::Interface::Unstable::SimpleWidgetLook;

QuorvelExpress::Interface::Unstable::SimpleButton::SimpleButton(const std::string& text, const uint16_t& width, const uint16_t& height) :
	Button(),
	mText(text)
{
	Quorvel::Graphics::Text* label = new Quorvel::Graphics::Text(text, Quorvel::Graphics::theDefaultFontName, Look::kTextHeight);
	label->SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	// Integer halves: a width of 101 puts the text's centre at x 50.
	label->SetPosition(width / 2, height / 2);
	GetRootList().AddGraphic(label);
	for (const ElementState& state : Look::kStates)
	{
		Look::AddStateBox(*this, state, width, height);
	}
	SetSize(width, height);
}

QuorvelExpress::Interface::Unstable::SimpleButton::~SimpleButton(void)
{
}

void QuorvelExpress::Interface::Unstable::SimpleButton::Activate(void)
{
	// The log line is written before the base Button's activation runs.
	Quorvel::Core::Debug::Log("Button pressed: %s\n", mText.c_str());
	Button::Activate();
}
