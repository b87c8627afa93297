#ifndef Skidrift_SpriteTestSupport_h
#define Skidrift_SpriteTestSupport_h

#include "support/report_recorder.h"
#include "support/graphics_fixture.h"
#include "support/test_support.h"

#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace SpriteTestSupport
{
	// The colour of each 32 x 32 cell of the test images: red rises with the column, green with the row, so a
	// drawn pixel tells which cell it came from.
	inline void CellColor(int column, int row, uint8_t rgba[4])
	{
		rgba[0] = static_cast<uint8_t>(column * 32);
		rgba[1] = static_cast<uint8_t>(row * 64);
		rgba[2] = 200;
		rgba[3] = 255;
	}

	// Writes a width x height PNG of 32 x 32 cells coloured by CellColor.
	inline void WriteCellImage(const std::string& path, int width, int height)
	{
		std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				CellColor(x / 32, y / 32, &pixels[(static_cast<size_t>(y) * width + x) * 4]);
			}
		}
		stbi_flip_vertically_on_write(0);
		ASSERT_NE(0, stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4));
	}

	// Compares a frame's pixel rectangle and its texture coordinates.
	inline ::testing::AssertionResult FrameIs(const Quorvel::Graphics::SpriteFrame& frame, int x, int y, int width, int height,
		float textureWidth, float textureHeight)
	{
		const bool pixelsMatch = frame.GetPixelLeft() == x && frame.GetPixelTop() == y && frame.GetPixelWidth() == width &&
			frame.GetPixelHeight() == height;
		const bool uvsMatch = frame.GetUVLeft() == x / textureWidth && frame.GetUVTop() == y / textureHeight &&
			frame.GetUVWidth() == width / textureWidth && frame.GetUVHeight() == height / textureHeight;
		if (pixelsMatch && uvsMatch)
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "frame (" << frame.x << ", " << frame.y << ", " << frame.width << ", " << frame.height
											 << ") uv (" << frame.uvX << ", " << frame.uvY << ", " << frame.uvWidth << ", " << frame.uvHeight << "), expected (" << x
											 << ", " << y << ", " << width << ", " << height << ")";
	}
}

// A GL context (textures need one), a temporary working directory and a 256 x 128 image of 32 x 32 cells,
// "cells.png", loaded as a texture.
class SpriteTest : public ::testing::Test
{
protected:
	static const int kTextureWidth = 256;
	static const int kTextureHeight = 128;

	SpriteTest(void) :
		mContext(128, 128, GlTestContext::Kind::Core32)
	{
	}

	void SetUp(void) override
	{
		ASSERT_TRUE(mContext.IsValid());
		SpriteTestSupport::WriteCellImage(mDirectory.GetPath() + "cells.png", kTextureWidth, kTextureHeight);
		mTexture = Quorvel::Graphics::theTextureManager.CreateTextureFromFile("cells.png");
		ASSERT_TRUE(mTexture.IsValid());
	}

	::testing::AssertionResult FrameIs(const Quorvel::Graphics::SpriteFrame& frame, int x, int y, int width, int height) const
	{
		return SpriteTestSupport::FrameIs(frame, x, y, width, height, kTextureWidth, kTextureHeight);
	}

	TestSupport::ScopedTemporaryDirectory mDirectory;
	GraphicsContext mContext;
	Quorvel::Graphics::TextureHandle mTexture;
};

#endif /* Skidrift_SpriteTestSupport_h */
