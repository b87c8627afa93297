#ifndef Skidrift_TrackManager_h
#define Skidrift_TrackManager_h

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// The table of built-in tracks with the player's results on each, the player's profile (user.dat) and the
// exchange of times and ghosts with the leaderboard service. Free functions over process-wide state; every
// track is addressed by its 1-based track number. Main thread only: leaderboard replies are handled during
// the frame's network update.
namespace TrackManager
{

	// Both the unlock state and the medal of a track; a higher value is a better result.
	enum Trophy : uint8_t
	{
		Locked = 0,
		Unlocked = 1,
		Completed = 2,
		Bronze = 3,
		Silver = 4,
		Golden = 5,
	};

	// One leaderboard entry. Stored in the profile file, so the layout is a file format.
	struct TrackTime
	{
		char name[64]; // NUL-terminated, at most 63 characters.
		char ghost[32]; // the ghost's name on the server, NUL-terminated; empty when the entry has none.
		uint32_t time; // milliseconds
		uint32_t reserved;
		uint64_t place; // 1-based position in the received list; 0 marks an empty entry.
	};
	static_assert(sizeof(TrackTime) == 112, "TrackTime is stored in user.dat as 112 bytes.");

	// The player's results on a track.
	struct TrackResult
	{
		uint32_t bestTime; // milliseconds; 0 means no best time yet.
		uint32_t lastTime; // milliseconds of the most recent finish.
		Trophy trophy;
		uint8_t reserved[7];

		TrackResult(void);

		// Raises the trophy to the given one when that is better; a trophy is never lowered.
		void AwardTrophy(Trophy awarded);
	};
	static_assert(sizeof(TrackResult) == 16, "TrackResult is stored in user.dat as 16 bytes.");

	// The last answers of the leaderboard for a track, saved with the profile.
	struct LeaderboardCache
	{
		int64_t lastFetchTime; // system clock in nanoseconds since the Unix epoch.
		TrackTime bestTimes[10];
		uint32_t rank; // 0: not asked yet; 0xFFFFFFFF: the last answer gave no rank.
		uint32_t reserved;
	};
	static_assert(sizeof(LeaderboardCache) == 1136, "LeaderboardCache is stored in user.dat as 1136 bytes.");

	// One track record, stored byte for byte in user.dat.
	struct TrackInfo
	{
		char filepath[256]; // NUL-terminated and NUL-filled; identifies the track when a profile is merged.
		char title[64];
		uint32_t version;
		uint32_t goldTime;
		uint32_t silverTime;
		uint32_t bronzeTime;
		TrackResult result;
		LeaderboardCache leaderboard;
	};
	static_assert(sizeof(TrackInfo) == 1488, "TrackInfo is stored in user.dat as 1488 bytes.");
	static_assert(std::is_trivially_copyable<TrackInfo>::value, "TrackInfo is read and written as plain bytes.");

	const uint32_t kRankNotAskedYet = 0;
	const uint32_t kRankUnavailable = 0xFFFFFFFF;

	// An empty cache whose fetch time lies two hours back, so that the first request goes to the server.
	LeaderboardCache NewLeaderboardCache(void);

	// Builds the table of built-in tracks, reads the leaderboard address, merges the saved profile and makes
	// sure track 1 is playable. Called once at start-up; calling it again rebuilds the records in place, so
	// pointers into them stay valid.
	void CreateTracks(void);

	size_t GetNumberOfTracks(void);

	// trackNumber - 1; a number outside the table is reported and gives 0.
	size_t TrackNumberToIndex(int trackNumber);

	std::string GetTrackFilepath(int trackNumber);
	std::string GetTrackStem(int trackNumber);
	std::string GetTrackTitle(int trackNumber);
	uint32_t GetBestTime(int trackNumber);
	Trophy GetTrophy(int trackNumber);

	// The medal time for Golden, Silver or Bronze; any other trophy is reported and gives 0.
	uint32_t GetTrophyTime(int trackNumber, Trophy trophy);

	bool IsTrackUnlocked(int trackNumber);
	bool IsTrackCompleted(int trackNumber);

	// The whole record, for showing results and the cached leaderboard answers.
	const TrackInfo& GetTrackInfo(int trackNumber);

	// trackNumber + 1, or -1 after the last track. Changes nothing.
	int GetNextTrackNumber(int trackNumber);

	// Unlocks the track after this one and returns its number; after the last track it marks the game
	// completed and returns -1.
	int UnlockNextTrack(int trackNumber);

	// Set by the first finish of the last track in this process; never saved.
	bool IsGameCompleted(void);

	// Records a finish: trophy, last time, a new best (posted to the leaderboard with the ghost file, which
	// may be empty for none) and the unlock of the next track. The caller saves the profile afterwards.
	void CompleteTrack(int trackNumber, const unsigned int& time, const std::string& ghostFilepath);

	// The version text followed by "_track_"; the leaderboard key of track n is this and n in decimal.
	std::string GetLeaderboardTrackPrefix(void);

	//---------------------------------------------------------------------------------------------- profile --//

	// Writes user.dat in the saves directory (owner-only permissions), replacing the previous file only once
	// the new one is complete. False, after a log line, when it could not be written; the old file stays.
	bool SaveUserProfile(void);

	// Reads user.dat and merges it into the table. A missing file is a first run.
	void LoadUserProfile(void);

	// Copies the results of the loaded records onto the built-in records with the same file path and then
	// makes every track below a playable one, and the one after the best finished, playable.
	void MergeUserProfile(const std::vector<TrackInfo>& loaded);

	std::string GetPlayerName(void);

	// Stores the first 15 characters of a valid name, or the default name for an invalid one. Not saved here.
	void SetPlayerName(const std::string& name);

	// The 32 lowercase hexadecimal digits that stand for this installation on the leaderboard.
	std::string GetMachineIdentifier(void);

	//------------------------------------------------------------------------------------------ leaderboard --//

	// The service's base address, from "leaderboard_server" in data/runtime_configuration.json, ending in '/'.
	const std::string& GetLeaderboardServer(void);

	// The player's rank on the track: at once from the cache or later from the service; never while the last
	// answer gave no rank. A request that fails outright leaves the rank as it was, to be asked again.
	void RequestTrackRank(int trackNumber, std::function<void(unsigned int)> callback);

	// Up to 10 best times of the track in server order: from the cache when fetched within the last 300 s,
	// else later from the service. Not called when the service answers with an error. A request that fails
	// outright (no answer, or a status other than 200) is no answer: the cached list, its fetch time and the
	// rank stay as they were, and failed (when given) is called instead.
	void RequestTrackTimes(int trackNumber, std::function<void(const std::vector<TrackTime>&)> callback,
		std::function<void(void)> failed = nullptr);

	// Makes sure the named ghost is in the online ghosts directory, then calls back with the name. When the name
	// is refused or the download or its saving fails, failed (when given) is called with the name instead.
	void RequestOnlineGhost(const std::string& ghostName, std::function<void(const std::string&)> callback,
		std::function<void(const std::string&)> failed = nullptr);

	// The clock that the leaderboard cache ages by: nanoseconds of the system clock since the Unix epoch. A
	// replacement lets tests drive the cache's age by hand; null restores the system clock.
	typedef int64_t (*ClockFunction)(void);
	void SetClock(ClockFunction clock);
	int64_t GetClockNanoseconds(void);

} //namespace TrackManager

#endif /* Skidrift_TrackManager_h */
