/*
 * Lays a grid of equal frames over one texture and hands out a SpriteFrame for any cell. The
 * constructor copies the texture's size from the texture manager. It then checks the frame size,
 * the offsets and zero spacing against that size. The counting methods work only from those copied
 * fields, through CountCells. GetSpriteFrame by index turns a row-by-row index into a column and
 * row. RenderFrames walks a caller's block of indices and draws one temporary Sprite per cell,
 * placed by frame size from the given position.
 */
#include "quorvel/graphics/qv_sprite_map.h"
#include "quorvel/core/qv_error.h"

namespace
{
	// Columns or rows that fit between the offset and the far edge. A size of 0 or an offset past the edge
	// (possible only where a construction report returned) counts none rather than dividing by zero.
	size_t CountCells(int textureSize, int offset, int frameSize)
	{
		// The offset test stops a negative difference from reaching the size_t cast. For example,
		// texture 64, offset 96 and frame 16 would give (64 - 96) / 16 = -2, which would wrap to a
		// huge count.
		if (frameSize <= 0 || offset > textureSize)
		{
			return 0;
		}
		// Integer division drops a partial cell. For example, texture 100, offset 10 and frame 32
		// give 90 / 32 = 2, and the last 26 pixels are not counted.
		return static_cast<size_t>((textureSize - offset) / frameSize);
	}
}

// A dead handle makes the texture manager answer 0 for both sizes, so the frame-size checks below
// also report it.
Quorvel::Graphics::SpriteMap::SpriteMap(const TextureHandle& texture, const PixelSpace& frameWidth, const PixelSpace& frameHeight,
	const PixelSpace& spacingX, const PixelSpace& spacingY, const PixelSpace& offsetX, const PixelSpace& offsetY) :
	mTexture(texture),
	mTextureWidth(theTextureManager.GetTextureWidth(texture)),
	mTextureHeight(theTextureManager.GetTextureHeight(texture)),
	mFrameWidth(frameWidth),
	mFrameHeight(frameHeight),
	mSpacingX(spacingX),
	mSpacingY(spacingY),
	mOffsetX(offsetX),
	mOffsetY(offsetY)
{
	qv_error_if(false == mTexture.IsValid(), "qvExternalError: Expected parameter texture to be a valid texture.");
	qv_error_if(mTextureWidth < mFrameWidth, "qvExternalError: Expected texture width to be greater than frameWidth");
	qv_error_if(mTextureHeight < mFrameHeight, "qvExternalError: Expected texture height to be greater than frameHeight");
	qv_error_if(0 == mFrameWidth || mFrameWidth > mTextureWidth,
		"qvExternalError: Expected parameter frameWidth to be within range: (1 <= frameWidth <= textureWidth).");
	qv_error_if(0 == mFrameHeight || mFrameHeight > mTextureHeight,
		"qvExternalError: Expected parameter frameHeight to be within range: (1 <= frameHeight <= textureHeight).");
	// The sum is done in int, so a frame larger than the texture gives a negative limit instead of
	// wrapping. For example, texture 64 and frame 16 allow offsets 0 to 48, which still leaves one
	// whole column.
	qv_error_if(static_cast<int>(mOffsetX) > static_cast<int>(mTextureWidth) - static_cast<int>(mFrameWidth),
		"qvExternalError: Expected parameter offsetX to allow enough room for at least one column of frames.");
	qv_error_if(static_cast<int>(mOffsetY) > static_cast<int>(mTextureHeight) - static_cast<int>(mFrameHeight),
		"qvExternalError: Expected parameter offsetY to allow enough room for at least one row of frames.");
	qv_error_if(0 != mSpacingX, "qvInternalError: Currently SpriteMap does not support spacing between the SpriteFrames.");
	qv_error_if(0 != mSpacingY, "qvInternalError: Currently SpriteMap does not support spacing between the SpriteFrames.");

	// With spacing at 0 and the offsets in range, each count is at least 1. These lines confirm
	// that through the same methods the rest of the class calls.
	qv_error_if(0 == GetColumnCount(), "qvInternalError: Expected GetColumnCount() to return at least 1.");
	qv_error_if(0 == GetRowCount(), "qvInternalError: Expected GetRowCount() to return at least 1.");
	qv_error_if(0 == GetIndexCount(), "qvInternalError: Expected GetIndexCount() to return at least 1.");
}

