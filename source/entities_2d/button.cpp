/*
 * Builds the menu button's look from three artworks of the interface sheet and a shadowed caption,
 * which the shared skinned-widget helpers register as the face, style as title text and centre on
 * the Normal artwork.
 */
#include "entities_2d/button.h"
#include "entities_2d/skinned_widget_look.h"

#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_text.h"

Button::Button(const std::string& text) :
	QuorvelExpress::Interface::Unstable::Button(),
	mNormalSprite(SkinnedWidgetLook::kInterfaceSheetName, "button_normal"),
	mActiveSprite(SkinnedWidgetLook::kInterfaceSheetName, "button_active"),
	mDisabledSprite(SkinnedWidgetLook::kInterfaceSheetName, "button_disabled"),
	mLabel(std::string(), Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor),
		SkinnedWidgetLook::kLabelHeight)
{
	// The active artwork fills two of the four face slots.
	SkinnedWidgetLook::BuildFace(*this, { mNormalSprite, mActiveSprite, mActiveSprite, mDisabledSprite }, mLabel);
	Skidrift::Interface::SetTitleText(text, mLabel);
	SkinnedWidgetLook::CenterLabel(mNormalSprite, mLabel);
}

Button::~Button(void)
{
}
