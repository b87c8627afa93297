/*
 * Turns a string into a single-channel GL texture through the font manager and draws it as one
 * textured quad. Each Text adds itself to a file-wide list when built and removes itself when
 * destroyed. That list lets the two static methods drop every image on context loss and rebuild
 * each from its stored text, font name and height. SetTextFontAndHeight is the one path that
 * builds an image: it releases the old one, updates the settings, rasterises and uploads into a
 * new GL texture. The image's texture size is counted in the texture manager's external memory
 * total.
 */
#include "quorvel/graphics/qv_text.h"
#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/graphics/implementation/qvi_font_manager.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/core/qv_error.h"

#include <GL/glew.h>

#include <cmath>
#include <list>

const std::string Quorvel::Graphics::theDefaultFontName = "";

namespace
{
	// Holds raw pointers the list does not own. Every constructor adds one and every destructor
	// removes it, so the list holds only live objects.
	std::list<Quorvel::Graphics::Text*> theTexts;
}

Quorvel::Graphics::Text::Text(const std::string& text, const std::string& fontName, float height) :
	Graphic(),
	mTextObject(nullptr),
	mFontName(fontName),
	mText(),
	mBottomColor(ColorPreset::White),
	mHeight(height)
{
	// This runs while mText is still empty and mTextObject is null, so the unchanged-settings
	// early return cannot skip the first build.
	SetTextFontAndHeight(text, fontName, height);
	theTexts.push_back(this);
}

Quorvel::Graphics::Text::~Text(void)
{
	theTexts.remove(this);
	// The GL texture is deleted only when a renderer is available; the memory count is lowered
	// either way.
	ReleaseTextObject(qvImplementation::Renderer::IsRendererAvailable());
}

void Quorvel::Graphics::Text::ReleaseTextObject(bool deleteOpenGLTexture)
{
	if (nullptr == mTextObject)
	{
		return;
	}

	// This undoes the increase made at build time, using the padded texture size, not the measured
	// text size.
	qvImplementation::DecreaseTextureMemoryUsage(static_cast<uint32_t>(mTextObject->textureWidth) * mTextObject->textureHeight);
	if (true == deleteOpenGLTexture)
	{
		const GLuint texture = mTextObject->texture;
		glDeleteTextures(1, &texture);
	}
	delete mTextObject;
	mTextObject = nullptr;
}

void Quorvel::Graphics::Text::SetText(const std::string& text)
{
	SetTextFontAndHeight(text, mFontName, mHeight);
}

void Quorvel::Graphics::Text::SetTextFontAndHeight(const std::string& text, const std::string& fontName, float height)
{
	// The raw arguments are compared before the empty-name and non-positive-height rules below
	// apply. Height is compared with a small tolerance because it is a float.
	if (text == mText && std::fabs(height - mHeight) <= 0.00001f && fontName == mFontName && nullptr != mTextObject)
	{
		return;
	}

	// The old image is released before anything else changes, so after any early return below the
	// Text has no image and draws nothing.
	ReleaseTextObject(qvImplementation::Renderer::IsRendererAvailable());

	if (false == fontName.empty())
	{
		mFontName = fontName;
	}
	if (height > 0.0f)
	{
		mHeight = height;
	}
	mText = text;

	// With empty text there is no image, so width, height and GL texture all read 0.
	if (true == mText.empty())
	{
		return;
	}

	//Clears the manager's record of unit 0, since the glyph texture is bound behind its back below.
	theTextureManager.BindTexture(TextureHandle());

	qvImplementation::TrueTypeFont* font = qvImplementation::TheFontManager().GetFont(mFontName);
	if (nullptr == font)
	{
		qv_error("qvError: Failed to create image for TextObject.");
		return;
	}

	// The fields start at zero; CreateTextImage fills in the sizes.
	mTextObject = new qvImplementation::TextObject{ 0, 0, 0, 0, 0 };
	qvImplementation::SetFontPixelHeight(*font, mHeight);
	std::vector<uint8_t> image = qvImplementation::CreateTextImage(*font, mText, *mTextObject);
	qv_error_if(true == image.empty(), "qvError: Failed to create image for TextObject.");

	GLuint texture = 0;
	glGenTextures(1, &texture);
	mTextObject->texture = texture;
	glBindTexture(GL_TEXTURE_2D, texture);
	const GLfloat magenta[4] = { 1.0f, 0.0f, 1.0f, 1.0f };
	glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, magenta);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

	// This counts the padded texture size, matching the decrease in ReleaseTextObject.
	qvImplementation::IncreaseTextureMemoryUsage(static_cast<uint32_t>(mTextObject->textureWidth) * mTextObject->textureHeight);

	// Legacy and ES contexts take the glyph coverage as an alpha texture; other contexts take it
	// as a red texture.
	const bool isAlphaTexture = qvImplementation::Renderer::IsLegacyOpenGL() || qvImplementation::Renderer::IsOpenGLES();
	const GLenum format = (true == isAlphaTexture) ? GL_ALPHA : GL_RED;
	// Rows of one byte per pixel are generally not a multiple of 4 bytes; a width of 13 is one
	// example. Alignment 1 stops GL from skipping padding, and 4 is set back afterwards to match
	// the RGBA uploads elsewhere. A null data pointer only allocates storage.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glTexImage2D(GL_TEXTURE_2D, 0, format, mTextObject->textureWidth, mTextObject->textureHeight, 0, format, GL_UNSIGNED_BYTE,
		(true == image.empty()) ? nullptr : image.data());
	glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void Quorvel::Graphics::Text::SetColor(const Color& color)
{
	Graphic::SetColor(color);
	mBottomColor = color;
}