Quorvel::Graphics::SpriteMap::~SpriteMap(void)
{
}

size_t Quorvel::Graphics::SpriteMap::GetColumnCount(void) const
{
	qv_error_if(false == mTexture.IsValid(), "qvInternalError: Expected parameter texture to be a valid texture at this point.");
	return CountCells(mTextureWidth, mOffsetX, mFrameWidth);
}

size_t Quorvel::Graphics::SpriteMap::GetRowCount(void) const
{
	qv_error_if(false == mTexture.IsValid(), "qvInternalError: Expected parameter texture to be a valid texture at this point.");
	return CountCells(mTextureHeight, mOffsetY, mFrameHeight);
}

size_t Quorvel::Graphics::SpriteMap::GetIndexCount(void) const
{
	// For example, 4 columns by 3 rows give 12 indices, numbered 0 to 11 row by row.
	return GetColumnCount() * GetRowCount();
}

Quorvel::Graphics::SpriteFrame Quorvel::Graphics::SpriteMap::GetSpriteFrame(const size_t& column, const size_t& row) const
{
	// The value is widened to 64 bits so the product cannot wrap before the range check. For
	// example, frame 32, column 3 and offset 8 give x = 104.
	const uint64_t frameX = (static_cast<uint64_t>(mFrameWidth) + mSpacingX) * column + mOffsetX;
	qv_error_if(frameX > 65534, "qvInternalError: Expected frameX value to fall within PixelSpace range.");
	const uint64_t frameY = (static_cast<uint64_t>(mFrameHeight) + mSpacingY) * row + mOffsetY;
	qv_error_if(frameY > 65534, "qvInternalError: Expected frameY value to fall within PixelSpace range.");

	return SpriteFrame(mTexture, static_cast<PixelSpace>(frameX), static_cast<PixelSpace>(frameY), mFrameWidth, mFrameHeight);
}

Quorvel::Graphics::SpriteFrame Quorvel::Graphics::SpriteMap::GetSpriteFrame(const size_t& frameIndex) const
{
	const size_t columnCount = GetColumnCount();
	if (0 == columnCount)
	{ //A map that reported at construction has no grid to count in; its first cell stands in.
		return GetSpriteFrame(0, 0);
	}
	// Cells are numbered row by row. With 4 columns, index 9 gives column 9 % 4 = 1 and row 9 / 4
	// = 2.
	return GetSpriteFrame(frameIndex % columnCount, frameIndex / columnCount);
}

void Quorvel::Graphics::SpriteMap::RenderFrames(const uint16_t* frameIndices, const size_t& columnCount, const size_t& rowCount,
	const Math::Vector2& position) const
{
	// The count is taken once, outside the loops, rather than for every cell.
	const size_t indexCount = GetIndexCount();
	for (size_t row = 0; row < rowCount; ++row)
	{
		for (size_t column = 0; column < columnCount; ++column)
		{
			// frameIndices must hold at least rowCount * columnCount entries, read row by row.
			// With columnCount 3, row 1 and column 2 read entry 5.
			const size_t frameIndex = frameIndices[row * columnCount + column];
			if (frameIndex >= indexCount)
			{
				continue;
			}

			// Each cell gets a temporary Sprite that is rendered and then discarded.
			Sprite cell(GetSpriteFrame(frameIndex));
			// Cells are placed by frame size, not by the texture offset, so they sit edge to edge.
			// With 16-pixel frames, column 2 lands at position.x + 32.
			cell.SetPosition(static_cast<float>(mFrameWidth) * static_cast<float>(column) + position.x,
				static_cast<float>(mFrameHeight) * static_cast<float>(row) + position.y);
			cell.Render();
		}
	}
}
