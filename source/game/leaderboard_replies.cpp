/*
 * Turns the leaderboard service's HTTP responses into the reply structs and builds query strings
 * for requests to it. Each JSON reader copies the status, stops at Failed on an unsuccessful
 * response, parses the body with ParseReplyObject, checks "error" through ReadErrorFlag, and only
 * then reads its own keys with ReadText, ReadFlag and ReadUnsigned32, which all refuse arrays and
 * structures. The ghost reader instead checks for a header and inflates the body under a size cap.
 * Ghost names in time entries pass through IsValidGhostName before they are copied.
 */
#include "game/leaderboard_replies.h"
#include "game/track_manager_local.h"

#include "quorvel/core/qv_json_parser.h"

#include <zlib.h>

#include <cctype>
#include <cmath>
#include <cstring>

namespace
{
	typedef Quorvel::Core::DynamicStructure DynamicStructure;

	// The three lenient readers refuse any value for which this is true, so a nested value is
	// never turned into a scalar by the framework's conversion.
	bool IsContainer(const DynamicStructure& value)
	{
		return true == value.IsArray() || true == value.IsStructure();
	}

	// Checks ASCII digits only, with no locale and no cast to unsigned char needed.
	bool IsDigit(char character)
	{
		return character >= '0' && character <= '9';
	}

	// The framework converts a text to a number by its leading digits (and reports an empty text); a text
	// that does not start with a number is no number here.
	bool StartsWithNumber(const std::string& text)
	{
		// For example, "  -12" gives true (ReadUnsigned32 then refuses the negative number), while
		// "", "+" and "x5" give false.
		size_t position = 0;
		while (position < text.size() && 0 != std::isspace(static_cast<unsigned char>(text[position])))
		{
			++position;
		}
		if (position < text.size() && ('+' == text[position] || '-' == text[position]))
		{
			++position;
		}
		return position < text.size() && true == IsDigit(text[position]);
	}

	const char* const kErrorNotAFlag = "\"error\" is not a flag.";
	const char* const kDefaultRankName = "unknown";
	const char* const kFileTransferHeader = "Content-Description: File Transfer";

	// A "message" that is an array or a structure gives an empty message rather than dropping the
	// reply.
	std::string MessageOf(const DynamicStructure& reply)
	{
		std::string message;
		if (false == LeaderboardReplies::ReadText(reply["message"], std::string(), message))
		{
			message.clear();
		}
		return message;
	}

	// True when the reply goes on to its values ("error" reads false); otherwise the outcome says why not.
	bool ReadErrorFlag(const DynamicStructure& reply, LeaderboardReplies::Outcome& outcome, std::string& message, const char*& dropReason)
	{
		// An absent "error" takes the default false, so a reply without the key goes on to its
		// values.
		bool isError = false;
		if (false == LeaderboardReplies::ReadFlag(reply["error"], false, isError))
		{
			outcome = LeaderboardReplies::Outcome::Dropped;
			dropReason = kErrorNotAFlag;
			return false;
		}
		if (true == isError)
		{
			outcome = LeaderboardReplies::Outcome::ErrorAnswer;
			message = MessageOf(reply);
			return false;
		}
		return true;
	}

	// The first ten received entries as cache entries; false (with the reason) when one cannot be used.
	bool ReadTimes(const DynamicStructure& times, std::vector<TrackManager::TrackTime>& entries, const char*& reason)
	{
		entries.clear();
		// The loop is bounded by both the cache size and the array size: with 25 elements, only
		// the first 10 are read and the rest are never checked.
		for (size_t index = 0; index < LeaderboardReplies::kCachedTimesCount && index < times.ArraySize(); ++index)
		{
			const DynamicStructure& element = times[index];
			std::string name;
			std::string ghost;
			uint32_t time = 0;
			if (false == element.IsStructure())
			{
				reason = "an entry is not an object";
				return false;
			}
			if (false == LeaderboardReplies::ReadText(element["name"], std::string(), name) ||
				false == LeaderboardReplies::ReadText(element["ghost"], std::string(), ghost))
			{
				reason = "an entry's name or ghost is not a text";
				return false;
			}
			if (false == LeaderboardReplies::ReadUnsigned32(element["time"], 0, time))
			{
				reason = "out-of-range";
				return false;
			}

			TrackManager::TrackTime entry;
			// Zeroing first means a ghost name that is refused leaves an empty ghost field, and
			// every character field ends in a NUL.
			memset(&entry, 0, sizeof(entry));
			TrackManager::Local::CopyToField(entry.name, sizeof(entry.name), name);
			// Only a name that can name nothing but a file in the online ghosts directory is kept.
			if (true == LeaderboardReplies::IsValidGhostName(ghost))
			{
				TrackManager::Local::CopyToField(entry.ghost, sizeof(entry.ghost), ghost);
			}
			entry.time = time;
			// Places are 1-based, so index 0 becomes place 1.
			entry.place = index + 1;
			entries.push_back(entry);
		}
		return true;
	}

