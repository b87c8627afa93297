/*
 * Checks SpriteMap, which cuts a texture into a grid of equal frames. The tests cover how many
 * columns, rows and indices fit, where a frame chosen by index or by column and row lands, which
 * reports construction and lookup make, and how RenderFrames draws a grid of indices. Every map is
 * built over the fixture's texture, which the cases treat as 256 by 128 pixels. A ReportRecorder
 * collects the reports, and they are compared as exact text in order.
 */
#include "sprite_test_support.h"

#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_sprite_map.h"

using namespace Quorvel::Graphics;

typedef SpriteTest SpriteMapTest;

TEST_F(SpriteMapTest, CountsCellsAndNamesFramesByCellOrIndex)
{
	// Columns are (256 - offsetX) / frameWidth and rows are (128 - offsetY) / frameHeight, both
	// rounded down. Index goes to column index % columns and row index / columns, so the expected
	// corner is offset plus cell times frame size.
	struct Case
	{
		PixelSpace frameWidth, frameHeight, offsetX, offsetY;
		size_t columns, rows;
		size_t index;
		int expectedX, expectedY;
	};
	// In the second case, (256 - 16) / 32 = 7 columns, so index 7 is column 0 of row 1 at x 16, y
	// 32. In the last case, (128 - 96) / 32 = 1 row, so index 3 is at x 3 * 64 = 192, y 96.
	const Case cases[] = {
		{ 32, 32, 0, 0, 8, 4, 9, 32, 32 }, //index 9 is column 1, row 1
		{ 32, 32, 16, 0, 7, 4, 7, 16, 32 }, //the half column at the right edge is dropped
		{ 256, 128, 0, 0, 1, 1, 0, 0, 0 }, //a frame as large as the texture
		{ 64, 32, 0, 96, 4, 1, 3, 192, 96 }, //an offset row on the bottom edge
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(testing::Message() << "frame " << test.frameWidth << "x" << test.frameHeight << " offset " << test.offsetX << ","
										<< test.offsetY);
		// A fresh recorder for each case, so a map that fits must make no report at all.
		ReportRecorder errors;
		const SpriteMap map(mTexture, test.frameWidth, test.frameHeight, 0, 0, test.offsetX, test.offsetY);
		EXPECT_EQ(test.columns, map.GetColumnCount());
		EXPECT_EQ(test.rows, map.GetRowCount());
		EXPECT_EQ(test.columns * test.rows, map.GetIndexCount());
		EXPECT_TRUE(FrameIs(map.GetSpriteFrame(test.index), test.expectedX, test.expectedY, test.frameWidth, test.frameHeight));
		EXPECT_TRUE(errors.Messages().empty());
	}

	// Column 7, row 3 of the 8 by 4 grid is the bottom right cell: 7 * 32 = 224 and 3 * 32 = 96.
	const SpriteMap map(mTexture, 32, 32, 0, 0, 0, 0);
	EXPECT_TRUE(FrameIs(map.GetSpriteFrame(7, 3), 224, 96, 32, 32));
	EXPECT_EQ(mTexture, map.GetTextureHandle());
}

