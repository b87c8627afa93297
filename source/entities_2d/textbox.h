#ifndef Skidrift_Textbox_h
#define Skidrift_Textbox_h

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/express/interface/qvx_interface_textbox.h"
#include "quorvel/graphics/qv_sprite.h"

#include <string>

// The game's text box: the box artwork per state with its text left-aligned 20 interface pixels in and
// vertically centred. Starts empty; callers set the text with SetText.
class Textbox : public QuorvelExpress::Interface::Unstable::Textbox
{
public:
	Textbox(void);
	virtual ~Textbox(void);

	// Shows the new text in place.
	virtual void OnTextChange(const std::string& text) override;

	const QuorvelExpress::Graphics::ShadowedText& GetLabel(void) const { return mLabel; }

private:
	void PlaceLabel(void);

	Quorvel::Graphics::Sprite mNormalSprite;
	Quorvel::Graphics::Sprite mFocusedSprite;
	Quorvel::Graphics::Sprite mActiveSprite;
	Quorvel::Graphics::Sprite mDisabledSprite;
	QuorvelExpress::Graphics::ShadowedText mLabel;
};

#endif /* Skidrift_Textbox_h */
