// The exchange with the leaderboard service: posting new bests with their ghosts, asking for ranks and best
// times (cached in the track records) and downloading other players' ghosts. Replies are handled on the main
// thread during a later frame's network update; they are outside input and never end the game.

#include "game/track_manager.h"
#include "game/track_manager_local.h"
#include "game/leaderboard_replies.h"
#include "core/utilities.h"
#include "game_directories.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_file_replace.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/core/qv_string.h"
#include "quorvel/network/unstable/qv_http_request.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace
{
	typedef Quorvel::Core::DynamicStructure DynamicStructure;
	typedef Quorvel::Network::Unstable::HTTP::Request Request;
	typedef Quorvel::Network::Unstable::HTTP::Response Response;
	typedef std::vector<std::pair<std::string, std::string>> QueryParameters;
	typedef LeaderboardReplies::Outcome Outcome;
	typedef std::function<void(const std::vector<TrackManager::TrackTime>&)> TimesCallback;
	typedef std::function<void(const std::string&)> GhostCallback;

	// Used when no configuration names a server; LoadLeaderboardServer returns to it at the start
	// of every call.
	const char* const kDefaultLeaderboardServer = "http://127.0.0.1:18080/";
	const char* const kLeaderboardPath = "api/1/leaderboard/";
	const char* const kGameName = "skidrift";
	const char* const kTrackVersion = "1";
	// Five minutes in nanoseconds; a cached best-times list younger than this is served without a
	// request.
	const int64_t kCacheLifeNanoseconds = 300000000000LL;

	// Every address begins with this value, which LoadLeaderboardServer always leaves ending in a
	// slash, so kLeaderboardPath can be appended directly.
	std::string theLeaderboardServer = kDefaultLeaderboardServer;

	std::string Address(const std::string& script, const QueryParameters& parameters)
	{
		// The result is the server, then kLeaderboardPath, then the script name such as
		// get_results.php, then the query that BuildQuery builds from the parameters.
		return theLeaderboardServer + kLeaderboardPath + script + LeaderboardReplies::BuildQuery(parameters);
	}

	std::string TrackKey(int trackNumber)
	{
		// For example, track 3 gives the prefix followed by "3".
		return TrackManager::GetLeaderboardTrackPrefix() + Quorvel::Core::ToString(trackNumber);
	}

	// The one line that says why a reply body counts as absent.
	void LogUnreadable(const std::string& reason)
	{
		Quorvel::Core::Debug::Log("\tThe reply counts as absent: %s.\n", reason.c_str());
	}

	//------------------------------------------------------------------------------------------------ rank --//

	void HandleRankReply(TrackManager::LeaderboardCache& cache, const std::function<void(unsigned int)>& callback,
		const Response& response)
	{
		// The outcome sorts the reply; only an Answer with a nonzero rank stores a usable rank and
		// reaches the callback.
		const LeaderboardReplies::RankReply reply = LeaderboardReplies::ReadRankReply(response);
		switch (reply.outcome)
		{
		case Outcome::Failed:
			// No answer at all: the rank stays as it was, to be asked again.
			Quorvel::Core::Debug::Log("\tRank Request Failed: Response: %d\n", reply.status);
			return;
		// Unreadable bodies, error answers and dropped replies all end below by marking the rank
		// unavailable, so RequestTrackRank stops asking for it.
		case Outcome::Unreadable:
			Quorvel::Core::Debug::Log("\tRank Request Error: Likely a problem with API.\n");
			LogUnreadable(reply.unreadableReason);
			break;
		case Outcome::ErrorAnswer: Quorvel::Core::Debug::Log("\tRank Request Error: \"%s\"", reply.message.c_str()); break;
		case Outcome::Dropped: Quorvel::Core::Debug::Log("\tRank Request Dropped: %s\n", reply.dropReason); break;
		case Outcome::Answer:
			Quorvel::Core::Debug::Log("\tRank Request Received: %u [%u] - %s\n", reply.rank, reply.time, reply.name.c_str());
			// A rank of 0 counts as no rank and also falls through to unavailable.
			if (0 != reply.rank)
			{
				cache.rank = reply.rank;
				// The callback is optional; an empty std::function compares equal to nullptr.
				if (nullptr != callback)
				{
					callback(reply.rank);
				}
				return;
			}
			break;
		}
		// An answer that gives no rank: none is asked again until the next fresh list or a new best.
		cache.rank = TrackManager::kRankUnavailable;
	}

	//------------------------------------------------------------------------------------------ best times --//

	std::vector<TrackManager::TrackTime> CachedTimes(const TrackManager::LeaderboardCache& cache)
	{
		std::vector<TrackManager::TrackTime> times;
		// The array is zeroed before every refill and filled from the front, so the first entry
		// with place 0 ends the list; at most kCachedTimesCount entries are returned.
		for (size_t index = 0; index < LeaderboardReplies::kCachedTimesCount && 0 != cache.bestTimes[index].place; ++index)
		{
			times.push_back(cache.bestTimes[index]);
		}
		return times;
	}

	void HandleTimesReply(TrackManager::LeaderboardCache& cache, const TimesCallback& callback, const std::function<void(void)>& failed,
		const Response& response)
	{
		const LeaderboardReplies::TimesReply reply = LeaderboardReplies::ReadTimesReply(response);
		// When called from RequestTrackTimes, failed is restoreRank, which puts back the rank
		// known before the request.
		if (Outcome::Failed == reply.outcome)
		{
			// Not an answer: the cached list, its fetch time and so the profile stay as they were.
			Quorvel::Core::Debug::Log("\tScore Request Failed: Response: %d\n", reply.status);
			if (nullptr != failed)
			{
				failed();
			}
			return;
		}
		// An unreadable body is only logged here; the outcome checked next still decides whether a
		// list is stored.
		if (true == reply.isUnreadable)
		{
			Quorvel::Core::Debug::Log("\tScore Request Error: Likely a problem with API.\n");
			LogUnreadable(reply.unreadableReason);
		}
		if (Outcome::ErrorAnswer == reply.outcome)
		{
			Quorvel::Core::Debug::Log("\tScore Request Error: \"%s\"", reply.message.c_str());
			// Error and dropped answers leave the cache and its fetch time untouched and call
			// neither callback. restoreRank therefore does not run, the rank stays at
			// kRankNotAskedYet, and the next RequestTrackRank asks again.
			return;
		}
		if (Outcome::Dropped == reply.outcome)
		{
			Quorvel::Core::Debug::Log("\tScore Request Dropped: %s\n", reply.dropReason);
			return;
		}

		// Stamping the fetch time makes RequestTrackTimes serve this list from the cache for the
		// next five minutes.
		cache.lastFetchTime = TrackManager::GetClockNanoseconds();
		Quorvel::Core::Debug::Log("\tScore Request Got: %d scores.\n", static_cast<int>(reply.receivedCount));

		// A shorter list replaces the whole cached one, so no stale entry is served from the cache later.
		memset(cache.bestTimes, 0, sizeof(cache.bestTimes));
		// reply.times fills the array from index 0, and the zeroed rest marks where CachedTimes
		// stops.
		std::copy(reply.times.begin(), reply.times.end(), cache.bestTimes);
		if (nullptr != callback)
		{
			callback(reply.times);
		}
	}

	//----------------------------------------------------------------------------------------------- ghosts --//

	void HandleGhostReply(const std::string& filepath, const GhostCallback& callback, const GhostCallback& failed,
		const std::string& ghostName, const Response& response)
	{
		const LeaderboardReplies::GhostReply reply = LeaderboardReplies::ReadGhostReply(response);
		// Stays false for every outcome except an Answer that was written, so any failure, a
		// failed file write included, reaches failed.
		bool isSaved = false;
		switch (reply.outcome)
		{
		case LeaderboardReplies::GhostOutcome::Failed:
			Quorvel::Core::Debug::Log("Failed to download the ghost. Response: %d\n", reply.status);
			break;
		case LeaderboardReplies::GhostOutcome::NoFileTransfer:
			Quorvel::Core::Debug::Log("Failed to download the ghost no header, body:\n%s\n", response.GetBody().c_str());
			break;
		case LeaderboardReplies::GhostOutcome::NotInflated: Quorvel::Core::Debug::Log("Failed to decompress the ghost file.\n"); break;
		case LeaderboardReplies::GhostOutcome::Answer:
			// The file is written with mode 0644, and only a Replaced result counts as saved.
			isSaved = (Quorvel::Core::FileReplaceResult::Replaced == Quorvel::Core::ReplaceFileContents(filepath, reply.ghostBytes, 0644));
			Quorvel::Core::Debug::Log((true == isSaved) ? "Downloaded and saved ghost file: \"%s\"." : "Failed to save the downloaded ghost file: \"%s\".\n",
				filepath.c_str());
			break;
		}

		// Exactly one of the two callbacks, when it is set, receives the ghost name.
		const GhostCallback& answer = (true == isSaved) ? callback : failed;
		if (nullptr != answer)
		{
			answer(ghostName);
		}
	}

	//------------------------------------------------------------------------------------------------- post --//

	void HandlePostReply(const std::string& trackKey, uint32_t time, const Response& response)
	{
		const LeaderboardReplies::PostReply reply = LeaderboardReplies::ReadPostReply(response);
		// A failed post is only logged, and nothing here sends it again.
		if (Outcome::Failed == reply.outcome)
		{
			Quorvel::Core::Debug::Log("Score Post Failed: Response: %d\n", reply.status);
			return;
		}
		if (true == reply.isUnreadable)
		{
			Quorvel::Core::Debug::Log("Score Post Error: Likely a problem with API.\n");
			LogUnreadable(reply.unreadableReason);
		}
		switch (reply.outcome)
		{
		case Outcome::Dropped: Quorvel::Core::Debug::Log("Score Post Error: \"error\" is not a flag.\n"); break;
		case Outcome::ErrorAnswer: Quorvel::Core::Debug::Log("Score Post Error: \"%s\"", reply.message.c_str()); break;
		default:
			// Every other outcome, an Answer with an unreadable body included, is logged as
			// posted.
			Quorvel::Core::Debug::Log("Leaderboard score posted: %s with time %u on %s\n", TrackManager::GetPlayerName().c_str(), time,
				trackKey.c_str());
			break;
		}
	}

	std::vector<uint8_t> ReadWholeFile(const std::string& filepath)
	{
		// A file that cannot be opened gives an empty vector, which PostNewBest treats as no
		// ghost.
		std::ifstream file(filepath.c_str(), std::ios::in | std::ios::binary);
		if (false == file.is_open())
		{
			return std::vector<uint8_t>();
		}
		// The stream is opened in binary mode and read to its end, so the vector holds the file's
		// raw bytes.
		return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void TrackManager::Local::LoadLeaderboardServer(const std::string& configurationFilepath)
{
	// The server is reset first, so a removed or invalid entry does not keep a server loaded
	// earlier.
	theLeaderboardServer = kDefaultLeaderboardServer;
	if (false == Quorvel::Core::DoesFileExist(configurationFilepath))
	{
		return;
	}

	DynamicStructure configuration;
	std::string reason;
	if (false == Quorvel::Core::TryLoadJsonFile(configurationFilepath, configuration, reason))
	{
		Quorvel::Core::Debug::Log("The runtime configuration \"%s\" is not readable JSON (%s); the leaderboard server is \"%s\".\n",
			configurationFilepath.c_str(), reason.c_str(), kDefaultLeaderboardServer);
		return;
	}

	// A top-level value that is not a structure is read as having no server, the same as an absent
	// key.
	const DynamicStructure& server = (true == configuration.IsStructure()) ? configuration["leaderboard_server"] : DynamicStructure::NullValue;
	if (true == server.IsString() && false == server.AsString().empty())
	{
		theLeaderboardServer = server.AsString();
		// A trailing slash is added so the path joins cleanly; for example, a server ending in
		// "lb" becomes "lb/".
		if ('/' != theLeaderboardServer.back())
		{
			theLeaderboardServer += '/';
		}
	}
}

const std::string& TrackManager::GetLeaderboardServer(void)
{
	return theLeaderboardServer;
}

void TrackManager::RequestTrackRank(int trackNumber, std::function<void(unsigned int)> callback)
{
	// The reply lambda captures this pointer into the track list, so the track record must stay
	// where it is until the reply is handled.
	LeaderboardCache* const cache = &Local::GetTracks()[TrackNumberToIndex(trackNumber)].leaderboard;
	// There are three cases: a rank not yet asked sends a request, a known rank is answered from
	// the cache at once, and kRankUnavailable answers nothing.
	if (kRankNotAskedYet == cache->rank)
	{
		const std::string address = Address("get_results.php", { { "gamename", kGameName }, { "machine", GetMachineIdentifier() }, { "track", TrackKey(trackNumber) }, { "track_version", kTrackVersion }, { "rank", "true" } });
		Quorvel::Core::Debug::Log("\tRequesting Player Rank: Making the Request.\n");
		Request request(address, true);
		// The callback runs later, from HandleRankReply, and only when a nonzero rank arrives.
		request.SendAsync([cache, callback](Response response) { HandleRankReply(*cache, callback, response); });
	}
	else if (kRankUnavailable != cache->rank)
	{
		if (nullptr != callback)
		{
			callback(cache->rank);
		}
	}
}

void TrackManager::RequestTrackTimes(int trackNumber, std::function<void(const std::vector<TrackTime>&)> callback,
	std::function<void(void)> failed)
{
	LeaderboardCache* const cache = &Local::GetTracks()[TrackNumberToIndex(trackNumber)].leaderboard;
	const int64_t now = GetClockNanoseconds();
	// SaturatingSubtract keeps now minus five minutes from overflowing. For example, with a fetch
	// at 100 s and a request at 350 s, 100 >= 50, so the cache is served.
	if (cache->lastFetchTime >= Local::SaturatingSubtract(now, kCacheLifeNanoseconds))
	{
		if (nullptr != callback)
		{
			callback(CachedTimes(*cache));
		}
		return;
	}

	// The rank is asked again together with the fresh list. Should no list come, the rank known before stays,
	// unless a rank answer has replaced it meanwhile.
	const uint32_t previousRank = cache->rank;
	// kRankNotAskedYet makes the next RequestTrackRank ask the server again.
	cache->rank = kRankNotAskedYet;
	// restoreRank wraps failed, so the caller's own failure callback still runs after the rank is
	// put back.
	const std::function<void(void)> restoreRank = [cache, previousRank, failed]() {
		if (kRankNotAskedYet == cache->rank)
		{
			cache->rank = previousRank;
		}
		if (nullptr != failed)
		{
			failed();
		}
	};
	const std::string address = Address("get_results.php", { { "gamename", kGameName }, { "machine", GetMachineIdentifier() }, { "track", TrackKey(trackNumber) }, { "track_version", kTrackVersion } });
	Quorvel::Core::Debug::Log("\tScore Request Making the Request.\n");
	Request request(address, true);
	// restoreRank is passed as the failure handler, so it runs only on a Failed outcome.
	request.SendAsync([cache, callback, restoreRank](Response response) { HandleTimesReply(*cache, callback, restoreRank, response); });
}

void TrackManager::RequestOnlineGhost(const std::string& ghostName, std::function<void(const std::string&)> callback,
	std::function<void(const std::string&)> failed)
{
	qv_error_if(true == ghostName.empty(), "There is no onlineGhost to be requested.");
	// An empty name also returns here without calling either callback.
	if (true == ghostName.empty())
	{
		return;
	}
	// A name rejected by IsValidGhostName is never joined into the file path or the query by this
	// function, and failed is told.
	if (false == LeaderboardReplies::IsValidGhostName(ghostName))
	{
		Quorvel::Core::Debug::Log("Refused to request a ghost whose name is not a plain name.\n");
		if (nullptr != failed)
		{
			failed(ghostName);
		}
		return;
	}

	const std::string filepath = GetOnlineGhostsDirectory() + ghostName + ".rec";
	// A ghost already on disk counts as downloaded: the callback runs at once and no request is
	// sent.
	if (true == DoesFileExist(filepath))
	{
		if (nullptr != callback)
		{
			callback(ghostName);
		}
		return;
	}

	const std::string address = Address("get_results.php", { { "gamename", kGameName }, { "machine", GetMachineIdentifier() }, { "ghost", ghostName }, { "track_version", kTrackVersion } });
	Request request(address, true);
	// The path, callbacks and name are captured by value because the reply is handled after this
	// call has returned.
	request.SendAsync([filepath, callback, failed, ghostName](Response response) { HandleGhostReply(filepath, callback, failed, ghostName, response); });
}

void TrackManager::Local::PostNewBest(int trackNumber, uint32_t time, const std::string& ghostFilepath)
{
	const std::string trackKey = TrackKey(trackNumber);
	// The query carries the player name and the time; the ghost, when there is one, is sent as
	// file contents.
	const std::string address = Address("post_result.php", { { "gamename", kGameName }, { "track", trackKey }, { "track_version", kTrackVersion }, { "machine", GetMachineIdentifier() }, { "username", GetPlayerName() }, { "time", Quorvel::Core::ToString(time) } });

	Request request(address, true);
	// An empty ghost path, or an empty or unreadable file, posts the time alone.
	if (false == ghostFilepath.empty())
	{
		const std::vector<uint8_t> ghost = ReadWholeFile(ghostFilepath);
		if (false == ghost.empty())
		{
			// Sized for the worst case, so a ghost that does not shrink is sent whole.
			std::vector<uint8_t> compressed(compressBound(static_cast<uLong>(ghost.size())));
			// compress2 takes the buffer size in through compressedSize and hands back the number
			// of bytes it used.
			uLongf compressedSize = static_cast<uLongf>(compressed.size());
			// If compression fails, the ghost is left out and the time is still posted.
			if (Z_OK == compress2(compressed.data(), &compressedSize, ghost.data(), static_cast<uLong>(ghost.size()), Z_DEFAULT_COMPRESSION))
			{
				// Only compressedSize bytes are sent, not the whole buffer sized to the bound.
				request.SetFileContents(compressed.data(), compressedSize);
			}
		}
	}
	// trackKey and time are copied into the lambda for the log line written when the reply
	// arrives.
	request.SendAsync([trackKey, time](Response response) { HandlePostReply(trackKey, time, response); });
}
