#ifndef Skidrift_IconTextButton_h
#define Skidrift_IconTextButton_h

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/express/interface/qvx_interface_button.h"
#include "quorvel/graphics/qv_sprite.h"

#include <string>

// A menu button with an icon of the game icons sheet, drawn 60 interface pixels wide at its left, before its
// text; focused or pressed, the text's shadow turns blue; disabled, the button turns red.
class IconTextButton : public QuorvelExpress::Interface::Unstable::Button
{
public:
	IconTextButton(const std::string& iconName, const std::string& text);
	virtual ~IconTextButton(void);

	const Quorvel::Graphics::Sprite& GetIcon(void) const { return mIcon; }
	const QuorvelExpress::Graphics::ShadowedText& GetLabel(void) const { return mLabel; }
	const QuorvelExpress::Graphics::ShadowedText& GetFocusedLabel(void) const { return mFocusedLabel; }

private:
	Quorvel::Graphics::Sprite mIcon;
	Quorvel::Graphics::Sprite mNormalSprite;
	Quorvel::Graphics::Sprite mActiveSprite;
	Quorvel::Graphics::Sprite mDisabledSprite;
	QuorvelExpress::Graphics::ShadowedText mLabel;
	QuorvelExpress::Graphics::ShadowedText mFocusedLabel;
};

#endif /* Skidrift_IconTextButton_h */
