#ifndef Skidrift_LeaderboardReplies_h
#define Skidrift_LeaderboardReplies_h

#include "game/track_manager.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/network/unstable/qv_http_response.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Reading what the leaderboard service sends, and building what is sent to it. Replies are outside input:
// nothing here reports an error (every report ends the running game) and nothing in a reply can make it; a
// value that cannot be used makes the reader say so, and the caller drops the reply. What a reader finds is
// handed back whole; the exchange logs it and applies it to the track's cached record.
namespace LeaderboardReplies
{

	typedef Quorvel::Network::Unstable::HTTP::Response Response;

	// How a reply ended.
	enum class Outcome
	{
		Failed, // no answer: a transport failure (status 0) or a status other than 200. Not an answer at all.
		Unreadable, // status 200 but no JSON object; the readers that go on treat it as an object without keys.
		ErrorAnswer, // "error" reads true: the service refused, with "message".
		Dropped, // a value the game reads cannot be used (dropReason says which).
		Answer, // read whole.
	};

	struct RankReply
	{
		Outcome outcome = Outcome::Failed;
		int status = 0;
		std::string unreadableReason; // why the body is no JSON object, for Unreadable
		std::string message; // for ErrorAnswer
		const char* dropReason = ""; // for Dropped: "rank out-of-range", "time out-of-range", ...
		uint32_t rank = 0; // for Answer: 4294967294 when the reply has none
		uint32_t time = 0;
		std::string name;
	};

	struct TimesReply
	{
		Outcome outcome = Outcome::Failed;
		int status = 0;
		bool isUnreadable = false; // the body was no JSON object, read as one without keys (the answer has no times)
		std::string unreadableReason;
		std::string message;
		const char* dropReason = "";
		size_t receivedCount = 0; // the elements of "times" (0 when it is no array)
		std::vector<TrackManager::TrackTime> times; // for Answer: at most 10, places from 1, plain ghost names only
	};

	struct PostReply
	{
		Outcome outcome = Outcome::Failed;
		int status = 0;
		bool isUnreadable = false;
		std::string unreadableReason;
		std::string message;
	};

	enum class GhostOutcome
	{
		Failed, // status other than 200 (0 for a transport failure)
		NoFileTransfer, // no "Content-Description: File Transfer" header line
		NotInflated, // no zlib stream, or one that inflates beyond the limit
		Answer,
	};

	struct GhostReply
	{
		GhostOutcome outcome = GhostOutcome::Failed;
		int status = 0;
		std::string ghostBytes; // for Answer: the inflated ghost file
	};

	const size_t kMaximumGhostSize = 512000;
	const size_t kCachedTimesCount = 10; // entries of a track's cached list
	const uint32_t kMissingRank = 4294967294u;

	RankReply ReadRankReply(const Response& response);
	TimesReply ReadTimesReply(const Response& response);
	PostReply ReadPostReply(const Response& response);
	GhostReply ReadGhostReply(const Response& response);

	// The reply body as a JSON object. False, with the reason, when it is not JSON, holds what no reply can (a
	// null inside an array, for one), is the JSON null or is no object: the caller takes its "no data" path,
	// and reply is left nil.
	bool ParseReplyObject(const std::string& body, Quorvel::Core::DynamicStructure& reply, std::string& reason);

	// Lenient reads in the manner of the framework's implicit conversion: nil gives the default, scalars are
	// converted. False for an array or a structure, and for a number outside the unsigned 32-bit range (or a
	// text that is no number).
	bool ReadText(const Quorvel::Core::DynamicStructure& value, const std::string& defaultText, std::string& text);
	bool ReadFlag(const Quorvel::Core::DynamicStructure& value, bool defaultFlag, bool& flag);
	bool ReadUnsigned32(const Quorvel::Core::DynamicStructure& value, uint32_t defaultNumber, uint32_t& number);

	// A ghost name the game accepts from the service: 1 to 31 of A-Z, a-z, 0-9, '_' and '-', so that it can
	// only ever name a file inside the online ghosts directory.
	bool IsValidGhostName(const std::string& ghostName);

	// Percent-encodes every byte other than A-Z, a-z, 0-9, '-', '.', '_' and '~'; plain values stay as they are.
	std::string PercentEncode(const std::string& value);

	// "?key=value&key=value..." with every value percent-encoded.
	std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& parameters);

} //namespace LeaderboardReplies

#endif /* Skidrift_LeaderboardReplies_h */
