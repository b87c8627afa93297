/*
 * Feeds the leaderboard reply readers bodies of every shape and checks how each one sorts the
 * reply: as an answer, an error answer, a dropped reply, an unreadable body or a failed request.
 * Each test builds a table of responses with Reply and reads each one under SCOPED_TRACE. It then
 * checks the outcome, the reason text and the values read. The lenient value readers, the ghost
 * name check, percent-encoding and query building are tested the same way. Every test that holds a
 * ReportRecorder ends by checking that it collected no messages.
 */
#include "game/leaderboard_replies.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

using Quorvel::Core::DynamicStructure;

namespace
{
	typedef LeaderboardReplies::Outcome Outcome;
	typedef Quorvel::Network::Unstable::HTTP::Response Response;

	// The unreadable reason the parser gives for a null, an empty object or an empty array inside
	// an array. The times, rank and post cases share it, because all of them go through the same
	// parse.
	const char* const kNullInArray = "a null, or an empty object or array, inside an array";

	// As the HTTP layer hands a reply over: the body bytes with a zero byte behind them.
	Response Reply(const std::string& body, int status = 200, const std::vector<std::string>& headers = std::vector<std::string>())
	{
		std::vector<uint8_t> bytes(body.begin(), body.end());
		bytes.push_back(0);
		// The status defaults to 200, and the cases pass 0 to stand for no connection. Reply("",
		// 0) gives a body of the single byte {0} with status 0.
		return Response(status, bytes, headers);
	}

	std::string Deep(void)
	{
		// An object holding 600 nested arrays is 601 levels deep, past the 512-level limit that
		// the deep nesting cases expect as their reason.
		return "{\"times\": " + std::string(600, '[') + std::string(600, ']') + "}";
	}
}

