/*
 * Tests the input converters and the helpers in utilities through their public calls:
 * digital-to-analog ramping, analog shaping with deadzone, saturation and exponent, half-axis
 * steering, race-time text and line geometry. The converters keep state between calls, so each
 * test builds its own converters. ReportRecorder collects the messages the geometry helpers
 * report.
 */
#include "gridwell/core/signal_converter.h"
#include "gridwell/core/steering_signal_converter.h"
#include "gridwell/core/utilities.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

using Gridwell::Core::SignalConverter;
using Gridwell::Core::SteeringSignalConverter;
using Quorvel::Math::Vector3;

// At 2 per second a 0.1 step moves the ramp 0.2. Six held steps would reach 1.2 and are clamped to
// 1. One released step drops it to 0.8. After Reset, a released step would reach -0.2 and is
// clamped to 0.
TEST(SignalConverterTest, DigitalInputRampsAtTwoPerSecondBothWays)
{
	SignalConverter converter;
	EXPECT_FLOAT_EQ(0.2f, converter.ConvertDigitalToAnalog(true, 0.1f));
	for (int step = 0; step < 5; ++step)
	{
		converter.ConvertDigitalToAnalog(true, 0.1f);
	}
	EXPECT_FLOAT_EQ(1.0f, converter.GetRampValue()) << "held past half a second the ramp stays at 1";
	EXPECT_FLOAT_EQ(0.8f, converter.ConvertDigitalToAnalog(false, 0.1f));
	converter.Reset();
	EXPECT_FLOAT_EQ(0.0f, converter.ConvertDigitalToAnalog(false, 0.1f)) << "and never goes below 0";
}

TEST(SignalConverterTest, AnalogShapingTable)
{
	// Worked case: input 0.58 maps to (0.58 - 0.2) / (0.96 - 0.2) = 0.5, and exponent 0.5 turns
	// that into its square root, 0.7071. Each steering converter measures from its rest value 0.5
	// toward its end value, so 0.75 on the right and 0.25 on the left both give 0.5.
	SignalConverter shaped;
	shaped.SetDeadzoneAndSaturation(0.2f, 0.96f);
	shaped.SetExponent(0.5f);
	SteeringSignalConverter right(0.5f, 1.0f);
	SteeringSignalConverter left(0.5f, 0.0f);

	struct Case
	{
		const char* name;
		// A base-class reference: binding the steering converters here lets one table drive all
		// three objects.
		SignalConverter& converter;
		float input;
		float expected;
	};
	const Case cases[] = {
		{ "at the deadzone", shaped, 0.2f, 0.0f },
		{ "inside the deadzone", shaped, 0.1f, 0.0f },
		{ "half way, square root curve", shaped, 0.58f, 0.70710677f },
		{ "past saturation", shaped, 0.97f, 1.0f },
		{ "right half, three quarters", right, 0.75f, 0.5f },
		{ "right half at rest", right, 0.5f, 0.0f },
		{ "right half, wrong side", right, 0.3f, 0.0f },
		{ "right half, full", right, 1.0f, 1.0f },
		{ "left half, quarter", left, 0.25f, 0.5f },
		{ "left half, full", left, 0.0f, 1.0f },
		{ "left half, wrong side", left, 0.8f, 0.0f },
	};
	for (const Case& entry : cases)
	{
		EXPECT_NEAR(entry.expected, entry.converter.ConvertAnalogToAnalog(entry.input, 0.01f), 1e-6f) << entry.name;
	}

	EXPECT_FALSE(shaped.IsLinear());
	shaped.SetLinear();
	// Linear mode drops the exponent but keeps deadzone and saturation: 0.58 still maps to 0.5.
	EXPECT_NEAR(0.5f, shaped.ConvertAnalogToAnalog(0.58f, 0.01f), 1e-6f);
	// Digital output turns true only strictly above 0.5. InvertAnalog mirrors 0.75 to 0.25.
	EXPECT_FALSE(shaped.ConvertAnalogToDigital(0.5f, 0.01f));
	EXPECT_TRUE(shaped.ConvertAnalogToDigital(0.5001f, 0.01f));
	EXPECT_FLOAT_EQ(0.25f, right.InvertAnalog(0.75f));
}

