#include "game/leaderboard_replies.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <string>

using Quorvel::Core::DynamicStructure;

TEST(LeaderboardReplies, IntegersBeyondThirtyTwoBitsAreFoundOutsideTexts)
{
	struct Case
	{
		const char* json;
		bool isBeyond;
	};
	const Case cases[] = {
		{ "{ \"rank\": 2147483647 }", false },
		{ "{ \"rank\": -2147483648 }", false },
		{ "{ \"rank\": 2147483648 }", true },
		{ "{ \"rank\": -2147483649 }", true },
		{ "{ \"time\": 99999999999 }", true },
		{ "{ \"time\": 4294967301 }", true }, // would wrap to 5
		{ "{ \"time\": 1.5e300 }", false }, // a float, range-checked as a float
		{ "{ \"name\": \"99999999999\" }", false }, // a text
		{ "{ \"name\": \"a\\\" 99999999999 \\\"\" }", false }, // escaped quotes stay inside the text
		{ "{ \"times\": [ { \"time\": 5 }, { \"time\": 12345678901234567890 } ] }", true },
	};
	for (const Case& test : cases)
	{
		EXPECT_EQ(test.isBeyond, LeaderboardReplies::HasIntegerBeyond32Bits(test.json)) << test.json;
	}
}

TEST(LeaderboardReplies, ValuesAreReadLenientlyAndUnusableOnesRefusedWithoutReports)
{
	ReportRecorder reports;
	DynamicStructure reply;
	ASSERT_TRUE(LeaderboardReplies::ParseReplyObject("{ \"a\": 7, \"b\": \"12\", \"c\": -1, \"d\": [1], \"e\": \"soon\", \"f\": true,"
													 " \"g\": 3.75, \"h\": \"\", \"i\": { \"j\": 1 } }",
		reply));

	struct NumberCase
	{
		const char* key;
		bool isRead;
		uint32_t number;
	};
	const NumberCase numbers[] = {
		{ "a", true, 7 },
		{ "b", true, 12 },
		{ "c", false, 0 },
		{ "d", false, 0 },
		{ "e", false, 0 },
		{ "f", true, 1 },
		{ "g", true, 3 },
		{ "h", false, 0 },
		{ "i", false, 0 },
		{ "missing", true, 99 },
	};
	for (const NumberCase& test : numbers)
	{
		uint32_t number = 0;
		EXPECT_EQ(test.isRead, LeaderboardReplies::ReadUnsigned32(reply[test.key], 99, number)) << test.key;
		if (true == test.isRead)
		{
			EXPECT_EQ(test.number, number) << test.key;
		}
	}

	std::string text;
	EXPECT_TRUE(LeaderboardReplies::ReadText(reply["a"], "x", text));
	EXPECT_EQ("7", text);
	EXPECT_TRUE(LeaderboardReplies::ReadText(reply["missing"], "x", text));
	EXPECT_EQ("x", text);
	EXPECT_FALSE(LeaderboardReplies::ReadText(reply["d"], "x", text));
	bool flag = false;
	EXPECT_TRUE(LeaderboardReplies::ReadFlag(reply["f"], false, flag));
	EXPECT_TRUE(flag);
	EXPECT_FALSE(LeaderboardReplies::ReadFlag(reply["i"], false, flag));

	// Bodies that are no JSON object take the no-data path.
	for (const char* body : { "", "null", "[1, 2]", "5", "\"text\"", "<html>", "{ \"a\": " })
	{
		EXPECT_FALSE(LeaderboardReplies::ParseReplyObject(body, reply)) << body;
		EXPECT_TRUE(reply.IsNil());
	}
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
}

TEST(LeaderboardReplies, GhostNamesArePlainAndQueryValuesPercentEncoded)
{
	for (const char* name : { "g0123abcd", "A", "fine_Name-1", "abcdefghijabcdefghijabcdefghijk" })
	{
		EXPECT_TRUE(LeaderboardReplies::IsValidGhostName(name)) << name;
	}
	for (const char* name : { "", "..", "../x", "a/b", "a\\b", "a.rec", "a b", "abcdefghijabcdefghijabcdefghijkl", "%2e" })
	{
		EXPECT_FALSE(LeaderboardReplies::IsValidGhostName(name)) << name;
	}

	EXPECT_EQ("0.4.0_track_12", LeaderboardReplies::PercentEncode("0.4.0_track_12"));
	EXPECT_EQ("a-b~c", LeaderboardReplies::PercentEncode("a-b~c"));
	EXPECT_EQ("Zed%20%26%20Co%3D1%2B%23%3F%2F%00%C3%A9", LeaderboardReplies::PercentEncode(std::string("Zed & Co=1+#?/\0\xc3\xa9", 17)));
	EXPECT_EQ("?gamename=skidrift&username=A%26B&time=5",
		LeaderboardReplies::BuildQuery({ { "gamename", "skidrift" }, { "username", "A&B" }, { "time", "5" } }));
}