// Every reader of the service's replies over hostile bodies: nothing reports (each report would end the running
// game); a body the game cannot hold counts as absent, members the game does not read are ignored, and a request
// that fails outright is no answer.
TEST(LeaderboardReplies, BestTimesRepliesOfEveryShapeAreReadWithoutReports)
{
	ReportRecorder reports;
	struct Case
	{
		const char* name;
		Response response;
		Outcome outcome;
		bool isUnreadable;
		const char* reason; // why the body counts as absent, or why the reply is dropped
		size_t timesCount;
	};
	// A "not JSON (byte N)" reason counts bytes from 1. For a cut-off body it names the position
	// just past the end: the truncated body is 46 bytes long and fails at byte 47, and an empty
	// body fails at byte 1. For "not UTF-8", byte 22 is the \xff itself.
	const Case cases[] = {
		{ "two entries", Reply("{\"error\": false, \"times\": [{\"name\": \"Ann\", \"ghost\": \"ga\", \"time\": 6400}, {\"name\": \"Bob\", \"time\": 6600}]}"),
			Outcome::Answer, false, "", 2 },
		{ "a null in the array", Reply("{\"error\": false, \"times\": [null]}"), Outcome::Answer, true, kNullInArray, 0 },
		{ "a null in an entry", Reply("{\"times\": [{\"name\": \"Ann\", \"ghost\": null, \"time\": 5}]}"), Outcome::Answer, false, "", 1 },
		{ "nested nulls", Reply("{\"times\": [{\"name\": \"Ann\", \"time\": 5, \"laps\": [[1, [null]]]}]}"), Outcome::Answer, true,
			kNullInArray, 0 },
		{ "an empty object in the array", Reply("{\"times\": [{}]}"), Outcome::Answer, true, kNullInArray, 0 },
		{ "deep nesting", Reply(Deep()), Outcome::Answer, true, "nesting deeper than 512 levels", 0 },
		{ "unread numbers beyond 32 and 64 bits", Reply("{\"served\": 1700000000000123, \"sum\": 123456789012345678901234567890,"
														" \"times\": [{\"name\": \"Ann\", \"ghost\": \"ga\", \"time\": 5, \"id\": 99999999999}]}"),
			Outcome::Answer, false, "", 1 },
		{ "a time beyond 32 bits", Reply("{\"times\": [{\"name\": \"Ann\", \"time\": 4294967301}]}"), Outcome::Dropped, false, "out-of-range", 0 },
		{ "a time beyond 64 bits", Reply("{\"times\": [{\"name\": \"Ann\", \"time\": 18446744073709551616}]}"), Outcome::Dropped, false,
			"out-of-range", 0 },
		{ "a negative time", Reply("{\"times\": [{\"name\": \"Ann\", \"time\": -5}]}"), Outcome::Dropped, false, "out-of-range", 0 },
		{ "a negative time after a good entry", Reply("{\"times\": [{\"name\": \"Ann\", \"time\": 5}, {\"name\": \"Bob\", \"time\": -5}]}"),
			Outcome::Dropped, false, "out-of-range", 0 },
		{ "error of the wrong kind", Reply("{\"error\": [1, 2], \"times\": []}"), Outcome::Dropped, false, "\"error\" is not a flag.", 0 },
		{ "an entry that is no object", Reply("{\"times\": [5, \"x\"]}"), Outcome::Dropped, false, "an entry is not an object", 0 },
		{ "a name that is no text", Reply("{\"times\": [{\"name\": {\"a\": 1}}]}"), Outcome::Dropped, false,
			"an entry's name or ghost is not a text", 0 },
		{ "times that are no array", Reply("{\"times\": {\"a\": \"b\"}}"), Outcome::Answer, false, "", 0 },
		{ "an error answer", Reply("{\"error\": true, \"message\": \"closed\"}"), Outcome::ErrorAnswer, false, "", 0 },
		{ "truncated", Reply("{\"error\": false, \"times\": [{\"name\": \"Ann\", \"ti"), Outcome::Answer, true, "not JSON (byte 47)", 0 },
		{ "not UTF-8", Reply("{\"times\": [{\"name\": \"\xff\xfe\"}]}"), Outcome::Answer, true, "not JSON (byte 22)", 0 },
		{ "empty", Reply(""), Outcome::Answer, true, "not JSON (byte 1)", 0 },
		{ "the JSON null", Reply("null"), Outcome::Answer, true, "the JSON null", 0 },
		{ "an array", Reply("[1, 2]"), Outcome::Answer, true, "not a JSON object", 0 },
		{ "no connection", Reply("", 0), Outcome::Failed, false, "", 0 },
		{ "status 404 with a list", Reply("{\"times\": [{\"name\": \"Ann\", \"time\": 5}]}", 404), Outcome::Failed, false, "", 0 },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.name);
		const LeaderboardReplies::TimesReply reply = LeaderboardReplies::ReadTimesReply(test.response);
		EXPECT_EQ(test.outcome, reply.outcome);
		EXPECT_EQ(test.isUnreadable, reply.isUnreadable);
		// Only one reason applies to a reply: the parse reason when the body is unreadable,
		// otherwise the drop reason. Answers, error answers and failures expect an empty string
		// here.
		EXPECT_EQ(test.reason, (true == reply.isUnreadable) ? reply.unreadableReason : std::string(reply.dropReason));
		EXPECT_EQ(test.timesCount, reply.times.size());
		// The status is carried over from the response whatever the outcome, including 0 and 404.
		EXPECT_EQ(test.response.GetStatusCode(), reply.status);
	}

	const LeaderboardReplies::TimesReply two = LeaderboardReplies::ReadTimesReply(cases[0].response);
	ASSERT_EQ(2u, two.times.size());
	EXPECT_STREQ("Ann", two.times[0].name);
	EXPECT_STREQ("ga", two.times[0].ghost);
	EXPECT_EQ(6400u, two.times[0].time);
	// Places are numbered from 1 in the order of the list, so the second entry is place 2. Its
	// missing ghost is read as empty text.
	EXPECT_EQ(2u, two.times[1].place);
	EXPECT_STREQ("", two.times[1].ghost);
	// cases[6] carries an id of 99999999999 and numbers wider than 64 bits that the reader never
	// reads. Beside them, its time of 5 is still read.
	EXPECT_EQ(5u, LeaderboardReplies::ReadTimesReply(cases[6].response).times.at(0).time) << "the read member beside wide ones";
	// gtest builds the streamed message only when the expectation fails, that is, when there is at
	// least one message, so front() always has an element to return.
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
}

