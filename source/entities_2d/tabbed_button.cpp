/*
 * Skins the engine's button as a tab whose Pressed artwork is the opened tab. Its state lists come
 * from BuildFace, with the caption centred on the Normal artwork. SetOpened is the only way the
 * tab's look changes between open and closed, and the owner must call it; a new tab shows the
 * closed artwork.
 */
#include "entities_2d/tabbed_button.h"
#include "entities_2d/skinned_widget_look.h"

#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_text.h"

TabbedButton::TabbedButton(const std::string& text) :
	QuorvelExpress::Interface::Unstable::Button(),
	mNormalSprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_normal_closed"),
	mFocusedSprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_focused"),
	mPressedSprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_normal_opened"),
	mDisabledSprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_disabled"),
	mLabel(std::string(), Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor),
		SkinnedWidgetLook::kLabelHeight)
{
	SkinnedWidgetLook::BuildFace(*this, { mNormalSprite, mFocusedSprite, mPressedSprite, mDisabledSprite }, mLabel);
	Skidrift::Interface::SetTitleText(text, mLabel);
	SkinnedWidgetLook::CenterLabel(mNormalSprite, mLabel);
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
		// When opened, Normal and Focused both show the opened artwork that Pressed also uses, so
		// focusing or pressing the open tab changes nothing visible.
		mNormalSprite = Quorvel::Graphics::Sprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_normal_opened");
		mFocusedSprite = Quorvel::Graphics::Sprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_normal_opened");
	}
	else
	{
		mNormalSprite = Quorvel::Graphics::Sprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_normal_closed");
		mFocusedSprite = Quorvel::Graphics::Sprite(SkinnedWidgetLook::kInterfaceSheetName, "tab_focused");
	}
	// The freshly constructed sprites are given the saved scale again, so the swapped artwork
	// matches the scaled hit rectangle set when the face was built.
	mNormalSprite.SetScale(scale);
	mFocusedSprite.SetScale(scale);
}
