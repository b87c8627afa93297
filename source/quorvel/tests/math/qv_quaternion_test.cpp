// The framework's own quaternion self-tests: construction, comparison, arithmetic, magnitude and normalisation,
// each through the operators or members and through the free functions, which must agree.

#include "quorvel/core/qv_unit_test.h"
#include "quorvel/math/qv_quaternion.h"

#include <cmath>

using Quorvel::Math::Unstable::Quaternion;

namespace
{
	// The identity and three quaternions of magnitude root 2; every test walks them in this order.
	const Quaternion QuaternionTestValues[] = {
		Quaternion(0.0f, 0.0f, 0.0f, 1.0f),
		Quaternion(1.0f, 0.0f, 0.0f, 1.0f),
		Quaternion(0.0f, 1.0f, 0.0f, 1.0f),
		Quaternion(0.0f, 0.0f, 1.0f, 1.0f),
	};

	// Sums the squares of the four components itself rather than calling the class, so the
	// magnitude and normalisation tests hold the class to an independent formula; for (1, 0, 0, 1)
	// it gives 2, whose root is about 1.4142, and for the identity it gives 1.
	float ExpectedMagnitudeSquared(const Quaternion& value)
	{
		return value.x * value.x + value.y * value.y + value.z * value.z + value.w * value.w;
	}
}

// Builds each test value from its four floats and reads it back three ways: by named field, by
// index and through the float pointer conversion. All three must agree on the x, y, z, w order.
// The default, copy and assignment checks sit inside the loop, so they repeat once per test value.
class QuaternionConstructionTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	QuaternionConstructionTest(void) : TestCaseInterface("QuaternionConstructionTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		for (const Quaternion& value : QuaternionTestValues)
		{
			const Quaternion built(value.x, value.y, value.z, value.w);
			CheckEqual(built.x, value.x, "Expected Quaternion Construction to set x correctly.");
			CheckEqual(built.y, value.y, "Expected Quaternion Construction to set y correctly.");
			CheckEqual(built.z, value.z, "Expected Quaternion Construction to set z correctly.");
			CheckEqual(built.w, value.w, "Expected Quaternion Construction to set w correctly.");

			CheckEqual(built[0], value.x, "Expected Quaternion Construction to set component[0] correctly.");
			CheckEqual(built[1], value.y, "Expected Quaternion Construction to set component[1] correctly.");
			CheckEqual(built[2], value.z, "Expected Quaternion Construction to set component[2] correctly.");
			CheckEqual(built[3], value.w, "Expected Quaternion Construction to set component[3] correctly.");

			// Relies on an implicit conversion from Quaternion to const float pointer, and the
			// reads below require the four components to lie next to each other in x, y, z, w
			// order.
			const float* floatArray = built;
			FailIf(nullptr == floatArray, "Expected Quaternion float pointer operator to be valid float array.");
			// The guard keeps the four reads below from going through a null pointer, whatever
			// FailIf does after recording the failure.
			if (nullptr != floatArray)
			{
				CheckEqual(floatArray[0], value.x, "Expected Quaternion Construction to set floatArray[0] correctly.");
				CheckEqual(floatArray[1], value.y, "Expected Quaternion Construction to set floatArray[1] correctly.");
				CheckEqual(floatArray[2], value.z, "Expected Quaternion Construction to set floatArray[2] correctly.");
				CheckEqual(floatArray[3], value.w, "Expected Quaternion Construction to set floatArray[3] correctly.");
			}

			// The default is the identity rotation, not all zeros.
			const Quaternion defaulted;
			CheckEqual(defaulted.x, 0.0f, "Default constructor for Quaternion test.");
			CheckEqual(defaulted.y, 0.0f, "Default constructor for Quaternion test.");
			CheckEqual(defaulted.z, 0.0f, "Default constructor for Quaternion test.");
			CheckEqual(defaulted.w, 1.0f, "Default constructor for Quaternion test.");

			const Quaternion copied(built);
			CheckEqual(copied.x, value.x, "Copy Constructor for Quaternion test.");
			CheckEqual(copied.y, value.y, "Copy Constructor for Quaternion test.");
			CheckEqual(copied.z, value.z, "Copy Constructor for Quaternion test.");
			CheckEqual(copied.w, value.w, "Copy Constructor for Quaternion test.");

			// Starts from all nines, a value no test entry has, so an assignment that left the
			// target unchanged would be caught.
			Quaternion assigned(9.0f, 9.0f, 9.0f, 9.0f);
			assigned = built;
			CheckEqual(assigned.x, value.x, "Assignment Operator for Quaternion test.");
			CheckEqual(assigned.y, value.y, "Assignment Operator for Quaternion test.");
			CheckEqual(assigned.z, value.z, "Assignment Operator for Quaternion test.");
			CheckEqual(assigned.w, value.w, "Assignment Operator for Quaternion test.");
		}

		return true;
	}
};