TEST(LeaderboardReplies, RankAndPostRepliesOfEveryShapeAreReadWithoutReports)
{
	ReportRecorder reports;
	struct Case
	{
		const char* name;
		Response response;
		Outcome rankOutcome;
		uint32_t rank;
		const char* rankReason;
		Outcome postOutcome;
		bool isPostUnreadable;
	};
	// Both readers read the same response but sort it differently. When the body cannot be parsed,
	// the rank reader returns Unreadable, while the post reader returns Answer with isUnreadable
	// set. A bad rank, time or name drops only the rank reply, while an "error" of the wrong kind
	// drops both.
	const Case cases[] = {
		{ "a rank", Reply("{\"rank\": 2, \"time\": 9000, \"name\": \"Zed\"}"), Outcome::Answer, 2, "", Outcome::Answer, false },
		{ "a null in an array", Reply("{\"error\": false, \"rank\": 1, \"time\": 5, \"name\": \"x\", \"extra\": [null]}"), Outcome::Unreadable, 0,
			kNullInArray, Outcome::Answer, true },
		{ "a null in the object", Reply("{\"error\": null, \"rank\": 3, \"name\": null}"), Outcome::Answer, 3, "", Outcome::Answer, false },
		{ "no rank", Reply("{\"time\": 5}"), Outcome::Answer, LeaderboardReplies::kMissingRank, "", Outcome::Answer, false },
		{ "unread numbers beyond 64 bits", Reply("{\"rank\": 4, \"sum\": 123456789012345678901234567890, \"id\": -99999999999}"),
			Outcome::Answer, 4, "", Outcome::Answer, false },
		{ "a rank beyond 32 bits", Reply("{\"rank\": 4294967297}"), Outcome::Dropped, 0, "rank out-of-range", Outcome::Answer, false },
		{ "a time beyond 64 bits", Reply("{\"rank\": 1, \"time\": 1e30}"), Outcome::Dropped, 0, "time out-of-range", Outcome::Answer, false },
		{ "a name that is no text", Reply("{\"rank\": 1, \"name\": [\"a\"]}"), Outcome::Dropped, 0, "name is not a text", Outcome::Answer, false },
		{ "error of the wrong kind", Reply("{\"error\": {\"a\": 1}}"), Outcome::Dropped, 0, "\"error\" is not a flag.", Outcome::Dropped, false },
		{ "an error answer", Reply("{\"error\": true, \"message\": \"closed\"}"), Outcome::ErrorAnswer, 0, "", Outcome::ErrorAnswer, false },
		{ "deep nesting", Reply(Deep()), Outcome::Unreadable, 0, "nesting deeper than 512 levels", Outcome::Answer, true },
		{ "truncated", Reply("{\"rank\": 1, \"na"), Outcome::Unreadable, 0, "not JSON (byte 16)", Outcome::Answer, true },
		{ "not UTF-8", Reply("{\"name\": \"\xc3\x28\"}"), Outcome::Unreadable, 0, "not JSON (byte 12)", Outcome::Answer, true },
		{ "empty", Reply(""), Outcome::Unreadable, 0, "not JSON (byte 1)", Outcome::Answer, true },
		{ "no connection", Reply("", 0), Outcome::Failed, 0, "", Outcome::Failed, false },
		{ "status 500 with a rank", Reply("{\"rank\": 2}", 500), Outcome::Failed, 0, "", Outcome::Failed, false },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.name);
		const LeaderboardReplies::RankReply rank = LeaderboardReplies::ReadRankReply(test.response);
		EXPECT_EQ(test.rankOutcome, rank.outcome);
		// Here the reason is chosen by outcome, not by a flag, because RankReply marks an
		// unreadable body through its outcome.
		EXPECT_EQ(test.rankReason, (Outcome::Unreadable == rank.outcome) ? rank.unreadableReason : std::string(rank.dropReason));
		if (Outcome::Answer == rank.outcome)
		{
			// The rank is only checked on an answer. A body without "rank" answers kMissingRank.
			EXPECT_EQ(test.rank, rank.rank);
		}
		const LeaderboardReplies::PostReply post = LeaderboardReplies::ReadPostReply(test.response);
		EXPECT_EQ(test.postOutcome, post.outcome);
		EXPECT_EQ(test.isPostUnreadable, post.isUnreadable);
	}
	const LeaderboardReplies::RankReply named = LeaderboardReplies::ReadRankReply(cases[0].response);
	EXPECT_EQ(9000u, named.time);
	EXPECT_EQ("Zed", named.name);
	// cases[2] has "name": null, which reads as the default "unknown". The rank 3 beside it is
	// still read.
	EXPECT_EQ("unknown", LeaderboardReplies::ReadRankReply(cases[2].response).name);
	EXPECT_EQ("closed", LeaderboardReplies::ReadRankReply(cases[9].response).message);
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
}

