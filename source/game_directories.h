#ifndef Skidrift_GameDirectories_h
#define Skidrift_GameDirectories_h

#include <string>

// The per-user directory tree of the game. Each call creates its directory (and every missing parent)
// and returns the path, ending in '/'.
std::string GetGameDirectory(void);
std::string GetSavesDirectory(void);
std::string GetGhostsDirectory(void);
std::string GetOnlineGhostsDirectory(void);

#endif /* Skidrift_GameDirectories_h */
