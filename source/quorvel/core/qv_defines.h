#ifndef Quorvel_Defines_h
#define Quorvel_Defines_h

#include "quorvel/core/qv_error.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace Quorvel
{
	namespace Core
	{

		namespace Implementation
		{
			// Compares across signedness without the usual arithmetic conversions turning -1 into a huge value.
			template<typename ToType, typename FromType> constexpr bool IsBelowRange(const FromType& value)
			{
				if constexpr (std::is_floating_point<FromType>::value)
				{
					return value < static_cast<FromType>(std::numeric_limits<ToType>::lowest());
				}
				else if constexpr (std::is_signed<FromType>::value && std::is_signed<ToType>::value)
				{
					return static_cast<intmax_t>(value) < static_cast<intmax_t>(std::numeric_limits<ToType>::lowest());
				}
				else if constexpr (std::is_signed<FromType>::value)
				{
					return value < 0;
				}
				else
				{
					return false;
				}
			}

			template<typename ToType, typename FromType> constexpr bool IsAboveRange(const FromType& value)
			{
				if constexpr (std::is_floating_point<FromType>::value && std::is_integral<ToType>::value)
				{
					// An integer maximum of 2^n - 1 may round up to 2^n as a float: compare against 2^n itself.
					return value >= static_cast<FromType>(std::numeric_limits<ToType>::max() / 2 + 1) * static_cast<FromType>(2);
				}
				else if constexpr (std::is_floating_point<FromType>::value)
				{
					return value > static_cast<FromType>(std::numeric_limits<ToType>::max());
				}
				else if constexpr (std::is_signed<FromType>::value)
				{
					return value > 0 && static_cast<uintmax_t>(value) > static_cast<uintmax_t>(std::numeric_limits<ToType>::max());
				}
				else if constexpr (std::is_signed<ToType>::value)
				{
					return static_cast<uintmax_t>(value) > static_cast<uintmax_t>(std::numeric_limits<ToType>::max());
				}
				else
				{
					return static_cast<uintmax_t>(value) > static_cast<uintmax_t>(std::numeric_limits<ToType>::max());
				}
			}
		} //namespace Implementation
		// Range-checked conversions for storing a wider or signed value into a narrower or unsigned field.
		// The error reports stand on fixed lines of this header (73 and 77), which reports name.
		namespace Implementation
		{
			template<typename ToType, typename FromType> ToType PlainConversion(const FromType& value);
			template<typename Type> bool IsNotANumber(const Type& value);
		}
		template<typename ToType, typename FromType> ToType RangedCast(const FromType& value)
		{
			const bool isOutside = Implementation::IsBelowRange<ToType>(value) || Implementation::IsAboveRange<ToType>(value) || Implementation::IsNotANumber(value);
			qv_error_if(isOutside, "qvCastingError: Value is outside the range of the following cast.");
			return Implementation::PlainConversion<ToType>(value);
		}
		template<typename ToType, typename FromType> ToType SignedToUnsignedCast(const FromType& value) {
			qv_error_if(value < FromType(0), "qvCastingError: Signed value is less than 0 going to unsigned-value.");
			return Implementation::PlainConversion<ToType>(value);
		}

		namespace Implementation
		{
			// The plain conversion of a cast. A float outside the target's range would be undefined: it goes through
			// the widest signed integer (keeping the low bits, as an integer does), and gives 0 when not even that
			// holds it (NaN, huge magnitudes).
			template<typename Type> bool IsNotANumber(const Type& value)
			{
				if constexpr (std::is_floating_point<Type>::value)
				{
					return value != value;
				}
				else
				{
					return false;
				}
			}

			template<typename ToType, typename FromType> ToType PlainConversion(const FromType& value)
			{
				if constexpr (std::is_floating_point<FromType>::value && std::is_integral<ToType>::value)
				{
					if (false == IsBelowRange<ToType>(value) && false == IsAboveRange<ToType>(value) && false == IsNotANumber(value))
					{
						return static_cast<ToType>(value);
					}
					if (value >= static_cast<FromType>(-9223372036854775807.0 - 1.0) && value < static_cast<FromType>(9223372036854775808.0))
					{
						return static_cast<ToType>(static_cast<intmax_t>(value));
					}
					return ToType(0);
				}
				else
				{
					return static_cast<ToType>(value);
				}
			}
		} //namespace Implementation

	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_Defines_h */
