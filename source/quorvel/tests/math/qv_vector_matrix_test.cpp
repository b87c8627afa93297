// Self-tests of vectors multiplied by matrices: points, directions and four-component vectors, under the row-vector
// convention (v * M) and, for Vector4, also as a column on the right (M * v).

#include "quorvel/core/qv_unit_test.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <string>
#include <utility>
#include <vector>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;
using Quorvel::Math::Vector4;

namespace
{
	// Rotation matrices put this where a zero cosine belongs. Their results therefore differ from
	// whole-number expectations such as 30 or -20 by terms like 20 * c, about -8.7e-7, which the
	// comparison has to absorb.
	constexpr float c = -4.371139e-8f; // the float cosine of the float pi/2
	// This is the float nearest half the square root of two: the cosine and sine of 45 degrees
	// that matrixD uses. With it, (2, 0, -2) maps to x = 2s + 2s = 4s = 2.8284271 and z = 2s - 2s
	// = 0.
	constexpr float s = 0.70710677f;

	// Sixteen values in row order. A row vector multiplies from the left, so output component j is
	// the sum of v[i] * M[i][j]: (10, 20, 30, 1) gives y = 20c + 30 = 30 and z = -20 + 30c = -20.
	// Every matrix here keeps its last column at 0, 0, 0, 1, so w stays 1 under v * M.
	constexpr Matrix4 matrixA(1, 0, 0, 0, 0, c, -1, 0, 0, 1, c, 0, 0, 0, 0, 1); // 90 degrees about X
	constexpr Matrix4 matrixB(c, 0, 1, 0, 0, 1, 0, 0, -1, 0, c, 0, 0, 0, 0, 1); // 90 degrees about Y
	constexpr Matrix4 matrixC(c, -1, 0, 0, 1, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1); // 90 degrees about Z
	constexpr Matrix4 matrixD(s, 0, s, 0, 0, 1, 0, 0, -s, 0, s, 0, 0, 0, 0, 1); // 45 degrees about Y
	// The translation sits in elements 12 to 14, the fourth row, so only inputs whose w is 1 pick
	// it up.
	constexpr Matrix4 matrixE(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, -3, 6, 1); // translation (5, -3, 6)
	constexpr Matrix4 matrixF(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, -7, 3, 1); // translation (4, -7, 3)
	constexpr Matrix4 matrixG(5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 5, 0, 0, 0, 0, 1); // scale 5
	// Scales by (2, 0.25, 0.5), then translates by (4, 1.25, 3). The point (-3, 8, -10) becomes
	// (-6 + 4, 2 + 1.25, -5 + 3) = (-2, 3.25, -2); the direction becomes only (-6, 2, -5).
	constexpr Matrix4 matrixH(2, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.5f, 0, 4, 1.25f, 3, 1);
	// Values are rounded to three decimals, so the rows are not exactly unit length, and the
	// expected results are worked from these rounded values: (5, 0, 0) gives x = -2.5 + 3.536 =
	// 1.036.
	constexpr Matrix4 matrixI(-0.5f, 0.707f, -0.5f, 0, 0.5f, 0.707f, 0.5f, 0, 0.707f, 0, -0.707f, 0, 3.536f, 0, 1.464f, 1);
	// For the (-5, 5, 3) cases, the first two terms of each column cancel, so the direction gives
	// x = 3 * -0.38268346 = -1.1480503. The point then adds the fourth row's 4.6193976, giving
	// 3.4713473.
	constexpr Matrix4 matrixJ(0.65328145f, -0.70710677f, 0.27059805f, 0, 0.65328145f, 0.70710677f, 0.27059805f, 0,
		-0.38268346f, 0, 0.9238795f, 0, 4.6193976f, 0, -2.0865827f, 1);
}

// One Vector3 case: the single result that both the member and the free function must give for
// this input and matrix.
struct Vector3TransformCase
{
	std::string label;
	Vector3 input;
	Matrix4 matrix;
	Vector3 expected;
};

// expectedVectorMatrix is for the input as a row on the left (v * M). expectedMatrixVector is for
// the input as a column on the right (M * v), which dots each matrix row with the input and so
// carries the translation into w.
struct Vector4TransformCase
{
	std::string label;
	Vector4 input;
	Matrix4 matrix;
	Vector4 expectedVectorMatrix;
	Vector4 expectedMatrixVector;
};

class VectorMatrixTransformNormalTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorMatrixTransformNormalTest(void) :
		TestCaseInterface("VectorMatrixTransformNormalTest"),
		cases(),
		caseIndex(0)
	{
		Add("rotateX90", Vector3(10, 20, 30), matrixA, Vector3(10, 30, -20));
		Add("rotateY90", Vector3(10, 20, 30), matrixB, Vector3(-30, 20, 10));
		Add("rotateZ90", Vector3(10, 20, 30), matrixC, Vector3(20, -10, 30));
		Add("rotate-y 45 (norm)", Vector3(2, 0, -2), matrixD, Vector3(2.8284271f, 0, 0));
		// TransformNormal leaves out the fourth row, so matrixF returns the input unchanged and
		// matrixH applies only its scale.
		Add("translate 4,-7,3 (norm)", Vector3(3, -2, 4), matrixF, Vector3(3, -2, 4));
		Add("scale-translate (norm)", Vector3(-3, 8, -10), matrixH, Vector3(-6, 2, -5));
		Add("rotate-translate (norm)", Vector3(-5, 5, 3), matrixJ, Vector3(-1.1480503f, 7.0710678f, 2.7716384f));
	}

protected:
	// Each case is checked twice, through the member and through the free function, against the
	// same expectation.
	bool OnRunTest(void) override
	{
		while (caseIndex < cases.size())
		{
			const Vector3TransformCase& testCase = cases[caseIndex];
			CheckEqual(testCase.matrix.TransformNormal(testCase.input), testCase.expected,
				"Matrix4 TransformNormal member function failed.");

			Vector3 result;
			// The free form takes the output pointer first, then the input and the matrix.
			Quorvel::Math::TransformNormal(&result, &testCase.input, &testCase.matrix);
			CheckEqual(result, testCase.expected, "Matrix4 TransformNormal function failed.");
			++caseIndex;
		}
		return true;
	}

private:
	// Copies the label into a std::string and appends the case. Cases are checked in the order of
	// the Add calls.
	void Add(const char* label, const Vector3& input, const Matrix4& matrix, const Vector3& expected)
	{
		Vector3TransformCase testCase{ label, input, matrix, expected };
		cases.push_back(std::move(testCase));
	}

	std::vector<Vector3TransformCase> cases;
	// Index of the next case to check. Because it is a member, OnRunTest resumes from it, and a
	// call after every case is done checks nothing and returns true.
	size_t caseIndex;
};

class VectorMatrixTransformCoordinateTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorMatrixTransformCoordinateTest(void) :
		TestCaseInterface("VectorMatrixTransformCoordinateTest"),
		cases(),
		caseIndex(0)
	{
		Add("rotateX90", Vector3(10, 20, 30), matrixA, Vector3(10, 30, -20));
		Add("rotateY90", Vector3(10, 20, 30), matrixB, Vector3(-30, 20, 10));
		Add("rotateZ90", Vector3(10, 20, 30), matrixC, Vector3(20, -10, 30));
		// TransformCoordinate adds the fourth row. Since every matrix here keeps w at 1, these
		// results do not depend on any division by w.
		Add("rotate-translate", Vector3(5, 0, 0), matrixI, Vector3(1.036f, 3.535f, -1.036f));
		// The zero point returns exactly the translation row, which separates the translation from
		// the rotation part.
		Add("rotate-translate (zero)", Vector3(0, 0, 0), matrixI, Vector3(3.536f, 0, 1.464f));
		Add("translate", Vector3(12, 3, -9), matrixE, Vector3(17, 0, -3));
		Add("scale", Vector3(1, 2, 3), matrixG, Vector3(5, 10, 15));
		Add("rotate-y 45 (coord)", Vector3(2, 0, -2), matrixD, Vector3(2.8284271f, 0, 0));
		Add("translated-rotated 5,0,0 vec", Vector3(5, 0, 0), matrixI, Vector3(1.036f, 3.535f, -1.036f));
		Add("translated-rotated 0vec", Vector3(0, 0, 0), matrixI, Vector3(3.536f, 0, 1.464f));
		Add("translate 12,3,-9", Vector3(12, 3, -9), matrixE, Vector3(17, 0, -3));
		Add("translate 4,-7,3", Vector3(3, -2, 4), matrixF, Vector3(7, -9, 7));
		Add("translate 4,-7,3 (zero)", Vector3(0, 0, 0), matrixF, Vector3(4, -7, 3));
		Add("translate 0vec", Vector3(0, 0, 0), matrixE, Vector3(5, -3, 6));
		Add("scale all5", Vector3(1, 2, 3), matrixG, Vector3(5, 10, 15));
		Add("scale-translate (coord)", Vector3(-3, 8, -10), matrixH, Vector3(-2, 3.25f, -2));
		Add("scale-translate (zero)", Vector3(0, 0, 0), matrixH, Vector3(4, 1.25f, 3));
		Add("rotate-translate (zero)", Vector3(0, 0, 0), matrixJ, Vector3(4.6193976f, 0, -2.0865827f));
		Add("rotate-translate (coord)", Vector3(-5, 5, 3), matrixJ, Vector3(3.4713473f, 7.0710678f, 0.68505573f));
	}

