// Quaternions: conversions to and from rotation matrices, normalisation guards and spherical interpolation.

#include "quorvel/math/qv_quaternion.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Quorvel::Math::Matrix3;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;
using Quorvel::Math::Unstable::Quaternion;

namespace
{
	void ExpectQuaternionNear(const Quaternion& actual, const Quaternion& expected, const float tolerance = 0.00001f)
	{
		EXPECT_NEAR(actual.x, expected.x, tolerance);
		EXPECT_NEAR(actual.y, expected.y, tolerance);
		EXPECT_NEAR(actual.z, expected.z, tolerance);
		EXPECT_NEAR(actual.w, expected.w, tolerance);
	}

	// A half turn that is slightly off axis: the branch for m8 < 0 and m0 <= m4, whose result has w < 0.
	const Matrix3 nearHalfTurn(-0.999987f, 0.0049278f, -0.0013668f, 0.0048392f, 0.825456f, -0.5644456f,
		-0.0016532f, -0.5644449f, -0.8254693f);
}

TEST(QuaternionConversion, FromMatrix3KeepsTheSignOfItsBranch)
{
	// The default Matrix3 is expected to be the identity, which gives (0, 0, 0, 1), with w stored
	// last.
	ExpectQuaternionNear(Quaternion::FromMatrix3(Matrix3()), Quaternion(0, 0, 0, 1));
	// A quarter turn about X gives (√½, 0, 0, √½).
	ExpectQuaternionNear(Quaternion::FromMatrix3(Matrix3(1, 0, 0, 0, 0, 1, 0, -1, 0)), Quaternion(0.7071068f, 0, 0, 0.7071068f));
	// w stays slightly negative instead of being flipped to the positive half; both signs describe
	// one rotation, so the exact values pin the branch taken.
	ExpectQuaternionNear(Quaternion::FromMatrix3(nearHalfTurn), Quaternion(0.0025558f, 0.955368f, -0.2954072f, -0.0000749f));
}

TEST(QuaternionConversion, Matrix3FromQuaternionIsTheTransposedLayoutAndDoesNotNormalise)
{
	const Quaternion quarterAboutX(0.7071068f, 0, 0, 0.7071068f);
	// The result is the transpose of the matrix that gave the same quaternion in the test above.
	EXPECT_EQ(Matrix3(1, 0, 0, 0, 0, -1, 0, 1, 0), Matrix3::FromQuaternion(quarterAboutX));

	const Matrix4 full = Matrix4::FromQuaternion(quarterAboutX);
	// Built from the columns of Matrix4's upper 3×3, that is, its transpose.
	const Matrix3 upperTransposed(full[0], full[4], full[8], full[1], full[5], full[9], full[2], full[6], full[10]);
	EXPECT_EQ(upperTransposed, Matrix3::FromQuaternion(quarterAboutX));

	// A quaternion that is not of unit length is used as given, so the matrix is no rotation.
	EXPECT_EQ(Matrix3(1, 0, 0, 0, -7, -8, 0, 8, -7), Matrix3::FromQuaternion(Quaternion(2, 0, 0, 2)));
}

TEST(QuaternionConversion, RotationMatricesSurviveTheRoundTripThroughAQuaternion)
{
	Matrix4 nearHalfTurnWithPosition;
	for (size_t row = 0; row < 3; ++row)
	{
		// The rows come from nearHalfTurn, and a position is added so the round trip must drop it.
		nearHalfTurnWithPosition.SetBasis(row, nearHalfTurn.GetBasis(row));
	}
	nearHalfTurnWithPosition.SetPosition(-41.438683f, 0.8834554f, -71.021385f);

	const std::vector<Matrix4> rotations = {
		Matrix4::Identity,
		Matrix4::CreateRotationX(Quorvel::Math::HalfPi),
		Matrix4::CreateRotationY(-Quorvel::Math::HalfPi),
		Matrix4::CreateRotationZ(3.0f),
		Matrix4::CreateRotationA(Vector3(1, -2, 0.5f), 2.2f),
		nearHalfTurnWithPosition,
	};
	for (size_t index = 0; index < rotations.size(); ++index)
	{
		SCOPED_TRACE(index);
		const Matrix4& rotation = rotations[index];
		Matrix4 back = Matrix4::FromQuaternion(Quaternion::FromMatrix(rotation));
		// The quaternion carries no translation, so the rebuilt matrix has a zero position, which
		// is restored before the whole-matrix comparison.
		EXPECT_EQ(Vector3(0, 0, 0), back.GetPosition());
		back.SetPosition(rotation.GetPosition());
		EXPECT_EQ(rotation, back);
	}
}

