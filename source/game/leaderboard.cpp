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

#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <utility>

namespace
{
	typedef Quorvel::Core::DynamicStructure DynamicStructure;
	typedef Quorvel::Network::Unstable::HTTP::Request Request;
	typedef Quorvel::Network::Unstable::HTTP::Response Response;
	typedef std::vector<std::pair<std::string, std::string>> QueryParameters;

	const char* const kDefaultLeaderboardServer = "http://127.0.0.1:18080/";
	const char* const kLeaderboardPath = "api/1/leaderboard/";
	const char* const kGameName = "skidrift";
	const char* const kTrackVersion = "1";
	const char* const kFileTransferHeader = "Content-Description: File Transfer";
	const char* const kDefaultRankName = "unknown";
	const uint32_t kMissingRank = 4294967294u;
	const size_t kMaximumGhostSize = 512000;
	const size_t kCachedTimesCount = 10;
	const int64_t kCacheLifeNanoseconds = 300000000000LL;

	std::string theLeaderboardServer = kDefaultLeaderboardServer;

	std::string Address(const std::string& script, const QueryParameters& parameters)
	{
		return theLeaderboardServer + kLeaderboardPath + script + LeaderboardReplies::BuildQuery(parameters);
	}

	std::string TrackKey(int trackNumber)
	{
		return TrackManager::GetLeaderboardTrackPrefix() + Quorvel::Core::ToString(trackNumber);
	}

	// The reply as an object; a body that is no JSON object reads as an object without keys.
	DynamicStructure ParseOrNull(const Response& response, bool& isObject)
	{
		DynamicStructure reply;
		isObject = LeaderboardReplies::ParseReplyObject(response.GetBody(), reply);
		return reply;
	}

	std::string MessageOf(const DynamicStructure& reply)
	{
		std::string message;
		if (false == LeaderboardReplies::ReadText(reply["message"], std::string(), message))
		{
			message.clear();
		}
		return message;
	}

	//------------------------------------------------------------------------------------------------ rank --//

	void HandleRankReply(TrackManager::LeaderboardCache& cache, const std::function<void(unsigned int)>& callback,
		const Response& response)
	{
		bool isObject = false;
		const DynamicStructure reply = ParseOrNull(response, isObject);
		if (false == isObject)
		{
			Quorvel::Core::Debug::Log("\tRank Request Error: Likely a problem with API.\n");
			cache.rank = TrackManager::kRankUnavailable;
			return;
		}

		bool isError = false;
		if (false == LeaderboardReplies::ReadFlag(reply["error"], false, isError))
		{
			Quorvel::Core::Debug::Log("\tRank Request Dropped: \"error\" is not a flag.\n");
			cache.rank = TrackManager::kRankUnavailable;
			return;
		}
		if (true == isError)
		{
			Quorvel::Core::Debug::Log("\tRank Request Error: \"%s\"", MessageOf(reply).c_str());
			cache.rank = TrackManager::kRankUnavailable;
			return;
		}

		const bool hasWideNumber = LeaderboardReplies::HasIntegerBeyond32Bits(response.GetBody());
		uint32_t rank = 0;
		uint32_t time = 0;
		std::string name;
		const char* dropReason = nullptr;
		if (true == hasWideNumber || false == LeaderboardReplies::ReadUnsigned32(reply["rank"], kMissingRank, rank))
		{
			dropReason = "rank out-of-range";
		}
		else if (false == LeaderboardReplies::ReadUnsigned32(reply["time"], 0, time))
		{
			dropReason = "time out-of-range";
		}
		else if (false == LeaderboardReplies::ReadText(reply["name"], kDefaultRankName, name))
		{
			dropReason = "name is not a text";
		}
		if (nullptr != dropReason)
		{
			// A reply with values that no rank can have gives no rank, like an error.
			Quorvel::Core::Debug::Log("\tRank Request Dropped: %s\n", dropReason);
			cache.rank = TrackManager::kRankUnavailable;
			return;
		}

		Quorvel::Core::Debug::Log("\tRank Request Received: %u [%u] - %s\n", rank, time, name.c_str());
		if (0 == rank)
		{
			cache.rank = TrackManager::kRankUnavailable;
			return;
		}
		cache.rank = rank;
		if (nullptr != callback)
		{
			callback(rank);
		}
	}

	//------------------------------------------------------------------------------------------ best times --//

	std::vector<TrackManager::TrackTime> CachedTimes(const TrackManager::LeaderboardCache& cache)
	{
		std::vector<TrackManager::TrackTime> times;
		for (size_t index = 0; index < kCachedTimesCount && 0 != cache.bestTimes[index].place; ++index)
		{
			times.push_back(cache.bestTimes[index]);
		}
		return times;
	}

