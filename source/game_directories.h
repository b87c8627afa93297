#ifndef Skidrift_GameDirectories_h
#define Skidrift_GameDirectories_h

#include <string>

// The per-user directory tree of the game. Each call creates its directory (and every missing parent)
// and returns the path, ending in '/'.
std::string GetGameDirectory(void);
std::string GetSavesDirectory(void);
std::string GetGhostsDirectory(void);
std::string GetOnlineGhostsDirectory(void);

// Removes the temporary files that saves killed part-way left anywhere under the game directory, one log line
// each; every target beside them is whole without them. Run at start-up, before anything is saved.
void RemoveInterruptedSaves(void);

#endif /* Skidrift_GameDirectories_h */
