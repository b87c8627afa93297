// Leaderboard replies: any bytes as the body of a 200 reply to each of the four requests are read without a
// single report (each would end the running game), and what a reader hands on is what the exchange relies on:
// at most ten entries with places 1, 2, ..., texts that end inside their fields, ghost names that can only name a
// file in the online ghosts directory, and a downloaded ghost within its limit.

#include "fuzz_support.h"

#include "game/leaderboard_replies.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
	typedef Quorvel::Network::Unstable::HTTP::Response Response;

	void Check(bool condition, const char* what)
	{
		if (false == condition)
		{
			FuzzSupport::Fail("leaderboard_replies", what);
		}
	}

	// As the HTTP layer hands a body over: the bytes and a zero byte behind them.
	Response ReplyWith(const uint8_t* data, size_t size, const std::vector<std::string>& headers)
	{
		std::vector<uint8_t> body(data, data + size);
		body.push_back(0);
		return Response(200, body, headers);
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	const size_t reportsBefore = FuzzSupport::ReportCount();
	const Response reply = ReplyWith(data, size, { "Content-Type: application/json" });

	const LeaderboardReplies::TimesReply times = LeaderboardReplies::ReadTimesReply(reply);
	Check(LeaderboardReplies::Outcome::Failed != times.outcome, "a 200 reply to the best times counted as no answer");
	Check(times.times.size() <= LeaderboardReplies::kCachedTimesCount, "more than ten best times");
	Check(LeaderboardReplies::Outcome::Answer == times.outcome || true == times.times.empty(), "entries of a reply that was not read");
	for (size_t index = 0; index < times.times.size(); ++index)
	{
		const TrackManager::TrackTime& entry = times.times[index];
		Check(index + 1 == entry.place, "places do not count from 1");
		Check(strnlen(entry.name, sizeof(entry.name)) < sizeof(entry.name), "a name runs past its field");
		const size_t ghostLength = strnlen(entry.ghost, sizeof(entry.ghost));
		Check(ghostLength < sizeof(entry.ghost), "a ghost name runs past its field");
		Check(0 == ghostLength || true == LeaderboardReplies::IsValidGhostName(std::string(entry.ghost, ghostLength)),
			"a ghost name that could name a file elsewhere");
	}

	const LeaderboardReplies::RankReply rank = LeaderboardReplies::ReadRankReply(reply);
	Check(LeaderboardReplies::Outcome::Failed != rank.outcome, "a 200 reply to the rank counted as no answer");
	const LeaderboardReplies::PostReply post = LeaderboardReplies::ReadPostReply(reply);
	Check(LeaderboardReplies::Outcome::Failed != post.outcome, "a 200 reply to the post counted as no answer");

	const LeaderboardReplies::GhostReply ghost = LeaderboardReplies::ReadGhostReply(
		ReplyWith(data, size, { "Content-Description: File Transfer", "Content-Type: application/octet-stream" }));
	Check(ghost.ghostBytes.size() <= LeaderboardReplies::kMaximumGhostSize, "a ghost beyond the download limit");
	Check(LeaderboardReplies::GhostOutcome::Answer == ghost.outcome || true == ghost.ghostBytes.empty(), "bytes of a ghost that failed");

	Check(reportsBefore == FuzzSupport::ReportCount(), "reading a reply made a report");
	return 0;
}