	// Reads the received entries into new cache entries; false (with the reason) when one cannot be used.
	bool ReadTimes(const DynamicStructure& times, TrackManager::TrackTime (&entries)[kCachedTimesCount], size_t& entryCount,
		const char*& reason)
	{
		memset(entries, 0, sizeof(entries));
		entryCount = 0;
		for (size_t index = 0; index < kCachedTimesCount && index < times.ArraySize(); ++index)
		{
			const DynamicStructure& element = times[index];
			std::string name;
			std::string ghost;
			uint32_t time = 0;
			if (false == element.IsStructure() && false == element.IsNil())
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

			TrackManager::TrackTime& entry = entries[index];
			TrackManager::Local::CopyToField(entry.name, sizeof(entry.name), name);
			// Only a name that can name nothing but a file in the online ghosts directory is kept.
			if (true == LeaderboardReplies::IsValidGhostName(ghost))
			{
				TrackManager::Local::CopyToField(entry.ghost, sizeof(entry.ghost), ghost);
			}
			entry.time = time;
			entry.place = index + 1;
			++entryCount;
		}
		return true;
	}

	void HandleTimesReply(TrackManager::LeaderboardCache& cache,
		const std::function<void(const std::vector<TrackManager::TrackTime>&)>& callback, const Response& response)
	{
		bool isObject = false;
		const DynamicStructure reply = ParseOrNull(response, isObject);
		if (false == isObject)
		{
			Quorvel::Core::Debug::Log("\tScore Request Error: Likely a problem with API.\n");
		}

		bool isError = false;
		if (false == LeaderboardReplies::ReadFlag(reply["error"], false, isError))
		{
			Quorvel::Core::Debug::Log("\tScore Request Dropped: \"error\" is not a flag.\n");
			return;
		}
		if (true == isError)
		{
			Quorvel::Core::Debug::Log("\tScore Request Error: \"%s\"", MessageOf(reply).c_str());
			return;
		}

		const DynamicStructure& times = reply["times"];
		TrackManager::TrackTime entries[kCachedTimesCount];
		size_t entryCount = 0;
		const char* reason = "out-of-range";
		const bool hasWideNumber = (true == isObject) && (true == LeaderboardReplies::HasIntegerBeyond32Bits(response.GetBody()));
		if (true == hasWideNumber || false == ReadTimes(times, entries, entryCount, reason))
		{
			// The cached list and its fetch time stay as they were.
			Quorvel::Core::Debug::Log("\tScore Request Dropped: %s\n", reason);
			return;
		}

		cache.lastFetchTime = TrackManager::GetClockNanoseconds();
		Quorvel::Core::Debug::Log("\tScore Request Got: %d scores.\n", static_cast<int>(times.ArraySize()));

		// A shorter list replaces the whole cached one, so no stale entry is served from the cache later.
		memcpy(cache.bestTimes, entries, sizeof(entries));
		const std::vector<TrackManager::TrackTime> result(entries, entries + entryCount);
		if (nullptr != callback)
		{
			callback(result);
		}
	}

	//----------------------------------------------------------------------------------------------- ghosts --//

	void HandleGhostReply(const std::string& filepath, const std::function<void(const std::string&)>& callback,
		const std::string& ghostName, const Response& response)
	{
		if (200 != response.GetStatusCode())
		{
			Quorvel::Core::Debug::Log("Failed to download the ghost. Response: %d\n", response.GetStatusCode());
			return;
		}
		if (false == response.HasHeader(kFileTransferHeader))
		{
			Quorvel::Core::Debug::Log("Failed to download the ghost no header, body:\n%s\n", response.GetBody().c_str());
			return;
		}

		const std::vector<uint8_t>& body = response.GetBodyData();
		std::vector<uint8_t> ghost(kMaximumGhostSize);
		uLongf ghostSize = static_cast<uLongf>(ghost.size());
		const int result = (true == body.empty()) ? Z_DATA_ERROR : uncompress(ghost.data(), &ghostSize, body.data(), static_cast<uLong>(body.size()));
		if (Z_OK != result)
		{
			Quorvel::Core::Debug::Log("Failed to decompress the ghost file.\n");
			return;
		}

		const std::string ghostBytes(reinterpret_cast<const char*>(ghost.data()), static_cast<size_t>(ghostSize));
		if (Quorvel::Core::FileReplaceResult::Replaced != Quorvel::Core::ReplaceFileContents(filepath, ghostBytes, 0644))
		{
			Quorvel::Core::Debug::Log("Failed to save the downloaded ghost file: \"%s\".\n", filepath.c_str());
			return;
		}

		Quorvel::Core::Debug::Log("Downloaded and saved ghost file: \"%s\".", filepath.c_str());
		if (nullptr != callback)
		{
			callback(ghostName);
		}
	}

	//------------------------------------------------------------------------------------------------- post --//

	void HandlePostReply(const std::string& trackKey, uint32_t time, const Response& response)
	{
		bool isObject = false;
		const DynamicStructure reply = ParseOrNull(response, isObject);
		if (false == isObject)
		{
			Quorvel::Core::Debug::Log("Score Post Error: Likely a problem with API.\n");
		}

		bool isError = false;
		if (false == LeaderboardReplies::ReadFlag(reply["error"], false, isError))
		{
			Quorvel::Core::Debug::Log("Score Post Error: \"error\" is not a flag.\n");
			return;
		}
		if (true == isError)
		{
			Quorvel::Core::Debug::Log("Score Post Error: \"%s\"", MessageOf(reply).c_str());
			return;
		}

		Quorvel::Core::Debug::Log("Leaderboard score posted: %s with time %u on %s\n", TrackManager::GetPlayerName().c_str(), time,
			trackKey.c_str());
	}

