/*
 * Checks that the profile loader copes with truncated, oversized and hostile user.dat files, and
 * that saves which hit a file-size limit leave the earlier files in place. Each damage case writes
 * raw bytes built by ProfileBytes and reloads through TrackManager::CreateTracks. It then checks
 * where the damaged bytes were kept, what the log said and that every loaded field is back in
 * range. Finally a save must write a whole profile. ScopedFileSizeLimit stands in for a full disk
 * in the second test.
 */
#include "records_fixture.h"

#include "game/track_manager.h"
#include "game/user_settings.h"

#include "quorvel/core/qv_debug.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{
	// True only for exactly 32 characters, each one of 0-9 or a-f; an uppercase "A" or a 33rd
	// character fails.
	bool IsLowercaseHex(const std::string& text)
	{
		return 32 == text.size() && std::string::npos == text.find_first_not_of("0123456789abcdef");
	}


	// Lowers the largest file this process may write, as a full disk would; writes past it fail with EFBIG.
	class ScopedFileSizeLimit
	{
	public:
		// Only the soft limit changes; the hard limit is kept so the destructor may raise it back.
		// SIGXFSZ is ignored because its default action ends the process, whereas ignored it lets
		// the write return EFBIG.
		explicit ScopedFileSizeLimit(rlim_t bytes)
		{
			getrlimit(RLIMIT_FSIZE, &mPrevious);
			mPreviousHandler = signal(SIGXFSZ, SIG_IGN);
			struct rlimit limit = mPrevious;
			limit.rlim_cur = bytes;
			setrlimit(RLIMIT_FSIZE, &limit);
		}
		// Restores the limit first, then the signal handler, so nothing written after this runs
		// under the lowered limit.
		~ScopedFileSizeLimit(void)
		{
			setrlimit(RLIMIT_FSIZE, &mPrevious);
			signal(SIGXFSZ, mPreviousHandler);
		}

	private:
		struct rlimit mPrevious;
		void (*mPreviousHandler)(int);
	};
}

class ProfileDamageTest : public RecordsTest
{
protected:
	virtual void SetUp(void) override
	{
		RecordsTest::SetUp();
		TrackManager::CreateTracks();
		// Taken right after RecordsTest::SetUp, before any case writes a profile, so it is the
		// reference table each loaded record is compared with.
		mBuiltIn = CurrentRecords();
	}

	std::vector<TrackManager::TrackInfo> mBuiltIn;
};

