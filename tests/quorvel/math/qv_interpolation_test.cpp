// The 25 easing curves at a few points, their edge values, and blending values along them.

#include "quorvel/core/qv_error.h"
#include "quorvel/core/implementation/qvi_exceptional_error_handler.h"
#include "quorvel/math/qv_interpolation.h"
#include "quorvel/math/qv_vector.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	using Quorvel::Math::Ease;
	using Quorvel::Math::InterpolationMode;

	// Casts any int to the enumeration, including values outside it, so the loops below can walk
	// modes by index and the error test can pass values no enumerator has.
	InterpolationMode Mode(int value) { return static_cast<InterpolationMode>(value); }

	// A minimal two-component value: blending must work member by member for any type with + - and * float.
	struct Pair
	{
		float x, y;
		// Only +, - and * float are defined here, so Interpolate compiles for Pair only if it
		// needs nothing more than these three operators.
		Pair operator+(const Pair& other) const { return { x + other.x, y + other.y }; }
		Pair operator-(const Pair& other) const { return { x - other.x, y - other.y }; }
		Pair operator*(float scale) const { return { x * scale, y * scale }; }
	};
}

// Each row's expected values come from that curve's formula at the same five points; for example,
// InOutSquared at 0.2 is 2 * 0.2² = 0.08, and at 0.8 it is 1 - 2 * 0.2² = 0.92.
TEST(Interpolation, EveryModeAtFivePoints)
{
	// Expected values from the closed forms of each curve, in the enumeration's order.
	struct Case
	{
		const char* name;
		float expected[5];
	};
	// Shared by every row: column i of each expected array belongs to t[i].
	const float t[5] = { 0.0f, 0.2f, 0.5f, 0.8f, 1.0f };
	// Row i is checked against mode value i, so inserting or reordering a row shifts every later
	// comparison onto the wrong curve.
	const Case cases[25] = {
		{ "Linear", { 0.0f, 0.2f, 0.5f, 0.8f, 1.0f } },
		{ "InSquared", { 0.0f, 0.04f, 0.25f, 0.64f, 1.0f } },
		{ "OutSquared", { 0.0f, 0.36f, 0.75f, 0.96f, 1.0f } },
		{ "InOutSquared", { 0.0f, 0.08f, 0.5f, 0.92f, 1.0f } },
		{ "InCubic", { 0.0f, 0.008f, 0.125f, 0.512f, 1.0f } },
		{ "OutCubic", { 0.0f, 0.488f, 0.875f, 0.992f, 1.0f } },
		{ "InOutCubic", { 0.0f, 0.032f, 0.5f, 0.968f, 1.0f } },
		{ "InQuartic", { 0.0f, 0.0016f, 0.0625f, 0.4096f, 1.0f } },
		{ "OutQuartic", { 0.0f, 0.5904f, 0.9375f, 0.9984f, 1.0f } },
		{ "InOutQuartic", { 0.0f, 0.0128f, 0.5f, 0.9872f, 1.0f } },
		{ "InQuintic", { 0.0f, 0.00032f, 0.03125f, 0.32768f, 1.0f } },
		{ "OutQuintic", { 0.0f, 0.67232f, 0.96875f, 0.99968f, 1.0f } },
		{ "InOutQuintic", { 0.0f, 0.00512f, 0.5f, 0.99488f, 1.0f } },
		{ "InExponential", { 0.0009765625f, 0.00390625f, 0.03125f, 0.25f, 1.0f } },
		{ "OutExponential", { 0.0f, 0.75f, 0.96875f, 0.99609375f, 0.9990234375f } },
		{ "InOutExponential", { 0.00048828125f, 0.0078125f, 0.5f, 0.9921875f, 0.99951171875f } },
		{ "InSine", { 0.0f, 0.04894348f, 0.2928932f, 0.690983f, 1.0f } },
		{ "OutSine", { 0.0f, 0.309017f, 0.7071068f, 0.9510565f, 1.0f } },
		{ "InOutSine", { 0.0f, 0.0954915f, 0.5f, 0.9045085f, 1.0f } },
		{ "InElastic", { -0.00048828125f, -0.001953125f, -0.015625f, -0.125f, 1.0f } },
		{ "OutElastic", { 0.0f, 1.125f, 1.015625f, 1.001953125f, 1.00048828125f } },
		{ "InOutElastic", { -0.000244140625f, 0.0078125f, 0.5f, 0.9921875f, 1.000244140625f } },
		{ "InBounce", { 0.0f, 0.3025f, 0.765625f, 0.94f, 1.0f } },
		{ "OutBounce", { 0.0f, 0.06f, 0.234375f, 0.6975f, 1.0f } },
		{ "InOutBounce", { 0.0f, 0.455f, 0.5f, 0.545f, 1.0f } },
	};

	for (int mode = 0; mode < 25; ++mode)
	{
		for (int point = 0; point < 5; ++point)
		{
			// The tolerance is an absolute 2e-6 on every curve, and the streamed name and t
			// identify a failing pair among the 125 checks.
			EXPECT_NEAR(cases[mode].expected[point], Ease(Mode(mode), t[point]), 2e-6f) << cases[mode].name << " at t = " << t[point];
		}
	}
}

