#ifndef Quorvel_Vector_h
#define Quorvel_Vector_h

#include "quorvel/core/qv_error.h"
#include "quorvel/math/qv_angle.h"
#include "quorvel/math/qv_math.h"

#include <cmath>
#include <cstddef>

namespace Quorvel
{
	namespace Math
	{

		// 2 floats in the order x, y; also reachable by index and as a float array.
		class Vector2
		{
		public:
			constexpr Vector2(void) :
				x(0.0f), y(0.0f) {}
			constexpr Vector2(const float xValue, const float yValue) :
				x(xValue), y(yValue) {}
			// Copies 2 floats; the array must hold them.
			explicit Vector2(const float* const values) :
				x(values[0]), y(values[1]) {}

			float& operator[](const size_t index) { return (&x)[index]; }
			const float& operator[](const size_t index) const { return (&x)[index]; }
			operator float*(void) { return &x; }
			operator const float*(void) const { return &x; }

			// Component-wise within the tolerance, stopping at the first pair that differs (a NaN never matches).
			bool operator==(const Vector2& other) const { return IsEqual(x, other.x) && IsEqual(y, other.y); }
			bool operator!=(const Vector2& other) const { return !(*this == other); }

			Vector2 operator-(void) const { return Vector2(-x, -y); }
			Vector2 operator+(const Vector2& other) const { return Vector2(x + other.x, y + other.y); }
			Vector2 operator-(const Vector2& other) const { return Vector2(x - other.x, y - other.y); }
			Vector2 operator*(const float scalar) const { return Vector2(x * scalar, y * scalar); }
			Vector2 operator/(const float scalar) const { return Vector2(x / scalar, y / scalar); }
			Vector2& operator+=(const Vector2& other)
			{
				x += other.x;
				y += other.y;
				return *this;
			}
			Vector2& operator-=(const Vector2& other)
			{
				x -= other.x;
				y -= other.y;
				return *this;
			}
			Vector2& operator*=(const float scalar)
			{
				x *= scalar;
				y *= scalar;
				return *this;
			}
			Vector2& operator/=(const float scalar)
			{
				x /= scalar;
				y /= scalar;
				return *this;
			}

			// Dot product.
			float operator*(const Vector2& other) const { return x * other.x + y * other.y; }

			float MagnitudeSquared(void) const { return x * x + y * y; }
			float Magnitude(void) const { return std::sqrt(MagnitudeSquared()); }

			// Normalises in place and returns the former magnitude; a vector too short to have a direction becomes
			// the zero vector rather than being blown up by the division.
			float Normalize(void)
			{
				const float magnitude = Magnitude();
				if (IsZero(magnitude))
				{
					x = 0.0f;
					y = 0.0f;
				}
				else
				{
					x /= magnitude;
					y /= magnitude;
				}
				return magnitude;
			}

			Vector2 GetNormalized(void) const
			{
				const float magnitude = Magnitude();
				return (IsZero(magnitude)) ? Vector2() : Vector2(x / magnitude, y / magnitude);
			}

			// Divides by the magnitude first and then multiplies by the length, each step rounded to float, so the
			// results are reproducible to the last bit; a negative length reverses the direction.
			void SetLength(const float length)
			{
				const float magnitude = Magnitude();
				if (false == IsZero(magnitude))
				{
					x /= magnitude;
					y /= magnitude;
				}
				x *= length;
				y *= length;
			}

			float x;
			float y;
		};

		inline Vector2 operator*(const float scalar, const Vector2& vector) { return vector * scalar; }
		inline Vector2 operator/(const float scalar, const Vector2& vector) { return Vector2(scalar / vector.x, scalar / vector.y); }
		inline float DotProduct(const Vector2& leftSide, const Vector2& rightSide) { return leftSide * rightSide; }

		// 3 floats in the order x, y, z; also reachable by index and as a float array.
		class Vector3
		{
		public:
			constexpr Vector3(void) :
				x(0.0f), y(0.0f), z(0.0f) {}
			constexpr Vector3(const float xValue, const float yValue, const float zValue) :
				x(xValue), y(yValue), z(zValue) {}
			// Copies 3 floats; the array must hold them.
			explicit Vector3(const float* const values) :
				x(values[0]), y(values[1]), z(values[2]) {}

