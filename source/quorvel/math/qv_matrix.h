#ifndef Quorvel_Matrix_h
#define Quorvel_Matrix_h

#include "quorvel/core/qv_error.h"
#include "quorvel/math/qv_math.h"
#include "quorvel/math/qv_vector.h"

#include <cmath>
#include <cstddef>

// Conventions of every matrix here: row vectors multiplied on the left (p * M), rows 0 to 2 the X, Y and Z basis,
// the translation in elements 12 to 14, and element (column c, row r) stored at c + 4r. So A * B applies A first.

namespace Quorvel
{
	namespace Math
	{

		namespace Unstable
		{
			class Quaternion;
		} //namespace Unstable

		// Selects the constructors that take their values column by column (as written in column-vector notation);
		// the values still end up in the row-by-row storage.
		struct ColumnMajorOrder { };
		constexpr ColumnMajorOrder ColumnMajor{};

		class Matrix3
		{
		public:
			// The identity.
			constexpr Matrix3(void) :
				mElements{ 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f }
			{
			}

			// Row by row: value k goes to element k.
			constexpr Matrix3(const float f0, const float f1, const float f2,
				const float f3, const float f4, const float f5,
				const float f6, const float f7, const float f8) :
				mElements{ f0, f1, f2, f3, f4, f5, f6, f7, f8 }
			{
			}

			// Nine floats row by row; the array must hold them.
			explicit Matrix3(const float* const values) :
				mElements{ values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7], values[8] }
			{
			}

			float& operator[](const size_t index) { return mElements[index]; }
			const float& operator[](const size_t index) const { return mElements[index]; }
			float& operator()(const size_t column, const size_t row) { return mElements[column + 3 * row]; }
			const float& operator()(const size_t column, const size_t row) const { return mElements[column + 3 * row]; }
			operator float*(void) { return mElements; }
			operator const float*(void) const { return mElements; }

			// Every element within the tolerance; a NaN element makes the matrices unequal.
			bool operator==(const Matrix3& other) const
			{
				for (size_t index = 0; index < 9; ++index)
				{
					if (false == IsEqual(mElements[index], other.mElements[index]))
					{
						return false;
					}
				}
				return true;
			}
			bool operator!=(const Matrix3& other) const { return !(*this == other); }

			Vector3 GetBasis(const size_t index) const
			{
				return Vector3(mElements[3 * index], mElements[3 * index + 1], mElements[3 * index + 2]);
			}
			void SetBasis(const size_t index, const Vector3& basis) { SetBasis(index, basis.x, basis.y, basis.z); }
			void SetBasis(const size_t index, const float x, const float y, const float z)
			{
				mElements[3 * index] = x;
				mElements[3 * index + 1] = y;
				mElements[3 * index + 2] = z;
			}

			Matrix3 GetTransposed(void) const
			{
				return Matrix3(mElements[0], mElements[3], mElements[6], mElements[1], mElements[4], mElements[7],
					mElements[2], mElements[5], mElements[8]);
			}

			// Builds from the quaternion as given, without normalising, in the transposed (column-vector) layout:
			// element 1 is 2(xy - zw). Matrix4::FromQuaternion writes the row-vector layout.
			static Matrix3 FromQuaternion(const Unstable::Quaternion& quaternion);

			static const Matrix3 Identity;

		private:
			float mElements[9];
		};

		inline constexpr Matrix3 Matrix3::Identity{};

		class Matrix4
		{
		public:
			// The identity.
			constexpr Matrix4(void) :
				mElements{ 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f }
			{
			}

			// Row by row: value k goes to element k.
			constexpr Matrix4(const float f0, const float f1, const float f2, const float f3,
				const float f4, const float f5, const float f6, const float f7,
				const float f8, const float f9, const float f10, const float f11,
				const float f12, const float f13, const float f14, const float f15) :
				mElements{ f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15 }
			{
			}

