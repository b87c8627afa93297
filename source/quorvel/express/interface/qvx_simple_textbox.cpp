/*
 * Builds a text box whose look per state is a full-size coloured box with a black box inset on
 * top, plus one text graphic on the root list. The constructor adds the state graphics and the
 * text. OnTextChange re-anchors the text after each change, and the destructor takes the text off
 * the list before the member is destroyed.
 */
#include "quorvel/express/interface/qvx_simple_textbox.h"
#include "quorvel/express/interface/qvx_simple_widget_look.h"

namespace Look = QuorvelExpress::Interface::Unstable::SimpleWidgetLook;
using Quorvel::Graphics::BoxShape;
using Quorvel::Graphics::Color;
using Quorvel::Graphics::ColorPreset;
using Quorvel::Math::Vector2;

QuorvelExpress::Interface::Unstable::SimpleTextbox::SimpleTextbox(const uint16_t& width, const uint16_t& height) :
	Textbox(""),
	mShownText("", Quorvel::Graphics::theDefaultFontName, Look::kTextHeight)
{
	for (const ElementState& state : Look::kStates)
	{
		Look::AddStateBox(*this, state, width, height);
		// Inset 10 pixels on each side, so 200 x 40 gives a 180 x 20 black box at (10, 10); a
		// width or height of 20 or less gives a zero or negative size.
		AddStateGraphic(state, new BoxShape(Color(ColorPreset::Black), Vector2(10.0f, 10.0f), static_cast<float>(width) - 20.0f, static_cast<float>(height) - 20.0f));
	}
	mShownText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	// Integer halving: a height of 41 puts the text's centre line at 20.
	mShownText.SetPosition(20.0f, static_cast<float>(height / 2));
	GetRootList().AddGraphic(mShownText);
	SetSize(width, height);
}

QuorvelExpress::Interface::Unstable::SimpleTextbox::~SimpleTextbox(void)
{
	// The shown text is a member: it leaves the list before it goes.
	GetRootList().RemoveGraphic(&mShownText);
}

void QuorvelExpress::Interface::Unstable::SimpleTextbox::OnTextChange(const std::string& text)
{
	mShownText.SetText(text);
	// Its width changed: the left-centre anchor is worked out again.
	mShownText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mShownText.SetPosition(20.0f, static_cast<float>(GetHeight() / 2));
}
