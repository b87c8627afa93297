// Self-tests of the scalar functions and the angle type. The angle tests register first, then the scalar ones.

#include "quorvel/core/qv_unit_test.h"
#include "quorvel/math/qv_angle.h"
#include "quorvel/math/qv_math.h"

using Quorvel::Math::operator""_radians;
using Quorvel::Math::operator""_degrees;

namespace
{
	// Literal floats nearest to pi, pi over two and two pi. The angle tests compare results
	// against the same rounded values.
	const float pi = 3.1415927f;
	const float piOverTwo = 1.5707964f;
	const float twoPi = 6.2831855f;
}

// Builds angles in every shown way (FromRadians, FromDegrees, both literal suffixes, Radians() and
// Degrees()) and checks that each reads back in both units. The expected values are written out as
// floats, so the radian-to-degree conversion must round to exactly 180, 90 and 360.
class AngleTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	AngleTest(void) : TestCaseInterface("AngleTest") { }

protected:
	bool OnRunTest(void) override
	{
		using Quorvel::Math::Angle;

		const Angle piRadians = Angle::FromRadians(pi);
		CheckEqual(piRadians.AsRadians(), 3.1415927f, "Expected pi entered as radians to be pi radians!");
		CheckEqual(piRadians.AsDegrees(), 180.0f, "Expected pi entered as radians to be 180 degrees!");

		const Angle halfTurnDegrees = Angle::FromDegrees(180.0f);
		CheckEqual(halfTurnDegrees.AsRadians(), 3.1415927f, "Expected 180 entered as degrees to be pi radians!");
		CheckEqual(halfTurnDegrees.AsDegrees(), 180.0f, "Expected 180 entered as degrees to be 180 degrees!");

		// The literal has far more digits than a float holds, yet the angle must still read back
		// as the float 1.5707964 and as exactly 90 degrees.
		const Angle quarterLiteral = 1.57079632679489661923_radians;
		CheckEqual(quarterLiteral.AsRadians(), 1.5707964f, "Expected 1.570796_radians to be pi/2 radians!");
		CheckEqual(quarterLiteral.AsDegrees(), 90.0f, "Expected 1.570796_radians to be 90 degrees!");

		// A suffix on an integer literal, so the degrees operator must also accept integer
		// literals, not only floating ones.
		const Angle quarterDegrees = 90_degrees;
		CheckEqual(quarterDegrees.AsRadians(), 1.5707964f, "Expected 90_degrees to be pi/2 radians!");
		CheckEqual(quarterDegrees.AsDegrees(), 90.0f, "Expected 90_degrees to be 90 degrees!");

		const Angle fullRadians = Quorvel::Math::Radians(twoPi);
		CheckEqual(fullRadians.AsRadians(), 6.2831855f, "Expected Radians(twoPi) to be 2 * pi radians!");
		CheckEqual(fullRadians.AsDegrees(), 360.0f, "Expected Radians(twoPi) to be 360 degrees!");

		// Takes a double argument, while the expected values are floats.
		const Angle fullDegrees = Quorvel::Math::Degrees(360.0);
		CheckEqual(fullDegrees.AsRadians(), 6.2831855f, "Expected Degrees(360.0) to be 2 * pi radians!");
		CheckEqual(fullDegrees.AsDegrees(), 360.0f, "Expected Degrees(360.0) to be 360 degrees!");

		// Zero must stay zero in both units, whichever suffix built it.
		const Angle zeroRadians = 0.0_radians;
		CheckEqual(zeroRadians.AsRadians(), 0.0f, "Expected 0.0_radians to be 0 radians!");
		CheckEqual(zeroRadians.AsDegrees(), 0.0f, "Expected 0.0_radians to be 0 degrees!");

		const Angle zeroDegrees = 0.0_degrees;
		CheckEqual(zeroDegrees.AsRadians(), 0.0f, "Expected 0.0_degrees to be 0 radians!");
		CheckEqual(zeroDegrees.AsDegrees(), 0.0f, "Expected 0.0_degrees to be 0 degrees!");

		return true;
	}
};

