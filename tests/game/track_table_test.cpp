/*
 * Checks the built-in track table, the trophy rules and the binary profile file that TrackManager
 * writes and reads back, inside the RecordsTest fixture's scratch directories, report recorder and
 * hand-driven clock. TrackTableTest builds the table in SetUp with no saved profile. LoadProfile
 * writes a profile and rebuilds the table, which is how stored records get merged into it. Stored
 * profiles start from BuiltInRecords, with every trophy set to Locked so only a test's own edits
 * carry meaning, and ProfileBytes turns them into bytes. The offsets checked against a saved file
 * (a 65-byte header, then 1488 bytes per record) are the layout that loading relies on.
 */
#include "records_fixture.h"

#include "game/game_version.h"
#include "game/track_manager.h"

#include "quorvel/core/qv_debug.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

using TrackManager::Trophy;

namespace
{
	// One row of the expected table: the 1-based track number, the file stem, the shown title, the
	// record version and the gold, silver and bronze times, each compared with what TrackManager's
	// getters return.
	struct ExpectedTrack
	{
		int number;
		const char* stem;
		const char* title;
		uint32_t version;
		uint32_t gold;
		uint32_t silver;
		uint32_t bronze;
	};

	// Rows in track order; the count is asserted to be 62, so a track added to the game needs a
	// row here as well.
	const ExpectedTrack kExpectedTracks[] = {
		{ 1, "easy_does_it", "Easy Does It", 2, 4000, 4750, 5500 },
		{ 2, "conefusing", "Conefusing", 1, 11000, 13000, 20000 },
		{ 3, "steady_state_driving", "Steady State Driving", 1, 16000, 19250, 25000 },
		{ 4, "speed_up", "Speed Up", 1, 20250, 24000, 30000 },
		{ 5, "chicane", "Chicane", 1, 6250, 7500, 10000 },
		{ 6, "squiggles_for_giggles", "Squiggles for Giggles", 2, 6500, 7800, 10000 },
		{ 7, "hay_is_for_horses", "Hay is for Horses", 1, 7000, 8500, 10000 },
		{ 8, "conetastic", "Conetastic", 1, 9750, 11500, 15000 },
		{ 9, "getting_pushed", "Getting Pushed", 1, 10750, 13000, 15000 },
		{ 10, "slaboom", "Slaboom", 1, 5750, 6900, 8000 },
		{ 11, "leaking_oil", "Leaking Oil", 1, 8500, 10250, 12000 },
		{ 12, "speed_bump", "Speed Bump", 1, 10500, 12500, 14500 },
		{ 13, "easy_right", "Easy Right", 1, 4500, 5500, 6250 },
		{ 14, "spiked_punch", "Spiked Punch", 1, 13750, 16500, 19000 },
		{ 15, "merry_go_round", "Merry Go Round", 1, 13250, 15750, 18250 },
		{ 16, "swiss_cheese", "Swiss Cheese", 1, 13370, 16000, 18500 },
		{ 17, "down_under", "Down Under", 1, 11750, 14000, 16250 },
		{ 18, "loopy_boomer", "Loopy Boomer", 1, 14000, 16500, 19250 },
		{ 19, "blast_off", "Blast Off", 1, 9750, 11500, 13500 },
		{ 20, "new_clear_boom", "New Clear Boom", 1, 6750, 8000, 9500 },
		{ 21, "not_so_fast", "Not So Fast", 1, 7000, 8500, 9750 },
		{ 22, "your_turn_to_roll", "Your Turn to Roll", 1, 13750, 16500, 19000 },
		{ 23, "school_zone", "School Zone", 1, 12750, 15000, 18000 },
		{ 24, "do_not_donut", "Do Not Donut", 1, 18750, 22250, 25750 },
		{ 25, "cone_spiracy", "Cone Spiracy", 1, 19250, 22750, 26500 },
		{ 26, "royal_oil", "Royal Oil", 1, 6250, 7250, 8500 },
		{ 27, "have_a_crate_day", "Have a Crate Day", 1, 15500, 18500, 21500 },
		{ 28, "tired_nuke", "Tired Nuke", 1, 15500, 18500, 21500 },
		{ 29, "high_speed_hill", "High Speed Hill", 1, 13750, 16500, 19250 },
		{ 30, "boomer_botto", "Boomer Botto", 1, 10500, 12500, 14500 },
		{ 31, "mind_the_gaps", "Mind the Gaps", 1, 16250, 19250, 22500 },
		{ 32, "dusty_harrier", "Dusty Harrier", 1, 7500, 9000, 10500 },
		{ 33, "have_a_blast", "Have A Blast", 1, 12250, 14500, 17000 },
		{ 34, "leap_of_faith", "Leap of Faith", 1, 13250, 15750, 18500 },
		{ 35, "tear_drop", "Tear Drop", 1, 16250, 19250, 22250 },
		{ 36, "box_cutter", "Box Cutter", 1, 18500, 22000, 25500 },
		{ 37, "box_breaker", "Box Breaker", 1, 9500, 11500, 13250 },
		{ 38, "construction_zone", "Construction Zone", 1, 17500, 20750, 24000 },
		{ 39, "the_noodle", "The Noodle", 1, 16500, 19500, 22750 },
		{ 40, "cannon_ball", "Cannon... Ball!", 1, 8250, 9750, 11500 },
		{ 41, "dodge_ball", "Dodge Ball", 1, 24000, 28750, 33250 },
		{ 42, "the_hot_box", "The Hot Box", 1, 16000, 19000, 22000 },
		{ 43, "penalty_box", "Penalty Box", 1, 18000, 21500, 25000 },
		{ 44, "sky_high", "Sky High", 1, 25000, 25500, 30000 },
		{ 45, "slip_and_slide", "Slip and Slide", 1, 9250, 11000, 12750 },
		{ 46, "flipping_boxes", "Flipping Boxes", 1, 19000, 22500, 26250 },
		{ 47, "banana_split", "Banana Split", 1, 8000, 9500, 11000 },
		{ 48, "chain_reaction", "chain_reaction", 1, 13000, 15500, 18000 },
		{ 49, "lost", "Lost", 1, 12000, 14250, 16500 },
		{ 50, "wide_open", "Wide Open", 1, 14250, 17000, 19500 },
		{ 51, "cannonball_run", "Cannonball Run", 1, 6750, 8000, 9500 },
		{ 52, "mince_raft", "Mince Raft", 1, 11000, 13250, 15500 },
		{ 53, "highway_minetance", "Highway Minetance", 1, 14750, 17500, 20500 },
		{ 54, "robo_blast", "Robo Blast", 1, 11750, 14000, 16250 },
		{ 55, "doominos", "Doominos", 1, 14250, 17000, 19750 },
		{ 56, "ok_boomer", "Ok Boomer", 1, 15900, 18900, 21900 },
		{ 57, "hard_right", "Hard Right", 1, 4600, 5500, 6250 },
		{ 58, "merry_go_round_2", "WIP: Merry Go Round 2", 1, 30000, 32000, 33000 },
		{ 59, "Dravnik_20191206_03", "WIP: Speedy Hills", 1, 30000, 32000, 33000 },
		{ 60, "criss_cross_bang", "WIP: Criss Cross Bang", 1, 30000, 32000, 33000 },
		{ 61, "ormlet_the_tower", "Bonus: The Tower", 1, 60000, 75000, 90000 },
		{ 62, "bonus_where_do_i_go", "Bonus: Where Do I Go?", 1, 95000, 113000, 131000 },
	};

