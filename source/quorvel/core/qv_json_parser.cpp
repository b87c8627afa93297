#include "quorvel/core/qv_json_parser.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_file_replace.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace
{
	typedef Quorvel::Core::DynamicStructure DynamicStructure;

	const int theMaximumDepth = 512;

	// Outside input (server replies, user files) must not be able to exhaust the stack of the conversion:
	// nesting beyond any real data fails like malformed text.
	nlohmann::json ParseLimited(const std::string& jsonText)
	{
		const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
			if (depth > theMaximumDepth)
			{
				throw nlohmann::json::parse_error::create(113, 0, "syntax error - nesting deeper than 512 levels", nullptr);
			}
			return true;
		};
		return nlohmann::json::parse(jsonText, limitDepth);
	}

	// A number beyond the float range is kept as the nearest finite float (with a warning unless told), so a file
	// that loads also saves as text that parses again.
	float NearestFiniteFloat(const double value, bool isWarned = true);

	DynamicStructure ConvertJson(const nlohmann::json& value)
	{
		DynamicStructure result;
		switch (value.type())
		{
		case nlohmann::json::value_t::object:
			for (nlohmann::json::const_iterator member = value.begin(); member != value.end(); ++member)
			{
				result.AddMember(member.key(), ConvertJson(member.value()));
			}
			break;
		case nlohmann::json::value_t::array:
			for (const nlohmann::json& element : value)
			{
				result.PushValue(ConvertJson(element));
			}
			break;
		case nlohmann::json::value_t::boolean: result.SetValue(value.get<bool>(), true); break;
		case nlohmann::json::value_t::number_float: result.SetValue(NearestFiniteFloat(value.get<double>()), true); break;
		case nlohmann::json::value_t::number_integer:
			// Integers are kept through 32 bits: a wider one keeps its low 32 bits.
			result.SetValue(static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(value.get<int64_t>()))), true);
			break;
		case nlohmann::json::value_t::number_unsigned:
			result.SetValue(static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(value.get<uint64_t>()))), true);
			break;
		case nlohmann::json::value_t::string: result.SetValue(value.get<std::string>(), true); break;
		default: break; //null and discarded
		}
		return result;
	}
}

// Padding: the reports of this unit stand on fixed lines (82 and 115), which tests check.
//
//
//
//

Quorvel::Core::DynamicStructure Quorvel::Core::LoadJsonFile(const std::string& filename)
{
	std::ifstream file(filename.c_str(), std::ios::in | std::ios::binary);
	if (false == file.is_open())
	{
		qv_error("Was unable to load json file: %s\n", filename.c_str());
		return DynamicStructure::NullValue;
	}

	file.seekg(0, std::ios::end);
	const std::streamoff fileSize = file.tellg();
	file.seekg(0, std::ios::beg);
	std::vector<char> buffer((fileSize > 0) ? static_cast<size_t>(fileSize) + 1 : 1, 0);
	if (fileSize > 0)
	{
		file.read(buffer.data(), fileSize);
	}
	file.close();

	// The text ends at the first zero byte.
	return ParseJson(std::string(buffer.data()));
}

// The reports of this unit stand on fixed lines, which their messages name.
//
//
//
//

bool Quorvel::Core::SaveJsonFile(const std::string& filename, const DynamicStructure& data, bool prettyPrint)
{
	Implementation::SetJsonPrettyPrint(prettyPrint);
	std::ostringstream text;
	text << data << "\n";

	const FileReplaceResult result = ReplaceFileContents(filename, text.str());
	if (FileReplaceResult::NotOpened == result)
	{
		qv_error("qvDataError: Was unable to open file \"%s\" for writing.", filename.c_str());
		return false;
	}
	if (FileReplaceResult::Replaced != result)
	{
		qv_error("qvDataError: Was unable to write file \"%s\"; the previous file is kept.", filename.c_str());
		return false;
	}
	return true;
}

Quorvel::Core::DynamicStructure Quorvel::Core::ParseJson(const std::string& jsonText)
{
	return ConvertJson(ParseLimited(jsonText));
}

std::string Quorvel::Core::GetDirectoryOfFile(const std::string& filepath)
{
	const size_t lastSlash = filepath.find_last_of("/\\");
	return (std::string::npos == lastSlash) ? std::string() : filepath.substr(0, lastSlash + 1);
}

