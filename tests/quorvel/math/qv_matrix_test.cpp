// Matrices: projection and view layouts, rotation sign conventions, inverses, and the reports of the pointer forms.

#include "quorvel/math/qv_matrix.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;
using Quorvel::Math::Vector4;

namespace
{
	// Walks the 16 elements by flat index with one absolute tolerance; the streamed index names
	// the element that differs.
	void ExpectMatrixNear(const Matrix4& actual, const Matrix4& expected, const float tolerance = 0.00001f)
	{
		for (size_t index = 0; index < 16; ++index)
		{
			EXPECT_NEAR(actual[index], expected[index], tolerance) << "element " << index;
		}
	}

	void ExpectVectorNear(const Vector3& actual, const Vector3& expected, const float tolerance = 0.00001f)
	{
		EXPECT_NEAR(actual.x, expected.x, tolerance);
		EXPECT_NEAR(actual.y, expected.y, tolerance);
		EXPECT_NEAR(actual.z, expected.z, tolerance);
	}

	// Every element starts at 32, so any element a function under test leaves unwritten keeps a
	// recognisable wrong value.
	Matrix4 Garbage(void)
	{
		Matrix4 garbage;
		for (size_t index = 0; index < 16; ++index)
		{
			garbage[index] = 32.0f;
		}
		return garbage;
	}

	// Clip-space depth (z / w) of a point after a projection.
	float ClipDepth(const Matrix4& projection, const float z)
	{
		// A point on the z axis at depth z with w = 1 is multiplied as a row vector on the left of
		// the matrix, and then its depth is divided by w.
		const Vector4 clip = Vector4(0.0f, 0.0f, z, 1.0f) * projection;
		return clip.z / clip.w;
	}
}

TEST(MatrixProjection, PerspectiveLayoutsDifferOnlyInDepthRowSigns)
{
	// A quarter-turn field of view has tan(π/4) = 1, so the y scale is 1 and the x scale is 1 /
	// (16/9) = 0.5625.
	const float fieldOfView = Quorvel::Math::HalfPi;
	const Matrix4 left = Matrix4::CreatePerspectiveLH(fieldOfView, 16.0f / 9.0f, 0.1f, 5000.0f);
	const Matrix4 right = Matrix4::CreatePerspectiveRH(fieldOfView, 16.0f / 9.0f, 0.1f, 5000.0f);

	// Depth terms for near 0.1 and far 5000: (f + n) / (f - n) = 5000.1 / 4999.9 ≈ 1.00004 in
	// element 10, and -2fn / (f - n) ≈ -0.200004 in element 14; element 11 copies z into w.
	ExpectMatrixNear(left, Matrix4(0.5625f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.00004f, 1, 0, 0, -0.200004f, 0));
	ExpectMatrixNear(right, Matrix4(0.5625f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.00004f, -1, 0, 0, -0.200004f, 0));
	// Element 15 is exactly zero, so w comes from z alone, which makes the perspective divide
	// work.
	EXPECT_EQ(0.0f, left[15]);
}

TEST(MatrixProjection, PerspectiveMapsNearAndFarPlanesToClipDepthMinusOneAndOne)
{
	const float nearPlane = 0.5f;
	const float farPlane = 200.0f;
	const Matrix4 left = Matrix4::CreatePerspectiveLH(1.0f, 1.5f, nearPlane, farPlane);
	const Matrix4 right = Matrix4::CreatePerspectiveRH(1.0f, 1.5f, nearPlane, farPlane);

	// Left-handed looks down +z, right-handed down -z.
	EXPECT_NEAR(-1.0f, ClipDepth(left, nearPlane), 0.00001f);
	// For the left-handed form at z = near: (A·n + B) / n = ((f + n)n - 2fn) / ((f - n)n) = -1; at
	// z = far the same terms give +1.
	EXPECT_NEAR(1.0f, ClipDepth(left, farPlane), 0.00001f);
	EXPECT_NEAR(-1.0f, ClipDepth(right, -nearPlane), 0.00001f);
	EXPECT_NEAR(1.0f, ClipDepth(right, -farPlane), 0.00001f);

	// The top edge of the vertical field of view lands on the top of clip space.
	const float distance = 10.0f;
	// A field of view of 1.0 has a half-angle of 0.5, so a point at height tan(0.5)·d and depth d
	// lies on the top edge of the frustum.
	const Vector4 topEdge = Vector4(0.0f, std::tan(0.5f) * distance, distance, 1.0f) * left;
	EXPECT_NEAR(1.0f, topEdge.y / topEdge.w, 0.00001f);
}

