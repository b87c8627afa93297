#ifndef Skidrift_Dropdown_h
#define Skidrift_Dropdown_h

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/express/interface/qvx_interface_dropdown.h"
#include "quorvel/graphics/qv_sprite.h"

#include <string>
#include <vector>

// The game's drop-down list: closed, the box artwork with the selected item's text; open (Pressed), one row per
// item below the box with the row under the pointer highlighted and the selected item's text in blue.
class Dropdown : public QuorvelExpress::Interface::Unstable::Dropdown
{
public:
	// At least two items and a selected index below their count, as the base requires.
	Dropdown(const std::vector<std::string>& items, size_t selectedIndex);
	virtual ~Dropdown(void);

	// Rebuilds the open list for the current selection and highlight, and shows the selected item's text.
	virtual void OnSelectionChange(size_t selectedIndex) override;

	const QuorvelExpress::Graphics::ShadowedText& GetLabel(void) const { return mLabel; }

private:
	Quorvel::Graphics::Sprite mNormalSprite;
	Quorvel::Graphics::Sprite mFocusedSprite;
	Quorvel::Graphics::Sprite mActiveSprite;
	Quorvel::Graphics::Sprite mDisabledSprite;
	Quorvel::Graphics::Sprite mItemSprite;
	Quorvel::Graphics::Sprite mFinalItemSprite;
	Quorvel::Graphics::Sprite mSelectedItemSprite;
	QuorvelExpress::Graphics::ShadowedText mLabel;
};

#endif /* Skidrift_Dropdown_h */