	std::vector<uint8_t> ReadWholeFile(const std::string& filepath)
	{
		std::ifstream file(filepath.c_str(), std::ios::in | std::ios::binary);
		if (false == file.is_open())
		{
			return std::vector<uint8_t>();
		}
		return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void TrackManager::Local::LoadLeaderboardServer(const std::string& configurationFilepath)
{
	theLeaderboardServer = kDefaultLeaderboardServer;
	if (false == Quorvel::Core::DoesFileExist(configurationFilepath))
	{
		return;
	}

	DynamicStructure configuration;
	try
	{
		configuration = Quorvel::Core::LoadJsonFile(configurationFilepath);
	}
	catch (const std::exception&)
	{
		Quorvel::Core::Debug::Log("The runtime configuration \"%s\" is not JSON; the leaderboard server is \"%s\".\n",
			configurationFilepath.c_str(), kDefaultLeaderboardServer);
		return;
	}

	const DynamicStructure& server = (true == configuration.IsStructure()) ? configuration["leaderboard_server"] : DynamicStructure::NullValue;
	if (true == server.IsString() && false == server.AsString().empty())
	{
		theLeaderboardServer = server.AsString();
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
	LeaderboardCache* const cache = &Local::GetTracks()[TrackNumberToIndex(trackNumber)].leaderboard;
	if (kRankNotAskedYet == cache->rank)
	{
		const std::string address = Address("get_results.php", { { "gamename", kGameName }, { "machine", GetMachineIdentifier() }, { "track", TrackKey(trackNumber) }, { "track_version", kTrackVersion }, { "rank", "true" } });
		Quorvel::Core::Debug::Log("\tRequesting Player Rank: Making the Request.\n");
		Request request(address, true);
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

void TrackManager::RequestTrackTimes(int trackNumber, std::function<void(const std::vector<TrackTime>&)> callback)
{
	LeaderboardCache* const cache = &Local::GetTracks()[TrackNumberToIndex(trackNumber)].leaderboard;
	const int64_t now = GetClockNanoseconds();
	if (cache->lastFetchTime >= Local::SaturatingSubtract(now, kCacheLifeNanoseconds))
	{
		if (nullptr != callback)
		{
			callback(CachedTimes(*cache));
		}
		return;
	}

	// The rank is asked again together with the fresh list.
	cache->rank = kRankNotAskedYet;
	const std::string address = Address("get_results.php", { { "gamename", kGameName }, { "machine", GetMachineIdentifier() }, { "track", TrackKey(trackNumber) }, { "track_version", kTrackVersion } });
	Quorvel::Core::Debug::Log("\tScore Request Making the Request.\n");
	Request request(address, true);
	request.SendAsync([cache, callback](Response response) { HandleTimesReply(*cache, callback, response); });
}

void TrackManager::RequestOnlineGhost(const std::string& ghostName, std::function<void(const std::string&)> callback)
{
	qv_error_if(true == ghostName.empty(), "There is no onlineGhost to be requested.");
	if (true == ghostName.empty())
	{
		return;
	}
	if (false == LeaderboardReplies::IsValidGhostName(ghostName))
	{
		Quorvel::Core::Debug::Log("Refused to request a ghost whose name is not a plain name.\n");
		return;
	}

	const std::string filepath = GetOnlineGhostsDirectory() + ghostName + ".rec";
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
	request.SendAsync([filepath, callback, ghostName](Response response) { HandleGhostReply(filepath, callback, ghostName, response); });
}

void TrackManager::Local::PostNewBest(int trackNumber, uint32_t time, const std::string& ghostFilepath)
{
	const std::string trackKey = TrackKey(trackNumber);
	const std::string address = Address("post_result.php", { { "gamename", kGameName }, { "track", trackKey }, { "track_version", kTrackVersion }, { "machine", GetMachineIdentifier() }, { "username", GetPlayerName() }, { "time", Quorvel::Core::ToString(time) } });

	Request request(address, true);
	if (false == ghostFilepath.empty())
	{
		const std::vector<uint8_t> ghost = ReadWholeFile(ghostFilepath);
		if (false == ghost.empty())
		{
			// Sized for the worst case, so a ghost that does not shrink is sent whole.
			std::vector<uint8_t> compressed(compressBound(static_cast<uLong>(ghost.size())));
			uLongf compressedSize = static_cast<uLongf>(compressed.size());
			if (Z_OK == compress2(compressed.data(), &compressedSize, ghost.data(), static_cast<uLong>(ghost.size()), Z_DEFAULT_COMPRESSION))
			{
				request.SetFileContents(compressed.data(), compressedSize);
			}
		}
	}
	request.SendAsync([trackKey, time](Response response) { HandlePostReply(trackKey, time, response); });
}
