/*
 * Builds a label as two separate text graphics of the same string, so the Disabled copy can be
 * recoloured without touching the Normal one. It answers false to both hit tests and neighbour
 * links whatever its position.
 */
#include "quorvel/express/interface/qvx_interface_label.h"

#include "quorvel/graphics/qv_text.h"

QuorvelExpress::Interface::Unstable::Label::Label(const std::string& text) :
	Element()
{
	AddStateGraphic(ElementState::Normal, new Quorvel::Graphics::Text(text, Quorvel::Graphics::theDefaultFontName, 25.0f));
	Quorvel::Graphics::Text* disabledText = new Quorvel::Graphics::Text(text, Quorvel::Graphics::theDefaultFontName, 25.0f);
	// Only the Disabled copy is recoloured; the Normal one keeps the text's own default colour.
	disabledText->SetColor(Quorvel::Graphics::Color(Quorvel::Graphics::ColorPreset::DarkGray));
	AddStateGraphic(ElementState::Disabled, disabledText);
}

QuorvelExpress::Interface::Unstable::Label::~Label(void)
{
}

bool QuorvelExpress::Interface::Unstable::Label::ContainsPoint(const InterfacePoint& point) const
{
	return false;
}

bool QuorvelExpress::Interface::Unstable::Label::CanLinkNeighbor(const Direction& direction) const
{
	return false;
}
