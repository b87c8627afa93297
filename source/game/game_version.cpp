/*
 * Holds the game's version numbers, joins them into a dotted text, and checks player names by
 * emptiness alone.
 */
#include "game/game_version.h"

#include "quorvel/core/qv_string.h"

namespace
{
	const int kGameVersionMajor = 0;
	const int kGameVersionMinor = 4;
	const int kGameVersionPatch = 0;
}

int GetGameVersionMajor(void) { return kGameVersionMajor; }
int GetGameVersionMinor(void) { return kGameVersionMinor; }
int GetGameVersionPatch(void) { return kGameVersionPatch; }

std::string GetGameVersionString(void)
{
	// With the numbers above, this gives "0.4.0".
	return Quorvel::Core::ToString(kGameVersionMajor) + "." + Quorvel::Core::ToString(kGameVersionMinor) + "." +
		Quorvel::Core::ToString(kGameVersionPatch);
}

bool IsValidPlayerName(const std::string& name)
{
	return false == name.empty();
}
