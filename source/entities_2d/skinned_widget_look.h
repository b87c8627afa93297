#ifndef Skidrift_SkinnedWidgetLook_h
#define Skidrift_SkinnedWidgetLook_h

#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"

#include <cstdint>

// What the game's skinned widgets share: their sprite sheet, the scale menu artwork is drawn at, and how a
// label starts out before it is given its text style.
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
}

#endif /* Skidrift_SkinnedWidgetLook_h */