	// One whole zlib stream that inflates to at most the ghost limit. The output grows as it comes, so a body that
	// is no such stream costs next to nothing.
	bool Inflate(const std::vector<uint8_t>& body, std::string& inflated)
	{
		inflated.clear();
		z_stream stream;
		memset(&stream, 0, sizeof(stream));
		// An empty body is refused before zlib state is set up, so no inflateEnd is needed on that
		// path.
		if (true == body.empty() || Z_OK != inflateInit(&stream))
		{
			return false;
		}
		// zlib's next_in is not const, but inflate only reads the input.
		stream.next_in = const_cast<Bytef*>(body.data());
		stream.avail_in = static_cast<uInt>(body.size());
		unsigned char chunk[16384];
		int result = Z_OK;
		// The loop stops at the stream's end, at any zlib error (including Z_BUF_ERROR for
		// truncated input), or once the output passes the cap. With 16384-byte chunks, it stops
		// after at most 32 chunks (524288 bytes).
		while (Z_OK == result && inflated.size() <= LeaderboardReplies::kMaximumGhostSize)
		{
			stream.next_out = chunk;
			stream.avail_out = sizeof(chunk);
			result = inflate(&stream, Z_NO_FLUSH);
			inflated.append(reinterpret_cast<const char*>(chunk), sizeof(chunk) - stream.avail_out);
		}
		// Reached on every path after a successful inflateInit, so the zlib state is always freed.
		inflateEnd(&stream);
		// A complete stream is required, and it must also fit the cap, because the last chunk can
		// carry the output past it.
		return Z_STREAM_END == result && inflated.size() <= LeaderboardReplies::kMaximumGhostSize;
	}
}

bool LeaderboardReplies::ParseReplyObject(const std::string& body, DynamicStructure& reply, std::string& reason)
{
	if (false == Quorvel::Core::TryParseJson(body, reply, reason))
	{
		return false;
	}
	if (false == reply.IsStructure())
	{
		// Tells the JSON null apart from other non-object values, such as an array or a number.
		reason = (true == reply.IsNil()) ? "the JSON null" : "not a JSON object";
		// Clearing leaves reply nil after a non-object, so the readers that go on see no keys.
		reply.Clear();
		return false;
	}
	return true;
}

LeaderboardReplies::RankReply LeaderboardReplies::ReadRankReply(const Response& response)
{
	RankReply read;
	// The status is copied before anything else, so every outcome carries it. The outcome stays at
	// its default, Failed, on an unsuccessful response.
	read.status = response.GetStatusCode();
	if (false == response.IsSuccessful())
	{
		return read;
	}

	DynamicStructure reply;
	if (false == ParseReplyObject(response.GetBody(), reply, read.unreadableReason))
	{
		read.outcome = Outcome::Unreadable;
		return read;
	}
	if (false == ReadErrorFlag(reply, read.outcome, read.message, read.dropReason))
	{
		return read;
	}

	// A reply with values that no rank can have gives no rank, like an error.
	read.outcome = Outcome::Dropped;
	// An absent "rank" reads as kMissingRank rather than failing.
	if (false == ReadUnsigned32(reply["rank"], kMissingRank, read.rank))
	{
		read.dropReason = "rank out-of-range";
	}
	else if (false == ReadUnsigned32(reply["time"], 0, read.time))
	{
		read.dropReason = "time out-of-range";
	}
	else if (false == ReadText(reply["name"], kDefaultRankName, read.name))
	{
		read.dropReason = "name is not a text";
	}
	else
	{
		read.outcome = Outcome::Answer;
	}
	return read;
}

LeaderboardReplies::TimesReply LeaderboardReplies::ReadTimesReply(const Response& response)
{
	TimesReply read;
	read.status = response.GetStatusCode();
	if (false == response.IsSuccessful())
	{
		return read;
	}

	// A body that is no JSON object reads as an object without keys: an answer without times.
	DynamicStructure reply;
	// An unreadable body does not stop the read: it goes on as an answer with no times, and
	// isUnreadable keeps the fact for the caller.
	read.isUnreadable = (false == ParseReplyObject(response.GetBody(), reply, read.unreadableReason));
	if (false == ReadErrorFlag(reply, read.outcome, read.message, read.dropReason))
	{
		return read;
	}

	const DynamicStructure& times = reply["times"];
	// Counts the whole array even though at most kCachedTimesCount entries are kept.
	read.receivedCount = times.ArraySize();
	read.outcome = (true == ReadTimes(times, read.times, read.dropReason)) ? Outcome::Answer : Outcome::Dropped;
	if (Outcome::Dropped == read.outcome)
	{
		// The entries read before the one that cannot be used go with the reply.
		read.times.clear();
	}
	return read;
}

