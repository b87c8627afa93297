/*
 * Determinants and inverses of 4x4 matrices, plus quaternion to matrix conversion. The determinant
 * is a cofactor expansion along row 0 over 3x3 minors. The general inverse builds the adjugate
 * from those same minors and scales it by one reciprocal of the determinant. The fast inverse
 * reads only the rotation and translation of a rigid transform. Each pointer form copies its input
 * before writing, so an aliased result still gets the right values.
 */
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_quaternion.h"

namespace
{
	// The determinant of the 3x3 minor of a 4x4 matrix that leaves out one row and one column.
	float MinorDeterminant(const Quorvel::Math::Matrix4& matrix, const size_t skippedRow, const size_t skippedColumn)
	{
		size_t rows[3];
		size_t columns[3];
		for (size_t index = 0, row = 0; index < 4; ++index)
		{
			if (index != skippedRow)
			{
				// Kept indices stay in ascending order: skipping row 1 gives rows {0, 2, 3}.
				rows[row++] = index;
			}
		}
		for (size_t index = 0, column = 0; index < 4; ++index)
		{
			if (index != skippedColumn)
			{
				columns[column++] = index;
			}
		}

		// Maps a position in the 3x3 minor back to storage index 4 * row + column of the full
		// matrix.
		auto at = [&matrix, &rows, &columns](const size_t row, const size_t column) {
			return matrix[4 * rows[row] + columns[column]];
		};
		return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
			at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
			at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
	}

	// Entry (r, c) of the adjugate is the cofactor of input element (row c, column r).
	float AdjugateEntry(const Quorvel::Math::Matrix4& matrix, const size_t row, const size_t column)
	{
		// Row and column are swapped on purpose, which transposes the cofactor matrix into the
		// adjugate; the sign below needs no swap because row + column is symmetric.
		const float minor = MinorDeterminant(matrix, column, row);
		return (0 == (row + column) % 2) ? minor : -minor;
	}
}

float Quorvel::Math::MatrixDeterminant(const Matrix4& input)
{
	return input[0] * MinorDeterminant(input, 0, 0) - input[1] * MinorDeterminant(input, 0, 1) +
		input[2] * MinorDeterminant(input, 0, 2) - input[3] * MinorDeterminant(input, 0, 3);
}

Quorvel::Math::Matrix4* Quorvel::Math::MatrixComputeInverse(Matrix4* const result, const Matrix4* const input)
{
	if (false == Implementation::IsValidMatrixInput(result, input))
	{
		return result;
	}
	qv_error_if(result == input, "qvExternalError: Invalid parameter, expected result to be different than input.");

	const Matrix4 original = *input;
	const float determinant = MatrixDeterminant(original);
	// A uniform scale of 0.02 has determinant 0.02³ = 8e-6, under the tolerance, so it counts as
	// singular.
	if (IsZero(determinant))
	{
		*result = original;
		return result;
	}

	// One division, then sixteen multiplications.
	const float inverseDeterminant = 1.0f / determinant;
	for (size_t row = 0; row < 4; ++row)
	{
		for (size_t column = 0; column < 4; ++column)
		{
			(*result)[4 * row + column] = AdjugateEntry(original, row, column) * inverseDeterminant;
		}
	}
	return result;
}

Quorvel::Math::Matrix4* Quorvel::Math::MatrixFastInverse(Matrix4* const result, const Matrix4* const input)
{
	if (false == Implementation::IsValidMatrixInput(result, input))
	{
		return result;
	}
	qv_error_if(result == input, "qvExternalError: Invalid parameter, expected result to be different than input.");

	// Copied first so that a result that aliases the input is read in full before it is written.
	const Matrix4 m = *input;
	*result = Matrix4(
		m[0], m[4], m[8], -(m[0] * m[3] + m[4] * m[7] + m[8] * m[11]),
		m[1], m[5], m[9], -(m[1] * m[3] + m[5] * m[7] + m[9] * m[11]),
		m[2], m[6], m[10], -(m[2] * m[3] + m[6] * m[7] + m[10] * m[11]),
		0.0f, 0.0f, 0.0f, m[15]);
	return result;
}

Quorvel::Math::Matrix4 Quorvel::Math::Matrix4::FromQuaternion(const Unstable::Quaternion& quaternion)
{
	const Unstable::Quaternion q = quaternion.GetNormalized();
	const float x = q.x;
	const float y = q.y;
	const float z = q.z;
	const float w = q.w;

	// For 90 degrees about z, q = (0, 0, 0.7071, 0.7071), row 0 becomes (0, 1, 0): X goes to +Y,
	// the opposite sense from MatrixCreateRotationZ, which sends X to (0, -1, 0) at +90 degrees.
	return Matrix4(
		1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y + 2.0f * z * w, 2.0f * x * z - 2.0f * y * w, 0.0f,
		2.0f * x * y - 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z, 2.0f * y * z + 2.0f * x * w, 0.0f,
		2.0f * x * z + 2.0f * y * w, 2.0f * y * z - 2.0f * x * w, 1.0f - 2.0f * x * x - 2.0f * y * y, 0.0f,
		0.0f, 0.0f, 0.0f, 1.0f);
}

Quorvel::Math::Matrix3 Quorvel::Math::Matrix3::FromQuaternion(const Unstable::Quaternion& quaternion)
{
	const float x = quaternion.x;
	const float y = quaternion.y;
	const float z = quaternion.z;
	const float w = quaternion.w;

	// The same quaternion gives row 0 = (0, -1, 0) here, the transpose of the Matrix4 result.
	return Matrix3(
		1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y - 2.0f * z * w, 2.0f * x * z + 2.0f * y * w,
		2.0f * x * y + 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z, 2.0f * y * z - 2.0f * x * w,
		2.0f * x * z - 2.0f * y * w, 2.0f * y * z + 2.0f * x * w, 1.0f - 2.0f * x * x - 2.0f * y * y);
}
