/*
 * Holds the process-wide track records in theTracks, built from the static table by CreateTracks,
 * which also loads the leaderboard server settings and the user profile and then unlocks the first
 * track. Every per-track accessor maps a 1-based track number to an index through
 * TrackNumberToIndex, so CreateTracks must run first. CompleteTrack updates the trophy, last time
 * and best time. On a new best, it ages the leaderboard cache and posts the best, then unlocks the
 * next track. The clock that leaderboard cache ages are measured against can be replaced through
 * SetClock.
 */
#include "game/track_manager.h"
#include "game/track_manager_local.h"
#include "game/game_version.h"

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_string.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

namespace
{
	// One row of the built-in table. The stem becomes the filepath "data/tracks/<stem>.trk", which
	// GetTrackStem turns back into the stem.
	struct BuiltInTrack
	{
		const char* stem;
		const char* title;
		uint32_t version;
		uint32_t goldTime;
		uint32_t silverTime;
		uint32_t bronzeTime;
	};

	// Medal times in milliseconds; gold < silver < bronze on every track, which the medal rule relies on.
	const BuiltInTrack kBuiltInTracks[] = {
		{ "easy_does_it", "Easy Does It", 2, 4000, 4750, 5500 },
		{ "conefusing", "Conefusing", 1, 11000, 13000, 20000 },
		{ "steady_state_driving", "Steady State Driving", 1, 16000, 19250, 25000 },
		{ "speed_up", "Speed Up", 1, 20250, 24000, 30000 },
		{ "chicane", "Chicane", 1, 6250, 7500, 10000 },
		{ "squiggles_for_giggles", "Squiggles for Giggles", 2, 6500, 7800, 10000 },
		{ "hay_is_for_horses", "Hay is for Horses", 1, 7000, 8500, 10000 },
		{ "conetastic", "Conetastic", 1, 9750, 11500, 15000 },
		{ "getting_pushed", "Getting Pushed", 1, 10750, 13000, 15000 },
		{ "slaboom", "Slaboom", 1, 5750, 6900, 8000 },
		{ "leaking_oil", "Leaking Oil", 1, 8500, 10250, 12000 },
		{ "speed_bump", "Speed Bump", 1, 10500, 12500, 14500 },
		{ "easy_right", "Easy Right", 1, 4500, 5500, 6250 },
		{ "spiked_punch", "Spiked Punch", 1, 13750, 16500, 19000 },
		{ "merry_go_round", "Merry Go Round", 1, 13250, 15750, 18250 },
		{ "swiss_cheese", "Swiss Cheese", 1, 13370, 16000, 18500 },
		{ "down_under", "Down Under", 1, 11750, 14000, 16250 },
		{ "loopy_boomer", "Loopy Boomer", 1, 14000, 16500, 19250 },
		{ "blast_off", "Blast Off", 1, 9750, 11500, 13500 },
		{ "new_clear_boom", "New Clear Boom", 1, 6750, 8000, 9500 },
		{ "not_so_fast", "Not So Fast", 1, 7000, 8500, 9750 },
		{ "your_turn_to_roll", "Your Turn to Roll", 1, 13750, 16500, 19000 },
		{ "school_zone", "School Zone", 1, 12750, 15000, 18000 },
		{ "do_not_donut", "Do Not Donut", 1, 18750, 22250, 25750 },
		{ "cone_spiracy", "Cone Spiracy", 1, 19250, 22750, 26500 },
		{ "royal_oil", "Royal Oil", 1, 6250, 7250, 8500 },
		{ "have_a_crate_day", "Have a Crate Day", 1, 15500, 18500, 21500 },
		{ "tired_nuke", "Tired Nuke", 1, 15500, 18500, 21500 },
		{ "high_speed_hill", "High Speed Hill", 1, 13750, 16500, 19250 },
		{ "boomer_botto", "Boomer Botto", 1, 10500, 12500, 14500 },
		{ "mind_the_gaps", "Mind the Gaps", 1, 16250, 19250, 22500 },
		{ "dusty_harrier", "Dusty Harrier", 1, 7500, 9000, 10500 },
		{ "have_a_blast", "Have A Blast", 1, 12250, 14500, 17000 },
		{ "leap_of_faith", "Leap of Faith", 1, 13250, 15750, 18500 },
		{ "tear_drop", "Tear Drop", 1, 16250, 19250, 22250 },
		{ "box_cutter", "Box Cutter", 1, 18500, 22000, 25500 },
		{ "box_breaker", "Box Breaker", 1, 9500, 11500, 13250 },
		{ "construction_zone", "Construction Zone", 1, 17500, 20750, 24000 },
		{ "the_noodle", "The Noodle", 1, 16500, 19500, 22750 },
		{ "cannon_ball", "Cannon... Ball!", 1, 8250, 9750, 11500 },
		{ "dodge_ball", "Dodge Ball", 1, 24000, 28750, 33250 },
		{ "the_hot_box", "The Hot Box", 1, 16000, 19000, 22000 },
		{ "penalty_box", "Penalty Box", 1, 18000, 21500, 25000 },
		{ "sky_high", "Sky High", 1, 25000, 25500, 30000 },
		{ "slip_and_slide", "Slip and Slide", 1, 9250, 11000, 12750 },
		{ "flipping_boxes", "Flipping Boxes", 1, 19000, 22500, 26250 },
		{ "banana_split", "Banana Split", 1, 8000, 9500, 11000 },
		{ "chain_reaction", "chain_reaction", 1, 13000, 15500, 18000 },
		{ "lost", "Lost", 1, 12000, 14250, 16500 },
		{ "wide_open", "Wide Open", 1, 14250, 17000, 19500 },
		{ "cannonball_run", "Cannonball Run", 1, 6750, 8000, 9500 },
		{ "mince_raft", "Mince Raft", 1, 11000, 13250, 15500 },
		{ "highway_minetance", "Highway Minetance", 1, 14750, 17500, 20500 },
		{ "robo_blast", "Robo Blast", 1, 11750, 14000, 16250 },
		{ "doominos", "Doominos", 1, 14250, 17000, 19750 },
		{ "ok_boomer", "Ok Boomer", 1, 15900, 18900, 21900 },
		{ "hard_right", "Hard Right", 1, 4600, 5500, 6250 },
		{ "merry_go_round_2", "WIP: Merry Go Round 2", 1, 30000, 32000, 33000 },
		{ "Dravnik_20191206_03", "WIP: Speedy Hills", 1, 30000, 32000, 33000 },
		{ "criss_cross_bang", "WIP: Criss Cross Bang", 1, 30000, 32000, 33000 },
		{ "ormlet_the_tower", "Bonus: The Tower", 1, 60000, 75000, 90000 },
		{ "bonus_where_do_i_go", "Bonus: Where Do I Go?", 1, 95000, 113000, 131000 },
	};

