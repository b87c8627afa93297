/*
 * Test helpers for drawing checks. GraphicsContext owns a GlTestContext and, only when that came
 * up valid, starts the renderer and the texture manager on it and sets the screen size; its
 * destructor undoes these in reverse order. PixelImage holds pixels read back top row first, with
 * a tolerant check of one pixel and a count of differing pixels over a rectangle. ReadWindowPixels
 * fills a PixelImage from the current read framebuffer, so it must be called while a context is
 * current.
 */
#ifndef Skidrift_GraphicsFixture_h
#define Skidrift_GraphicsFixture_h

#include "support/gl_test_context.h"

#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/implementation/qvi_screen_size.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// A window-sized GL context brought up the way the application does it: renderer, then textures; the
// screen size set to the window's. Torn down in the reverse order.
class GraphicsContext
{
public:
	// mContext is the only member and is made first. When it is invalid no engine state is
	// touched, and the destructor skips teardown under the same test.
	GraphicsContext(int width, int height, GlTestContext::Kind kind, int stencilBits = 0, bool gameWindowSamples = false) :
		mContext(width, height, kind, stencilBits, gameWindowSamples)
	{
		if (false == mContext.IsValid())
		{
			return;
		}
		// The legacy flag is set before the renderer is initialized.
		qvImplementation::Renderer::SetLegacyOpenGL(GlTestContext::Kind::Legacy == kind);
		qvImplementation::Renderer::InitializeBasicRenderer();
		Quorvel::Graphics::theTextureManager.CreateGraphicsContext();
		qvImplementation::SetScreenSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
	}

	~GraphicsContext(void)
	{
		if (true == mContext.IsValid())
		{
			Quorvel::Graphics::theTextureManager.DestroyGraphicsContext();
			qvImplementation::Renderer::CleanupBasicRenderer();
			// The flag goes back to false, so a later context starts from the default.
			qvImplementation::Renderer::SetLegacyOpenGL(false);
		}
	}

	bool IsValid(void) const { return mContext.IsValid(); }
	void SwapBuffers(void) { mContext.SwapBuffers(); }

	void ClearScreen(float red, float green, float blue)
	{
		glClearColor(red, green, blue, 1.0f);
		// Depth is cleared with colour, so depth-tested draws start from an empty depth buffer.
		glClearDepth(1.0);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	}

private:
	GlTestContext mContext;
};

// RGBA pixels, top row first, with a readable check of one pixel.
struct PixelImage
{
	int width = 0;
	int height = 0;
	std::vector<uint8_t> rgba;

	// The byte offset is (y*width + x)*4, with no bounds check, so x and y must lie inside the
	// image. Example: with width 10, pixel (3, 2) starts at byte 92.
	const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

	::testing::AssertionResult Is(int x, int y, int red, int green, int blue, int tolerance = 3) const
	{
		const uint8_t* pixel = At(x, y);
		const int actual[3] = { pixel[0], pixel[1], pixel[2] };
		const int expected[3] = { red, green, blue };
		for (int channel = 0; channel < 3; ++channel)
		{
			// Alpha is not compared. The first channel further away than tolerance fails, and the
			// message gives the whole actual and expected colours.
			if (std::abs(actual[channel] - expected[channel]) > tolerance)
			{
				std::ostringstream text;
				text << "pixel (" << x << ", " << y << ") is (" << actual[0] << ", " << actual[1] << ", " << actual[2]
					 << "), expected (" << red << ", " << green << ", " << blue << ")";
				return ::testing::AssertionFailure() << text.str();
			}
		}
		return ::testing::AssertionSuccess();
	}

	// Pixels in the rectangle [left, right) x [top, bottom) that differ from the colour.
	int CountDifferent(int left, int top, int right, int bottom, int red, int green, int blue) const
	{
		int count = 0;
		for (int y = top; y < bottom; ++y)
		{
			for (int x = left; x < right; ++x)
			{
				const uint8_t* pixel = At(x, y);
				// This uses a fixed tolerance of 8 per channel, not the parameter that Is takes.
				if (std::abs(pixel[0] - red) > 8 || std::abs(pixel[1] - green) > 8 || std::abs(pixel[2] - blue) > 8)
				{
					++count;
				}
			}
		}
		return count;
	}
};

inline PixelImage ReadWindowPixels(int width, int height)
{
	PixelImage image;
	image.width = width;
	image.height = height;
	image.rgba = GlTestContext::ReadPixelsTopDown(width, height);
	return image;
}

#endif /* Skidrift_GraphicsFixture_h */