			float& operator[](const size_t index) { return (&x)[index]; }
			const float& operator[](const size_t index) const { return (&x)[index]; }
			operator float*(void) { return &x; }
			operator const float*(void) const { return &x; }

			// Component-wise within the tolerance, stopping at the first pair that differs (a NaN never matches).
			bool operator==(const Vector3& other) const { return IsEqual(x, other.x) && IsEqual(y, other.y) && IsEqual(z, other.z); }
			bool operator!=(const Vector3& other) const { return !(*this == other); }

			Vector3 operator-(void) const { return Vector3(-x, -y, -z); }
			Vector3 operator+(const Vector3& other) const { return Vector3(x + other.x, y + other.y, z + other.z); }
			Vector3 operator-(const Vector3& other) const { return Vector3(x - other.x, y - other.y, z - other.z); }
			Vector3 operator*(const float scalar) const { return Vector3(x * scalar, y * scalar, z * scalar); }
			Vector3 operator/(const float scalar) const { return Vector3(x / scalar, y / scalar, z / scalar); }
			Vector3& operator+=(const Vector3& other)
			{
				x += other.x;
				y += other.y;
				z += other.z;
				return *this;
			}
			Vector3& operator-=(const Vector3& other)
			{
				x -= other.x;
				y -= other.y;
				z -= other.z;
				return *this;
			}
			Vector3& operator*=(const float scalar)
			{
				x *= scalar;
				y *= scalar;
				z *= scalar;
				return *this;
			}
			Vector3& operator/=(const float scalar)
			{
				x /= scalar;
				y /= scalar;
				z /= scalar;
				return *this;
			}

			// Dot product.
			float operator*(const Vector3& other) const { return x * other.x + y * other.y + z * other.z; }
			// Cross product, right-handed: (1, 0, 0) ^ (0, 1, 0) is (0, 0, 1). Mind the low precedence of ^.
			Vector3 operator^(const Vector3& other) const
			{
				return Vector3(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
			}

			float MagnitudeSquared(void) const { return x * x + y * y + z * z; }
			float Magnitude(void) const { return std::sqrt(MagnitudeSquared()); }

			// Normalises in place and returns the former magnitude; a vector too short to have a direction becomes
			// the zero vector rather than being blown up by the division.
			float Normalize(void)
			{
				const float magnitude = Magnitude();
				if (IsZero(magnitude))
				{
					x = 0.0f;
					y = 0.0f;
					z = 0.0f;
				}
				else
				{
					x /= magnitude;
					y /= magnitude;
					z /= magnitude;
				}
				return magnitude;
			}

			Vector3 GetNormalized(void) const
			{
				const float magnitude = Magnitude();
				return (IsZero(magnitude)) ? Vector3() : Vector3(x / magnitude, y / magnitude, z / magnitude);
			}

			// Divides by the magnitude first and then multiplies by the length, each step rounded to float, so the
			// results are reproducible to the last bit; a negative length reverses the direction.
			void SetLength(const float length)
			{
				const float magnitude = Magnitude();
				if (false == IsZero(magnitude))
				{
					x /= magnitude;
					y /= magnitude;
					z /= magnitude;
				}
				x *= length;
				y *= length;
				z *= length;
			}

			float x;
			float y;
			float z;
		};

		inline Vector3 operator*(const float scalar, const Vector3& vector) { return vector * scalar; }
		inline Vector3 operator/(const float scalar, const Vector3& vector) { return Vector3(scalar / vector.x, scalar / vector.y, scalar / vector.z); }
		inline float DotProduct(const Vector3& leftSide, const Vector3& rightSide) { return leftSide * rightSide; }

		// 4 floats in the order x, y, z, w; also reachable by index and as a float array.
		class Vector4
		{
		public:
			constexpr Vector4(void) :
				x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
			constexpr Vector4(const float xValue, const float yValue, const float zValue, const float wValue) :
				x(xValue), y(yValue), z(zValue), w(wValue) {}
			// Copies 4 floats; the array must hold them.
			explicit Vector4(const float* const values) :
				x(values[0]), y(values[1]), z(values[2]), w(values[3]) {}

			float& operator[](const size_t index) { return (&x)[index]; }
			const float& operator[](const size_t index) const { return (&x)[index]; }
			operator float*(void) { return &x; }
			operator const float*(void) const { return &x; }