LeaderboardReplies::PostReply LeaderboardReplies::ReadPostReply(const Response& response)
{
	PostReply read;
	read.status = response.GetStatusCode();
	if (false == response.IsSuccessful())
	{
		return read;
	}

	DynamicStructure reply;
	read.isUnreadable = (false == ParseReplyObject(response.GetBody(), reply, read.unreadableReason));
	// PostReply has no field for a drop reason, so this local takes it and it is discarded.
	const char* dropReason = "";
	// Only the error flag decides a post's outcome; no other key is read.
	if (true == ReadErrorFlag(reply, read.outcome, read.message, dropReason))
	{
		read.outcome = Outcome::Answer;
	}
	return read;
}

LeaderboardReplies::GhostReply LeaderboardReplies::ReadGhostReply(const Response& response)
{
	GhostReply read;
	read.status = response.GetStatusCode();
	if (false == response.IsSuccessful())
	{
		return read;
	}
	// The whole header line is looked up, not just the header's name.
	if (false == response.HasHeader(kFileTransferHeader))
	{
		read.outcome = GhostOutcome::NoFileTransfer;
		return read;
	}

	if (false == Inflate(response.GetBodyData(), read.ghostBytes))
	{
		// Inflate may have appended part of a stream before failing, so the partial bytes are
		// removed.
		read.ghostBytes.clear();
		read.outcome = GhostOutcome::NotInflated;
		return read;
	}
	read.outcome = GhostOutcome::Answer;
	return read;
}

// A nil value gives defaultText. Scalars are converted to text, and only containers fail.
bool LeaderboardReplies::ReadText(const DynamicStructure& value, const std::string& defaultText, std::string& text)
{
	if (true == IsContainer(value))
	{
		return false;
	}
	text = value.AsStringWithDefault(defaultText, true);
	return true;
}

bool LeaderboardReplies::ReadFlag(const DynamicStructure& value, bool defaultFlag, bool& flag)
{
	if (true == IsContainer(value))
	{
		return false;
	}
	flag = value.AsBooleanWithDefault(defaultFlag, true);
	return true;
}

// For example, nil gives defaultNumber; 7, "7" and "12abc" give 7 and 12 by their leading digits;
// and -1, 4294967296, "abc", NaN and arrays give false.
bool LeaderboardReplies::ReadUnsigned32(const DynamicStructure& value, uint32_t defaultNumber, uint32_t& number)
{
	if (true == IsContainer(value))
	{
		return false;
	}
	// The framework would turn a text without leading digits into a number without complaint, so
	// such a text is refused here first.
	if (true == value.IsString() && false == StartsWithNumber(value.AsString()))
	{
		return false;
	}
	// NaN and infinities are refused before any conversion to an integer.
	if (true == value.IsFloat() && false == std::isfinite(value.AsFloat()))
	{
		return false;
	}

	const int64_t read = value.AsIntegerWithDefault(static_cast<int64_t>(defaultNumber), true);
	// Reading into 64 bits lets negative numbers and numbers past 4294967295 be caught before they
	// are narrowed to 32 bits.
	if (read < 0 || read > static_cast<int64_t>(0xFFFFFFFFu))
	{
		return false;
	}
	number = static_cast<uint32_t>(read);
	return true;
}

// For example, "lap_2-b" passes; "../x" fails on '.' and '/'; "" fails; and a 32-character name
// fails.
bool LeaderboardReplies::IsValidGhostName(const std::string& ghostName)
{
	if (true == ghostName.empty() || ghostName.size() > 31)
	{
		return false;
	}
	for (const char character : ghostName)
	{
		const bool isLetter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
		if (false == isLetter && false == IsDigit(character) && '_' != character && '-' != character)
		{
			return false;
		}
	}
	return true;
}

std::string LeaderboardReplies::PercentEncode(const std::string& value)
{
	static const char kHexDigits[] = "0123456789ABCDEF";
	std::string encoded;
	for (const char character : value)
	{
		// The unsigned byte keeps the high nibble in 0..15 for bytes of 0x80 and above, which
		// avoids indexing with a negative value.
		const unsigned char byte = static_cast<unsigned char>(character);
		const bool isLetter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
		// Only RFC 3986 unreserved characters pass unchanged. For example, "a b/c" becomes
		// "a%20b%2Fc".
		if (true == isLetter || true == IsDigit(character) || '-' == byte || '.' == byte || '_' == byte || '~' == byte)
		{
			encoded += character;
		}
		else
		{
			encoded += '%';
			encoded += kHexDigits[byte >> 4];
			encoded += kHexDigits[byte & 0x0F];
		}
	}
	return encoded;
}

// Keys are appended as they are, and only values are encoded. For example, {{"track","a
// b"},{"n","1"}} gives "?track=a%20b&n=1", and an empty list gives "".
std::string LeaderboardReplies::BuildQuery(const std::vector<std::pair<std::string, std::string>>& parameters)
{
	std::string query;
	for (const std::pair<std::string, std::string>& parameter : parameters)
	{
		query += (true == query.empty()) ? "?" : "&";
		query += parameter.first + "=" + PercentEncode(parameter.second);
	}
	return query;
}
