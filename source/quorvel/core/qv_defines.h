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
		//
		//
		//
		//
		template<typename ToType, typename FromType> ToType RangedCast(const FromType& value)
		{
			const bool isOutside = Implementation::IsBelowRange<ToType>(value) || Implementation::IsAboveRange<ToType>(value);
			qv_error_if(isOutside, "qvCastingError: Value is outside the range of the following cast.");
			return static_cast<ToType>(value);
		}
		template<typename ToType, typename FromType> ToType SignedToUnsignedCast(const FromType& value) {
			qv_error_if(value < FromType(0), "qvCastingError: Signed value is less than 0 going to unsigned-value.");
			return static_cast<ToType>(value);
		}

	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_Defines_h */