			// Component-wise within the tolerance, stopping at the first pair that differs (a NaN never matches).
			bool operator==(const Vector4& other) const { return IsEqual(x, other.x) && IsEqual(y, other.y) && IsEqual(z, other.z) && IsEqual(w, other.w); }
			bool operator!=(const Vector4& other) const { return !(*this == other); }

			Vector4 operator-(void) const { return Vector4(-x, -y, -z, -w); }
			Vector4 operator+(const Vector4& other) const { return Vector4(x + other.x, y + other.y, z + other.z, w + other.w); }
			Vector4 operator-(const Vector4& other) const { return Vector4(x - other.x, y - other.y, z - other.z, w - other.w); }
			Vector4 operator*(const float scalar) const { return Vector4(x * scalar, y * scalar, z * scalar, w * scalar); }
			Vector4 operator/(const float scalar) const { return Vector4(x / scalar, y / scalar, z / scalar, w / scalar); }
			Vector4& operator+=(const Vector4& other)
			{
				x += other.x;
				y += other.y;
				z += other.z;
				w += other.w;
				return *this;
			}
			Vector4& operator-=(const Vector4& other)
			{
				x -= other.x;
				y -= other.y;
				z -= other.z;
				w -= other.w;
				return *this;
			}
			Vector4& operator*=(const float scalar)
			{
				x *= scalar;
				y *= scalar;
				z *= scalar;
				w *= scalar;
				return *this;
			}
			Vector4& operator/=(const float scalar)
			{
				x /= scalar;
				y /= scalar;
				z /= scalar;
				w /= scalar;
				return *this;
			}

			// Dot product.
			float operator*(const Vector4& other) const { return x * other.x + y * other.y + z * other.z + w * other.w; }

			float MagnitudeSquared(void) const { return x * x + y * y + z * z + w * w; }
			float Magnitude(void) const { return std::sqrt(MagnitudeSquared()); }

			// Normalises in place and returns the former magnitude; a vector too short to have a direction becomes
			// the zero vector rather than being blown up by the division.
			float Normalize(void)
			{
				const float magnitude = Magnitude();
				if (IsZero(magnitude))
				{
					x = 0.0f;
					y = 0.0f;
					z = 0.0f;
					w = 0.0f;
				}
				else
				{
					x /= magnitude;
					y /= magnitude;
					z /= magnitude;
					w /= magnitude;
				}
				return magnitude;
			}

			Vector4 GetNormalized(void) const
			{
				const float magnitude = Magnitude();
				return (IsZero(magnitude)) ? Vector4() : Vector4(x / magnitude, y / magnitude, z / magnitude, w / magnitude);
			}

			// Divides by the magnitude first and then multiplies by the length, each step rounded to float, so the
			// results are reproducible to the last bit; a negative length reverses the direction.
			void SetLength(const float length)
			{
				const float magnitude = Magnitude();
				if (false == IsZero(magnitude))
				{
					x /= magnitude;
					y /= magnitude;
					z /= magnitude;
					w /= magnitude;
				}
				x *= length;
				y *= length;
				z *= length;
				w *= length;
			}

			float x;
			float y;
			float z;
			float w;
		};

		inline Vector4 operator*(const float scalar, const Vector4& vector) { return vector * scalar; }
		inline Vector4 operator/(const float scalar, const Vector4& vector) { return Vector4(scalar / vector.x, scalar / vector.y, scalar / vector.z, scalar / vector.w); }
		inline float DotProduct(const Vector4& leftSide, const Vector4& rightSide) { return leftSide * rightSide; }

		inline Vector3 CrossProduct(const Vector3& leftSide, const Vector3& rightSide) { return leftSide ^ rightSide; }

		namespace Implementation
		{
			// The pointer forms report every missing pointer (in the order result, leftSide, rightSide or result,
			// input) and then leave the result untouched instead of following a null pointer.
			inline bool IsValidResultAndOperands(const void* result, const void* leftSide, const void* rightSide)
			{
				qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
				qv_error_if(nullptr == leftSide, "qvExternalError: Invalid parameter for leftSide, expected valid pointer.");
				qv_error_if(nullptr == rightSide, "qvExternalError: Invalid parameter for rightSide, expected valid pointer.");
				return nullptr != result && nullptr != leftSide && nullptr != rightSide;
			}

