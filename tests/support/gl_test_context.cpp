/*
 * Builds the window and GLX context that GlTestContext describes, one step at a time: open a
 * display, choose a framebuffer configuration, make a colormap and a mapped window, create the
 * context under a temporary X error handler, make it current and load GLEW. Any failed step
 * returns early and leaves mIsValid false. The handles made so far stay in the Platform record, so
 * the destructor releases whichever of them exist. ReadPixelsTopDown reads whatever framebuffer is
 * current, so it needs a current context rather than this object.
 */
#include "support/gl_test_context.h"

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstring>

namespace
{
	// Context creation failures arrive as X errors; a temporary handler turns them into a flag.
	bool theXErrorSeen = false;
	// Xlib ignores the return value; the flag is what the constructor reads after its XSync.
	int RecordXError(Display*, XErrorEvent*)
	{
		theXErrorSeen = true;
		return 0;
	}

	// The shape of glXCreateContextAttribsARB, which is looked up at run time as an extension
	// entry point.
	typedef GLXContext (*CreateContextAttribsFunction)(Display*, GLXFBConfig, GLXContext, Bool, const int*);

	// An X server started without -noreset resets when its last client leaves and drops the connections that
	// arrive meanwhile, so a context made right after another was closed would fail now and then. One
	// connection kept for the whole process keeps the server from resetting between a test's contexts.
	void KeepDisplayOpen(void)
	{
		// Opened on the first call and never closed; if opening fails, the next constructor tries
		// again.
		static Display* theKeptDisplay = nullptr;
		if (nullptr == theKeptDisplay)
		{
			theKeptDisplay = XOpenDisplay(nullptr);
		}
	}
}

// Zero or null in a field means that handle was not made, and the destructor checks each field
// before releasing it.
struct GlTestContext::Platform
{
	Display* display = nullptr;
	Window window = 0;
	Colormap colormap = 0;
	GLXContext context = nullptr;
};

