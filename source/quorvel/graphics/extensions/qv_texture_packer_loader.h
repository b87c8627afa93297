#ifndef Quorvel_TexturePackerLoader_h
#define Quorvel_TexturePackerLoader_h

#include <string>

namespace Quorvel
{
	namespace Graphics
	{

		// Registers the frames of a packed image, described by another tool's JSON array file (a "frames" array
		// and a "meta" object naming the image beside the file), as a sprite sheet in theSpriteManager. Plain
		// rectangles only: rotated or trimmed frames are reported. False when the file is refused; nothing is
		// registered then.
		bool LoadTexturePackerSpriteSheet(const std::string& spriteSheetName, const std::string& filepath);

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_TexturePackerLoader_h */