TEST_F(ProfileDamageTest, DamagedOrHostileProfilesLoadSafelyAndSaveWhole)
{
	const std::string identifier = "0123456789abcdef0123456789abcdef";
	// 65 header bytes plus 62 records; the cut offsets below count records as 1488 bytes each, so
	// 65 + 29 × 1488 + 700 ends inside record 30.
	const std::string whole = ProfileBytes(3, "Kept", identifier, mBuiltIn, 62);

	std::vector<TrackManager::TrackInfo> hostile = mBuiltIn;
	for (TrackManager::TrackInfo& record : hostile)
	{
		// 200 lies past Golden, so the loader must bring it back into range (checked at 137).
		record.result.trophy = static_cast<TrackManager::Trophy>(200);
		record.leaderboard.lastFetchTime = LLONG_MIN;
		record.leaderboard.rank = 0xFFFFFFFE;
		for (TrackManager::TrackTime& entry : record.leaderboard.bestTimes)
		{
			memset(entry.name, 'n', sizeof(entry.name));
			memset(entry.ghost, '/', sizeof(entry.ghost));
			entry.place = 0xFFFFFFFFFFFFFFFFull;
		}
	}
	std::vector<TrackManager::TrackInfo> unterminatedPaths = mBuiltIn;
	for (TrackManager::TrackInfo& record : unterminatedPaths)
	{
		// Fills each field to its end with no NUL, so a reader that relied on a terminator would
		// run into the next field.
		memset(record.filepath, 'p', sizeof(record.filepath));
		memset(record.title, 't', sizeof(record.title));
	}

	struct Case
	{
		const char* name;
		std::string bytes;
		bool isKept; // does not load whole: kept beside as user.dat.damaged
	};
	const Case cases[] = {
		{ "empty file", std::string(), true },
		{ "shorter than the version", std::string("\x03\x00\x00", 3), true },
		{ "only the version", whole.substr(0, 8), true },
		{ "cut inside the name", whole.substr(0, 18), true },
		{ "cut inside the identifier", whole.substr(0, 40), true },
		{ "header without records", whole.substr(0, 65), true },
		{ "cut inside record 30", whole.substr(0, 65 + 29 * 1488 + 700), true },
		{ "huge count", ProfileBytes(3, "Kept", identifier, std::vector<TrackManager::TrackInfo>(mBuiltIn.begin(), mBuiltIn.begin() + 2), 0x4000000000000000ull), true },
		{ "largest count", ProfileBytes(3, "Kept", identifier, mBuiltIn, 0xFFFFFFFFFFFFFFFFull), true },
		{ "name and identifier without terminators", ProfileBytes(3, std::string(16, 'N'), std::string(33, 'f'), mBuiltIn, 62), false },
		{ "identifier not lowercase hexadecimal", ProfileBytes(3, "Kept", "0123456789ABCDEF0123456789abcdef", mBuiltIn, 62), false },
		{ "identifier with path characters", ProfileBytes(3, "Kept", "../../../../etc/passwd&rank=true", mBuiltIn, 62), false },
		{ "hostile trophies, times and cache", ProfileBytes(3, "Kept", identifier, hostile, 62), false },
		{ "paths and titles without terminators", ProfileBytes(3, "Kept", identifier, unterminatedPaths, 62), false },
		{ "wrong version with a huge count", ProfileBytes(0xFFFFFFFFFFFFFFFFull, "Kept", identifier, mBuiltIn, 0xFFFFFFFFFFFFFFFFull), true },
	};

	const std::string keptPath = ProfilePath() + ".damaged";
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.name);
		TestSupport::WriteWholeFile(ProfilePath(), test.bytes);
		// A copy kept at an earlier start is replaced by the newer damaged file.
		TestSupport::WriteWholeFile(keptPath, "an older damaged profile");
		Quorvel::Core::Debug::CloseLogFile();
		Quorvel::Core::Debug::OpenLogFile(WorkingDirectory() + "debug_log.txt");
		TrackManager::CreateTracks();

		// Nothing the player had is lost: a file that does not load whole is kept, byte for byte, before any save.
		const std::string keptLine = "The user profile \"" + ProfilePath() + "\" did not load whole; it is kept as \"" + keptPath + "\".\n";
		// A kept case must hold the damaged bytes exactly; a case that loads whole must leave the
		// older copy written above untouched.
		EXPECT_EQ((true == test.isKept) ? test.bytes : std::string("an older damaged profile"), TestSupport::ReadWholeFile(keptPath));
		EXPECT_EQ(test.isKept, std::string::npos != LogText().find(keptLine)) << LogText();
		// A damaged profile is moved aside, so user.dat is absent until the save below writes it
		// again.
		EXPECT_EQ(false == test.isKept, TestSupport::FileExists(ProfilePath()));

		const std::string name = TrackManager::GetPlayerName();
		// The name field is 16 bytes, so at most 15 characters leave room for a NUL, as in the
		// "without terminators" case.
		EXPECT_LE(name.size(), 15u);
		EXPECT_TRUE(IsLowercaseHex(TrackManager::GetMachineIdentifier())) << TrackManager::GetMachineIdentifier();
		// The table always has 62 tracks, whatever count the file claims, including the huge and
		// largest counts.
		EXPECT_EQ(62u, TrackManager::GetNumberOfTracks());
		EXPECT_TRUE(TrackManager::IsTrackUnlocked(1));
		for (int trackNumber = 1; trackNumber <= 62; ++trackNumber)
		{
			const TrackManager::TrackInfo& record = TrackManager::GetTrackInfo(trackNumber);
			EXPECT_LE(record.result.trophy, TrackManager::Golden) << trackNumber;
			// Version and file path come from the built-in table, never from the stored record, so
			// the filled paths of unterminatedPaths do not survive.
			EXPECT_EQ(mBuiltIn[trackNumber - 1].version, record.version);
			EXPECT_EQ(0, memcmp(mBuiltIn[trackNumber - 1].filepath, record.filepath, sizeof(record.filepath)));
			for (const TrackManager::TrackTime& entry : record.leaderboard.bestTimes)
			{
				// strnlen below the field size proves a NUL lies inside each name and ghost field.
				EXPECT_LT(strnlen(entry.name, sizeof(entry.name)), sizeof(entry.name));
				EXPECT_LT(strnlen(entry.ghost, sizeof(entry.ghost)), sizeof(entry.ghost));
			}
		}

		// The cached list of a hostile record is served without reading past its fields, and the next
		// save writes a whole profile again.
		std::vector<TrackManager::TrackTime> served;
		bool isCalled = false;
		TrackManager::RequestTrackTimes(2, [&](const std::vector<TrackManager::TrackTime>& times) { served = times; isCalled = true; });
		// Checked before the requests are pumped, so it covers any list handed over at once from
		// the cached leaderboard.
		EXPECT_LE(served.size(), 10u);
		ASSERT_TRUE(FinishRequests());
		ASSERT_TRUE(TrackManager::SaveUserProfile());
		const std::string saved = TestSupport::ReadWholeFile(ProfilePath());
		// 92321 = 65 + 62 × 1488: a full header and every record, whichever case was loaded.
		EXPECT_EQ(92321u, saved.size());
		// The name field starts after the 8-byte version; "Kept" must appear as its 4 letters
		// followed by 12 NULs.
		EXPECT_EQ(name + std::string(16 - name.size(), '\0'), saved.substr(8, 16)) << "the name is NUL-filled";
		if (true == test.isKept)
		{
			EXPECT_EQ(test.bytes, TestSupport::ReadWholeFile(keptPath)) << "the save leaves the kept copy alone";
		}
	}
	// No case may raise a report, damaged or not.
	EXPECT_TRUE(mReports.Messages().empty()) << mReports.Messages().front();
}

