// Text for the menu art from the game's built-in font, as distance fields: a line of text becomes a Shape
// (art_canvas.h) that fills, outlines and glows like any other, kerned as the game's own text is.

#ifndef Skidrift_Tools_ArtFont_h
#define Skidrift_Tools_ArtFont_h

#include "art_canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace MenuArt
{
	enum class Align
	{
		Left,
		Center,
		Right
	};

	struct TextShape
	{
		Shape shape;
		float width = 0.0f; // advance width of the line, pixels
		float capHeight = 0.0f; // height of a capital letter above the baseline
	};

	class ArtFont
	{
	public:
		// False from IsLoaded when the file does not read as a font.
		explicit ArtFont(const std::string& fontFile);
		~ArtFont(void);
		ArtFont(const ArtFont&) = delete;
		ArtFont& operator=(const ArtFont&) = delete;

		bool IsLoaded(void) const { return mIsLoaded; }

		// One line of text whose em is `pixelHeight` tall; x is where the alignment puts it, baseline its
		// baseline. `slant` leans the letters right by that many pixels per pixel of height (a painted italic),
		// `spacing` adds pixels between letters.
		TextShape Line(const std::string& text, float pixelHeight, float x, float baseline, Align align, float slant = 0.0f,
			float spacing = 0.0f) const;
		float MeasureWidth(const std::string& text, float pixelHeight, float spacing = 0.0f) const;

	private:
		struct Details;
		std::vector<unsigned char> mFontData;
		std::unique_ptr<Details> mDetails;
		bool mIsLoaded;
	};
}

#endif /* Skidrift_Tools_ArtFont_h */
