#include "game_directories.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace
{
	// Replaced by the framework's per-user directory services as they land.
	std::string UserDirectoryPath(void)
	{
		const char* configHome = getenv("XDG_CONFIG_HOME");
		if (nullptr != configHome)
		{
			return std::string(configHome) + "/";
		}
		const char* home = getenv("HOME");
		if (nullptr != home)
		{
			return std::string(home) + "/.config/";
		}
		return std::string();
	}

	std::string MakeDirectory(const std::string& parent, const std::string& name)
	{
		std::string path = parent + name;
		for (char& character : path)
		{
			if ('\\' == character)
			{
				character = '/';
			}
		}
		for (size_t slash = path.find('/', 1); std::string::npos != slash; slash = path.find('/', slash + 1))
		{
			mkdir(path.substr(0, slash).c_str(), 0755);
		}
		return path;
	}
}

std::string GetGameDirectory(void) { return MakeDirectory(UserDirectoryPath(), "Tarnwheel/Skidrift/"); }
std::string GetSavesDirectory(void) { return MakeDirectory(GetGameDirectory(), "saves/"); }
std::string GetGhostsDirectory(void) { return MakeDirectory(GetSavesDirectory(), "ghosts/"); }
std::string GetOnlineGhostsDirectory(void) { return MakeDirectory(GetGhostsDirectory(), "online/"); }
