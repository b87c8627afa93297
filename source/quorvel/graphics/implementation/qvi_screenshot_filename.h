#ifndef Quorvel_ScreenshotFilename_h
#define Quorvel_ScreenshotFilename_h

#include <string>

namespace qvImplementation
{
	// The name SaveScreenshot writes to at this moment.
	std::string MakeScreenshotFilename(void);
}

#endif /* Quorvel_ScreenshotFilename_h */
