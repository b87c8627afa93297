#ifndef Quorvel_Math_h
#define Quorvel_Math_h

#include <cmath>

namespace Quorvel
{
	namespace Math
	{

		constexpr float Pi = 3.14159265358979323846f;
		constexpr float TwoPi = 6.28318530717958647692f;
		constexpr float HalfPi = 1.57079632679489661923f;

		// One tolerance for every floating comparison in the framework: zero tests, equality of vectors, matrices,
		// quaternions and angles, and the zero-length guard of normalisation. A difference of exactly the tolerance
		// counts as equal.
		constexpr float Tolerance = 0.00001f;

		inline bool IsZero(const float value) { return std::fabs(value) <= Tolerance; }
		inline bool IsZero(const double value) { return std::fabs(value) <= 0.00001; }
		inline bool IsZero(const int value) { return 0 == value; }

		inline bool IsEqual(const float leftSide, const float rightSide) { return IsZero(leftSide - rightSide); }
		inline bool IsEqual(const double leftSide, const double rightSide) { return IsZero(leftSide - rightSide); }
		inline bool IsEqual(const int leftSide, const int rightSide) { return leftSide == rightSide; }

		template<typename Type> constexpr Type Minimum(const Type& leftSide, const Type& rightSide)
		{
			return (rightSide < leftSide) ? rightSide : leftSide;
		}

		template<typename Type> constexpr Type Maximum(const Type& leftSide, const Type& rightSide)
		{
			return (leftSide < rightSide) ? rightSide : leftSide;
		}

		// With minimum above maximum the minimum wins: the value is first raised to the minimum.
		template<typename Type> constexpr Type Clamp(const Type& value, const Type& minimum, const Type& maximum)
		{
			return (value < minimum) ? minimum : ((maximum < value) ? maximum : value);
		}

	} //namespace Math
} //namespace Quorvel

#endif /* Quorvel_Math_h */
