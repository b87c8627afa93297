#ifndef Pyrelith_ExpressVectors_h
#define Pyrelith_ExpressVectors_h

#include "quorvel/math/qv_vector.h"

#include <cmath>

namespace pylImplementation
{
	namespace ExpressVectors
	{

		// The zero vector for a length of at most 1e-5.
		inline Quorvel::Math::Vector3 NormalizedOrZero(const Quorvel::Math::Vector3& vector)
		{
			const float length = vector.Magnitude();
			return (length > 1e-5f) ? vector / length : Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
		}

		// A turn about the vertical axis.
		inline Quorvel::Math::Vector3 TurnAboutVertical(const Quorvel::Math::Vector3& vector, float angle)
		{
			const float cosine = std::cos(angle);
			const float sine = std::sin(angle);
			return Quorvel::Math::Vector3(vector.x * cosine - vector.z * sine, vector.y, vector.x * sine + vector.z * cosine);
		}

		// The right-handed rotation about a unit axis.
		inline Quorvel::Math::Vector3 RotateAboutAxis(const Quorvel::Math::Vector3& vector, const Quorvel::Math::Vector3& axis,
			float angle)
		{
			const float cosine = std::cos(angle);
			const float sine = std::sin(angle);
			const Quorvel::Math::Vector3 cross = axis ^ vector;
			const float along = axis * vector;
			return vector * cosine + cross * sine + axis * (along * (1.0f - cosine));
		}

	} //namespace ExpressVectors
} //namespace pylImplementation

#endif /* Pyrelith_ExpressVectors_h */