GlTestContext::GlTestContext(int width, int height, Kind kind, int stencilBits, bool gameWindowSamples) :
	mPlatform(new Platform()),
	mWidth(width),
	mHeight(height),
	mIsValid(false)
{
	Platform& platform = *mPlatform;
	KeepDisplayOpen();
	// Each context gets its own connection, closed in the destructor, beside the one kept for the
	// process.
	platform.display = XOpenDisplay(nullptr);
	if (nullptr == platform.display)
	{
		return;
	}

	const int screen = DefaultScreen(platform.display);
	// The list ends at None; the sizes are minimums that the returned configurations must meet.
	const int configAttributes[] = {
		GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
		GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24,
		GLX_STENCIL_SIZE, stencilBits, GLX_DOUBLEBUFFER, True, None
	};
	int configCount = 0;
	GLXFBConfig* configs = glXChooseFBConfig(platform.display, screen, configAttributes, &configCount);
	if (nullptr == configs || 0 == configCount)
	{
		return;
	}
	// Without gameWindowSamples the loop below does not run, so the first configuration in GLX's
	// ranking is used.
	GLXFBConfig config = configs[0];
	int bestSamples = -1;
	for (int index = 0; true == gameWindowSamples && index < configCount; ++index)
	{
		// As the game's window chooses: the first with a visual, replaced by a later one with more samples.
		XVisualInfo* candidate = glXGetVisualFromFBConfig(platform.display, configs[index]);
		if (nullptr == candidate)
		{
			continue;
		}
		XFree(candidate);
		int sampleBuffers = 0;
		int samples = 0;
		glXGetFBConfigAttrib(platform.display, configs[index], GLX_SAMPLE_BUFFERS, &sampleBuffers);
		glXGetFBConfigAttrib(platform.display, configs[index], GLX_SAMPLES, &samples);
		// Because bestSamples starts at -1, the first candidate with a visual is taken whatever
		// its samples. After that, only a configuration with sample buffers and strictly more
		// samples replaces it. Example: samples 0, 4, 4, 8, with buffers on the last three, picks
		// the second and then the fourth.
		if (bestSamples < 0 || (0 != sampleBuffers && samples > bestSamples))
		{
			config = configs[index];
			bestSamples = samples;
		}
	}
	// The chosen handle was copied out of the list before the list is freed.
	XFree(configs);

	XVisualInfo* visual = glXGetVisualFromFBConfig(platform.display, config);
	if (nullptr == visual)
	{
		return;
	}

	const Window root = RootWindow(platform.display, screen);
	platform.colormap = XCreateColormap(platform.display, root, visual->visual, AllocNone);
	XSetWindowAttributes attributes;
	std::memset(&attributes, 0, sizeof(attributes));
	attributes.colormap = platform.colormap;
	attributes.event_mask = StructureNotifyMask;
	platform.window = XCreateWindow(platform.display, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
		visual->depth, InputOutput, visual->visual, CWColormap | CWEventMask, &attributes);
	XMapWindow(platform.display, platform.window);
	// The window's creation and mapping reach the server before a context is made for it.
	XSync(platform.display, False);

	// The flag is cleared before the handler goes in, so only errors from the context creation
	// below count.
	theXErrorSeen = false;
	int (*previousHandler)(Display*, XErrorEvent*) = XSetErrorHandler(&RecordXError);
	if (Kind::Core32 == kind)
	{
		// The pointer is null when the extension is not offered; the context then stays null and
		// the constructor returns with the object invalid.
		const CreateContextAttribsFunction createContext = reinterpret_cast<CreateContextAttribsFunction>(
			glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
		const int contextAttributes[] = {
			GLX_CONTEXT_MAJOR_VERSION_ARB, 3, GLX_CONTEXT_MINOR_VERSION_ARB, 2,
			GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None
		};
		if (nullptr != createContext)
		{
			platform.context = createContext(platform.display, config, nullptr, True, contextAttributes);
		}
	}
	else
	{
		platform.context = glXCreateContext(platform.display, visual, nullptr, True);
	}
	// Errors from the creation arrive asynchronously; this sync delivers them to the handler
	// before the previous handler is put back.
	XSync(platform.display, False);
	XSetErrorHandler(previousHandler);
	XFree(visual);

	// Either sign of failure rejects the context: a null handle, or an X error seen while it was
	// being made.
	if (nullptr == platform.context || true == theXErrorSeen)
	{
		return;
	}

	glXMakeCurrent(platform.display, platform.window, platform.context);
	// Lets GLEW load entry points that a core profile does not list in the old extension string.
	glewExperimental = GL_TRUE;
	if (GLEW_OK != glewInit())
	{
		return;
	}

	glViewport(0, 0, width, height);
	mIsValid = true;
}

GlTestContext::~GlTestContext(void)
{
	Platform& platform = *mPlatform;
	if (nullptr != platform.display)
	{
		// The context is released from the thread before it is destroyed.
		glXMakeCurrent(platform.display, None, nullptr);
		if (nullptr != platform.context)
		{
			glXDestroyContext(platform.display, platform.context);
		}
		if (0 != platform.window)
		{
			XDestroyWindow(platform.display, platform.window);
		}
		if (0 != platform.colormap)
		{
			XFreeColormap(platform.display, platform.colormap);
		}
		XCloseDisplay(platform.display);
	}
	// The record is always made first, so it is deleted whether construction succeeded or not.
	delete mPlatform;
}

void GlTestContext::SwapBuffers(void)
{
	if (true == mIsValid)
	{
		glXSwapBuffers(mPlatform->display, mPlatform->window);
	}
}

std::vector<uint8_t> GlTestContext::ReadPixelsTopDown(int width, int height)
{
	std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
	// Rows are packed with no padding, which matches the rowBytes stride the copy below uses.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());

	std::vector<uint8_t> topDown(bottomUp.size());
	const size_t rowBytes = static_cast<size_t>(width) * 4;
	// GL returns the bottom row first, so row r of the result is row height-1-r of the read.
	// Example: with height 3, read rows 2, 1 and 0 land at rows 0, 1 and 2.
	for (int row = 0; row < height; ++row)
	{
		std::memcpy(&topDown[static_cast<size_t>(row) * rowBytes], &bottomUp[static_cast<size_t>(height - 1 - row) * rowBytes], rowBytes);
	}
	return topDown;
}