TEST(LeaderboardReplies, GhostDownloadsAreTakenOnlyWholeAndWithinTheLimit)
{
	ReportRecorder reports;
	// Without this header, a status-200 body is NoFileTransfer even when it is JSON, as in the
	// "JSON instead" case.
	const std::vector<std::string> transfer = { "Content-Description: File Transfer" };
	// Builds a zlib stream of `size` copies of byte 7. The buffer starts at compressBound, the
	// largest output zlib can give, and is cut down to the length compress reports.
	const auto compressed = [](size_t size) {
		const std::string ghost(size, '\x07');
		std::string bytes(compressBound(static_cast<uLong>(size)), '\0');
		uLongf length = static_cast<uLongf>(bytes.size());
		compress(reinterpret_cast<Bytef*>(&bytes[0]), &length, reinterpret_cast<const Bytef*>(ghost.data()), static_cast<uLong>(size));
		bytes.resize(length);
		return bytes;
	};
	struct Case
	{
		const char* name;
		Response response;
		LeaderboardReplies::GhostOutcome outcome;
		size_t size;
	};
	// The limit applies to the inflated size: 512000 bytes are taken and 512001 are refused as
	// NotInflated. A 404 status counts as Failed even with the transfer header and a valid stream.
	const Case cases[] = {
		{ "a ghost", Reply(compressed(3000), 200, transfer), LeaderboardReplies::GhostOutcome::Answer, 3000 },
		{ "at the limit", Reply(compressed(512000), 200, transfer), LeaderboardReplies::GhostOutcome::Answer, 512000 },
		{ "beyond the limit", Reply(compressed(512001), 200, transfer), LeaderboardReplies::GhostOutcome::NotInflated, 0 },
		{ "no zlib stream", Reply("\x01not a zlib stream\xff", 200, transfer), LeaderboardReplies::GhostOutcome::NotInflated, 0 },
		{ "a stream cut short", Reply(compressed(3000).substr(0, compressed(3000).size() / 2), 200, transfer), LeaderboardReplies::GhostOutcome::NotInflated, 0 },
		{ "an empty body", Reply("", 200, transfer), LeaderboardReplies::GhostOutcome::NotInflated, 0 },
		{ "JSON instead", Reply("{\"error\": true, \"list\": [null]}", 200), LeaderboardReplies::GhostOutcome::NoFileTransfer, 0 },
		{ "status 404", Reply(compressed(3000), 404, transfer), LeaderboardReplies::GhostOutcome::Failed, 0 },
		{ "no connection", Reply("", 0), LeaderboardReplies::GhostOutcome::Failed, 0 },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.name);
		const LeaderboardReplies::GhostReply reply = LeaderboardReplies::ReadGhostReply(test.response);
		EXPECT_EQ(test.outcome, reply.outcome);
		// ghostBytes holds the inflated bytes only on an answer, for example 3000 bytes for
		// compressed(3000). Every other outcome leaves it empty.
		EXPECT_EQ(test.size, reply.ghostBytes.size());
	}
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
}