bool Quorvel::Core::DoesFileExist(const std::string& filepath)
{
	std::ifstream file(filepath.c_str());
	return file.is_open();
}

std::string Quorvel::Core::ResolveFilePath(const std::string& referenceFile, const std::string& filepath)
{
	if (true == DoesFileExist(filepath))
	{
		return filepath;
	}

	const std::string besideReference = GetDirectoryOfFile(referenceFile) + filepath;
	return (true == DoesFileExist(besideReference)) ? besideReference : std::string();
}

namespace
{
	const char* const kNullInArrayReason = "a null, or an empty object or array, inside an array";

	// The conversion for outside text: where the strict one would report (a Nil element), it stops with the
	// reason instead. Values are built in place, so no converted subtree is copied on its way up.
	bool ConvertOutsideJson(const nlohmann::json& value, DynamicStructure& result, std::string& reason)
	{
		switch (value.type())
		{
		case nlohmann::json::value_t::object:
			for (nlohmann::json::const_iterator member = value.begin(); member != value.end(); ++member)
			{
				if (false == ConvertOutsideJson(member.value(), result.AddMember(member.key(), DynamicStructure::NullValue), reason))
				{
					return false;
				}
			}
			return true;
		case nlohmann::json::value_t::array:
			for (const nlohmann::json& element : value)
			{
				// A placeholder keeps the array from being handed a Nil; the element is then filled in its place.
				DynamicStructure& slot = result.PushValue(DynamicStructure(false));
				slot.Clear();
				if (false == ConvertOutsideJson(element, slot, reason))
				{
					return false;
				}
				if (true == slot.IsNil())
				{
					reason = kNullInArrayReason;
					return false;
				}
			}
			return true;
		case nlohmann::json::value_t::boolean: result.SetValue(value.get<bool>(), true); return true;
		case nlohmann::json::value_t::number_float: result.SetValue(NearestFiniteFloat(value.get<double>(), false), true); return true;
		case nlohmann::json::value_t::number_integer: result.SetValue(value.get<int64_t>(), true); return true;
		case nlohmann::json::value_t::number_unsigned:
		{
			// Beyond the signed 64-bit range only the nearest float can stand for it; readers range-check it.
			const uint64_t number = value.get<uint64_t>();
			if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
			{
				result.SetValue(static_cast<int64_t>(number), true);
			}
			else
			{
				result.SetValue(static_cast<float>(number), true);
			}
			return true;
		}
		case nlohmann::json::value_t::string: result.SetValue(value.get<std::string>(), true); return true;
		default: return true; //null and discarded
		}
	}
}

bool Quorvel::Core::TryParseJson(const std::string& jsonText, DynamicStructure& result, std::string& reason)
{
	result.Clear();
	reason.clear();
	try
	{
		if (true == ConvertOutsideJson(ParseLimited(jsonText), result, reason))
		{
			return true;
		}
	}
	catch (const nlohmann::json::parse_error& error)
	{
		// The parser's own text quotes the input; the position says enough.
		reason = (113 == error.id) ? std::string("nesting deeper than 512 levels") : "not JSON (byte " + std::to_string(error.byte) + ")";
	}
	catch (const nlohmann::json::out_of_range&)
	{
		reason = "a number beyond the range of a double";
	}
	catch (const std::exception&)
	{
		reason = "not JSON";
	}
	result.Clear();
	return false;
}

bool Quorvel::Core::TryLoadJsonFile(const std::string& filename, DynamicStructure& result, std::string& reason)
{
	std::ifstream file(filename.c_str(), std::ios::in | std::ios::binary);
	if (false == file.is_open())
	{
		result.Clear();
		reason = "the file cannot be opened";
		return false;
	}
	std::ostringstream contents;
	contents << file.rdbuf();

	// As LoadJsonFile reads it: the text ends at the first zero byte.
	const std::string text = contents.str();
	return TryParseJson(text.substr(0, strnlen(text.c_str(), text.size())), result, reason);
}

namespace
{
	float NearestFiniteFloat(const double value, bool isWarned)
	{
		const double largest = std::numeric_limits<float>::max();
		if (value >= -largest && value <= largest)
		{
			return static_cast<float>(value);
		}
		const float nearest = (value > 0.0) ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
		Quorvel::Core::Debug::LogIf(isWarned, "qvDataWarning: JSON number %g is beyond the float range; %g is kept.\n", value, static_cast<double>(nearest));
		return nearest;
	}
}