	// Reads a fixed-width, NUL-padded char field as a string that stops at the first NUL or after
	// size bytes, so a field filled to its full width without a terminator is still read safely;
	// "FleetHeron" in a 16-byte field gives 10 characters.
	std::string Field(const char* field, size_t size)
	{
		return std::string(field, strnlen(field, size));
	}

	// Reads the 8 bytes at offset as a little-endian 64-bit value. The loop starts at the highest
	// byte (offset + 7) and shifts each earlier byte in below it, so bytes 03 00 00 00 00 00 00 00
	// give 3. The caller must keep offset + 8 within the string.
	uint64_t LittleEndianAt(const std::string& bytes, size_t offset)
	{
		uint64_t value = 0;
		for (int byteIndex = 7; byteIndex >= 0; --byteIndex)
		{
			value = (value << 8) | static_cast<unsigned char>(bytes[offset + byteIndex]);
		}
		return value;
	}

	// True only for exactly 32 characters, all from 0-9 and a-f; any uppercase letter or other
	// length fails.
	bool IsLowercaseHex(const std::string& text)
	{
		return 32 == text.size() && std::string::npos == text.find_first_not_of("0123456789abcdef");
	}
}

// Builds a fresh table for every test and adds helpers that write a stored profile or read all
// trophies at once.
class TrackTableTest : public RecordsTest
{
protected:
	// The base SetUp runs first so the scratch directories and environment exist before
	// CreateTracks looks for a profile.
	virtual void SetUp(void) override
	{
		RecordsTest::SetUp();
		TrackManager::CreateTracks();
	}

