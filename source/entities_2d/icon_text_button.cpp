/*
 * Builds a menu button with an icon, drawn at one fixed width, at its left and the title text
 * after it. Two copies of the text, differing in shadow colour, let focus and press swap the
 * caption along with the active artwork. Disabled uses the disabled box tinted red. Every state
 * shows the icon, and the element size comes from the Normal box.
 */
#include "entities_2d/icon_text_button.h"
#include "entities_2d/skinned_widget_look.h"

#include "user_interface/interface_constants.h"
#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_text.h"

using QuorvelExpress::Interface::Unstable::ElementState;

namespace
{
	// Interface pixels: the icon's drawn width, its left inset, and the gap from its right edge to the text.
	const float kIconWidth = 60.0f;
	const float kIconInset = 14.0f;
	const float kTextGap = 28.0f;
	// Opaque red in ARGB, applied as the disabled artwork's colour.
	const Quorvel::Graphics::PixelColor kDisabledTint = 0xFFFF0000u;
}

IconTextButton::IconTextButton(const std::string& iconName, const std::string& text) :
	QuorvelExpress::Interface::Unstable::Button(),
	mIcon(SkinnedWidgetLook::kGameIconsSheetName, iconName),
	mNormalSprite(SkinnedWidgetLook::kInterfaceSheetName, "button_normal"),
	mActiveSprite(SkinnedWidgetLook::kInterfaceSheetName, "button_active"),
	mDisabledSprite(SkinnedWidgetLook::kInterfaceSheetName, "button_disabled"),
	mLabel(std::string(), Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor),
		SkinnedWidgetLook::kLabelHeight),
	mFocusedLabel(std::string(), Quorvel::Graphics::theDefaultFontName,
		Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor), SkinnedWidgetLook::kLabelHeight)
{
	// Whatever the icon frame's size, it is drawn at one width.
	const float iconFrameWidth = static_cast<float>(mIcon.GetPixelWidth());
	// A 120-pixel icon frame gets scale 60 / 120 = 0.5; a zero-width frame keeps scale 1 instead
	// of dividing by zero.
	const float iconScale = (iconFrameWidth > 0.0f) ? kIconWidth / iconFrameWidth : 1.0f;
	mIcon.SetScale(iconScale);
	mNormalSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mActiveSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mDisabledSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mLabel.SetScale(SkinnedWidgetLook::kArtworkScale);
	mFocusedLabel.SetScale(SkinnedWidgetLook::kArtworkScale);

	Skidrift::Interface::SetTitleText(text, mLabel);
	Skidrift::Interface::SetTitleText(text, mFocusedLabel);
	mFocusedLabel.SetShadowColor(Skidrift::Interface::kInterfaceColors[7]);

	// The icon and both texts share the box's scaled vertical middle.
	const float centerY = mNormalSprite.GetPixelHeight() * 0.5f * SkinnedWidgetLook::kArtworkScale;
	// With a non-empty frame the icon's scaled width is 60, so the text starts at 60 + 28 = 88
	// interface pixels.
	const float textX = iconFrameWidth * iconScale + kTextGap;
	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mLabel.SetPosition(textX, centerY);
	mFocusedLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mFocusedLabel.SetPosition(textX, centerY);
	mIcon.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mIcon.SetPosition(kIconInset, centerY);

	mDisabledSprite.SetColor(Quorvel::Graphics::Color(kDisabledTint));

	AddStateGraphic(ElementState::Normal, mNormalSprite);
	AddStateGraphic(ElementState::Normal, mIcon);
	AddStateGraphic(ElementState::Normal, mLabel);
	// Focused and Pressed both use the active artwork and the focused text, so they look alike.
	AddStateGraphic(ElementState::Focused, mActiveSprite);
	AddStateGraphic(ElementState::Focused, mIcon);
	AddStateGraphic(ElementState::Focused, mFocusedLabel);
	AddStateGraphic(ElementState::Pressed, mActiveSprite);
	AddStateGraphic(ElementState::Pressed, mIcon);
	AddStateGraphic(ElementState::Pressed, mFocusedLabel);
	// Disabled keeps the plain text on the tinted disabled box.
	AddStateGraphic(ElementState::Disabled, mDisabledSprite);
	AddStateGraphic(ElementState::Disabled, mIcon);
	AddStateGraphic(ElementState::Disabled, mLabel);
	SetSize(SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelWidth()),
		SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelHeight()));
}

IconTextButton::~IconTextButton(void)
{
}
