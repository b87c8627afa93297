/*
 * Platform helpers for paths on Linux: the user configuration directory taken from the
 * environment, backslash-to-slash path normalising, existence checks through stat and through
 * opening a file, and recursive directory creation. CreateDirectory climbs the path by its last
 * '/' until a mkdir succeeds, then builds back down, and sends every EEXIST through
 * ExistsAsDirectory so that an existing non-directory counts as failure.
 */
#include "quorvel/system/qv_directories.h"
#include "quorvel/core/qv_debug.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace
{
	const char* const theCouldNotCreate = "qvInternalError: Could not CreateDirectory at \"%s\".";
	const char* const theCouldNotCreateWithCode = "qvInternalError: Could not CreateDirectory at \"%s\".\n\tError Code: %s";

	// EEXIST is success only when what exists is a directory.
	bool ExistsAsDirectory(const std::string& path)
	{
		if (true == Quorvel::System::DoesDirectoryExist(path))
		{
			return true;
		}

		Quorvel::Core::Debug::LogIf(true, "qvInternalError: Could not CreateDirectory at \"%s\".\n\tError Code: EEXIST however "
										  "DoesDirectoryExist() returned false.\n\t[The path exists already but is not a directory].",
			path.c_str());
		return false;
	}
}

std::string Quorvel::System::GetUserDirectoryPath(void)
{
	const char* const configurationHome = getenv("XDG_CONFIG_HOME");
	if (nullptr != configurationHome)
	{
		// Set but empty gives "/", the root directory.
		return std::string(configurationHome) + "/";
	}

	const char* const home = getenv("HOME");
	if (nullptr != home)
	{
		return std::string(home) + "/.config/";
	}
	return std::string();
}

std::string Quorvel::System::CleanPath(const std::string& path)
{
	std::string cleaned(path);
	// cleaned is a non-const lvalue, so this calls the in-place overload below and returns a copy
	// of the edited string.
	return CleanPath(cleaned);
}

std::string& Quorvel::System::CleanPath(std::string& path)
{
	for (char& character : path)
	{
		if ('\\' == character)
		{
			character = '/';
		}
	}
	return path;
}

bool Quorvel::System::DoesDirectoryExist(const std::string& path)
{
	struct stat status;
	// stat follows symbolic links, so a link to a directory counts; any stat failure, such as a
	// missing path, gives false.
	return 0 == stat(path.c_str(), &status) && 0 != (status.st_mode & S_IFDIR);
}

bool Quorvel::System::DoesFileExist(const std::string& path)
{
	// Opens for reading, so a file that exists but cannot be read also reports false.
	std::ifstream file(path.c_str());
	return file.is_open();
}

bool Quorvel::System::CreateDirectory(const std::string& path)
{
	if (0 == mkdir(path.c_str(), 0755))
	{
		return true;
	}

	// ENOENT means a parent is missing. For "a/b/c" with nothing present: "a/b/c" fails, "a/b"
	// fails, "a" is made, then "a/b" and finally "a/b/c" are made on the way back.
	if (ENOENT == errno)
	{
		const size_t lastSlash = path.rfind('/');
		// A path with no '/' left, or a parent that could not be made, stops the climb; each level
		// that fails logs its own message.
		if (std::string::npos == lastSlash || false == CreateDirectory(path.substr(0, lastSlash)))
		{
			Core::Debug::LogIf(true, theCouldNotCreate, path.c_str());
			return false;
		}

		if (0 == mkdir(path.c_str(), 0755))
		{
			return true;
		}
		// A path ending in '/' names the directory the parent step has just made.
		if (EEXIST == errno)
		{
			return ExistsAsDirectory(path);
		}
		Core::Debug::LogIf(true, theCouldNotCreateWithCode, path.c_str(), strerror(errno));
		return false;
	}

	if (EEXIST == errno)
	{
		return ExistsAsDirectory(path);
	}

	Core::Debug::LogIf(true, theCouldNotCreateWithCode, path.c_str(), strerror(errno));
	return false;
}
