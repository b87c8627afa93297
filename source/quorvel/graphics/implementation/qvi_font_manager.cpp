/*
 * Loads TrueType fonts through stb_truetype, caches them by name in the font manager, and renders
 * UTF-8 text into an 8-bit coverage image. Fonts come from a file or from a copy of memory, both
 * through InitializeFont, which owns the bytes and sets the starting pixel height. Measuring and
 * drawing walk the text with DecodeUtf8Character and GetCharacterAdvance in the same way, so
 * CreateTextImage's pen follows MeasureTextWidth. CreateTextImage fills in the object's text and
 * texture sizes and returns a textureWidth by textureHeight image with the text at the top left.
 */
#include "quorvel/graphics/implementation/qvi_font_manager.h"
#include "quorvel/core/qv_error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
	// Every font starts at this pixel height until SetFontPixelHeight changes it.
	const float theNewFontPixelHeight = 25.0f;

	qvImplementation::TrueTypeFont* InitializeFont(std::vector<uint8_t>&& data)
	{
		qvImplementation::TrueTypeFont* font = new qvImplementation::TrueTypeFont();
		// The bytes move into the font before stbtt_InitFont, which keeps pointers into them, so
		// they live exactly as long as the font.
		font->data = std::move(data);
		// Empty data is refused before parsing; index 0 picks the first font when the file is a
		// collection.
		if (true == font->data.empty() || 0 == stbtt_InitFont(&font->info, font->data.data(), stbtt_GetFontOffsetForIndex(font->data.data(), 0)))
		{
			delete font;
			return nullptr;
		}
		qvImplementation::SetFontPixelHeight(*font, theNewFontPixelHeight);
		return font;
	}

	bool HasKerning(const qvImplementation::TrueTypeFont& font)
	{
		return 0 != font.info.kern || 0 != font.info.gpos;
	}

	// Doubles up to 32768: 100 gives 128, 0 gives 1, and anything above 32768 stops at 32768.
	Quorvel::Graphics::PixelSpace SmallestPowerOfTwo(Quorvel::Graphics::PixelSpace size)
	{
		Quorvel::Graphics::PixelSpace power = 1;
		while (power < size && power < 32768)
		{
			power = static_cast<Quorvel::Graphics::PixelSpace>(power * 2);
		}
		return power;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

qvImplementation::FontManager::FontManager(void)
{
	// The built-in font is cached before any file font; a null result would be stored like a
	// failed file.
	mFonts[""] = CreateFontFromMemory(theBuiltInFontData, theBuiltInFontSize);
}

qvImplementation::FontManager::~FontManager(void)
{
	for (auto& entry : mFonts)
	{
		// The manager owns each font; failed entries are null, which delete ignores.
		delete entry.second;
	}
}

qvImplementation::TrueTypeFont* qvImplementation::FontManager::GetFont(const std::string& fontName)
{
	const auto found = mFonts.find(fontName);
	if (found != mFonts.end())
	{
		return found->second;
	}

	//A file that failed is kept as failed too: each font file is read once per process.
	TrueTypeFont* font = LoadFontFromFile(fontName);
	qv_error_if(nullptr == font, "qvExternalError: Was unable to load font from file: \"%s\"", fontName.c_str());
	mFonts[fontName] = font;
	return font;
}

qvImplementation::FontManager& qvImplementation::TheFontManager(void)
{
	// Built on the first call and shared by every later one.
	static FontManager theFontManager;
	return theFontManager;
}

qvImplementation::TrueTypeFont* qvImplementation::LoadFontFromFile(const std::string& filename)
{
	FILE* file = fopen(filename.c_str(), "rb");
	if (nullptr == file)
	{
		return nullptr;
	}

	std::vector<uint8_t> data;
	// The size comes from seeking to the end; a zero size, a failed seek or a short read leaves
	// data empty, which InitializeFont refuses.
	if (0 == fseek(file, 0, SEEK_END))
	{
		const long size = ftell(file);
		if (size > 0 && 0 == fseek(file, 0, SEEK_SET))
		{
			data.resize(static_cast<size_t>(size));
			if (data.size() != fread(data.data(), 1, data.size(), file))
			{
				data.clear();
			}
		}
	}
	// Closed on every path once the file was opened.
	fclose(file);
	return InitializeFont(std::move(data));
}

qvImplementation::TrueTypeFont* qvImplementation::CreateFontFromMemory(const uint8_t* data, const size_t& size)
{
	if (nullptr == data || 0 == size)
	{
		return nullptr;
	}
	// Copies the bytes, so the caller's buffer need not outlive the font.
	return InitializeFont(std::vector<uint8_t>(data, data + size));
}

void qvImplementation::SetFontPixelHeight(TrueTypeFont& font, float pixelHeight)
{
	int ascent = 0;
	int descent = 0;
	int lineGap = 0;
	stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &lineGap);
	font.pixelHeight = pixelHeight;
	font.scale = stbtt_ScaleForMappingEmToPixels(&font.info, pixelHeight);
	// The baseline is the ascent in pixels plus one, truncated: ascent 1900 at scale 25/2048 is
	// 23.19 + 1, so 24.
	font.baseline = static_cast<int32_t>(static_cast<float>(ascent) * font.scale + 1.0f);
}

