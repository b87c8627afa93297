/*
 * Shared test helpers built on POSIX calls: a temporary working directory and an environment
 * variable, each put back by its destructor, plus whole-file reading and writing, existence checks
 * and directory listings. A namespace-scope initialiser reads the legacy-OpenGL switch once, at
 * program start, before any test makes a window.
 */
#include "support/test_support.h"
#include "quorvel/application/implementation/linux/qvi_realtime_linux_application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	// Called by nftw for each entry; a non-zero result from remove stops the walk at the first
	// entry that cannot be removed.
	int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
	{
		return remove(path);
	}

	// QUORVEL_FORCE_LEGACY_OPENGL (set to anything but "0") puts the windows of a whole test program on the
	// legacy context path. Only the test programs read it; the game does not.
	const bool theIsLegacyOpenGLForced = []() {
		const char* const value = getenv("QUORVEL_FORCE_LEGACY_OPENGL");
		// Unset, empty and "0" all leave the modern path on, while "1" or "yes" force the legacy
		// one.
		const bool isForced = nullptr != value && '\0' != value[0] && 0 != strcmp(value, "0");
		qvImplementation::SetModernContextRefused(isForced);
		return isForced;
	}();
}

TestSupport::ScopedTemporaryDirectory::ScopedTemporaryDirectory(void)
{
	const char* temporaryRoot = getenv("TMPDIR");
	std::string pattern = std::string((nullptr != temporaryRoot) ? temporaryRoot : "/tmp") + "/skidrift_test_XXXXXX";
	// mkdtemp rewrites the six X's in place, so it gets the string's own writable buffer.
	char* made = mkdtemp(&pattern[0]);
	// On failure mPath stays empty, and the destructor then removes nothing.
	if (nullptr == made)
	{
		ADD_FAILURE() << "could not make a temporary directory";
		return;
	}
	mPath = std::string(made) + "/";

	char current[4096] = { 0 };
	if (nullptr != getcwd(current, sizeof(current)))
	{
		mPreviousWorkingDirectory = current;
	}
	if (0 != chdir(mPath.c_str()))
	{
		ADD_FAILURE() << "could not enter " << mPath;
	}
}

TestSupport::ScopedTemporaryDirectory::~ScopedTemporaryDirectory(void)
{
	// The old directory is entered again before the removal, so the process is not left in a
	// deleted working directory.
	if (false == mPreviousWorkingDirectory.empty() && 0 != chdir(mPreviousWorkingDirectory.c_str()))
	{
		ADD_FAILURE() << "could not return to " << mPreviousWorkingDirectory;
	}
	if (false == mPath.empty())
	{
		// FTW_DEPTH removes each directory's contents before the directory itself; FTW_PHYS
		// removes symbolic links themselves and leaves the files they point to alone.
		nftw(mPath.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
	}
}

TestSupport::ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) :
	mName(name)
{
	const char* previous = getenv(name);
	mHadValue = (nullptr != previous);
	// The value is copied because a later setenv may replace the string that getenv returned.
	mPrevious = (true == mHadValue) ? previous : "";
	if (nullptr == value)
	{
		unsetenv(name);
	}
	else
	{
		setenv(name, value, 1);
	}
}

TestSupport::ScopedEnvironment::~ScopedEnvironment(void)
{
	if (true == mHadValue)
	{
		setenv(mName.c_str(), mPrevious.c_str(), 1);
	}
	else
	{
		unsetenv(mName.c_str());
	}
}

std::string TestSupport::ReadWholeFile(const std::string& filepath)
{
	std::ifstream file(filepath, std::ios::binary);
	std::ostringstream contents;
	contents << file.rdbuf();
	return contents.str();
}

void TestSupport::WriteWholeFile(const std::string& filepath, const std::string& contents)
{
	std::ofstream file(filepath, std::ios::binary | std::ios::trunc);
	file << contents;
}

bool TestSupport::FileExists(const std::string& filepath)
{
	struct stat status;
	return 0 == stat(filepath.c_str(), &status);
}

std::vector<std::string> TestSupport::DirectoryEntries(const std::string& directory)
{
	std::vector<std::string> entries;
	DIR* const listing = opendir(directory.c_str());
	for (const dirent* entry = (nullptr != listing) ? readdir(listing) : nullptr; nullptr != entry; entry = readdir(listing))
	{
		const std::string name = entry->d_name;
		if ("." != name && ".." != name)
		{
			entries.push_back(name);
		}
	}
	if (nullptr != listing)
	{
		closedir(listing);
	}
	return entries;
}

std::string TestSupport::SourceDirectory(void)
{
	return SKIDRIFT_SOURCE_DIR;
}