			// Column by column: the value given for (column c, row r) goes to element c + 4r.
			constexpr Matrix4(ColumnMajorOrder, const float c0r0, const float c0r1, const float c0r2, const float c0r3,
				const float c1r0, const float c1r1, const float c1r2, const float c1r3,
				const float c2r0, const float c2r1, const float c2r2, const float c2r3,
				const float c3r0, const float c3r1, const float c3r2, const float c3r3) :
				mElements{ c0r0, c1r0, c2r0, c3r0, c0r1, c1r1, c2r1, c3r1, c0r2, c1r2, c2r2, c3r2, c0r3, c1r3, c2r3, c3r3 }
			{
			}

			// Sixteen floats row by row; the array must hold them.
			explicit Matrix4(const float* const values)
			{
				for (size_t index = 0; index < 16; ++index)
				{
					mElements[index] = values[index];
				}
			}

			// Sixteen floats column by column; the array must hold them.
			Matrix4(ColumnMajorOrder, const float* const values)
			{
				for (size_t column = 0; column < 4; ++column)
				{
					for (size_t row = 0; row < 4; ++row)
					{
						mElements[column + 4 * row] = values[4 * column + row];
					}
				}
			}

			float& operator[](const size_t index) { return mElements[index]; }
			const float& operator[](const size_t index) const { return mElements[index]; }
			float& operator()(const size_t column, const size_t row) { return mElements[column + 4 * row]; }
			const float& operator()(const size_t column, const size_t row) const { return mElements[column + 4 * row]; }
			operator float*(void) { return mElements; }
			operator const float*(void) const { return mElements; }

			// Every element within the tolerance; a NaN element makes the matrices unequal.
			bool operator==(const Matrix4& other) const
			{
				for (size_t index = 0; index < 16; ++index)
				{
					if (false == IsEqual(mElements[index], other.mElements[index]))
					{
						return false;
					}
				}
				return true;
			}
			bool operator!=(const Matrix4& other) const { return !(*this == other); }

			inline Matrix4 operator+(const Matrix4& other) const;
			inline Matrix4 operator-(const Matrix4& other) const;
			inline Matrix4 operator*(const Matrix4& other) const;
			inline Matrix4& operator+=(const Matrix4& other);
			inline Matrix4& operator-=(const Matrix4& other);
			inline Matrix4& operator*=(const Matrix4& other);

			// Basis vectors are rows 0 to 2 (elements 4i to 4i + 2).
			Vector3 GetBasis(const size_t index) const
			{
				return Vector3(mElements[4 * index], mElements[4 * index + 1], mElements[4 * index + 2]);
			}
			void SetBasis(const size_t index, const Vector3& basis) { SetBasis(index, basis.x, basis.y, basis.z); }
			void SetBasis(const size_t index, const float x, const float y, const float z)
			{
				mElements[4 * index] = x;
				mElements[4 * index + 1] = y;
				mElements[4 * index + 2] = z;
			}

			Vector3 GetPosition(void) const { return Vector3(mElements[12], mElements[13], mElements[14]); }
			void SetPosition(const Vector3& position) { SetPosition(position.x, position.y, position.z); }
			void SetPosition(const float x, const float y, const float z)
			{
				mElements[12] = x;
				mElements[13] = y;
				mElements[14] = z;
			}

			inline Matrix4 GetTransposed(void) const;
			inline float ComputeDeterminant(void) const;

			// The general inverse; a singular matrix (determinant at most 1e-5 in magnitude) comes back unchanged.
			inline Matrix4 ComputeInverse(void) const;

			// A point (translated), a direction (not translated) and a four-component row vector times this matrix.
			inline Vector3 TransformCoordinate(const Vector3& point) const;
			inline Vector3 TransformNormal(const Vector3& direction) const;
			inline Vector4 Transform(const Vector4& vector) const;

			static inline Matrix4 CreateTranslation(const Vector3& translation);
			static inline Matrix4 CreateTranslation(const float x, const float y, const float z);
			static inline Matrix4 CreateScale(const Vector3& scale);
			static inline Matrix4 CreateScale(const float x, const float y, const float z);
			static inline Matrix4 CreateScale(const float scale);

			// Angles in radians; see MatrixCreateRotationX for the layout.
			static inline Matrix4 CreateRotationX(const float angle);
			static inline Matrix4 CreateRotationY(const float angle);
			static inline Matrix4 CreateRotationZ(const float angle);
			static inline Matrix4 CreateRotationA(const Vector3& axis, const float angle);