//--------------------------------------------------------------------------------------------------------------------//

const char* qvImplementation::DecodeUtf8Character(const char* position, uint32_t& character)
{
	const uint8_t lead = static_cast<uint8_t>(*position);
	++position;

	int following = 0;
	// Only the high nibble picks the length; bytes below 0xC0, stray continuation bytes included,
	// are taken as one character.
	switch (lead & 0xF0)
	{
	case 0xC0:
	case 0xD0:
		character = lead & 0x1F;
		following = 1;
		break;
	case 0xE0:
		character = lead & 0x0F;
		following = 2;
		break;
	case 0xF0:
		character = lead & 0x07;
		following = 3;
		break;
	default: character = lead; return position;
	}

	// Stops at a terminating NUL, so a cut-off sequence never reads past the string. For 0xC3
	// 0xA9: (0x03 << 6) | 0x29 = 0xE9.
	for (int index = 0; index < following && '\0' != *position; ++index, ++position)
	{
		character = (character << 6) | (static_cast<uint8_t>(*position) & 0x3F);
	}
	return position;
}

float qvImplementation::GetCharacterAdvance(const TrueTypeFont& font, uint32_t character, uint32_t previousCharacter)
{
	const int glyph = stbtt_FindGlyphIndex(&font.info, static_cast<int>(character));
	int advanceWidth = 0;
	int leftSideBearing = 0;
	stbtt_GetGlyphHMetrics(&font.info, glyph, &advanceWidth, &leftSideBearing);
	// A previous character of 0 marks the start of the text, which gets no kerning.
	if (0 != previousCharacter && true == HasKerning(font))
	{
		const int previousGlyph = stbtt_FindGlyphIndex(&font.info, static_cast<int>(previousCharacter));
		advanceWidth += stbtt_GetGlyphKernAdvance(&font.info, previousGlyph, glyph);
	}
	// Font units become pixels through the font's current scale.
	return static_cast<float>(advanceWidth) * font.scale;
}

Quorvel::Graphics::PixelSpace qvImplementation::MeasureTextWidth(const TrueTypeFont& font, const std::string& text)
{
	float width = 0.0f;
	uint32_t previous = 0;
	const char* position = text.c_str();
	while ('\0' != *position)
	{
		uint32_t character = 0;
		position = DecodeUtf8Character(position, character);
		width += GetCharacterAdvance(font, character, previous);
		previous = character;
	}

	// Rounded up so the final fractional advance still fits.
	const float rounded = std::ceil(width);
	qv_error_if(rounded > 65535.0f, "qvInternalError: Text width is out of range of PixelSpace value, cast below.");
	return static_cast<Quorvel::Graphics::PixelSpace>(static_cast<uint32_t>(rounded));
}

