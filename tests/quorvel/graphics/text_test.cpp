/*
 * Checks the font layer and the Text class against the bundled default font: UTF-8 decoding,
 * vertical metrics and scale, kerned width measurement, the power-of-two coverage image
 * CreateTextImage fills, and when a Text bakes, drops and bakes again its GL texture.
 * SetFontPixelHeight changes the font object TheFontManager hands out in place, so every
 * measurement depends on the height set last. The TextFonts tests need no GL. The Text tests open
 * a GraphicsContext and read theTextureManager's memory counter to see whether a texture was made
 * or released.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"

#include "quorvel/graphics/implementation/qvi_font_manager.h"
#include "quorvel/graphics/qv_text.h"

#include <algorithm>
#include <cmath>

using namespace Quorvel::Graphics;
namespace Fonts = qvImplementation;

TEST(TextFonts, Utf8DecodingOneCharacterAtATime)
{
	// Each text is NUL-terminated. The character is the code point expected, and the length is how
	// many bytes the decoder should step over.
	const struct
	{
		const char* text;
		uint32_t character;
		size_t length;
	} cases[] = {
		{ "A", 0x41, 1 },
		{ "\xC3\xA9", 0xE9, 2 },
		{ "\xE2\x82\xAC", 0x20AC, 3 },
		{ "\xF0\x9F\x98\x80", 0x1F600, 4 },
		{ "\xE2\x82", (0x2u << 6) | 0x02u, 2 }, //cut off by the end: the bits read so far
		{ "\x80"
		  "A",
			0x80, 1 }, //a stray continuation byte stands alone
	};
	// The decoder returns a pointer just past the bytes it took, so next minus text is the byte
	// count. For the cut-off euro sign, the lead byte E2 keeps its low bits 0x2 and the one
	// continuation byte 82 adds 0x02. That gives 0x82 after 2 bytes, with the NUL ending the
	// sequence.
	for (const auto& testCase : cases)
	{
		uint32_t character = 0;
		const char* next = Fonts::DecodeUtf8Character(testCase.text, character);
		EXPECT_EQ(testCase.character, character) << testCase.text;
		EXPECT_EQ(testCase.length, static_cast<size_t>(next - testCase.text)) << testCase.text;
	}
}

TEST(TextFonts, BuiltInFontMetrics)
{
	Fonts::TrueTypeFont* font = Fonts::TheFontManager().GetFont(theDefaultFontName);
	ASSERT_NE(nullptr, font);
	// The default height of 25 pixels is expected before anything here changes it.
	EXPECT_EQ(25.0f, font->pixelHeight);

	int ascent = 0;
	int descent = 0;
	int lineGap = 0;
	// stb_truetype gives these in unscaled font units, so the loop scales them itself to compare
	// against the font's cached values.
	stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
	const struct
	{
		float pixelHeight;
	} heights[] = { { 12.0f }, { 25.0f }, { 48.5f } };
	for (const auto& testCase : heights)
	{
		Fonts::SetFontPixelHeight(*font, testCase.pixelHeight);
		// For the default 25 pixels this is 25 / 2048, about 0.0122.
		const float scale = testCase.pixelHeight / 2048.0f; //2048 units per em
		EXPECT_FLOAT_EQ(scale, font->scale);
		// The baseline is the scaled ascent plus one, truncated toward zero by the int cast.
		EXPECT_EQ(static_cast<int>(ascent * scale + 1.0f), font->baseline);
		// In stb_truetype the descent is negative, so ascent minus descent is the full glyph span.
		// The line height rounds the scaled span plus the line gap up and adds one pixel.
		EXPECT_EQ(static_cast<int>(std::ceil((ascent - descent + lineGap) * scale)) + 1, Fonts::MeasureTextHeight(*font));
	}

	Fonts::SetFontPixelHeight(*font, 25.0f);
	// An empty string has no advances to add up, so its width is 0.
	EXPECT_EQ(0, Fonts::MeasureTextWidth(*font, ""));
	//Kerning pulls the pair together: the second letter's advance with the first is below its own.
	EXPECT_LT(Fonts::GetCharacterAdvance(*font, 'V', 'A'), Fonts::GetCharacterAdvance(*font, 'V', 0));
	// Each neighbouring A and V in the mixed run is a kerned pair. The run is therefore expected
	// to measure narrower than the two same-letter runs laid end to end.
	EXPECT_LT(Fonts::MeasureTextWidth(*font, "AVAVAVAV"), Fonts::MeasureTextWidth(*font, "AAAA") + Fonts::MeasureTextWidth(*font, "VVVV"));
	//Measuring stops at the first NUL.
	EXPECT_EQ(Fonts::MeasureTextWidth(*font, "Ab"), Fonts::MeasureTextWidth(*font, std::string("Ab\0cd", 5)));
}

TEST(TextFonts, ImageSizesArePowersOfTwoAroundTheMeasuredText)
{
	Fonts::TrueTypeFont* font = Fonts::TheFontManager().GetFont(theDefaultFontName);
	ASSERT_NE(nullptr, font);
	const struct
	{
		const char* text;
		float height;
	} cases[] = { { "i", 10.0f }, { "Skidrift", 25.0f }, { "A wider line of text here", 40.0f } };
	for (const auto& testCase : cases)
	{
		Fonts::SetFontPixelHeight(*font, testCase.height);
		// The struct starts zero-filled; CreateTextImage writes the measured size and the texture
		// size into it.
		Fonts::TextObject object{ 0, 0, 0, 0, 0 };
		const std::vector<uint8_t> image = Fonts::CreateTextImage(*font, testCase.text, object);
		EXPECT_EQ(Fonts::MeasureTextWidth(*font, testCase.text), object.width);
		// x & (x - 1) clears the lowest set bit, so it is zero only for a power of two (or zero).
		// With the bounds below, a 300-pixel-wide line must get a 512-wide texture: 512 >= 300 and
		// 512 < 600.
		EXPECT_EQ(0, object.textureWidth & (object.textureWidth - 1)) << testCase.text;
		EXPECT_GE(object.textureWidth, object.width);
		EXPECT_LT(object.textureWidth, 2 * object.width);
		EXPECT_GE(object.textureHeight, object.height);
		EXPECT_LT(object.textureHeight, 2 * object.height);
		// The image holds one coverage byte per texel, row by row, with a stride of textureWidth.
		ASSERT_EQ(static_cast<size_t>(object.textureWidth) * object.textureHeight, image.size());

		//Ink only inside the measured size.
		size_t inside = 0;
		size_t outside = 0;
		for (int y = 0; y < object.textureHeight; ++y)
		{
			for (int x = 0; x < object.textureWidth; ++x)
			{
				// Padding to the power-of-two size lies right of width or below height, and must
				// stay zero.
				const bool isInside = x < object.width && y < object.height;
				if (0 != image[static_cast<size_t>(y) * object.textureWidth + x])
				{
					++(isInside ? inside : outside);
				}
			}
		}
		EXPECT_GT(inside, 0u) << testCase.text;
		EXPECT_EQ(0u, outside) << testCase.text;
	}

	// With a height of 0 the scale is 0, so the height is ceil(0) + 1 = 1 and the width is 0. Both
	// texture sides are still expected to be 1, not 0.
	Fonts::SetFontPixelHeight(*font, 0.0f);
	Fonts::TextObject flat{ 0, 0, 0, 0, 0 };
	Fonts::CreateTextImage(*font, "zero", flat);
	EXPECT_EQ(0, flat.width);
	EXPECT_EQ(1, flat.height);
	EXPECT_EQ(1, flat.textureWidth);
	EXPECT_EQ(1, flat.textureHeight);
}

TEST(TextFonts, KernedNeighboursKeepTheirInk)
{
	Fonts::TrueTypeFont* font = Fonts::TheFontManager().GetFont(theDefaultFontName);
	ASSERT_NE(nullptr, font);
	Fonts::SetFontPixelHeight(*font, 40.0f);

	//Kerning pulls each second letter under its neighbour's box: drawing it must not wipe that neighbour.
	for (const char* pair : { "AV", "To", "LT" })
	{
		// The first letter alone is drawn at the same origin as in the pair, so its pixels line up
		// with the pair's image.
		const std::string first(pair, 1);
		Fonts::TextObject alone{ 0, 0, 0, 0, 0 };
		Fonts::TextObject together{ 0, 0, 0, 0, 0 };
		const std::vector<uint8_t> aloneImage = Fonts::CreateTextImage(*font, first, alone);
		const std::vector<uint8_t> togetherImage = Fonts::CreateTextImage(*font, pair, together);
		// With equal heights, row y means the same line in both images.
		ASSERT_EQ(alone.height, together.height);

		int lost = 0;
		for (int y = 0; y < alone.height; ++y)
		{
			for (int x = 0; x < alone.width; ++x)
			{
				// Each image is indexed with its own texture width as stride, since the pair's
				// texture may be wider.
				const uint8_t own = aloneImage[static_cast<size_t>(y) * alone.textureWidth + x];
				const uint8_t kept = togetherImage[static_cast<size_t>(y) * together.textureWidth + x];
				// A pixel that got fainter in the pair means the second glyph replaced coverage
				// instead of adding to it.
				lost += (kept < own) ? 1 : 0;
			}
		}
		EXPECT_EQ(0, lost) << pair;
	}
}

TEST(TextFonts, TextWiderThanTheLargestTextureIsCutAtIt)
{
	Fonts::TrueTypeFont* font = Fonts::TheFontManager().GetFont(theDefaultFontName);
	ASSERT_NE(nullptr, font);
	Fonts::SetFontPixelHeight(*font, 200.0f);

	//Blank spaces reach past 32768 pixels; the one inked letter lies wholly beyond the texture's width and
	//must neither show up on a later row nor be written past the image.
	const std::string text = std::string(600, ' ') + "W";
	Fonts::TextObject object{ 0, 0, 0, 0, 0 };
	const std::vector<uint8_t> image = Fonts::CreateTextImage(*font, text, object);
	// The measured width keeps the full run of spaces plus the letter; only the texture side
	// stops, at 32768.
	ASSERT_GT(object.width, 32768 + 400);
	EXPECT_EQ(32768, object.textureWidth);
	ASSERT_EQ(static_cast<size_t>(object.textureWidth) * object.textureHeight, image.size());
	size_t ink = 0;
	for (const uint8_t coverage : image)
	{
		ink += (0 != coverage) ? 1 : 0;
	}
	// No texel may carry coverage, since the W starts beyond the last column.
	EXPECT_EQ(0u, ink);
}

TEST(Text, BakesOnlyWhenTextFontOrHeightChange)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const uint64_t memoryBefore = theTextureManager.ComputeMemoryUsage();

	// An empty text makes no texture and reports zero size; setting text later bakes it.
	Text empty("");
	EXPECT_EQ(0u, empty.GetOpenGLTexture());
	EXPECT_EQ(0, empty.GetPixelWidth());
	EXPECT_EQ(0, empty.GetPixelHeight());
	empty.SetText("now");
	EXPECT_NE(0u, empty.GetOpenGLTexture());
	EXPECT_GT(empty.GetPixelWidth(), 0);

	Text text("Race", theDefaultFontName, 20.0f);
	const uint32_t baked = text.GetOpenGLTexture();
	const int width = text.GetPixelWidth();
	text.SetText("Race");
	// The same text, and a height a few millionths away, are expected to keep the baked texture
	// name.
	text.SetTextFontAndHeight("Race", theDefaultFontName, 20.000005f);
	EXPECT_EQ(baked, text.GetOpenGLTexture());

	text.SetTextFontAndHeight("Race", "", 0.0f); //bakes again, keeping font and height
	EXPECT_EQ(20.0f, text.GetHeight());
	EXPECT_EQ(theDefaultFontName, text.GetFontName());
	// Same font and height give the same width as the first bake.
	EXPECT_EQ(width, text.GetPixelWidth());

	text.SetTextFontAndHeight("Race", "", 40.0f);
	EXPECT_GT(text.GetPixelWidth(), width);
	// The 40-pixel bake needs more texels than before, so the manager's counter must have grown.
	EXPECT_GT(theTextureManager.ComputeMemoryUsage(), memoryBefore);

	// The string holds five bytes, but measuring stops at the NUL, so it must match "Ra".
	text.SetText(std::string("Ra\0ce", 5));
	Text shortText("Ra", theDefaultFontName, 40.0f);
	EXPECT_EQ(shortText.GetPixelWidth(), text.GetPixelWidth());
}

TEST(Text, ContextLossDropsEveryImageAndRecreationBakesThemAgain)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const uint64_t memoryBefore = theTextureManager.ComputeMemoryUsage();
	Text first("First", theDefaultFontName, 18.0f);
	Text second("Second line", theDefaultFontName, 30.0f);
	Text none("");
	const int firstWidth = first.GetPixelWidth();
	const int secondHeight = second.GetPixelHeight();
	const uint64_t memoryWithTexts = theTextureManager.ComputeMemoryUsage();

	// Every live Text releases its texture and reports zero size, and the texture memory drops
	// back to where it was before the three texts were made.
	Text::DestroyAllTextObjects();
	EXPECT_EQ(0, first.GetPixelWidth());
	EXPECT_EQ(0u, second.GetOpenGLTexture());
	EXPECT_EQ(memoryBefore, theTextureManager.ComputeMemoryUsage());

	// Each Text bakes again from its stored text, font and height, giving the same sizes and the
	// same memory. The empty one still makes no texture.
	Text::RecreateAllTextObjects();
	EXPECT_EQ(firstWidth, first.GetPixelWidth());
	EXPECT_EQ(secondHeight, second.GetPixelHeight());
	EXPECT_EQ(0u, none.GetOpenGLTexture());
	EXPECT_EQ(memoryWithTexts, theTextureManager.ComputeMemoryUsage());
}

TEST(Text, GradientAndMissingFont)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	Text text("HHH", theDefaultFontName, 40.0f);
	text.SetGradientColor(Color(ColorPreset::Red), Color(ColorPreset::Blue));
	context.ClearScreen(0.0f, 0.0f, 0.0f);
	// Render is called between BeginRender2D and EndRender2D, as the 2D renderer needs.
	qvImplementation::Renderer::BeginRender2D();
	text.Render();
	qvImplementation::Renderer::EndRender2D();
	const PixelImage image = ReadWindowPixels(64, 64);

	//Ink near the top leans red, near the bottom of the letters blue.
	int topRed = 0, topBlue = 0, bottomRed = 0, bottomBlue = 0;
	const int height = text.GetPixelHeight();
	// Red and blue are summed over the text's pixel rectangle, split into two halves at half its
	// pixel height.
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < text.GetPixelWidth(); ++x)
		{
			const uint8_t* pixel = image.At(x, y);
			(y < height / 2 ? topRed : bottomRed) += pixel[0];
			(y < height / 2 ? topBlue : bottomBlue) += pixel[2];
		}
	}
	EXPECT_GT(topRed, topBlue);
	EXPECT_GT(bottomBlue, bottomRed);

	text.SetColor(Color(ColorPreset::Green));
	ReportRecorder errors;
	Text missing("x", "no_such_font.ttf", 20.0f);
	// An unknown font file is reported as an external error, and the text measures 0.
	EXPECT_TRUE(errors.Saw("qvExternalError: Was unable to load font from file: \"no_such_font.ttf\""));
	EXPECT_EQ(0, missing.GetPixelWidth());

	//The file is tried once per process: a second text of that font finds the failure in the cache.
	Text again("y", "no_such_font.ttf", 20.0f);
	// Exactly one such report after the second text shows the failed load is remembered rather
	// than tried again.
	EXPECT_EQ(1, std::count(errors.Messages().begin(), errors.Messages().end(), std::string("qvExternalError: Was unable to load font from file: \"no_such_font.ttf\"")));
}
