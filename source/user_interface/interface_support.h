#ifndef Skidrift_InterfaceSupport_h
#define Skidrift_InterfaceSupport_h

#include "quorvel/graphics/qv_graphic.h"

#include <cstdint>
#include <string>

namespace Quorvel
{
	namespace Graphics
	{
		class BoxShape;
	}
}

namespace QuorvelExpress
{
	namespace Graphics
	{
		class ShadowedText;
	}
}

// The looks and sounds every menu shares.
namespace Skidrift
{
	namespace Interface
	{

		// The default font at 46 points, light text over a brown shadow.
		void SetTitleText(const std::string& text, QuorvelExpress::Graphics::ShadowedText& label);
		// The default font at 42 points, light text over a brown shadow.
		void SetSubtitleText(const std::string& text, QuorvelExpress::Graphics::ShadowedText& label);

		// A translucent black box over the whole 1920 by 1080 layout; the caller owns it.
		Quorvel::Graphics::BoxShape* CreateBackdrop(void);
		// A flat box of the layout in the given colour, anchored at (x, y); the caller owns it.
		Quorvel::Graphics::BoxShape* CreateLayoutBox(uint32_t color, float width, float height,
			Quorvel::Graphics::AnchorLocation anchor, float x, float y);

		// Each plays its event of the "audio_events" table and lets it play out.
		void PlaySelectSound(void);
		void PlayBackSound(void);
		void PlayFocusSound(void);

	} //namespace Interface
} //namespace Skidrift

#endif /* Skidrift_InterfaceSupport_h */
