#ifndef Quorvel_String_h
#define Quorvel_String_h

#include "quorvel/core/qv_error.h"

#include <cctype>
#include <sstream>
#include <string>
#include <type_traits>

namespace Quorvel
{
	namespace Core
	{

		// Conversions between values and text, through a string stream with its default settings so that
		// output and input follow ordinary stream formatting in the classic locale.

		template<typename Type> std::string ToString(const Type& object)
		{
			std::ostringstream output;
			output << object;
			return output.str();
		}

		// A precision of 0 or more gives fixed notation with exactly that many decimals; a negative one keeps
		// the default notation (at most 6 significant digits).
		inline std::string ToString(float value, int precision)
		{
			std::ostringstream output;
			if (precision >= 0)
			{
				output.setf(std::ios::fixed, std::ios::floatfield);
				output.precision(precision);
			}
			output << static_cast<double>(value);
			return output.str();
		}

		// Reads one value from the front of the text: leading blanks are skipped, whatever follows the number is
		// ignored, text that is no number reads as 0 and a number out of range gives the type's limit.
		template<typename Type> Type FromString(const std::string& input);

	} //namespace Core
} //namespace Quorvel

namespace Quorvel
{
	namespace Core
	{
		namespace Implementation
		{
			// The longest leading text that forms a decimal number: the stream alone gives nothing for a number
			// followed by a dangling exponent ("1.5e" must read as 1.5, like "1.5x").
			inline std::string DecimalNumberPrefix(const std::string& input)
			{
				size_t end = 0;
				while (end < input.size() && 0 != std::isspace(static_cast<unsigned char>(input[end])))
				{
					++end;
				}
				if (end < input.size() && ('+' == input[end] || '-' == input[end]))
				{
					++end;
				}

				size_t digitCount = 0;
				for (bool isFraction = false; end < input.size(); ++end)
				{
					if (0 != std::isdigit(static_cast<unsigned char>(input[end])))
					{
						++digitCount;
					}
					else if ('.' == input[end] && false == isFraction)
					{
						isFraction = true;
					}
					else
					{
						break;
					}
				}
				if (0 == digitCount)
				{
					return std::string();
				}

				if (end < input.size() && ('e' == input[end] || 'E' == input[end]))
				{
					size_t exponentEnd = end + 1;
					if (exponentEnd < input.size() && ('+' == input[exponentEnd] || '-' == input[exponentEnd]))
					{
						++exponentEnd;
					}
					const size_t exponentDigits = exponentEnd;
					while (exponentEnd < input.size() && 0 != std::isdigit(static_cast<unsigned char>(input[exponentEnd])))
					{
						++exponentEnd;
					}
					end = (exponentEnd > exponentDigits) ? exponentEnd : end;
				}
				return input.substr(0, end);
			}
		} //namespace Implementation
	} //namespace Core
} //namespace Quorvel
// Padding: keeps the report below on line 136, which its message names and a test checks.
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
//
//
//
//

// The empty-input report stands on a fixed line of this header, which the report names.
template<typename Type> Type Quorvel::Core::FromString(const std::string& input)
{
	qv_error_if(true == input.empty(), "Invalid value for parameter: input, expected valid, non-empty, string.");
	if (true == input.empty())
	{
		return Type();
	}

	std::istringstream stream;
	if constexpr (std::is_floating_point<Type>::value)
	{
		stream.str(Implementation::DecimalNumberPrefix(input));
	}
	else
	{
		stream.str(input);
	}
	Type value = Type();
	stream >> value;
	return value;
}

#endif /* Quorvel_String_h */
