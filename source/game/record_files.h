#ifndef Skidrift_RecordFiles_h
#define Skidrift_RecordFiles_h

#include <string>

// Checks of the player's records (saved whole with Quorvel::Core::ReplaceFileContents; presence and new
// identifiers from the racing world's DoesFileExist and GenerateRandomIdentifier).
namespace RecordFiles
{

	// Exactly 32 lowercase hexadecimal digits (the text must end right after them).
	bool IsValidMachineIdentifier(const std::string& identifier);

} //namespace RecordFiles

#endif /* Skidrift_RecordFiles_h */
