#ifndef Skidrift_TrackManagerLocal_h
#define Skidrift_TrackManagerLocal_h

// Shared between the units of the track manager (table, profile, leaderboard); nothing else includes it.

#include "game/track_manager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TrackManager
{
	namespace Local
	{

		// The records in table order; never resized after the first CreateTracks.
		std::vector<TrackInfo>& GetTracks(void);

		// Reads the leaderboard address from the runtime configuration (the default when it gives none).
		void LoadLeaderboardServer(const std::string& configurationFilepath);

		// Posts a new best time with the compressed ghost file (none when the path is empty).
		void PostNewBest(int trackNumber, uint32_t time, const std::string& ghostFilepath);

		// a - b without overflow: results beyond the 64-bit range stop at its ends.
		int64_t SaturatingSubtract(int64_t a, int64_t b);

		// Copies text into a fixed field, cutting it to size - 1 characters and filling the rest with NULs.
		void CopyToField(char* field, size_t fieldSize, const std::string& text);

		// The text of a fixed field up to its first NUL, never reading past the field.
		std::string FieldText(const char* field, size_t fieldSize);

	} //namespace Local
} //namespace TrackManager

#endif /* Skidrift_TrackManagerLocal_h */
