#ifndef Quorvel_Directories_h
#define Quorvel_Directories_h

#include <string>

namespace Quorvel
{
	namespace System
	{

		// The per-user configuration directory, ending in '/' unless empty: $XDG_CONFIG_HOME/ when that is set
		// (even empty), else $HOME/.config/, else the empty path (so paths built on it are relative).
		std::string GetUserDirectoryPath(void);

		// Backslashes become forward slashes; nothing else changes.
		std::string CleanPath(const std::string& path);
		std::string& CleanPath(std::string& path);

		bool DoesDirectoryExist(const std::string& path);
		bool DoesFileExist(const std::string& path);

		// Creates the directory and every missing parent with mode 0755. A directory that is there already is
		// success; failures are logged (not reported as errors) and give false.
		bool CreateDirectory(const std::string& path);

	} //namespace System
} //namespace Quorvel

#endif /* Quorvel_Directories_h */