	// Replaces the saved profile and builds the table anew from it.
	void LoadProfile(const std::string& bytes)
	{
		// The write must come before the rebuild, because CreateTracks reads the profile while
		// building the table.
		TestSupport::WriteWholeFile(ProfilePath(), bytes);
		TrackManager::CreateTracks();
	}

	// The built-in records as a first start has them (no profile), to edit into a stored profile.
	std::vector<TrackManager::TrackInfo> BuiltInRecords(void)
	{
		// With the profile gone, CreateTracks builds the first-start table. The current table is
		// left holding those defaults.
		remove(ProfilePath().c_str());
		TrackManager::CreateTracks();
		std::vector<TrackManager::TrackInfo> records = CurrentRecords();
		for (TrackManager::TrackInfo& record : records)
		{
			// A first start has track 1 Unlocked; locking every record keeps that default out of a
			// stored profile, so only the trophies a test sets show up after merging.
			record.result.trophy = TrackManager::Locked;
		}
		return records;
	}

	// Trophies of tracks 1 to 62, in order; index 0 is track 1, matching the expected vectors
	// below.
	std::vector<Trophy> Trophies(void)
	{
		std::vector<Trophy> trophies;
		for (int trackNumber = 1; trackNumber <= 62; ++trackNumber)
		{
			trophies.push_back(TrackManager::GetTrophy(trackNumber));
		}
		return trophies;
	}
};

TEST_F(TrackTableTest, HoldsTheSixtyTwoBuiltInTracksInOrder)
{
	ASSERT_EQ(62u, TrackManager::GetNumberOfTracks());
	// Guards the row table itself, so a missing row cannot let the loop pass while checking too
	// few tracks.
	ASSERT_EQ(62u, sizeof(kExpectedTracks) / sizeof(kExpectedTracks[0]));
	for (const ExpectedTrack& expected : kExpectedTracks)
	{
		SCOPED_TRACE(expected.number);
		const TrackManager::TrackInfo& record = TrackManager::GetTrackInfo(expected.number);
		// The file path is built as "data/tracks/" + stem + ".trk".
		EXPECT_EQ(std::string("data/tracks/") + expected.stem + ".trk", TrackManager::GetTrackFilepath(expected.number));
		EXPECT_EQ(expected.stem, TrackManager::GetTrackStem(expected.number));
		EXPECT_EQ(expected.title, TrackManager::GetTrackTitle(expected.number));
		EXPECT_EQ(expected.version, record.version);
		EXPECT_EQ(expected.gold, TrackManager::GetTrophyTime(expected.number, TrackManager::Golden));
		EXPECT_EQ(expected.silver, TrackManager::GetTrophyTime(expected.number, TrackManager::Silver));
		EXPECT_EQ(expected.bronze, TrackManager::GetTrophyTime(expected.number, TrackManager::Bronze));
		// The medal rule needs gold < silver < bronze for every track, because a time is awarded
		// the first medal whose limit it meets.
		EXPECT_LT(record.goldTime, record.silverTime) << "the medal rule needs gold < silver < bronze";
		EXPECT_LT(record.silverTime, record.bronzeTime);
	}
	EXPECT_TRUE(mReports.Messages().empty());
}