TEST(MatrixProjection, OrthographicScreenProjectionPutsYDown)
{
	// The x scale is 2/1280 = 0.0015625 with offset -1; the y scale is -2/720 with offset +1, so y
	// = 0 maps to +1 and y = 720 maps to -1.
	const Matrix4 left = Matrix4::CreateOrthoLH(0.0f, 1280.0f, 0.0f, 720.0f, 1.0f, -1.0f);
	const Matrix4 right = Matrix4::CreateOrthoRH(0.0f, 1280.0f, 0.0f, 720.0f, 1.0f, -1.0f);

	ExpectMatrixNear(left, Matrix4(0.0015625f, 0, 0, 0, 0, -0.0027778f, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1));
	// With these depth bounds, the two forms differ only in the sign of element 10.
	ExpectMatrixNear(right, Matrix4(0.0015625f, 0, 0, 0, 0, -0.0027778f, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1));

	// The top-left pixel corner goes to the top left of clip space, the bottom-right one to the bottom right.
	ExpectVectorNear(left.TransformCoordinate(Vector3(0.0f, 0.0f, 0.0f)), Vector3(-1.0f, 1.0f, 0.0f));
	ExpectVectorNear(left.TransformCoordinate(Vector3(1280.0f, 720.0f, 0.0f)), Vector3(1.0f, -1.0f, 0.0f));
	// The screen centre maps to the origin: 640 · 0.0015625 - 1 = 0.
	ExpectVectorNear(left.TransformCoordinate(Vector3(640.0f, 360.0f, 0.0f)), Vector3(0.0f, 0.0f, 0.0f));
}

TEST(MatrixRotation, PositiveAnglesFollowTheRowVectorConvention)
{
	struct Case
	{
		const char* label;
		Matrix4 rotation;
		Vector3 input;
		Vector3 expected;
	};
	const float quarter = Quorvel::Math::HalfPi;
	// The expected results pin the sign: a positive X quarter turn sends +Y to -Z, and a positive
	// Z quarter turn sends +X to -Y.
	const std::vector<Case> cases = {
		{ "X takes Y to -Z", Matrix4::CreateRotationX(quarter), Vector3(0, 1, 0), Vector3(0, 0, -1) },
		{ "X takes Z to Y", Matrix4::CreateRotationX(quarter), Vector3(0, 0, 1), Vector3(0, 1, 0) },
		{ "Y takes X to Z", Matrix4::CreateRotationY(quarter), Vector3(1, 0, 0), Vector3(0, 0, 1) },
		{ "Z takes X to -Y", Matrix4::CreateRotationZ(quarter), Vector3(1, 0, 0), Vector3(0, -1, 0) },
		{ "Z takes Y to X", Matrix4::CreateRotationZ(quarter), Vector3(0, 1, 0), Vector3(1, 0, 0) },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.label);
		ExpectVectorNear(testCase.rotation.TransformNormal(testCase.input), testCase.expected);
	}

	// The free forms overwrite whatever their result held, element for element as the value forms make them.
	struct FreeForm
	{
		const char* label;
		// The free form writes through the result pointer and returns a pointer; the value form is
		// the static member that returns a new matrix.
		Matrix4* (*create)(Matrix4*, float);
		Matrix4 (*value)(float);
	};
	const FreeForm forms[] = {
		{ "X", &Quorvel::Math::MatrixCreateRotationX, &Matrix4::CreateRotationX },
		{ "Y", &Quorvel::Math::MatrixCreateRotationY, &Matrix4::CreateRotationY },
		{ "Z", &Quorvel::Math::MatrixCreateRotationZ, &Matrix4::CreateRotationZ },
	};
	for (const FreeForm& form : forms)
	{
		SCOPED_TRACE(form.label);
		Matrix4 filled = Garbage();
		// The free form starts from all-32 elements, so element-for-element equality shows that it
		// writes every element.
		form.create(&filled, 0.4f);
		const Matrix4 made = form.value(0.4f);
		for (size_t index = 0; index < 16; ++index)
		{
			EXPECT_EQ(made[index], filled[index]) << "element " << index;
		}
		// Row three and element 15 must be overwritten as well, not left at 32.
		EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), filled.GetPosition());
		EXPECT_EQ(1.0f, filled[15]);
	}
}