TEST(LeaderboardReplies, ValuesAreReadLenientlyAndUnusableOnesRefusedWithoutReports)
{
	ReportRecorder reports;
	DynamicStructure reply;
	std::string reason;
	ASSERT_TRUE(LeaderboardReplies::ParseReplyObject("{ \"a\": 7, \"b\": \"12\", \"c\": -1, \"d\": [1], \"e\": \"soon\", \"f\": true,"
													 " \"g\": 3.75, \"h\": \"\", \"i\": { \"j\": 1 } }",
		reply, reason));

	struct NumberCase
	{
		const char* key;
		bool isRead;
		uint32_t number;
	};
	// Numeric text such as "12" and the flag true (read as 1) are accepted, and 3.75 is truncated
	// to 3. Negative numbers, arrays, objects, empty text and non-numeric text are refused. A
	// missing key gives the default of 99 and still counts as read.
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
			// The number is compared only when the read succeeded, since a refused value leaves it
			// unchecked.
			EXPECT_EQ(test.number, number) << test.key;
		}
	}

	std::string text;
	// ReadText turns the number 7 into "7", gives the default for a missing key, and refuses an
	// array.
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
		// `reply` still holds the object parsed earlier. The next check shows that each failed
		// parse resets it to nil, so no old member is left behind.
		EXPECT_FALSE(LeaderboardReplies::ParseReplyObject(body, reply, reason)) << body;
		EXPECT_TRUE(reply.IsNil());
	}
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
}

TEST(LeaderboardReplies, GhostNamesArePlainAndQueryValuesPercentEncoded)
{
	// Plain names are letters, digits, underscores and hyphens, up to 31 characters. The
	// 32-character name below is refused, as are dots, slashes, backslashes, spaces, '%' and the
	// empty name.
	for (const char* name : { "g0123abcd", "A", "fine_Name-1", "abcdefghijabcdefghijabcdefghijk" })
	{
		EXPECT_TRUE(LeaderboardReplies::IsValidGhostName(name)) << name;
	}
	for (const char* name : { "", "..", "../x", "a/b", "a\\b", "a.rec", "a b", "abcdefghijabcdefghijabcdefghijkl", "%2e" })
	{
		EXPECT_FALSE(LeaderboardReplies::IsValidGhostName(name)) << name;
	}

	// Letters, digits and '.', '_', '-', '~' pass through unchanged.
	EXPECT_EQ("0.4.0_track_12", LeaderboardReplies::PercentEncode("0.4.0_track_12"));
	EXPECT_EQ("a-b~c", LeaderboardReplies::PercentEncode("a-b~c"));
	// The explicit length of 17 keeps the embedded zero byte. Each other byte becomes %XX in
	// upper-case hex, so the zero byte becomes %00 and the two UTF-8 bytes of é become %C3%A9.
	EXPECT_EQ("Zed%20%26%20Co%3D1%2B%23%3F%2F%00%C3%A9", LeaderboardReplies::PercentEncode(std::string("Zed & Co=1+#?/\0\xc3\xa9", 17)));
	// The query starts with '?' and keeps the pairs in the given order, joined by '&'. Values are
	// percent-encoded, so "A&B" becomes A%26B.
	EXPECT_EQ("?gamename=skidrift&username=A%26B&time=5",
		LeaderboardReplies::BuildQuery({ { "gamename", "skidrift" }, { "username", "A&B" }, { "time", "5" } }));
}
