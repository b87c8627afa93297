#include "records_fixture.h"

#include "game/track_manager.h"
#include "game/user_settings.h"
#include "game_directories.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	void ApplyState(bool isSecond)
	{
		TrackManager::SetPlayerName((true == isSecond) ? "Bravo" : "Alpha");
		GetUserSettings().window_width = (true == isSecond) ? 1920 : 1280;
		GetUserSettings().control_throttle = (true == isSecond) ? "W" : "UpArrow";
	}

	// Removes the temporary files that killed saves left beside the targets, and counts them.
	size_t RemoveLeftovers(const std::string& directory)
	{
		std::vector<std::string> leftovers;
		for (const std::string& name : TestSupport::DirectoryEntries(directory))
		{
			if (0 == name.find("user.dat.") || 0 == name.find("user_settings.cfg."))
			{
				leftovers.push_back(directory + name);
			}
		}
		for (const std::string& leftover : leftovers)
		{
			unlink(leftover.c_str());
		}
		return leftovers.size();
	}
}

// A process that saves the profile and the settings over and over is killed at 200 different moments;
// each file must then be the previous version or the new one, never a mixture or a truncated file.
TEST_F(RecordsTest, KilledWhileSavingLeavesEachFileWholeOldOrNew)
{
	// Memory-backed files where the system has them: each save flushes to disk, and 200 trials of real disk
	// flushes take seconds.
	const bool hasMemoryFiles = (0 == access("/dev/shm", W_OK));
	TestSupport::ScopedEnvironment temporaryRoot("TMPDIR", (true == hasMemoryFiles) ? "/dev/shm" : getenv("TMPDIR"));
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string configurationHome = directory.GetPath() + "config";
	TestSupport::ScopedEnvironment home("XDG_CONFIG_HOME", configurationHome.c_str());

	TrackManager::CreateTracks();
	LoadUserSettings();
	const std::string savesDirectory = GetSavesDirectory();
	const std::string profilePath = savesDirectory + "user.dat";
	const std::string settingsPath = savesDirectory + "user_settings.cfg";

	std::string profiles[2];
	std::string settings[2];
	for (int state = 1; state >= 0; --state)
	{
		ApplyState(1 == state);
		ASSERT_TRUE(TrackManager::SaveUserProfile());
		ASSERT_TRUE(SaveUserSettings());
		profiles[state] = TestSupport::ReadWholeFile(profilePath);
		settings[state] = TestSupport::ReadWholeFile(settingsPath);
	}
	ASSERT_NE(profiles[0], profiles[1]);
	ASSERT_NE(settings[0], settings[1]);

	const int kTrials = 200;
	int killedInsideASave = 0;
	for (int trial = 0; trial < kTrials; ++trial)
	{
		int progress[2];
		ASSERT_EQ(0, pipe(progress));
		const pid_t child = fork();
		ASSERT_GE(child, 0);
		if (0 == child)
		{
			close(progress[0]);
			for (unsigned int save = 0;; ++save)
			{
				ApplyState(0 == save % 2);
				TrackManager::SaveUserProfile();
				SaveUserSettings();
				const char mark = 1;
				if (1 != write(progress[1], &mark, 1))
				{
					_exit(1);
				}
			}
		}

		// Let the child finish a few saves, then kill it somewhere inside the next ones: the spin only varies
		// the moment, it measures nothing.
		close(progress[1]);
		const int savesBeforeKill = 1 + trial % 2;
		char mark = 0;
		int received = 0;
		while (received < savesBeforeKill && 1 == read(progress[0], &mark, 1))
		{
			++received;
		}
		volatile unsigned int spin = 0;
		const unsigned int spinCount = static_cast<unsigned int>((trial * 7919) % 40000);
		for (unsigned int step = 0; step < spinCount; ++step)
		{
			spin = spin + step;
		}
		kill(child, SIGKILL);
		int status = 0;
		ASSERT_EQ(child, waitpid(child, &status, 0));
		close(progress[0]);
		ASSERT_EQ(savesBeforeKill, received) << "the saving process ended on its own";

		const std::string profile = TestSupport::ReadWholeFile(profilePath);
		const std::string setting = TestSupport::ReadWholeFile(settingsPath);
		ASSERT_TRUE(profile == profiles[0] || profile == profiles[1]) << "trial " << trial << ": profile of " << profile.size() << " bytes";
		ASSERT_TRUE(setting == settings[0] || setting == settings[1]) << "trial " << trial << ":\n"
																	  << setting;

		// A temporary file left behind marks a kill between the start of a write and its rename.
		killedInsideASave += (RemoveLeftovers(savesDirectory) > 0) ? 1 : 0;
	}

	RecordProperty("killed_inside_a_save", killedInsideASave);
	std::printf("%d of %d kills landed inside a save.\n", killedInsideASave, kTrials);
	EXPECT_GT(killedInsideASave, 0) << "no kill ever interrupted a write";

	// The parent's own state is whatever it last saved; the files load again.
	TrackManager::CreateTracks();
	EXPECT_TRUE(TrackManager::GetPlayerName() == "Alpha" || TrackManager::GetPlayerName() == "Bravo");
}
