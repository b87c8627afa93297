#include "entities_2d/button.h"
#include "entities_2d/skinned_widget_look.h"

#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_text.h"

using QuorvelExpress::Interface::Unstable::ElementState;

Button::Button(const std::string& text) :
	QuorvelExpress::Interface::Unstable::Button(),
	mNormalSprite(SkinnedWidgetLook::kInterfaceSheetName, "button_normal"),
	mActiveSprite(SkinnedWidgetLook::kInterfaceSheetName, "button_active"),
	mDisabledSprite(SkinnedWidgetLook::kInterfaceSheetName, "button_disabled"),
	mLabel(std::string(), Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor),
		SkinnedWidgetLook::kLabelHeight)
{
	mNormalSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mActiveSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mDisabledSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mLabel.SetScale(SkinnedWidgetLook::kArtworkScale);

	Skidrift::Interface::SetTitleText(text, mLabel);
	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mLabel.SetPosition(mNormalSprite.GetPixelWidth() * 0.5f * mNormalSprite.GetScale().x,
		mNormalSprite.GetPixelHeight() * 0.5f * mNormalSprite.GetScale().y);

	AddStateGraphic(ElementState::Normal, mNormalSprite);
	AddStateGraphic(ElementState::Normal, mLabel);
	AddStateGraphic(ElementState::Focused, mActiveSprite);
	AddStateGraphic(ElementState::Focused, mLabel);
	AddStateGraphic(ElementState::Pressed, mActiveSprite);
	AddStateGraphic(ElementState::Pressed, mLabel);
	AddStateGraphic(ElementState::Disabled, mDisabledSprite);
	AddStateGraphic(ElementState::Disabled, mLabel);
	SetSize(SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelWidth()),
		SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelHeight()));
}

Button::~Button(void)
{
}