protected:
	bool OnRunTest(void) override
	{
		while (caseIndex < cases.size())
		{
			const Vector3TransformCase& testCase = cases[caseIndex];
			CheckEqual(testCase.matrix.TransformCoordinate(testCase.input), testCase.expected,
				"Matrix4 TransformCoordinate member function failed.");

			Vector3 result;
			Quorvel::Math::TransformCoordinate(&result, &testCase.input, &testCase.matrix);
			CheckEqual(result, testCase.expected, "Matrix4 TransformCoordinate function failed.");
			++caseIndex;
		}
		return true;
	}

private:
	void Add(const char* label, const Vector3& input, const Matrix4& matrix, const Vector3& expected)
	{
		Vector3TransformCase testCase{ label, input, matrix, expected };
		cases.push_back(std::move(testCase));
	}

	std::vector<Vector3TransformCase> cases;
	size_t caseIndex;
};

class Vector4MatrixMultiplyTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	Vector4MatrixMultiplyTest(void) :
		TestCaseInterface("Vector4MatrixMultiplyTest"),
		cases(),
		caseIndex(0)
	{
		// The M * v column applies the transpose, so the rotation turns the other way: (10, 20,
		// 30) gives (10, 20c - 30, 20 + 30c) = (10, -30, 20).
		Add("rotateX90", Vector4(10, 20, 30, 1), matrixA, Vector4(10, 30, -20, 1), Vector4(10, -30, 20, 1));
		Add("rotateY90", Vector4(10, 20, 30, 1), matrixB, Vector4(-30, 20, 10, 1), Vector4(30, 20, -10, 1));
		Add("rotateZ90", Vector4(10, 20, 30, 1), matrixC, Vector4(20, -10, 30, 1), Vector4(-20, 10, 30, 1));
		Add("rotate-y 45 (coord)", Vector4(2, 0, -2, 1), matrixD, Vector4(2.8284271f, 0, 0, 1), Vector4(0, 0, -2.8284271f, 1));
		Add("rotate-y 45 (norm)", Vector4(2, 0, -2, 0), matrixD, Vector4(2.8284271f, 0, 0, 0), Vector4(0, 0, -2.8284271f, 0));
		// M * v dots each row with (5, 0, 0, 1). The first three rows give -2.5, 2.5 and 3.535,
		// and the fourth gives w = 3.536 * 5 + 1 = 18.68.
		Add("translated-rotated 5,0,0 vec", Vector4(5, 0, 0, 1), matrixI, Vector4(1.036f, 3.535f, -1.036f, 1),
			Vector4(-2.5f, 2.5f, 3.535f, 18.68f));
		Add("translated-rotated 0vec", Vector4(0, 0, 0, 1), matrixI, Vector4(3.536f, 0, 1.464f, 1), Vector4(0, 0, 0, 1));
		// Under M * v, w = 5 * 12 - 3 * 3 + 6 * (-9) + 1 = -2, while x, y and z pass through
		// unchanged.
		Add("translate 12,3,-9", Vector4(12, 3, -9, 1), matrixE, Vector4(17, 0, -3, 1), Vector4(12, 3, -9, -2));
		Add("translate 4,-7,3", Vector4(3, -2, 4, 1), matrixF, Vector4(7, -9, 7, 1), Vector4(3, -2, 4, 39));
		// With w = 0 the fourth row drops out of v * M, but M * v still gives w = 4 * 3 + (-7) *
		// (-2) + 3 * 4 = 38.
		Add("translate 4,-7,3 (norm)", Vector4(3, -2, 4, 0), matrixF, Vector4(3, -2, 4, 0), Vector4(3, -2, 4, 38));
		Add("translate 4,-7,3 (zero)", Vector4(0, 0, 0, 1), matrixF, Vector4(4, -7, 3, 1), Vector4(0, 0, 0, 1));
		Add("translate 0vec", Vector4(0, 0, 0, 1), matrixE, Vector4(5, -3, 6, 1), Vector4(0, 0, 0, 1));
		Add("scale all5", Vector4(1, 2, 3, 1), matrixG, Vector4(5, 10, 15, 1), Vector4(5, 10, 15, 1));
		Add("scale-translate (coord)", Vector4(-3, 8, -10, 1), matrixH, Vector4(-2, 3.25f, -2, 1), Vector4(-6, 2, -5, -31));
		Add("scale-translate (norm)", Vector4(-3, 8, -10, 0), matrixH, Vector4(-6, 2, -5, 0), Vector4(-6, 2, -5, -32));
		Add("scale-translate (zero)", Vector4(0, 0, 0, 1), matrixH, Vector4(4, 1.25f, 3, 1), Vector4(0, 0, 0, 1));
		Add("rotate-translate (zero)", Vector4(0, 0, 0, 1), matrixJ, Vector4(4.6193976f, 0, -2.0865827f, 1), Vector4(0, 0, 0, 1));
		Add("rotate-translate (coord)", Vector4(-5, 5, 3, 1), matrixJ, Vector4(3.4713473f, 7.0710678f, 0.68505573f, 1),
			Vector4(-5.9901466f, 1.0809208f, 4.6850557f, -28.356737f));
		Add("rotate-translate (norm)", Vector4(-5, 5, 3, 0), matrixJ, Vector4(-1.1480503f, 7.0710678f, 2.7716384f, 0),
			Vector4(-5.9901466f, 1.0809208f, 4.6850557f, -29.356737f));
	}