TEST(QuaternionConversion, Matrix4FromQuaternionNormalisesFirstAndTreatsZeroAsNoRotation)
{
	const Quaternion turn = Quaternion::FromMatrix(Matrix4::CreateRotationY(0.6f));
	// A length of 3 is normalised away, so the result matches the unit rotation.
	EXPECT_EQ(Matrix4::CreateRotationY(0.6f), Matrix4::FromQuaternion(turn * 3.0f));
	// The zero quaternion cannot be normalised and gives the identity.
	EXPECT_EQ(Matrix4::Identity, Matrix4::FromQuaternion(Quaternion(0, 0, 0, 0)));
}

TEST(QuaternionNormalize, TooShortAQuaternionBecomesTheIdentity)
{
	Quaternion tiny(0.000001f, 0, 0, 0);
	// Normalize returns the length before normalising, even when the result is replaced by the
	// identity.
	EXPECT_NEAR(0.000001f, tiny.Normalize(), 1e-9f);
	ExpectQuaternionNear(tiny, Quaternion(0, 0, 0, 1));

	const Quaternion zero(0, 0, 0, 0);
	Quaternion result(5, 5, 5, 5);
	// For zero length, the free form returns 0 and overwrites the 5s with the identity.
	EXPECT_EQ(0.0f, Quorvel::Math::Unstable::QuaternionNormalizeGetMagnitude(&result, &zero));
	ExpectQuaternionNear(result, Quaternion(0, 0, 0, 1));
}

TEST(QuaternionSlerp, InterpolatesAlongTheShorterArc)
{
	using Quorvel::Math::Unstable::Slerp;
	const Quaternion start;
	const Quaternion quarterAboutZ(0.0f, 0.0f, std::sin(Quorvel::Math::Pi / 4.0f), std::cos(Quorvel::Math::Pi / 4.0f));
	const Quaternion eighthAboutZ(0.0f, 0.0f, std::sin(Quorvel::Math::Pi / 8.0f), std::cos(Quorvel::Math::Pi / 8.0f));

	struct Case
	{
		const char* label;
		Quaternion final;
		float t;
		Quaternion expected;
	};
	const std::vector<Case> cases = {
		{ "start", quarterAboutZ, 0.0f, start },
		{ "end", quarterAboutZ, 1.0f, quarterAboutZ },
		{ "half way", quarterAboutZ, 0.5f, eighthAboutZ },
		{ "the negated end is the same rotation", -quarterAboutZ, 0.5f, eighthAboutZ },
		{ "the negated end is reached as the shorter arc's end", -quarterAboutZ, 1.0f, quarterAboutZ },
		{ "nearly parallel blends linearly and stays unit", Quaternion(0.02f, 0, 0, 1), 0.5f,
			Quaternion(0.01f, 0, 0, 1).GetNormalized() },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.label);
		// The 9s show up if Slerp leaves any component unwritten.
		Quaternion result(9, 9, 9, 9);
		Slerp(&result, &start, &testCase.final, testCase.t);
		ExpectQuaternionNear(result, testCase.expected, 0.0001f);
		EXPECT_NEAR(1.0f, result.Magnitude(), 0.00001f);
	}
}

TEST(QuaternionSlerp, AliasedResultIsReportedButStillCorrect)
{
	const Quaternion final = Quaternion::FromMatrix(Matrix4::CreateRotationX(1.0f)).GetNormalized();
	Quaternion expected;
	const Quaternion identity;
	// Computed before the recorder exists, with a separate result, so it is not counted.
	Quorvel::Math::Unstable::Slerp(&expected, &identity, &final, 0.3f);

	ReportRecorder recorder;
	Quaternion start;
	Quorvel::Math::Unstable::Slerp(&start, &start, &final, 0.3f);
	ExpectQuaternionNear(start, expected);
	ASSERT_EQ(1u, recorder.Messages().size());
	EXPECT_EQ("qvExternalError: Invalid parameter for result, expected different location than start or final.", recorder.Messages()[0]);
	EXPECT_NE(std::string::npos, recorder.Files()[0].find("quorvel/math/qv_quaternion"));

	Quorvel::Math::Unstable::Slerp(nullptr, &identity, nullptr, 0.5f);
	// The two nulls add two messages: final is reported before result.
	ASSERT_EQ(3u, recorder.Messages().size());
	EXPECT_EQ("qvExternalError: Invalid parameter for final, expected valid pointer.", recorder.Messages()[1]);
	EXPECT_EQ("qvExternalError: Invalid parameter for result, expected valid pointer.", recorder.Messages()[2]);
}