// Under a minute the text starts with a single 0. From one minute to an hour the minutes take two
// digits. From an hour on, the hours lead. The largest 32-bit count, 4294967295 ms, is 1193 h 2
// min 47.295 s.
TEST(RaceTimeTextTest, TimeToStringTable)
{
	const struct
	{
		uint32_t milliseconds;
		const char* expected;
	} cases[] = {
		{ 0, "0:00.000" },
		{ 7, "0:00.007" },
		{ 42, "0:00.042" },
		{ 9, "0:00.009" },
		{ 10, "0:00.010" },
		{ 99, "0:00.099" },
		{ 100, "0:00.100" },
		{ 999, "0:00.999" },
		{ 5123, "0:05.123" },
		{ 9000, "0:09.000" },
		{ 10000, "0:10.000" },
		{ 10100, "0:10.100" },
		{ 60000, "01:00.000" },
		{ 540000, "09:00.000" },
		{ 59999, "0:59.999" },
		{ 65432, "01:05.432" },
		{ 600000, "10:00.000" },
		{ 3600000, "1:00:00.000" },
		{ 3725006, "1:02:05.006" },
		{ 36061010, "10:01:01.010" },
		{ 0xFFFFFFFFu, "1193:02:47.295" },
	};
	for (const auto& entry : cases)
	{
		EXPECT_EQ(entry.expected, Gridwell::Core::TimeToString(entry.milliseconds)) << entry.milliseconds << " ms";
	}
}

TEST(GeometryUtilitiesTest, ClosestPointMidpointAndPlaneIntersection)
{
	ReportRecorder recorder;
	EXPECT_EQ(Vector3(1.0f, 0.0f, 0.0f), Gridwell::Core::ClosestPointOnLine(Vector3(1.0f, 1.0f, 0.0f), Vector3(), Vector3(2.0f, 0.0f, 0.0f)));
	EXPECT_EQ(Vector3(5.0f, 0.0f, 0.0f), Gridwell::Core::ClosestPointOnLine(Vector3(5.0f, 1.0f, 0.0f), Vector3(), Vector3(2.0f, 0.0f, 0.0f)))
		<< "the line is not clamped to its two points";
	EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), Gridwell::Core::Midpoint(Vector3(), Vector3(2.0f, 4.0f, 6.0f)));

	// The start (3, -1, 0) lies 3 below the plane y = 2, so it travels 1.5 times the direction (0,
	// 2, 0) to reach (3, 2, 0).
	EXPECT_EQ(Vector3(3.0f, 2.0f, 0.0f), Gridwell::Core::LinePlaneIntersection(Vector3(3.0f, -1.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)));
	EXPECT_TRUE(recorder.Messages().empty());

	const Vector3 start(1.0f, 5.0f, 1.0f);
	// A direction parallel to the plane returns the start unchanged and reports once.
	EXPECT_EQ(start, Gridwell::Core::LinePlaneIntersection(start, Vector3(1.0f, 0.0f, 0.0f), Vector3(), Vector3(0.0f, 1.0f, 0.0f)));
	// A direction against the normal also returns the start and reports, although this line would
	// meet the plane.
	EXPECT_EQ(start, Gridwell::Core::LinePlaneIntersection(start, Vector3(0.0f, -1.0f, 0.0f), Vector3(), Vector3(0.0f, 1.0f, 0.0f)));
	EXPECT_EQ(std::vector<std::string>(2, "This edge case was not planned for, this is a crappy Core/Collision API!"),
		recorder.Messages())
		<< "parallel lines and lines against the normal both report";
}
