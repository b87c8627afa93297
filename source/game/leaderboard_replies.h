#ifndef Skidrift_LeaderboardReplies_h
#define Skidrift_LeaderboardReplies_h

#include "quorvel/core/qv_dynamic_structure.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Reading what the leaderboard service sends, and building what is sent to it. Replies are outside input:
// nothing here reports an error (every report ends the running game); a value that cannot be used makes
// the reader return false, and the caller drops the reply.
namespace LeaderboardReplies
{

	// The reply body as a JSON object. False when it is not JSON, is the JSON null, or is not an object: the
	// caller takes its "no data" path, and reply is left nil.
	bool ParseReplyObject(const std::string& body, Quorvel::Core::DynamicStructure& reply);

	// True when the text holds an integer literal beyond the signed 32-bit range, which the JSON reader would
	// wrap silently into a different number.
	bool HasIntegerBeyond32Bits(const std::string& jsonText);

	// Lenient reads in the manner of the framework's implicit conversion: nil gives the default, scalars are
	// converted. False for an array or a structure, and for a number outside the unsigned 32-bit range (or a
	// text that is no number).
	bool ReadText(const Quorvel::Core::DynamicStructure& value, const std::string& defaultText, std::string& text);
	bool ReadFlag(const Quorvel::Core::DynamicStructure& value, bool defaultFlag, bool& flag);
	bool ReadUnsigned32(const Quorvel::Core::DynamicStructure& value, uint32_t defaultNumber, uint32_t& number);

	// A ghost name the game accepts from the service: 1 to 31 of A-Z, a-z, 0-9, '_' and '-', so that it can
	// only ever name a file inside the online ghosts directory.
	bool IsValidGhostName(const std::string& ghostName);

	// Percent-encodes every byte other than A-Z, a-z, 0-9, '-', '.', '_' and '~'; plain values stay as they are.
	std::string PercentEncode(const std::string& value);

	// "?key=value&key=value..." with every value percent-encoded.
	std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& parameters);

} //namespace LeaderboardReplies

#endif /* Skidrift_LeaderboardReplies_h */