	const int64_t kNanosecondsPerSecond = 1000000000;
	// A new cache's fetch time is set this far in the past, so it counts as stale at once.
	const int64_t kNewCacheAge = 7200 * kNanosecondsPerSecond;
	// A new best pushes the fetch time past the 300 s cache life, so the next requests go to the server.
	const int64_t kNewBestCacheAge = 305 * kNanosecondsPerSecond;
	const char* const kRuntimeConfigurationFilepath = "data/runtime_configuration.json";

	// Shared with the rest of the track manager through Local::GetTracks. It is filled once and
	// afterwards only overwritten in place.
	std::vector<TrackManager::TrackInfo> theTracks;
	// Set only by UnlockNextTrack when it is called past the last track; nothing in this file sets
	// it back to false.
	bool theGameCompleted = false;
	// While this is null, GetClockNanoseconds uses the system clock.
	TrackManager::ClockFunction theClock = nullptr;

	int64_t SystemClockNanoseconds(void)
	{
		return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
	}

	// The whole record is zeroed first, so character fields are NUL-padded. TrackResult() gives no
	// best time and the Locked trophy, and the cache starts stale.
	TrackManager::TrackInfo BuiltInRecord(const BuiltInTrack& track)
	{
		TrackManager::TrackInfo record;
		memset(static_cast<void*>(&record), 0, sizeof(record));
		TrackManager::Local::CopyToField(record.filepath, sizeof(record.filepath), std::string("data/tracks/") + track.stem + ".trk");
		TrackManager::Local::CopyToField(record.title, sizeof(record.title), track.title);
		record.version = track.version;
		record.goldTime = track.goldTime;
		record.silverTime = track.silverTime;
		record.bronzeTime = track.bronzeTime;
		record.result = TrackManager::TrackResult();
		record.leaderboard = TrackManager::NewLeaderboardCache();
		return record;
	}