// Checks that a quaternion equals its own copy under both operators, then that a change to any
// single component makes both operators report a difference.
class QuaternionEqualityTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	QuaternionEqualityTest(void) : TestCaseInterface("QuaternionEqualityTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		for (const Quaternion& value : QuaternionTestValues)
		{
			const Quaternion copy = value;
			CheckEqual(value == copy, true, "Expected Quaternion equality test to return true.");
			CheckEqual(value != copy, false, "Expected Quaternion inequality test to return false.");

			// One component at a time, w included, so that every component takes part in the comparison.
			for (size_t component = 0; component < 4; ++component)
			{
				Quaternion altered = value;
				// Writes through the index operator, so it must give a writable reference. For the
				// identity with component 3, w goes from 1 to 2.
				altered[component] += 1.0f;
				CheckEqual(value == altered, false, "Expected Quaternion equality test to return false.");
				CheckEqual(value != altered, true, "Expected Quaternion inequality test to return true.");
			}
		}

		return true;
	}
};

class QuaternionAdditionTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	QuaternionAdditionTest(void) : TestCaseInterface("QuaternionAdditionTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		// Each entry with the one before it; the first with itself.
		for (size_t index = 0; index < 4; ++index)
		{
			const Quaternion& left = QuaternionTestValues[index];
			// Pairs each entry with the one before it. Index 0 adds the identity to itself, giving
			// (0, 0, 0, 2). Index 2 adds (0, 1, 0, 1) and (1, 0, 0, 1), giving (1, 1, 0, 2).
			const Quaternion& right = QuaternionTestValues[(0 == index) ? 0 : index - 1];
			// Built by hand, component by component, so the operator, the compound operator and
			// the free function are all held to the same value.
			const Quaternion expected(left.x + right.x, left.y + right.y, left.z + right.z, left.w + right.w);

			CheckEqual(left + right, expected, "Quaternion Addition operator failed.");

			Quaternion assigned = left;
			assigned += right;
			CheckEqual(assigned, expected, "Quaternion Addition-Assignment operator failed.");

			Quaternion result;
			// The free function takes the output pointer first, then the two operands.
			Quorvel::Math::Unstable::QuaternionAdd(&result, &left, &right);
			CheckEqual(result, expected, "Quaternion Addition() function failed.");
		}

		return true;
	}
};

class QuaternionSubtractionTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	QuaternionSubtractionTest(void) : TestCaseInterface("QuaternionSubtractionTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		for (size_t index = 0; index < 4; ++index)
		{
			const Quaternion& left = QuaternionTestValues[index];
			// Same pairing as the addition test. Index 0 subtracts the identity from itself and
			// must give all zeros, w included. Index 3 gives (0, 0, 1, 1) minus (0, 1, 0, 1),
			// which is (0, -1, 1, 0).
			const Quaternion& right = QuaternionTestValues[(0 == index) ? 0 : index - 1];
			const Quaternion expected(left.x - right.x, left.y - right.y, left.z - right.z, left.w - right.w);

			CheckEqual(left - right, expected, "Quaternion Subtraction operator failed.");

			Quaternion assigned = left;
			assigned -= right;
			CheckEqual(assigned, expected, "Quaternion Subtraction-Assignment operator failed.");

			Quaternion result;
			Quorvel::Math::Unstable::QuaternionSubtract(&result, &left, &right);
			CheckEqual(result, expected, "Quaternion Subtraction() function failed.");
		}

		return true;
	}
};

class QuaternionScaleTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	QuaternionScaleTest(void) : TestCaseInterface("QuaternionScaleTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		// Covers a zero factor, the unit factor, powers of two, inexact fractions and negatives,
		// so sign flips and rounding both show up in the products.
		const float scales[] = { 0.0f, 1.0f, 2.0f, 4.0f, 0.25f, 0.3333f, -1.0f, -2.0f, -0.5f, -0.66666f };

		for (const Quaternion& value : QuaternionTestValues)
		{
			for (const float scale : scales)
			{
				const Quaternion product(value.x * scale, value.y * scale, value.z * scale, value.w * scale);
				CheckEqual(value * scale, product, "Unstable::Quaternion Scale Multiply Operator failed.");
				// Scalar first as well as quaternion first: both overloads must give the same
				// product.
				CheckEqual(scale * value, product, "Unstable::Quaternion Scale Multiply (scaler * quaternion) Operator failed.");

				Quaternion assigned = value;
				assigned *= scale;
				CheckEqual(assigned, product, "Unstable::Quaternion Scale Multiply Assignment Operator failed.");

				Quaternion result;
				Quorvel::Math::Unstable::QuaternionScale(&result, &value, scale);
				CheckEqual(result, product, "Unstable::QuaternionScale function failed.");

				// Division is unguarded, so the zero factor is left out.
				if (std::fabs(scale) > 0.0001f)
				{
					// The expected quotient divides each component rather than multiplying by the
					// reciprocal, so the divide paths are held to true division.
					const Quaternion quotient(value.x / scale, value.y / scale, value.z / scale, value.w / scale);
					CheckEqual(value / scale, quotient, "Unstable::Quaternion Scale Divide Operator failed.");

					Quaternion divided = value;
					divided /= scale;
					CheckEqual(divided, quotient, "Unstable::Quaternion Scale Divide Assignment Operator failed.");

					Quaternion dividedResult;
					Quorvel::Math::Unstable::QuaternionScaleDivide(&dividedResult, &value, scale);
					CheckEqual(dividedResult, quotient, "Unstable::Quaternion Scale Divide function failed.");
				}
			}
		}

		return true;
	}
};

class QuaternionNegateTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	QuaternionNegateTest(void) : TestCaseInterface("QuaternionNegateTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		for (const Quaternion& value : QuaternionTestValues)
		{
			// Negation flips w as well. The identity becomes (0, 0, 0, -1), which is the same
			// rotation but not an equal quaternion.
			const Quaternion expected(-value.x, -value.y, -value.z, -value.w);
			CheckEqual(-value, expected, "Unstable::Quaternion negate operator failed.");

			Quaternion result;
			Quorvel::Math::Unstable::QuaternionNegate(&result, &value);
			CheckEqual(result, expected, "Unstable::Quaternion Negate() function failed.");
		}

		return true;
	}
};

class QuaternionMagnitudeTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	QuaternionMagnitudeTest(void) : TestCaseInterface("QuaternionMagnitudeTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		for (const Quaternion& value : QuaternionTestValues)
		{
			const float magnitudeSquared = ExpectedMagnitudeSquared(value);
			// Comes out as 1 for the identity and as the square root of 2 for the other three test
			// values.
			const float magnitude = std::sqrt(magnitudeSquared);

			CheckEqual(value.Magnitude(), magnitude, "Unstable::Quaternion Magnitude() member function failed.");
			CheckEqual(value.MagnitudeSquared(), magnitudeSquared, "Unstable::Quaternion MagnitudeSquared() member function failed.");
			CheckEqual(Quorvel::Math::Unstable::QuaternionMagnitude(value), magnitude, "Unstable::Quaternion Magnitude() function failed.");
			CheckEqual(Quorvel::Math::Unstable::QuaternionMagnitudeSquared(value), magnitudeSquared,
				"Unstable::Quaternion MagnitudeSquared() function failed.");
		}

		return true;
	}
};

class QuaternionNormalizeTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	QuaternionNormalizeTest(void) : TestCaseInterface("QuaternionNormalizeTest") { }

protected:
	virtual bool OnRunTest(void) override
	{
		for (const Quaternion& value : QuaternionTestValues)
		{
			const float magnitude = std::sqrt(ExpectedMagnitudeSquared(value));
			// Dividing each component by the magnitude sends (0, 1, 0, 1) to about (0, 0.7071, 0,
			// 0.7071). The identity is left as it is.
			const Quaternion expected(value.x / magnitude, value.y / magnitude, value.z / magnitude, value.w / magnitude);

			CheckEqual(value.GetNormalized(), expected, "Unstable::Quaternion GetNormalized() member function failed.");

			// Normalize() answers the magnitude the quaternion had before, not 1.
			Quaternion normalized = value;
			CheckEqual(normalized.Normalize(), magnitude, "Unstable::Quaternion Normalize() member function failed to return magnitude correctly.");
			// After Normalize() the object itself must hold the unit quaternion, not only report
			// the magnitude.
			CheckEqual(normalized, expected, "Unstable::Quaternion Normalize() member function failed to normalize internals.");

			Quaternion result;
			Quorvel::Math::Unstable::QuaternionNormalize(&result, &value);
			CheckEqual(result, expected, "Unstable::Quaternion Normalize() function failed.");

			Quaternion secondResult;
			// Does both jobs in one call: it writes the unit quaternion through the output pointer
			// and returns the magnitude the input had before.
			const float returnedMagnitude = Quorvel::Math::Unstable::QuaternionNormalizeGetMagnitude(&secondResult, &value);
			CheckEqual(secondResult, expected, "Unstable::Quaternion Normalize() function failed to normalize.");
			CheckEqual(returnedMagnitude, magnitude, "Unstable::Quaternion Normalize() function failed to return correct magnitude.");
		}

		return true;
	}
};

namespace
{
	// One instance of each test at namespace scope, each created during static initialisation,
	// which is when its TestCaseInterface base is constructed with its name.
	QuaternionConstructionTest theQuaternionConstructionTest;
	QuaternionEqualityTest theQuaternionEqualityTest;
	QuaternionAdditionTest theQuaternionAdditionTest;
	QuaternionSubtractionTest theQuaternionSubtractionTest;
	QuaternionScaleTest theQuaternionScaleTest;
	QuaternionNegateTest theQuaternionNegateTest;
	QuaternionMagnitudeTest theQuaternionMagnitudeTest;
	QuaternionNormalizeTest theQuaternionNormalizeTest;
} //namespace
