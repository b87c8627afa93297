#ifndef Skidrift_Button_h
#define Skidrift_Button_h

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/express/interface/qvx_interface_button.h"
#include "quorvel/graphics/qv_sprite.h"

#include <string>

// The game's menu button: the button artwork of the interface sheet with a centred title-style caption.
class Button : public QuorvelExpress::Interface::Unstable::Button
{
public:
	explicit Button(const std::string& text);
	virtual ~Button(void);

	// The caption and the Normal artwork, for callers that re-label the button (the binding buttons).
	QuorvelExpress::Graphics::ShadowedText& GetLabel(void) { return mLabel; }
	const Quorvel::Graphics::Sprite& GetNormalSprite(void) const { return mNormalSprite; }

private:
	Quorvel::Graphics::Sprite mNormalSprite;
	Quorvel::Graphics::Sprite mActiveSprite;
	Quorvel::Graphics::Sprite mDisabledSprite;
	QuorvelExpress::Graphics::ShadowedText mLabel;
};

#endif /* Skidrift_Button_h */