Quorvel::Graphics::PixelSpace qvImplementation::MeasureTextHeight(const TrueTypeFont& font)
{
	int ascent = 0;
	int descent = 0;
	int lineGap = 0;
	stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &lineGap);
	// descent is negative, so ascent - descent is the full glyph extent; one pixel is added after
	// rounding up.
	const float height = std::ceil(static_cast<float>(ascent - descent + lineGap) * font.scale) + 1.0f;
	qv_error_if(height > 65535.0f, "qvInternalError: Text height is out of range of PixelSpace value, cast below.");
	return static_cast<Quorvel::Graphics::PixelSpace>(static_cast<uint32_t>(height));
}

std::vector<uint8_t> qvImplementation::CreateTextImage(const TrueTypeFont& font, const std::string& text, TextObject& textObject)
{
	textObject.width = MeasureTextWidth(font, text);
	textObject.height = MeasureTextHeight(font);
	textObject.textureWidth = SmallestPowerOfTwo(textObject.width);
	textObject.textureHeight = SmallestPowerOfTwo(textObject.height);

	//Text beyond the largest texture size is cut at the texture, never written past its rows.
	const int width = std::min(textObject.width, textObject.textureWidth);
	const int height = std::min(textObject.height, textObject.textureHeight);
	// Image rows are textureWidth bytes apart; the text fills only the top-left width x height.
	const int stride = textObject.textureWidth;
	std::vector<uint8_t> image(static_cast<size_t>(textObject.textureWidth) * textObject.textureHeight, 0);
	std::vector<uint8_t> glyphImage;

	float pen = 0.0f;
	uint32_t previous = 0;
	const char* position = text.c_str();
	while ('\0' != *position)
	{
		uint32_t character = 0;
		position = DecodeUtf8Character(position, character);
		const int glyph = stbtt_FindGlyphIndex(&font.info, static_cast<int>(character));
		// The pen's fractional part is handed to stb_truetype as a subpixel shift, so glyphs keep
		// fractional spacing while landing on whole pixels.
		const float shift = pen - std::trunc(pen);

		int x0 = 0;
		int y0 = 0;
		int x1 = 0;
		int y1 = 0;
		stbtt_GetGlyphBitmapBoxSubpixel(&font.info, glyph, font.scale, font.scale, shift, 0.0f, &x0, &y0, &x1, &y1);
		int x = static_cast<int>(pen) + x0;
		// y0 is negative above the baseline, so adding the baseline puts the glyph's top inside
		// the image.
		int y = y0 + font.baseline;
		// A glyph box reaching left of or above the image is moved inside rather than cropped.
		x = (x < 0) ? 0 : x;
		y = (y < 0) ? 0 : y;

		//Each glyph is rasterised on its own and merged by coverage, so a neighbour whose box overlaps (kerned
		//pairs, overhangs) is not wiped; everything is clipped at the measured size.
		const int glyphWidth = std::min(x1 - x0, width - x);
		const int glyphHeight = std::min(y1 - y0, height - y);
		if (glyphWidth > 0 && glyphHeight > 0)
		{
			glyphImage.assign(static_cast<size_t>(glyphWidth) * glyphHeight, 0);
			// The glyph is rasterised only at its clipped size, with its own width as the row
			// stride.
			stbtt_MakeGlyphBitmapSubpixel(&font.info, glyphImage.data(), glyphWidth, glyphHeight, glyphWidth, font.scale, font.scale, shift, 0.0f, glyph);
			for (int row = 0; row < glyphHeight; ++row)
			{
				for (int column = 0; column < glyphWidth; ++column)
				{
					uint8_t& target = image[static_cast<size_t>(y + row) * stride + static_cast<size_t>(x + column)];
					target = std::max(target, glyphImage[static_cast<size_t>(row) * glyphWidth + column]);
				}
			}
		}

		// The same advance, kerning included, that MeasureTextWidth sums, so the pen tracks the
		// measured width.
		pen += GetCharacterAdvance(font, character, previous);
		previous = character;
	}

	return image;
}
