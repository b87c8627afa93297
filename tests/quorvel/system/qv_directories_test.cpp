/*
 * Checks the directory helpers: how the user's configuration path is picked from XDG_CONFIG_HOME
 * and HOME, that CleanPath only turns backslashes, the existence tests, and how CreateDirectory
 * builds parents, sets modes and reports failures. Tests that touch files work inside a
 * ScopedTemporaryDirectory, where their relative paths land, and they read failure text back
 * through CapturedLog.
 */
#include "quorvel/system/qv_directories.h"
#include "quorvel/core/qv_debug.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace Quorvel::System;

namespace
{
	// Keeps what the framework logs while it lives, read back from a log file of its own.
	class CapturedLog
	{
	public:
		CapturedLog(void) { Quorvel::Core::Debug::OpenLogFile("captured_log.txt"); }
		~CapturedLog(void) { Quorvel::Core::Debug::CloseLogFile(); }
		// Rereads the whole file on each call, so the text holds every earlier message of the same
		// log, not just the latest one.
		std::string Text(void) const { return TestSupport::ReadWholeFile("captured_log.txt"); }
	};


	// Keeps only the permission bits, or gives 0 when stat fails, so a missing path never matches
	// an expected mode such as 0755.
	mode_t ModeOf(const std::string& path)
	{
		struct stat status;
		return (0 == stat(path.c_str(), &status)) ? (status.st_mode & 0777) : 0;
	}
}

TEST(UserDirectory, PathFromTheEnvironment)
{
	struct Case
	{
		const char* configHome;
		const char* home;
		const char* expected;
	};
	// An empty XDG_CONFIG_HOME still wins over HOME, and a trailing slash is kept, so the slash is
	// doubled. HOME gains "/.config/", and with neither variable set the path is empty.
	const Case cases[] = {
		{ "/tmp/cfg", "/home/u", "/tmp/cfg/" },
		{ "/tmp/cfg/", nullptr, "/tmp/cfg//" },
		{ "", "/home/u", "/" },
		{ nullptr, "/home/u", "/home/u/.config/" },
		{ nullptr, nullptr, "" },
	};
	for (const Case& testCase : cases)
	{
		// Declared inside the loop body, so each case's settings end with its iteration; nullptr
		// stands for an unset variable, as the last case's empty result shows.
		TestSupport::ScopedEnvironment configHome("XDG_CONFIG_HOME", testCase.configHome);
		TestSupport::ScopedEnvironment home("HOME", testCase.home);
		EXPECT_EQ(testCase.expected, GetUserDirectoryPath());
	}
}

TEST(UserDirectory, CleanPathOnlyTurnsBackslashes)
{
	EXPECT_EQ("a/b//c/./../d", CleanPath(std::string("a\\b//c\\.\\..\\d")));
	std::string inPlace = "x\\y";
	// Given an lvalue, CleanPath edits it in place and returns that same string.
	std::string& result = CleanPath(inPlace);
	EXPECT_EQ(&inPlace, &result);
	EXPECT_EQ("x/y", inPlace);
}

TEST(UserDirectory, ExistenceTests)
{
	TestSupport::ScopedTemporaryDirectory directory;
	TestSupport::WriteWholeFile("file", "x");
	EXPECT_TRUE(DoesFileExist("file"));
	EXPECT_FALSE(DoesDirectoryExist("file"));
	EXPECT_TRUE(DoesDirectoryExist("."));
	EXPECT_FALSE(DoesFileExist("missing"));
	EXPECT_FALSE(DoesDirectoryExist("missing"));
}

TEST(CreateDirectory, MakesEveryMissingParent)
{
	TestSupport::ScopedTemporaryDirectory directory;
	CapturedLog log;
	// With the mask cleared, the 0755 checks below see the mode CreateDirectory asks for; umask is
	// process-wide, so it is restored right after the call.
	const mode_t previousMask = umask(0);
	EXPECT_TRUE(CreateDirectory("a/b/c"));
	umask(previousMask);
	EXPECT_TRUE(DoesDirectoryExist("a/b/c"));
	EXPECT_EQ(0755u, ModeOf("a"));
	EXPECT_EQ(0755u, ModeOf("a/b/c"));
	EXPECT_TRUE(CreateDirectory("a/b/c")) << "an existing directory is success";
	EXPECT_TRUE(CreateDirectory(directory.GetPath() + "x/y/z/"));
	EXPECT_TRUE(DoesDirectoryExist("x/y/z"));
	EXPECT_TRUE(CreateDirectory(directory.GetPath() + "x/y/z/")) << "a trailing slash is the same directory";
	EXPECT_EQ("", log.Text());
}

TEST(CreateDirectory, FailuresAreLoggedAndGiveFalse)
{
	TestSupport::ScopedTemporaryDirectory directory;
	TestSupport::WriteWholeFile("plain", "x");
	CapturedLog log;

	EXPECT_FALSE(CreateDirectory("plain"));
	EXPECT_EQ("qvInternalError: Could not CreateDirectory at \"plain\".\n\tError Code: EEXIST however DoesDirectoryExist() returned "
			  "false.\n\t[The path exists already but is not a directory].",
		log.Text());

	// A regular file used as a parent fails with ENOTDIR, which is logged by its message text
	// rather than its name.
	EXPECT_FALSE(CreateDirectory("plain/sub"));
	EXPECT_NE(std::string::npos, log.Text().find("qvInternalError: Could not CreateDirectory at \"plain/sub\".\n\tError Code: Not a directory"));

	// Earlier failures stay in the file, so only what this call adds is compared; an empty path
	// gets no error-code line.
	const size_t before = log.Text().size();
	EXPECT_FALSE(CreateDirectory(""));
	EXPECT_EQ("qvInternalError: Could not CreateDirectory at \"\".", log.Text().substr(before));
}

TEST(CreateDirectory, AParentThatCannotBeMadeFailsTheChild)
{
	TestSupport::ScopedTemporaryDirectory directory;
	// A dangling link: mkdir reports EEXIST for it, yet DoesDirectoryExist finds no directory
	// there.
	ASSERT_EQ(0, symlink("nowhere/at/all", "dangling"));
	CapturedLog log;
	EXPECT_FALSE(CreateDirectory("dangling/child"));
	EXPECT_EQ("qvInternalError: Could not CreateDirectory at \"dangling\".\n\tError Code: EEXIST however DoesDirectoryExist() "
			  "returned false.\n\t[The path exists already but is not a directory].qvInternalError: Could not CreateDirectory at "
			  "\"dangling/child\".",
		log.Text());
	EXPECT_FALSE(DoesDirectoryExist("nowhere"));
}
