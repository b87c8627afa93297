#ifndef Quorvel_Quaternion_h
#define Quorvel_Quaternion_h

#include "quorvel/core/qv_error.h"
#include "quorvel/math/qv_math.h"
#include "quorvel/math/qv_matrix.h"

#include <cmath>
#include <cstddef>

namespace Quorvel
{
	namespace Math
	{
		namespace Unstable
		{

			// A rotation as four floats x, y, z, w (w the scalar part); the default is the identity rotation.
			class Quaternion
			{
			public:
				constexpr Quaternion(void) :
					x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
				constexpr Quaternion(const float xValue, const float yValue, const float zValue, const float wValue) :
					x(xValue), y(yValue), z(zValue), w(wValue)
				{
				}

				float& operator[](const size_t index) { return (&x)[index]; }
				const float& operator[](const size_t index) const { return (&x)[index]; }
				operator float*(void) { return &x; }
				operator const float*(void) const { return &x; }

				// Component-wise within the tolerance, x first; a NaN never matches.
				bool operator==(const Quaternion& other) const
				{
					return IsEqual(x, other.x) && IsEqual(y, other.y) && IsEqual(z, other.z) && IsEqual(w, other.w);
				}
				bool operator!=(const Quaternion& other) const { return !(*this == other); }

				Quaternion operator-(void) const { return Quaternion(-x, -y, -z, -w); }
				Quaternion operator+(const Quaternion& other) const { return Quaternion(x + other.x, y + other.y, z + other.z, w + other.w); }
				Quaternion operator-(const Quaternion& other) const { return Quaternion(x - other.x, y - other.y, z - other.z, w - other.w); }
				Quaternion operator*(const float scalar) const { return Quaternion(x * scalar, y * scalar, z * scalar, w * scalar); }
				Quaternion operator/(const float scalar) const { return Quaternion(x / scalar, y / scalar, z / scalar, w / scalar); }
				Quaternion& operator+=(const Quaternion& other)
				{
					x += other.x;
					y += other.y;
					z += other.z;
					w += other.w;
					return *this;
				}
				Quaternion& operator-=(const Quaternion& other)
				{
					x -= other.x;
					y -= other.y;
					z -= other.z;
					w -= other.w;
					return *this;
				}
				Quaternion& operator*=(const float scalar)
				{
					x *= scalar;
					y *= scalar;
					z *= scalar;
					w *= scalar;
					return *this;
				}
				Quaternion& operator/=(const float scalar)
				{
					x /= scalar;
					y /= scalar;
					z /= scalar;
					w /= scalar;
					return *this;
				}

				// The four-term dot product, as used for blending.
				float Dot(const Quaternion& other) const { return x * other.x + y * other.y + z * other.z + w * other.w; }

				float MagnitudeSquared(void) const { return x * x + y * y + z * z + w * w; }
				float Magnitude(void) const { return std::sqrt(MagnitudeSquared()); }

				// A quaternion too short to hold a direction becomes the identity rotation, not a division by zero.
				Quaternion GetNormalized(void) const
				{
					const float magnitude = Magnitude();
					return (IsZero(magnitude)) ? Quaternion() : Quaternion(x / magnitude, y / magnitude, z / magnitude, w / magnitude);
				}

				// Normalises in place and returns the former magnitude.
				float Normalize(void)
				{
					const float magnitude = Magnitude();
					*this = (IsZero(magnitude)) ? Quaternion() : Quaternion(x / magnitude, y / magnitude, z / magnitude, w / magnitude);
					return magnitude;
				}

				// The rotation of a matrix whose rows are the images of the basis vectors (the layout Matrix4::FromQuaternion
				// writes). The result is not normalised and its sign is the one the chosen branch gives.
				static inline Quaternion FromMatrix3(const Matrix3& matrix);
				// The same on the rotation part of a Matrix4 (elements 0-2, 4-6 and 8-10); the translation is ignored.
				static inline Quaternion FromMatrix(const Matrix4& matrix);

				float x;
				float y;
				float z;
				float w;
			};

			inline Quaternion operator*(const float scalar, const Quaternion& quaternion) { return quaternion * scalar; }

			namespace Implementation
			{
				// Picks the largest of the four terms to divide by, so the division stays well-conditioned. Only
				// the root and the reciprocal are taken in double precision.
				inline Quaternion FromRotation(const float m0, const float m1, const float m2, const float m3, const float m4,
					const float m5, const float m6, const float m7, const float m8)
				{
					if (m8 < 0.0f)
					{
						if (m0 > m4)
						{
							const float t = ((m0 + 1.0f) - m4) - m8;
							const float s = static_cast<float>(0.5 / std::sqrt(static_cast<double>(t)));
							return Quaternion(t * s, (m1 + m3) * s, (m6 + m2) * s, (m5 - m7) * s);
						}
						const float t = ((1.0f - m0) + m4) - m8;
						const float s = static_cast<float>(0.5 / std::sqrt(static_cast<double>(t)));
						return Quaternion((m1 + m3) * s, t * s, (m5 + m7) * s, (m6 - m2) * s);
					}

					if (-m4 > m0)
					{
						const float t = ((1.0f - m0) - m4) + m8;
						const float s = static_cast<float>(0.5 / std::sqrt(static_cast<double>(t)));
						return Quaternion((m6 + m2) * s, (m5 + m7) * s, t * s, (m1 - m3) * s);
					}
					const float t = ((1.0f + m0) + m4) + m8;
					const float s = static_cast<float>(0.5 / std::sqrt(static_cast<double>(t)));
					return Quaternion((m5 - m7) * s, (m6 - m2) * s, (m1 - m3) * s, t * s);
				}

