/*
 * Tests of the game's directory functions, with the environment variables set through
 * TestSupport::ScopedEnvironment. The first test points XDG_CONFIG_HOME at a temporary path, or
 * unsets it, and always unsets HOME. It then asks only for the innermost online-ghosts directory
 * and checks the nested paths and that they exist. The second test builds a tree of half-written
 * save leftovers, whole files, a folder and two links. It runs RemoveInterruptedSaves with a log
 * file open and checks the files and the log.
 */
#include "game_directories.h"
#include "support/test_support.h"

#include "quorvel/core/qv_debug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
	// stat follows links, so a link to a directory counts as a directory here.
	bool IsDirectory(const std::string& path)
	{
		struct stat status;
		return 0 == stat(path.c_str(), &status) && S_ISDIR(status.st_mode);
	}
}

TEST(GameDirectories, EachDirectoryNestsInTheOneBeforeAndIsCreatedWithItsParents)
{
	TestSupport::ScopedTemporaryDirectory directory;
	struct Case
	{
		std::string configurationHome;
		std::string gameDirectory;
	};
	// The second case puts a backslash in the variable and expects a slash in the returned path.
	const Case cases[] = {
		{ directory.GetPath() + "config", directory.GetPath() + "config/Tarnwheel/Skidrift/" },
		{ directory.GetPath() + "back\\slash", directory.GetPath() + "back/slash/Tarnwheel/Skidrift/" },
		// Without either variable the tree lies under the working directory.
		{ std::string(), "Tarnwheel/Skidrift/" },
	};

	for (const Case& test : cases)
	{
		// An empty configurationHome unsets the variable by passing nullptr, which gives the third
		// case's relative path.
		TestSupport::ScopedEnvironment configurationHome("XDG_CONFIG_HOME", test.configurationHome.empty() ? nullptr : test.configurationHome.c_str());
		TestSupport::ScopedEnvironment home("HOME", nullptr);

		// Asking only for the innermost directory makes all four levels.
		const std::string online = GetOnlineGhostsDirectory();
		EXPECT_EQ(test.gameDirectory + "saves/ghosts/online/", online);
		EXPECT_TRUE(IsDirectory(test.gameDirectory + "saves/ghosts/online"));

		EXPECT_EQ(test.gameDirectory, GetGameDirectory());
		EXPECT_EQ(test.gameDirectory + "saves/", GetSavesDirectory());
		EXPECT_EQ(test.gameDirectory + "saves/ghosts/", GetGhostsDirectory());
	}
}

// Saves killed part-way leave "<target>.tmp" beside their targets; start-up removes every such file under the game
// directory, and nothing else: no target, no other file, nothing reached through a link.
TEST(GameDirectories, TemporaryFilesOfInterruptedSavesAreRemovedAtStartUp)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string configurationHome = directory.GetPath() + "config";
	TestSupport::ScopedEnvironment configuration("XDG_CONFIG_HOME", configurationHome.c_str());
	const std::string game = configurationHome + "/Tarnwheel/Skidrift/";
	// The tree must exist before the files below are written into it; asking for the innermost
	// directory creates every level.
	const std::string online = GetOnlineGhostsDirectory();
	const std::string outside = directory.GetPath() + "outside/";
	mkdir(outside.c_str(), 0755);

	const std::vector<std::string> leftovers = { game + "saves/user.dat.tmp", game + "saves/user_settings.cfg.tmp",
		game + "saves/ghosts/track_001.rec.tmp", online + "g0123.rec.tmp" };
	// "notes.tmpl" only begins with ".tmp", and "mine.tmp" lies outside the game directory.
	const std::vector<std::string> kept = { game + "saves/user.dat", game + "saves/ghosts/track_001.rec", online + "g0123.rec",
		game + "saves/notes.tmpl", game + "debug_log.txt", outside + "mine.tmp" };
	for (const std::string& path : leftovers)
	{
		TestSupport::WriteWholeFile(path, "part");
	}
	for (const std::string& path : kept)
	{
		TestSupport::WriteWholeFile(path, "whole");
	}
	mkdir((game + "saves/folder.tmp").c_str(), 0755);
	ASSERT_EQ(0, symlink((outside + "mine.tmp").c_str(), (game + "saves/link.tmp").c_str()));
	// If the scan followed this link into outside/, it would remove mine.tmp.
	ASSERT_EQ(0, symlink(outside.c_str(), (game + "saves/elsewhere").c_str()));

	// The log is open around the call so each removal message can be read back.
	Quorvel::Core::Debug::OpenLogFile(directory.GetPath() + "log.txt");
	RemoveInterruptedSaves();
	Quorvel::Core::Debug::CloseLogFile();

	const std::string log = TestSupport::ReadWholeFile(directory.GetPath() + "log.txt");
	for (const std::string& path : leftovers)
	{
		EXPECT_FALSE(TestSupport::FileExists(path)) << path;
		EXPECT_NE(std::string::npos, log.find("Removed \"" + path + "\", left by a save that was cut short.\n")) << log;
	}
	for (const std::string& path : kept)
	{
		EXPECT_EQ("whole", TestSupport::ReadWholeFile(path)) << path;
	}
	EXPECT_TRUE(IsDirectory(game + "saves/folder.tmp"));
	struct stat status;
	// lstat does not follow the link, so success means the link itself is still there.
	EXPECT_EQ(0, lstat((game + "saves/link.tmp").c_str(), &status)) << "a link is no file of a save";

	// A second start finds nothing left to remove.
	Quorvel::Core::Debug::OpenLogFile(directory.GetPath() + "second_log.txt");
	RemoveInterruptedSaves();
	Quorvel::Core::Debug::CloseLogFile();
	EXPECT_EQ(std::string::npos, TestSupport::ReadWholeFile(directory.GetPath() + "second_log.txt").find("Removed"));
}