TEST_F(TrackTableTest, FirstStartUnlocksOnlyTrackOneWithNoTimesAndFreshIdentity)
{
	for (int trackNumber = 1; trackNumber <= 62; ++trackNumber)
	{
		SCOPED_TRACE(trackNumber);
		const TrackManager::TrackInfo& record = TrackManager::GetTrackInfo(trackNumber);
		// On a first start only track 1 is playable; every other track stays Locked until a finish
		// unlocks it.
		EXPECT_EQ((1 == trackNumber) ? TrackManager::Unlocked : TrackManager::Locked, TrackManager::GetTrophy(trackNumber));
		EXPECT_EQ(0u, TrackManager::GetBestTime(trackNumber));
		EXPECT_EQ(0u, record.result.lastTime);
		// The fetch time is the hand clock minus 7200 seconds, so the cache reads as two hours
		// old.
		EXPECT_EQ(theHandClock - 7200 * kNanosecondsPerSecond, record.leaderboard.lastFetchTime)
			<< "a new cache is two hours old, so the first request reaches the server";
		EXPECT_EQ(0u, record.leaderboard.rank);
		EXPECT_EQ(0u, record.leaderboard.bestTimes[0].place);
	}
	EXPECT_EQ("FleetHeron", TrackManager::GetPlayerName());
	// The identifier is 32 lowercase hex characters; the failure message prints it.
	EXPECT_TRUE(IsLowercaseHex(TrackManager::GetMachineIdentifier())) << TrackManager::GetMachineIdentifier();
	EXPECT_EQ("0.4.0", GetGameVersionString());
	// The prefix ends with "_track_", and the caller appends the track number.
	EXPECT_EQ("0.4.0_track_7", TrackManager::GetLeaderboardTrackPrefix() + "7");
}

TEST_F(TrackTableTest, FreshProfileSavesAsTheExactFileLayout)
{
	ASSERT_TRUE(TrackManager::SaveUserProfile());
	const std::string bytes = TestSupport::ReadWholeFile(ProfilePath());
	// 65 header bytes plus 62 × 1488 = 92256 record bytes gives 92321.
	ASSERT_EQ(92321u, bytes.size()) << "65 header bytes and 62 records of 1488";

	// Header: version as a u64 at 0, name in 16 bytes at 8, identifier in 33 bytes at 24 (32 hex
	// characters and a NUL), record count as a u64 at 57, ending at 65.
	EXPECT_EQ(3u, LittleEndianAt(bytes, 0));
	EXPECT_EQ(std::string("FleetHeron\0\0\0\0\0\0", 16), bytes.substr(8, 16));
	EXPECT_EQ(TrackManager::GetMachineIdentifier() + std::string(1, '\0'), bytes.substr(24, 33));
	EXPECT_EQ(62u, LittleEndianAt(bytes, 57));

	// Each record is the in-memory record byte for byte, its reserved bytes zero.
	for (int trackNumber = 1; trackNumber <= 62; ++trackNumber)
	{
		// Track 1 starts at 65, track 2 at 65 + 1488 = 1553.
		const size_t offset = 65 + (trackNumber - 1) * 1488;
		const TrackManager::TrackInfo& record = TrackManager::GetTrackInfo(trackNumber);
		// The record is written as the raw bytes of the in-memory struct, so any change to
		// TrackInfo's layout changes the file format.
		EXPECT_EQ(0, memcmp(bytes.data() + offset, &record, sizeof(record))) << "record " << trackNumber;
		EXPECT_EQ(TrackManager::GetTrackFilepath(trackNumber), Field(bytes.data() + offset, 256));
		// Bytes 345 to 351 and 1484 to 1487 of each record are reserved and must be zero.
		EXPECT_EQ(std::string(7, '\0'), bytes.substr(offset + 345, 7));
		EXPECT_EQ(std::string(4, '\0'), bytes.substr(offset + 1484, 4));
	}
	// The trophy is the single byte at offset 344 of a record; track 1's is Unlocked on a first
	// start.
	EXPECT_EQ(TrackManager::Unlocked, static_cast<uint8_t>(bytes[65 + 344]));

	struct stat status;
	ASSERT_EQ(0, stat(ProfilePath().c_str(), &status));
	// The file is owner-only (0600), because it holds the identity used on the leaderboard.
	EXPECT_EQ(0600u, status.st_mode & 0777) << "the profile carries the installation's leaderboard identity";
}

