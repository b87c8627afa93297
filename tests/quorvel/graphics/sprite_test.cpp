/*
 * Tests SpriteFrame and Sprite. Frames turn a pixel rectangle into texture coordinates and report
 * rectangles that do not fit, and an invalid texture gives a 64 x 64 placeholder. Frame sizes must
 * follow a texture whose slot is reused or whose file is reloaded. Sprites keep their frame size
 * under scaling, copy their scale, require every frame to share one texture, swap coordinates when
 * flipped and share one texture per file. MakeTexture builds a texture of one colour, and tests
 * that create textures set up a GraphicsContext first.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"
#include "support/test_support.h"

#include "quorvel/graphics/qv_sprite.h"

#include <stb/stb_image_write.h>

#include <vector>

using namespace Quorvel::Graphics;

namespace
{
	TextureHandle MakeTexture(PixelSpace width, PixelSpace height)
	{
		// The dimensions are widened to size_t before multiplying to get the pixel count.
		const std::vector<PixelColor> pixels(static_cast<size_t>(width) * height, 0xFFFFFFFF);
		return theTextureManager.CreateTextureFromPixelData(pixels.data(), width, height);
	}

}

TEST(SpriteFrame, RectanglesOfATexture)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	// A 256 x 128 texture means horizontal UVs are pixels / 256 and vertical UVs are pixels / 128.
	const TextureHandle texture = MakeTexture(256, 128);

	// A width or height of 0 takes the full texture extent. Reported cases still carry the given
	// numbers into the UVs; for example, x 193 gives 193 / 256. The second case ends exactly on
	// the edges, since 192 + 64 = 256 and 64 + 64 = 128, and is not reported.
	const struct
	{
		PixelSpace x, y, width, height;
		float uvX, uvY, uvWidth, uvHeight;
		const char* report;
	} cases[] = {
		{ 0, 0, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f, nullptr },
		{ 192, 64, 64, 64, 0.75f, 0.5f, 0.25f, 0.5f, nullptr }, //ends exactly on the edges
		{ 64, 0, 64, 0, 0.25f, 0.0f, 0.25f, 1.0f, nullptr }, //height 0: full height
		{ 193, 64, 64, 64, 193.0f / 256.0f, 0.5f, 0.25f, 0.5f, "qvExternalError: Expected frameX location to allow frame (width) to fit on texture." },
		{ 0, 65, 64, 64, 0.0f, 65.0f / 128.0f, 0.25f, 0.5f, "qvExternalError: Expected frameY location to allow frame (height) to fit on texture." },
		{ 0, 0, 300, 64, 0.0f, 0.0f, 300.0f / 256.0f, 0.5f, "qvExternalError: Expected frameWidth to be less than or equal to textureWidth" },
		{ 0, 0, 64, 129, 0.0f, 0.0f, 0.25f, 129.0f / 128.0f, "qvExternalError: Expected frameHeight to be less than or equal to textureHeight" },
	};
	for (const auto& testCase : cases)
	{
		ReportRecorder errors;
		const SpriteFrame frame(texture, testCase.x, testCase.y, testCase.width, testCase.height);
		EXPECT_FLOAT_EQ(testCase.uvX, frame.GetUVLeft());
		EXPECT_FLOAT_EQ(testCase.uvY, frame.GetUVTop());
		EXPECT_FLOAT_EQ(testCase.uvWidth, frame.GetUVWidth());
		EXPECT_FLOAT_EQ(testCase.uvHeight, frame.GetUVHeight());
		if (nullptr == testCase.report)
		{
			EXPECT_TRUE(errors.Messages().empty()) << testCase.x << ", " << testCase.y;
		}
		else
		{
			EXPECT_TRUE(errors.Saw(testCase.report)) << testCase.report;
		}
	}

	const SpriteFrame frame(texture, 10, 20, 30, 40);
	EXPECT_EQ(10, frame.GetPixelLeft());
	// Right is left + width (10 + 30 = 40), and bottom is top + height (20 + 40 = 60). The UV
	// right is 40 / 256.
	EXPECT_EQ(40, frame.GetPixelRight());
	EXPECT_EQ(60, frame.GetPixelBottom());
	EXPECT_FLOAT_EQ(40.0f / 256.0f, frame.GetUVRight());
}

TEST(SpriteFrame, InvalidTextureGivesThePlaceholderOrAReport)
{
	ReportRecorder errors;
	// Braces make this an object; with parentheses, the line would declare a function. The
	// single-argument constructor accepts an invalid handle silently and gives a 64 x 64
	// placeholder with full UVs.
	const SpriteFrame placeholder{ TextureHandle() };
	EXPECT_TRUE(errors.Messages().empty());
	EXPECT_EQ(64, placeholder.GetPixelWidth());
	EXPECT_EQ(64, placeholder.GetPixelHeight());
	EXPECT_EQ(1.0f, placeholder.GetUVRight());
	EXPECT_EQ(1.0f, placeholder.GetUVBottom());
	EXPECT_FALSE(placeholder.texture.IsValid());

	// A default frame has no texture and zero size.
	const SpriteFrame empty;
	EXPECT_EQ(0, empty.GetPixelWidth());
	EXPECT_FALSE(empty.texture.IsValid());

	// Unlike the single-argument form, the rectangle constructor reports an invalid handle.
	SpriteFrame(TextureHandle(), 0, 0, 8, 8);
	EXPECT_TRUE(errors.Saw("qvExternalError: Expected texture handle to be valid when creating SpriteFrame."));
}

TEST(SpriteFrame, SizeCacheForgetsADestroyedTextureWhoseHandleComesBack)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const TextureHandle large = MakeTexture(256, 128);
	EXPECT_EQ(256, SpriteFrame(large).GetPixelWidth());
	theTextureManager.DestroyTexture(large);

	const TextureHandle small = MakeTexture(64, 32);
	ASSERT_TRUE(small == large); //the freed slot is reused
	const SpriteFrame frame(small);
	EXPECT_EQ(64, frame.GetPixelWidth());
	EXPECT_EQ(32, frame.GetPixelHeight());
	// 64 / 64 = 1.0 shows the UV comes from the new width and not from 256.
	EXPECT_EQ(1.0f, frame.GetUVRight());
}

TEST(SpriteFrame, SizeCacheForgetsATextureReloadedAfterAContextChange)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const std::string path = directory.GetPath() + "grows.png";
	// A 4 x 2 white RGBA image with a row stride of 4 * 4 = 16 bytes.
	const std::vector<uint8_t> small(4 * 2 * 4, 0xFF);
	stbi_write_png(path.c_str(), 4, 2, 4, small.data(), 4 * 4);
	const TextureHandle texture = theTextureManager.CreateTextureFromFile(path);
	EXPECT_EQ(4, SpriteFrame(texture).GetPixelWidth());

	//The file changes while the context is away; the rebuilt texture has the new size.
	const std::vector<uint8_t> large(8 * 8 * 4, 0xFF);
	stbi_write_png(path.c_str(), 8, 8, 4, large.data(), 8 * 4);
	theTextureManager.DestroyGraphicsContext();
	theTextureManager.CreateGraphicsContext();
	ASSERT_EQ(8, theTextureManager.GetTextureWidth(texture));
	// An 8 x 8 frame fits only with the new size. Against a stale 4 x 2 size it would be reported,
	// and the UVs would be 8 / 4 = 2.0 and 8 / 2 = 4.0.
	const SpriteFrame frame(texture, 0, 0, 8, 8);
	EXPECT_EQ(8, frame.GetPixelWidth());
	EXPECT_EQ(1.0f, frame.GetUVRight());
	EXPECT_EQ(1.0f, frame.GetUVBottom());
}

TEST(Sprite, SizeIgnoresScaleAndFramesMustShareTheTexture)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const TextureHandle texture = MakeTexture(64, 64);
	Sprite sprite(texture, 0, 0, 32, 16);
	sprite.SetScale(2.0f);
	// Pixel size is the frame's 32 x 16, not 64 x 32 after scaling.
	EXPECT_EQ(32, sprite.GetPixelWidth());
	EXPECT_EQ(16, sprite.GetPixelHeight());

	const Sprite copy(sprite);
	EXPECT_EQ(2.0f, copy.GetScale().x);
	EXPECT_EQ(32, copy.GetPixelWidth());

	ReportRecorder errors;
	// A different rectangle on the same texture is accepted without a report.
	sprite.SetSpriteFrame(SpriteFrame(texture, 32, 32, 8, 8));
	EXPECT_TRUE(errors.Messages().empty());
	// A frame on another texture is reported as qvError.
	sprite.SetSpriteFrame(SpriteFrame(MakeTexture(8, 8)));
	EXPECT_TRUE(errors.Saw("qvError: Expected the new sprite frame to have the same texture handle."));
}

TEST(Sprite, FlipsSwapTextureCoordinates)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	//Left half white, right half black, 4 x 1 drawn 4 times larger: columns 4 and 11 sample inside one half.
	const PixelColor pixels[4] = { 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000 };
	const TextureHandle texture = theTextureManager.CreateTextureFromPixelData(pixels, 4, 1);
	Sprite sprite(texture);
	// 4 x 1 at scale 4 covers 16 x 4 pixels. Column 4 samples texel 1 (white) and column 11
	// samples texel 2 (black), both away from the centre seam.
	sprite.SetScale(4.0f);
	const struct
	{
		bool horizontal;
		int leftValue;
		int rightValue;
	} cases[] = { { false, 255, 0 }, { true, 0, 255 } };
	for (const auto& testCase : cases)
	{
		sprite.SetFlippedHorizontal(testCase.horizontal);
		sprite.SetFlippedVertical(true); //one row: a vertical flip changes nothing here
		// A grey clear makes both white and black sprite pixels differ from the background. The
		// checks allow a tolerance of 8.
		context.ClearScreen(0.5f, 0.5f, 0.5f);
		qvImplementation::Renderer::BeginRender2D();
		sprite.Render();
		qvImplementation::Renderer::EndRender2D();
		const PixelImage image = ReadWindowPixels(16, 16);
		EXPECT_TRUE(image.Is(4, 2, testCase.leftValue, testCase.leftValue, testCase.leftValue, 8));
		EXPECT_TRUE(image.Is(11, 2, testCase.rightValue, testCase.rightValue, testCase.rightValue, 8));
	}
}

TEST(Sprite, SpritesOfOneFileShareItsTexture)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const std::string path = directory.GetPath() + "one.png";
	const uint8_t white[4] = { 255, 255, 255, 255 };
	stbi_write_png(path.c_str(), 1, 1, 4, white, 4);
	const Sprite first(path);
	const Sprite second(path);
	// Two sprites loaded from the same path get equal texture handles.
	EXPECT_TRUE(first.GetSpriteFrame().texture == second.GetSpriteFrame().texture);
	EXPECT_EQ(1, first.GetPixelWidth());
}