// An angle built in radians must equal the same angle built in degrees, under both == and !=. A
// quarter turn must differ from a half turn.
class AngleEqualityTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	AngleEqualityTest(void) : TestCaseInterface("AngleEqualityTest") { }

protected:
	bool OnRunTest(void) override
	{
		using Quorvel::Math::Angle;

		const Angle piAngle = Angle::FromRadians(pi);
		const Angle halfTurn = Angle::FromDegrees(180.0f);
		const Angle piOverTwoAngle = Angle::FromRadians(piOverTwo);
		const Angle quarterTurn = Angle::FromDegrees(90.0f);

		CheckEqual(piAngle == halfTurn, true, "Expected pi and 180 degrees equality check to return true.");
		CheckEqual(piAngle != halfTurn, false, "Expected pi and 180 degrees inequality check to return false.");
		CheckEqual(piOverTwoAngle == quarterTurn, true, "Expected piOverTwo and 90 degrees equality check to return true.");
		CheckEqual(piOverTwoAngle != quarterTurn, false, "Expected piOverTwo and 90 degrees inequality check to return false.");
		// Unequal angles: both operators must report the difference.
		CheckEqual(piOverTwoAngle == piAngle, false, "Expected piOverTwo and pi equality check to return false.");
		CheckEqual(piOverTwoAngle != piAngle, true, "Expected piOverTwo and pi inequality check to return true.");
		return true;
	}
};

class MathIsEqualTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MathIsEqualTest(void) : TestCaseInterface("MathIsEqualTest") { }

protected:
	bool OnRunTest(void) override
	{
		using Quorvel::Math::IsEqual;

		// Within, well outside and just inside the 1e-5 tolerance, on both sides of the value.
		CheckEqual(IsEqual(1.0f, 1.0f), true, "IsEqual (float) expected to return true.");
		// Values two apart are far outside any tolerance.
		CheckEqual(IsEqual(1.0f, 2.0f), false, "IsEqual (float) expected to return false.");
		// A difference of 1e-4 is ten times the tolerance, so this must be false even though both
		// values are small.
		CheckEqual(IsEqual(0.0f, 0.0001f), false, "IsEqual (float) expected to return false.");
		// A difference of 1e-6 is a tenth of the tolerance, so this is true.
		CheckEqual(IsEqual(0.5f, 0.500001f), true, "IsEqual (float) expected to return true.");
		CheckEqual(IsEqual(-3.0f, -3.000005f), true, "IsEqual (float) expected to return true.");
		// A difference of 0.1 at 100 must fail. This shows the tolerance is not scaled up with the
		// size of the values.
		CheckEqual(IsEqual(100.0f, 100.1f), false, "IsEqual (float) expected to return false.");

		CheckEqual(IsEqual(1.0, 1.0), true, "IsEqual (double) expected to return true.");
		CheckEqual(IsEqual(1.0, 2.0), false, "IsEqual (double) expected to return false.");
		CheckEqual(IsEqual(0.0, 0.0001), false, "IsEqual (double) expected to return false.");
		CheckEqual(IsEqual(0.5, 0.500001), true, "IsEqual (double) expected to return true.");
		CheckEqual(IsEqual(-3.0, -3.000005), true, "IsEqual (double) expected to return true.");
		CheckEqual(IsEqual(100.0, 100.1), false, "IsEqual (double) expected to return false.");

		// The integer overload is held to exact equality: values one apart, such as 5 and 6 or 0
		// and 1, must differ.
		CheckEqual(IsEqual(5, 5), true, "IsEqual (int) expected to return true.");
		CheckEqual(IsEqual(5, 6), false, "IsEqual (int) expected to return false.");
		CheckEqual(IsEqual(0, 1), false, "IsEqual (int) expected to return false.");
		CheckEqual(IsEqual(-1, 1), false, "IsEqual (int) expected to return false.");
		CheckEqual(IsEqual(100, -100), false, "IsEqual (int) expected to return false.");
		CheckEqual(IsEqual(-7, -7), true, "IsEqual (int) expected to return true.");
		return true;
	}
};

class MathIsZeroTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MathIsZeroTest(void) : TestCaseInterface("MathIsZeroTest") { }

protected:
	bool OnRunTest(void) override
	{
		using Quorvel::Math::IsZero;

		// A magnitude of exactly the tolerance still counts as zero.
		CheckEqual(IsZero(0.0f), true, "IsZero (float) expected to return true.");
		// Covers zero, values within the tolerance on both signs, and values beyond it on both
		// signs.
		CheckEqual(IsZero(1.0f), false, "IsZero (float) expected to return false.");
		CheckEqual(IsZero(-0.001f), false, "IsZero (float) expected to return false.");
		CheckEqual(IsZero(0.000001f), true, "IsZero (float) expected to return true.");
		CheckEqual(IsZero(-0.00001f), true, "IsZero (float) expected to return true.");
		// 1e-4 is ten times the tolerance, so it is not zero; 1e-6, two lines above, is.
		CheckEqual(IsZero(0.0001f), false, "IsZero (float) expected to return false.");
		CheckEqual(IsZero(-1.0f), false, "IsZero (float) expected to return false.");

		CheckEqual(IsZero(0.0), true, "IsZero (double) expected to return true.");
		CheckEqual(IsZero(1.0), false, "IsZero (double) expected to return false.");
		CheckEqual(IsZero(-0.001), false, "IsZero (double) expected to return false.");
		CheckEqual(IsZero(0.000001), true, "IsZero (double) expected to return true.");
		CheckEqual(IsZero(-0.00001), true, "IsZero (double) expected to return true.");
		CheckEqual(IsZero(0.0001), false, "IsZero (double) expected to return false.");
		CheckEqual(IsZero(-1.0), false, "IsZero (double) expected to return false.");

		// For integers only 0 itself counts as zero; plus and minus 1 must not.
		CheckEqual(IsZero(0), true, "IsZero (int) expected to return true.");
		CheckEqual(IsZero(1), false, "IsZero (int) expected to return false.");
		CheckEqual(IsZero(-1), false, "IsZero (int) expected to return false.");
		CheckEqual(IsZero(100), false, "IsZero (int) expected to return false.");
		CheckEqual(IsZero(-100), false, "IsZero (int) expected to return false.");
		return true;
	}
};

class MathMinimumMaximumTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MathMinimumMaximumTest(void) : TestCaseInterface("MathMinimumMaximumTest") { }

protected:
	// Runs one shared table for each numeric type, so float, double and int are held to the same
	// answers. The messages are passed in so a failure names the type.
	template<typename Type> void CheckPairs(const char* minimumMessage, const char* maximumMessage)
	{
		// Operands in both orders: the answer must not depend on which side the smaller value is.
		const Type pairs[6][2] = { { 0, 0 }, { 1, 0 }, { -1, 0 }, { 5, -5 }, { -10, 5 }, { 4, 4 } };
		// The answers line up with the pairs above by index. For { -10, 5 } the minimum is -10 and
		// the maximum 5. Equal pairs such as { 4, 4 } return that value either way.
		const Type minimums[6] = { 0, 0, -1, -5, -10, 4 };
		const Type maximums[6] = { 0, 1, 0, 5, 5, 4 };

		for (size_t index = 0; index < 6; ++index)
		{
			// The message is passed as an argument to a %s format, so its text is never read as a
			// format string.
			CheckEqual(Quorvel::Math::Minimum(pairs[index][0], pairs[index][1]), minimums[index], "%s", minimumMessage);
		}
		for (size_t index = 0; index < 6; ++index)
		{
			CheckEqual(Quorvel::Math::Maximum(pairs[index][0], pairs[index][1]), maximums[index], "%s", maximumMessage);
		}
	}

	bool OnRunTest(void) override
	{
		// Float, then double, then int. Each call checks all six pairs for Minimum and then for
		// Maximum.
		CheckPairs<float>("Minimum (float) failed to return expected result.", "Maximum (float) failed to return expected result.");
		CheckPairs<double>("Minimum (double) failed to return expected result.", "Maximum (double) failed to return expected result.");
		CheckPairs<int>("Minimum (int) failed to return expected result.", "Maximum (int) failed to return expected result.");
		return true;
	}
};

class MathClampTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	MathClampTest(void) : TestCaseInterface("MathClampTest") { }

protected:
	bool OnRunTest(void) override
	{
		using Quorvel::Math::Clamp;

		// Inside, below and above the range, at its ends, and a range that does not include 0.
		CheckEqual(Clamp(0.0f, -1.0f, 1.0f), 0.0f, "Clamp (float) failed to return expected result.");
		CheckEqual(Clamp(-5.0f, 0.0f, 10.0f), 0.0f, "Clamp (float) failed to return expected result.");
		CheckEqual(Clamp(-2.0f, -1.0f, 1.0f), -1.0f, "Clamp (float) failed to return expected result.");
		CheckEqual(Clamp(2.0f, -1.0f, 1.0f), 1.0f, "Clamp (float) failed to return expected result.");
		CheckEqual(Clamp(0.5f, 0.0f, 1.0f), 0.5f, "Clamp (float) failed to return expected result.");
		// The range 20 to 30 leaves out 0, so 10 is raised to 20, 25 passes through and 35 is
		// lowered to 30.
		CheckEqual(Clamp(10.0f, 20.0f, 30.0f), 20.0f, "Clamp (float) failed to return expected result.");
		CheckEqual(Clamp(25.0f, 20.0f, 30.0f), 25.0f, "Clamp (float) failed to return expected result.");
		CheckEqual(Clamp(35.0f, 20.0f, 30.0f), 30.0f, "Clamp (float) failed to return expected result.");

		CheckEqual(Clamp(0.0, -1.0, 1.0), 0.0, "Clamp (double) failed to return expected result.");
		CheckEqual(Clamp(-5.0, 0.0, 10.0), 0.0, "Clamp (double) failed to return expected result.");
		CheckEqual(Clamp(-2.0, -1.0, 1.0), -1.0, "Clamp (double) failed to return expected result.");
		CheckEqual(Clamp(2.0, -1.0, 1.0), 1.0, "Clamp (double) failed to return expected result.");
		CheckEqual(Clamp(0.5, 0.0, 1.0), 0.5, "Clamp (double) failed to return expected result.");
		CheckEqual(Clamp(10.0, 20.0, 30.0), 20.0, "Clamp (double) failed to return expected result.");
		CheckEqual(Clamp(25.0, 20.0, 30.0), 25.0, "Clamp (double) failed to return expected result.");
		CheckEqual(Clamp(35.0, 20.0, 30.0), 30.0, "Clamp (double) failed to return expected result.");

		CheckEqual(Clamp(0, -1, 1), 0, "Clamp (int) failed to return expected result.");
		CheckEqual(Clamp(-5, 0, 10), 0, "Clamp (int) failed to return expected result.");
		CheckEqual(Clamp(-2, -1, 1), -1, "Clamp (int) failed to return expected result.");
		CheckEqual(Clamp(2, -1, 1), 1, "Clamp (int) failed to return expected result.");
		// A value equal to the lower bound comes back unchanged.
		CheckEqual(Clamp(0, 0, 1), 0, "Clamp (int) failed to return expected result.");
		CheckEqual(Clamp(10, 20, 30), 20, "Clamp (int) failed to return expected result.");
		CheckEqual(Clamp(25, 20, 30), 25, "Clamp (int) failed to return expected result.");
		CheckEqual(Clamp(35, 20, 30), 30, "Clamp (int) failed to return expected result.");
		return true;
	}
};

// File-local instances defined in this order, so within this file they are constructed in this
// order during static initialisation.
static AngleTest theAngleTest;
static AngleEqualityTest theAngleEqualityTest;
static MathIsEqualTest theMathIsEqualTest;
static MathIsZeroTest theMathIsZeroTest;
static MathMinimumMaximumTest theMathMinimumMaximumTest;
static MathClampTest theMathClampTest;
