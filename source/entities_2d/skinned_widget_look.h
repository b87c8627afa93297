#ifndef Skidrift_SkinnedWidgetLook_h
#define Skidrift_SkinnedWidgetLook_h

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/express/interface/qvx_interface_element.h"
#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_sprite.h"

#include <cstdint>

// What the game's skinned widgets share: their sprite sheet, the scale menu artwork is drawn at, how a label starts
// out before it is given its text style, and the skinned face they build through.
namespace SkinnedWidgetLook
{
	const char* const kInterfaceSheetName = "interface_sheet";
	const char* const kGameIconsSheetName = "game_icons_sheet";

	// Menu artwork is drawn at this fraction of its frame size; a widget's hit rectangle follows it.
	const float kArtworkScale = 0.66f;

	const Quorvel::Graphics::PixelColor kLabelShadowColor = 0xFF202020u;
	const float kLabelHeight = 25.0f;

	// A frame dimension as the widget occupies it, truncated like the element size it becomes.
	inline uint16_t ScaledFrameSize(Quorvel::Graphics::PixelSpace frameSize)
	{
		return static_cast<uint16_t>(static_cast<float>(frameSize) * kArtworkScale);
	}

	// The artwork a skinned widget shows in each state (Hidden shows nothing); one sprite may serve two states.
	struct StateSprites
	{
		Quorvel::Graphics::Sprite& normal;
		Quorvel::Graphics::Sprite& focused;
		Quorvel::Graphics::Sprite& pressed;
		Quorvel::Graphics::Sprite& disabled;
	};

	// The skinned face: the state sprites and the label drawn at the artwork scale, each state's list holding its
	// sprite and then the label, and the widget's hit rectangle the Normal sprite's scaled frame. The widget keeps
	// the sprites and the label as its members: the lists point at them. The label's text, style and place are the
	// widget's own.
	void BuildFace(QuorvelExpress::Interface::Unstable::Element& widget, const StateSprites& sprites,
		QuorvelExpress::Graphics::ShadowedText& label);

	// The caption of a button or tab: centred on its Normal artwork as drawn.
	void CenterLabel(const Quorvel::Graphics::Sprite& normal, QuorvelExpress::Graphics::ShadowedText& label);
}

#endif /* Skidrift_SkinnedWidgetLook_h */
