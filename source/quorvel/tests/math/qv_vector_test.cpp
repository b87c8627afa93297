// Self-tests of the vector types: construction, comparison, arithmetic, lengths and directions, each in every form
// offered (operator or member, assignment operator, free function on pointers). Expected values are computed here
// from the same inputs by the component-wise rule, in single precision.

#include "quorvel/core/qv_unit_test.h"
#include "quorvel/math/qv_angle.h"
#include "quorvel/math/qv_vector.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

using Quorvel::Math::Vector2;
using Quorvel::Math::Vector3;
using Quorvel::Math::Vector4;

namespace
{
	// Thirteen rows of four. Vector2 and Vector3 read only the first two or three columns, so rows
	// 8 and 12 look like the zero vector to them. Construction and equality use every row; the
	// other tests use only rows 0 to 2, which are all zeros, all ones and all minus ones.
	const float VectorTestValues[13][4] = {
		{ 0.0f, 0.0f, 0.0f, 0.0f },
		{ 1.0f, 1.0f, 1.0f, 1.0f },
		{ -1.0f, -1.0f, -1.0f, -1.0f },
		{ 500.0f, 500.0f, 500.0f, 500.0f },
		{ 1.0f, -1.0f, 1.0f, -1.0f },
		{ 1.0f, 0.0f, 0.0f, 0.0f },
		{ 0.0f, 1.0f, 0.0f, 0.0f },
		{ 0.0f, 0.0f, 1.0f, 0.0f },
		{ 0.0f, 0.0f, 0.0f, 1.0f },
		{ -1.0f, 0.0f, 0.0f, 0.0f },
		{ 0.0f, -1.0f, 0.0f, 0.0f },
		{ 0.0f, 0.0f, -1.0f, 0.0f },
		{ 0.0f, 0.0f, 0.0f, -1.0f },
	};

	// Includes 0, which the divide checks skip, and inexact values such as 0.3333 and -0.66666, so
	// quotients like 1 / 0.3333 are not whole.
	const float ScaleTestValues[10] = { 0.0f, 1.0f, 2.0f, 4.0f, 0.25f, 0.3333f, -1.0f, -2.0f, -0.5f, -0.66666f };

	// Negative lengths are expected to reverse the direction, and zero to give the zero vector.
	// The large values 1553 and -2432 are where the order of operations in the expectation
	// matters.
	const float LengthTestValues[15] = { 0.0f, 1.0f, 2.0f, 4.0f, 0.25f, 0.3333f, -1.0f, -2.0f, -0.5f, -0.66666f,
		50.0f, -50.0f, 1553.0f, -2432.0f, -0.1f };

	// The (left, right) rows of the tests that combine two vectors.
	const size_t OperandRows[3][2] = { { 0, 0 }, { 0, 1 }, { 1, 2 } };

	// The checks are written once for the three vector types; their messages name the type, so they are formatted
	// first and recorded through "%s".
	std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
	// Formats into a 256-byte stack buffer. vsnprintf cuts longer messages short but still
	// terminates them, so the returned string holds at most 255 characters.
	std::string Text(const char* format, ...)
	{
		char buffer[256] = { 0 };
		va_list arguments;
		va_start(arguments, format);
		vsnprintf(buffer, sizeof(buffer), format, arguments);
		va_end(arguments);
		return buffer;
	}

	// Yields 2, 3 and 4 only while each vector type holds nothing but its float components with no
	// padding; every component loop below depends on this.
	template<typename VectorType> constexpr size_t ComponentCount = sizeof(VectorType) / sizeof(float);

	// Only declared, with a specialization for each of the three types, so any other type fails to
	// link. Each reads the first N values of a row, which must hold at least N.
	template<typename VectorType> VectorType Make(const float* values);
	template<> Vector2 Make<Vector2>(const float* values) { return Vector2(values[0], values[1]); }
	template<> Vector3 Make<Vector3>(const float* values) { return Vector3(values[0], values[1], values[2]); }
	template<> Vector4 Make<Vector4>(const float* values) { return Vector4(values[0], values[1], values[2], values[3]); }

