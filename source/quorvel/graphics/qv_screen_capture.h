#ifndef Quorvel_ScreenCapture_h
#define Quorvel_ScreenCapture_h

#include <string>

namespace Quorvel
{
	namespace Graphics
	{

		// Writes the current read framebuffer, screen-sized, to "<date>_<time>_screenshot<milliseconds>.png" in
		// the working directory, top row first. Returns nothing and reports nothing.
		void SaveScreenshot(void);

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_ScreenCapture_h */
