/*
 * Checks how Color clamps and packs its components, its ARGB and ABGR layouts, the presets and
 * Lerp. It also checks how ParseColor reads hex text and colour names from a DynamicStructure.
 * Each ReportRecorder is scoped to one case, so it counts only that case's reports.
 */
#include "support/report_recorder.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/graphics/qv_color.h"

#include <gtest/gtest.h>

using Quorvel::Graphics::Color;
using Quorvel::Graphics::ColorPreset;
using Quorvel::Graphics::PixelColor;

TEST(Color, FloatConstructorClampsAndPacksByTruncation)
{
	// Arguments run alpha, red, green, blue. Components clamp to 0..1 before packing, and packing
	// truncates: green 0.5 times 255 is 127.5, stored as 0x7F.
	const Color color(2.0f, -1.0f, 0.5f, 1.0f);
	EXPECT_FLOAT_EQ(1.0f, color.GetAlpha());
	EXPECT_FLOAT_EQ(0.0f, color.GetRed());
	EXPECT_FLOAT_EQ(0.5f, color.GetGreen());
	EXPECT_FLOAT_EQ(1.0f, color.GetBlue());
	EXPECT_EQ(0xFF007FFFu, color.GetColorARGB());
	EXPECT_EQ(0x7F, color.GetGreenByte());

	Color other;
	// 0.5019608 times 255 is just over 128, so alpha packs to 0x80. SetColor returns the packed
	// ARGB value.
	EXPECT_EQ(0x80FF0000u, other.SetColor(0.5019608f, 1.0f, 0.0f, 0.0f));
}

TEST(Color, EveryByteSurvivesTheTripThroughFloats)
{
	for (uint32_t byte = 0; byte < 256; ++byte)
	{
		// Each pass puts the byte into alpha, red and blue and 255 minus it into green, so every
		// value 0..255 is tried in every channel. Truncation must still give back the same byte
		// after the trip through floats.
		const Color packed(PixelColor((byte << 24) | (byte << 16) | ((255 - byte) << 8) | byte));
		const Color rebuilt(packed.GetAlpha(), packed.GetRed(), packed.GetGreen(), packed.GetBlue());
		ASSERT_EQ(packed.GetColorARGB(), rebuilt.GetColorARGB()) << "byte " << byte;
	}
}

TEST(Color, VertexPackingRunsRedGreenBlueAlphaInMemory)
{
	const Color color(PixelColor(0xFF102030));
	EXPECT_EQ(0xFF302010u, color.GetColorABGR());
	const uint32_t vertexColor = color.GetColorABGR();
	// These per-byte expectations assume a little-endian machine, where the ABGR word lies in
	// memory as red, green, blue, alpha.
	const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&vertexColor);
	EXPECT_EQ(0x10, bytes[0]);
	EXPECT_EQ(0x20, bytes[1]);
	EXPECT_EQ(0x30, bytes[2]);
	EXPECT_EQ(0xFF, bytes[3]);
}

TEST(Color, PresetsAndOutOfRangePreset)
{
	const struct
	{
		int preset;
		PixelColor packed;
	} cases[] = {
		{ 0, 0xFFFFFFFF },
		{ 1, 0x00FFFFFF },
		{ 3, 0xFF000000 },
		{ 4, 0xFFFF0000 },
		{ 13, 0xFF996633 },
		{ 14, 0xFFBB00FF },
		{ 15, 0xFF2E9FFF },
		{ 16, 0xFFFF9F2E },
		{ 17, 0xFFFFFFFF },
		{ -1, 0xFFFFFFFF },
	};
	// Presets 17 and -1 are expected to give the same opaque white as preset 0. The alpha check
	// confirms that the float component is the top byte divided by 255.
	for (const auto& testCase : cases)
	{
		const Color color{ static_cast<ColorPreset>(testCase.preset) };
		EXPECT_EQ(testCase.packed, color.GetColorARGB()) << "preset " << testCase.preset;
		EXPECT_FLOAT_EQ(static_cast<float>(testCase.packed >> 24) / 255.0f, color.GetAlpha());
	}
}

