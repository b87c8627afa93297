// Vectors: headings on the ground plane, angles between directions, the zero-length guards, and the reports of the
// pointer forms.

#include "quorvel/math/qv_vector.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Quorvel::Math::Angle;
using Quorvel::Math::Vector2;
using Quorvel::Math::Vector3;
using Quorvel::Math::Vector4;

TEST(VectorHeading, DirectionsAndHeadingsConvertBothWays)
{
	const float diagonal = std::sqrt(0.5f);
	struct Case
	{
		const char* label;
		Vector3 direction;
		float radians;
	};
	// Headings grow from -Z toward +X, so -X answers 3 pi / 2 rather than -pi / 2, and the
	// diagonals fall at pi / 4 and 7 pi / 4.
	const std::vector<Case> cases = {
		{ "forward is -Z", Vector3(0, 0, -1), 0.0f },
		{ "+X", Vector3(1, 0, 0), Quorvel::Math::HalfPi },
		{ "+Z", Vector3(0, 0, 1), Quorvel::Math::Pi },
		{ "-X is three quarters, not negative", Vector3(-1, 0, 0), 3.0f * Quorvel::Math::HalfPi },
		{ "between -Z and +X", Vector3(diagonal, 0, -diagonal), Quorvel::Math::Pi / 4.0f },
		{ "between -X and -Z", Vector3(-diagonal, 0, -diagonal), 7.0f * Quorvel::Math::Pi / 4.0f },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.label);
		const Angle heading = Quorvel::Math::Vector3ToRotation(testCase.direction);
		EXPECT_NEAR(testCase.radians, heading.AsRadians(), 0.00001f);
		// Converting the heading back must give the table's unit direction.
		EXPECT_EQ(testCase.direction, Quorvel::Math::RotationToVector3(heading));

		// The flat form uses -Y as forward.
		const Vector2 flat(testCase.direction.x, testCase.direction.z);
		// The ground x and z become the flat x and y, so the same table checks both forms.
		EXPECT_NEAR(testCase.radians, Quorvel::Math::Vector2ToRotation(flat).AsRadians(), 0.00001f);
		EXPECT_EQ(flat, Quorvel::Math::RotationToVector2(heading));
	}
}

TEST(VectorAngleBetween, IsUnsignedIgnoresLengthAndSurvivesRounding)
{
	struct Case
	{
		const char* label;
		Vector3 left;
		Vector3 right;
		float radians;
	};
	const Vector3 slanted(0.3f, -0.7f, 0.2f);
	// Scaling an operand by 3 or -7 keeps or reverses its direction, so only the sign of the
	// cosine matters; a zero vector answers 0 rather than NaN.
	const std::vector<Case> cases = {
		{ "perpendicular", Vector3(1, 0, 0), Vector3(0, -1, 0), Quorvel::Math::HalfPi },
		{ "opposite", Vector3(1, 0, 0), Vector3(-1, 0, 0), Quorvel::Math::Pi },
		{ "lengths do not matter", Vector3(2, 0, 0), Vector3(0, 0, 5), Quorvel::Math::HalfPi },
		// Rounding can push the cosine of parallel vectors just past 1, which must not turn into NaN.
		{ "parallel", slanted, slanted * 3.0f, 0.0f },
		{ "anti-parallel", slanted, slanted * -7.0f, Quorvel::Math::Pi },
		{ "no direction", Vector3(0, 0, 0), Vector3(1, 0, 0), 0.0f },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.label);
		const float angle = Quorvel::Math::Vector3AngleBetween(testCase.left, testCase.right).AsRadians();
		EXPECT_FALSE(std::isnan(angle));
		EXPECT_NEAR(testCase.radians, angle, 0.0001f);
	}
}

TEST(VectorNormalize, TooShortAVectorBecomesZeroInEveryForm)
{
	// A length of 1e-6 is under the guard: GetNormalized answers zero, and Normalize returns the
	// old length while zeroing the vector.
	Vector3 tiny(0.000001f, 0.0f, 0.0f);
	EXPECT_EQ(Vector3(), tiny.GetNormalized());
	EXPECT_NEAR(0.000001f, tiny.Normalize(), 1e-9f);
	EXPECT_EQ(0.0f, tiny.x);

	const Vector2 shortFlat(0.000007f, 0.000007f);
	Vector2 result(4, 4);
	// sqrt(2) * 7e-6 is about 9.9e-6, still under the guard, so the pointer form overwrites the
	// (4, 4) result with zero and returns that length.
	EXPECT_NEAR(0.0000099f, Quorvel::Math::Vector2NormalizeGetMagnitude(&result, &shortFlat), 1e-7f);
	EXPECT_EQ(0.0f, result.x);
	EXPECT_EQ(0.0f, result.y);

	// Just above the guard the vector is normalised.
	const Vector4 justLongEnough(0.000011f, 0, 0, 0);
	// 1.1e-5 clears the guard, which therefore lies between 9.9e-6 and 1.1e-5.
	EXPECT_EQ(Vector4(1, 0, 0, 0), justLongEnough.GetNormalized());
}

