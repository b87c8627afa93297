/*
 * Pins the text conversions. ToString uses default stream formatting, and a float precision of 0
 * or more gives that many fixed digits after the point. FromString reads only the leading number
 * of its text, giving 0 where none starts it, clamps values out of range to the type's limits, and
 * gives 0 with one report for empty text.
 */
#include "quorvel/core/qv_string.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using Quorvel::Core::FromString;
using Quorvel::Core::ToString;

TEST(StringConversion, ToStringFollowsDefaultStreamFormatting)
{
	EXPECT_EQ("-42", ToString(-42));
	EXPECT_EQ("4294967295", ToString(4294967295u));
	// This expectation holds where size_t is 64 bits wide.
	EXPECT_EQ("18446744073709551615", ToString(std::numeric_limits<size_t>::max()));
	EXPECT_EQ("plain text", ToString("plain text"));
}

TEST(StringConversion, ToStringOfFloatWithPrecision)
{
	struct Case
	{
		float value;
		int precision;
		const char* expected;
	};
	// With -1 the default formatting is kept, which prints 123456 in full but turns 1000000 into
	// exponent form.
	const Case cases[] = {
		{ 3.14159f, 2, "3.14" },
		{ 2.5f, 0, "2" }, //round half to even through the stream, and no decimal point
		{ 2.75f, 1, "2.8" },
		{ 0.5f, -1, "0.5" },
		{ 1e10f, -1, "1e+10" },
		{ 0.00005f, -1, "5e-05" },
		{ 123456.0f, -1, "123456" },
		{ 1000000.0f, -1, "1e+06" },
		{ -1.0f, 3, "-1.000" },
	};
	for (const Case& testCase : cases)
	{
		EXPECT_EQ(testCase.expected, ToString(testCase.value, testCase.precision))
			<< testCase.value << " at precision " << testCase.precision;
	}
}

TEST(StringConversion, FromStringReadsTheLeadingNumber)
{
	ReportRecorder recorder;
	EXPECT_EQ(17, FromString<int64_t>("  17"));
	EXPECT_EQ(12, FromString<int64_t>("12abc"));
	EXPECT_EQ(0, FromString<int64_t>("abc"));
	// No hex prefix is understood: the leading 0 is read and the 'x' ends the number.
	EXPECT_EQ(0, FromString<int64_t>("0x1F"));
	EXPECT_EQ(-5, FromString<int64_t>("-5"));
	EXPECT_FLOAT_EQ(1500.0f, FromString<float>("1.5e3"));
	EXPECT_FLOAT_EQ(-0.25f, FromString<float>("-0.25xyz"));
	// Named values such as inf and nan are not read as numbers either, so they give 0.
	EXPECT_FLOAT_EQ(0.0f, FromString<float>("inf"));
	EXPECT_FLOAT_EQ(0.0f, FromString<float>("nan"));
	EXPECT_FLOAT_EQ(0.0f, FromString<float>("0x1A"));

	// A dangling or incomplete exponent is text after the number, not part of it.
	struct Case
	{
		const char* text;
		float expected;
	};
	// Leading spaces are skipped, and a fraction with no integer digits and a capital E is
	// accepted: " .5E2 m" gives 50. A lone "-." holds no digits and gives 0.
	const Case prefixes[] = { { "1.5e", 1.5f }, { "2e+", 2.0f }, { "-7.e-x", -7.0f }, { " .5E2 m", 50.0f }, { "-.", 0.0f } };
	for (const Case& prefix : prefixes)
	{
		EXPECT_FLOAT_EQ(prefix.expected, FromString<float>(prefix.text)) << prefix.text;
	}
	EXPECT_TRUE(recorder.Messages().empty()) << "text that is no number is not an error";
}

TEST(StringConversion, FromStringClampsOutOfRangeNumbers)
{
	// Integers beyond the 64-bit range clamp to its ends rather than wrapping.
	EXPECT_EQ(std::numeric_limits<int64_t>::max(), FromString<int64_t>("99999999999999999999"));
	EXPECT_EQ(std::numeric_limits<int64_t>::min(), FromString<int64_t>("-99999999999999999999"));
	// Floats beyond range clamp to the largest finite float, not to infinity.
	EXPECT_EQ(std::numeric_limits<float>::max(), FromString<float>("1e50"));
	EXPECT_EQ(-std::numeric_limits<float>::max(), FromString<float>("-1e50"));
}

TEST(StringConversion, FromStringOfEmptyTextReportsAndGivesZero)
{
	ReportRecorder recorder;
	// Each empty input reports once, so two calls give two reports.
	EXPECT_EQ(0, FromString<int64_t>(""));
	EXPECT_EQ(0.0f, FromString<float>(""));
	ASSERT_EQ(2u, recorder.Reports().size());
	EXPECT_EQ("Invalid value for parameter: input, expected valid, non-empty, string.", recorder.Reports()[0].message);
	EXPECT_TRUE(EndsWith(recorder.Reports()[0].file, "quorvel/core/qv_string.h"));
	// The recorded report location points into qv_string.h, so moving that check there changes
	// this expectation.
	EXPECT_EQ(136, recorder.Reports()[0].line);
}