	// Reads through the named members rather than operator[], so the construction test can compare
	// the two routes. An index past the last component returns the last one.
	float Named(const Vector2& v, const size_t index) { return (0 == index) ? v.x : v.y; }
	float Named(const Vector3& v, const size_t index) { return (0 == index) ? v.x : ((1 == index) ? v.y : v.z); }
	float Named(const Vector4& v, const size_t index)
	{
		return (0 == index) ? v.x : ((1 == index) ? v.y : ((2 == index) ? v.z : v.w));
	}

// Builds, for one type, overloads that forward to the pointer-based free functions by pasting the
// type name onto each function name, so FreeAdd on Vector3 pointers calls Vector3Add. Overload
// resolution then lets the generic lambdas call one name for every type, and NameOf stringizes the
// type for messages.
#define QV_VECTOR_FREE_FORMS(VectorType)                                                                                                       \
	const char* NameOf(const VectorType&) { return #VectorType; }                                                                              \
	VectorType* FreeAdd(VectorType* r, const VectorType* a, const VectorType* b) { return Quorvel::Math::VectorType##Add(r, a, b); }           \
	VectorType* FreeSubtract(VectorType* r, const VectorType* a, const VectorType* b) { return Quorvel::Math::VectorType##Subtract(r, a, b); } \
	VectorType* FreeScale(VectorType* r, const VectorType* a, float s) { return Quorvel::Math::VectorType##Scale(r, a, s); }                   \
	VectorType* FreeScaleDivide(VectorType* r, const VectorType* a, float s) { return Quorvel::Math::VectorType##ScaleDivide(r, a, s); }       \
	VectorType* FreeNegate(VectorType* r, const VectorType* a) { return Quorvel::Math::VectorType##Negate(r, a); }                             \
	float FreeDotProduct(const VectorType* a, const VectorType* b) { return Quorvel::Math::VectorType##DotProduct(a, b); }                     \
	float FreeMagnitude(const VectorType* a) { return Quorvel::Math::VectorType##Magnitude(a); }                                               \
	float FreeMagnitudeSquared(const VectorType* a) { return Quorvel::Math::VectorType##MagnitudeSquared(a); }                                 \
	VectorType* FreeNormalize(VectorType* r, const VectorType* a) { return Quorvel::Math::VectorType##Normalize(r, a); }                       \
	float FreeNormalizeGetMagnitude(VectorType* r, const VectorType* a) { return Quorvel::Math::VectorType##NormalizeGetMagnitude(r, a); }

	// Expanded once per type, giving three overloads of NameOf and of each Free function.
	QV_VECTOR_FREE_FORMS(Vector2)
	QV_VECTOR_FREE_FORMS(Vector3)
	QV_VECTOR_FREE_FORMS(Vector4)

#undef QV_VECTOR_FREE_FORMS

	// Runs one step for the three types in order.
	template<typename Step> void ForEachVectorType(const Step& step)
	{
		// The value passed is never read; the lambdas take only its type, through decltype.
		step(Vector2());
		step(Vector3());
		step(Vector4());
	}

	template<typename VectorType> float ExpectedMagnitudeSquared(const VectorType& v)
	{
		// Summed in float, in index order. All minus ones give 2, 3 and 4 for the three types.
		float sum = 0.0f;
		for (size_t index = 0; index < ComponentCount<VectorType>; ++index)
		{
			sum += v[index] * v[index];
		}
		return sum;
	}

	template<typename VectorType> VectorType ExpectedUnit(const VectorType& v, const float magnitude)
	{
		// Below 0.0001 the default vector is returned, and CheckFixedValues requires that to be
		// all zeros. So the zero row expects a zero unit vector rather than a division by zero.
		// All ones as Vector2 give 1 / 1.4142135 = 0.70710677 per component.
		VectorType unit;
		if (false == (magnitude < 0.0001f))
		{
			for (size_t index = 0; index < ComponentCount<VectorType>; ++index)
			{
				unit[index] = v[index] / magnitude;
			}
		}
		return unit;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

class VectorConstructionTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorConstructionTest(void) : TestCaseInterface("VectorConstructionTest") { }

protected:
	template<typename VectorType> void CheckRow(const float* row)
	{
		// Indexed only below count, which is at most 4, so the terminating character is never
		// used.
		static const char componentNames[] = "xyzw";
		const VectorType v = Make<VectorType>(row);
		const char* name = NameOf(v);
		const size_t count = ComponentCount<VectorType>;

		for (size_t index = 0; index < count; ++index)
		{
			// The same components are checked through three routes: named members, operator[], and
			// the conversion to a float pointer below.
			CheckEqual(Named(v, index), row[index], "%s",
				Text("Expected %s Construction to set %c correctly.", name, componentNames[index]).c_str());
		}
		for (size_t index = 0; index < count; ++index)
		{
			CheckEqual(v[index], row[index], "%s",
				Text("Expected %s Construction to set component[%d] correctly.", name, static_cast<int>(index)).c_str());
		}
		// Relies on an implicit conversion from the vector to const float*. The early return after
		// FailIf keeps a null result from being read.
		const float* floatArray = v;
		FailIf(nullptr == floatArray, "%s", Text("Expected %s float pointer operator to be valid float array.", name).c_str());
		if (nullptr == floatArray)
		{
			return;
		}
		for (size_t index = 0; index < count; ++index)
		{
			CheckEqual(floatArray[index], row[index], "%s",
				Text("Expected %s Construction to set floatArray[%d] correctly.", name, static_cast<int>(index)).c_str());
		}
	}

	template<typename VectorType> void CheckFixedValues(void)
	{
		const float oneTwoThreeFour[4] = { 1.0f, 2.0f, 3.0f, 4.0f };
		const size_t count = ComponentCount<VectorType>;

		// The default constructor must give all zeros. ExpectedUnit and the SetLength test hand
		// back this default as their zero-length result.
		const VectorType defaulted;
		const std::string defaultMessage = Text("Default constructor for %s test.", NameOf(defaulted));
		for (size_t index = 0; index < count; ++index)
		{
			CheckEqual(Named(defaulted, index), 0.0f, "%s", defaultMessage.c_str());
		}

		// Only the first count values of 1, 2, 3, 4 are used, so Vector2 expects (1, 2).
		const VectorType constructed = Make<VectorType>(oneTwoThreeFour);
		const std::string constructorMessage = Text("Constructor for %s test.", NameOf(constructed));
		for (size_t index = 0; index < count; ++index)
		{
			CheckEqual(Named(constructed, index), oneTwoThreeFour[index], "%s", constructorMessage.c_str());
		}

		const VectorType copied(constructed);
		const std::string copyMessage = Text("Copy Constructor for %s test.", NameOf(copied));
		for (size_t index = 0; index < count; ++index)
		{
			CheckEqual(Named(copied, index), oneTwoThreeFour[index], "%s", copyMessage.c_str());
		}

		VectorType assigned;
		assigned = constructed;
		const std::string assignmentMessage = Text("Assignment Operator for %s test.", NameOf(assigned));
		for (size_t index = 0; index < count; ++index)
		{
			CheckEqual(Named(assigned, index), oneTwoThreeFour[index], "%s", assignmentMessage.c_str());
		}
	}

	bool OnRunTest(void) override
	{
		// Each row of the two-dimensional array is a float[4] that decays to const float*.
		for (const float* row : VectorTestValues)
		{
			CheckRow<Vector2>(row);
			CheckRow<Vector3>(row);
			CheckRow<Vector4>(row);
		}
		// The fixed-value checks run once per type, after every table row.
		CheckFixedValues<Vector2>();
		CheckFixedValues<Vector3>();
		CheckFixedValues<Vector4>();
		return true;
	}
};

class VectorEqualityTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorEqualityTest(void) : TestCaseInterface("VectorEqualityTest") { }

protected:
	template<typename VectorType> void CheckRow(const float* row)
	{
		// Two vectors are built separately from one row, so equality is tested on distinct objects
		// holding the same values.
		const VectorType a = Make<VectorType>(row);
		const VectorType b = Make<VectorType>(row);
		const char* name = NameOf(a);

		CheckEqual(a == b, true, "%s", Text("Expected %s equality test to return true.", name).c_str());
		CheckEqual(a != b, false, "%s", Text("Expected %s inequality test to return false.", name).c_str());
		// Each pass raises one component of a fresh copy by 1, so an operator that compared only
		// some components fails at the one it skips. Adding 1 stays exact even at 500.
		for (size_t index = 0; index < ComponentCount<VectorType>; ++index)
		{
			VectorType c = Make<VectorType>(row);
			c[index] = row[index] + 1.0f;
			CheckEqual(a == c, false, "%s", Text("Expected %s equality test to return false.", name).c_str());
			CheckEqual(a != c, true, "%s", Text("Expected %s inequality test to return true.", name).c_str());
		}
	}

	bool OnRunTest(void) override
	{
		for (const float* row : VectorTestValues)
		{
			CheckRow<Vector2>(row);
			CheckRow<Vector3>(row);
			CheckRow<Vector4>(row);
		}
		return true;
	}
};

class VectorNegateTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorNegateTest(void) : TestCaseInterface("VectorNegateTest") { }

protected:
	bool OnRunTest(void) override
	{
		// Uses only rows 0 to 2. The expectation is the row with every sign flipped, computed in
		// float.
		for (size_t rowIndex = 0; rowIndex < 3; ++rowIndex)
		{
			const float* row = VectorTestValues[rowIndex];
			const float negated[4] = { -row[0], -row[1], -row[2], -row[3] };

			// Each form runs for all three types before the next form starts.
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType v = Make<VectorType>(row);
				CheckEqual(-v, Make<VectorType>(negated), "%s", Text("%s Negation Operator failed.", NameOf(v)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType v = Make<VectorType>(row);
				VectorType result;
				FreeNegate(&result, &v);
				CheckEqual(result, Make<VectorType>(negated), "%s", Text("%s Negation function failed.", NameOf(v)).c_str());
			});
		}
		return true;
	}
};

class VectorAdditionTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorAdditionTest(void) : TestCaseInterface("VectorAdditionTest") { }

protected:
	bool OnRunTest(void) override
	{
		for (const auto& operands : OperandRows)
		{
			// The pairs give 0 + 0, 0 + 1 and 1 + (-1), so every expected sum is all zeros or all
			// ones, both exact in float.
			const float* left = VectorTestValues[operands[0]];
			const float* right = VectorTestValues[operands[1]];
			const float sum[4] = { left[0] + right[0], left[1] + right[1], left[2] + right[2], left[3] + right[3] };

			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType a = Make<VectorType>(left);
				const VectorType b = Make<VectorType>(right);
				CheckEqual(a + b, Make<VectorType>(sum), "%s", Text("%s Addition Operator failed.", NameOf(a)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				VectorType a = Make<VectorType>(left);
				const VectorType b = Make<VectorType>(right);
				// The compound form changes a in place, which is why a is not const here, unlike
				// in the other two forms.
				a += b;
				CheckEqual(a, Make<VectorType>(sum), "%s", Text("%s Addition Assignment Operator failed.", NameOf(a)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType a = Make<VectorType>(left);
				const VectorType b = Make<VectorType>(right);
				VectorType result;
				FreeAdd(&result, &a, &b);
				CheckEqual(result, Make<VectorType>(sum), "%s", Text("%s Addition function failed.", NameOf(a)).c_str());
			});
		}
		return true;
	}
};

class VectorSubtractionTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorSubtractionTest(void) : TestCaseInterface("VectorSubtractionTest") { }

protected:
	bool OnRunTest(void) override
	{
		for (const auto& operands : OperandRows)
		{
			const float* left = VectorTestValues[operands[0]];
			const float* right = VectorTestValues[operands[1]];
			const float difference[4] = { left[0] - right[0], left[1] - right[1], left[2] - right[2], left[3] - right[3] };

			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType a = Make<VectorType>(left);
				const VectorType b = Make<VectorType>(right);
				CheckEqual(a - b, Make<VectorType>(difference), "%s", Text("%s Subtraction Operator failed.", NameOf(a)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				VectorType a = Make<VectorType>(left);
				const VectorType b = Make<VectorType>(right);
				a -= b;
				CheckEqual(a, Make<VectorType>(difference), "%s",
					Text("%s Subtraction Assignment Operator failed.", NameOf(a)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType a = Make<VectorType>(left);
				const VectorType b = Make<VectorType>(right);
				VectorType result;
				FreeSubtract(&result, &a, &b);
				CheckEqual(result, Make<VectorType>(difference), "%s", Text("%s Subtraction function failed.", NameOf(a)).c_str());
			});
		}
		return true;
	}
};

class VectorScalingTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorScalingTest(void) : TestCaseInterface("VectorScalingTest") { }

protected:
	bool OnRunTest(void) override
	{
		for (size_t rowIndex = 0; rowIndex < 3; ++rowIndex)
		{
			const float* row = VectorTestValues[rowIndex];
			// Three rows by ten scales, each checked in four multiply forms for all three types.
			for (const float s : ScaleTestValues)
			{
				// One expectation, each component times s in float, serves v * s, s * v, *= and
				// the free Scale.
				const float product[4] = { row[0] * s, row[1] * s, row[2] * s, row[3] * s };

				ForEachVectorType([&](const auto& kind) {
					using VectorType = std::decay_t<decltype(kind)>;
					const VectorType v = Make<VectorType>(row);
					CheckEqual(v * s, Make<VectorType>(product), "%s", Text("%s Scale Multiply Operator failed.", NameOf(v)).c_str());
				});
				ForEachVectorType([&](const auto& kind) {
					using VectorType = std::decay_t<decltype(kind)>;
					const VectorType v = Make<VectorType>(row);
					CheckEqual(s * v, Make<VectorType>(product), "%s",
						Text("%s Scale Multiply (scaler * vector) Operator failed.", NameOf(v)).c_str());
				});
				ForEachVectorType([&](const auto& kind) {
					using VectorType = std::decay_t<decltype(kind)>;
					VectorType v = Make<VectorType>(row);
					v *= s;
					CheckEqual(v, Make<VectorType>(product), "%s",
						Text("%s Scale Multiply Assignment Operator failed.", NameOf(v)).c_str());
				});
				ForEachVectorType([&](const auto& kind) {
					using VectorType = std::decay_t<decltype(kind)>;
					const VectorType v = Make<VectorType>(row);
					VectorType result;
					FreeScale(&result, &v, s);
					CheckEqual(result, Make<VectorType>(product), "%s", Text("%s Scale function failed.", NameOf(v)).c_str());
				});

				// Among the scale values only 0 fails this test, so every other scale is also
				// checked as a divisor.
				if (std::fabs(s) > 0.0001f)
				{
					const float quotient[4] = { row[0] / s, row[1] / s, row[2] / s, row[3] / s };
					ForEachVectorType([&](const auto& kind) {
						using VectorType = std::decay_t<decltype(kind)>;
						const VectorType v = Make<VectorType>(row);
						const VectorType expected = Make<VectorType>(quotient);
						// v / s, /= and the free ScaleDivide share one expectation, each component
						// divided by s in float.
						CheckEqual(v / s, expected, "%s", Text("%s Scale Divide Operator failed.", NameOf(v)).c_str());

						VectorType divided = v;
						divided /= s;
						CheckEqual(divided, expected, "%s", Text("%s Scale Divide Assignment Operator failed.", NameOf(v)).c_str());

						VectorType result;
						FreeScaleDivide(&result, &v, s);
						CheckEqual(result, expected, "%s", Text("%s Scale Divide function failed.", NameOf(v)).c_str());
					});
				}

				// A scalar over a vector, for each type only while every component it uses is safely away from 0.
				const float inverse[4] = { s / row[0], s / row[1], s / row[2], s / row[3] };
				// Row 0 fails the first test. Only rows 1 and 2, whose components are all 1 or all
				// -1, reach these checks, and there every type is checked, each expecting plus or
				// minus s per component.
				if (std::fabs(row[0]) > 0.0001f && std::fabs(row[1]) > 0.0001f)
				{
					CheckEqual(s / Make<Vector2>(row), Make<Vector2>(inverse), "Scalar Divide Vector2 Operator failed.");
					if (std::fabs(row[2]) > 0.0001f)
					{
						CheckEqual(s / Make<Vector3>(row), Make<Vector3>(inverse), "Scalar Divide Vector3 Operator failed.");
						if (std::fabs(row[3]) > 0.0001f)
						{
							CheckEqual(s / Make<Vector4>(row), Make<Vector4>(inverse), "Scalar Divide Vector4 Operator failed.");
						}
					}
				}
			}
		}
		return true;
	}
};

class VectorDotProductTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorDotProductTest(void) : TestCaseInterface("VectorDotProductTest") { }

protected:
	bool OnRunTest(void) override
	{
		for (const auto& operands : OperandRows)
		{
			const float* left = VectorTestValues[operands[0]];
			const float* right = VectorTestValues[operands[1]];
			// Sums the first count products, so one lambda serves every type. Rows 1 and 2 give
			// -2, -3 and -4 for Vector2, Vector3 and Vector4.
			auto expectedDot = [&](const size_t count) {
				float sum = 0.0f;
				for (size_t index = 0; index < count; ++index)
				{
					sum += left[index] * right[index];
				}
				return sum;
			};

			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType a = Make<VectorType>(left);
				const VectorType b = Make<VectorType>(right);
				// Between two vectors, operator* is the dot product and yields a float.
				CheckEqual(a * b, expectedDot(ComponentCount<VectorType>), "%s",
					Text("%s DotProduct Operator failed.", NameOf(a)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType a = Make<VectorType>(left);
				const VectorType b = Make<VectorType>(right);
				CheckEqual(FreeDotProduct(&a, &b), expectedDot(ComponentCount<VectorType>), "%s",
					Text("%s DotProduct function failed.", NameOf(a)).c_str());
			});
		}
		return true;
	}
};

class VectorCrossProductTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorCrossProductTest(void) : TestCaseInterface("VectorCrossProductTest") { }

protected:
	bool OnRunTest(void) override
	{
		for (const auto& operands : OperandRows)
		{
			const Vector3 left = Make<Vector3>(VectorTestValues[operands[0]]);
			const Vector3 right = Make<Vector3>(VectorTestValues[operands[1]]);
			// The standard component formula. Every operand pair here is zero or parallel, so
			// every expected value is the zero vector: for ones against minus ones, x = 1 * (-1) -
			// 1 * (-1) = 0.
			const Vector3 expected(left.y * right.z - left.z * right.y, left.z * right.x - left.x * right.z,
				left.x * right.y - left.y * right.x);

			// operator^ is the cross product and is checked for Vector3 only.
			CheckEqual(left ^ right, expected, "Vector3 CrossProduct Operator failed.");

			Vector3 result;
			Quorvel::Math::Vector3CrossProduct(&result, &left, &right);
			CheckEqual(result, expected, "Vector3 CrossProduct function failed.");
		}
		return true;
	}
};

class VectorMagnitudeTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorMagnitudeTest(void) : TestCaseInterface("VectorMagnitudeTest") { }

protected:
	bool OnRunTest(void) override
	{
		for (size_t rowIndex = 0; rowIndex < 3; ++rowIndex)
		{
			const float* row = VectorTestValues[rowIndex];

			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType v = Make<VectorType>(row);
				// The expectation is the float square root of the sum of squares: all minus ones
				// as Vector4 give sqrt(4) = 2.
				CheckEqual(v.Magnitude(), std::sqrt(ExpectedMagnitudeSquared(v)), "%s",
					Text("%s Magnitude() member function failed.", NameOf(v)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType v = Make<VectorType>(row);
				// Compared with the sum itself, without the root: 3 for all ones as Vector3.
				CheckEqual(v.MagnitudeSquared(), ExpectedMagnitudeSquared(v), "%s",
					Text("%s MagnitudeSquared() member function failed.", NameOf(v)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType v = Make<VectorType>(row);
				CheckEqual(FreeMagnitude(&v), std::sqrt(ExpectedMagnitudeSquared(v)), "%s",
					Text("%s Magnitude() function failed.", NameOf(v)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType v = Make<VectorType>(row);
				CheckEqual(FreeMagnitudeSquared(&v), ExpectedMagnitudeSquared(v), "%s",
					Text("%s MagnitudeSquared() function failed.", NameOf(v)).c_str());
			});
		}
		return true;
	}
};

class VectorNormalizeTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorNormalizeTest(void) : TestCaseInterface("VectorNormalizeTest") { }

protected:
	bool OnRunTest(void) override
	{
		for (size_t rowIndex = 0; rowIndex < 3; ++rowIndex)
		{
			const float* row = VectorTestValues[rowIndex];

			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType v = Make<VectorType>(row);
				// GetNormalized leaves v unchanged and returns a unit copy. On the zero row it
				// expects the zero vector.
				const VectorType expected = ExpectedUnit(v, std::sqrt(ExpectedMagnitudeSquared(v)));
				CheckEqual(v.GetNormalized(), expected, "%s", Text("%s GetNormalized() member function failed.", NameOf(v)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType v = Make<VectorType>(row);
				const float magnitude = std::sqrt(ExpectedMagnitudeSquared(v));
				VectorType copy = v;
				// Normalize works in place on the copy and returns the length it had before. The
				// return value and the new contents are checked separately.
				CheckEqual(copy.Normalize(), magnitude, "%s",
					Text("%s Normalize() member function failed to return magnitude correctly.", NameOf(v)).c_str());
				CheckEqual(copy, ExpectedUnit(v, magnitude), "%s",
					Text("%s Normalize() member function failed to normalize internals.", NameOf(v)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType v = Make<VectorType>(row);
				VectorType result;
				FreeNormalize(&result, &v);
				CheckEqual(result, ExpectedUnit(v, std::sqrt(ExpectedMagnitudeSquared(v))), "%s",
					Text("%s Normalize() function failed.", NameOf(v)).c_str());
			});
			ForEachVectorType([&](const auto& kind) {
				using VectorType = std::decay_t<decltype(kind)>;
				const VectorType v = Make<VectorType>(row);
				const float magnitude = std::sqrt(ExpectedMagnitudeSquared(v));
				VectorType result;
				// The free form writes the unit vector through result and returns the original
				// length. On the zero row both are zero.
				const float returned = FreeNormalizeGetMagnitude(&result, &v);
				CheckEqual(result, ExpectedUnit(v, magnitude), "%s", Text("%s Normalize() function failed to normalize.", NameOf(v)).c_str());
				CheckEqual(returned, magnitude, "%s",
					Text("%s Normalize() function failed to return correct magnitude.", NameOf(v)).c_str());
			});
		}
		return true;
	}
};

class VectorSetLengthTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorSetLengthTest(void) : TestCaseInterface("VectorSetLengthTest") { }

protected:
	bool OnRunTest(void) override
	{
		for (size_t rowIndex = 0; rowIndex < 3; ++rowIndex)
		{
			const float* row = VectorTestValues[rowIndex];
			for (const float length : LengthTestValues)
			{
				ForEachVectorType([&](const auto& kind) {
					using VectorType = std::decay_t<decltype(kind)>;
					const VectorType original = Make<VectorType>(row);
					// Worked case: all minus ones as Vector4 have magnitude 2, so length 50
					// expects -0.5 * 50 = -25 per component and length -50 expects +25.
					const float magnitude = std::sqrt(ExpectedMagnitudeSquared(original));

					// Divide first, then multiply: at lengths like 1553 any other order misses by more than the tolerance.
					VectorType expected;
					// Below 0.0001 expected keeps its default zeros, so the zero row expects the
					// zero vector for every length, including negative ones.
					if (false == (magnitude < 0.0001f))
					{
						for (size_t index = 0; index < ComponentCount<VectorType>; ++index)
						{
							expected[index] = (original[index] / magnitude) * length;
						}
					}

					VectorType v = original;
					v.SetLength(length);
					CheckEqual(v, expected, "%s", Text("%s SetLength() member function failed.", NameOf(v)).c_str());
				});
			}
		}
		return true;
	}
};

class VectorAngleBetweenTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorAngleBetweenTest(void) : TestCaseInterface("VectorAngleBetweenTest") { }

protected:
	bool OnRunTest(void) override
	{
		using Quorvel::Math::Degrees;
		using Quorvel::Math::Vector3AngleBetween;

		// The negative axes are built with unary minus, so this test also depends on the negation
		// operator.
		const Vector3 axisX(1.0f, 0.0f, 0.0f);
		const Vector3 axisY(0.0f, 1.0f, 0.0f);
		const Vector3 axisZ(0.0f, 0.0f, 1.0f);
		const Vector3 negativeAxisX = -axisX;
		const Vector3 negativeAxisY = -axisY;
		const Vector3 negativeAxisZ = -axisZ;

		// The six positive-axis pairs are each checked in both orders, all expecting 90.
		CheckEqual(Vector3AngleBetween(axisX, axisY), Degrees(90.0f), "Expected axisX and axisY to have an angle between of 90 degrees.");
		CheckEqual(Vector3AngleBetween(axisX, axisZ), Degrees(90.0f), "Expected axisX and axisZ to have an angle between of 90 degrees.");
		CheckEqual(Vector3AngleBetween(axisY, axisX), Degrees(90.0f), "Expected axisY and axisX to have an angle between of 90 degrees.");
		CheckEqual(Vector3AngleBetween(axisY, axisZ), Degrees(90.0f), "Expected axisY and axisZ to have an angle between of 90 degrees.");
		CheckEqual(Vector3AngleBetween(axisZ, axisY), Degrees(90.0f), "Expected axisZ and axisY to have an angle between of 90 degrees.");
		CheckEqual(Vector3AngleBetween(axisZ, axisX), Degrees(90.0f), "Expected axisZ and axisX to have an angle between of 90 degrees.");
		// Opposite directions expect 180.
		CheckEqual(Vector3AngleBetween(axisX, negativeAxisX), Degrees(180.0f),
			"Expected axisX and negativeAxisX to have an angle between of 180 degrees.");
		CheckEqual(Vector3AngleBetween(axisY, negativeAxisY), Degrees(180.0f),
			"Expected axisY and negativeAxisY to have an angle between of 180 degrees.");
		CheckEqual(Vector3AngleBetween(axisZ, negativeAxisZ), Degrees(180.0f),
			"Expected axisZ and negativeAxisZ to have an angle between of 180 degrees.");
		// The angle is unsigned: these expect +90 although their messages read -90.
		CheckEqual(Vector3AngleBetween(axisX, negativeAxisY), Degrees(90.0f),
			"Expected axisX and negativeAxisY to have an angle between of -90 degrees.");
		CheckEqual(Vector3AngleBetween(axisX, negativeAxisZ), Degrees(90.0f),
			"Expected axisX and negativeAxisZ to have an angle between of -90 degrees.");
		CheckEqual(Vector3AngleBetween(axisY, negativeAxisX), Degrees(90.0f),
			"Expected axisY and negativeAxisX to have an angle between of -90 degrees.");
		CheckEqual(Vector3AngleBetween(axisY, negativeAxisZ), Degrees(90.0f),
			"Expected axisY and negativeAxisZ to have an angle between of -90 degrees.");
		CheckEqual(Vector3AngleBetween(axisZ, negativeAxisY), Degrees(90.0f),
			"Expected axisZ and negativeAxisY to have an angle between of -90 degrees.");
		CheckEqual(Vector3AngleBetween(axisZ, negativeAxisX), Degrees(90.0f),
			"Expected axisZ and negativeAxisX to have an angle between of -90 degrees.");

		// A base-class flag, set here after all checks have run; VectorRotationTest sets it before
		// its checks.
		mIsWeakTest = true;
		return true;
	}
};

class VectorRotationTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	VectorRotationTest(void) : TestCaseInterface("VectorRotationTest") { }

protected:
	bool OnRunTest(void) override
	{
		using Quorvel::Math::Degrees;

		// Set before any check runs.
		mIsWeakTest = true;

		{
			const Vector3 axisX(1.0f, 0.0f, 0.0f);
			const Vector3 axisZ(0.0f, 0.0f, 1.0f);
			const Vector3 negAxisX(-1.0f, 0.0f, 0.0f);
			const Vector3 negAxisZ(0.0f, 0.0f, -1.0f);

			// The mapping these checks require for directions in the X-Z plane: -Z is 0, +X is 90,
			// +Z is 180, and -X is 270 rather than -90.
			CheckEqual(Quorvel::Math::Vector3ToRotation(axisZ), Degrees(180.0f), "Expected axisZ to have rotation of 180 degrees.");
			CheckEqual(Quorvel::Math::Vector3ToRotation(axisX), Degrees(90.0f), "Expected axisX to have rotation of 90 degrees.");
			CheckEqual(Quorvel::Math::Vector3ToRotation(negAxisZ), Degrees(0.0f), "Expected negAxisZ to have rotation of 0 degrees.");
			CheckEqual(Quorvel::Math::Vector3ToRotation(negAxisX), Degrees(270.0f), "Expected negAxisX to have rotation of 270 degrees.");
			// The inverse functions must return these same four axes from the four angles.
			CheckEqual(Quorvel::Math::RotationToVector3(Degrees(0.0f)), negAxisZ, "Expected rotation of 0 degrees to be negAxisZ.");
			CheckEqual(Quorvel::Math::RotationToVector3(Degrees(90.0f)), axisX, "Expected rotation of 90 degrees to be axisX.");
			CheckEqual(Quorvel::Math::RotationToVector3(Degrees(180.0f)), axisZ, "Expected rotation of 180 degrees to be axisZ.");
			CheckEqual(Quorvel::Math::RotationToVector3(Degrees(270.0f)), negAxisX, "Expected rotation of 270 degrees to be negAxisX.");
		}

		{
			const Vector2 axisX(1.0f, 0.0f);
			const Vector2 axisZ(0.0f, 1.0f);
			const Vector2 negAxisX(-1.0f, 0.0f);
			const Vector2 negAxisZ(0.0f, -1.0f);

			// For Vector2 the second component stands in for Z, so (0, 1) is 180 and (0, -1) is 0,
			// the same mapping as the Vector3 checks.
			CheckEqual(Quorvel::Math::Vector2ToRotation(axisZ), Degrees(180.0f), "Expected axisZ to have rotation of 180 degrees.");
			CheckEqual(Quorvel::Math::Vector2ToRotation(axisX), Degrees(90.0f), "Expected axisX to have rotation of 90 degrees.");
			CheckEqual(Quorvel::Math::Vector2ToRotation(negAxisZ), Degrees(0.0f), "Expected negAxisZ to have rotation of 0 degrees.");
			CheckEqual(Quorvel::Math::Vector2ToRotation(negAxisX), Degrees(270.0f), "Expected negAxisX to have rotation of 270 degrees.");
			CheckEqual(Quorvel::Math::RotationToVector2(Degrees(0.0f)), negAxisZ, "Expected rotation of 0 degrees to be negAxisZ.");
			CheckEqual(Quorvel::Math::RotationToVector2(Degrees(90.0f)), axisX, "Expected rotation of 90 degrees to be axisX.");
			CheckEqual(Quorvel::Math::RotationToVector2(Degrees(180.0f)), axisZ, "Expected rotation of 180 degrees to be axisZ.");
			CheckEqual(Quorvel::Math::RotationToVector2(Degrees(270.0f)), negAxisX, "Expected rotation of 270 degrees to be negAxisX.");
		}
		return true;
	}
};

// These are namespace-scope objects constructed during static initialization; no other code in
// this file runs them.
static VectorConstructionTest theVectorConstructionTest;
static VectorEqualityTest theVectorEqualityTest;
static VectorNegateTest theVectorNegateTest;
static VectorAdditionTest theVectorAdditionTest;
static VectorSubtractionTest theVectorSubtractionTest;
static VectorScalingTest theVectorScalingTest;
static VectorDotProductTest theVectorDotProductTest;
static VectorCrossProductTest theVectorCrossProductTest;
static VectorMagnitudeTest theVectorMagnitudeTest;
static VectorNormalizeTest theVectorNormalizeTest;
static VectorSetLengthTest theVectorSetLengthTest;
static VectorAngleBetweenTest theVectorAngleBetweenTest;
static VectorRotationTest theVectorRotationTest;
