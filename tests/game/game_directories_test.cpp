#include "game_directories.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
	bool IsDirectory(const std::string& path)
	{
		struct stat status;
		return 0 == stat(path.c_str(), &status) && S_ISDIR(status.st_mode);
	}

	// Runs the built game from the repository root with only the given environment (no display), and gives
	// its exit status, or -1 when it did not exit normally.
	int RunGame(const std::vector<std::string>& environment)
	{
		const pid_t child = fork();
		if (0 == child)
		{
			std::vector<char*> environmentPointers;
			for (const std::string& entry : environment)
			{
				environmentPointers.push_back(const_cast<char*>(entry.c_str()));
			}
			environmentPointers.push_back(nullptr);
			const std::string binary = SKIDRIFT_BINARY_DIR "/bin/skidrift";
			if (0 != chdir(TestSupport::SourceDirectory().c_str()))
			{
				_exit(126);
			}
			execle(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr), environmentPointers.data());
			_exit(127);
		}

		int status = 0;
		if (child < 0 || waitpid(child, &status, 0) != child || false == WIFEXITED(status))
		{
			return -1;
		}
		return WEXITSTATUS(status);
	}
}

TEST(GameDirectories, TheGameKeepsItsLogInThePerUserDirectory)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string configurationHome = directory.GetPath() + "config";

	ASSERT_EQ(0, RunGame({ "XDG_CONFIG_HOME=" + configurationHome, "ALSOFT_DRIVERS=null", "PATH=/usr/bin:/bin" }));

	const std::string gameDirectory = configurationHome + "/Tarnwheel/Skidrift/";
	ASSERT_TRUE(IsDirectory(gameDirectory));
	const std::string log = TestSupport::ReadWholeFile(gameDirectory + "debug_log.txt");
	const std::string start = "Started: Skidrift\n";
	const std::string end = "Clean shutdown.\n";
	ASSERT_GE(log.size(), start.size() + end.size()) << log;
	EXPECT_EQ(start, log.substr(0, start.size()));
	EXPECT_EQ(end, log.substr(log.size() - end.size()));
}

TEST(GameDirectories, EachDirectoryNestsInTheOneBeforeAndIsCreatedWithItsParents)
{
	TestSupport::ScopedTemporaryDirectory directory;
	struct Case { std::string configurationHome; std::string gameDirectory; };
	const Case cases[] = {
		{ directory.GetPath() + "config", directory.GetPath() + "config/Tarnwheel/Skidrift/" },
		{ directory.GetPath() + "back\\slash", directory.GetPath() + "back/slash/Tarnwheel/Skidrift/" },
		// Without either variable the tree lies under the working directory.
		{ std::string(), "Tarnwheel/Skidrift/" },
	};

	for (const Case& test : cases)
	{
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
