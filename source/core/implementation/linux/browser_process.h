#ifndef Skidrift_BrowserProcess_h
#define Skidrift_BrowserProcess_h

#include <string>

namespace SkidriftImplementation
{
	// Runs the program, looked up on the PATH, with the one argument in a detached process (no shell) and returns
	// without waiting for it; the short-lived intermediate child is reaped here. False when no process could be
	// started.
	bool StartDetachedProcess(const char* program, const std::string& argument);
}

#endif /* Skidrift_BrowserProcess_h */
