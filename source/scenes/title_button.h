#ifndef Skidrift_TitleButton_h
#define Skidrift_TitleButton_h

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/express/interface/qvx_interface_button.h"
#include "quorvel/graphics/qv_sprite.h"

#include <string>

// A main-menu button of the title: the large button artwork with its label centred on it, the label's shadow
// turning blue while the button is focused or pressed.
class TitleButton : public QuorvelExpress::Interface::Unstable::Button
{
public:
	explicit TitleButton(const std::string& text);
	virtual ~TitleButton(void);

private:
	Quorvel::Graphics::Sprite mNormalSprite;
	Quorvel::Graphics::Sprite mActiveSprite;
	Quorvel::Graphics::Sprite mDisabledSprite;
	QuorvelExpress::Graphics::ShadowedText mLabel;
	QuorvelExpress::Graphics::ShadowedText mFocusedLabel;
};

#endif /* Skidrift_TitleButton_h */
