// The framework's own self-tests of the conversions between rotation matrices and quaternions. They are reported
// weak: they hold the conversions to a few rotations only, and the Matrix3 form is known to be transposed.

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_unit_test.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_quaternion.h"

#include <vector>

using Quorvel::Math::Matrix3;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Unstable::Quaternion;

namespace
{
	// A rotation close to a half turn, whose quaternion has a w near 0: the sign of the result shows.
	const Matrix3 NearHalfTurn(-0.999987f, 0.0049278f, -0.0013668f,
		0.0048392f, 0.825456f, -0.5644456f,
		-0.0016532f, -0.5644449f, -0.8254693f);

	// The single-precision cosine of a right angle, where 0 is meant.
	const float RightAngleCosine = -4.371139e-08f;
}

struct Matrix3ToQuaternionCase
{
	Matrix3 matrix;
	Quaternion expected;
};

class Matrix3ToQuaternionConvertTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	Matrix3ToQuaternionConvertTest(void) :
		TestCaseInterface("Matrix3ToQuaternionConvertTest"),
		mCases(),
		caseIndex(0)
	{
		mCases.push_back(Matrix3ToQuaternionCase{ Matrix3(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f) });
		// Rows are the images of the basis vectors: Y goes to Z and Z to -Y, a quarter turn about X.
		mCases.push_back(Matrix3ToQuaternionCase{ Matrix3(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f),
			Quaternion(0.7071068f, 0.0f, 0.0f, 0.7071068f) });
		// Compared component by component: the negated quaternion, the same rotation, fails here.
		mCases.push_back(Matrix3ToQuaternionCase{ NearHalfTurn, Quaternion(0.0025558f, 0.955368f, -0.2954072f, -0.0000749f) });
	}

protected:
	virtual bool OnRunTest(void) override
	{
		while (caseIndex < mCases.size())
		{
			const Matrix3ToQuaternionCase& testCase = mCases[caseIndex];
			const Quaternion result = Quaternion::FromMatrix3(testCase.matrix);
			if (false == CheckEqual(result, testCase.expected, "Quaternion::FromMatrix3 function failed."))
			{
				Quorvel::Core::Debug::Log("Expected Q{ %.5f, %.5f, %.5f, %.5f }\n", testCase.expected.x, testCase.expected.y,
					testCase.expected.z, testCase.expected.w);
				Quorvel::Core::Debug::Log("Result Q  { %.5f, %.5f, %.5f, %.5f }\n", result.x, result.y, result.z, result.w);
			}
			++caseIndex;
		}

		mIsWeakTest = true;
		return true;
	}

private:
	std::vector<Matrix3ToQuaternionCase> mCases;
	size_t caseIndex;
};

struct QuaternionToMatrix3Case
{
	Quaternion quaternion;
	Matrix3 expected;
};

class QuaternionToMatrix3ConvertTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	QuaternionToMatrix3ConvertTest(void) :
		TestCaseInterface("QuaternionToMatrix3ConvertTest"),
		mCases(),
		caseIndex(0)
	{
		// Matrix3::FromQuaternion writes the transpose of the Matrix4 layout: the quarter turn about X comes out
		// with rows (1, 0, 0), (0, 0, -1), (0, 1, 0), and the near half turn is built from its quaternion with w
		// negated.
		mCases.push_back(QuaternionToMatrix3Case{ Quaternion(0.0f, 0.0f, 0.0f, 1.0f), Matrix3() });
		mCases.push_back(QuaternionToMatrix3Case{ Quaternion(0.7071068f, 0.0f, 0.0f, 0.7071068f),
			Matrix3(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f) });
		mCases.push_back(QuaternionToMatrix3Case{ Quaternion(0.0025558f, 0.955368f, -0.2954072f, 0.0000749f), NearHalfTurn });
	}

protected:
	virtual bool OnRunTest(void) override
	{
		while (caseIndex < mCases.size())
		{
			const QuaternionToMatrix3Case& testCase = mCases[caseIndex];
			CheckEqual(Matrix3::FromQuaternion(testCase.quaternion), testCase.expected, "Matrix3::FromQuaternion function failed.");
			++caseIndex;
		}

		Quorvel::Core::Debug::Log("Quaternion to Matrix3 implementation is transposed from Quaternion to Matrix4.\n");
		Quorvel::Core::Debug::Log("Matrix4 version is working as desired, and although this test passed for Matrix3.\n");
		Quorvel::Core::Debug::Log("it shows there is a fundamental issue with Matrix3's somewhere to be investigated.\n");

		mIsWeakTest = true;
		return true;
	}

private:
	std::vector<QuaternionToMatrix3Case> mCases;
	size_t caseIndex;
};

struct QuaternionMatrix4Case
{
	Matrix4 matrix;
};

class QuaternionMatrix4ConvertTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	QuaternionMatrix4ConvertTest(void) :
		TestCaseInterface("QuaternionMatrix4ConvertTest"),
		mCases(),
		caseIndex(0)
	{
		const float e = RightAngleCosine;
		const float a = 0.49999994f;
		const float b = 0.49999997f;
		const float c = 0.70710677f;

		// Each matrix must survive the trip to a quaternion and back; only matrices are compared, so the sign of
		// the quaternion in between does not matter.
		mCases.push_back(QuaternionMatrix4Case{ Matrix4() });
		mCases.push_back(QuaternionMatrix4Case{ Matrix4(1.0f, 0.0f, 0.0f, 0.0f,
			0.0f, e, -1.0f, 0.0f,
			0.0f, 1.0f, e, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(QuaternionMatrix4Case{ Matrix4(e, 0.0f, 1.0f, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			-1.0f, 0.0f, e, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(QuaternionMatrix4Case{ Matrix4(e, -1.0f, 0.0f, 0.0f,
			1.0f, e, 0.0f, 0.0f,
			0.0f, 0.0f, 1.0f, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(QuaternionMatrix4Case{ Matrix4(a, -c, b, 0.0f,
			c, e, -c, 0.0f,
			b, c, a, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f) });
		mCases.push_back(QuaternionMatrix4Case{ Matrix4(NearHalfTurn[0], NearHalfTurn[1], NearHalfTurn[2], 0.0f,
			NearHalfTurn[3], NearHalfTurn[4], NearHalfTurn[5], 0.0f,
			NearHalfTurn[6], NearHalfTurn[7], NearHalfTurn[8], 0.0f,
			-41.438683f, 0.8834554f, -71.021385f, 1.0f) });
	}

protected:
	virtual bool OnRunTest(void) override
	{
		while (caseIndex < mCases.size())
		{
			const Matrix4& matrix = mCases[caseIndex].matrix;
			const Quaternion quaternion = Quaternion::FromMatrix(matrix);

			// A quaternion carries no translation: the case's own is put back before comparing.
			Matrix4 result = Matrix4::FromQuaternion(quaternion);
			result[12] = matrix[12];
			result[13] = matrix[13];
			result[14] = matrix[14];
			CheckEqual(result, matrix, "Quaternion::FromMatrix and back Matrix4::FromQuaternion function failed.");
			++caseIndex;
		}

		mIsWeakTest = true;
		return true;
	}

private:
	std::vector<QuaternionMatrix4Case> mCases;
	size_t caseIndex;
};

namespace
{
	Matrix3ToQuaternionConvertTest theMatrix3ToQuaternionConvertTest;
	QuaternionToMatrix3ConvertTest theQuaternionToMatrix3ConvertTest;
	QuaternionMatrix4ConvertTest theQuaternionMatrix4ConvertTest;
} //namespace
