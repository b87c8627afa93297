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
}

TEST(GameDirectories, EachDirectoryNestsInTheOneBeforeAndIsCreatedWithItsParents)
{
	TestSupport::ScopedTemporaryDirectory directory;
	struct Case
	{
		std::string configurationHome;
		std::string gameDirectory;
	};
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
