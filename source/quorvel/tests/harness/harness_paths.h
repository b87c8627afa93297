#ifndef Quorvel_HarnessPaths_h
#define Quorvel_HarnessPaths_h

#include <string>
#include <unistd.h>

namespace qvHarness
{

	// The directory of the running harness: its results file goes beside it, never into the working
	// directory (the repository root, from which the harnesses run).
	inline std::string ExecutableDirectory(void)
	{
		char path[4096] = { 0 };
		const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
		if (length <= 0)
		{
			return ".";
		}
		const std::string whole(path, static_cast<size_t>(length));
		return whole.substr(0, whole.rfind('/'));
	}

} //namespace qvHarness

#endif /* Quorvel_HarnessPaths_h */