TEST_F(SpriteMapTest, ReportsMapsThatDoNotFitTheTexture)
{
	struct Case
	{
		const char* what;
		PixelSpace frameWidth, frameHeight, spacingX, spacingY, offsetX, offsetY;
		std::vector<std::string> messages;
	};
	const std::string spacing = "qvInternalError: Currently SpriteMap does not support spacing between the SpriteFrames.";
	const std::string widthRange = "qvExternalError: Expected parameter frameWidth to be within range: (1 <= frameWidth <= textureWidth).";
	// Reports come in a fixed order: texture size checks, then parameter range checks, then the
	// count checks that follow from zero columns or rows. An offsetX of 225 leaves 256 - 225 = 31
	// pixels, too few for one 32 wide column, even though the width itself is in range.
	const Case cases[] = {
		{ "spacing x", 32, 32, 1, 0, 0, 0, { spacing } },
		{ "spacing y", 32, 32, 0, 1, 0, 0, { spacing } },
		{ "zero width", 0, 32, 0, 0, 0, 0, { widthRange, "qvInternalError: Expected GetColumnCount() to return at least 1.", "qvInternalError: Expected GetIndexCount() to return at least 1." } },
		{ "too wide", 300, 32, 0, 0, 0, 0, { "qvExternalError: Expected texture width to be greater than frameWidth", widthRange, "qvExternalError: Expected parameter offsetX to allow enough room for at least one column of frames.", "qvInternalError: Expected GetColumnCount() to return at least 1.", "qvInternalError: Expected GetIndexCount() to return at least 1." } },
		{ "too tall", 32, 129, 0, 0, 0, 0, { "qvExternalError: Expected texture height to be greater than frameHeight", "qvExternalError: Expected parameter frameHeight to be within range: (1 <= frameHeight <= textureHeight).", "qvExternalError: Expected parameter offsetY to allow enough room for at least one row of frames.", "qvInternalError: Expected GetRowCount() to return at least 1.", "qvInternalError: Expected GetIndexCount() to return at least 1." } },
		{ "offset x past the last column", 32, 32, 0, 0, 225, 0,
			{ "qvExternalError: Expected parameter offsetX to allow enough room for at least one column of frames.",
				"qvInternalError: Expected GetColumnCount() to return at least 1.",
				"qvInternalError: Expected GetIndexCount() to return at least 1." } },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.what);
		ReportRecorder errors;
		const SpriteMap map(mTexture, test.frameWidth, test.frameHeight, test.spacingX, test.spacingY, test.offsetX, test.offsetY);
		EXPECT_EQ(test.messages, errors.Messages());
	}

	ReportRecorder errors;
	// A default TextureHandle is not a valid texture. Only the first report's position is pinned;
	// the internal report may come anywhere after it.
	const SpriteMap invalid(TextureHandle(), 32, 32, 0, 0, 0, 0);
	ASSERT_FALSE(errors.Messages().empty());
	EXPECT_EQ("qvExternalError: Expected parameter texture to be a valid texture.", errors.Messages().front());
	EXPECT_TRUE(errors.Saw("qvInternalError: Expected parameter texture to be a valid texture at this point."));
}

TEST_F(SpriteMapTest, IndexPastTheLastRowIsReportedByTheFrame)
{
	const SpriteMap map(mTexture, 32, 32, 0, 0, 0, 0);
	// Created after the map, so only the reports of the lookup below are compared.
	ReportRecorder errors;
	// Index 40 in an 8 column map is column 0, row 5, so top 5 * 32 = 160, past the 128 high
	// texture. The frame still comes back with that position and reports the misfit itself.
	const SpriteFrame frame = map.GetSpriteFrame(40);
	EXPECT_EQ(std::vector<std::string>{ "qvExternalError: Expected frameY location to allow frame (height) to fit on texture." },
		errors.Messages());
	EXPECT_EQ(0, frame.GetPixelLeft());
	EXPECT_EQ(160, frame.GetPixelTop());
}

TEST_F(SpriteMapTest, RenderFramesDrawsEachCellsFrameAndSkipsIndicesPastTheMap)
{
	const SpriteMap map(mTexture, 32, 32, 0, 0, 0, 0);
	//Row 0: cells 9 and 0; row 1: an empty cell and the last index of the map (31 = column 7, row 3).
	const uint16_t indices[] = { 9, 0, 0xFFFF, 31 };
	// Cleared to black so that undrawn pixels can be compared against 0, 0, 0.
	mContext.ClearScreen(0.0f, 0.0f, 0.0f);
	qvImplementation::Renderer::BeginRender2D();
	// The four indices are read as 2 columns by 2 rows, row by row, with each cell placed 32
	// pixels apart starting from (10, 20).
	map.RenderFrames(indices, 2, 2, Quorvel::Math::Vector2(10.0f, 20.0f));
	qvImplementation::Renderer::EndRender2D();

	const PixelImage image = ReadWindowPixels(128, 128);
	uint8_t color[4];
	SpriteTestSupport::CellColor(1, 1, color);
	// Samples the centre of each drawn cell, 16 pixels into its 32 by 32 square.
	EXPECT_TRUE(image.Is(10 + 16, 20 + 16, color[0], color[1], color[2]));
	SpriteTestSupport::CellColor(0, 0, color);
	EXPECT_TRUE(image.Is(42 + 16, 20 + 16, color[0], color[1], color[2]));
	// The square where the 0xFFFF cell would go, from (10, 52) to (42, 84), must stay entirely
	// black.
	EXPECT_EQ(0, image.CountDifferent(10, 52, 42, 84, 0, 0, 0));
	SpriteTestSupport::CellColor(7, 3, color);
	EXPECT_TRUE(image.Is(42 + 16, 52 + 16, color[0], color[1], color[2]));
	// The strip above y 20 stays black, so nothing is drawn above the given position.
	EXPECT_EQ(0, image.CountDifferent(0, 0, 128, 20, 0, 0, 0));
}
