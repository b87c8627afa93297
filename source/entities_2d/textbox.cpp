#include "entities_2d/textbox.h"
#include "entities_2d/skinned_widget_look.h"

#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_text.h"

using QuorvelExpress::Interface::Unstable::ElementState;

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
	mNormalSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mFocusedSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mActiveSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mDisabledSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mLabel.SetScale(SkinnedWidgetLook::kArtworkScale);

	Skidrift::Interface::SetSubtitleText(std::string(), mLabel);

	AddStateGraphic(ElementState::Normal, mNormalSprite);
	AddStateGraphic(ElementState::Normal, mLabel);
	AddStateGraphic(ElementState::Focused, mFocusedSprite);
	AddStateGraphic(ElementState::Focused, mLabel);
	AddStateGraphic(ElementState::Pressed, mActiveSprite);
	AddStateGraphic(ElementState::Pressed, mLabel);
	AddStateGraphic(ElementState::Disabled, mDisabledSprite);
	AddStateGraphic(ElementState::Disabled, mLabel);
	SetSize(SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelWidth()),
		SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelHeight()));
	PlaceLabel();
}

Textbox::~Textbox(void)
{
}

void Textbox::PlaceLabel(void)
{
	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mLabel.SetPosition(kTextInset, GetHeight() * 0.5f);
}

void Textbox::OnTextChange(const std::string& text)
{
	mLabel.SetText(text);
	PlaceLabel();
}
