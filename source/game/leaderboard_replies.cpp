#include "game/leaderboard_replies.h"

#include "quorvel/core/qv_json_parser.h"

#include <cctype>
#include <cmath>
#include <exception>

namespace
{
	typedef Quorvel::Core::DynamicStructure DynamicStructure;

	bool IsContainer(const DynamicStructure& value)
	{
		return true == value.IsArray() || true == value.IsStructure();
	}

	bool IsDigit(char character)
	{
		return character >= '0' && character <= '9';
	}

	// The framework converts a text to a number by its leading digits (and reports an empty text); a text
	// that does not start with a number is no number here.
	bool StartsWithNumber(const std::string& text)
	{
		size_t position = 0;
		while (position < text.size() && 0 != std::isspace(static_cast<unsigned char>(text[position])))
		{
			++position;
		}
		if (position < text.size() && ('+' == text[position] || '-' == text[position]))
		{
			++position;
		}
		return position < text.size() && true == IsDigit(text[position]);
	}
}

bool LeaderboardReplies::ParseReplyObject(const std::string& body, DynamicStructure& reply)
{
	reply.Clear();
	try
	{
		reply = Quorvel::Core::ParseJson(body);
	}
	catch (const std::exception&)
	{
		reply.Clear();
		return false;
	}

	if (false == reply.IsStructure())
	{
		reply.Clear();
		return false;
	}
	return true;
}

bool LeaderboardReplies::HasIntegerBeyond32Bits(const std::string& jsonText)
{
	bool isInsideString = false;
	for (size_t position = 0; position < jsonText.size(); ++position)
	{
		const char character = jsonText[position];
		if (true == isInsideString)
		{
			if ('\\' == character)
			{
				++position;
			}
			else if ('"' == character)
			{
				isInsideString = false;
			}
			continue;
		}
		if ('"' == character)
		{
			isInsideString = true;
			continue;
		}
		if ('-' != character && false == IsDigit(character))
		{
			continue;
		}

		// One number token: its sign, digits and any fraction or exponent.
		const size_t start = position;
		const bool isNegative = ('-' == character);
		bool isInteger = true;
		size_t end = position + 1;
		while (end < jsonText.size() && (true == IsDigit(jsonText[end]) || '.' == jsonText[end] || 'e' == jsonText[end] || 'E' == jsonText[end] || '+' == jsonText[end] || '-' == jsonText[end]))
		{
			isInteger = isInteger && true == IsDigit(jsonText[end]);
			++end;
		}
		position = end - 1;
		if (false == isInteger)
		{
			continue;
		}

		// Leading zeros are not JSON, so the digit count bounds the value.
		const std::string digits = jsonText.substr(start + (true == isNegative ? 1 : 0), end - start - (true == isNegative ? 1 : 0));
		if (digits.size() > 10)
		{
			return true;
		}
		const long long magnitude = std::stoll(digits.empty() ? std::string("0") : digits);
		if ((false == isNegative && magnitude > 2147483647LL) || (true == isNegative && magnitude > 2147483648LL))
		{
			return true;
		}
	}
	return false;
}

bool LeaderboardReplies::ReadText(const DynamicStructure& value, const std::string& defaultText, std::string& text)
{
	if (true == IsContainer(value))
	{
		return false;
	}
	text = value.AsStringWithDefault(defaultText, true);
	return true;
}

bool LeaderboardReplies::ReadFlag(const DynamicStructure& value, bool defaultFlag, bool& flag)
{
	if (true == IsContainer(value))
	{
		return false;
	}
	flag = value.AsBooleanWithDefault(defaultFlag, true);
	return true;
}

bool LeaderboardReplies::ReadUnsigned32(const DynamicStructure& value, uint32_t defaultNumber, uint32_t& number)
{
	if (true == IsContainer(value))
	{
		return false;
	}
	if (true == value.IsString() && false == StartsWithNumber(value.AsString()))
	{
		return false;
	}
	if (true == value.IsFloat() && false == std::isfinite(value.AsFloat()))
	{
		return false;
	}

	const int64_t read = value.AsIntegerWithDefault(static_cast<int64_t>(defaultNumber), true);
	if (read < 0 || read > static_cast<int64_t>(0xFFFFFFFFu))
	{
		return false;
	}
	number = static_cast<uint32_t>(read);
	return true;
}

bool LeaderboardReplies::IsValidGhostName(const std::string& ghostName)
{
	if (true == ghostName.empty() || ghostName.size() > 31)
	{
		return false;
	}
	for (const char character : ghostName)
	{
		const bool isLetter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
		if (false == isLetter && false == IsDigit(character) && '_' != character && '-' != character)
		{
			return false;
		}
	}
	return true;
}

std::string LeaderboardReplies::PercentEncode(const std::string& value)
{
	static const char kHexDigits[] = "0123456789ABCDEF";
	std::string encoded;
	for (const char character : value)
	{
		const unsigned char byte = static_cast<unsigned char>(character);
		const bool isLetter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
		if (true == isLetter || true == IsDigit(character) || '-' == byte || '.' == byte || '_' == byte || '~' == byte)
		{
			encoded += character;
		}
		else
		{
			encoded += '%';
			encoded += kHexDigits[byte >> 4];
			encoded += kHexDigits[byte & 0x0F];
		}
	}
	return encoded;
}

std::string LeaderboardReplies::BuildQuery(const std::vector<std::pair<std::string, std::string>>& parameters)
{
	std::string query;
	for (const std::pair<std::string, std::string>& parameter : parameters)
	{
		query += (true == query.empty()) ? "?" : "&";
		query += parameter.first + "=" + PercentEncode(parameter.second);
	}
	return query;
}
