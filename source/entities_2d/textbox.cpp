/*
 * Skins the engine's text box with four state sprites and a label anchored at its left centre, a
 * fixed inset from the box's left edge. The label is placed again on every text change, using the
 * element's height at that moment.
 */
#include "entities_2d/textbox.h"
#include "entities_2d/skinned_widget_look.h"

#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_text.h"

namespace
{
	// Interface pixels from the box's left edge to its text.
	const float kTextInset = 20.0f;
}

Textbox::Textbox(void) :
	QuorvelExpress::Interface::Unstable::Textbox(std::string()),
	mNormalSprite(SkinnedWidgetLook::kInterfaceSheetName, "textbox_normal"),
	mFocusedSprite(SkinnedWidgetLook::kInterfaceSheetName, "textbox_focused"),
	mActiveSprite(SkinnedWidgetLook::kInterfaceSheetName, "textbox_active"),
	mDisabledSprite(SkinnedWidgetLook::kInterfaceSheetName, "textbox_disabled"),
	mLabel(std::string(), Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor),
		SkinnedWidgetLook::kLabelHeight)
{
	SkinnedWidgetLook::BuildFace(*this, { mNormalSprite, mFocusedSprite, mActiveSprite, mDisabledSprite }, mLabel);
	Skidrift::Interface::SetSubtitleText(std::string(), mLabel);
	PlaceLabel();
}

Textbox::~Textbox(void)
{
}

void Textbox::PlaceLabel(void)
{
	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	// GetHeight is the scaled height set by BuildFace, which runs before the first PlaceLabel. For
	// example, a 90-pixel frame gives a height of 59 and a label y of 29.5.
	mLabel.SetPosition(kTextInset, GetHeight() * 0.5f);
}

void Textbox::OnTextChange(const std::string& text)
{
	// The label is placed again after its text is set, so the left-centre anchor keeps the text at
	// the inset.
	mLabel.SetText(text);
	PlaceLabel();
}