	// An out-of-range number falls back to the first record, because TrackNumberToIndex returns 0
	// after calling qv_error.
	TrackManager::TrackInfo& RecordOf(int trackNumber)
	{
		return theTracks[TrackManager::TrackNumberToIndex(trackNumber)];
	}
}

//--------------------------------------------------------------------------------------------------------------------//

TrackManager::TrackResult::TrackResult(void) :
	bestTime(0),
	lastTime(0),
	trophy(Locked),
	reserved()
{
}

// Only raises the trophy: an award that is equal to or below the current one leaves the trophy
// unchanged.
void TrackManager::TrackResult::AwardTrophy(Trophy awarded)
{
	if (awarded > trophy)
	{
		trophy = awarded;
	}
}

TrackManager::LeaderboardCache TrackManager::NewLeaderboardCache(void)
{
	LeaderboardCache cache;
	memset(&cache, 0, sizeof(cache));
	// Saturating, so a clock value near the int64 minimum does not overflow. For example, a clock
	// at 10000 s gives a fetch time of 2800 s.
	cache.lastFetchTime = Local::SaturatingSubtract(GetClockNanoseconds(), kNewCacheAge);
	return cache;
}

//--------------------------------------------------------------------------------------------------------------------//

std::vector<TrackManager::TrackInfo>& TrackManager::Local::GetTracks(void)
{
	return theTracks;
}