protected:
	bool OnRunTest(void) override
	{
		while (caseIndex < cases.size())
		{
			const Vector4TransformCase& testCase = cases[caseIndex];
			// The pointer stays valid for the whole loop body because cases is not modified while
			// it runs.
			const char* label = testCase.label.c_str();

			// Five routes are checked per case. Transform, v * M and Vector4MatrixMultiply share
			// one expectation; M * v and MatrixVector4Multiply share the other.
			CheckEqual(testCase.matrix.Transform(testCase.input), testCase.expectedVectorMatrix,
				"Matrix4 Transform(vec4) member function failed test: %s.", label);
			CheckEqual(testCase.input * testCase.matrix, testCase.expectedVectorMatrix,
				"Operator Vector4 * Matrix4 failed test: %s", label);
			CheckEqual(testCase.matrix * testCase.input, testCase.expectedMatrixVector,
				"Operator Matrix4 * Vector4 failed test: %s", label);

			Vector4 vectorMatrix;
			Quorvel::Math::Vector4MatrixMultiply(&vectorMatrix, &testCase.input, &testCase.matrix);
			CheckEqual(vectorMatrix, testCase.expectedVectorMatrix, "Vector4MatrixMultiply function failed test: %s", label);

			Vector4 matrixVector;
			Quorvel::Math::MatrixVector4Multiply(&matrixVector, &testCase.matrix, &testCase.input);
			CheckEqual(matrixVector, testCase.expectedMatrixVector, "MatrixVector4Multiply function failed test: %s", label);
			++caseIndex;
		}
		return true;
	}

private:
	void Add(const char* label, const Vector4& input, const Matrix4& matrix, const Vector4& expectedVectorMatrix,
		const Vector4& expectedMatrixVector)
	{
		Vector4TransformCase testCase{ label, input, matrix, expectedVectorMatrix, expectedMatrixVector };
		cases.push_back(std::move(testCase));
	}

	std::vector<Vector4TransformCase> cases;
	size_t caseIndex;
};

// These are namespace-scope objects, so their constructors and case lists run during static
// initialization; nothing in this file runs them.
static VectorMatrixTransformNormalTest theVectorMatrixTransformNormalTest;
static VectorMatrixTransformCoordinateTest theVectorMatrixTransformCoordinateTest;
static Vector4MatrixMultiplyTest theVector4MatrixMultiplyTest;
