#ifndef Skidrift_GameVersion_h
#define Skidrift_GameVersion_h

#include <string>

// The game's own version. Its text is part of every leaderboard track key, so a new version starts fresh
// leaderboards.
int GetGameVersionMajor(void);
int GetGameVersionMinor(void);
int GetGameVersionPatch(void);

// "major.minor.patch", built anew on each call.
std::string GetGameVersionString(void);

// A player name is valid when it is not empty; a single blank counts as a name.
bool IsValidPlayerName(const std::string& name);

#endif /* Skidrift_GameVersion_h */