TEST_F(TrackTableTest, MedalsAreAwardedByTimeInclusiveAndNeverLowered)
{
	struct Case
	{
		uint32_t time;
		Trophy trophy;
		uint32_t bestTime;
	};
	// Track 1's limits are 4000, 4750 and 5500, and each limit is inclusive: 4000 is Golden and
	// 4001 is Silver. A time above bronze only earns Completed.
	const Case cases[] = {
		{ 4000, TrackManager::Golden, 4000 },
		{ 4001, TrackManager::Silver, 4001 },
		{ 4750, TrackManager::Silver, 4750 },
		{ 4751, TrackManager::Bronze, 4751 },
		{ 5500, TrackManager::Bronze, 5500 },
		{ 5501, TrackManager::Completed, 5501 },
		// 0 lies within every medal time but is never a best time.
		{ 0, TrackManager::Golden, 0 },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.time);
		// Rebuilding for each case matters, because a trophy is never lowered: an earlier Golden
		// would otherwise hide every later case.
		TrackManager::CreateTracks();
		TrackManager::CompleteTrack(1, test.time, std::string());
		EXPECT_EQ(test.trophy, TrackManager::GetTrophy(1));
		EXPECT_EQ(test.bestTime, TrackManager::GetBestTime(1));
		EXPECT_EQ(test.time, TrackManager::GetTrackInfo(1).result.lastTime);
		// Any finish of track 1, whatever the time, unlocks track 2.
		EXPECT_EQ(TrackManager::Unlocked, TrackManager::GetTrophy(2));
	}

	// A slower finish afterwards keeps the trophy and the best, and is the last time.
	TrackManager::CreateTracks();
	TrackManager::CompleteTrack(1, 4500, std::string());
	// 6000 alone would be Completed, but the earlier 4500 Silver stays, and so does the best time.
	TrackManager::CompleteTrack(1, 6000, std::string());
	EXPECT_EQ(TrackManager::Silver, TrackManager::GetTrophy(1));
	EXPECT_EQ(4500u, TrackManager::GetBestTime(1));
	EXPECT_EQ(6000u, TrackManager::GetTrackInfo(1).result.lastTime);

	// A default-built result is Locked, and AwardTrophy keeps the better of the current and the
	// given trophy.
	TrackManager::TrackResult result;
	EXPECT_EQ(TrackManager::Locked, result.trophy);
	result.AwardTrophy(TrackManager::Silver);
	result.AwardTrophy(TrackManager::Bronze);
	EXPECT_EQ(TrackManager::Silver, result.trophy);
	EXPECT_TRUE(mReports.Messages().empty());
}

TEST_F(TrackTableTest, NewBestExpiresTheLeaderboardCache)
{
	// Track 5 has gold at 6250, so 7000 is a first finish and a new best.
	const int64_t fetchTime = TrackManager::GetTrackInfo(5).leaderboard.lastFetchTime;
	TrackManager::CompleteTrack(5, 7000, std::string());
	// A new best moves the fetch time back by 305 seconds and clears the rank, so the cached
	// leaderboard counts as older than before.
	EXPECT_EQ(fetchTime - 305 * kNanosecondsPerSecond, TrackManager::GetTrackInfo(5).leaderboard.lastFetchTime);
	EXPECT_EQ(0u, TrackManager::GetTrackInfo(5).leaderboard.rank);
}

