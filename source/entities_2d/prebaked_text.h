#ifndef Skidrift_PrebakedText_h
#define Skidrift_PrebakedText_h

#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"

#include <cstddef>
#include <memory>

// A short shadowed text of digits and the race time's punctuation (":" and "."), drawn glyph by glyph from texts
// baked once at construction. The race clock changes every frame, and baking a text allocates and uploads a
// texture; placing baked glyphs does neither.
class PrebakedText : public Quorvel::Graphics::Graphic
{
public:
	static const size_t kMaximumLength = 23;

	PrebakedText(float pixelHeight, const Quorvel::Graphics::Color& shadowColor);
	virtual ~PrebakedText(void);

	PrebakedText(const PrebakedText&) = delete;
	PrebakedText& operator=(const PrebakedText&) = delete;

	// A character without a glyph is left out; text beyond kMaximumLength characters is cut.
	void SetText(const char* text);
	const char* GetText(void) const { return mText; }

	virtual void SetColor(const Quorvel::Graphics::Color& color) override;
	// The glyphs' widths summed, and their height.
	virtual Quorvel::Graphics::PixelSpace GetPixelWidth(void) const override;
	virtual Quorvel::Graphics::PixelSpace GetPixelHeight(void) const override;

protected:
	virtual void OnRender(void) override;

private:
	static const size_t kGlyphCount = 12;

	// Null for a character without a glyph.
	QuorvelExpress::Graphics::ShadowedText* FindGlyph(char character) const;

	std::unique_ptr<QuorvelExpress::Graphics::ShadowedText> mGlyphs[kGlyphCount];
	char mText[kMaximumLength + 1];
	Quorvel::Graphics::PixelSpace mWidth;
};

#endif /* Skidrift_PrebakedText_h */
