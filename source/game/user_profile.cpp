// The player's profile, user.dat: version 3, the player name, the machine identifier, the record count and
// the track records, little-endian and without gaps.

#include "game/track_manager.h"
#include "game/track_manager_local.h"
#include "game/game_version.h"
#include "game/record_files.h"
#include "core/utilities.h"
#include "game_directories.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_file_replace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace
{
	const uint64_t kProfileVersion = 3;
	const size_t kNameSize = 16;
	const size_t kMachineIdentifierSize = 33;
	const size_t kHeaderSize = 8 + kNameSize + kMachineIdentifierSize + 8;
	static_assert(65 == kHeaderSize, "The records of user.dat start at byte 65.");

	const char kDefaultPlayerName[kNameSize] = "FleetHeron";

	struct PlayerIdentity
	{
		char name[kNameSize];
		char machineIdentifier[kMachineIdentifierSize];

		PlayerIdentity(void)
		{
			memcpy(name, kDefaultPlayerName, kNameSize);
			TrackManager::Local::CopyToField(machineIdentifier, kMachineIdentifierSize, GenerateRandomIdentifier());
		}
	};

	// Filled before the game starts: the default name and a fresh identifier, until a profile replaces them.
	PlayerIdentity thePlayer;

	std::string ProfileFilepath(void)
	{
		return GetSavesDirectory() + "user.dat";
	}

	void AppendLittleEndian(std::vector<unsigned char>& bytes, uint64_t value)
	{
		for (int byteIndex = 0; byteIndex < 8; ++byteIndex)
		{
			bytes.push_back(static_cast<unsigned char>(value >> (8 * byteIndex)));
		}
	}

	uint64_t ReadLittleEndian(const unsigned char* bytes)
	{
		uint64_t value = 0;
		for (int byteIndex = 7; byteIndex >= 0; --byteIndex)
		{
			value = (value << 8) | bytes[byteIndex];
		}
		return value;
	}

	// A stored record as the file should hold it: reserved bytes zero.
	TrackManager::TrackInfo RecordForSaving(const TrackManager::TrackInfo& record)
	{
		TrackManager::TrackInfo saved = record;
		memset(saved.result.reserved, 0, sizeof(saved.result.reserved));
		saved.leaderboard.reserved = 0;
		for (TrackManager::TrackTime& entry : saved.leaderboard.bestTimes)
		{
			entry.reserved = 0;
		}
		return saved;
	}

	// Texts from the file end inside their fields, whatever the file holds.
	void TerminateTexts(TrackManager::LeaderboardCache& cache)
	{
		for (TrackManager::TrackTime& entry : cache.bestTimes)
		{
			entry.name[sizeof(entry.name) - 1] = 0;
			entry.ghost[sizeof(entry.ghost) - 1] = 0;
		}
	}

	bool IsKnownTrophy(uint8_t trophy)
	{
		return trophy <= TrackManager::Golden;
	}

	// A profile that does not load whole is moved aside, replacing an older such copy, before any save can
	// write over what the player had.
	void KeepDamagedProfile(const std::string& filepath)
	{
		const std::string keptPath = filepath + ".damaged";
		if (0 == rename(filepath.c_str(), keptPath.c_str()))
		{
			Quorvel::Core::Debug::Log("The user profile \"%s\" did not load whole; it is kept as \"%s\".\n", filepath.c_str(), keptPath.c_str());
		}
		else
		{
			Quorvel::Core::Debug::Log("The user profile \"%s\" did not load whole and could not be kept as \"%s\".\n", filepath.c_str(),
				keptPath.c_str());
		}
	}
}

//--------------------------------------------------------------------------------------------------------------------//