TEST_F(TrackTableTest, FinishingUnlocksTheNextTrackAndTheLastCompletesTheGame)
{
	EXPECT_FALSE(TrackManager::IsTrackUnlocked(2));
	TrackManager::CompleteTrack(1, 9000, std::string());
	EXPECT_TRUE(TrackManager::IsTrackUnlocked(2));
	EXPECT_TRUE(TrackManager::IsTrackCompleted(1));
	EXPECT_FALSE(TrackManager::IsTrackCompleted(2));

	// UnlockNextTrack returns the number of the track it opened.
	EXPECT_EQ(62, TrackManager::UnlockNextTrack(61));
	EXPECT_EQ(TrackManager::Unlocked, TrackManager::GetTrophy(62));
	EXPECT_EQ(62, TrackManager::GetNextTrackNumber(61));
	// Past the last track, both the next number and the unlock give -1.
	EXPECT_EQ(-1, TrackManager::GetNextTrackNumber(62));

	TrackManager::CompleteTrack(62, 200000, std::string());
	EXPECT_TRUE(TrackManager::IsGameCompleted());
	EXPECT_EQ(-1, TrackManager::UnlockNextTrack(62));
	TrackManager::CompleteTrack(62, 200000, std::string());
	// Finishing the last track sets the game-completed flag, and finishing it again leaves the
	// flag set.
	EXPECT_TRUE(TrackManager::IsGameCompleted()) << "the flag is never cleared";

	// An unlock never lowers a finished track.
	TrackManager::UnlockNextTrack(0);
	EXPECT_EQ(TrackManager::Completed, TrackManager::GetTrophy(1));
	EXPECT_TRUE(mReports.Messages().empty());
}

TEST_F(TrackTableTest, TrackNumbersOutsideTheTableAndNonMedalTrophiesAreReported)
{
	struct Case
	{
		int trackNumber;
		size_t index;
	};
	// Each pair is a track number and its expected index; numbers outside 1..62 give index 0 plus
	// a report.
	const Case cases[] = { { 1, 0 }, { 62, 61 }, { 0, 0 }, { 63, 0 }, { -1, 0 } };
	for (const Case& test : cases)
	{
		// Clearing before each case makes the count below cover only this one call.
		mReports.Clear();
		EXPECT_EQ(test.index, TrackManager::TrackNumberToIndex(test.trackNumber));
		const bool isInside = test.trackNumber >= 1 && test.trackNumber <= 62;
		EXPECT_EQ(isInside ? 0u : 1u, mReports.Messages().size()) << test.trackNumber;
		if (false == isInside)
		{
			EXPECT_EQ("Invalid trackNumber found... This would create an invalid trackIndex.", mReports.Messages().at(0));
		}
	}

	mReports.Clear();
	// Completed is not a medal, so the call returns 0 and records a report.
	EXPECT_EQ(0u, TrackManager::GetTrophyTime(3, TrackManager::Completed));
	EXPECT_TRUE(mReports.Saw("The trophy was not Golden, Silver or Bronze as expected."));
}

//--------------------------------------------------------------------------------------------------------------------//

TEST_F(TrackTableTest, WrongProfileVersionIsLoggedAndNothingOfItIsUsed)
{
	// These are taken before the load, so the test can show that a rejected file changes neither
	// the name nor the identifier.
	const std::string name = TrackManager::GetPlayerName();
	const std::string identifier = TrackManager::GetMachineIdentifier();
	std::vector<TrackManager::TrackInfo> records = BuiltInRecords();
	records[0].result.trophy = TrackManager::Golden;
	records[0].result.bestTime = 3000;

	// The file is whole and well formed except for its version, 2 instead of 3.
	LoadProfile(ProfileBytes(2, "Stored", "0123456789abcdef0123456789abcdef", records, 62));

	EXPECT_NE(std::string::npos, LogText().find("Error: Unable to load the user profile information, wrong file version: 2 expected 3."));
	EXPECT_EQ(name, TrackManager::GetPlayerName());
	EXPECT_EQ(identifier, TrackManager::GetMachineIdentifier());
	// The table keeps first-start values; the Golden 3000 in the rejected file is not used.
	EXPECT_EQ(TrackManager::Unlocked, TrackManager::GetTrophy(1));
	EXPECT_EQ(0u, TrackManager::GetBestTime(1));
	EXPECT_TRUE(mReports.Messages().empty());

	// The next save replaces it with a version-3 file.
	ASSERT_TRUE(TrackManager::SaveUserProfile());
	// The size is that of a full version-3 file.
	EXPECT_EQ(92321u, TestSupport::ReadWholeFile(ProfilePath()).size());
}

