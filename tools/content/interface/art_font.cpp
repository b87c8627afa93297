/*
 * Loads a TrueType font into memory with stb_truetype and turns a line of ASCII text into a Shape.
 * Line asks stb_truetype for each glyph's signed distance field and turns its bytes into pixel
 * distances. It merges the glyphs into one grid by keeping the smaller distance, and returns a
 * closure that samples the grid at the aligned, slanted position. MeasureWidth and Line move the
 * pen the same way (advance, then kerning and spacing only between letters), so the width Line
 * uses for alignment matches where its glyphs land. The font info in Details is initialised only
 * when the constructor's load succeeds.
 */
#include "art_font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

struct MenuArt::ArtFont::Details
{
	// stbtt_InitFont keeps a pointer into mFontData rather than a copy, so those bytes must stay
	// unchanged while this info is used.
	stbtt_fontinfo info;
};

namespace
{
	// The art's texts are ASCII; anything else would be a typo in the generator.
	std::vector<int> Codepoints(const std::string& text)
	{
		std::vector<int> codepoints;
		for (const char character : text)
		{
			// The cast keeps bytes above 127 from turning into negative codepoints.
			codepoints.push_back(static_cast<unsigned char>(character));
		}
		return codepoints;
	}

	// A distance grid sampled between its cells; outside it, the distance to its border plus its padding.
	struct DistanceGrid
	{
		int width = 0;
		int height = 0;
		float padding = 0.0f;
		std::vector<float> distances;

		// Cell centres sit at +0.5. The point is clamped into the grid, interpolated bilinearly,
		// and then the straight distance from the clamped point is added. Example: width 10 and x
		// = 12.5 clamps cx to 9 and adds 3 to the border cell's value.
		float At(float x, float y) const
		{
			const float cx = std::max(0.0f, std::min(static_cast<float>(width - 1), x - 0.5f));
			const float cy = std::max(0.0f, std::min(static_cast<float>(height - 1), y - 0.5f));
			const float beyond = std::hypot(x - 0.5f - cx, y - 0.5f - cy);
			const int x0 = static_cast<int>(cx), y0 = static_cast<int>(cy);
			const int x1 = std::min(width - 1, x0 + 1), y1 = std::min(height - 1, y0 + 1);
			const float fx = cx - x0, fy = cy - y0;
			const float top = distances[y0 * width + x0] * (1.0f - fx) + distances[y0 * width + x1] * fx;
			const float bottom = distances[y1 * width + x0] * (1.0f - fx) + distances[y1 * width + x1] * fx;
			return top * (1.0f - fy) + bottom * fy + beyond;
		}
	};
}

MenuArt::ArtFont::ArtFont(const std::string& fontFile) :
	mFontData(),
	mDetails(new Details()),
	mIsLoaded(false)
{
	std::ifstream input(fontFile, std::ios::binary);
	mFontData.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
	// A missing or unreadable file leaves the data empty and skips stbtt_InitFont. Offset index 0
	// takes the first font of a collection, and a zero from stbtt_InitFont marks a failed parse.
	mIsLoaded = false == mFontData.empty() && 0 != stbtt_InitFont(&mDetails->info, mFontData.data(), stbtt_GetFontOffsetForIndex(mFontData.data(), 0));
}

MenuArt::ArtFont::~ArtFont(void)
{
}

float MenuArt::ArtFont::MeasureWidth(const std::string& text, float pixelHeight, float spacing) const
{
	// Scales the em, not ascent to descent, to pixelHeight.
	const float scale = stbtt_ScaleForMappingEmToPixels(&mDetails->info, pixelHeight);
	const std::vector<int> codepoints = Codepoints(text);
	float width = 0.0f;
	for (size_t index = 0; index < codepoints.size(); ++index)
	{
		int advance = 0, bearing = 0;
		stbtt_GetCodepointHMetrics(&mDetails->info, codepoints[index], &advance, &bearing);
		width += advance * scale;
		if (index + 1 < codepoints.size())
		{
			width += stbtt_GetCodepointKernAdvance(&mDetails->info, codepoints[index], codepoints[index + 1]) * scale + spacing;
		}
	}
	return width;
}