bool TrackManager::SaveUserProfile(void)
{
	const std::vector<TrackInfo>& tracks = Local::GetTracks();

	std::vector<unsigned char> bytes;
	bytes.reserve(kHeaderSize + tracks.size() * sizeof(TrackInfo));
	AppendLittleEndian(bytes, kProfileVersion);
	bytes.insert(bytes.end(), thePlayer.name, thePlayer.name + kNameSize);
	bytes.insert(bytes.end(), thePlayer.machineIdentifier, thePlayer.machineIdentifier + kMachineIdentifierSize);
	AppendLittleEndian(bytes, tracks.size());
	for (const TrackInfo& record : tracks)
	{
		const TrackInfo saved = RecordForSaving(record);
		const unsigned char* const recordBytes = reinterpret_cast<const unsigned char*>(&saved);
		bytes.insert(bytes.end(), recordBytes, recordBytes + sizeof(saved));
	}

	// The profile names this installation on the leaderboard: only its owner may read it.
	const std::string filepath = ProfileFilepath();
	const std::string contents(bytes.begin(), bytes.end());
	if (Quorvel::Core::FileReplaceResult::Replaced != Quorvel::Core::ReplaceFileContents(filepath, contents, 0600))
	{
		Quorvel::Core::Debug::Log("Failed to save the user profile at: \"%s\"; the previous file is kept.\n", filepath.c_str());
		return false;
	}
	return true;
}

void TrackManager::LoadUserProfile(void)
{
	std::ifstream file(ProfileFilepath().c_str(), std::ios::in | std::ios::binary);
	if (false == file.is_open())
	{
		return;
	}

	file.seekg(0, std::ios::end);
	const std::streamoff fileSize = file.tellg();
	file.seekg(0, std::ios::beg);

	unsigned char header[kHeaderSize] = {};
	file.read(reinterpret_cast<char*>(header), kHeaderSize);
	const size_t headerRead = static_cast<size_t>(file.gcount());

	const uint64_t version = ReadLittleEndian(header);
	if (kProfileVersion != version)
	{
		Quorvel::Core::Debug::Log("Error: Unable to load the user profile information, wrong file version: %d expected %d.",
			static_cast<int>(version), static_cast<int>(kProfileVersion));
		KeepDamagedProfile(ProfileFilepath());
		return;
	}
	if (headerRead < kHeaderSize)
	{
		Quorvel::Core::Debug::Log("Error: Unable to load the user profile information, the file ends inside its header.\n");
		KeepDamagedProfile(ProfileFilepath());
		return;
	}

	// The name ends inside its field and is NUL-filled behind its end, whatever the file held.
	Local::CopyToField(thePlayer.name, kNameSize, Local::FieldText(reinterpret_cast<const char*>(header + 8), kNameSize));

	char storedIdentifier[kMachineIdentifierSize];
	memcpy(storedIdentifier, header + 8 + kNameSize, kMachineIdentifierSize);
	storedIdentifier[kMachineIdentifierSize - 1] = 0;
	const std::string identifier = Local::FieldText(storedIdentifier, kMachineIdentifierSize);
	if (true == RecordFiles::IsValidMachineIdentifier(identifier))
	{
		Local::CopyToField(thePlayer.machineIdentifier, kMachineIdentifierSize, identifier);
	}
	else
	{
		// Something else stood in the identifier's place: this installation gets a new one.
		Quorvel::Core::Debug::Log("The user profile's machine identifier is damaged; a new one is used.\n");
		Local::CopyToField(thePlayer.machineIdentifier, kMachineIdentifierSize, GenerateRandomIdentifier());
	}

	// The count is not trusted beyond the bytes the file holds: records past its end would be all zero and
	// match no track, so they need no memory.
	const uint64_t recordCount = ReadLittleEndian(header + 8 + kNameSize + kMachineIdentifierSize);
	const uint64_t bytesLeft = (fileSize > static_cast<std::streamoff>(kHeaderSize)) ? static_cast<uint64_t>(fileSize) - kHeaderSize : 0;
	const uint64_t recordsPresent = (bytesLeft + sizeof(TrackInfo) - 1) / sizeof(TrackInfo);
	std::vector<TrackInfo> loaded(static_cast<size_t>(std::min(recordCount, recordsPresent)));
	if (false == loaded.empty())
	{
		memset(static_cast<void*>(loaded.data()), 0, loaded.size() * sizeof(TrackInfo));
		file.read(reinterpret_cast<char*>(loaded.data()), static_cast<std::streamsize>(loaded.size() * sizeof(TrackInfo)));
	}
	file.close();

	// A file cut inside its records still gives what it holds, but the next save would drop the rest.
	if (bytesLeft / sizeof(TrackInfo) < recordCount)
	{
		Quorvel::Core::Debug::Log("Error: The user profile ends before its %llu records.\n", static_cast<unsigned long long>(recordCount));
		KeepDamagedProfile(ProfileFilepath());
	}

	MergeUserProfile(loaded);
}