			// Vertical field of view in radians, aspect ratio width over height; clip depth runs from -1 at the near
			// plane to 1 at the far plane. Left-handed looks down +z (w = z), right-handed down -z (w = -z).
			static inline Matrix4 CreatePerspectiveLH(const float fieldOfView, const float aspectRatio,
				const float nearPlane, const float farPlane);
			static inline Matrix4 CreatePerspectiveRH(const float fieldOfView, const float aspectRatio,
				const float nearPlane, const float farPlane);

			// Left maps to -1, right to +1, top to +1 and bottom to -1: a top of 0 and a bottom of the screen height
			// give y-down screen coordinates.
			static inline Matrix4 CreateOrthoLH(const float left, const float right, const float top, const float bottom,
				const float nearPlane, const float farPlane);
			static inline Matrix4 CreateOrthoRH(const float left, const float right, const float top, const float bottom,
				const float nearPlane, const float farPlane);

			static inline Matrix4 CreateLookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

			// The rotation of the quaternion, normalised first (a zero quaternion gives the identity), in the
			// row-vector layout: element 1 is 2(xy + zw). No translation.
			static Matrix4 FromQuaternion(const Unstable::Quaternion& quaternion);

			static const Matrix4 Identity;

		private:
			float mElements[16];
		};

		inline constexpr Matrix4 Matrix4::Identity{};

		//--------------------------------------------------------------------------------------------------------------//
		// Creation. Every creation function writes all sixteen elements of its result and returns it.
		//--------------------------------------------------------------------------------------------------------------//

		inline Matrix4* MatrixCreateIdentity(Matrix4* const result)
		{
			qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
			if (nullptr != result)
			{
				*result = Matrix4();
			}
			return result;
		}

		inline Matrix4* MatrixCreateTranslation(Matrix4* const result, const float x, const float y, const float z)
		{
			if (nullptr != MatrixCreateIdentity(result))
			{
				result->SetPosition(x, y, z);
			}
			return result;
		}

		inline Matrix4* MatrixCreateTranslation(Matrix4* const result, const Vector3& translation)
		{
			return MatrixCreateTranslation(result, translation.x, translation.y, translation.z);
		}

