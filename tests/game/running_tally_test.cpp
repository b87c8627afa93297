#include "game/running_tally.h"

#include <gtest/gtest.h>

using namespace RunningTally;

TEST(RunningTallyTest, AddsKeepTheHighestTotalUntilItIsReset)
{
	ResetTally(true);
	EXPECT_EQ(0u, GetTally());
	EXPECT_EQ(5u, AddToTally(5));
	EXPECT_EQ(8u, AddToTally(3));
	ResetTally(false);
	EXPECT_EQ(2u, AddToTally(2));
	EXPECT_EQ(8u, GetTallyPeak()) << "a reset of the total alone keeps the peak";

	// Resetting the peak alone leaves the total; the next add makes the peak the new total, even when lower.
	ResetTally(true);
	AddToTally(4);
	ResetTallyPeak();
	EXPECT_EQ(4u, GetTally());
	EXPECT_EQ(0u, GetTallyPeak());
	AddToTally(1);
	EXPECT_EQ(5u, GetTallyPeak());
	ResetTally(true);
	EXPECT_EQ(0u, GetTally());
	EXPECT_EQ(0u, GetTallyPeak());
}

TEST(RunningTallyTest, AWrappingAddLeavesThePeakWhereItWas)
{
	ResetTally(true);
	EXPECT_EQ(4294967295u, AddToTally(4294967295u));
	EXPECT_EQ(2u, AddToTally(3));
	EXPECT_EQ(4294967295u, GetTallyPeak());
	ResetTally(true);
}