			inline bool IsValidResultAndInput(const void* result, const void* input)
			{
				qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
				qv_error_if(nullptr == input, "qvExternalError: Invalid parameter for input, expected valid pointer.");
				return nullptr != result && nullptr != input;
			}

			inline bool IsValidOperands(const void* leftSide, const void* rightSide)
			{
				qv_error_if(nullptr == leftSide, "qvExternalError: Invalid parameter for leftSide, expected valid pointer.");
				qv_error_if(nullptr == rightSide, "qvExternalError: Invalid parameter for rightSide, expected valid pointer.");
				return nullptr != leftSide && nullptr != rightSide;
			}

			inline bool IsValidInput(const void* input)
			{
				qv_error_if(nullptr == input, "qvExternalError: Invalid parameter for input, expected valid pointer.");
				return nullptr != input;
			}
		} //namespace Implementation

		inline Vector2* Vector2Add(Vector2* const result, const Vector2* const leftSide, const Vector2* const rightSide)
		{
			if (false == Implementation::IsValidResultAndOperands(result, leftSide, rightSide))
			{
				return result;
			}
			*result = *leftSide + *rightSide;
			return result;
		}

		inline Vector2* Vector2Subtract(Vector2* const result, const Vector2* const leftSide, const Vector2* const rightSide)
		{
			if (false == Implementation::IsValidResultAndOperands(result, leftSide, rightSide))
			{
				return result;
			}
			*result = *leftSide - *rightSide;
			return result;
		}

		inline Vector2* Vector2Scale(Vector2* const result, const Vector2* const input, const float scalar)
		{
			if (false == Implementation::IsValidResultAndInput(result, input))
			{
				return result;
			}
			*result = *input * scalar;
			return result;
		}

		// The scalar is not tested: dividing by zero gives infinities as the operator does.
		inline Vector2* Vector2ScaleDivide(Vector2* const result, const Vector2* const input, const float scalar)
		{
			if (false == Implementation::IsValidResultAndInput(result, input))
			{
				return result;
			}
			*result = *input / scalar;
			return result;
		}

		inline Vector2* Vector2Negate(Vector2* const result, const Vector2* const input)
		{
			if (false == Implementation::IsValidResultAndInput(result, input))
			{
				return result;
			}
			*result = -*input;
			return result;
		}

		inline float Vector2DotProduct(const Vector2* const leftSide, const Vector2* const rightSide)
		{
			if (false == Implementation::IsValidOperands(leftSide, rightSide))
			{
				return 0.0f;
			}
			return *leftSide * *rightSide;
		}

		inline float Vector2MagnitudeSquared(const Vector2* const input)
		{
			if (false == Implementation::IsValidInput(input))
			{
				return 0.0f;
			}
			return input->MagnitudeSquared();
		}

		inline float Vector2Magnitude(const Vector2* const input)
		{
			if (false == Implementation::IsValidInput(input))
			{
				return 0.0f;
			}
			return input->Magnitude();
		}

		// Returns the magnitude of the input; writes the zero vector when the input has no direction.
		inline float Vector2NormalizeGetMagnitude(Vector2* const result, const Vector2* const input)
		{
			const bool isValid = Implementation::IsValidResultAndInput(result, input);
			const float magnitude = Vector2Magnitude(input);
			if (false == isValid)
			{
				return magnitude;
			}
			*result = (IsZero(magnitude)) ? Vector2() : Vector2(input->x / magnitude, input->y / magnitude);
			return magnitude;
		}

		inline Vector2* Vector2Normalize(Vector2* const result, const Vector2* const input)
		{
			Vector2NormalizeGetMagnitude(result, input);
			return result;
		}

		inline Vector3* Vector3Add(Vector3* const result, const Vector3* const leftSide, const Vector3* const rightSide)
		{
			if (false == Implementation::IsValidResultAndOperands(result, leftSide, rightSide))
			{
				return result;
			}
			*result = *leftSide + *rightSide;
			return result;
		}

		inline Vector3* Vector3Subtract(Vector3* const result, const Vector3* const leftSide, const Vector3* const rightSide)
		{
			if (false == Implementation::IsValidResultAndOperands(result, leftSide, rightSide))
			{
				return result;
			}
			*result = *leftSide - *rightSide;
			return result;
		}