				inline bool IsValidQuaternionOperands(const void* result, const void* left, const void* right)
				{
					qv_error_if(nullptr == left, "qvExternalError: Invalid parameter for left, expected valid pointer.");
					qv_error_if(nullptr == right, "qvExternalError: Invalid parameter for right, expected valid pointer.");
					qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
					return nullptr != result && nullptr != left && nullptr != right;
				}

				inline bool IsValidQuaternionInput(const void* result, const void* input)
				{
					qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
					qv_error_if(nullptr == input, "qvExternalError: Invalid parameter for input, expected valid pointer.");
					return nullptr != result && nullptr != input;
				}
			} //namespace Implementation

			inline Quaternion Quaternion::FromMatrix3(const Matrix3& matrix)
			{
				return Implementation::FromRotation(matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5],
					matrix[6], matrix[7], matrix[8]);
			}

			inline Quaternion Quaternion::FromMatrix(const Matrix4& matrix)
			{
				return Implementation::FromRotation(matrix[0], matrix[1], matrix[2], matrix[4], matrix[5], matrix[6],
					matrix[8], matrix[9], matrix[10]);
			}

			// The pointer forms report every missing pointer and then leave the result untouched.
			inline Quaternion* QuaternionAdd(Quaternion* const result, const Quaternion* const left, const Quaternion* const right)
			{
				if (false == Implementation::IsValidQuaternionOperands(result, left, right))
				{
					return result;
				}
				*result = *left + *right;
				return result;
			}

			inline Quaternion* QuaternionSubtract(Quaternion* const result, const Quaternion* const left, const Quaternion* const right)
			{
				if (false == Implementation::IsValidQuaternionOperands(result, left, right))
				{
					return result;
				}
				*result = *left - *right;
				return result;
			}

			inline Quaternion* QuaternionScale(Quaternion* const result, const Quaternion* const input, const float scalar)
			{
				if (false == Implementation::IsValidQuaternionInput(result, input))
				{
					return result;
				}
				*result = *input * scalar;
				return result;
			}

			inline Quaternion* QuaternionScaleDivide(Quaternion* const result, const Quaternion* const input, const float scalar)
			{
				if (false == Implementation::IsValidQuaternionInput(result, input))
				{
					return result;
				}
				*result = *input / scalar;
				return result;
			}

			inline Quaternion* QuaternionNegate(Quaternion* const result, const Quaternion* const input)
			{
				qv_error_if(nullptr == input, "qvExternalError: Invalid parameter for input, expected valid pointer.");
				qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
				if (nullptr == result || nullptr == input)
				{
					return result;
				}
				*result = -*input;
				return result;
			}

			inline float QuaternionMagnitudeSquared(const Quaternion& input) { return input.MagnitudeSquared(); }
			inline float QuaternionMagnitude(const Quaternion& input) { return input.Magnitude(); }

			// Returns the magnitude of the input.
			inline float QuaternionNormalizeGetMagnitude(Quaternion* const result, const Quaternion* const input)
			{
				if (false == Implementation::IsValidQuaternionInput(result, input))
				{
					return 0.0f;
				}
				const float magnitude = input->Magnitude();
				*result = input->GetNormalized();
				return magnitude;
			}

			inline Quaternion* QuaternionNormalize(Quaternion* const result, const Quaternion* const input)
			{
				QuaternionNormalizeGetMagnitude(result, input);
				return result;
			}

			// Spherical interpolation along the shorter arc; nearly parallel inputs blend linearly (and normalise),
			// where the spherical form would divide by almost nothing.
			inline Quaternion* Slerp(Quaternion* const result, const Quaternion* const start, const Quaternion* const final,
				const float t)
			{
				qv_error_if(nullptr == start, "qvExternalError: Invalid parameter for start, expected valid pointer.");
				qv_error_if(nullptr == final, "qvExternalError: Invalid parameter for final, expected valid pointer.");
				qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
				if (nullptr == result || nullptr == start || nullptr == final)
				{
					return result;
				}
				qv_error_if(result == start || result == final,
					"qvExternalError: Invalid parameter for result, expected different location than start or final.");

				const Quaternion from = *start;
				Quaternion to = *final;
				float dot = from.Dot(to);
				if (dot < 0.0f)
				{
					to = -to;
					dot = -dot;
				}

				if (dot > 0.995f)
				{
					*result = (from + (to - from) * t).GetNormalized();
					return result;
				}

				dot = Clamp(dot, -1.0f, 1.0f);
				const float theta = std::acos(dot) * t;
				const Quaternion orthogonal = (to - from * dot).GetNormalized();
				*result = from * std::cos(theta) + orthogonal * std::sin(theta);
				return result;
			}

		} //namespace Unstable
	} //namespace Math
} //namespace Quorvel

#endif /* Quorvel_Quaternion_h */
