#ifndef Quorvel_FontManager_h
#define Quorvel_FontManager_h

#include "quorvel/graphics/qv_graphic.h"

#include <stb/stb_truetype.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qvImplementation
{

	// One loaded TrueType font. The pixel height is shared by every text using the font; each bake sets it first.
	struct TrueTypeFont
	{
		stbtt_fontinfo info;
		std::vector<uint8_t> data; //the whole file: the font information points into it
		float pixelHeight;
		float scale;
		int32_t baseline; //row of the baseline in a text image
	};

	// The baked image of one text: a single-channel texture of power-of-two size holding the measured text.
	struct TextObject
	{
		uint32_t texture;
		Quorvel::Graphics::PixelSpace textureWidth;
		Quorvel::Graphics::PixelSpace textureHeight;
		Quorvel::Graphics::PixelSpace width;
		Quorvel::Graphics::PixelSpace height;
	};

	// The process-wide font cache by name; the empty name is the font built into the library. Fonts live
	// until the process ends.
	class FontManager
	{
	public:
		FontManager(void);
		~FontManager(void);

		FontManager(const FontManager&) = delete;
		FontManager& operator=(const FontManager&) = delete;

		// Loads the file on first use; a font that cannot be loaded is reported.
		TrueTypeFont* GetFont(const std::string& fontName);

	private:
		std::map<std::string, TrueTypeFont*> mFonts; //owned
	};

	FontManager& TheFontManager(void);

	// Null when the file cannot be read or is no font; nothing is kept then.
	TrueTypeFont* LoadFontFromFile(const std::string& filename);
	TrueTypeFont* CreateFontFromMemory(const uint8_t* data, const size_t& size);
	void SetFontPixelHeight(TrueTypeFont& font, float pixelHeight);

	// Measuring and baking stop at the first NUL byte of the text.
	Quorvel::Graphics::PixelSpace MeasureTextWidth(const TrueTypeFont& font, const std::string& text);
	Quorvel::Graphics::PixelSpace MeasureTextHeight(const TrueTypeFont& font);
	// The advance of the character in pixels, with the kerning of the pair when there is a previous one (0: none).
	float GetCharacterAdvance(const TrueTypeFont& font, uint32_t character, uint32_t previousCharacter);
	// Fills the object's sizes and returns the textureWidth x textureHeight coverage image (empty for no image).
	std::vector<uint8_t> CreateTextImage(const TrueTypeFont& font, const std::string& text, TextObject& textObject);
	// Decodes one UTF-8 character and returns the position after it; a sequence cut off by the terminating NUL
	// yields the bits read so far.
	const char* DecodeUtf8Character(const char* position, uint32_t& character);

	extern const uint8_t theBuiltInFontData[];
	extern const size_t theBuiltInFontSize;

} //namespace qvImplementation

#endif /* Quorvel_FontManager_h */