		inline Vector3* Vector3Scale(Vector3* const result, const Vector3* const input, const float scalar)
		{
			if (false == Implementation::IsValidResultAndInput(result, input))
			{
				return result;
			}
			*result = *input * scalar;
			return result;
		}

		// The scalar is not tested: dividing by zero gives infinities as the operator does.
		inline Vector3* Vector3ScaleDivide(Vector3* const result, const Vector3* const input, const float scalar)
		{
			if (false == Implementation::IsValidResultAndInput(result, input))
			{
				return result;
			}
			*result = *input / scalar;
			return result;
		}

		inline Vector3* Vector3Negate(Vector3* const result, const Vector3* const input)
		{
			if (false == Implementation::IsValidResultAndInput(result, input))
			{
				return result;
			}
			*result = -*input;
			return result;
		}

		inline float Vector3DotProduct(const Vector3* const leftSide, const Vector3* const rightSide)
		{
			if (false == Implementation::IsValidOperands(leftSide, rightSide))
			{
				return 0.0f;
			}
			return *leftSide * *rightSide;
		}

		inline float Vector3MagnitudeSquared(const Vector3* const input)
		{
			if (false == Implementation::IsValidInput(input))
			{
				return 0.0f;
			}
			return input->MagnitudeSquared();
		}

		inline float Vector3Magnitude(const Vector3* const input)
		{
			if (false == Implementation::IsValidInput(input))
			{
				return 0.0f;
			}
			return input->Magnitude();
		}

		// Returns the magnitude of the input; writes the zero vector when the input has no direction.
		inline float Vector3NormalizeGetMagnitude(Vector3* const result, const Vector3* const input)
		{
			const bool isValid = Implementation::IsValidResultAndInput(result, input);
			const float magnitude = Vector3Magnitude(input);
			if (false == isValid)
			{
				return magnitude;
			}
			*result = (IsZero(magnitude)) ? Vector3() : Vector3(input->x / magnitude, input->y / magnitude, input->z / magnitude);
			return magnitude;
		}

		inline Vector3* Vector3Normalize(Vector3* const result, const Vector3* const input)
		{
			Vector3NormalizeGetMagnitude(result, input);
			return result;
		}

		inline Vector4* Vector4Add(Vector4* const result, const Vector4* const leftSide, const Vector4* const rightSide)
		{
			if (false == Implementation::IsValidResultAndOperands(result, leftSide, rightSide))
			{
				return result;
			}
			*result = *leftSide + *rightSide;
			return result;
		}

		inline Vector4* Vector4Subtract(Vector4* const result, const Vector4* const leftSide, const Vector4* const rightSide)
		{
			if (false == Implementation::IsValidResultAndOperands(result, leftSide, rightSide))
			{
				return result;
			}
			*result = *leftSide - *rightSide;
			return result;
		}

		inline Vector4* Vector4Scale(Vector4* const result, const Vector4* const input, const float scalar)
		{
			if (false == Implementation::IsValidResultAndInput(result, input))
			{
				return result;
			}
			*result = *input * scalar;
			return result;
		}

		// The scalar is not tested: dividing by zero gives infinities as the operator does.
		inline Vector4* Vector4ScaleDivide(Vector4* const result, const Vector4* const input, const float scalar)
		{
			if (false == Implementation::IsValidResultAndInput(result, input))
			{
				return result;
			}
			*result = *input / scalar;
			return result;
		}

		inline Vector4* Vector4Negate(Vector4* const result, const Vector4* const input)
		{
			if (false == Implementation::IsValidResultAndInput(result, input))
			{
				return result;
			}
			*result = -*input;
			return result;
		}

		inline float Vector4DotProduct(const Vector4* const leftSide, const Vector4* const rightSide)
		{
			if (false == Implementation::IsValidOperands(leftSide, rightSide))
			{
				return 0.0f;
			}
			return *leftSide * *rightSide;
		}

		inline float Vector4MagnitudeSquared(const Vector4* const input)
		{
			if (false == Implementation::IsValidInput(input))
			{
				return 0.0f;
			}
			return input->MagnitudeSquared();
		}