TEST(MatrixRotation, ArbitraryAxisIsNormalisedAndMatchesTheSingleAxisRotations)
{
	using Quorvel::Math::MatrixCreateRotationA;
	struct Case
	{
		const char* label;
		Vector3 axis;
		float angle;
		Matrix4 expected;
	};
	// "long Y" has length 5 and must be normalised; a negated axis must match the negated angle.
	const std::vector<Case> cases = {
		{ "X", Vector3(1, 0, 0), 0.7f, Matrix4::CreateRotationX(0.7f) },
		{ "long Y", Vector3(0, 5, 0), -1.2f, Matrix4::CreateRotationY(-1.2f) },
		{ "Z", Vector3(0, 0, 1), 2.5f, Matrix4::CreateRotationZ(2.5f) },
		{ "negative X turns the other way", Vector3(-1, 0, 0), 1.5708f, Matrix4::CreateRotationX(-1.5708f) },
		{ "diagonal", Vector3(0, 1, 1), 1.5708f,
			Matrix4(0, -0.7071068f, 0.7071068f, 0, 0.7071068f, 0.4999999f, 0.5f, 0, -0.7071068f, 0.5f, 0.4999999f, 0, 0, 0, 0, 1) },
		{ "no axis leaves only the cosine", Vector3(0.000001f, 0, 0), 1.0f,
			Matrix4(std::cos(1.0f), 0, 0, 0, 0, std::cos(1.0f), 0, 0, 0, 0, std::cos(1.0f), 0, 0, 0, 0, 1) },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.label);
		Matrix4 result = Garbage();
		// Uses the free form on a garbage result, so every element must be written.
		MatrixCreateRotationA(&result, testCase.axis, testCase.angle);
		ExpectMatrixNear(result, testCase.expected);
	}
}

TEST(MatrixProduct, TheLeftMatrixActsFirst)
{
	const Matrix4 turn = Matrix4::CreateRotationZ(Quorvel::Math::HalfPi);
	const Matrix4 move = Matrix4::CreateTranslation(10.0f, 0.0f, 0.0f);

	// The left matrix acts first: the turn sends (1, 0, 0) to (0, -1, 0), and the move then adds
	// 10 to x.
	ExpectVectorNear((turn * move).TransformCoordinate(Vector3(1, 0, 0)), Vector3(10, -1, 0));
	// In the other order, the move gives (11, 0, 0), and the turn then sends it to (0, -11, 0).
	ExpectVectorNear((move * turn).TransformCoordinate(Vector3(1, 0, 0)), Vector3(0, -11, 0));

	const Matrix4 both = Matrix4::CreateTranslation(1, 2, 3) * Matrix4::CreateTranslation(-4, 5, 0.5f);
	// Two translations add: (1 - 4, 2 + 5, 3 + 0.5).
	EXPECT_EQ(Matrix4::CreateTranslation(-3, 7, 3.5f), both);
}

