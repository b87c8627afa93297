#include "quorvel/core/qv_json_parser.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	typedef Quorvel::Core::DynamicStructure DynamicStructure;

	const int theMaximumDepth = 512;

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
		case nlohmann::json::value_t::number_float: result.SetValue(static_cast<float>(value.get<double>()), true); break;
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

	// The mode a newly created file gets, or that of the file being replaced.
	mode_t ModeForReplacing(const std::string& filename);
	bool WriteWhole(const int fileDescriptor, const std::string& text);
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

//

bool Quorvel::Core::SaveJsonFile(const std::string& filename, const DynamicStructure& data, bool prettyPrint)
{
	Implementation::SetJsonPrettyPrint(prettyPrint);
	std::ostringstream text;
	text << data << "\n";

	std::vector<char> temporaryName(filename.begin(), filename.end());
	const std::string suffix = ".XXXXXX";
	temporaryName.insert(temporaryName.end(), suffix.begin(), suffix.end());
	temporaryName.push_back(0);
	const int fileDescriptor = mkstemp(temporaryName.data());
	if (fileDescriptor < 0)
	{
		qv_error("qvDataError: Was unable to open file \"%s\" for writing.", filename.c_str());
		return false;
	}

	// Everything is on disk before the rename, so the target is always either the old or the new file.
	bool isWritten = (0 == fchmod(fileDescriptor, ModeForReplacing(filename)));
	isWritten = isWritten && WriteWhole(fileDescriptor, text.str()) && 0 == fsync(fileDescriptor);
	isWritten = (0 == close(fileDescriptor)) && isWritten;
	isWritten = isWritten && 0 == rename(temporaryName.data(), filename.c_str());
	if (false == isWritten)
	{
		unlink(temporaryName.data());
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
	mode_t ModeForReplacing(const std::string& filename)
	{
		struct stat status;
		if (0 == stat(filename.c_str(), &status))
		{
			return status.st_mode & 07777;
		}
		const mode_t mask = umask(0);
		umask(mask);
		return 0666 & ~mask;
	}

	bool WriteWhole(const int fileDescriptor, const std::string& text)
	{
		size_t written = 0;
		while (written < text.size())
		{
			const ssize_t result = write(fileDescriptor, text.data() + written, text.size() - written);
			if (result < 0 && EINTR == errno)
			{
				continue;
			}
			if (result <= 0)
			{
				return false;
			}
			written += static_cast<size_t>(result);
		}
		return true;
	}
}
