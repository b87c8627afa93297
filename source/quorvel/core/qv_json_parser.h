#ifndef Quorvel_JsonParser_h
#define Quorvel_JsonParser_h

#include "quorvel/core/qv_dynamic_structure.h"

#include <string>

namespace Quorvel
{
	namespace Core
	{

		// The whole file parsed. A file that cannot be opened is reported and gives Nil; malformed text throws
		// the parser's exception (derived from std::exception), so code reading outside input catches it.
		DynamicStructure LoadJsonFile(const std::string& filename);

		// Strict: exactly one JSON value with only white space around it, else the parser's exception. Empty
		// objects and arrays give Nil; integers are kept through a signed 32-bit integer.
		DynamicStructure ParseJson(const std::string& jsonText);

		// For text from outside (server replies, files the player edits): never reports and never throws. False,
		// with a short reason that quotes none of the text, when the text is not one JSON value, nests deeper than
		// 512 levels or holds what an array cannot keep (a null, an empty object or an empty array as an element,
		// which the strict parse reports); result is then Nil. Integers keep their 64 bits (one beyond them becomes
		// the nearest float), so a reader's own range check sees the number that was sent.
		bool TryParseJson(const std::string& jsonText, DynamicStructure& result, std::string& reason);

		// The same for a file's text up to its first zero byte; a file that cannot be opened gives false.
		bool TryLoadJsonFile(const std::string& filename, DynamicStructure& result, std::string& reason);

		// Writes the value and a newline to a temporary file beside the target and renames it over the
		// target, so an interrupted save leaves the previous file whole. False (after a report) on failure.
		bool SaveJsonFile(const std::string& filename, const DynamicStructure& data, bool prettyPrint);

		// The path up to and including its last '/' or '\\'; empty when there is neither.
		std::string GetDirectoryOfFile(const std::string& filepath);

		bool DoesFileExist(const std::string& filepath);

		// A file named inside another file: the path as it stands when that exists, else the path beside the
		// referencing file when that exists, else the empty text.
		std::string ResolveFilePath(const std::string& referenceFile, const std::string& filepath);

	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_JsonParser_h */