void TrackManager::MergeUserProfile(const std::vector<TrackInfo>& loaded)
{
	std::vector<TrackInfo>& tracks = Local::GetTracks();
	const size_t trackCount = tracks.size();
	if (0 == trackCount)
	{
		return;
	}

	for (size_t loadedIndex = 0; loadedIndex < loaded.size(); ++loadedIndex)
	{
		const TrackInfo& stored = loaded[loadedIndex];
		const std::string storedPath = Local::FieldText(stored.filepath, sizeof(stored.filepath));

		// A profile of this game holds the records in table order, so the search starts at the same index.
		const size_t first = (loadedIndex < trackCount) ? loadedIndex : 0;
		TrackInfo* match = nullptr;
		for (size_t step = 0; step < trackCount && nullptr == match; ++step)
		{
			TrackInfo& candidate = tracks[(first + step) % trackCount];
			if (Local::FieldText(candidate.filepath, sizeof(candidate.filepath)) == storedPath)
			{
				match = &candidate;
			}
		}
		if (nullptr == match)
		{
			continue;
		}

		// A trophy value the game never writes marks a damaged record: its trophy is not taken.
		if (true == IsKnownTrophy(stored.result.trophy))
		{
			match->result.trophy = stored.result.trophy;
		}
		if (match->version == stored.version)
		{
			match->result.bestTime = stored.result.bestTime;
			match->result.lastTime = stored.result.lastTime;
			match->leaderboard = stored.leaderboard;
			TerminateTexts(match->leaderboard);
		}
		else
		{
			match->result.bestTime = 0;
			match->result.lastTime = 0;
			match->leaderboard = NewLeaderboardCache();
		}
	}

	// Every track below a playable one is playable; index 0 is handled below.
	const int kNone = -1;
	int best = kNone;
	bool seen = false;
	for (size_t index = trackCount - 1; index >= 1; --index)
	{
		TrackResult& result = tracks[index].result;
		if (Locked != result.trophy)
		{
			seen = true;
			if (kNone == best && result.trophy > Unlocked)
			{
				best = static_cast<int>(index);
				Quorvel::Core::Debug::Log("best completion: %d", best);
			}
		}
		else if (true == seen)
		{
			result.trophy = Unlocked;
		}
	}

	if (kNone == best && tracks[0].result.trophy > Unlocked)
	{
		best = 0;
	}

	// The track after the best finished one is playable.
	const size_t lastToUnlock = (kNone == best) ? 0 : std::min(static_cast<size_t>(best) + 1, trackCount - 1);
	for (size_t index = 0; index <= lastToUnlock; ++index)
	{
		if (Locked == tracks[index].result.trophy)
		{
			tracks[index].result.trophy = Unlocked;
		}
	}
}

std::string TrackManager::GetPlayerName(void)
{
	return Local::FieldText(thePlayer.name, kNameSize);
}

void TrackManager::SetPlayerName(const std::string& name)
{
	if (true == IsValidPlayerName(name))
	{
		Local::CopyToField(thePlayer.name, kNameSize, name);
	}
	else
	{
		memcpy(thePlayer.name, kDefaultPlayerName, kNameSize);
	}
}

std::string TrackManager::GetMachineIdentifier(void)
{
	return Local::FieldText(thePlayer.machineIdentifier, kMachineIdentifierSize);
}
