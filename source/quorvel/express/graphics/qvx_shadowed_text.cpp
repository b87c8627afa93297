/*
 * Draws one baked Text object five times per render: four passes in the shadow colour at the
 * diagonal offsets, then the text itself at the origin. The text's gradient runs from the
 * graphic's own colour to mTextColor. The setters only store values or forward them to the text;
 * the colours and positions are applied in OnRender.
 */
#include "quorvel/express/graphics/qvx_shadowed_text.h"

QuorvelExpress::Graphics::ShadowedText::ShadowedText(const std::string& text, const std::string& fontName,
	const Quorvel::Graphics::Color& shadowColor, float pixelHeight) :
	Graphic(),
	mText(text, fontName, pixelHeight),
	mShadowOffset(1),
	mShadowColor(shadowColor),
	mTextColor()
{
}

QuorvelExpress::Graphics::ShadowedText::~ShadowedText(void)
{
}

void QuorvelExpress::Graphics::ShadowedText::SetText(const std::string& text)
{
	mText.SetText(text);
}

void QuorvelExpress::Graphics::ShadowedText::SetText(const std::string& text, const std::string& fontName, float pixelHeight)
{
	mText.SetTextFontAndHeight(text, fontName, pixelHeight);
}

void QuorvelExpress::Graphics::ShadowedText::SetColor(const Quorvel::Graphics::Color& color)
{
	// A plain colour is a gradient with both ends equal.
	Graphic::SetColor(color);
	mTextColor = color;
}

void QuorvelExpress::Graphics::ShadowedText::SetGradientColor(const Quorvel::Graphics::Color& topColor,
	const Quorvel::Graphics::Color& bottomColor)
{
	Graphic::SetColor(topColor);
	mTextColor = bottomColor;
}

Quorvel::Graphics::PixelSpace QuorvelExpress::Graphics::ShadowedText::GetPixelWidth(void) const
{
	return mText.GetPixelWidth();
}

Quorvel::Graphics::PixelSpace QuorvelExpress::Graphics::ShadowedText::GetPixelHeight(void) const
{
	return mText.GetPixelHeight();
}

void QuorvelExpress::Graphics::ShadowedText::OnRender(void)
{
	const float offset = static_cast<float>(mShadowOffset);
	// An offset of 2 puts the shadows at (2,2), (−2,2), (2,−2) and (−2,−2) around the text.
	const float shadowPlaces[4][2] = { { offset, offset }, { -offset, offset }, { offset, -offset }, { -offset, -offset } };

	mText.SetColor(mShadowColor);
	for (const float* place : shadowPlaces)
	{
		mText.SetPosition(place[0], place[1]);
		mText.Render();
	}

	// The shadow passes changed the text's colour and position, so both are set again before the
	// main pass.
	mText.SetGradientColor(GetColor(), mTextColor);
	mText.SetPosition(0.0f, 0.0f);
	mText.Render();
}