TEST_F(TrackTableTest, ProfileRoundTripsNameIdentifierAndResults)
{
	TrackManager::SetPlayerName("Zed");
	const std::string identifier = TrackManager::GetMachineIdentifier();
	// 4200 is within track 1's silver limit of 4750, and 12000 is within track 2's silver limit of
	// 13000.
	TrackManager::CompleteTrack(1, 4200, std::string());
	TrackManager::CompleteTrack(2, 12000, std::string());
	ASSERT_TRUE(TrackManager::SaveUserProfile());
	const std::string saved = TestSupport::ReadWholeFile(ProfilePath());

	// This name is not saved, so the rebuild must bring back "Zed" from the file.
	TrackManager::SetPlayerName("Other");
	TrackManager::CreateTracks();
	EXPECT_EQ("Zed", TrackManager::GetPlayerName());
	EXPECT_EQ(identifier, TrackManager::GetMachineIdentifier());
	EXPECT_EQ(TrackManager::Silver, TrackManager::GetTrophy(1));
	EXPECT_EQ(4200u, TrackManager::GetBestTime(1));
	EXPECT_EQ(TrackManager::Silver, TrackManager::GetTrophy(2));
	// Finishing track 2 opened track 3 but nothing beyond it.
	EXPECT_EQ(TrackManager::Unlocked, TrackManager::GetTrophy(3));
	EXPECT_EQ(TrackManager::Locked, TrackManager::GetTrophy(4));

	ASSERT_TRUE(TrackManager::SaveUserProfile());
	// Loading and saving again must give the same bytes, padding and reserved bytes included.
	EXPECT_EQ(saved, TestSupport::ReadWholeFile(ProfilePath())) << "loading and saving changes no byte";
}

TEST_F(TrackTableTest, PlayerNameIsCutToFifteenAndAnEmptyNameRestoresTheDefault)
{
	// The name field is 16 bytes with a NUL, so at most 15 characters are kept.
	TrackManager::SetPlayerName("ABCDEFGHIJKLMNOPQRST");
	EXPECT_EQ("ABCDEFGHIJKLMNO", TrackManager::GetPlayerName());
	TrackManager::SetPlayerName(" ");
	EXPECT_EQ(" ", TrackManager::GetPlayerName());
	TrackManager::SetPlayerName("");
	EXPECT_EQ("FleetHeron", TrackManager::GetPlayerName());
	// A single space is a valid name; only an empty name brings back "FleetHeron".
	EXPECT_FALSE(IsValidPlayerName(""));
	EXPECT_TRUE(IsValidPlayerName(" "));
}

