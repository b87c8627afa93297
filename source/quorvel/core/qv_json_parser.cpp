#include "quorvel/core/qv_json_parser.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_file_replace.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace
{
	typedef Quorvel::Core::DynamicStructure DynamicStructure;

	const int theMaximumDepth = 512;

	// A number beyond the float range is kept as the nearest finite float (with a warning), so a file that loads
	// also saves as text that parses again.
	float NearestFiniteFloat(const double value);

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

//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
//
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
	// Outside input (server replies, user files) must not be able to exhaust the stack of the conversion:
	// nesting beyond any real data fails like malformed text.
	const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
		if (depth > theMaximumDepth)
		{
			throw nlohmann::json::parse_error::create(113, 0, "syntax error - nesting deeper than 512 levels", nullptr);
		}
		return true;
	};
	return ConvertJson(nlohmann::json::parse(jsonText, limitDepth));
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
	float NearestFiniteFloat(const double value)
	{
		const double largest = std::numeric_limits<float>::max();
		if (value >= -largest && value <= largest)
		{
			return static_cast<float>(value);
		}
		const float nearest = (value > 0.0) ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
		Quorvel::Core::Debug::Log("qvDataWarning: JSON number %g is beyond the float range; %g is kept.\n", value, static_cast<double>(nearest));
		return nearest;
	}
}