TEST(MatrixLookAt, ViewAxesAndTranslation)
{
	struct Case
	{
		const char* label;
		Vector3 eye;
		Vector3 target;
		Vector3 up;
		Matrix4 expected;
	};
	// The camera axes sit in the columns: x in elements 0, 4, 8; y in 1, 5, 9; z in 2, 6, 10. The
	// z axis is the negated viewing direction.
	const std::vector<Case> cases = {
		{ "from the origin along +X", Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0),
			Matrix4(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1) },
		{ "moved along the line of sight", Vector3(5, 0, 0), Vector3(10, 0, 0), Vector3(0, 1, 0),
			Matrix4(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 5, 1) },
		{ "z up, looking across", Vector3(30, 0, 0), Vector3(10, 10, 0), Vector3(0, 0, 1),
			Matrix4(0.44721359f, 0, 0.89442718f, 0, 0.89442718f, 0, -0.44721359f, 0, 0, 1.0000001f, 0, 0,
				-13.416409f, 0, -26.832817f, 1) },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.label);
		Matrix4 view = Garbage();
		Quorvel::Math::MatrixCreateLookAt(&view, testCase.eye, testCase.target, testCase.up);
		ExpectMatrixNear(view, testCase.expected);

		// The camera looks down its -z axis: the target lies straight ahead at its distance.
		const float distance = (testCase.target - testCase.eye).Magnitude();
		// The looser tolerance allows for distances near 22 in the third case.
		ExpectVectorNear(view.TransformCoordinate(testCase.target), Vector3(0, 0, -distance), 0.0001f);
	}
}

TEST(MatrixLookAt, SlantedUpStillGivesOrthonormalAxes)
{
	// An up vector of (0, 0, -1) is not perpendicular to the line of sight, so the axes must still
	// be made orthogonal to it.
	const Matrix4 view = Matrix4::CreateLookAt(Vector3(40, -20, 10), Vector3(0, 0, 0), Vector3(0, 0, -1));
	const Vector3 xAxis(view[0], view[4], view[8]);
	const Vector3 yAxis(view[1], view[5], view[9]);
	const Vector3 zAxis(view[2], view[6], view[10]);

	ExpectVectorNear(yAxis, Vector3(0.19518f, -0.09759f, -0.9759f), 0.0001f);
	EXPECT_NEAR(1.0f, xAxis.Magnitude(), 0.00001f);
	EXPECT_NEAR(1.0f, yAxis.Magnitude(), 0.00001f);
	// Vector3 * Vector3 is compared with a float here, so it acts as the dot product; zero means
	// the axes are perpendicular.
	EXPECT_NEAR(0.0f, xAxis * yAxis, 0.00001f);
	EXPECT_NEAR(0.0f, yAxis * zAxis, 0.00001f);
}

TEST(MatrixLookAt, DegenerateInputLeavesZeroAxesInsteadOfDividingByZero)
{
	const Matrix4 onTarget = Matrix4::CreateLookAt(Vector3(1, 2, 3), Vector3(1, 2, 3), Vector3(0, 1, 0));
	// When the eye equals the target, the direction is zero, so all three axes and the translation
	// are zero, and only element 15 stays 1.
	EXPECT_EQ(Matrix4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1), onTarget);

	const Matrix4 upAlongSight = Matrix4::CreateLookAt(Vector3(0, 0, 0), Vector3(0, 5, 0), Vector3(0, 1, 0));
	// When up is parallel to the line of sight, the z axis survives as (0, -1, 0) in element 6,
	// while the cross products leave the x and y axes at zero.
	EXPECT_EQ(Matrix4(0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 1), upAlongSight);
}