TEST_F(TrackTableTest, MergeFollowsFilePathsVersionsAndUnlockRules)
{
	const std::string identifier = "00112233445566778899aabbccddeeff";

	// Track 10 Silver, everything else locked: every track below it and the one after it become playable.
	{
		std::vector<TrackManager::TrackInfo> records = BuiltInRecords();
		// records[9] is track 10.
		records[9].result.trophy = TrackManager::Silver;
		LoadProfile(ProfileBytes(3, "A", identifier, records, 62));
		std::vector<Trophy> expected(62, TrackManager::Locked);
		// Indices 0 to 10 are tracks 1 to 11: every track below the finished one, and the one
		// after it.
		for (int index = 0; index <= 10; ++index)
		{
			expected[index] = TrackManager::Unlocked;
		}
		expected[9] = TrackManager::Silver;
		EXPECT_EQ(expected, Trophies());
		// The logged number is the index (9), not the track number.
		EXPECT_NE(std::string::npos, LogText().find("best completion: 9"));
		EXPECT_EQ(identifier, TrackManager::GetMachineIdentifier());
	}

	// Only track 1 finished: track 2 opens, and the scan that logs never visits index 0.
	{
		// Reopening the log makes LogText hold only the lines of the next load, so the search for
		// an absent line means something.
		Quorvel::Core::Debug::CloseLogFile();
		Quorvel::Core::Debug::OpenLogFile(WorkingDirectory() + "debug_log.txt");
		std::vector<TrackManager::TrackInfo> records = BuiltInRecords();
		records[0].result.trophy = TrackManager::Golden;
		LoadProfile(ProfileBytes(3, "A", identifier, records, 62));
		EXPECT_EQ(TrackManager::Golden, TrackManager::GetTrophy(1));
		EXPECT_EQ(TrackManager::Unlocked, TrackManager::GetTrophy(2));
		EXPECT_EQ(TrackManager::Locked, TrackManager::GetTrophy(3));
		// The scan that logs the best completion never looks at index 0, so a finish of track 1
		// alone writes no such line.
		EXPECT_EQ(std::string::npos, LogText().find("best completion"));
	}

	// A record of another version keeps its trophy but loses its times and cache; one of the same version keeps all.
	{
		std::vector<TrackManager::TrackInfo> records = BuiltInRecords();
		for (int index : { 0, 1 })
		{
			records[index].result.trophy = TrackManager::Bronze;
			records[index].result.bestTime = 5000;
			records[index].result.lastTime = 5100;
			records[index].leaderboard.rank = 7;
			records[index].leaderboard.lastFetchTime = 12345;
			strcpy(records[index].leaderboard.bestTimes[0].name, "Someone");
			records[index].leaderboard.bestTimes[0].place = 1;
		}
		// Track 1's record now differs in version from the table's.
		records[0].version = 1; // the built-in track 1 is version 2
		LoadProfile(ProfileBytes(3, "A", identifier, records, 62));

		const TrackManager::TrackInfo& changed = TrackManager::GetTrackInfo(1);
		EXPECT_EQ(TrackManager::Bronze, changed.result.trophy);
		EXPECT_EQ(0u, changed.result.bestTime);
		EXPECT_EQ(0u, changed.result.lastTime);
		EXPECT_EQ(0u, changed.leaderboard.rank);
		EXPECT_EQ(0u, changed.leaderboard.bestTimes[0].place);
		// The version mismatch drops the cache as well as the times: it is reset to two hours old,
		// like a new one.
		EXPECT_EQ(theHandClock - 7200 * kNanosecondsPerSecond, changed.leaderboard.lastFetchTime);
		EXPECT_EQ(2u, changed.version) << "the table keeps its own version";

		const TrackManager::TrackInfo& kept = TrackManager::GetTrackInfo(2);
		EXPECT_EQ(5000u, kept.result.bestTime);
		EXPECT_EQ(5100u, kept.result.lastTime);
		EXPECT_EQ(7u, kept.leaderboard.rank);
		// A record of the same version keeps even a fetch time far from the hand clock.
		EXPECT_EQ(12345, kept.leaderboard.lastFetchTime);
		EXPECT_EQ("Someone", Field(kept.leaderboard.bestTimes[0].name, 64));
	}

	// Records in another order, and one the table does not know, land by their file paths.
	{
		std::vector<TrackManager::TrackInfo> records = BuiltInRecords();
		records[4].result.trophy = TrackManager::Golden;
		records[4].result.bestTime = 6000;
		records[20].result.trophy = TrackManager::Silver;
		// A copy of track 1's record under a path the table does not know; records are matched by
		// path, not by position.
		TrackManager::TrackInfo unknown = records[0];
		strcpy(unknown.filepath, "data/tracks/no_such_track.trk");
		unknown.result.trophy = TrackManager::Golden;
		std::vector<TrackManager::TrackInfo> reversed(records.rbegin(), records.rend());
		// The file then holds 63 records, with the count written to match.
		reversed.insert(reversed.begin() + 3, unknown);
		LoadProfile(ProfileBytes(3, "A", identifier, reversed, reversed.size()));
		EXPECT_EQ(TrackManager::Golden, TrackManager::GetTrophy(5));
		EXPECT_EQ(6000u, TrackManager::GetBestTime(5));
		EXPECT_EQ(TrackManager::Silver, TrackManager::GetTrophy(21));
		// The unlock rule still holds after a reordered merge: track 22 opens after track 21's
		// Silver.
		EXPECT_EQ(TrackManager::Unlocked, TrackManager::GetTrophy(22));
		EXPECT_EQ(TrackManager::Locked, TrackManager::GetTrophy(23));
		// The unknown record's Golden does not land on track 1, even though it is a copy of track
		// 1's record.
		EXPECT_EQ(TrackManager::Unlocked, TrackManager::GetTrophy(1));
		EXPECT_EQ("data/tracks/easy_does_it.trk", TrackManager::GetTrackFilepath(1));
	}
	EXPECT_TRUE(mReports.Messages().empty());
}