int64_t TrackManager::Local::SaturatingSubtract(int64_t a, int64_t b)
{
	int64_t result = 0;
	// For example, a = min + 1 and b = 5 overflows and gives min, while an overflow with b <= 0
	// gives max.
	if (true == __builtin_sub_overflow(a, b, &result))
	{
		return (b > 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
	}
	return result;
}

void TrackManager::Local::CopyToField(char* field, size_t fieldSize, const std::string& text)
{
	// Zero-fills and then copies at most fieldSize - 1 bytes, so the field always ends in a NUL
	// and fieldSize must be at least 1. For example, "abcdef" into 4 bytes gives "abc".
	memset(field, 0, fieldSize);
	memcpy(field, text.data(), std::min(text.size(), fieldSize - 1));
}

std::string TrackManager::Local::FieldText(const char* field, size_t fieldSize)
{
	// Stops at the first NUL, or at fieldSize when there is none, so reading never runs past the
	// field.
	return std::string(field, strnlen(field, fieldSize));
}

//--------------------------------------------------------------------------------------------------------------------//

void TrackManager::CreateTracks(void)
{
	const size_t trackCount = sizeof(kBuiltInTracks) / sizeof(kBuiltInTracks[0]);
	// The first call fills the list. Later calls rely on it already holding trackCount records.
	if (true == theTracks.empty())
	{
		theTracks.reserve(trackCount);
		for (const BuiltInTrack& track : kBuiltInTracks)
		{
			theTracks.push_back(BuiltInRecord(track));
		}
	}
	else
	{
		// Pointers into the records may be held by requests still in flight: overwrite, never reallocate.
		for (size_t index = 0; index < trackCount; ++index)
		{
			theTracks[index] = BuiltInRecord(kBuiltInTracks[index]);
		}
	}

	Local::LoadLeaderboardServer(kRuntimeConfigurationFilepath);
	LoadUserProfile();

	// The first track is unlocked even if the loaded profile left it Locked. A higher trophy is
	// kept.
	if (Locked == theTracks[0].result.trophy)
	{
		theTracks[0].result.trophy = Unlocked;
	}
}

size_t TrackManager::GetNumberOfTracks(void)
{
	return theTracks.size();
}

size_t TrackManager::TrackNumberToIndex(int trackNumber)
{
	// For example, track 1 maps to index 0, while 0 or size + 1 calls qv_error and gives 0.
	if (trackNumber < 1 || static_cast<size_t>(trackNumber) > theTracks.size())
	{
		qv_error("Invalid trackNumber found... This would create an invalid trackIndex.");
		return 0;
	}
	return static_cast<size_t>(trackNumber - 1);
}

std::string TrackManager::GetTrackFilepath(int trackNumber)
{
	const TrackInfo& record = RecordOf(trackNumber);
	return Local::FieldText(record.filepath, sizeof(record.filepath));
}

std::string TrackManager::GetTrackStem(int trackNumber)
{
	const std::string filepath = GetTrackFilepath(trackNumber);
	// For example, "data/tracks/easy_does_it.trk" gives "easy_does_it". The cut is made at the
	// first '.', so "a.b.trk" gives "a".
	const size_t lastSlash = filepath.rfind('/');
	const std::string filename = (std::string::npos == lastSlash) ? filepath : filepath.substr(lastSlash + 1);
	return filename.substr(0, filename.find('.'));
}

std::string TrackManager::GetTrackTitle(int trackNumber)
{
	const TrackInfo& record = RecordOf(trackNumber);
	return Local::FieldText(record.title, sizeof(record.title));
}

uint32_t TrackManager::GetBestTime(int trackNumber)
{
	return RecordOf(trackNumber).result.bestTime;
}

TrackManager::Trophy TrackManager::GetTrophy(int trackNumber)
{
	return RecordOf(trackNumber).result.trophy;
}

uint32_t TrackManager::GetTrophyTime(int trackNumber, Trophy trophy)
{
	const TrackInfo& record = RecordOf(trackNumber);
	switch (trophy)
	{
	case Golden: return record.goldTime;
	case Silver: return record.silverTime;
	case Bronze: return record.bronzeTime;
	// Only the three medals have times. Any other trophy calls qv_error and gives 0.
	default:
		qv_error("The trophy was not Golden, Silver or Bronze as expected.");
		return 0;
	}
}

bool TrackManager::IsTrackUnlocked(int trackNumber)
{
	return Locked != GetTrophy(trackNumber);
}

bool TrackManager::IsTrackCompleted(int trackNumber)
{
	// True for any trophy above Unlocked, medals included.
	return GetTrophy(trackNumber) > Unlocked;
}

const TrackManager::TrackInfo& TrackManager::GetTrackInfo(int trackNumber)
{
	return RecordOf(trackNumber);
}

int TrackManager::GetNextTrackNumber(int trackNumber)
{
	// With N tracks, track N-1 gives N and track N gives -1.
	return (trackNumber <= static_cast<int>(theTracks.size()) - 1) ? trackNumber + 1 : -1;
}

int TrackManager::UnlockNextTrack(int trackNumber)
{
	// Past the last track, the game is marked completed and nothing is unlocked.
	if (trackNumber > static_cast<int>(theTracks.size()) - 1)
	{
		theGameCompleted = true;
		return -1;
	}

	TrackInfo& next = RecordOf(trackNumber + 1);
	// Only a Locked track is raised, so a trophy already earned is kept.
	if (Locked == next.result.trophy)
	{
		next.result.trophy = Unlocked;
	}
	return trackNumber + 1;
}

bool TrackManager::IsGameCompleted(void)
{
	return theGameCompleted;
}

void TrackManager::CompleteTrack(int trackNumber, const unsigned int& time, const std::string& ghostFilepath)
{
	TrackInfo& record = RecordOf(trackNumber);
	record.result.AwardTrophy(Completed);
	record.result.lastTime = time;

	// Each medal time is inclusive.
	if (time <= record.goldTime)
	{
		record.result.AwardTrophy(Golden);
	}
	else if (time <= record.silverTime)
	{
		record.result.AwardTrophy(Silver);
	}
	else if (time <= record.bronzeTime)
	{
		record.result.AwardTrophy(Bronze);
	}

	// A time of 0 never counts as a best: 0 is the "no best yet" mark.
	const bool isNewBest = (0 != time) && (0 == record.result.bestTime || time < record.result.bestTime);
	if (true == isNewBest)
	{
		record.result.bestTime = time;
		// For example, a cache fetched just now then looks 305 s old.
		record.leaderboard.lastFetchTime = Local::SaturatingSubtract(record.leaderboard.lastFetchTime, kNewBestCacheAge);
		// The stored rank no longer matches the new best, so it is marked as not yet asked.
		record.leaderboard.rank = kRankNotAskedYet;
		Local::PostNewBest(trackNumber, time, ghostFilepath);
	}

	// The next track is unlocked whether or not a medal or a new best was earned.
	UnlockNextTrack(trackNumber);
}

std::string TrackManager::GetLeaderboardTrackPrefix(void)
{
	// For example, version text "v" gives "v_track_".
	return GetGameVersionString() + "_track_";
}

//--------------------------------------------------------------------------------------------------------------------//

void TrackManager::SetClock(ClockFunction clock)
{
	theClock = clock;
}

int64_t TrackManager::GetClockNanoseconds(void)
{
	// With no clock set, this is wall-clock time in nanoseconds since the epoch.
	return (nullptr == theClock) ? SystemClockNanoseconds() : theClock();
}