TEST(MatrixInverse, GeneralInverseAndItsSingularGuard)
{
	struct Case
	{
		const char* label;
		Matrix4 input;
		Matrix4 expected;
	};
	const std::vector<Case> cases = {
		{ "integer inverse", Matrix4(5, 2, 1, 3, 2, 0, 4, 1, 0, 3, 3, 4, 7, 2, 0, 3),
			Matrix4(-10, 1, 2, 7, -109, 10, 23, 75, -19, 2, 4, 13, 96, -9, -20, -66) },
		{ "translation", Matrix4::CreateTranslation(3, -4, 5), Matrix4::CreateTranslation(-3, 4, -5) },
		{ "singular comes back unchanged", Matrix4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16),
			Matrix4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16) },
		{ "determinant of exactly the tolerance is singular", Matrix4::CreateScale(0.00001f, 1, 1),
			Matrix4::CreateScale(0.00001f, 1, 1) },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.label);
		ExpectMatrixNear(testCase.input.ComputeInverse(), testCase.expected);
		Matrix4 result = Garbage();
		// The free form with a garbage result must give the same result as the value form.
		Quorvel::Math::MatrixComputeInverse(&result, &testCase.input);
		ExpectMatrixNear(result, testCase.expected);
	}

	// Just above the tolerance the matrix inverts.
	const Matrix4 barelyRegular = Matrix4::CreateScale(0.000011f, 1, 1);
	// 1 / 0.000011 ≈ 90909.09; the 0.01 tolerance is relative to that size.
	EXPECT_NEAR(1.0f / 0.000011f, barelyRegular.ComputeInverse()[0], 0.01f);
}

TEST(MatrixInverse, FastInverseOfARigidTransformMatchesTheGeneralOne)
{
	// Written in column-vector notation: rotation in the upper 3x3, translation in elements 3, 7 and 11.
	Matrix4 rigid = Matrix4::CreateRotationA(Vector3(1, 2, 3), 0.7f).GetTransposed();
	rigid[3] = 0.5f;
	rigid[7] = -1.0f;
	rigid[11] = 0.25f;

	Matrix4 fast = Garbage();
	Quorvel::Math::MatrixFastInverse(&fast, &rigid);
	ExpectMatrixNear(fast, rigid.ComputeInverse());
	// Checks the definition directly, independent of ComputeInverse.
	ExpectMatrixNear(fast * rigid, Matrix4::Identity);
	// The fast inverse writes a zero row three and a 1 in element 15, whatever the result held
	// before.
	EXPECT_EQ(Vector3(0, 0, 0), fast.GetPosition());
	EXPECT_EQ(1.0f, fast[15]);

	// Elements 12 to 14 of the input play no part.
	Matrix4 withRowThree = rigid;
	withRowThree.SetPosition(9, 9, 9);
	Matrix4 again;
	Quorvel::Math::MatrixFastInverse(&again, &withRowThree);
	EXPECT_EQ(fast, again);
}

