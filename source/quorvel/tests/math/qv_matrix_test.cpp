// The framework's own matrix self-tests: layout, construction, arithmetic, determinant and inverses, rotations,
// projections and views of Matrix3 and Matrix4. The objects at the end of this unit register the tests at
// start-up; their order there is the order of the report.

#include "quorvel/core/qv_unit_test.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using Quorvel::Math::Matrix3;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;
using Quorvel::Math::Vector4;

namespace
{

	// Starts from a default Matrix4 and overwrites all sixteen elements through the subscript
	// operator, so nothing of the default survives in the result.
	Matrix4 FilledMatrix(const float value)
	{
		Matrix4 matrix;
		for (size_t index = 0; index < 16; ++index)
		{
			matrix[index] = value;
		}
		return matrix;
	}

	// Copied into a result before an operation that must write every element of it, so that an element the
	// operation forgets shows up as 32.
	const Matrix4 GarbageMatrix = FilledMatrix(32.0f);

	// All sixteen elements are zero. It is the zero operand of the multiply cases and the starting
	// value in the transpose test, where a diagonal left unwritten would stay 0 instead of 1, 6,
	// 11 or 16.
	const Matrix4 ZeroMatrix = FilledMatrix(0.0f);

	// Shared inputs of the determinant, inverse, addition and subtraction tests. Entries 5 to 19 and 21 to 24
	// are rigid transforms written for column vectors (rotation in the upper 3x3, translation in m3, m7, m11),
	// the layout the fast inverse expects.
	const Matrix4 MatrixTestValues[25] = {
		Matrix4(1.0f, 2.0f, 3.0f, 4.0f,
			5.0f, 6.0f, 7.0f, 8.0f,
			9.0f, 10.0f, 11.0f, 12.0f,
			13.0f, 14.0f, 15.0f, 16.0f),
		Matrix4(1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(1.0f, 0.0f, -0.0f, 0.0f,
			-0.0f, 0.0f, -1.0f, 1.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 1.0f, 0.0f, -1.25f,
			0.0f, 0.0f, 1.0f, -6.2f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(1.4582264f, 0.0f, 0.0f, 0.0f,
			0.0f, 2.5924025f, 0.0f, 0.0f,
			0.0f, 0.0f, -1.0002f, -0.20002f,
			0.0f, 0.0f, -1.0f, 0.0f),
		Matrix4(0.9972011f, 0.03974882f, 0.06332539f, -0.06574583f,
			0.0362416f, -0.9977948f, 0.05560189f, -0.05843528f,
			0.06539585f, -0.05315153f, -0.996443f, 1.017322f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.7535741f, 0.4962602f, 0.4311055f, -0.08345177f,
			-0.2429264f, 0.8196193f, -0.5188554f, 0.4308367f,
			-0.6108297f, 0.2862691f, 0.7381986f, -0.8328462f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.04807105f, -0.3406477f, 0.9389613f, 0.4405023f,
			0.1666934f, -0.924129f, -0.3438007f, 0.1226762f,
			0.9848363f, 0.1730455f, 0.01235988f, -0.1511637f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.6018789f, 0.3840289f, 0.7001882f, -0.9929599f,
			0.6463603f, -0.7491851f, -0.1447067f, 0.7685187f,
			0.4689991f, 0.5396698f, -0.6991398f, -0.2617477f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(-0.111362f, 0.8194508f, 0.5622268f, 0.4295861f,
			0.6774092f, -0.3513507f, 0.6462736f, 0.470407f,
			0.7271281f, 0.4528279f, -0.5159764f, -0.7210736f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.1752492f, -0.8873045f, 0.4265894f, -0.3277643f,
			-0.6778252f, -0.4229906f, -0.6013585f, 0.1879047f,
			0.7140314f, -0.1837654f, -0.675566f, -0.7658255f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.9985751f, 0.02828361f, 0.04525349f, -0.7193102f,
			-0.01841653f, 0.9785446f, -0.2052104f, -0.3560016f,
			-0.05008665f, 0.2040846f, 0.9776711f, -0.6368383f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.995348f, -0.09313737f, 0.02465288f, -0.8458787f,
			0.09334026f, 0.9956082f, -0.007208433f, -0.5763886f,
			-0.02387324f, 0.009476005f, 0.9996701f, -0.1735142f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.6342559f, 0.1146594f, 0.7645735f, -0.8743618f,
			-0.0483742f, 0.9928893f, -0.1087698f, 0.7831023f,
			-0.7716083f, 0.03200224f, 0.6352925f, -0.896129f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.9672619f, -0.1612296f, 0.1959835f, -0.8975874f,
			0.1736561f, 0.983643f, -0.04785412f, 0.450856f,
			-0.1850623f, 0.08032119f, 0.9794388f, -0.434522f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.807623f, 0.07666604f, -0.5846943f, 0.6594669f,
			-0.3546978f, 0.8552558f, -0.3777922f, -0.2019698f,
			0.4710994f, 0.5125034f, 0.7179176f, -0.5471159f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.5343993f, 0.7337245f, 0.4196019f, 0.9997771f,
			0.09176382f, 0.4431358f, -0.8917455f, 0.7885699f,
			-0.8402362f, 0.5150524f, 0.1694821f, 0.2373742f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(-0.2181538f, 0.2674539f, -0.9385507f, -0.4412194f,
			0.6754539f, 0.7355239f, 0.05259806f, -0.4295763f,
			0.704394f, -0.6224732f, -0.3411101f, 0.162009f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.2477787f, -0.9682227f, -0.03391838f, 0.4826168f,
			0.6337506f, 0.1884653f, -0.7502273f, 0.2221739f,
			0.7327796f, 0.1643945f, 0.6603094f, -0.3371232f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(-0.7763695f, -0.6122345f, -0.1497305f, -0.2443431f,
			0.1226072f, 0.08632174f, -0.9886941f, 0.5094338f,
			0.6182377f, -0.78595f, 0.008046812f, -0.6618239f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.9716331f, -0.08055524f, 0.222351f, -0.7559684f,
			-0.02859131f, 0.8932912f, 0.448568f, -0.04568882f,
			-0.2347587f, -0.4422009f, 0.8656482f, -0.4567129f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(-0.6294905f, 0.7270695f, 0.2740651f, -0.6619506f,
			0.03005531f, -0.3296702f, 0.9436176f, 0.07522918f,
			0.7764267f, 0.6022354f, 0.1856719f, -0.2324054f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.2772956f, -0.847582f, -0.4524509f, 0.6047134f,
			0.8875573f, 0.04565816f, 0.4584291f, -0.1007431f,
			-0.3678982f, -0.5286965f, 0.7649385f, -0.1274768f,
			0.0f, 0.0f, 0.0f, 1.0f),
		Matrix4(0.9980385f, -0.06258354f, 0.001470274f, 0.04125558f,
			-0.01360834f, -0.1939681f, 0.9809155f, -0.5499124f,
			-0.0611041f, -0.9790071f, -0.1944379f, 0.4338528f,
			0.0f, 0.0f, 0.0f, 1.0f),
	};

	// The entries the determinant, inverse, addition and subtraction tests walk.
	const size_t SampledTestValues[] = { 0, 4, 8, 12, 16, 20 };

	// Diagnostic only: prints, to standard output, each element in which the two matrices differ.
	void PrintMatrixMismatches(const Matrix4& a, const Matrix4& b)
	{
		// Element (column, row) is read at column + 4 * row, the same mapping the construction
		// test checks for operator(). The test is written as false == (difference <= tolerance) so
		// that a NaN in either matrix is also printed.
		for (size_t column = 0; column < 4; ++column)
		{
			for (size_t row = 0; row < 4; ++row)
			{
				const float x = a[column + 4 * row];
				const float y = b[column + 4 * row];
				if (false == (std::fabs(x - y) <= 0.00001f))
				{
					printf("Matrix(%zu, %zu);  a(%.7f), b(%.7f)\n", column, row, static_cast<double>(x), static_cast<double>(y));
				}
			}
		}
	}

	// Determinant of the 3x3 minor that leaves out one row and one column.
	float MinorDeterminant(const Matrix4& input, const size_t skippedRow, const size_t skippedColumn)
	{
		// Collects the nine remaining entries in row-major order. The row != skippedRow condition
		// in the inner loop skips a whole row at once. For example, skipping row 0 and column 0 of
		// entry 0 collects 6, 7, 8, 10, 11, 12, 14, 15, 16.
		float minor[9];
		size_t next = 0;
		for (size_t row = 0; row < 4; ++row)
		{
			for (size_t column = 0; row != skippedRow && column < 4; ++column)
			{
				if (column != skippedColumn)
				{
					minor[next++] = input[4 * row + column];
				}
			}
		}

		// Cofactor expansion along the first row of the minor. For the nine values above: 6·(11·16
		// − 12·15) − 7·(10·16 − 12·14) + 8·(10·15 − 11·14) = −24 + 56 − 32 = 0.
		return minor[0] * (minor[4] * minor[8] - minor[5] * minor[7]) -
			minor[1] * (minor[3] * minor[8] - minor[5] * minor[6]) +
			minor[2] * (minor[3] * minor[7] - minor[4] * minor[6]);
	}

	// The tests' own determinant and inverse, by the adjugate, written apart from the framework's so that the
	// two only agree when both are right. A singular input gives back a copy of itself, as the framework does.
	float ComputeReferenceInverse(const Matrix4& input, Matrix4* inverse)
	{
		// The adjugate is the transpose of the cofactor matrix. That is why the minor skips row =
		// column and column = row, with the usual checkerboard sign.
		float adjugate[16];
		for (size_t row = 0; row < 4; ++row)
		{
			for (size_t column = 0; column < 4; ++column)
			{
				const float sign = (0 == (row + column) % 2) ? 1.0f : -1.0f;
				adjugate[4 * row + column] = sign * MinorDeterminant(input, column, row);
			}
		}

		// Expands along row 0 of the input: input[k] times adjugate[4k], which holds the cofactor
		// of element (0, k). For entry 0 this gives 0, because its rows step by a constant 4 (5 −
		// 1 = 9 − 5 = 13 − 9).
		const float determinant = input[0] * adjugate[0] + input[1] * adjugate[4] + input[2] * adjugate[8] + input[3] * adjugate[12];
		// The determinant test passes nullptr and only wants this value.
		if (nullptr == inverse)
		{
			return determinant;
		}

		// Uses the same 0.00001 limit as the isInvertible test in MatrixInverseTest, so both sides
		// agree on which inputs count as singular.
		if (std::fabs(determinant) <= 0.00001f)
		{
			for (size_t index = 0; index < 16; ++index)
			{
				(*inverse)[index] = input[index];
			}
			return determinant;
		}

		// One division, then sixteen multiplications by the reciprocal.
		const float factor = 1.0f / determinant;
		for (size_t index = 0; index < 16; ++index)
		{
			(*inverse)[index] = adjugate[index] * factor;
		}
		return determinant;
	}

	// Expected value of an identity matrix at (column, row): 1 on the diagonal, 0 elsewhere.
	float IdentityElement(const int column, const int row)
	{
		return (column == row) ? 1.0f : 0.0f;
	}

} //namespace

//--------------------------------------------------------------------------------------------------------------------//
// Layout, construction and comparison
//--------------------------------------------------------------------------------------------------------------------//

class MatrixConstructionTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixConstructionTest(void) : TestCaseInterface("MatrixConstructionTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		// A default-constructed Matrix3 is expected to be the identity.
		const Matrix3 identity3;
		for (int column = 0; column < 3; ++column)
		{
			for (int row = 0; row < 3; ++row)
			{
				CheckEqual(identity3(column, row), IdentityElement(column, row),
					"Expected Matrix3 constructor to set matrix(%d %d) correctly as identity.", column, row);
			}
		}

		const float values3[9] = { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f };
		// The nine arguments land in storage in the order given, and (column, row) reads element 3
		// * row + column. For example, (2, 0) gives 3 and (0, 2) gives 7.
		const Matrix3 setup3(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f);
		for (int index = 0; index < 9; ++index)
		{
			CheckEqual(setup3[index], static_cast<float>(index + 1), "Setup constructor for Matrix3[%d], subscript operator test.", index);
		}
		for (int column = 0; column < 3; ++column)
		{
			for (int row = 0; row < 3; ++row)
			{
				CheckEqual(setup3(column, row), static_cast<float>(3 * row + column + 1),
					"Expected Matrix3 constructor to set matrix(%d %d) correctly.", column, row);
			}
		}
		// The conversion to const float* must expose the same storage, in the same order, as the
		// subscript operator.
		const float* floatArray3 = setup3;
		for (int index = 0; index < 9; ++index)
		{
			CheckEqual(floatArray3[index], static_cast<float>(index + 1), "Expected Matrix3 Construction to set floatArray[%d] correctly.", index);
		}

		// The pointer constructor copies nine floats from values3.
		const Matrix3 fromPointer3(values3);
		for (int index = 0; index < 9; ++index)
		{
			CheckEqual(fromPointer3[index], static_cast<float>(index + 1), "Setup float* constructor for Matrix3 mismatch at [%d].", index);
		}

		const Matrix3 copied3(setup3);
		for (int index = 0; index < 9; ++index)
		{
			CheckEqual(copied3[index], static_cast<float>(index + 1), "Copy Constructor for Matrix3 mismatch at [%d].", index);
		}

		Matrix3 assigned3;
		assigned3 = copied3;
		for (int index = 0; index < 9; ++index)
		{
			CheckEqual(assigned3[index], static_cast<float>(index + 1), "Assignment Operator for Matrix3 mismatch at [%d].", index);
		}

		// Not const, because it is reused as the target of the assignment test further down.
		Matrix4 identity4;
		for (int column = 0; column < 4; ++column)
		{
			for (int row = 0; row < 4; ++row)
			{
				CheckEqual(identity4(column, row), IdentityElement(column, row),
					"Expected Matrix4 constructor to set matrix(%d %d) correctly as identity.", column, row);
			}
		}

		// The same matrix listed row by row and column by column must end up in the same storage.
		const float values4[16] = { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f };
		const float columnValues4[16] = { 1.0f, 5.0f, 9.0f, 13.0f, 2.0f, 6.0f, 10.0f, 14.0f, 3.0f, 7.0f, 11.0f, 15.0f, 4.0f, 8.0f, 12.0f, 16.0f };
		const Matrix4 setup4(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f);
		// With the ColumnMajor tag the arguments are read column by column and transposed into
		// storage. So the second argument, 5, must end up at index 4, and index 1 must hold 2,
		// just as in setup4.
		const Matrix4 columnSetup4(Quorvel::Math::ColumnMajor, 1.0f, 5.0f, 9.0f, 13.0f, 2.0f, 6.0f, 10.0f, 14.0f, 3.0f, 7.0f, 11.0f, 15.0f, 4.0f, 8.0f, 12.0f, 16.0f);
		for (int index = 0; index < 16; ++index)
		{
			CheckEqual(setup4[index], static_cast<float>(index + 1), "Setup constructor for Matrix4[%d], subscript operator test.", index);
			CheckEqual(columnSetup4[index], static_cast<float>(index + 1), "Column Major Setup constructor for Matrix4[%d], subscript operator test.", index);
		}
		for (int column = 0; column < 4; ++column)
		{
			for (int row = 0; row < 4; ++row)
			{
				// Element (column, row) of both matrices must hold 4 * row + column + 1; for
				// example, (3, 1) holds 8.
				const float expected = static_cast<float>(4 * row + column + 1);
				CheckEqual(setup4(column, row), expected, "Setup constructor for Matrix4(%d %d) test, (column, row) operator.", column, row);
				CheckEqual(columnSetup4(column, row), expected,
					"Column Major Setup constructor for Matrix4(%d %d) test, (column, row) operator.", column, row);
			}
		}
		const float* floatArray4 = setup4;
		for (int index = 0; index < 16; ++index)
		{
			CheckEqual(floatArray4[index], static_cast<float>(index + 1), "Expected Matrix4 Construction to set floatArray[%d] correctly.", index);
		}

		const Matrix4 fromPointer4(values4);
		for (int index = 0; index < 16; ++index)
		{
			CheckEqual(fromPointer4[index], static_cast<float>(index + 1), "Setup float* constructor for Matrix4 mismatch at [%d].", index);
		}

		// The pointer form with the ColumnMajor tag must transpose the sixteen read floats in the
		// same way as the argument form.
		const Matrix4 fromColumnPointer4(Quorvel::Math::ColumnMajor, columnValues4);
		for (int index = 0; index < 16; ++index)
		{
			CheckEqual(fromColumnPointer4[index], static_cast<float>(index + 1), "Column Major Setup float* constructor for Matrix4 mismatch at [%d].", index);
		}

		const Matrix4 copied4(setup4);
		for (int index = 0; index < 16; ++index)
		{
			CheckEqual(copied4[index], static_cast<float>(index + 1), "Copy Constructor for Matrix4 mismatch at [%d].", index);
		}

		identity4 = copied4;
		for (int index = 0; index < 16; ++index)
		{
			CheckEqual(identity4[index], static_cast<float>(index + 1), "Assignment Operator for Matrix4 mismatch at [%d].", index);
		}

		return true;
	}
};

class MatrixEqualityTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixEqualityTest(void) : TestCaseInterface("MatrixEqualityTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		const Matrix3 a3(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f);
		Matrix3 b3(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f);
		CheckEqual(true, b3 == a3, "Expected Matrix3 equality test to return true.");
		CheckEqual(false, b3 != a3, "Expected Matrix3 inequality test to return false.");
		for (size_t index = 0; index < 9; ++index)
		{
			// Exactly one element differs in each pass, so every element takes part in the comparison.
			b3 = a3;
			b3[index] += 1.0f;
			// Both operators are checked on each pass, so one that is not the exact negation of
			// the other is caught.
			CheckEqual(false, b3 == a3, "Expected Matrix3 equality test to return false.");
			CheckEqual(true, b3 != a3, "Expected Matrix3 inequality test to return true.");
		}

		const Matrix4 a4(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f);
		Matrix4 b4(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f);
		CheckEqual(true, b4 == a4, "Expected Matrix4 equality test to return true.");
		CheckEqual(false, b4 != a4, "Expected Matrix4 inequality test to return false.");
		for (size_t index = 0; index < 16; ++index)
		{
			b4 = a4;
			b4[index] += 1.0f;
			CheckEqual(false, b4 == a4, "Expected Matrix4 equality test to return false.");
			CheckEqual(true, b4 != a4, "Expected Matrix4 inequality test to return true.");
		}

		return true;
	}
};

class MatrixCreateIdentityTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixCreateIdentityTest(void) : TestCaseInterface("MatrixCreateIdentityTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		for (int column = 0; column < 3; ++column)
		{
			for (int row = 0; row < 3; ++row)
			{
				// Identity is called on the class with no object, for every element of a 3 by 3
				// grid.
				CheckEqual(Matrix3::Identity(column, row), IdentityElement(column, row), "Mismatch of Matrix3 Identity at: %d,%d", column, row);
			}
		}

		// Starts from GarbageMatrix, so any element MatrixCreateIdentity leaves unwritten keeps
		// the value 32 and fails the loop below.
		Matrix4 function = GarbageMatrix;
		Quorvel::Math::MatrixCreateIdentity(&function);
		for (int column = 0; column < 4; ++column)
		{
			for (int row = 0; row < 4; ++row)
			{
				const float expected = IdentityElement(column, row);
				CheckEqual(Matrix4::Identity(column, row), expected, "Mismatch of Matrix4 Identity at: %d,%d", column, row);
				CheckEqual(function(column, row), expected, "Mismatch of Matrix4 Identity (function) at: %d,%d", column, row);
			}
		}

		return true;
	}
};

class MatrixCreateTranslationTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixCreateTranslationTest(void) : TestCaseInterface("MatrixCreateTranslationTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		const Vector3 translation(4.0f, 25.0f, 7.0f);

		Matrix4 matrix = GarbageMatrix;
		Quorvel::Math::MatrixCreateTranslation(&matrix, translation);
		// The translation must land in elements 12, 13 and 14, the last storage row, with 1 at
		// element 15.
		CheckEqual(matrix[12], 4.0f, "Mismatch of Matrix4 Translation by vector at 0,3.");
		CheckEqual(matrix[13], 25.0f, "Mismatch of Matrix4 Translation by vector at 1,3.");
		CheckEqual(matrix[14], 7.0f, "Mismatch of Matrix4 Translation by vector at 2,3.");
		CheckEqual(matrix[15], 1.0f, "Mismatch of Matrix4 Translation by vector at 3,3, expected 1.0.");
		// Only rows 0 to 2 are compared with the identity here, because row 3 holds the
		// translation checked just above.
		for (int column = 0; column < 4; ++column)
		{
			for (int row = 0; row < 3; ++row)
			{
				CheckEqual(matrix(column, row), IdentityElement(column, row), "Mismatch of Matrix4 Translation by vector at %d,%d.", column, row);
			}
		}
		// GetPosition reads the same three elements, so it must give back the vector passed in.
		CheckEqual(matrix.GetPosition(), translation, "Matrix4 GetPosition() does not match translation by vector .");

		matrix = GarbageMatrix;
		// The three-float form must give the same matrix as the vector form, again starting from
		// garbage.
		Quorvel::Math::MatrixCreateTranslation(&matrix, 4.0f, 25.0f, 7.0f);
		CheckEqual(matrix[12], 4.0f, "Mismatch of Matrix4 Translation by float at 0,3.");
		CheckEqual(matrix[13], 25.0f, "Mismatch of Matrix4 Translation by float at 1,3");
		CheckEqual(matrix[14], 7.0f, "Mismatch of Matrix4 Translation by float at 2,3.");
		CheckEqual(matrix[15], 1.0f, "Mismatch of Matrix4 Translation by float at 3,3, expected 1.0.");
		for (int column = 0; column < 4; ++column)
		{
			for (int row = 0; row < 3; ++row)
			{
				CheckEqual(matrix(column, row), IdentityElement(column, row), "Mismatch of Matrix4 Translation by floats at %d,%d.", column, row);
			}
		}
		CheckEqual(matrix.GetPosition(), translation, "Matrix4 GetPosition() does not match translation by float.");

		return true;
	}
};

class MatrixCreateScaleTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixCreateScaleTest(void) : TestCaseInterface("MatrixCreateScaleTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		const Vector3 scale(4.0f, 25.0f, 7.0f);

		// Starting from garbage: the creation must write all sixteen elements.
		Matrix4 matrix = GarbageMatrix;
		Quorvel::Math::MatrixCreateScale(&matrix, scale);
		// The full layout check comes first, so a stray value off the diagonal is reported
		// together with the three diagonal checks.
		CheckScaleLayout(matrix, scale);
		CheckEqual(matrix[0], 4.0f, "Mismatch of Matrix4 Scale by vector at 0,0.");
		CheckEqual(matrix[5], 25.0f, "Mismatch of Matrix4 Scale by vector at 1,1.");
		CheckEqual(matrix[10], 7.0f, "Mismatch of Matrix4 Scale by vector at 2,2.");

		matrix = GarbageMatrix;
		Quorvel::Math::MatrixCreateScale(&matrix, 4.0f, 25.0f, 7.0f);
		CheckScaleLayout(matrix, scale);
		CheckEqual(matrix[0], 4.0f, "Mismatch of Matrix4 Scale by float at 0,0.");
		CheckEqual(matrix[5], 25.0f, "Mismatch of Matrix4 Scale by float  at 1,1.");
		CheckEqual(matrix[10], 7.0f, "Mismatch of Matrix4 Scale by float at 2,2.");

		return true;
	}

private:
	// Expects the scale on the diagonal for columns 0 to 2, 1 at (3, 3) and 0 everywhere else. For
	// example, (1, 1) must be 25 and (1, 2) must be 0.
	void CheckScaleLayout(const Matrix4& matrix, const Vector3& scale)
	{
		for (int column = 0; column < 4; ++column)
		{
			for (int row = 0; row < 4; ++row)
			{
				const float expected = (column != row) ? 0.0f : ((column < 3) ? scale[column] : 1.0f);
				CheckEqual(matrix(column, row), expected, "Mismatch of Matrix4 Scale by vector at %d,%d.", column, row);
			}
		}
	}
};

//--------------------------------------------------------------------------------------------------------------------//
// Rotation about the axes and about any axis
//--------------------------------------------------------------------------------------------------------------------//

struct MatrixRotationCase
{
	// The text printed with the failure message.
	std::string label;
	// The matrix the framework produced while the case was being added.
	Matrix4 result;
	// The matrix it must equal: the hand-written one for the free-function case, or the free
	// function's result for the "by init" case.
	Matrix4 expected;
};

class MatrixCreateRotationTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	// The framework's rotation functions run here, when the object is constructed at start-up, and
	// their results are stored in mCases; OnRunTest only compares the stored matrices.
	MatrixCreateRotationTest(void) :
		TestCaseInterface("MatrixCreateRotationTest"),
		mCases(),
		caseIndex(0)
	{
		// Hand-written with five-decimal sines and cosines; rows 0 to 2 are the rotated X, Y and Z axes.
		AddRotation("Rotate X -22.5", 'X', -22.5f, Matrix4(1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 0.92388f, 0.38268f, 0.0f,
			0.0f, -0.38268f, 0.92388f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddRotation("Rotate X 45", 'X', 45.0f, Matrix4(1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 0.70711f, -0.70711f, 0.0f,
			0.0f, 0.70711f, 0.70711f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddRotation("Rotate X 90", 'X', 90.0f, Matrix4(1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 0.0f, -1.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddRotation("Rotate Y -22.5", 'Y', -22.5f, Matrix4(0.92388f, 0.0f, -0.38268f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.38268f, 0.0f, 0.92388f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddRotation("Rotate Y 45", 'Y', 45.0f, Matrix4(0.70711f, 0.0f, 0.70711f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			-0.70711f, 0.0f, 0.70711f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddRotation("Rotate Y 90", 'Y', 90.0f, Matrix4(0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			-1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddRotation("Rotate Z -22.5", 'Z', -22.5f, Matrix4(0.92388f, 0.38268f, 0.0f, 0.0f,
			-0.38268f, 0.92388f, 0.0f, 0.0f,
			0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddRotation("Rotate Z 45", 'Z', 45.0f, Matrix4(0.70711f, -0.70711f, 0.0f, 0.0f,
			0.70711f, 0.70711f, 0.0f, 0.0f,
			0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddRotation("Rotate Z 90", 'Z', 90.0f, Matrix4(0.0f, -1.0f, 0.0f, 0.0f,
			1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
	}

protected:
	virtual bool OnRunTest(void) override
	{
		// caseIndex is a member and is never reset, so the stored cases are compared once per
		// object; a later call of OnRunTest skips them and only repeats the sweep below.
		while (caseIndex < mCases.size())
		{
			const MatrixRotationCase& testCase = mCases[caseIndex];
			// CheckEqual returns whether the check passed, and only a failure prints the elements
			// that differ.
			if (false == CheckEqual(testCase.result, testCase.expected, "Mismatch of Matrix CreateRotation: %s", testCase.label.c_str()))
			{
				PrintMatrixMismatches(testCase.result, testCase.expected);
			}
			++caseIndex;
		}

		// Expectations built from the same single-precision sine and cosine, so these hold exactly for a correct
		// implementation, including 0, 2 pi, an angle just short of pi and negative angles.
		const float sweep[] = { 0.0f, 0.78539819f, 3.14159f, 6.2831855f, 1.5358899f, 6.0f, 1.0471976f, -1.0471976f, -1.5f, -0.78539819f };
		for (const float angle : sweep)
		{
			// std::cos and std::sin are called with a float, so the float overloads are used, the
			// same precision a correct creation works in. For example, at −1.0471976, c is 0.5 and
			// s is −0.8660254, so basis 1 of the X rotation must be (0, 0.5, 0.8660254).
			const float c = std::cos(angle);
			const float s = std::sin(angle);

			// Rows 0 to 2 are compared as bases. GetPosition and LastRow then check that the last
			// row is (0, 0, 0, 1), so a rotation may leave no translation.
			const Matrix4 aboutX = Matrix4::CreateRotationX(angle);
			CheckEqual(aboutX.GetBasis(0), Vector3(1.0f, 0.0f, 0.0f), "Mismatch of Matrix CreateRotationX basis[0]");
			CheckEqual(aboutX.GetBasis(1), Vector3(0.0f, c, -s), "Mismatch of Matrix CreateRotationX basis[1]");
			CheckEqual(aboutX.GetBasis(2), Vector3(0.0f, s, c), "Mismatch of Matrix CreateRotationX basis[2]");
			CheckEqual(aboutX.GetPosition(), Vector3(0.0f, 0.0f, 0.0f), "Mistmatch of Matrix CreateRotationX position");
			CheckEqual(LastRow(aboutX), Vector4(0.0f, 0.0f, 0.0f, 1.0f), "Mistmatch of Matrix CreateRotationX position");

			const Matrix4 aboutY = Matrix4::CreateRotationY(angle);
			CheckEqual(aboutY.GetBasis(0), Vector3(c, 0.0f, s), "Mismatch of Matrix CreateRotationY basis[0]");
			CheckEqual(aboutY.GetBasis(1), Vector3(0.0f, 1.0f, 0.0f), "Mismatch of Matrix CreateRotationY basis[1]");
			CheckEqual(aboutY.GetBasis(2), Vector3(-s, 0.0f, c), "Mismatch of Matrix CreateRotationY basis[2]");
			CheckEqual(aboutY.GetPosition(), Vector3(0.0f, 0.0f, 0.0f), "Mistmatch of Matrix CreateRotationY position");
			CheckEqual(LastRow(aboutY), Vector4(0.0f, 0.0f, 0.0f, 1.0f), "Mistmatch of Matrix CreateRotationY position");

			const Matrix4 aboutZ = Matrix4::CreateRotationZ(angle);
			CheckEqual(aboutZ.GetBasis(0), Vector3(c, -s, 0.0f), "Mismatch of Matrix CreateRotationZ basis[0]");
			CheckEqual(aboutZ.GetBasis(1), Vector3(s, c, 0.0f), "Mismatch of Matrix CreateRotationZ basis[1]");
			CheckEqual(aboutZ.GetBasis(2), Vector3(0.0f, 0.0f, 1.0f), "Mismatch of Matrix CreateRotationZ basis[2]");
			CheckEqual(aboutZ.GetPosition(), Vector3(0.0f, 0.0f, 0.0f), "Mistmatch of Matrix CreateRotationZ position");
			CheckEqual(LastRow(aboutZ), Vector4(0.0f, 0.0f, 0.0f, 1.0f), "Mistmatch of Matrix CreateRotationZ position");
		}

		return true;
	}

private:
	// Elements 12 to 15, the storage row whose first three elements GetPosition reads. Its fourth
	// element must be 1.
	static Vector4 LastRow(const Matrix4& matrix)
	{
		return Vector4(matrix[12], matrix[13], matrix[14], matrix[15]);
	}

	// Appends the free form's matrix for the angle and, as the "by init" case, the value-returning form's,
	// which must equal it element for element.
	void AddRotation(const std::string& label, const char axis, const float degrees, const Matrix4& expected)
	{
		// Converts with a float pi; for example, 90 degrees gives about 1.5707963 radians and
		// −22.5 gives about −0.3926991.
		const float radians = degrees * 3.14159265f / 180.0f;

		Matrix4 filled;
		Matrix4 initialised;
		// Any axis letter other than 'X' or 'Y' falls through to the Z rotation.
		switch (axis)
		{
		case 'X':
			Quorvel::Math::MatrixCreateRotationX(&filled, radians);
			initialised = Matrix4::CreateRotationX(radians);
			break;
		case 'Y':
			Quorvel::Math::MatrixCreateRotationY(&filled, radians);
			initialised = Matrix4::CreateRotationY(radians);
			break;
		default:
			Quorvel::Math::MatrixCreateRotationZ(&filled, radians);
			initialised = Matrix4::CreateRotationZ(radians);
			break;
		}

		// Each call adds two cases, so the nine calls in the constructor give eighteen cases in
		// all.
		mCases.push_back(MatrixRotationCase{ label, filled, expected });
		mCases.push_back(MatrixRotationCase{ label + " by init", initialised, filled });
	}

	// Filled once, by the constructor, and read in order by OnRunTest.
	std::vector<MatrixRotationCase> mCases;
	// Index of the next case to compare; it only ever grows.
	size_t caseIndex;
};

struct MatrixRotationAxisCase
{
	// The x component of the axis, which may be of any nonzero length.
	float x;
	float y;
	float z;
	// The angle in radians, handed to MatrixCreateRotationA unchanged.
	float angle;
	Matrix4 expected;
};

class MatrixCreateRotationAxisTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixCreateRotationAxisTest(void) :
		TestCaseInterface("MatrixCreateRotationAxisTest"),
		mCases(),
		caseIndex(0)
	{
		// Axes need not be of unit length: (0, 1, 1) and (0.5, 0.3, 0) are normalised by the creation.
		mCases.push_back(MatrixRotationAxisCase{ 1.0f, 0.0f, 0.0f, 1.5708f, Matrix4(0.9999999f, 0.0f, 0.0f, 0.0f,
			0.0f, 0.0f, -1.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(MatrixRotationAxisCase{ 0.0f, 1.0f, 0.0f, 1.5708f, Matrix4(-3.6199901e-06f, 0.0f, 1.0f, 0.0f,
			0.0f, 0.99999994f, 0.0f, 0.0f,
			-1.0f, 0.0f, -3.6199901e-06f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(MatrixRotationAxisCase{ 0.0f, 0.0f, 1.0f, 1.5708f, Matrix4(-3.6199901e-06f, -1.0f, 0.0f, 0.0f,
			1.0f, -3.6199901e-06f, 0.0f, 0.0f,
			0.0f, 0.0f, 0.99999994f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		// Turning about −X by +1.5708 equals turning about X by −1.5708, so rows 1 and 2 carry the
		// opposite signs of the case with the +X axis.
		mCases.push_back(MatrixRotationAxisCase{ -1.0f, 0.0f, 0.0f, 1.5708f, Matrix4(0.99999994f, 0.0f, 0.0f, 0.0f,
			0.0f, -3.6199901e-06f, 1.0f, 0.0f,
			0.0f, -1.0f, -3.6199901e-06f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(MatrixRotationAxisCase{ 0.0f, -1.0f, 0.0f, 1.5708f, Matrix4(-3.6199901e-06f, 0.0f, -1.0f, 0.0f,
			0.0f, 0.99999994f, 0.0f, 0.0f,
			1.0f, 0.0f, -3.6199901e-06f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(MatrixRotationAxisCase{ 0.0f, 0.0f, -1.0f, 1.5708f, Matrix4(-3.6199901e-06f, 1.0f, 0.0f, 0.0f,
			-1.0f, -3.6199901e-06f, 0.0f, 0.0f,
			0.0f, 0.0f, 0.99999994f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(MatrixRotationAxisCase{ 0.0f, 1.0f, 1.0f, 1.5708f, Matrix4(0.0f, -0.7071068f, 0.7071068f, 0.0f,
			0.7071068f, 0.4999999f, 0.5f, 0.0f,
			-0.7071068f, 0.5f, 0.4999999f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(MatrixRotationAxisCase{ 0.0f, 1.0f, 1.0f, 0.7854f, Matrix4(0.70710552f, -0.50000089f, 0.50000089f, 0.0f,
			0.50000089f, 0.85355276f, 0.14644724f, 0.0f,
			-0.50000089f, 0.14644724f, 0.85355276f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(MatrixRotationAxisCase{ 1.0f, 1.0f, 0.0f, -1.5708f, Matrix4(0.49999812f, 0.50000173f, -0.70710677f, 0.0f,
			0.50000173f, 0.49999812f, 0.70710677f, 0.0f,
			0.70710677f, -0.70710677f, -3.6199901e-06f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(MatrixRotationAxisCase{ 0.0f, 1.0f, 1.0f, -0.7854f, Matrix4(0.70710552f, 0.50000089f, -0.50000089f, 0.0f,
			-0.50000089f, 0.85355276f, 0.14644724f, 0.0f,
			0.50000089f, 0.14644724f, 0.85355276f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		// Here c = 0.5 and s = −0.8660254, the same (c, 0, s) pattern that CreateRotationY must
		// give for basis 0 in the sweep test.
		mCases.push_back(MatrixRotationAxisCase{ 0.0f, 1.0f, 0.0f, -1.0472f, Matrix4(0.5f, 0.0f, -0.8660254f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.8660254f, 0.0f, 0.5f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(MatrixRotationAxisCase{ 1.0f, 1.0f, 0.0f, -2.0944f, Matrix4(0.24999791f, 0.75000209f, -0.61237073f, 0.0f,
			0.75000209f, 0.24999791f, 0.61237073f, 0.0f,
			0.61237073f, -0.61237073f, -0.50000417f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		// Normalised, (0.5, 0.3, 0) becomes about (0.857, 0.514, 0), so this case checks that
		// normalisation happens before the rotation formula.
		mCases.push_back(MatrixRotationAxisCase{ 0.5f, 0.3f, 0.0f, -2.0944f, Matrix4(0.60294008f, 0.66176659f, -0.44556519f, 0.0f,
			0.66176659f, -0.10294417f, 0.74260861f, 0.0f,
			0.44556519f, -0.74260861f, -0.50000417f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		// 0.707 is not exactly the root of one half, so this axis is only close to unit length and
		// must still be normalised.
		mCases.push_back(MatrixRotationAxisCase{ 0.707f, 0.0f, 0.707f, -2.0944f, Matrix4(0.24999791f, 0.61237073f, 0.75000209f, 0.0f,
			-0.61237073f, -0.50000417f, 0.61237073f, 0.0f,
			0.75000209f, -0.61237073f, 0.24999791f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
	}

protected:
	virtual bool OnRunTest(void) override
	{
		// With caseIndex never reset, this returns false on any run of the same object after the
		// first.
		if (caseIndex >= mCases.size())
		{
			return false;
		}

		while (caseIndex < mCases.size())
		{
			const MatrixRotationAxisCase& testCase = mCases[caseIndex];
			// Starts from garbage so that an element the creation leaves unwritten shows up as 32.
			Matrix4 created = GarbageMatrix;
			Quorvel::Math::MatrixCreateRotationA(&created, Vector3(testCase.x, testCase.y, testCase.z), testCase.angle);
			if (false == CheckEqual(created, testCase.expected, "Matrix4 MatrixCreateRotationA function failed to match results of test."))
			{
				PrintMatrixMismatches(created, testCase.expected);
			}
			++caseIndex;
		}

		return true;
	}

private:
	std::vector<MatrixRotationAxisCase> mCases;
	size_t caseIndex;
};

//--------------------------------------------------------------------------------------------------------------------//
// Projections and views; the expectations are written for column vectors and compared transposed
//--------------------------------------------------------------------------------------------------------------------//

struct MatrixPerspectiveCase
{
	// Field of view in radians.
	float fieldOfView;
	float aspectRatio;
	float nearPlane;
	float farPlane;
	// Written for column vectors; OnRunTest transposes it before the comparison.
	Matrix4 expectedLeftHanded;
	Matrix4 expectedRightHanded;
};

class MatrixCreatePerspectiveTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixCreatePerspectiveTest(void) :
		TestCaseInterface("MatrixCreatePerspectiveTest"),
		mCases(),
		caseIndex(0)
	{
		// Depth terms for near 0.1 and 2 with far 5000 and 10000, shared by several cases.
		const Matrix4 near01Far5000(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.00004f, -0.200004f, 0.0f, 0.0f, 1.0f, 0.0f);
		const Matrix4 near01Far10000(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.00002f, -0.200002f, 0.0f, 0.0f, 1.0f, 0.0f);
		// For near 2 and far 10000: 10002 / 9998 = 1.0004 and −40000 / 9998 = −4.0008.
		const Matrix4 near2Far10000(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0004f, -4.0008f, 0.0f, 0.0f, 1.0f, 0.0f);

		// scaleY is 1 / tan(fieldOfView / 2) and scaleX is scaleY / aspectRatio. For 1.5708,
		// tan(0.7854) = 1 gives scaleY = 1 and scaleX = 1 / 1.77778 = 0.5625.
		AddCase(1.5708f, 1.77778f, 0.1f, 5000.0f, 0.5625f, 1.0f, near01Far5000);
		// tan(0.3927) = 0.4142135 gives 2.4142134, and 2.4142134 / 1.77778 = 1.3579899.
		AddCase(0.7854f, 1.77778f, 0.1f, 5000.0f, 1.3579899f, 2.4142134f, near01Far5000);
		AddCase(1.5708f, 1.33333f, 0.1f, 5000.0f, 0.7499992f, 1.0f, near01Far5000);
		AddCase(0.7854f, 1.33333f, 0.1f, 5000.0f, 1.8106601f, 2.4142134f, near01Far5000);
		AddCase(1.5708f, 1.77778f, 0.1f, 10000.0f, 0.5625f, 1.0f, near01Far10000);
		AddCase(0.7854f, 1.77778f, 0.1f, 10000.0f, 1.3579899f, 2.4142134f, near01Far10000);
		AddCase(1.5708f, 1.33333f, 0.1f, 10000.0f, 0.7499992f, 1.0f, near01Far10000);
		AddCase(0.7854f, 1.33333f, 0.1f, 10000.0f, 1.8106601f, 2.4142134f, near01Far10000);
		AddCase(1.5708f, 1.25f, 0.1f, 10000.0f, 0.7999971f, 1.0f, near01Far10000);
		AddCase(0.7854f, 1.25f, 0.1f, 10000.0f, 1.931366f, 2.4142134f, near01Far10000);
		// tan(0.5236) = 0.5773 gives 1.732046, and 1.732046 / 1.25 = 1.3856368.
		AddCase(1.0472f, 1.25f, 2.0f, 10000.0f, 1.3856368f, 1.732046f, near2Far10000);
		AddCase(1.0472f, 1.25f, 2.0f, 10000.0f, 1.3856368f, 1.732046f, near2Far10000);
		// A field of view near 165 degrees: tan(1.439895) ≈ 7.5958 gives 0.1316541, and dividing
		// by the aspect ratio 5.33333 gives 0.0246851.
		AddCase(2.87979f, 5.33333f, 0.1f, 10000.0f, 0.0246851f, 0.1316541f, near01Far10000);
		AddCase(2.87979f, 5.33333f, 2.0f, 10000.0f, 0.0246851f, 0.1316541f, near2Far10000);
	}

protected:
	virtual bool OnRunTest(void) override
	{
		// Returns false when no cases remain, which is what any later run of the same object
		// finds.
		if (caseIndex >= mCases.size())
		{
			return false;
		}

		while (caseIndex < mCases.size())
		{
			const MatrixPerspectiveCase& testCase = mCases[caseIndex];

			const Matrix4 leftHanded = Matrix4::CreatePerspectiveLH(testCase.fieldOfView, testCase.aspectRatio, testCase.nearPlane, testCase.farPlane);
			// The expectation is written for column vectors, so it is transposed to be compared in
			// the framework's storage order.
			const Matrix4 expectedLeftHanded = testCase.expectedLeftHanded.GetTransposed();
			if (false == CheckEqual(leftHanded, expectedLeftHanded, "Matrix4 CreatePerspectiveLH function failed to match results of test."))
			{
				PrintMatrixMismatches(leftHanded, expectedLeftHanded);
			}

			const Matrix4 rightHanded = Matrix4::CreatePerspectiveRH(testCase.fieldOfView, testCase.aspectRatio, testCase.nearPlane, testCase.farPlane);
			const Matrix4 expectedRightHanded = testCase.expectedRightHanded.GetTransposed();
			if (false == CheckEqual(rightHanded, expectedRightHanded, "Matrix4 CreatePerspectiveRH function failed to match results of test."))
			{
				PrintMatrixMismatches(rightHanded, expectedRightHanded);
			}

			++caseIndex;
		}

		return true;
	}

private:
	// The expectations, written for column vectors: the two scales on the diagonal and the depth rows, which
	// differ between the two hands only in the sign of the depth scale and of w.
	void AddCase(const float fieldOfView, const float aspectRatio, const float nearPlane, const float farPlane,
		const float scaleX, const float scaleY, const Matrix4& depth)
	{
		// Starts from the shared depth terms and writes the two scales on the diagonal. The
		// right-handed copy negates elements 10 and 14; for example, 1.00004 becomes −1.00004 and
		// 1 becomes −1.
		Matrix4 leftHanded = depth;
		leftHanded[0] = scaleX;
		leftHanded[5] = scaleY;
		Matrix4 rightHanded = leftHanded;
		rightHanded[10] = -leftHanded[10];
		rightHanded[14] = -leftHanded[14];
		mCases.push_back(MatrixPerspectiveCase{ fieldOfView, aspectRatio, nearPlane, farPlane, leftHanded, rightHanded });
	}

	std::vector<MatrixPerspectiveCase> mCases;
	size_t caseIndex;
};

struct MatrixOrthographicCase
{
	// The left edge of the view volume; left and right give the x scale and offset.
	float left;
	float right;
	// Top and bottom give the y scale and offset; a top below the bottom makes the scale negative.
	float top;
	float bottom;
	float nearPlane;
	float farPlane;
	// Written for column vectors: the scales on the diagonal and the offsets in column 3.
	Matrix4 expectedLeftHanded;
	Matrix4 expectedRightHanded;
};

class MatrixCreateOrthographicTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixCreateOrthographicTest(void) :
		TestCaseInterface("MatrixCreateOrthographicTest"),
		mCases(),
		caseIndex(0)
	{
		// A top of 0 and a bottom of the screen height give y-down screen coordinates (negative y scale).
		AddCase(0.0f, 1280.0f, 0.0f, 720.0f, 1.0f, -1.0f, 0.0015625f, -0.0027778f, -1.0f, -1.0f, 1.0f, 0.0f);
		AddCase(0.0f, 1280.0f, 0.0f, 1024.0f, 1.0f, -1.0f, 0.0015625f, -0.0019531f, -1.0f, -1.0f, 1.0f, 0.0f);
		AddCase(0.0f, 1024.0f, 0.0f, 768.0f, 1.0f, -1.0f, 0.0019531f, -0.0026042f, -1.0f, -1.0f, 1.0f, 0.0f);
		// A symmetric −1 to 1 volume gives offsets of 0; a top of −1 over a bottom of 1 gives a y
		// scale of 2 / −2 = −1.
		AddCase(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 0.0f, 0.0f, 0.0f);
		// Near 0 and far 1 give a left-handed depth scale of 2 / 1 = 2 and a depth offset of −1 /
		// 1 = −1.
		AddCase(0.0f, 1280.0f, 0.0f, 720.0f, 0.0f, 1.0f, 0.0015625f, -0.0027778f, 2.0f, -1.0f, 1.0f, -1.0f);
		AddCase(0.0f, 1280.0f, 0.0f, 1024.0f, 0.0f, 1.0f, 0.0015625f, -0.0019531f, 2.0f, -1.0f, 1.0f, -1.0f);
		AddCase(0.0f, 1024.0f, 0.0f, 768.0f, 0.0f, 1.0f, 0.0019531f, -0.0026042f, 2.0f, -1.0f, 1.0f, -1.0f);
		AddCase(-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f, 1.0f, -1.0f, 2.0f, 0.0f, 0.0f, -1.0f);
	}

protected:
	virtual bool OnRunTest(void) override
	{
		if (caseIndex >= mCases.size())
		{
			return false;
		}

		while (caseIndex < mCases.size())
		{
			const MatrixOrthographicCase& testCase = mCases[caseIndex];

			const Matrix4 leftHanded = Matrix4::CreateOrthoLH(testCase.left, testCase.right, testCase.top, testCase.bottom,
				testCase.nearPlane, testCase.farPlane);
			const Matrix4 expectedLeftHanded = testCase.expectedLeftHanded.GetTransposed();
			if (false == CheckEqual(leftHanded, expectedLeftHanded, "Matrix4 CreateOrthoLH function failed to match results of test."))
			{
				PrintMatrixMismatches(leftHanded, expectedLeftHanded);
			}

			const Matrix4 rightHanded = Matrix4::CreateOrthoRH(testCase.left, testCase.right, testCase.top, testCase.bottom,
				testCase.nearPlane, testCase.farPlane);
			// This check prints no per-element listing on failure, only the message.
			CheckEqual(rightHanded, testCase.expectedRightHanded.GetTransposed(), "Matrix4 CreateOrthoRH function failed to match results of test.");

			++caseIndex;
		}

		return true;
	}

private:
	// The expectations, written for column vectors; the right-handed one differs only in the sign of the
	// depth scale.
	void AddCase(const float left, const float right, const float top, const float bottom, const float nearPlane, const float farPlane,
		const float scaleX, const float scaleY, const float scaleZLeftHanded, const float offsetX, const float offsetY, const float offsetZ)
	{
		// Rows 0 to 2 hold one scale each, with the matching offset in column 3. The right-handed
		// copy changes element 10 alone and keeps offsetZ.
		const Matrix4 leftHanded(scaleX, 0.0f, 0.0f, offsetX,
			0.0f, scaleY, 0.0f, offsetY,
			0.0f, 0.0f, scaleZLeftHanded, offsetZ,
			0.0f, 0.0f, 0.0f, 1.0f);
		Matrix4 rightHanded = leftHanded;
		rightHanded[10] = -scaleZLeftHanded;
		mCases.push_back(MatrixOrthographicCase{ left, right, top, bottom, nearPlane, farPlane, leftHanded, rightHanded });
	}

	std::vector<MatrixOrthographicCase> mCases;
	size_t caseIndex;
};

struct MatrixLookAtCase
{
	// Position of the viewer.
	Vector3 eye;
	// The point looked at; it must differ from eye, since the view's z axis is taken along eye −
	// target.
	Vector3 target;
	// Only roughly upward; the view axes are built from it by cross products.
	Vector3 up;
	Matrix4 expected;
};

class MatrixCreateLookAtTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixCreateLookAtTest(void) :
		TestCaseInterface("MatrixCreateLookAtTest"),
		mCases(),
		caseIndex(0)
	{
		// Rows 0 to 2 are the view's x, y and z axes (z pointing from the target back to the eye), the last
		// column the eye's position in view space.
		AddCase(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Matrix4(0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			-1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddCase(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 1.0f, 0.0f), Matrix4(-1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.0f, 0.0f, -1.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddCase(Vector3(0.0f, 0.0f, 0.0f), Vector3(-10.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Matrix4(0.0f, 0.0f, -1.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddCase(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -10.0f), Vector3(0.0f, 1.0f, 0.0f), Matrix4(1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		// Eye (5, 0, 0), target (10, 0, 0): z = normalise(eye − target) = (−1, 0, 0), x = up × z =
		// (0, 0, 1) and y = z × x = (0, 1, 0). Each last-column entry is −dot(axis, eye), so row 2
		// gives −(−1·5) = 5.
		AddCase(Vector3(5.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Matrix4(0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			-1.0f, 0.0f, 0.0f, 5.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddCase(Vector3(0.0f, 0.0f, 9.0f), Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 1.0f, 0.0f), Matrix4(-1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.0f, 0.0f, -1.0f, 9.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		// Here z = (1, 0, 0), so up × z = (0, 0, −1) for row 0, and row 2 gets −(1·20) = −20.
		AddCase(Vector3(20.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Matrix4(0.0f, 0.0f, -1.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			1.0f, 0.0f, 0.0f, -20.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddCase(Vector3(0.0f, 0.0f, 110.0f), Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 1.0f, 0.0f), Matrix4(1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 1.0f, -110.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddCase(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 10.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Matrix4(0.0f, 0.0f, -1.0f, 0.0f,
			1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, -1.0f, 0.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddCase(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -10.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Matrix4(0.0f, 0.0f, 1.0f, 0.0f,
			1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, 1.0f, 0.0f, -10.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		AddCase(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 10.0f, 10.0f), Vector3(-1.0f, 0.0f, 0.0f), Matrix4(0.0f, -0.70710683f, 0.70710683f, 0.0f,
			-1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, -0.70710677f, -0.70710677f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f));
		// eye − target = (40, −20, 0) normalises to (0.894, −0.447, 0) for row 2. up × z = (0.447,
		// 0.894, 0) gives row 0, and the offsets are −0.447·30 = −13.416 and −0.894·30 = −26.833.
		AddCase(Vector3(30.0f, 0.0f, 0.0f), Vector3(-10.0f, 20.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), Matrix4(0.44721359f, 0.89442718f, 0.0f, -13.416409f,
			0.0f, 0.0f, 1.0000001f, 0.0f,
			0.89442718f, -0.44721359f, 0.0f, -26.832817f,
			0.0f, 0.0f, 0.0f, 1.0f));
		// The up direction is not perpendicular to the line of sight here; the axes must still be orthonormal.
		AddCase(Vector3(40.0f, 0.0f, 0.0f), Vector3(0.0f, 20.0f, -10.0f), Vector3(0.0f, 0.0f, -1.0f), Matrix4(-0.44721362f, -0.89442724f, 0.0f, 17.888544f,
			0.19518003f, -0.097590014f, -0.97590017f, -7.8072014f,
			0.87287158f, -0.43643579f, 0.21821789f, -34.914864f,
			0.0f, 0.0f, 0.0f, 1.0f));
	}

protected:
	virtual bool OnRunTest(void) override
	{
		if (caseIndex >= mCases.size())
		{
			// Returns false when no cases remain, which is what any later run of the same object
			// finds.
			return false;
		}

		while (caseIndex < mCases.size())
		{
			const MatrixLookAtCase& testCase = mCases[caseIndex];
			// Starts from garbage so that every element must be written by MatrixCreateLookAt.
			Matrix4 created = GarbageMatrix;
			Quorvel::Math::MatrixCreateLookAt(&created, testCase.eye, testCase.target, testCase.up);
			// The expectation's rows hold the view axes for column vectors; transposing puts it in
			// the order the framework's result is stored.
			const Matrix4 expected = testCase.expected.GetTransposed();
			if (false == CheckEqual(created, expected, "Matrix4 MatrixCreateLookAt function failed to match results of test."))
			{
				PrintMatrixMismatches(created, expected);
			}
			++caseIndex;
		}

		return true;
	}

private:
	void AddCase(const Vector3& eye, const Vector3& target, const Vector3& up, const Matrix4& expected)
	{
		mCases.push_back(MatrixLookAtCase{ eye, target, up, expected });
	}

	std::vector<MatrixLookAtCase> mCases;
	size_t caseIndex;
};

//--------------------------------------------------------------------------------------------------------------------//
// Position, basis and transpose
//--------------------------------------------------------------------------------------------------------------------//

class MatrixPositionTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixPositionTest(void) : TestCaseInterface("MatrixPositionTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		const Matrix4 values(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f);
		// GetPosition reads elements 12, 13 and 14, which hold 13, 14 and 15 here.
		CheckEqual(values.GetPosition(), Vector3(13.0f, 14.0f, 15.0f), "Expected Matrix4 position to match.");

		// Each setter starts from the original matrix so that one setter cannot pass on the other's work.
		Matrix4 matrix = values;
		matrix.SetPosition(Vector3(20.0f, 30.0f, 40.0f));
		CheckEqual(matrix.GetPosition(), Vector3(20.0f, 30.0f, 40.0f), "Expected Matrix4 position to match what was set by vector.");

		matrix = values;
		matrix.SetPosition(20.0f, 30.0f, 40.0f);
		CheckEqual(matrix.GetPosition(), Vector3(20.0f, 30.0f, 40.0f), "Expected Matrix4 position to match what was set by float.");

		return true;
	}
};

class MatrixBasisTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixBasisTest(void) : TestCaseInterface("MatrixBasisTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		const Matrix3 values3(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f);
		const Matrix4 values4(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f);
		const Vector3 axes[3] = { Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f) };

		// Basis i of a Matrix3 is elements 3i to 3i + 2, so basis 1 is (4, 5, 6).
		CheckEqual(values3.GetBasis(0), Vector3(1.0f, 2.0f, 3.0f), "Expected Matrix3 basis 0 to match.");
		CheckEqual(values3.GetBasis(1), Vector3(4.0f, 5.0f, 6.0f), "Expected Matrix3 basis 1 to match.");
		CheckEqual(values3.GetBasis(2), Vector3(7.0f, 8.0f, 9.0f), "Expected Matrix3 basis 2 to match.");

		// Basis i of a Matrix4 is elements 4i to 4i + 2; the fourth element of each row (4, 8 and
		// 12) is left out.
		CheckEqual(values4.GetBasis(0), Vector3(1.0f, 2.0f, 3.0f), "Expected Matrix4 basis 0 to match.");
		CheckEqual(values4.GetBasis(1), Vector3(5.0f, 6.0f, 7.0f), "Expected Matrix4 basis 1 to match.");
		CheckEqual(values4.GetBasis(2), Vector3(9.0f, 10.0f, 11.0f), "Expected Matrix4 basis 2 to match.");

		// The setters act on the 1 ... 9 and 1 ... 16 matrices, so a setter that writes nothing is caught.
		Matrix3 matrix3 = values3;
		for (int basis = 0; basis < 3; ++basis)
		{
			// Each basis is read back at once, right after its own setter, before the next basis
			// is written.
			matrix3.SetBasis(basis, axes[basis]);
			CheckEqual(matrix3.GetBasis(basis), axes[basis], "Expected Matrix3 basis %d to match what was set by vector.", basis);
		}

		matrix3 = values3;
		for (int basis = 0; basis < 3; ++basis)
		{
			matrix3.SetBasis(basis, axes[basis].x, axes[basis].y, axes[basis].z);
			CheckEqual(matrix3.GetBasis(basis), axes[basis], "Expected Matrix3 basis %d to match what was set by float.", basis);
		}

		Matrix4 matrix4 = values4;
		for (int basis = 0; basis < 3; ++basis)
		{
			matrix4.SetBasis(basis, axes[basis]);
			CheckEqual(matrix4.GetBasis(basis), axes[basis], "Expected Matrix4 basis %d to match what was set by vector.", basis);
		}

		matrix4 = values4;
		for (int basis = 0; basis < 3; ++basis)
		{
			matrix4.SetBasis(basis, axes[basis].x, axes[basis].y, axes[basis].z);
			CheckEqual(matrix4.GetBasis(basis), axes[basis], "Expected Matrix4 basis %d to match what was set by float.", basis);
		}

		return true;
	}
};

class MatrixTransposeTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixTransposeTest(void) : TestCaseInterface("MatrixTransposeTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		const Matrix4 matrix(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f);
		// transposed[4r + c] equals matrix[4c + r]; for example, element 1 holds 5 and element 4
		// holds 2.
		const Matrix4 transposed(1.0f, 5.0f, 9.0f, 13.0f, 2.0f, 6.0f, 10.0f, 14.0f, 3.0f, 7.0f, 11.0f, 15.0f, 4.0f, 8.0f, 12.0f, 16.0f);

		CheckEqual(matrix.GetTransposed(), transposed, "Matrix4 GetTransposed() member function failed.");

		// Starting from zeros catches a transpose that skips the diagonal, since 1, 6, 11 and 16
		// map onto themselves.
		Matrix4 result = ZeroMatrix;
		Quorvel::Math::MatrixTranspose(&result, &matrix);
		CheckEqual(result, transposed, "Matrix4 Transpose() function failed.");

		return true;
	}
};

//--------------------------------------------------------------------------------------------------------------------//
// Sums, differences and products
//--------------------------------------------------------------------------------------------------------------------//

class MatrixAdditionTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixAdditionTest(void) : TestCaseInterface("MatrixAdditionTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		for (const size_t index : SampledTestValues)
		{
			const Matrix4& a = MatrixTestValues[index];
			// Pairs each sampled entry with the one before it, and entry 0 with entry 24: (0, 24),
			// (4, 3), (8, 7), (12, 11), (16, 15) and (20, 19).
			const Matrix4& b = MatrixTestValues[(0 == index) ? 24 : index - 1];

			Matrix4 expected;
			// The expected sum is built element by element here, without the framework's
			// operators.
			for (size_t element = 0; element < 16; ++element)
			{
				expected[element] = a[element] + b[element];
			}

			CheckEqual(a + b, expected, "Matrix4 addition operator failed.");

			Matrix4 assigned = a;
			assigned += b;
			CheckEqual(assigned, expected, "Matrix4 Addition Assignment operator failed.");

			// Starts from garbage so that MatrixAdd must write all sixteen elements.
			Matrix4 result = GarbageMatrix;
			Quorvel::Math::MatrixAdd(&result, &a, &b);
			CheckEqual(result, expected, "Matrix4 Addition function failed.");
		}

		return true;
	}
};

class MatrixSubtractionTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixSubtractionTest(void) : TestCaseInterface("MatrixSubtractionTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		for (const size_t index : SampledTestValues)
		{
			const Matrix4& a = MatrixTestValues[index];
			// The same pairs as the addition test; the order is a minus b, so each entry minus the
			// one before it.
			const Matrix4& b = MatrixTestValues[(0 == index) ? 24 : index - 1];

			Matrix4 expected;
			for (size_t element = 0; element < 16; ++element)
			{
				expected[element] = a[element] - b[element];
			}

			CheckEqual(a - b, expected, "Matrix4 Subtraction operator failed.");

			Matrix4 assigned = a;
			assigned -= b;
			CheckEqual(assigned, expected, "Matrix4 Subtraction Assignment operator failed.");

			// Starts from garbage so that MatrixSubtract must write all sixteen elements.
			Matrix4 result = GarbageMatrix;
			Quorvel::Math::MatrixSubtract(&result, &a, &b);
			CheckEqual(result, expected, "Matrix4 Subtraction function failed.");
		}

		return true;
	}
};

struct MatrixMultiplyCase
{
	std::string label;
	// The left operand, the one in front in left * right.
	Matrix4 leftSide;
	Matrix4 rightSide;
	// The product left * right, written by hand.
	Matrix4 expected;
};

class MatrixMultiplyTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixMultiplyTest(void) :
		TestCaseInterface("MatrixMultiplyTest"),
		mCases(),
		caseIndex(0)
	{
		// Default-constructed, which the construction test expects to be the identity.
		const Matrix4 identity;
		const Matrix4 random(4.0f, 9.0f, 1.0f, 23.0f,
			30.0f, 2.0f, 91.0f, 5.0f,
			7.0f, 82.0f, 9.0f, 72.0f,
			9.0f, 1.0f, 45.0f, 4.0f);
		// 0.70710677 is the single-precision root of one half, -0.70711 a five-decimal constant: the product
		// misses the identity by a few millionths, inside the tolerance.
		const float c = 0.70710677f;

		mCases.push_back(MatrixMultiplyCase{ "Identity vs Random", identity, random, random });
		mCases.push_back(MatrixMultiplyCase{ "Random vs Identity", random, identity, random });
		// A zero operand on either side must give zero everywhere, whatever the other matrix
		// holds.
		mCases.push_back(MatrixMultiplyCase{ "Zero vs Random", ZeroMatrix, random, ZeroMatrix });
		mCases.push_back(MatrixMultiplyCase{ "Random vs Zero", random, ZeroMatrix, ZeroMatrix });
		// Doubling every diagonal entry, the fourth included, doubles every element of random.
		mCases.push_back(MatrixMultiplyCase{ "Random vs 2 Scale", random,
			Matrix4(2.0f, 0.0f, 0.0f, 0.0f,
				0.0f, 2.0f, 0.0f, 0.0f,
				0.0f, 0.0f, 2.0f, 0.0f,
				0.0f, 0.0f, 0.0f, 2.0f),
			Matrix4(8.0f, 18.0f, 2.0f, 46.0f,
				60.0f, 4.0f, 182.0f, 10.0f,
				14.0f, 164.0f, 18.0f, 144.0f,
				18.0f, 2.0f, 90.0f, 8.0f) });
		// A full symmetric right side, so each element mixes a whole row of random: row 0 gives
		// 4·2 + 9·3 + 1·4 + 23·5 = 154.
		mCases.push_back(MatrixMultiplyCase{ "Random vs 2 Scale", random,
			Matrix4(2.0f, 3.0f, 4.0f, 5.0f,
				3.0f, 2.0f, 3.0f, 5.0f,
				4.0f, 3.0f, 2.0f, 5.0f,
				5.0f, 5.0f, 5.0f, 2.0f),
			Matrix4(154.0f, 148.0f, 160.0f, 116.0f,
				455.0f, 392.0f, 333.0f, 625.0f,
				656.0f, 572.0f, 652.0f, 634.0f,
				221.0f, 184.0f, 149.0f, 283.0f) });
		// Only left times right gives (7, 2, 0, 0) as row 0; the other order gives (1, 2, 0, 0).
		mCases.push_back(MatrixMultiplyCase{ "Order Test",
			Matrix4(1.0f, 2.0f, 0.0f, 0.0f,
				0.0f, 1.0f, 0.0f, 0.0f,
				0.0f, 0.0f, 1.0f, 0.0f,
				0.0f, 0.0f, 0.0f, 1.0f),
			Matrix4(1.0f, 0.0f, 0.0f, 0.0f,
				3.0f, 1.0f, 0.0f, 0.0f,
				0.0f, 0.0f, 1.0f, 0.0f,
				0.0f, 0.0f, 0.0f, 1.0f),
			Matrix4(7.0f, 2.0f, 0.0f, 0.0f,
				3.0f, 1.0f, 0.0f, 0.0f,
				0.0f, 0.0f, 1.0f, 0.0f,
				0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(MatrixMultiplyCase{ "45Y * -45Y to Identity",
			Matrix4(c, 0.0f, c, 0.0f,
				0.0f, 1.0f, 0.0f, 0.0f,
				-0.70711f, 0.0f, c, 0.0f,
				0.0f, 0.0f, 0.0f, 1.0f),
			Matrix4(c, 0.0f, -0.70711f, 0.0f,
				0.0f, 1.0f, 0.0f, 0.0f,
				c, 0.0f, c, 0.0f,
				0.0f, 0.0f, 0.0f, 1.0f),
			Matrix4(1.0f, 0.0f, -0.0f, 0.0f,
				0.0f, 1.0f, 0.0f, 0.0f,
				0.0f, 0.0f, 1.0f, 0.0f,
				0.0f, 0.0f, 0.0f, 1.0f) });
	}

protected:
	virtual bool OnRunTest(void) override
	{
		// caseIndex is a member and is never reset, so each case is run once per object.
		while (caseIndex < mCases.size())
		{
			const MatrixMultiplyCase& testCase = mCases[caseIndex];
			const Matrix4& left = testCase.leftSide;
			const Matrix4& right = testCase.rightSide;

			// The operator, the compound assignment and the free function must all give the same
			// expected product.
			CheckEqual(left * right, testCase.expected, "Matrix4 Multiply operator failed test.");

			Matrix4 assigned = left;
			assigned *= right;
			CheckEqual(assigned, testCase.expected, "Matrix4 Multiply Assignment operator failed.");

			// (L R)^T = R^T L^T holds for every pair, whatever the values.
			CheckEqual(left.GetTransposed() * right.GetTransposed(), (right * left).GetTransposed(), "Matrix4 Multiply operator failed transpose test.");

			Matrix4 result = GarbageMatrix;
			Quorvel::Math::MatrixMultiply(&result, &left, &right);
			CheckEqual(result, testCase.expected, "Matrix4 Multiply function failed test.");

			// Repeats the transpose identity with the free functions. Every output starts from
			// garbage so that an unwritten element shows.
			Matrix4 product = GarbageMatrix;
			Matrix4 productTransposed = GarbageMatrix;
			Matrix4 leftTransposed = GarbageMatrix;
			Matrix4 rightTransposed = GarbageMatrix;
			Matrix4 transposedProduct = GarbageMatrix;
			Quorvel::Math::MatrixMultiply(&product, &right, &left);
			Quorvel::Math::MatrixTranspose(&productTransposed, &product);
			Quorvel::Math::MatrixTranspose(&leftTransposed, &left);
			Quorvel::Math::MatrixTranspose(&rightTransposed, &right);
			Quorvel::Math::MatrixMultiply(&transposedProduct, &leftTransposed, &rightTransposed);
			CheckEqual(transposedProduct, productTransposed, "Matrix4 Multiply function failed transpose test.");

			++caseIndex;
		}

		return true;
	}

private:
	std::vector<MatrixMultiplyCase> mCases;
	size_t caseIndex;
};

struct MatrixMultiplyOrderCase
{
	// Printed with the failure message.
	std::string label;
	// Put in front of the running product for this step.
	Matrix4 transform;
	// The running product after this step, which also becomes the start of the next step.
	Matrix4 expected;
};

class MatrixMultiplyOrderTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixMultiplyOrderTest(void) :
		TestCaseInterface("MatrixMultiplyOrderTest"),
		mCases(),
		caseIndex(0)
	{
		// g is a three-decimal 45-degree sine and cosine, and h = g · g = 0.499849. p = 5g =
		// 3.535, and q = 5 − 5g = 1.465 (1.46499896 in float).
		const float g = 0.707f;
		const float h = 0.499849f;
		const float p = 3.535f;
		const float q = 1.46499896f;

		// Each transform is put in front of the running product, so it acts in the frame built so far: the
		// move along X after the turn about Y ends at (3.535, 0, 1.465), not at (5, 0, 5).
		mCases.push_back(MatrixMultiplyOrderCase{ "Translate 0,0,5",
			Matrix4(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 5.0f, 1.0f),
			Matrix4(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 5.0f, 1.0f) });
		mCases.push_back(MatrixMultiplyOrderCase{ "Rotate Y 45",
			Matrix4(g, 0.0f, -g, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, g, 0.0f, g, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f),
			Matrix4(g, 0.0f, -g, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, g, 0.0f, g, 0.0f, 0.0f, 0.0f, 5.0f, 1.0f) });
		mCases.push_back(MatrixMultiplyOrderCase{ "Translate 5,0,0",
			Matrix4(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 5.0f, 0.0f, 0.0f, 1.0f),
			Matrix4(g, 0.0f, -g, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, g, 0.0f, g, 0.0f, p, 0.0f, q, 1.0f) });
		// In front of the previous product, this row 0 of (0, 0, −1, 0) takes the negated row 2,
		// (−g, 0, −g), and row 2 takes the old row 0, (g, 0, −g). The translation row stays as it
		// was.
		mCases.push_back(MatrixMultiplyOrderCase{ "Rotate Y 90",
			Matrix4(0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f),
			Matrix4(-g, 0.0f, -g, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, g, 0.0f, -g, 0.0f, p, 0.0f, q, 1.0f) });
		// Row 0 becomes g·(old row 0) + g·(old row 1) = (−h, g, −h), and row 1 becomes −g·(old row
		// 0) + g·(old row 1) = (h, g, h).
		mCases.push_back(MatrixMultiplyOrderCase{ "Rotate Z 45",
			Matrix4(g, g, 0.0f, 0.0f, -g, g, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f),
			Matrix4(-h, g, -h, 0.0f, h, g, h, 0.0f, g, 0.0f, -g, 0.0f, p, 0.0f, q, 1.0f) });
	}

protected:
	virtual bool OnRunTest(void) override
	{
		// The running product restarts from the identity on every run and continues from the expected
		// matrices, so one wrong step does not spoil the later ones.
		Matrix4 product;
		while (caseIndex < mCases.size())
		{
			const MatrixMultiplyOrderCase& testCase = mCases[caseIndex];

			// The transform is the left operand, so with translation in the last storage row it
			// acts in the frame built so far.
			Matrix4 result = testCase.transform * product;
			if (false == CheckEqual(result, testCase.expected, "Matrix4 Multiply operator failed test: %s", testCase.label.c_str()))
			{
				PrintMatrixMismatches(result, testCase.expected);
				// Stops at the first mismatch. caseIndex stays on the failing case, and the later
				// cases are not checked in this run.
				return false;
			}

			result = GarbageMatrix;
			Quorvel::Math::MatrixMultiply(&result, &testCase.transform, &product);
			if (false == CheckEqual(result, testCase.expected, "Matrix4 Multiply function failed test: %s", testCase.label.c_str()))
			{
				return false;
			}

			// Takes the expected matrix rather than the computed one as the next starting point.
			product = testCase.expected;
			++caseIndex;
		}

		return true;
	}

private:
	std::vector<MatrixMultiplyOrderCase> mCases;
	size_t caseIndex;
};

//--------------------------------------------------------------------------------------------------------------------//
// Determinant and inverses
//--------------------------------------------------------------------------------------------------------------------//

class MatrixDeterminantTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixDeterminantTest(void) : TestCaseInterface("MatrixDeterminantTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		for (const size_t index : SampledTestValues)
		{
			const Matrix4& matrix = MatrixTestValues[index];
			// Checked against the reference expansion. Entry 0 gives 0 and entry 20, the identity,
			// gives 1. Entry 4 gives 1.4582264 × 2.5924025 × (−0.20002) ≈ −0.756, since its lower
			// right 2 by 2 block is (−1.0002, −0.20002; −1, 0).
			CheckEqual(Quorvel::Math::MatrixDeterminant(matrix), ComputeReferenceInverse(matrix, nullptr), "Matrix4 Determinant function failed.");
		}

		return true;
	}
};

class MatrixInverseTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixInverseTest(void) : TestCaseInterface("MatrixInverseTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		const Matrix4 identity;

		for (const size_t index : SampledTestValues)
		{
			const Matrix4& matrix = MatrixTestValues[index];

			Matrix4 reference;
			// Fills reference even for a singular input, where it becomes a copy of the input.
			const float referenceDeterminant = ComputeReferenceInverse(matrix, &reference);

			const float determinant = Quorvel::Math::MatrixDeterminant(matrix);
			CheckEqual(determinant, referenceDeterminant, "Matrix4 MatrixDeterminant function failed.");

			// A singular input comes back unchanged from both inverses, and then has no product to check.
			const bool isInvertible = std::fabs(determinant) > 0.00001f;

			// For entry 0, which is singular, both this and the reference must be a copy of the
			// input.
			Matrix4 inverse = matrix.ComputeInverse();
			CheckEqual(inverse, reference, "Matrix4 ComputeInverse member function failed.");
			if (true == isInvertible)
			{
				// Multiplying with the inverse must give the identity, which also checks the
				// inverse's sign and scale, not only its agreement with the reference.
				CheckEqual(matrix * matrix.ComputeInverse(), identity, "Matrix4 ComputeInverse member function failed.");
			}

			// Writes into the same variable that holds the member function's result.
			Quorvel::Math::MatrixComputeInverse(&inverse, &matrix);
			CheckEqual(inverse, reference, "Matrix4 ComputeInverse function failed.");
			if (true == isInvertible)
			{
				CheckEqual(matrix * inverse, identity, "Matrix4 ComputeInverse function failed.");
			}
		}

		// Determinant 1 and an all-integer inverse: any rounding in the inverse shows.
		const Matrix4 sorceress(5.0f, 2.0f, 1.0f, 3.0f,
			2.0f, 0.0f, 4.0f, 1.0f,
			0.0f, 3.0f, 3.0f, 4.0f,
			7.0f, 2.0f, 0.0f, 3.0f);
		const Matrix4 sorceressInverse(-10.0f, 1.0f, 2.0f, 7.0f,
			-109.0f, 10.0f, 23.0f, 75.0f,
			-19.0f, 2.0f, 4.0f, 13.0f,
			96.0f, -9.0f, -20.0f, -66.0f);
		// Both the member function and the free function must give these integers, within the
		// comparison's tolerance.
		CheckEqual(sorceress.ComputeInverse(), sorceressInverse, "Matrix4 ComputeInverse member function failed sorceress test.");

		Matrix4 result;
		Quorvel::Math::MatrixComputeInverse(&result, &sorceress);
		CheckEqual(result, sorceressInverse, "Matrix4 ComputeInverse function failed sorceress test.");

		return true;
	}
};

struct MatrixFastInverseCase
{
	// A rigid transform, or the identity.
	Matrix4 input;
	// The inverse from MatrixComputeInverse, computed when the object is constructed.
	Matrix4 expected;
};

class MatrixFastInverseTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	// The expected inverses come from MatrixComputeInverse at start-up, so a change in the general
	// inverse also changes what the fast inverse is held to.
	MatrixFastInverseTest(void) :
		TestCaseInterface("MatrixFastInverseTest"),
		mCases(),
		caseIndex(0)
	{
		const Matrix4 identity;
		// The identity must come back as itself.
		mCases.push_back(MatrixFastInverseCase{ identity, identity });

		// For rigid transforms the fast inverse must agree with the general one.
		for (size_t index = 5; index < 25; ++index)
		{
			Matrix4 expected;
			Quorvel::Math::MatrixComputeInverse(&expected, &MatrixTestValues[index]);
			mCases.push_back(MatrixFastInverseCase{ MatrixTestValues[index], expected });
		}
	}

protected:
	virtual bool OnRunTest(void) override
	{
		const Matrix4 identity;

		while (caseIndex < mCases.size())
		{
			const MatrixFastInverseCase& testCase = mCases[caseIndex];

			Matrix4 result;
			Quorvel::Math::MatrixFastInverse(&result, &testCase.input);
			if (false == CheckEqual(result, testCase.expected, "Matrix4 FastInverse function failed."))
			{
				PrintMatrixMismatches(result, testCase.expected);
			}

			// The second call starts from garbage and checks the product with the input against
			// the identity, without the stored expectation.
			result = GarbageMatrix;
			Quorvel::Math::MatrixFastInverse(&result, &testCase.input);
			CheckEqual(result * testCase.input, identity, "Matrix4 FastInverse function failed identity test.");

			++caseIndex;
		}

		return true;
	}

private:
	std::vector<MatrixFastInverseCase> mCases;
	size_t caseIndex;
};

//--------------------------------------------------------------------------------------------------------------------//
// Applying a transform to an existing matrix (reported weak: only the identity is transformed)
//--------------------------------------------------------------------------------------------------------------------//

class MatrixPerformTranslationTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixPerformTranslationTest(void) : TestCaseInterface("MatrixPerformTranslationTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		const Vector3 translation(10.0f, 20.0f, 30.0f);
		Matrix4 expected;
		// The expectation is built with MatrixCreateTranslation, so this test relies on that
		// function being right, as MatrixCreateTranslationTest checks.
		Quorvel::Math::MatrixCreateTranslation(&expected, translation);

		const Matrix4 identity;
		// With the identity as input, translating must give exactly the pure translation matrix.
		const Matrix4 byVector = Quorvel::Math::MatrixTranslate(identity, translation);
		CheckEqual(byVector.GetPosition(), translation, "Matrix4 Translate function(vec3) failed identity test.");
		CheckEqual(byVector, expected, "Matrix4 Translate function(vec3) failed identity test other matrix.");

		const Matrix4 byFloats = Quorvel::Math::MatrixTranslate(Matrix4(), 10.0f, 20.0f, 30.0f);
		CheckEqual(byFloats.GetPosition(), translation, "Matrix4 translate function(x, y, z) failed identity test.");
		CheckEqual(byFloats, expected, "Matrix4 Translate function(x, y, z) failed identity test other matrix.");

		mIsWeakTest = true;
		return true;
	}
};

class MatrixPerformScaleTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixPerformScaleTest(void) : TestCaseInterface("MatrixPerformScaleTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		Matrix4 expected;
		// The expectation comes from MatrixCreateScale, checked by MatrixCreateScaleTest.
		Quorvel::Math::MatrixCreateScale(&expected, 10.0f, 20.0f, 30.0f);

		for (int pass = 0; pass < 2; ++pass)
		{
			// Scaling the identity must put 10, 20 and 30 on the diagonal and leave the rest of
			// the identity in place.
			const Matrix4 result = Quorvel::Math::MatrixScale(Matrix4(), Vector3(10.0f, 20.0f, 30.0f));
			CheckEqual(result[0], 10.0f, "Failed to scale the identity matrix (x).");
			CheckEqual(result[5], 20.0f, "Failed to scale the identity matrix (y).");
			CheckEqual(result[10], 30.0f, "Failed to scale the identity matrix (z).");
			CheckEqual(result, expected, "Matrix4 Scale identity test failed.");
		}

		mIsWeakTest = true;
		return true;
	}
};

class MatrixPerformRotationTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MatrixPerformRotationTest(void) : TestCaseInterface("MatrixPerformRotationTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		const float c = 0.70710677f;
		const float s = 0.70710677f;
		// The expected Z rotation by 45 degrees follows the (c, −s, 0), (s, c, 0) pattern that the
		// sweep test requires of CreateRotationZ.
		const Matrix4 expected(c, -s, 0.0f, 0.0f,
			s, c, 0.0f, 0.0f,
			0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f);

		// Rotating the identity must give the rotation matrix itself.
		const Matrix4 result = Quorvel::Math::MatrixRotate(Matrix4(), Matrix4::CreateRotationZ(0.78539819f));
		CheckEqual(result, expected, "Failed to rotate the identity matrix.");

		mIsWeakTest = true;
		return true;
	}
};

//--------------------------------------------------------------------------------------------------------------------//
// Registration, in report order.
//--------------------------------------------------------------------------------------------------------------------//

namespace
{
	MatrixConstructionTest theMatrixConstructionTest;
	MatrixEqualityTest theMatrixEqualityTest;
	MatrixCreateIdentityTest theMatrixCreateIdentityTest;
	MatrixCreateTranslationTest theMatrixCreateTranslationTest;
	MatrixCreateScaleTest theMatrixCreateScaleTest;
	MatrixCreateRotationTest theMatrixCreateRotationTest;
	MatrixCreatePerspectiveTest theMatrixCreatePerspectiveTest;
	MatrixCreateOrthographicTest theMatrixCreateOrthographicTest;
	MatrixCreateLookAtTest theMatrixCreateLookAtTest;
	// Registered after the look-at test rather than beside the other rotation test, so its report
	// entry, and its line in the expected list, comes in that place.
	MatrixCreateRotationAxisTest theMatrixCreateRotationAxisTest;
	MatrixPositionTest theMatrixPositionTest;
	MatrixBasisTest theMatrixBasisTest;
	MatrixTransposeTest theMatrixTransposeTest;
	MatrixAdditionTest theMatrixAdditionTest;
	MatrixSubtractionTest theMatrixSubtractionTest;
	MatrixMultiplyTest theMatrixMultiplyTest;
	MatrixMultiplyOrderTest theMatrixMultiplyOrderTest;
	MatrixDeterminantTest theMatrixDeterminantTest;
	MatrixInverseTest theMatrixInverseTest;
	MatrixFastInverseTest theMatrixFastInverseTest;
	MatrixPerformTranslationTest theMatrixPerformTranslationTest;
	MatrixPerformScaleTest theMatrixPerformScaleTest;
	MatrixPerformRotationTest theMatrixPerformRotationTest;
} //namespace