MenuArt::TextShape MenuArt::ArtFont::Line(const std::string& text, float pixelHeight, float x, float baseline, Align align, float slant,
	float spacing) const
{
	const stbtt_fontinfo& info = mDetails->info;
	const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelHeight);
	int ascent = 0, descent = 0, gap = 0;
	stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
	int capLeft = 0, capTop = 0, capRight = 0, capBottom = 0;
	stbtt_GetCodepointBox(&info, 'H', &capLeft, &capTop, &capRight, &capBottom);

	const float width = MeasureWidth(text, pixelHeight, spacing);
	// Padding is at least 8 pixels, otherwise 22% of the height rounded up: 50 gives 11, 27 gives
	// 8. It is how far each glyph's field reaches.
	const float padding = std::max(8.0f, std::ceil(pixelHeight * 0.22f));
	std::shared_ptr<DistanceGrid> grid = std::make_shared<DistanceGrid>();
	grid->padding = padding;
	// The grid holds the text plus padding on both sides and on both vertical extremes, with 2
	// cells of slack for the rounding of pen and offsets. Row gridAscent is the baseline.
	grid->width = static_cast<int>(std::ceil(width + padding * 2.0f)) + 2;
	const int gridAscent = static_cast<int>(std::ceil(ascent * scale + padding));
	grid->height = gridAscent + static_cast<int>(std::ceil(-descent * scale + padding)) + 2;
	// Every cell starts at the farthest distance the fields can report, so untouched cells read as
	// outside.
	grid->distances.assign(static_cast<size_t>(grid->width) * grid->height, padding);

	// stb_truetype writes 128 on the edge and 128 / padding per pixel of distance, larger inside.
	const unsigned char onEdge = 128;
	const float perPixel = 128.0f / padding;
	const std::vector<int> codepoints = Codepoints(text);
	float pen = padding;
	for (size_t index = 0; index < codepoints.size(); ++index)
	{
		int glyphWidth = 0, glyphHeight = 0, offsetX = 0, offsetY = 0;
		// The field comes back null when the glyph has no outline, as for a space; then only the
		// pen moves.
		unsigned char* field = stbtt_GetCodepointSDF(&info, scale, codepoints[index], static_cast<int>(padding), onEdge, perPixel,
			&glyphWidth, &glyphHeight, &offsetX, &offsetY);
		if (nullptr != field)
		{
			// The pen is rounded because glyphs land on whole cells. offsetY is negative above the
			// baseline, so it counts up from the baseline row.
			const int left = static_cast<int>(std::lround(pen)) + offsetX, top = gridAscent + offsetY;
			for (int gy = 0; gy < glyphHeight; ++gy)
			{
				for (int gx = 0; gx < glyphWidth; ++gx)
				{
					const int tx = left + gx, ty = top + gy;
					if (tx < 0 || ty < 0 || tx >= grid->width || ty >= grid->height)
					{
						continue;
					}
					// Byte 128 becomes 0, byte 0 becomes +padding (outside), and larger bytes
					// become negative (inside).
					const float distance = (onEdge - static_cast<float>(field[gy * glyphWidth + gx])) / perPixel;
					float& cell = grid->distances[static_cast<size_t>(ty) * grid->width + tx];
					// Taking the minimum unites overlapping glyph fields, so touching kerned
					// letters share one outline.
					cell = std::min(cell, distance);
				}
			}
			stbtt_FreeSDF(field, nullptr);
		}
		int advance = 0, bearing = 0;
		stbtt_GetCodepointHMetrics(&info, codepoints[index], &advance, &bearing);
		pen += advance * scale;
		if (index + 1 < codepoints.size())
		{
			pen += stbtt_GetCodepointKernAdvance(&info, codepoints[index], codepoints[index + 1]) * scale + spacing;
		}
	}

	// Alignment works on the measured width. originX then steps back by the padding, because the
	// pen started at padding.
	float left = x;
	if (Align::Center == align)
	{
		left = x - width * 0.5f;
	}
	else if (Align::Right == align)
	{
		left = x - width;
	}
	const float originX = left - padding, originY = baseline - gridAscent;
	TextShape line;
	line.width = width;
	// Font boxes are y-up, so the top of 'H' is already a height above the baseline.
	line.capHeight = capTop * scale;
	// The closure holds the grid by shared_ptr, which keeps it alive after Line returns. A point
	// 10 px above the baseline with slant 0.18 samples 1.8 px further left, so the letters lean
	// right.
	line.shape = [grid, originX, originY, baseline, slant](float px, float py) {
		return grid->At(px - originX - slant * (baseline - py), py - originY);
	};
	return line;
}
