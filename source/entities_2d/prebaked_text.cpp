/*
 * Draws short shadowed strings by placing one pre-built ShadowedText per character of
 * kGlyphCharacters. SetText filters and truncates its input into mText and sums the glyph widths;
 * OnRender walks mText and renders each matching glyph at the running x. OnRender relies on
 * SetText having stored only characters that have a glyph. mText starts zero-filled, so before any
 * SetText nothing is drawn.
 */
#include "entities_2d/prebaked_text.h"

#include "quorvel/graphics/qv_text.h"

#include <cstring>

namespace
{
	// The glyphs, in the order of PrebakedText::mGlyphs.
	const char kGlyphCharacters[] = "0123456789:.";
}

PrebakedText::PrebakedText(float pixelHeight, const Quorvel::Graphics::Color& shadowColor) :
	Graphic(),
	mGlyphs(),
	mText(),
	mWidth(0)
{
	// sizeof counts the literal's terminator: 12 characters plus 1 gives 13.
	static_assert(sizeof(kGlyphCharacters) == kGlyphCount + 1, "One glyph for each character of the list.");
	for (size_t index = 0; index < kGlyphCount; ++index)
	{
		// A one-character, null-terminated string for the glyph's own text.
		const char text[2] = { kGlyphCharacters[index], '\0' };
		mGlyphs[index].reset(new QuorvelExpress::Graphics::ShadowedText(text, Quorvel::Graphics::theDefaultFontName,
			shadowColor, pixelHeight));
		// Drawn inside this text's own transform: the 2D camera is already applied once.
		mGlyphs[index]->SetCameraFactor(Quorvel::Math::Vector2(0.0f, 0.0f));
	}
}

PrebakedText::~PrebakedText(void)
{
}

QuorvelExpress::Graphics::ShadowedText* PrebakedText::FindGlyph(char character) const
{
	for (size_t index = 0; index < kGlyphCount; ++index)
	{
		if (character == kGlyphCharacters[index])
		{
			return mGlyphs[index].get();
		}
	}
	return nullptr;
}

void PrebakedText::SetText(const char* text)
{
	size_t length = 0;
	mWidth = 0;
	// A null pointer leaves the text empty. The limit counts kept characters, not scanned ones, so
	// at most 23 are stored and the terminator always fits. For example, "1:2x3" keeps "1:23" and
	// sums four widths.
	for (const char* character = text; nullptr != character && '\0' != *character && length < kMaximumLength; ++character)
	{
		const QuorvelExpress::Graphics::ShadowedText* glyph = FindGlyph(*character);
		if (nullptr != glyph)
		{
			mText[length++] = *character;
			mWidth = static_cast<Quorvel::Graphics::PixelSpace>(mWidth + glyph->GetPixelWidth());
		}
	}
	// Also covers the empty and null cases, clearing any earlier text.
	mText[length] = '\0';
}

void PrebakedText::SetColor(const Quorvel::Graphics::Color& color)
{
	Graphic::SetColor(color);
	for (std::unique_ptr<QuorvelExpress::Graphics::ShadowedText>& glyph : mGlyphs)
	{
		// Each glyph takes the colour, since the glyphs are what gets drawn.
		glyph->SetColor(color);
	}
}

Quorvel::Graphics::PixelSpace PrebakedText::GetPixelWidth(void) const
{
	return mWidth;
}

Quorvel::Graphics::PixelSpace PrebakedText::GetPixelHeight(void) const
{
	// The '0' glyph's height stands for all of them; every glyph is built with the same font and
	// pixel height.
	return mGlyphs[0]->GetPixelHeight();
}

void PrebakedText::OnRender(void)
{
	float x = 0.0f;
	for (const char* character = mText; '\0' != *character; ++character)
	{
		QuorvelExpress::Graphics::ShadowedText* glyph = FindGlyph(*character);
		// FindGlyph cannot return null here, because mText holds only characters SetText found.
		glyph->SetPosition(x, 0.0f);
		glyph->Render();
		// Advancing by each glyph's width repeats the sum in mWidth, so the reported width matches
		// the drawn extent.
		x += static_cast<float>(glyph->GetPixelWidth());
	}
}
