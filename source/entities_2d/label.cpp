#include "entities_2d/label.h"
#include "entities_2d/skinned_widget_look.h"

#include "user_interface/interface_support.h"

#include "quorvel/graphics/qv_text.h"

namespace
{
	// The line height of a 46-point title text, the same for every label whatever its letters.
	const float kLabelLineHeight = 88.0f;
}

Label::Label(const std::string& text) :
	QuorvelExpress::Interface::Unstable::Label(text),
	mLabel(std::string(), Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(SkinnedWidgetLook::kLabelShadowColor),
		SkinnedWidgetLook::kLabelHeight)
{
	Skidrift::Interface::SetTitleText(text, mLabel);

	const uint16_t width = SkinnedWidgetLook::ScaledFrameSize(mLabel.GetPixelWidth());
	const uint16_t height = static_cast<uint16_t>(kLabelLineHeight * SkinnedWidgetLook::kArtworkScale);
	SetSize(width, height);

	mLabel.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mLabel.SetPosition(0.0f, height * 0.5f);
	mLabel.SetScale(SkinnedWidgetLook::kArtworkScale);

	// The base label's own texts hang below the state lists, which this detaches: only the styled text shows.
	ClearGraphics();
	AddGraphic(mLabel);
}

Label::~Label(void)
{
}