TEST(VectorSetLength, KeepsTheDirectionAndReversesForNegativeLengths)
{
	Vector2 v(3, 4);
	// (3, 4) has length 5, so scaling to 10 doubles it; length -1 then gives the unit vector
	// reversed.
	v.SetLength(10.0f);
	EXPECT_EQ(Vector2(6, 8), v);
	v.SetLength(-1.0f);
	EXPECT_EQ(Vector2(-0.6f, -0.8f), v);

	// Divide first, then multiply: the other order lands one float step away at this length.
	Vector3 ones(1, 1, 1);
	ones.SetLength(1553.0f);
	EXPECT_EQ(896.62494f, ones.x);

	Vector3 zero;
	// A zero vector has no direction to keep, so any length, negative too, leaves it zero.
	zero.SetLength(-5.0f);
	EXPECT_EQ(Vector3(), zero);
}

TEST(VectorConstruction, FromAFloatArrayAndBackAsOne)
{
	const float values[4] = { 1.5f, -2.0f, 3.25f, 8.0f };
	const Vector4 v(values);
	// The vector converts to a pointer to its components, read here in x, y, z, w order alongside
	// operator[].
	const float* asArray = v;
	for (size_t index = 0; index < 4; ++index)
	{
		EXPECT_EQ(values[index], asArray[index]);
		EXPECT_EQ(values[index], v[index]);
	}
	// A Vector3 built from the four-value array reads only the first three.
	EXPECT_EQ(Vector3(1.5f, -2.0f, 3.25f), Vector3(values));

	Vector2 writable;
	// The non-const conversion gives writable access: writing index 1 changes y.
	float* components = writable;
	components[1] = 7.0f;
	EXPECT_EQ(7.0f, writable.y);
}

TEST(VectorFreeFunctions, ReportsComeFromTheVectorSourceInTheirOrder)
{
	const Vector3 a(1, 2, 3);
	const Vector3 b(-2, 0.5f, 4);
	// The ^ operator gives the cross product, the reference for the aliased case.
	const Vector3 cross = a ^ b;

	struct Case
	{
		const char* label;
		std::function<void(void)> run;
		std::vector<std::string> messages;
	};
	Vector3 result;
	Vector3 aliased = a;
	// Each null parameter gets its own report, in parameter order, and the dot product of null
	// operands answers 0.
	const std::vector<Case> cases = {
		{ "all missing", [&]() { Quorvel::Math::Vector3Add(nullptr, nullptr, nullptr); },
			{ "qvExternalError: Invalid parameter for result, expected valid pointer.",
				"qvExternalError: Invalid parameter for leftSide, expected valid pointer.",
				"qvExternalError: Invalid parameter for rightSide, expected valid pointer." } },
		{ "scale input", [&]() { Quorvel::Math::Vector2Scale(nullptr, nullptr, 2.0f); },
			{ "qvExternalError: Invalid parameter for result, expected valid pointer.",
				"qvExternalError: Invalid parameter for input, expected valid pointer." } },
		{ "dot product", [&]() { EXPECT_EQ(0.0f, Quorvel::Math::Vector4DotProduct(nullptr, nullptr)); },
			{ "qvExternalError: Invalid parameter for leftSide, expected valid pointer.",
				"qvExternalError: Invalid parameter for rightSide, expected valid pointer." } },
		{ "cross product of a vector with itself", [&]() { Quorvel::Math::Vector3CrossProduct(&result, &a, &a); },
			{ "qvExternalError: Invalid parameter; expected leftSide to be different from rightSide." } },
		{ "cross product into an operand",
			[&]() { Quorvel::Math::Vector3CrossProduct(&aliased, &aliased, &b); EXPECT_EQ(cross, aliased); },
			{ "Invalid parameter; expected result to be different than leftSide and rightSide" } },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.label);
		// A recorder per case keeps each case's reports apart from the others.
		ReportRecorder recorder;
		testCase.run();
		EXPECT_EQ(testCase.messages, recorder.Messages());
		// Every report must carry a vector source file as its origin.
		for (const std::string& file : recorder.Files())
		{
			EXPECT_NE(std::string::npos, file.find("quorvel/math/qv_vector")) << file;
		}
	}
}