TEST(Color, LerpClampsTheParameterAndBlendsComponents)
{
	const Color black(ColorPreset::Black);
	const Color white(ColorPreset::White);
	const struct
	{
		float t;
		PixelColor packed;
		float component;
	} cases[] = {
		{ -1.0f, 0xFF000000, 0.0f },
		{ 0.0f, 0xFF000000, 0.0f },
		{ 0.5f, 0xFF7F7F7F, 0.5f },
		{ 1.0f, 0xFFFFFFFF, 1.0f },
		{ 2.0f, 0xFFFFFFFF, 1.0f },
	};
	for (const auto& testCase : cases)
	{
		// t is clamped to 0..1, so -1 and 2 match the endpoints. At 0.5 the red component is
		// exactly 0.5 but packs to 0x7F by truncation.
		const Color blended = Color::Lerp(black, white, testCase.t);
		EXPECT_EQ(testCase.packed, blended.GetColorARGB()) << "t " << testCase.t;
		EXPECT_FLOAT_EQ(testCase.component, blended.GetRed()) << "t " << testCase.t;
	}
}

TEST(Color, ParseColorReadsHexTextAndNames)
{
	const struct
	{
		const char* text;
		PixelColor packed;
	} cases[] = {
		{ "0xFF2E9FFF", 0xFF2E9FFF }, { "ZibboBlue", 0xFF2E9FFF }, { "0x80FFFFFF", 0x80FFFFFF }, { "Grey", 0xFF808080 },
		{ "LightGrey", 0xFFC0C0C0 }, { "DarkGray", 0xFF404040 },
		{ "0x", 0x00000000 }, //no digits read as 0
		{ "0xZZ", 0x00000000 },
		{ "0x1FFFFFFFF", 0xFFFFFFFF }, //too large saturates
	};
	for (const auto& testCase : cases)
	{
		ReportRecorder errors;
		Color color(ColorPreset::Red);
		// Each case starts from red and must parse without a report. Hex text with no digits or
		// bad digits reads as 0, and a value too large for 32 bits saturates to 0xFFFFFFFF.
		EXPECT_TRUE(Quorvel::Graphics::ParseColor(color, Quorvel::Core::DynamicStructure(testCase.text), true)) << testCase.text;
		EXPECT_EQ(testCase.packed, color.GetColorARGB()) << testCase.text;
		EXPECT_TRUE(errors.Messages().empty()) << testCase.text;
	}
}

TEST(Color, ParseColorRefusesUnknownNamesAndNonText)
{
	const struct
	{
		Quorvel::Core::DynamicStructure value;
		bool isError;
		bool reports;
	} cases[] = {
		{ Quorvel::Core::DynamicStructure("grey"), true, true }, //names match with case
		{ Quorvel::Core::DynamicStructure("grey"), false, false },
		{ Quorvel::Core::DynamicStructure("0X80FFFFFF"), true, true }, //only a lower-case x starts hex
		{ Quorvel::Core::DynamicStructure(5), true, false },
		{ Quorvel::Core::DynamicStructure(), true, false },
	};
	for (const auto& testCase : cases)
	{
		ReportRecorder errors;
		Color color(ColorPreset::Red);
		// A failed parse leaves the colour red. Only text that fails with isError true is
		// reported; a number or an empty structure fails silently.
		EXPECT_FALSE(Quorvel::Graphics::ParseColor(color, testCase.value, testCase.isError));
		EXPECT_EQ(0xFFFF0000u, color.GetColorARGB());
		EXPECT_EQ(testCase.reports ? 1u : 0u, errors.Messages().size());
	}

	ReportRecorder errors;
	Color color;
	Quorvel::Graphics::ParseColor(color, Quorvel::Core::DynamicStructure("grey"), true);
	ASSERT_EQ(1u, errors.Messages().size());
	// The report quotes the name exactly as it was given.
	EXPECT_EQ("qvDataError: Unable to find the color named, \"grey\".", errors.Messages()[0]);
}