		inline Matrix4* MatrixCreateScale(Matrix4* const result, const float x, const float y, const float z)
		{
			qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
			if (nullptr != result)
			{
				*result = Matrix4(x, 0.0f, 0.0f, 0.0f, 0.0f, y, 0.0f, 0.0f, 0.0f, 0.0f, z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
			}
			return result;
		}

		inline Matrix4* MatrixCreateScale(Matrix4* const result, const Vector3& scale)
		{
			return MatrixCreateScale(result, scale.x, scale.y, scale.z);
		}

		inline Matrix4* MatrixCreateScale(Matrix4* const result, const float scale)
		{
			return MatrixCreateScale(result, scale, scale, scale);
		}

		// A positive angle carries the Y axis to (0, c, -s) and the Z axis to (0, s, c) under p * M.
		inline Matrix4* MatrixCreateRotationX(Matrix4* const result, const float angle)
		{
			if (nullptr != MatrixCreateIdentity(result))
			{
				const float cosine = std::cos(angle);
				const float sine = std::sin(angle);
				Matrix4& matrix = *result;
				matrix[5] = cosine;
				matrix[6] = -sine;
				matrix[9] = sine;
				matrix[10] = cosine;
			}
			return result;
		}

		// The X axis goes to (c, 0, s).
		inline Matrix4* MatrixCreateRotationY(Matrix4* const result, const float angle)
		{
			if (nullptr != MatrixCreateIdentity(result))
			{
				const float cosine = std::cos(angle);
				const float sine = std::sin(angle);
				Matrix4& matrix = *result;
				matrix[0] = cosine;
				matrix[2] = sine;
				matrix[8] = -sine;
				matrix[10] = cosine;
			}
			return result;
		}

		// The X axis goes to (c, -s, 0).
		inline Matrix4* MatrixCreateRotationZ(Matrix4* const result, const float angle)
		{
			if (nullptr != MatrixCreateIdentity(result))
			{
				const float cosine = std::cos(angle);
				const float sine = std::sin(angle);
				Matrix4& matrix = *result;
				matrix[0] = cosine;
				matrix[1] = -sine;
				matrix[4] = sine;
				matrix[5] = cosine;
			}
			return result;
		}

		// About an axis of any length (normalised here; too short an axis counts as none), with the sign of the
		// single-axis rotations: the axis (1, 0, 0) gives the X rotation of the same angle.
		inline Matrix4* MatrixCreateRotationA(Matrix4* const result, const Vector3& axis, const float angle)
		{
			qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
			if (nullptr == result)
			{
				return result;
			}

			const Vector3 unit = axis.GetNormalized();
			const float x = unit.x;
			const float y = unit.y;
			const float z = unit.z;
			const float c = std::cos(angle);
			const float s = std::sin(angle);
			const float t = 1.0f - c;

			*result = Matrix4(
				t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0.0f,
				t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0.0f,
				t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0.0f,
				0.0f, 0.0f, 0.0f, 1.0f);
			return result;
		}

		// A right-handed view: the camera looks down its -z axis. Degenerate input (eye on the target, up along the
		// line of sight) leaves the affected axes zero instead of dividing by zero.
		inline Matrix4* MatrixCreateLookAt(Matrix4* const result, const Vector3& eye, const Vector3& target, const Vector3& up)
		{
			qv_error_if(nullptr == result, "qvExternalError: Invalid parameter; Expected result to be valid pointer.");
			if (nullptr == result)
			{
				return result;
			}

			const Vector3 zAxis = (eye - target).GetNormalized();
			const Vector3 xAxis = (up ^ zAxis).GetNormalized();
			const Vector3 yAxis = zAxis ^ xAxis;

			*result = Matrix4(
				xAxis.x, yAxis.x, zAxis.x, 0.0f,
				xAxis.y, yAxis.y, zAxis.y, 0.0f,
				xAxis.z, yAxis.z, zAxis.z, 0.0f,
				-(xAxis * eye), -(yAxis * eye), -(zAxis * eye), 1.0f);
			return result;
		}

		//--------------------------------------------------------------------------------------------------------------//
		// Arithmetic. The pointer forms write every element of the result; a result that is also an input is reported
		// and still receives the right answer, since it is written only after the computation.
		//--------------------------------------------------------------------------------------------------------------//

		namespace Implementation
		{
			inline bool IsValidMatrixOperands(const void* result, const void* leftSide, const void* rightSide)
			{
				qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
				qv_error_if(nullptr == leftSide, "qvExternalError: Invalid parameter for leftSide, expected valid pointer.");
				qv_error_if(nullptr == rightSide, "qvExternalError: Invalid parameter for rightSide, expected valid pointer.");
				return nullptr != result && nullptr != leftSide && nullptr != rightSide;
			}

			inline bool IsValidMatrixInput(const void* result, const void* input)
			{
				qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
				qv_error_if(nullptr == input, "qvExternalError: Invalid parameter for input, expected valid pointer.");
				return nullptr != result && nullptr != input;
			}
		} //namespace Implementation

		inline Matrix4* MatrixAdd(Matrix4* const result, const Matrix4* const leftSide, const Matrix4* const rightSide)
		{
			if (false == Implementation::IsValidMatrixOperands(result, leftSide, rightSide))
			{
				return result;
			}
			for (size_t index = 0; index < 16; ++index)
			{
				(*result)[index] = (*leftSide)[index] + (*rightSide)[index];
			}
			return result;
		}

		inline Matrix4* MatrixSubtract(Matrix4* const result, const Matrix4* const leftSide, const Matrix4* const rightSide)
		{
			if (false == Implementation::IsValidMatrixOperands(result, leftSide, rightSide))
			{
				return result;
			}
			for (size_t index = 0; index < 16; ++index)
			{
				(*result)[index] = (*leftSide)[index] - (*rightSide)[index];
			}
			return result;
		}

		// result(4r + c) = sum over k of leftSide(4r + k) * rightSide(4k + c), added from k = 0 up.
		inline Matrix4* MatrixMultiply(Matrix4* const result, const Matrix4* const leftSide, const Matrix4* const rightSide)
		{
			if (false == Implementation::IsValidMatrixOperands(result, leftSide, rightSide))
			{
				return result;
			}
			qv_error_if(result == leftSide || result == rightSide,
				"qvExternalError: Invalid parameter; expected result to be different than leftSide and rightSide");

			const Matrix4& left = *leftSide;
			const Matrix4& right = *rightSide;
			float product[16];
			for (size_t row = 0; row < 4; ++row)
			{
				for (size_t column = 0; column < 4; ++column)
				{
					product[4 * row + column] = left[4 * row] * right[column] + left[4 * row + 1] * right[4 + column] +
						left[4 * row + 2] * right[8 + column] + left[4 * row + 3] * right[12 + column];
				}
			}
			*result = Matrix4(product);
			return result;
		}

		inline Matrix4* MatrixTranspose(Matrix4* const result, const Matrix4* const input)
		{
			if (false == Implementation::IsValidMatrixInput(result, input))
			{
				return result;
			}
			qv_error_if(result == input, "qvExternalError: Invalid parameter; expected result to be different than input");
			*result = Matrix4(ColumnMajor, static_cast<const float*>(*input));
			return result;
		}

		// By cofactor expansion along the first row.
		float MatrixDeterminant(const Matrix4& input);
		inline float MatrixDeterminant(const Matrix4* const input)
		{
			qv_error_if(nullptr == input, "qvExternalError: Invalid parameter for input, expected valid pointer.");
			return (nullptr == input) ? 0.0f : MatrixDeterminant(*input);
		}

		// The adjugate over the determinant; a matrix whose determinant is at most 1e-5 in magnitude has no usable
		// inverse and is copied unchanged.
		Matrix4* MatrixComputeInverse(Matrix4* const result, const Matrix4* const input);

		// The inverse of a rigid transform written in column-vector notation (rotation in the upper 3x3, translation in
		// elements 3, 7 and 11): the transposed rotation with the translation taken back through it. Elements 12 to 14
		// of the input are not read; those of the result are 0, and element 15 is copied.
		Matrix4* MatrixFastInverse(Matrix4* const result, const Matrix4* const input);

		// Apply a transform to a matrix: the result is the transform's own matrix times the input, so the transform
		// acts first, in the input's frame. The input is left unchanged (it may also be the result).
		inline Matrix4* MatrixTranslate(Matrix4* const result, const Matrix4* const input, const float x, const float y, const float z)
		{
			if (false == Implementation::IsValidMatrixInput(result, input))
			{
				return result;
			}
			const Matrix4 original = *input;
			Matrix4 translation;
			MatrixCreateTranslation(&translation, x, y, z);
			return MatrixMultiply(result, &translation, &original);
		}

		inline Matrix4* MatrixTranslate(Matrix4* const result, const Matrix4* const input, const Vector3& translation)
		{
			return MatrixTranslate(result, input, translation.x, translation.y, translation.z);
		}

		inline Matrix4* MatrixScale(Matrix4* const result, const Matrix4* const input, const float x, const float y, const float z)
		{
			if (false == Implementation::IsValidMatrixInput(result, input))
			{
				return result;
			}
			const Matrix4 original = *input;
			Matrix4 scale;
			MatrixCreateScale(&scale, x, y, z);
			return MatrixMultiply(result, &scale, &original);
		}

		inline Matrix4* MatrixScale(Matrix4* const result, const Matrix4* const input, const Vector3& scale)
		{
			return MatrixScale(result, input, scale.x, scale.y, scale.z);
		}

		// The rotation is any rotation matrix, as the MatrixCreateRotation functions make them.
		inline Matrix4* MatrixRotate(Matrix4* const result, const Matrix4* const input, const Matrix4& rotation)
		{
			if (false == Implementation::IsValidMatrixInput(result, input))
			{
				return result;
			}
			const Matrix4 original = *input;
			return MatrixMultiply(result, &rotation, &original);
		}

		inline Matrix4* MatrixRotate(Matrix4* const result, const Matrix4* const input, const Vector3& axis, const float angle)
		{
			Matrix4 rotation;
			MatrixCreateRotationA(&rotation, axis, angle);
			return MatrixRotate(result, input, rotation);
		}

		// Value forms of the same operations.
		inline Matrix4 MatrixTranslate(const Matrix4& input, const Vector3& translation)
		{
			Matrix4 result;
			MatrixTranslate(&result, &input, translation);
			return result;
		}

		inline Matrix4 MatrixTranslate(const Matrix4& input, const float x, const float y, const float z)
		{
			Matrix4 result;
			MatrixTranslate(&result, &input, x, y, z);
			return result;
		}

		inline Matrix4 MatrixScale(const Matrix4& input, const Vector3& scale)
		{
			Matrix4 result;
			MatrixScale(&result, &input, scale);
			return result;
		}

		inline Matrix4 MatrixScale(const Matrix4& input, const float x, const float y, const float z)
		{
			Matrix4 result;
			MatrixScale(&result, &input, x, y, z);
			return result;
		}

		inline Matrix4 MatrixRotate(const Matrix4& input, const Matrix4& rotation)
		{
			Matrix4 result;
			MatrixRotate(&result, &input, rotation);
			return result;
		}

		inline Matrix4 MatrixRotate(const Matrix4& input, const Vector3& axis, const float angle)
		{
			Matrix4 result;
			MatrixRotate(&result, &input, axis, angle);
			return result;
		}

		//--------------------------------------------------------------------------------------------------------------//
		// Vectors times matrices. The input must not be the result: the result is written only after the computation,
		// so an aliased call still gets the right answer, but it is reported.
		//--------------------------------------------------------------------------------------------------------------//

		namespace Implementation
		{
			inline bool IsValidTransformOperands(const void* result, const void* inputVector, const void* matrix)
			{
				qv_error_if(nullptr == result, "qvExternalError: Invalid parameter for result, expected valid pointer.");
				qv_error_if(nullptr == inputVector, "qvExternalError: Invalid parameter for inputVector, expected valid pointer.");
				qv_error_if(nullptr == matrix, "qvExternalError: Invalid parameter for matrix, expected valid pointer.");
				return nullptr != result && nullptr != inputVector && nullptr != matrix;
			}
		} //namespace Implementation

		// p * M with w = 1: turned by the basis and moved by the translation, never divided by a fourth component.
		inline Vector3* TransformCoordinate(Vector3* const result, const Vector3* const inputVector, const Matrix4* const matrix)
		{
			if (false == Implementation::IsValidTransformOperands(result, inputVector, matrix))
			{
				return result;
			}
			qv_error_if(result == inputVector, "qvExternalError: Invalid parameter; expected result to be different than inputVector");

			const Vector3& v = *inputVector;
			const Matrix4& m = *matrix;
			*result = Vector3(v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12],
				v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13],
				v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14]);
			return result;
		}

		// d * M with w = 0: the translation is ignored and the result is not normalised.
		inline Vector3* TransformNormal(Vector3* const result, const Vector3* const inputVector, const Matrix4* const matrix)
		{
			if (false == Implementation::IsValidTransformOperands(result, inputVector, matrix))
			{
				return result;
			}
			qv_error_if(result == inputVector, "qvExternalError: Invalid parameter; expected result to be different than inputVector");

			const Vector3& v = *inputVector;
			const Matrix4& m = *matrix;
			*result = Vector3(v.x * m[0] + v.y * m[4] + v.z * m[8],
				v.x * m[1] + v.y * m[5] + v.z * m[9],
				v.x * m[2] + v.y * m[6] + v.z * m[10]);
			return result;
		}

		// The row vector on the left: component j = x * m(j) + y * m(4 + j) + z * m(8 + j) + w * m(12 + j).
		inline Vector4* Vector4MatrixMultiply(Vector4* const result, const Vector4* const inputVector, const Matrix4* const matrix)
		{
			if (false == Implementation::IsValidTransformOperands(result, inputVector, matrix))
			{
				return result;
			}
			qv_error_if(result == inputVector, "qvExternalError: Invalid parameter; expected result to be different than inputVector.");

			const Vector4& v = *inputVector;
			const Matrix4& m = *matrix;
			*result = Vector4(v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12],
				v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13],
				v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14],
				v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15]);
			return result;
		}

		// The column vector on the right: component r is row r dotted with the vector.
		inline Vector4* MatrixVector4Multiply(Vector4* const result, const Matrix4* const matrix, const Vector4* const inputVector)
		{
			if (false == Implementation::IsValidTransformOperands(result, inputVector, matrix))
			{
				return result;
			}
			qv_error_if(result == inputVector, "qvExternalError: Invalid parameter; expected result to be different than inputVector.");

			const Vector4& v = *inputVector;
			const Matrix4& m = *matrix;
			*result = Vector4(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w,
				m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7] * v.w,
				m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11] * v.w,
				m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15] * v.w);
			return result;
		}

		inline Vector4 operator*(const Vector4& inputVector, const Matrix4& matrix)
		{
			Vector4 result;
			Vector4MatrixMultiply(&result, &inputVector, &matrix);
			return result;
		}

		inline Vector4 operator*(const Matrix4& matrix, const Vector4& inputVector)
		{
			Vector4 result;
			MatrixVector4Multiply(&result, &matrix, &inputVector);
			return result;
		}

		//--------------------------------------------------------------------------------------------------------------//
		// Matrix4 members, through the free forms.
		//--------------------------------------------------------------------------------------------------------------//

		inline Matrix4 Matrix4::operator+(const Matrix4& other) const
		{
			Matrix4 result;
			MatrixAdd(&result, this, &other);
			return result;
		}

		inline Matrix4 Matrix4::operator-(const Matrix4& other) const
		{
			Matrix4 result;
			MatrixSubtract(&result, this, &other);
			return result;
		}

		inline Matrix4 Matrix4::operator*(const Matrix4& other) const
		{
			Matrix4 result;
			MatrixMultiply(&result, this, &other);
			return result;
		}

		inline Matrix4& Matrix4::operator+=(const Matrix4& other)
		{
			const Matrix4 left(*this);
			MatrixAdd(this, &left, &other);
			return *this;
		}

		inline Matrix4& Matrix4::operator-=(const Matrix4& other)
		{
			const Matrix4 left(*this);
			MatrixSubtract(this, &left, &other);
			return *this;
		}

		inline Matrix4& Matrix4::operator*=(const Matrix4& other)
		{
			const Matrix4 left(*this);
			const Matrix4 right(other);
			MatrixMultiply(this, &left, &right);
			return *this;
		}

		inline Matrix4 Matrix4::GetTransposed(void) const
		{
			Matrix4 result;
			MatrixTranspose(&result, this);
			return result;
		}

		inline float Matrix4::ComputeDeterminant(void) const
		{
			return MatrixDeterminant(*this);
		}

		inline Matrix4 Matrix4::ComputeInverse(void) const
		{
			Matrix4 result;
			MatrixComputeInverse(&result, this);
			return result;
		}

		inline Vector3 Matrix4::TransformCoordinate(const Vector3& point) const
		{
			Vector3 result;
			Math::TransformCoordinate(&result, &point, this);
			return result;
		}

		inline Vector3 Matrix4::TransformNormal(const Vector3& direction) const
		{
			Vector3 result;
			Math::TransformNormal(&result, &direction, this);
			return result;
		}

		inline Vector4 Matrix4::Transform(const Vector4& vector) const
		{
			Vector4 result;
			Vector4MatrixMultiply(&result, &vector, this);
			return result;
		}

		inline Matrix4 Matrix4::CreateTranslation(const Vector3& translation)
		{
			Matrix4 result;
			MatrixCreateTranslation(&result, translation);
			return result;
		}

		inline Matrix4 Matrix4::CreateTranslation(const float x, const float y, const float z)
		{
			Matrix4 result;
			MatrixCreateTranslation(&result, x, y, z);
			return result;
		}

		inline Matrix4 Matrix4::CreateScale(const Vector3& scale)
		{
			Matrix4 result;
			MatrixCreateScale(&result, scale);
			return result;
		}

		inline Matrix4 Matrix4::CreateScale(const float x, const float y, const float z)
		{
			Matrix4 result;
			MatrixCreateScale(&result, x, y, z);
			return result;
		}

		inline Matrix4 Matrix4::CreateScale(const float scale)
		{
			Matrix4 result;
			MatrixCreateScale(&result, scale);
			return result;
		}

		inline Matrix4 Matrix4::CreateRotationX(const float angle)
		{
			Matrix4 result;
			MatrixCreateRotationX(&result, angle);
			return result;
		}

		inline Matrix4 Matrix4::CreateRotationY(const float angle)
		{
			Matrix4 result;
			MatrixCreateRotationY(&result, angle);
			return result;
		}

		inline Matrix4 Matrix4::CreateRotationZ(const float angle)
		{
			Matrix4 result;
			MatrixCreateRotationZ(&result, angle);
			return result;
		}

		inline Matrix4 Matrix4::CreateRotationA(const Vector3& axis, const float angle)
		{
			Matrix4 result;
			MatrixCreateRotationA(&result, axis, angle);
			return result;
		}

		namespace Implementation
		{
			// The half-angle tangent is taken in double precision; the rest stays in float. Element 15 is 0: w takes
			// the depth (or its negation) instead.
			inline Matrix4 CreatePerspective(const float fieldOfView, const float aspectRatio, const float nearPlane,
				const float farPlane, const float handedness)
			{
				const float halfTangent = static_cast<float>(std::tan(static_cast<double>(fieldOfView) / 2.0));
				const float depth = farPlane - nearPlane;
				Matrix4 result(
					1.0f / (aspectRatio * halfTangent), 0.0f, 0.0f, 0.0f,
					0.0f, 1.0f / halfTangent, 0.0f, 0.0f,
					0.0f, 0.0f, (farPlane + nearPlane) / depth, 1.0f,
					0.0f, 0.0f, -(2.0f * farPlane * nearPlane) / depth, 0.0f);
				if (handedness < 0.0f)
				{
					result[10] = -result[10];
					result[11] = -1.0f;
				}
				return result;
			}

			inline Matrix4 CreateOrtho(const float left, const float right, const float top, const float bottom,
				const float nearPlane, const float farPlane, const float handedness)
			{
				const float width = right - left;
				const float height = top - bottom;
				const float depth = farPlane - nearPlane;
				return Matrix4(
					2.0f / width, 0.0f, 0.0f, 0.0f,
					0.0f, 2.0f / height, 0.0f, 0.0f,
					0.0f, 0.0f, (handedness < 0.0f) ? -2.0f / depth : 2.0f / depth, 0.0f,
					-(right + left) / width, -(top + bottom) / height, -(farPlane + nearPlane) / depth, 1.0f);
			}
		} //namespace Implementation

		inline Matrix4 Matrix4::CreatePerspectiveLH(const float fieldOfView, const float aspectRatio,
			const float nearPlane, const float farPlane)
		{
			return Implementation::CreatePerspective(fieldOfView, aspectRatio, nearPlane, farPlane, 1.0f);
		}

		inline Matrix4 Matrix4::CreatePerspectiveRH(const float fieldOfView, const float aspectRatio,
			const float nearPlane, const float farPlane)
		{
			return Implementation::CreatePerspective(fieldOfView, aspectRatio, nearPlane, farPlane, -1.0f);
		}

		inline Matrix4 Matrix4::CreateOrthoLH(const float left, const float right, const float top, const float bottom,
			const float nearPlane, const float farPlane)
		{
			return Implementation::CreateOrtho(left, right, top, bottom, nearPlane, farPlane, 1.0f);
		}

		inline Matrix4 Matrix4::CreateOrthoRH(const float left, const float right, const float top, const float bottom,
			const float nearPlane, const float farPlane)
		{
			return Implementation::CreateOrtho(left, right, top, bottom, nearPlane, farPlane, -1.0f);
		}

		inline Matrix4 Matrix4::CreateLookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
		{
			Matrix4 result;
			MatrixCreateLookAt(&result, eye, target, up);
			return result;
		}

	} //namespace Math
} //namespace Quorvel

#endif /* Quorvel_Matrix_h */
