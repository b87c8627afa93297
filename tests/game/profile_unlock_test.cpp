// What a stored profile's first track opens when it is loaded: only a finish of track 1, whatever its medal,
// makes track 2 playable; a player who quit before finishing track 1 finds track 2 still locked.

#include "records_fixture.h"

#include "game/track_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ProfileUnlockTest : public RecordsTest
{
protected:
	virtual void SetUp(void) override
	{
		RecordsTest::SetUp();
		TrackManager::CreateTracks();
		mLockedRecords = CurrentRecords();
		for (TrackManager::TrackInfo& record : mLockedRecords)
		{
			record.result.trophy = TrackManager::Locked;
		}
	}

	// Every record of the table, all locked, as a profile would store them.
	std::vector<TrackManager::TrackInfo> mLockedRecords;
};

TEST_F(ProfileUnlockTest, OnlyAFinishedFirstTrackOpensTheSecondOnLoading)
{
	struct Case
	{
		TrackManager::Trophy storedFirstTrack;
		TrackManager::Trophy loadedFirstTrack;
		TrackManager::Trophy loadedSecondTrack;
	};
	const Case cases[] = {
		// Track 1 is always playable.
		{ TrackManager::Locked, TrackManager::Unlocked, TrackManager::Locked },
		{ TrackManager::Unlocked, TrackManager::Unlocked, TrackManager::Locked },
		{ TrackManager::Completed, TrackManager::Completed, TrackManager::Unlocked },
		{ TrackManager::Golden, TrackManager::Golden, TrackManager::Unlocked },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(static_cast<int>(test.storedFirstTrack));
		std::vector<TrackManager::TrackInfo> records = mLockedRecords;
		records[0].result.trophy = test.storedFirstTrack;
		TestSupport::WriteWholeFile(ProfilePath(), ProfileBytes(3, "Quit", "00112233445566778899aabbccddeeff", records, records.size()));
		TrackManager::CreateTracks();

		// As numbers: a trophy is a byte, which the test framework would print as a character.
		EXPECT_EQ(static_cast<int>(test.loadedFirstTrack), static_cast<int>(TrackManager::GetTrophy(1)));
		EXPECT_EQ(static_cast<int>(test.loadedSecondTrack), static_cast<int>(TrackManager::GetTrophy(2)));
		EXPECT_EQ(static_cast<int>(TrackManager::Locked), static_cast<int>(TrackManager::GetTrophy(3)));
		EXPECT_EQ("Quit", TrackManager::GetPlayerName()) << "the profile was loaded";
	}
	EXPECT_TRUE(mReports.Messages().empty());
}
