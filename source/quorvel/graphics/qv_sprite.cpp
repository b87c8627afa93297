/*
 * Builds sprite frames, which are rectangles of a texture in pixels with matching texture
 * coordinates, and draws a Sprite as one quad of its frame at its local origin, inside the
 * transform that Graphic sets up. A one-entry cache of the last texture's size saves a texture
 * manager lookup when many frames are cut from the same texture. ForgetCachedTextureSize must be
 * called when a texture goes away, so that a later handle comparing equal does not pick up the old
 * size.
 */
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/implementation/qvi_texture_size_cache.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/core/qv_error.h"

namespace
{
	Quorvel::Graphics::TextureHandle theCachedTexture;
	Quorvel::Graphics::PixelSpace theCachedTextureWidth = 0;
	Quorvel::Graphics::PixelSpace theCachedTextureHeight = 0;
}

void qvImplementation::ForgetCachedTextureSize(const Quorvel::Graphics::TextureHandle& texture)
{
	if (texture == theCachedTexture)
	{
		theCachedTexture = Quorvel::Graphics::TextureHandle();
		theCachedTextureWidth = 0;
		theCachedTextureHeight = 0;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::SpriteFrame::SpriteFrame(void) :
	x(0.0f), y(0.0f), width(0.0f), height(0.0f), uvX(0.0f), uvY(0.0f), uvWidth(0.0f), uvHeight(0.0f), texture()
{
}

Quorvel::Graphics::SpriteFrame::SpriteFrame(const TextureHandle& textureHandle) :
	SpriteFrame()
{
	// An invalid handle gives a 64 by 64 frame covering the whole texture coordinate range, with
	// no error reported here.
	if (false == textureHandle.IsValid())
	{
		width = 64.0f;
		height = 64.0f;
		uvWidth = 1.0f;
		uvHeight = 1.0f;
		return;
	}

	*this = SpriteFrame(textureHandle, 0, 0, 0, 0);
}

Quorvel::Graphics::SpriteFrame::SpriteFrame(const TextureHandle& textureHandle, const PixelSpace& frameX, const PixelSpace& frameY,
	const PixelSpace& frameWidth, const PixelSpace& frameHeight) :
	SpriteFrame()
{
	// This is only reported; the frame is still built from whatever size the manager returns.
	qv_error_if(false == textureHandle.IsValid(), "qvExternalError: Expected texture handle to be valid when creating SpriteFrame.");

	// The size is looked up only when the handle differs from the cached one.
	if (false == (textureHandle == theCachedTexture))
	{
		theCachedTexture = textureHandle;
		theCachedTextureWidth = theTextureManager.GetTextureWidth(textureHandle);
		theCachedTextureHeight = theTextureManager.GetTextureHeight(textureHandle);
	}

	const int textureWidth = theCachedTextureWidth;
	const int textureHeight = theCachedTextureHeight;
	// A width or height of 0 means the texture's full size. For example, with a 256 by 128 texture
	// and a 32 by 32 frame at (64,32), the x check tests 64 <= 224, and the results are uvX 0.25,
	// uvWidth 0.125, uvY 0.25 and uvHeight 0.25.
	const int frameW = (0 == frameWidth) ? textureWidth : frameWidth;
	const int frameH = (0 == frameHeight) ? textureHeight : frameHeight;
	qv_error_if(0 != frameWidth && frameW > textureWidth, "qvExternalError: Expected frameWidth to be less than or equal to textureWidth");
	qv_error_if(frameH > textureHeight, "qvExternalError: Expected frameHeight to be less than or equal to textureHeight");
	qv_error_if(static_cast<int>(frameX) > textureWidth - frameW, "qvExternalError: Expected frameX location to allow frame (width) to fit on texture.");
	qv_error_if(static_cast<int>(frameY) > textureHeight - frameH, "qvExternalError: Expected frameY location to allow frame (height) to fit on texture.");

	x = static_cast<float>(frameX);
	y = static_cast<float>(frameY);
	width = static_cast<float>(frameW);
	height = static_cast<float>(frameH);
	texture = textureHandle;
	//A texture of size 0 (a bad handle whose report returned) would divide by zero.
	const float textureWidthF = (0 == textureWidth) ? 1.0f : static_cast<float>(textureWidth);
	const float textureHeightF = (0 == textureHeight) ? 1.0f : static_cast<float>(textureHeight);
	uvX = x / textureWidthF;
	uvWidth = width / textureWidthF;
	uvY = y / textureHeightF;
	uvHeight = height / textureHeightF;
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::Sprite::Sprite(const SpriteFrame& frame) :
	Graphic(),
	mFrame(frame),
	mIsFlippedHorizontal(false),
	mIsFlippedVertical(false)
{
}

// Gets the texture from the texture manager by file name, then cuts the frame from it as the
// handle constructor does.
Quorvel::Graphics::Sprite::Sprite(const std::string& textureFile, const PixelSpace& frameX, const PixelSpace& frameY,
	const PixelSpace& frameWidth, const PixelSpace& frameHeight) :
	Sprite(theTextureManager.CreateTextureFromFile(textureFile), frameX, frameY, frameWidth, frameHeight)
{
}

Quorvel::Graphics::Sprite::Sprite(const TextureHandle& texture, const PixelSpace& frameX, const PixelSpace& frameY,
	const PixelSpace& frameWidth, const PixelSpace& frameHeight) :
	Graphic(),
	mFrame(texture, frameX, frameY, frameWidth, frameHeight),
	mIsFlippedHorizontal(false),
	mIsFlippedVertical(false)
{
}

Quorvel::Graphics::Sprite::Sprite(const Sprite& other) = default;

Quorvel::Graphics::Sprite& Quorvel::Graphics::Sprite::operator=(const Sprite& other)
{
	// Copies the Graphic part through its own operator= before copying the sprite fields.
	if (this != &other)
	{
		Graphic::operator=(other);
		mFrame = other.mFrame;
		mIsFlippedHorizontal = other.mIsFlippedHorizontal;
		mIsFlippedVertical = other.mIsFlippedVertical;
	}
	return *this;
}

Quorvel::Graphics::Sprite::~Sprite(void)
{
}

Quorvel::Graphics::PixelSpace Quorvel::Graphics::Sprite::GetPixelWidth(void) const
{
	// The frame's float size is truncated to whole pixels.
	return static_cast<PixelSpace>(mFrame.GetPixelWidth());
}

Quorvel::Graphics::PixelSpace Quorvel::Graphics::Sprite::GetPixelHeight(void) const
{
	return static_cast<PixelSpace>(mFrame.GetPixelHeight());
}

void Quorvel::Graphics::Sprite::SetSpriteFrame(const SpriteFrame& frame)
{
	// This is only reported; the frame is replaced even when it has another texture.
	qv_error_if(false == (frame.texture == mFrame.texture), "qvError: Expected the new sprite frame to have the same texture handle.");
	mFrame = frame;
}

void Quorvel::Graphics::Sprite::OnRender(void)
{
	theTextureManager.BindTexture(mFrame.texture);

	// Truncated to whole pixels and then to PixelSpace, so 33.7 becomes 33. This matches
	// GetPixelWidth, so origins worked out from that size line up.
	const float quadWidth = static_cast<float>(static_cast<PixelSpace>(static_cast<int>(mFrame.width)));
	const float quadHeight = static_cast<float>(static_cast<PixelSpace>(static_cast<int>(mFrame.height)));

	float left = mFrame.GetUVLeft();
	float right = mFrame.GetUVRight();
	float top = mFrame.GetUVTop();
	float bottom = mFrame.GetUVBottom();
	// Flipping swaps the texture coordinates, not the quad, so the image is mirrored inside the
	// same rectangle and the origin does not move.
	if (true == mIsFlippedHorizontal)
	{
		std::swap(left, right);
	}
	if (true == mIsFlippedVertical)
	{
		std::swap(top, bottom);
	}

	// The vertex colour uses the byte order of GetColorABGR, and the quad always starts at local
	// (0,0).
	qvImplementation::Renderer::RenderQuad2D(Math::Vector2(0.0f, 0.0f), Math::Vector2(quadWidth, quadHeight),
		GetColor().GetColorABGR(), left, top, right, bottom);
}
