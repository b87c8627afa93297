#include "entities_2d/tabbed_button.h"
#include "entities_2d/skinned_widget_look.h"

#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_text.h"

using QuorvelExpress::Interface::Unstable::ElementState;

TabbedButton::TabbedButton(const std::string& text) :
	QuorvelExpress::Interface::Unstable::Button(),
	mNormalSprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_normal_closed"),
	mFocusedSprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_focused"),
	mPressedSprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_normal_opened"),
	mDisabledSprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_disabled"),
	mLabel(std::string(), Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor),
		SkinnedWidgetLook::kLabelHeight)
{
	mNormalSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mFocusedSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mPressedSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mDisabledSprite.SetScale(SkinnedWidgetLook::kArtworkScale);
	mLabel.SetScale(SkinnedWidgetLook::kArtworkScale);

	Skidrift::Interface::SetTitleText(text, mLabel);
	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	mLabel.SetPosition(mNormalSprite.GetPixelWidth() * 0.5f * mNormalSprite.GetScale().x,
		mNormalSprite.GetPixelHeight() * 0.5f * mNormalSprite.GetScale().y);

	AddStateGraphic(ElementState::Normal, mNormalSprite);
	AddStateGraphic(ElementState::Normal, mLabel);
	AddStateGraphic(ElementState::Focused, mFocusedSprite);
	AddStateGraphic(ElementState::Focused, mLabel);
	AddStateGraphic(ElementState::Pressed, mPressedSprite);
	AddStateGraphic(ElementState::Pressed, mLabel);
	AddStateGraphic(ElementState::Disabled, mDisabledSprite);
	AddStateGraphic(ElementState::Disabled, mLabel);
	SetSize(SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelWidth()),
		SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelHeight()));
}

TabbedButton::~TabbedButton(void)
{
}

void TabbedButton::SetOpened(bool opened)
{
	// The sprites are replaced in place: the state lists keep pointing at these members.
	const Quorvel::Math::Vector2 scale = mNormalSprite.GetScale();
	if (true == opened)
	{
		mNormalSprite = Quorvel::Graphics::Sprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_normal_opened");
		mFocusedSprite = Quorvel::Graphics::Sprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_normal_opened");
	}
	else
	{
		mNormalSprite = Quorvel::Graphics::Sprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_normal_closed");
		mFocusedSprite = Quorvel::Graphics::Sprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_focused");
	}
	mNormalSprite.SetScale(scale);
	mFocusedSprite.SetScale(scale);
}
