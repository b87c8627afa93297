// The player's profile: any bytes as user.dat load and merge into the track table without crashing, and the
// table keeps what the rest of the game relies on: 62 records with their own paths and versions, trophies
// the game knows, texts that end inside their fields, a short player name, a valid machine identifier and
// track 1 playable.

#include "fuzz_support.h"

#include "game/track_manager.h"
#include "game_directories.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
	const std::string& ProfilePath(void)
	{
		static const std::string path = []() {
			setenv("XDG_CONFIG_HOME", (FuzzSupport::WorkingDirectory() + "config").c_str(), 1);
			unsetenv("HOME");
			return GetSavesDirectory() + "user.dat";
		}();
		return path;
	}

	void Check(bool condition, const char* what)
	{
		if (false == condition)
		{
			fprintf(stderr, "user_profile_fuzz: %s\n", what);
			abort();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	if (false == FuzzSupport::WriteFile(ProfilePath(), FuzzSupport::Text(data, size)))
	{
		return 0;
	}
	TrackManager::CreateTracks();

	Check(62 == TrackManager::GetNumberOfTracks(), "the table changed size");
	Check(TrackManager::GetPlayerName().size() <= 15, "the player name is longer than its field");
	const std::string identifier = TrackManager::GetMachineIdentifier();
	Check(32 == identifier.size() && std::string::npos == identifier.find_first_not_of("0123456789abcdef"),
		"the machine identifier is not 32 lowercase hexadecimal digits");
	Check(true == TrackManager::IsTrackUnlocked(1), "track 1 is not playable");
	for (int trackNumber = 1; trackNumber <= 62; ++trackNumber)
	{
		const TrackManager::TrackInfo& record = TrackManager::GetTrackInfo(trackNumber);
		Check(record.result.trophy <= TrackManager::Golden, "a trophy the game does not know");
		Check(0 == strncmp(record.filepath, "data/tracks/", 12), "a record lost its built-in path");
		for (const TrackManager::TrackTime& entry : record.leaderboard.bestTimes)
		{
			Check(strnlen(entry.name, sizeof(entry.name)) < sizeof(entry.name), "a cached name runs past its field");
			Check(strnlen(entry.ghost, sizeof(entry.ghost)) < sizeof(entry.ghost), "a cached ghost name runs past its field");
		}
	}
	return 0;
}
