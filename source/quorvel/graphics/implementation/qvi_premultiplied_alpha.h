#ifndef Quorvel_PremultipliedAlpha_h
#define Quorvel_PremultipliedAlpha_h

#include "quorvel/graphics/qv_graphic.h"

#include <cstdint>

namespace qvImplementation
{
	// RGB of each 4-byte pixel multiplied by its alpha: every colour reaching GL is premultiplied.
	void PremultiplyAlpha(uint8_t* pixels, Quorvel::Graphics::PixelSpace width, Quorvel::Graphics::PixelSpace height);
}

#endif /* Quorvel_PremultipliedAlpha_h */
