#ifndef Skidrift_Label_h
#define Skidrift_Label_h

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/express/interface/qvx_interface_label.h"

#include <string>

// A title-style text of a menu form. It is drawn alike in every state but Hidden, and like every label never
// takes the mouse or the focus. Its element is as wide as its text and 58 interface pixels high.
class Label : public QuorvelExpress::Interface::Unstable::Label
{
public:
	explicit Label(const std::string& text);
	virtual ~Label(void);

private:
	QuorvelExpress::Graphics::ShadowedText mLabel;
};

#endif /* Skidrift_Label_h */