// The exponential curves return their formula at the ends rather than exactly 0 or 1, so exact
// equality is the intended check.
TEST(Interpolation, ExponentialEdgesAreNotSpecialCased)
{
	// Powers of two are exact: these hold to the last bit.
	EXPECT_EQ(0.0009765625f, Ease(InterpolationMode::InExponential, 0.0f));
	// 1 - 2^-10: OutExponential at t = 1 stops short of 1 by 2^-10.
	EXPECT_EQ(0.9990234375f, Ease(InterpolationMode::OutExponential, 1.0f));
	// At t = 0 this is half of InExponential's 2^-10, and at t = 1 it falls short of 1 by the same
	// 2^-11.
	EXPECT_EQ(0.00048828125f, Ease(InterpolationMode::InOutExponential, 0.0f));
	EXPECT_EQ(0.99951171875f, Ease(InterpolationMode::InOutExponential, 1.0f));
	// 0.765625 is 49/64, a dyadic fraction, so it too is exact in float.
	EXPECT_EQ(0.765625f, Ease(InterpolationMode::InBounce, 0.5f));
}

TEST(Interpolation, ValuesOutsideZeroToOneAreNotClamped)
{
	// With no clamping, Linear passes t through unchanged on both sides of the range.
	EXPECT_EQ(1.5f, Ease(InterpolationMode::Linear, 1.5f));
	EXPECT_EQ(-0.5f, Ease(InterpolationMode::Linear, -0.5f));
	EXPECT_EQ(4.0f, Ease(InterpolationMode::InSquared, 2.0f));
	// Squaring -1 gives 1, which shows that negative t is not first clamped to 0.
	EXPECT_EQ(1.0f, Ease(InterpolationMode::InSquared, -1.0f));
	// Extrapolates past the end: 0 + (1 - 0) * 1.25.
	EXPECT_EQ(1.25f, Quorvel::Math::Interpolate(0.0f, 1.0f, 1.25f, InterpolationMode::Linear));
}

TEST(Interpolation, BlendsScalarsAndEachMemberOfACompositeValue)
{
	// The eased weight scales the span: InSquared(0.5) = 0.25, giving 10 + 10 * 0.25 = 12.5;
	// OutSquared(0.5) = 0.75 gives 17.5.
	EXPECT_FLOAT_EQ(12.5f, Quorvel::Math::Interpolate(10.0f, 20.0f, 0.5f, InterpolationMode::InSquared));
	EXPECT_FLOAT_EQ(17.5f, Quorvel::Math::Interpolate(10.0f, 20.0f, 0.5f, InterpolationMode::OutSquared));
	// A start larger than the end also works: InOutCubic(0.5) = 0.5, so 5 + (-15 - 5) * 0.5 = -5.
	EXPECT_FLOAT_EQ(-5.0f, Quorvel::Math::Interpolate(5.0f, -15.0f, 0.5f, InterpolationMode::InOutCubic));
	// Double endpoints with a float t, so the value type and the parameter type are independent.
	EXPECT_DOUBLE_EQ(1.5, Quorvel::Math::Interpolate(1.0, 2.0, 0.5f, InterpolationMode::Linear));

	// Each member uses the same weight 0.25: x = 0 + 4 * 0.25 = 1, and y = 10 + (2 - 10) * 0.25 =
	// 8.
	const Pair blended = Quorvel::Math::Interpolate(Pair{ 0.0f, 10.0f }, Pair{ 4.0f, 2.0f }, 0.5f, InterpolationMode::InSquared);
	EXPECT_FLOAT_EQ(1.0f, blended.x);
	EXPECT_FLOAT_EQ(8.0f, blended.y);

	// OutSquared weight 0.75: x = 1 + 2 * 0.75 = 2.5, and y = -1 + 8 * 0.75 = 5.
	const Quorvel::Math::Vector2 moved = Quorvel::Math::Interpolate(Quorvel::Math::Vector2(1.0f, -1.0f), Quorvel::Math::Vector2(3.0f, 7.0f),
		0.5f, InterpolationMode::OutSquared);
	EXPECT_EQ(Quorvel::Math::Vector2(2.5f, 5.0f), moved);
}

TEST(Interpolation, UnknownModesReportAndStayAtTheStart)
{
	// 25 is one past the last enumerator, -1 is below the first, and 1000 is far outside.
	for (const int value : { 25, -1, 1000 })
	{
		// Turning throwing on makes the report catchable as an exception, so the exact message can
		// be compared; the message carries the raw value and ends in a newline.
		Quorvel::Core::Error::EnableThrowOnError();
		try
		{
			Ease(Mode(value), 0.5f);
			// Reached only if Ease returned instead of reporting.
			ADD_FAILURE() << "no report for mode " << value;
		}
		catch (const qvImplementation::ExceptionalErrorHandler::ErroredException& exception)
		{
			EXPECT_EQ("qvInternalError: Unhandled case for InterpolationMode: " + std::to_string(value) + "\n", exception.what());
		}
		// Turned off again so the Interpolate call below returns normally and its result can be
		// checked against start.
		Quorvel::Core::Error::DisableThrowOnError();

		EXPECT_EQ(3.0f, Quorvel::Math::Interpolate(3.0f, 7.0f, 0.5f, Mode(value))) << "mode " << value;
	}
}