void Quorvel::Graphics::Text::SetGradientColor(const Color& topColor, const Color& bottomColor)
{
	Graphic::SetColor(topColor);
	mBottomColor = bottomColor;
}

Quorvel::Graphics::PixelSpace Quorvel::Graphics::Text::GetPixelWidth(void) const
{
	return (nullptr == mTextObject) ? 0 : mTextObject->width;
}

Quorvel::Graphics::PixelSpace Quorvel::Graphics::Text::GetPixelHeight(void) const
{
	return (nullptr == mTextObject) ? 0 : mTextObject->height;
}

uint32_t Quorvel::Graphics::Text::GetOpenGLTexture(void) const
{
	return (nullptr == mTextObject) ? 0 : mTextObject->texture;
}

void Quorvel::Graphics::Text::OnRender(void)
{
	if (nullptr == mTextObject)
	{
		return;
	}

	// Clearing the manager's record of unit 0 makes its next BindTexture of a real handle call GL
	// after the direct bind below.
	theTextureManager.BindTexture(TextureHandle());
	glBindTexture(GL_TEXTURE_2D, mTextObject->texture);

	qvImplementation::Renderer::SetTextRendering(true);
	const uint32_t topColor = GetColor().GetColorABGR();
	const uint32_t bottomColor = mBottomColor.GetColorABGR();
	// Texture coordinates run from 0 to width over textureWidth, so only the measured area shows.
	// For example, text 100 pixels wide in a 128-pixel texture samples up to 0.78125.
	qvImplementation::Renderer::RenderQuad2D(Math::Vector2(0.0f, 0.0f),
		Math::Vector2(static_cast<float>(mTextObject->width), static_cast<float>(mTextObject->height)),
		topColor, topColor, bottomColor, bottomColor, 0.0f, 0.0f,
		static_cast<float>(mTextObject->width) / static_cast<float>(mTextObject->textureWidth),
		static_cast<float>(mTextObject->height) / static_cast<float>(mTextObject->textureHeight));
	qvImplementation::Renderer::SetTextRendering(false);
}

void Quorvel::Graphics::Text::DestroyAllTextObjects(void)
{
	for (Text* text : theTexts)
	{
		// Passing false means no GL call is made because the context is taken as gone; the memory
		// count is still lowered.
		text->ReleaseTextObject(false);
	}
}

void Quorvel::Graphics::Text::RecreateAllTextObjects(void)
{
	for (Text* text : theTexts)
	{
		// The copy keeps the argument from aliasing the member it is assigned to. With the image
		// already released, mTextObject is null, so the unchanged-settings return is not taken.
		const std::string textCopy = text->mText;
		text->SetTextFontAndHeight(textCopy, text->mFontName, text->mHeight);
	}
}
