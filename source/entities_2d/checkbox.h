#ifndef Skidrift_Checkbox_h
#define Skidrift_Checkbox_h

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/express/interface/qvx_interface_checkbox.h"
#include "quorvel/graphics/qv_sprite.h"

#include <string>

// The game's check box: the box artwork with a check mark matching its state, and its text to the right of the
// box (outside the box's hit rectangle).
class Checkbox : public QuorvelExpress::Interface::Unstable::Checkbox
{
public:
	explicit Checkbox(const std::string& text);
	virtual ~Checkbox(void);

	// Swaps the check mark for the new state's (none while Hidden), then shows the state's artwork.
	virtual void OnStateChange(const QuorvelExpress::Interface::Unstable::ElementState& state) override;

	// The check mark shown while checked, null while Hidden.
	const Quorvel::Graphics::Sprite* GetCurrentCheckmark(void) const { return mCurrentCheckmark; }
	const QuorvelExpress::Graphics::ShadowedText& GetLabel(void) const { return mLabel; }

private:
	Quorvel::Graphics::Sprite mNormalSprite;
	Quorvel::Graphics::Sprite mActiveSprite;
	Quorvel::Graphics::Sprite mDisabledSprite;
	Quorvel::Graphics::Sprite mNormalCheckmark;
	Quorvel::Graphics::Sprite mActiveCheckmark;
	Quorvel::Graphics::Sprite mDisabledCheckmark;
	Quorvel::Graphics::Sprite* mCurrentCheckmark; //one of the three above, not owned.
	QuorvelExpress::Graphics::ShadowedText mLabel;
};

#endif /* Skidrift_Checkbox_h */