		inline float Vector4Magnitude(const Vector4* const input)
		{
			if (false == Implementation::IsValidInput(input))
			{
				return 0.0f;
			}
			return input->Magnitude();
		}

		// Returns the magnitude of the input; writes the zero vector when the input has no direction.
		inline float Vector4NormalizeGetMagnitude(Vector4* const result, const Vector4* const input)
		{
			const bool isValid = Implementation::IsValidResultAndInput(result, input);
			const float magnitude = Vector4Magnitude(input);
			if (false == isValid)
			{
				return magnitude;
			}
			*result = (IsZero(magnitude)) ? Vector4() : Vector4(input->x / magnitude, input->y / magnitude, input->z / magnitude, input->w / magnitude);
			return magnitude;
		}

		inline Vector4* Vector4Normalize(Vector4* const result, const Vector4* const input)
		{
			Vector4NormalizeGetMagnitude(result, input);
			return result;
		}

		// An aliased result is reported but still gets the right answer, since the product is formed first.
		inline Vector3* Vector3CrossProduct(Vector3* const result, const Vector3* const leftSide, const Vector3* const rightSide)
		{
			if (false == Implementation::IsValidResultAndOperands(result, leftSide, rightSide))
			{
				return result;
			}
			qv_error_if(leftSide == rightSide, "qvExternalError: Invalid parameter; expected leftSide to be different from rightSide.");
			qv_error_if(result == leftSide || result == rightSide, "Invalid parameter; expected result to be different than leftSide and rightSide");
			*result = *leftSide ^ *rightSide;
			return result;
		}

		namespace Implementation
		{
			// The arc cosine is taken in double precision: near 0 and pi the float version loses the last bits.
			inline float ArcCosine(const float value) { return static_cast<float>(std::acos(static_cast<double>(value))); }
		} //namespace Implementation

		// The unsigned angle between two directions, 0 to pi; 0 when either has no length.
		inline Angle Vector3AngleBetween(const Vector3& leftSide, const Vector3& rightSide)
		{
			const float magnitudes = Vector3Magnitude(&leftSide) * Vector3Magnitude(&rightSide);
			if (IsZero(magnitudes))
			{
				return Angle::FromRadians(0.0f);
			}
			const float cosine = Clamp(Vector3DotProduct(&leftSide, &rightSide) / magnitudes, -1.0f, 1.0f);
			return Angle::FromRadians(Implementation::ArcCosine(cosine));
		}

		inline Angle Vector2AngleBetween(const Vector2& leftSide, const Vector2& rightSide)
		{
			const float magnitudes = Vector2Magnitude(&leftSide) * Vector2Magnitude(&rightSide);
			if (IsZero(magnitudes))
			{
				return Angle::FromRadians(0.0f);
			}
			const float cosine = Clamp(Vector2DotProduct(&leftSide, &rightSide) / magnitudes, -1.0f, 1.0f);
			return Angle::FromRadians(Implementation::ArcCosine(cosine));
		}

		// Headings on the ground plane, measured about +Y from forward (-Z) towards +X: -Z is 0, +X is pi/2, +Z is pi
		// and -X is 3pi/2, always within [0, 2pi). The direction must be of unit length; it is used as given.
		inline Angle Vector3ToRotation(const Vector3& direction)
		{
			const float angle = Implementation::ArcCosine(direction * Vector3(0.0f, 0.0f, -1.0f));
			return Angle::FromRadians((direction.x < 0.0f) ? std::fabs(angle - TwoPi) : angle);
		}

		// The flat form: forward is -Y.
		inline Angle Vector2ToRotation(const Vector2& direction)
		{
			const float angle = Implementation::ArcCosine(direction * Vector2(0.0f, -1.0f));
			return Angle::FromRadians((direction.x < 0.0f) ? std::fabs(angle - TwoPi) : angle);
		}

		inline Vector3 RotationToVector3(const Angle& rotation)
		{
			const float radians = rotation.AsRadians();
			return Vector3(std::sin(radians), 0.0f, -std::cos(radians));
		}

		inline Vector2 RotationToVector2(const Angle& rotation)
		{
			const float radians = rotation.AsRadians();
			return Vector2(std::sin(radians), -std::cos(radians));
		}

	} //namespace Math
} //namespace Quorvel

#endif /* Quorvel_Vector_h */
