#ifndef Quorvel_TextureSizeCache_h
#define Quorvel_TextureSizeCache_h

#include "quorvel/graphics/qv_texture_manager.h"

namespace qvImplementation
{
	// Frames remember the size of the last texture asked about; the texture manager calls this whenever the
	// handle's texture is destroyed, reloaded or its slot made anew, so no handle answers a stale size.
	void ForgetCachedTextureSize(const Quorvel::Graphics::TextureHandle& texture);
}

#endif /* Quorvel_TextureSizeCache_h */
