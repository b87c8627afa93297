/*
 * Builds a title-menu button from three sprites of the interface sheet and two shadowed copies of
 * its label, and registers them per element state with the base Button. Normal and Disabled share
 * the plain label over their own artwork; Pressed and Focused share the active artwork and the
 * label with the focused colours. Both labels are centred on the normal sprite, whose pixel size
 * also becomes the button's size.
 */
#include "scenes/title_button.h"

#include "user_interface/interface_constants.h"

using QuorvelExpress::Interface::Unstable::ElementState;

namespace
{
	// One point size for both labels, so the text keeps its size when the state changes.
	const float kLabelPoints = 46.0f;
}

TitleButton::TitleButton(const std::string& text) :
	QuorvelExpress::Interface::Unstable::Button(),
	mNormalSprite("interface_sheet", "main_button_normal"),
	mActiveSprite("interface_sheet", "main_button_active"),
	mDisabledSprite("interface_sheet", "main_button_disabled"),
	mLabel(text, Quorvel::Graphics::theDefaultFontName, Skidrift::Interface::kInterfaceColors[6], kLabelPoints),
	mFocusedLabel(text, Quorvel::Graphics::theDefaultFontName, Skidrift::Interface::kInterfaceColors[7], kLabelPoints)
{
	const float width = static_cast<float>(mNormalSprite.GetPixelWidth());
	const float height = static_cast<float>(mNormalSprite.GetPixelHeight());

	// The constructor's colour is the shadow (palette entry 6 or 7); SetColor then gives the text
	// itself entry 4 or 5.
	mLabel.SetColor(Skidrift::Interface::kInterfaceColors[4]);
	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mLabel.SetPosition(width * 0.5f, height * 0.5f);
	mFocusedLabel.SetColor(Skidrift::Interface::kInterfaceColors[5]);
	mFocusedLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mFocusedLabel.SetPosition(width * 0.5f, height * 0.5f);

	AddStateGraphic(ElementState::Normal, mNormalSprite);
	AddStateGraphic(ElementState::Normal, mLabel);
	AddStateGraphic(ElementState::Disabled, mDisabledSprite);
	AddStateGraphic(ElementState::Disabled, mLabel);
	AddStateGraphic(ElementState::Pressed, mActiveSprite);
	AddStateGraphic(ElementState::Pressed, mFocusedLabel);
	AddStateGraphic(ElementState::Focused, mActiveSprite);
	AddStateGraphic(ElementState::Focused, mFocusedLabel);

	// The 16-bit size comes from the normal sprite, the same rectangle the labels are centred in.
	SetSize(static_cast<uint16_t>(mNormalSprite.GetPixelWidth()), static_cast<uint16_t>(mNormalSprite.GetPixelHeight()));
}

TitleButton::~TitleButton(void)
{
}