TEST_F(ProfileDamageTest, FailedSavesKeepThePreviousFiles)
{
	TrackManager::SetPlayerName("Alpha");
	ASSERT_TRUE(TrackManager::SaveUserProfile());
	const std::string previousProfile = TestSupport::ReadWholeFile(ProfilePath());
	LoadUserSettings();
	GetUserSettings().window_width = 1600;
	ASSERT_TRUE(SaveUserSettings());
	const std::string settingsPath = SavesDirectory() + "user_settings.cfg";
	const std::string previousSettings = TestSupport::ReadWholeFile(settingsPath);

	TrackManager::SetPlayerName("Bravo");
	GetUserSettings().window_width = 1920;
	// The limit holds for the log and for captured output too: each is read from standard output, kept short.
	testing::internal::CaptureStdout();
	{
		// 40000 bytes is below the 92321 bytes of a whole profile, so the write fails partway
		// through.
		ScopedFileSizeLimit fullDisk(40000);
		EXPECT_FALSE(TrackManager::SaveUserProfile());
	}
	const std::string profileLog = testing::internal::GetCapturedStdout();
	testing::internal::CaptureStdout();
	{
		ScopedFileSizeLimit fullDisk(1000);
		EXPECT_FALSE(SaveUserSettings());
	}
	const std::string settingsLog = testing::internal::GetCapturedStdout();

	// The failed saves must not touch the files saved earlier, neither by truncating them nor by
	// writing half.
	EXPECT_EQ(previousProfile, TestSupport::ReadWholeFile(ProfilePath()));
	EXPECT_EQ(previousSettings, TestSupport::ReadWholeFile(settingsPath));
	// Any extra entry, such as a partial file, fails the test.
	for (const std::string& entry : TestSupport::DirectoryEntries(SavesDirectory()))
	{
		EXPECT_TRUE("user.dat" == entry || "user_settings.cfg" == entry || "ghosts" == entry) << "left behind: " << entry;
	}
	EXPECT_NE(std::string::npos, profileLog.find("Failed to save the user profile at: \"" + ProfilePath())) << profileLog;
	EXPECT_NE(std::string::npos, settingsLog.find("Failed to save the settings at: \"" + settingsPath + "\".")) << settingsLog;
}
