#ifndef Skidrift_GlTestContext_h
#define Skidrift_GlTestContext_h

#include <cstdint>
#include <vector>

// A small X11 window with a current GLX context and GLEW loaded, for drawing tests before (and apart from)
// the application's own window. The modern form asks for a 3.2 core context; the legacy form for the
// plain context of glXCreateContext, which drives the renderer's fixed-function path. stencilBits asks for a
// window buffer with that many stencil bits, as the game's window has (8), where a test measures what the game's
// window costs; gameWindowSamples also chooses among the matching configurations as the game's window does (the one
// with the most samples), so that a measurement draws into the same kind of window buffer.
class GlTestContext
{
public:
	enum class Kind
	{
		Core32,
		Legacy
	};

	GlTestContext(int width, int height, Kind kind, int stencilBits = 0, bool gameWindowSamples = false);
	~GlTestContext(void);

	GlTestContext(const GlTestContext&) = delete;
	GlTestContext& operator=(const GlTestContext&) = delete;

	bool IsValid(void) const { return mIsValid; }
	int GetWidth(void) const { return mWidth; }
	int GetHeight(void) const { return mHeight; }

	// Shows the back buffer, as the game's frame loop does at the end of every frame.
	void SwapBuffers(void);

	// RGBA bytes of the current read framebuffer, top row first.
	static std::vector<uint8_t> ReadPixelsTopDown(int width, int height);

private:
	struct Platform;
	Platform* mPlatform;
	int mWidth;
	int mHeight;
	bool mIsValid;
};

#endif /* Skidrift_GlTestContext_h */
