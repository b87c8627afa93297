/*
 * Conversion constants and a value type that keeps an angle in radians, with factories, free
 * shorthands and literal suffixes for either unit. Every operation works on the stored radians
 * only, and nothing wraps an angle into a turn.
 */
#ifndef Quorvel_Angle_h
#define Quorvel_Angle_h

#include "quorvel/math/qv_math.h"

namespace Quorvel
{
	namespace Math
	{

		// Pi / 180, about 0.0174533: 180 degrees times this gives Pi, up to float rounding.
		constexpr float DegreesToRadians = Pi / 180.0f;
		constexpr float RadiansToDegrees = 180.0f / Pi;

		// An angle held as radians in single precision, so that an angle made in either unit reads back in the
		// other; creation goes through the named factories so the unit is never ambiguous at the call.
		class Angle
		{
		public:
			// A default angle is zero radians, which is also zero degrees.
			constexpr Angle(void) :
				mRadians(0.0f) {}

			static constexpr Angle FromRadians(const float radians) { return Angle(radians); }
			static constexpr Angle FromDegrees(const float degrees) { return Angle(degrees * DegreesToRadians); }

			constexpr float AsRadians(void) const { return mRadians; }
			constexpr float AsDegrees(void) const { return mRadians * RadiansToDegrees; }

			// Equality allows a difference of up to 1e-5 radians (about 0.00057 degrees), but <
			// and > compare exactly, so two angles 5e-6 apart are both equal and ordered.
			bool operator==(const Angle& other) const { return IsEqual(mRadians, other.mRadians); }
			bool operator!=(const Angle& other) const { return !(*this == other); }
			constexpr bool operator<(const Angle& other) const { return mRadians < other.mRadians; }
			constexpr bool operator>(const Angle& other) const { return mRadians > other.mRadians; }

			// No result is reduced to a single turn: Degrees(350) + Degrees(20) reads back as
			// about 370 degrees, not 10.
			constexpr Angle operator-(void) const { return Angle(-mRadians); }
			constexpr Angle operator+(const Angle& other) const { return Angle(mRadians + other.mRadians); }
			constexpr Angle operator-(const Angle& other) const { return Angle(mRadians - other.mRadians); }
			constexpr Angle operator*(const float scalar) const { return Angle(mRadians * scalar); }
			constexpr Angle operator/(const float scalar) const { return Angle(mRadians / scalar); }
			Angle& operator+=(const Angle& other)
			{
				mRadians += other.mRadians;
				return *this;
			}
			Angle& operator-=(const Angle& other)
			{
				mRadians -= other.mRadians;
				return *this;
			}
			Angle& operator*=(const float scalar)
			{
				mRadians *= scalar;
				return *this;
			}
			Angle& operator/=(const float scalar)
			{
				mRadians /= scalar;
				return *this;
			}

		private:
			// Private, so a bare float never converts to an Angle without a factory saying which
			// unit it is in.
			explicit constexpr Angle(const float radians) :
				mRadians(radians) {}

			float mRadians;
		};

		// Lets the scalar stand on the left, as in 2.0f * angle.
		constexpr Angle operator*(const float scalar, const Angle& angle) { return angle * scalar; }

		constexpr Angle Radians(const float radians) { return Angle::FromRadians(radians); }
		constexpr Angle Degrees(const float degrees) { return Angle::FromDegrees(degrees); }

		// The integer overloads let 90_degrees be written without a decimal point; both literal
		// forms narrow to float before conversion.
		constexpr Angle operator""_radians(long double radians) { return Angle::FromRadians(static_cast<float>(radians)); }
		constexpr Angle operator""_radians(unsigned long long radians) { return Angle::FromRadians(static_cast<float>(radians)); }
		constexpr Angle operator""_degrees(long double degrees) { return Angle::FromDegrees(static_cast<float>(degrees)); }
		constexpr Angle operator""_degrees(unsigned long long degrees) { return Angle::FromDegrees(static_cast<float>(degrees)); }

	} //namespace Math
} //namespace Quorvel

#endif /* Quorvel_Angle_h */
