/*
 * Accepts a machine identifier only when it is exactly 32 characters, each a digit or a lowercase
 * a–f; uppercase letters fail.
 */
#include "game/record_files.h"

bool RecordFiles::IsValidMachineIdentifier(const std::string& identifier)
{
	if (32 != identifier.size())
	{
		return false;
	}
	for (const char character : identifier)
	{
		const bool isDigit = (character >= '0' && character <= '9');
		const bool isLowerHex = (character >= 'a' && character <= 'f');
		if (false == isDigit && false == isLowerHex)
		{
			return false;
		}
	}
	return true;
}
