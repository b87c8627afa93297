#ifndef Skidrift_RecordFiles_h
#define Skidrift_RecordFiles_h

#include <cstddef>
#include <string>
#include <sys/types.h>

// File helpers of the player's records: the profile, the settings and the downloaded ghosts.
namespace RecordFiles
{

	// True when the file can be opened for reading and writing: a file the game may not rewrite counts as
	// absent, so the game never settles on a copy it cannot save.
	bool CanOpenForReadingAndWriting(const std::string& filepath);

	// Writes the bytes to a new file beside the target, flushes it to disk and renames it over the target, so
	// the target is always either the previous file or the complete new one. False when any step fails; the
	// previous file is then untouched and no temporary file is left behind.
	bool ReplaceFileContents(const std::string& filepath, const void* data, size_t size, mode_t mode);

	// 16 random bytes as 32 lowercase hexadecimal digits: the installation's name on the leaderboard.
	std::string GenerateMachineIdentifier(void);

	// Exactly 32 lowercase hexadecimal digits (the text must end right after them).
	bool IsValidMachineIdentifier(const std::string& identifier);

} //namespace RecordFiles

#endif /* Skidrift_RecordFiles_h */
