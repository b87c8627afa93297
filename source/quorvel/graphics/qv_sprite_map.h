#ifndef Quorvel_SpriteMap_h
#define Quorvel_SpriteMap_h

#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/math/qv_vector.h"

#include <cstddef>
#include <cstdint>

namespace Quorvel
{
	namespace Graphics
	{

		// A grid of equal frames laid over a texture; a frame is named by column and row, or by one index
		// counted row by row. The texture's size is copied in when the map is made, so the counts never ask
		// the texture manager again.
		class SpriteMap
		{
		public:
			// Spacing between frames is not supported: anything but 0 is reported.
			SpriteMap(const TextureHandle& texture, const PixelSpace& frameWidth, const PixelSpace& frameHeight,
				const PixelSpace& spacingX, const PixelSpace& spacingY, const PixelSpace& offsetX, const PixelSpace& offsetY);
			virtual ~SpriteMap(void);

			// A partial column or row at the right or bottom edge is not counted.
			size_t GetColumnCount(void) const;
			size_t GetRowCount(void) const;
			size_t GetIndexCount(void) const;

			SpriteFrame GetSpriteFrame(const size_t& column, const size_t& row) const;
			// Not compared with the index count: an index past the last row makes a frame below the texture,
			// which the frame reports.
			SpriteFrame GetSpriteFrame(const size_t& frameIndex) const;

			const PixelSpace& GetFrameWidth(void) const { return mFrameWidth; }
			const PixelSpace& GetFrameHeight(void) const { return mFrameHeight; }
			const TextureHandle& GetTextureHandle(void) const { return mTexture; }

			// Draws a block of columnCount x rowCount cells at the position, each showing the frame whose index
			// stands in frameIndices (row by row); an index past the map's last (0xFFFF for an empty cell) draws
			// nothing.
			void RenderFrames(const uint16_t* frameIndices, const size_t& columnCount, const size_t& rowCount,
				const Math::Vector2& position) const;

		private:
			TextureHandle mTexture;
			PixelSpace mTextureWidth;
			PixelSpace mTextureHeight;
			PixelSpace mFrameWidth;
			PixelSpace mFrameHeight;
			PixelSpace mSpacingX;
			PixelSpace mSpacingY;
			PixelSpace mOffsetX;
			PixelSpace mOffsetY;
		};

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_SpriteMap_h */
