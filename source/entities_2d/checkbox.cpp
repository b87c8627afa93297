/*
 * Skins the framework check box with box and check-mark artwork from the interface sheet and a
 * coloured caption to the right of the box. The face goes through the shared helper. The three
 * check marks are scaled here and swapped by OnStateChange, which keeps at most one of them in the
 * base's checked-graphic list and then lets the base show the state's artwork.
 */
#include "entities_2d/checkbox.h"
#include "entities_2d/skinned_widget_look.h"

#include "user_interface/interface_constants.h"

#include "quorvel/graphics/qv_text.h"

using QuorvelExpress::Interface::Unstable::ElementState;

namespace
{
	const float kCheckboxTextHeight = 46.0f;
	// Frame pixels between the box's right edge and its text.
	const float kTextGap = 10.0f;
}

Checkbox::Checkbox(const std::string& text) :
	QuorvelExpress::Interface::Unstable::Checkbox(),
	mNormalSprite(SkinnedWidgetLook::kInterfaceSheetName, "checkbox_normal"),
	mActiveSprite(SkinnedWidgetLook::kInterfaceSheetName, "checkbox_active"),
	mDisabledSprite(SkinnedWidgetLook::kInterfaceSheetName, "checkbox_disabled"),
	mNormalCheckmark(SkinnedWidgetLook::kInterfaceSheetName, "checkmark_normal"),
	mActiveCheckmark(SkinnedWidgetLook::kInterfaceSheetName, "checkmark_active"),
	mDisabledCheckmark(SkinnedWidgetLook::kInterfaceSheetName, "checkmark_disabled"),
	mCurrentCheckmark(&mNormalCheckmark),
	mLabel(text, Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor),
		kCheckboxTextHeight)
{
	mLabel.SetColor(Skidrift::Interface::kInterfaceColors[4]);
	mLabel.SetShadowColor(Skidrift::Interface::kInterfaceColors[6]);

	SkinnedWidgetLook::BuildFace(*this, { mNormalSprite, mActiveSprite, mActiveSprite, mDisabledSprite }, mLabel);
	for (Quorvel::Graphics::Sprite* checkmark : { &mNormalCheckmark, &mActiveCheckmark, &mDisabledCheckmark })
	{
		checkmark->SetScale(SkinnedWidgetLook::kArtworkScale);
	}

	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	// The caption's left edge sits kTextGap frame pixels past the box, both scaled by the box's
	// scale. A 64-pixel box at scale 0.5 puts it at (64 + 10) * 0.5 = 37, level with the box's
	// middle.
	mLabel.SetPosition((mNormalSprite.GetPixelWidth() + kTextGap) * mNormalSprite.GetScale().x,
		mNormalSprite.GetPixelHeight() * 0.5f * mNormalSprite.GetScale().y);

	AddCheckedGraphic(mNormalCheckmark);
}

Checkbox::~Checkbox(void)
{
}

void Checkbox::OnStateChange(const ElementState& state)
{
	if (nullptr != mCurrentCheckmark)
	{
		// Removing the old mark first keeps a single mark attached, and clearing the pointer lets
		// Hidden end with none.
		RemoveCheckedGraphic(mCurrentCheckmark);
		mCurrentCheckmark = nullptr;
	}

	switch (state)
	{
	case ElementState::Normal:
		mCurrentCheckmark = &mNormalCheckmark;
		break;
	case ElementState::Focused:
	case ElementState::Pressed:
		mCurrentCheckmark = &mActiveCheckmark;
		break;
	case ElementState::Disabled:
		mCurrentCheckmark = &mDisabledCheckmark;
		break;
	case ElementState::Hidden:
	default:
		break;
	}
	if (nullptr != mCurrentCheckmark)
	{
		AddCheckedGraphic(*mCurrentCheckmark);
	}

	QuorvelExpress::Interface::Unstable::Checkbox::OnStateChange(state);
}
