#ifndef Skidrift_TabbedButton_h
#define Skidrift_TabbedButton_h

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/express/interface/qvx_interface_button.h"
#include "quorvel/graphics/qv_sprite.h"

#include <string>

// A tab of a tabbed panel: the open tab shows the same artwork whatever its state, a closed one lights up when
// focused.
class TabbedButton : public QuorvelExpress::Interface::Unstable::Button
{
public:
	explicit TabbedButton(const std::string& text);
	virtual ~TabbedButton(void);

	// Shows the tab as the open one or as a closed one.
	void SetOpened(bool opened);

	// The artwork of the Normal and Focused states, which SetOpened swaps.
	const Quorvel::Graphics::Sprite& GetNormalSprite(void) const { return mNormalSprite; }
	const Quorvel::Graphics::Sprite& GetFocusedSprite(void) const { return mFocusedSprite; }

private:
	Quorvel::Graphics::Sprite mNormalSprite;
	Quorvel::Graphics::Sprite mFocusedSprite;
	Quorvel::Graphics::Sprite mPressedSprite;
	Quorvel::Graphics::Sprite mDisabledSprite;
	QuorvelExpress::Graphics::ShadowedText mLabel;
};

#endif /* Skidrift_TabbedButton_h */
