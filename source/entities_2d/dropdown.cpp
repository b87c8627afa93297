/*
 * Skins the framework drop-down with box and row artwork from the interface sheet. The constructor
 * fixes the closed look for each state and sizes the element from the Normal box. The Pressed
 * look, which is the open list, is rebuilt by OnSelectionChange each time it runs, first from the
 * constructor, using fresh row sprites and texts positioned row by row under the box.
 */
#include "entities_2d/dropdown.h"
#include "entities_2d/skinned_widget_look.h"

#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_text.h"

using QuorvelExpress::Interface::Unstable::ElementState;

namespace
{
	// Interface pixels from the left edge to each row's text.
	const float kTextInset = 10.0f;
	// The open list's rows draw above whatever the closed box shows.
	const float kOpenListDepth = 1.0f;
	// The selected item's text in the open list (the framework's preset colour 15).
	const Quorvel::Graphics::PixelColor kSelectedItemColor = 0xFF2E9FFFu;

	// Returns a reference to a function-level empty string for an index past the items, so the
	// reference outlives the call.
	const std::string& ItemText(const std::vector<std::string>& items, size_t index)
	{
		static const std::string theNoText;
		return (index < items.size()) ? items[index] : theNoText;
	}
}

Dropdown::Dropdown(const std::vector<std::string>& items, size_t selectedIndex) :
	QuorvelExpress::Interface::Unstable::Dropdown(items, selectedIndex),
	mNormalSprite(SkinnedWidgetLook::kInterfaceSheetName, "dropdown_normal"),
	mFocusedSprite(SkinnedWidgetLook::kInterfaceSheetName, "dropdown_focused"),
	mActiveSprite(SkinnedWidgetLook::kInterfaceSheetName, "dropdown_active"),
	mDisabledSprite(SkinnedWidgetLook::kInterfaceSheetName, "dropdown_disabled"),
	mItemSprite(SkinnedWidgetLook::kInterfaceSheetName, "dropdown_item"),
	mFinalItemSprite(SkinnedWidgetLook::kInterfaceSheetName, "dropdown_final_item"),
	mSelectedItemSprite(SkinnedWidgetLook::kInterfaceSheetName, "dropdown_selected_item"),
	mLabel(std::string(), Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor),
		SkinnedWidgetLook::kLabelHeight)
{
	Quorvel::Graphics::Sprite* const sprites[] = { &mNormalSprite, &mFocusedSprite, &mActiveSprite, &mDisabledSprite,
		&mItemSprite, &mFinalItemSprite, &mSelectedItemSprite };
	for (Quorvel::Graphics::Sprite* sprite : sprites)
	{
		sprite->SetScale(SkinnedWidgetLook::kArtworkScale);
	}
	mLabel.SetScale(SkinnedWidgetLook::kArtworkScale);

	// A bad index has been reported by the base; show no text rather than read past the items.
	Skidrift::Interface::SetSubtitleText(ItemText(items, selectedIndex), mLabel);

	// Pressed gets no entries here; OnSelectionChange fills that list.
	AddStateGraphic(ElementState::Normal, mNormalSprite);
	AddStateGraphic(ElementState::Normal, mLabel);
	AddStateGraphic(ElementState::Disabled, mDisabledSprite);
	AddStateGraphic(ElementState::Disabled, mLabel);
	AddStateGraphic(ElementState::Pressed, mActiveSprite);
	AddStateGraphic(ElementState::Focused, mFocusedSprite);
	AddStateGraphic(ElementState::Focused, mLabel);
	SetSize(SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelWidth()),
		SkinnedWidgetLook::ScaledFrameSize(mNormalSprite.GetPixelHeight()));

	// Builds the first open list, which also places mLabel at the box's middle.
	OnSelectionChange(selectedIndex);
}

Dropdown::~Dropdown(void)
{
}

void Dropdown::OnSelectionChange(size_t selectedIndex)
{
	const std::vector<std::string>& items = GetItems();
	const size_t itemCount = items.size();
	const size_t highlightedIndex = GetHighlightedIndex();
	const float rowHeight = static_cast<float>(GetHeight());
	// Rows below the box are spaced by the row artwork, their texts by the element height.
	const float rowSpacing = mItemSprite.GetPixelHeight() * SkinnedWidgetLook::kArtworkScale;

	// Deletes the previous rebuild's row copies and texts; row 0's background is the active box itself.
	ClearStateGraphics(ElementState::Pressed);
	AddStateGraphic(ElementState::Pressed, mActiveSprite);

	for (size_t index = 0; index < itemCount; ++index)
	{
		if (index >= 1)
		{
			// Row 0 has no copy because the active box behind it serves as its background. Each
			// later row copies the item artwork (the last row copies the final-item artwork),
			// moved down by index rows: with 20-pixel spacing, three items put rows 1 and 2 at +20
			// and +40.
			const Quorvel::Graphics::Sprite& look = (itemCount - 1 == index) ? mFinalItemSprite : mItemSprite;
			Quorvel::Graphics::Sprite* row = new Quorvel::Graphics::Sprite(look);
			row->SetPosition(look.GetPosition().x, look.GetPosition().y + index * rowSpacing);
			row->SetDepth(kOpenListDepth);
			AddStateGraphic(ElementState::Pressed, row);
		}

		// Only the row under the pointer gets the highlight sprite; a highlight index past the
		// items matches no row and shows none.
		if (highlightedIndex == index)
		{
			mSelectedItemSprite.SetPosition(0.0f, index * rowSpacing);
			mSelectedItemSprite.SetDepth(kOpenListDepth);
			AddStateGraphic(ElementState::Pressed, mSelectedItemSprite);
		}

		QuorvelExpress::Graphics::ShadowedText* text = new QuorvelExpress::Graphics::ShadowedText(std::string(),
			Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor),
			SkinnedWidgetLook::kLabelHeight);
		Skidrift::Interface::SetSubtitleText(items[index], *text);
		text->SetScale(mLabel.GetScale());
		text->SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
		// Texts step by the element height and are centred in each step: a 20-pixel element
		// centres them at 10, 30 and 50.
		text->SetPosition(kTextInset, (index + 0.5f) * rowHeight);
		text->SetDepth(kOpenListDepth);
		// Only the selected item's text is recoloured; the highlight and the selection can fall on
		// different rows.
		if (selectedIndex == index)
		{
			text->SetColor(Quorvel::Graphics::Color(kSelectedItemColor));
		}
		AddStateGraphic(ElementState::Pressed, text);
	}

	// The closed label takes the selected text (empty when out of range) and sits at the box's
	// vertical middle, kTextInset in from the left.
	mLabel.SetDepth(kOpenListDepth);
	mLabel.SetText(ItemText(items, selectedIndex));
	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mLabel.SetPosition(kTextInset, rowHeight * 0.5f);
}