TEST(MatrixFreeFunctions, AliasedAndMissingArgumentsAreReportedAndStillComputedSafely)
{
	const Matrix4 a = Matrix4::CreateRotationX(0.3f) * Matrix4::CreateTranslation(1, 2, 3);
	const Matrix4 b = Matrix4::CreateScale(2, 3, 4) * Matrix4::CreateRotationY(-0.8f);
	const Vector3 point(1, -2, 0.5f);
	const Vector4 point4(1, -2, 0.5f, 1);

	// Each case runs the aliased (or null) call and says whether the result is the one a separate result gets.
	struct Case
	{
		const char* message;
		// Returns true when the reported call still produced the value a separate, unaliased
		// result would get.
		std::function<bool(void)> run;
	};
	const std::vector<Case> cases = {
		{ "qvExternalError: Invalid parameter; expected result to be different than leftSide and rightSide",
			[&]() { Matrix4 m = a; Quorvel::Math::MatrixMultiply(&m, &m, &b); return m == a * b; } },
		{ "qvExternalError: Invalid parameter; expected result to be different than input",
			[&]() { Matrix4 m = a; Quorvel::Math::MatrixTranspose(&m, &m); return m == a.GetTransposed(); } },
		{ "qvExternalError: Invalid parameter, expected result to be different than input.",
			[&]() { Matrix4 m = a; Quorvel::Math::MatrixComputeInverse(&m, &m); return m == a.ComputeInverse(); } },
		{ "qvExternalError: Invalid parameter, expected result to be different than input.",
			[&]() { Matrix4 m = a; Matrix4 expected; Quorvel::Math::MatrixFastInverse(&expected, &m);
				// The expected value is computed first with a separate result, which reports
				// nothing, so the recorder sees only the aliased call.
				Quorvel::Math::MatrixFastInverse(&m, &m); return m == expected; } },
		{ "qvExternalError: Invalid parameter; expected result to be different than inputVector",
			[&]() { Vector3 v = point; Quorvel::Math::TransformCoordinate(&v, &v, &a); return v == a.TransformCoordinate(point); } },
		{ "qvExternalError: Invalid parameter; expected result to be different than inputVector",
			[&]() { Vector3 v = point; Quorvel::Math::TransformNormal(&v, &v, &a); return v == a.TransformNormal(point); } },
		{ "qvExternalError: Invalid parameter; expected result to be different than inputVector.",
			[&]() { Vector4 v = point4; Quorvel::Math::Vector4MatrixMultiply(&v, &v, &a); return v == point4 * a; } },
		{ "qvExternalError: Invalid parameter; expected result to be different than inputVector.",
			[&]() { Vector4 v = point4; Quorvel::Math::MatrixVector4Multiply(&v, &a, &v); return v == a * point4; } },
		{ "qvExternalError: Invalid parameter; Expected result to be valid pointer.",
			[&]() { return nullptr == Quorvel::Math::MatrixCreateLookAt(nullptr, point, Vector3(), Vector3(0, 1, 0)); } },
		{ "qvExternalError: Invalid parameter for result, expected valid pointer.",
			[&]() { return nullptr == Quorvel::Math::MatrixMultiply(nullptr, &a, &b); } },
		{ "qvExternalError: Invalid parameter for rightSide, expected valid pointer.",
			[&]() { Matrix4 m = a; Quorvel::Math::MatrixAdd(&m, &a, nullptr); return m == a; } },
	};

	// The messages must match character for character, including the differing ';' or ',' and any
	// trailing period.
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.message);
		// A fresh recorder on each pass, so the count covers only this case's calls.
		ReportRecorder recorder;
		EXPECT_TRUE(testCase.run());
		// ASSERT stops the case here, so Messages()[0] and Files()[0] are never read when nothing
		// was reported.
		ASSERT_EQ(1u, recorder.Messages().size());
		EXPECT_EQ(testCase.message, recorder.Messages()[0]);
		// The reported file must be the matrix source, not the caller.
		EXPECT_NE(std::string::npos, recorder.Files()[0].find("quorvel/math/qv_matrix")) << recorder.Files()[0];
	}
}

TEST(MatrixApply, TranslateScaleAndRotatePutTheTransformInFrontAndKeepTheInput)
{
	Matrix4 input = Matrix4::CreateRotationY(0.3f);
	input.SetPosition(1, 2, 3);
	const Matrix4 original = input;
	const Matrix4 turn = Matrix4::CreateRotationZ(0.9f);

	// Covers all four calls below; none of them may report.
	ReportRecorder recorder;
	Matrix4 result = Garbage();
	Quorvel::Math::MatrixTranslate(&result, &input, Vector3(10, 20, 30));
	// The translation goes in front of the input, so it acts after the input's own rotation and
	// position.
	EXPECT_EQ(Matrix4::CreateTranslation(10, 20, 30) * original, result);
	Quorvel::Math::MatrixScale(&result, &input, 10, 20, 30);
	EXPECT_EQ(Matrix4::CreateScale(10, 20, 30) * original, result);
	Quorvel::Math::MatrixRotate(&result, &input, turn);
	EXPECT_EQ(turn * original, result);
	EXPECT_EQ(original, input);

	// Applied in place, through a copy, so nothing is reported.
	Quorvel::Math::MatrixRotate(&input, &input, Vector3(0, 0, 1), 0.9f);
	// The axis-angle overload about (0, 0, 1) must equal CreateRotationZ with the same angle
	// exactly.
	EXPECT_EQ(turn * original, input);
	EXPECT_TRUE(recorder.Messages().empty());
}
