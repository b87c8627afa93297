/*
 * Renders express graphics into a 320 × 240 GL context and reads the pixels back. It checks
 * NineSlice's vertices, drawn cells and reports for small or uneven pieces, and ShadowedText's
 * diagonal shadow copies, zero-offset case and vertical gradient. Before each test the fixture
 * writes and loads the interface sheet into a temporary directory, and expected colours come from
 * each sheet frame's own colour.
 */
#include "interface_sheet_widgets.h"

#include "support/graphics_fixture.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include "quorvel/express/graphics/qvx_adjustable_sprite.h"
#include "quorvel/express/graphics/qvx_nine_slice.h"
#include "quorvel/express/graphics/qvx_shadowed_text.h"

#include <gtest/gtest.h>

using Quorvel::Graphics::Color;
using QuorvelExpress::Graphics::NineSlice;
using QuorvelExpress::Graphics::ShadowedText;

namespace
{
	const int kWidth = 320;
	const int kHeight = 240;

	class ExpressGraphicsTest : public ::testing::Test
	{
	protected:
		ExpressGraphicsTest(void) :
			mContext(kWidth, kHeight, GlTestContext::Kind::Core32) {}

		void SetUp(void) override
		{
			ASSERT_TRUE(mContext.IsValid());
			mSheet = InterfaceSheet::WriteAndLoadSheet(mDirectory.GetPath());
		}

		// Clears to black first, so any pixel left black afterwards was not drawn by the graphic.
		PixelImage Draw(Quorvel::Graphics::Graphic& graphic)
		{
			mContext.ClearScreen(0.0f, 0.0f, 0.0f);
			qvImplementation::Renderer::BeginRender2D();
			graphic.Render();
			qvImplementation::Renderer::EndRender2D();
			return ReadWindowPixels(kWidth, kHeight);
		}

		// Unpacks the frame's colour as red from bit 16 up, green from bits 8 to 15 and blue from
		// the low byte, then compares it with the pixel at (x, y).
		static ::testing::AssertionResult HasFrameColor(const PixelImage& image, int x, int y, const char* frame)
		{
			const uint32_t color = InterfaceSheet::Frame(frame).color;
			return image.Is(x, y, static_cast<int>(color >> 16), static_cast<int>((color >> 8) & 0xFF), static_cast<int>(color & 0xFF));
		}

		// Declared before mContext, so the directory is made before the context and destroyed
		// after it.
		TestSupport::ScopedTemporaryDirectory mDirectory;
		GraphicsContext mContext;
		std::string mSheet;
	};
}

TEST_F(ExpressGraphicsTest, NineSliceColumnsAndRowsStretchOnlyTheMiddle)
{
	InterfaceSheet::NinePieces nine = InterfaceSheet::MakeNinePieces(mSheet);
	NineSlice panel(nine.pieces, 100, 60);
	EXPECT_EQ(100, panel.GetPixelWidth());
	EXPECT_EQ(60, panel.GetPixelHeight());

	//Columns at x 0, 16, 84 with widths 16, 68, 16; rows at y 0, 16, 44 with heights 16, 28, 16.
	qvImplementation::Renderer::Vertex2D vertices[NineSlice::kVertexCount];
	// Each of the nine pieces takes six vertices, two triangles, in row-major order, so piece p
	// starts at vertex p × 6.
	panel.BuildVertices(vertices);
	// The corners are 16 wide, leaving the middle column 100 − 2 × 16 = 68 wide and the middle row
	// 60 − 32 = 28 high.
	const float lefts[3] = { 0.0f, 16.0f, 84.0f };
	const float rights[3] = { 16.0f, 84.0f, 100.0f };
	const float tops[3] = { 0.0f, 16.0f, 44.0f };
	const float bottoms[3] = { 16.0f, 44.0f, 60.0f };
	for (int piece = 0; piece < 9; ++piece)
	{
		const int row = piece / 3;
		const int column = piece % 3;
		const qvImplementation::Renderer::Vertex2D* quad = &vertices[piece * 6];
		const Quorvel::Graphics::SpriteFrame& frame = nine.pieces[piece].GetSpriteFrame();
		//Top-left, top-right, bottom-left, bottom-left, top-right, bottom-right.
		const float xs[6] = { lefts[column], rights[column], lefts[column], lefts[column], rights[column], rights[column] };
		const float ys[6] = { tops[row], tops[row], bottoms[row], bottoms[row], tops[row], bottoms[row] };
		const float us[6] = { frame.GetUVLeft(), frame.GetUVRight(), frame.GetUVLeft(), frame.GetUVLeft(), frame.GetUVRight(), frame.GetUVRight() };
		const float vs[6] = { frame.GetUVTop(), frame.GetUVTop(), frame.GetUVBottom(), frame.GetUVBottom(), frame.GetUVTop(), frame.GetUVBottom() };
		for (int corner = 0; corner < 6; ++corner)
		{
			EXPECT_EQ(xs[corner], quad[corner].x) << "piece " << piece << " corner " << corner;
			EXPECT_EQ(ys[corner], quad[corner].y) << "piece " << piece << " corner " << corner;
			EXPECT_EQ(us[corner], quad[corner].u) << "piece " << piece << " corner " << corner;
			EXPECT_EQ(vs[corner], quad[corner].v) << "piece " << piece << " corner " << corner;
			// Every vertex carries white, so the pieces' texture colours are drawn unchanged.
			EXPECT_EQ(0xFFFFFFFFu, quad[corner].color);
		}
	}

	//Drawn scaled by 2 at (20, 30): every piece's colour covers its doubled cell, borders included.
	panel.SetPosition(20.0f, 30.0f);
	// Scaling doubles every edge, so the 100 × 60 panel covers 200 × 120 pixels from (20, 30).
	panel.SetScale(2.0f);
	const PixelImage image = Draw(panel);
	const int columnEdges[4] = { 0, 16, 84, 100 };
	const int rowEdges[4] = { 0, 16, 44, 60 };
	for (int piece = 0; piece < 9; ++piece)
	{
		const std::string name = "nine" + std::to_string(piece);
		// The last pixel of a cell is one before the next edge: the centre piece spans x 20 + 32 =
		// 52 to 20 + 168 − 1 = 187.
		const int left = 20 + 2 * columnEdges[piece % 3];
		const int right = 20 + 2 * columnEdges[piece % 3 + 1] - 1;
		const int top = 30 + 2 * rowEdges[piece / 3];
		const int bottom = 30 + 2 * rowEdges[piece / 3 + 1] - 1;
		EXPECT_TRUE(HasFrameColor(image, left, top, name.c_str())) << name;
		EXPECT_TRUE(HasFrameColor(image, right, bottom, name.c_str())) << name;
		EXPECT_TRUE(HasFrameColor(image, (left + right) / 2, (top + bottom) / 2, name.c_str())) << name;
	}
	// The pixel just left of the panel's first column is still black.
	EXPECT_TRUE(image.Is(19, 30, 0, 0, 0));
	EXPECT_TRUE(image.Is(220, 100, 0, 0, 0)) << "the panel ends at 20 + 200";
	EXPECT_TRUE(image.Is(100, 150, 0, 0, 0)) << "the panel ends at 30 + 120";

	//The narrowest panel draws the middle column at the top piece's own width.
	NineSlice narrow(nine.pieces, 48, 48);
	narrow.BuildVertices(vertices);
	// These are piece 1's top-left and top-right x, so the middle column runs from 16 to 32 and is
	// 48 − 2 × 16 = 16 wide.
	EXPECT_EQ(16.0f, vertices[6].x);
	EXPECT_EQ(32.0f, vertices[7].x);
}

TEST_F(ExpressGraphicsTest, NineSliceReportsPanelsBelowTheMinimumAndUnevenPieces)
{
	InterfaceSheet::NinePieces nine = InterfaceSheet::MakeNinePieces(mSheet);
	ReportRecorder reports;
	// 47 is one below 48, the smallest size checked above, and the width and height are each
	// reported once, in that order.
	NineSlice small(nine.pieces, 47, 47);
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Expected width to be at least the minimum value",
				  "qvExternalError: Expected height to be at least the minimum value" }),
		reports.Messages());

	//A top piece 40 high beside 16-high corners: one row report, for the pair h0, h1 (h0 and h2 agree). Being
	//120 wide it also differs from the centre and bottom pieces of its column: two column reports first.
	reports.Clear();
	nine.pieces[1] = Quorvel::Graphics::Sprite(mSheet, "button_normal");
	NineSlice uneven(nine.pieces, 300, 100);
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Expected each column width to be the same.",
				  "qvExternalError: Expected each column width to be the same.", "qvExternalError: Expected each row height to be the same." }),
		reports.Messages());
	// The reports do not stop the panel from taking its requested width.
	EXPECT_EQ(300, uneven.GetPixelWidth());

	//The copy a panel works on is a plain copy of the sprite.
	QuorvelExpress::Graphics::AdjustableSprite copy(nine.pieces[0]);
	EXPECT_EQ(nine.pieces[0].GetSpriteFrame().GetUVLeft(), copy.GetSpriteFrame().GetUVLeft());
	EXPECT_EQ(16, copy.GetPixelWidth());
}

TEST_F(ExpressGraphicsTest, ShadowedTextDrawsFourShadowCopiesThenTheTextOnTop)
{
	ShadowedText text("Skid", "", Color(0xFF0000FF), 40.0f);
	Quorvel::Graphics::Text plain("Skid", "", 40.0f);
	EXPECT_EQ(plain.GetPixelWidth(), text.GetPixelWidth()) << "the size is the text's alone";
	EXPECT_EQ(plain.GetPixelHeight(), text.GetPixelHeight());
	// The shadow offset defaults to 1.
	EXPECT_EQ(1, text.GetShadowOffset());

	//The text alone, then the shadowed text: where the text has ink both are white; the shadow's blue shows only
	//where the text has none, and within the offset of its ink.
	plain.SetPosition(40.0f, 40.0f);
	const PixelImage alone = Draw(plain);
	text.SetPosition(40.0f, 40.0f);
	// Offset 3 is the distance the near-ink search below steps by.
	text.SetShadowOffset(3);
	const PixelImage shadowed = Draw(text);
	int inkPixels = 0;
	int shadowPixels = 0;
	int shadowFarFromInk = 0;
	for (int y = 30; y < 110; ++y)
	{
		for (int x = 30; x < 200; ++x)
		{
			const uint8_t* ink = alone.At(x, y);
			const uint8_t* drawn = shadowed.At(x, y);
			// Red above 250 in the plain text marks full ink.
			if (ink[0] > 250)
			{
				++inkPixels;
				EXPECT_GT(drawn[0], 250) << "the text is drawn over its shadow at " << x << ", " << y;
			}
			// A shadow pixel is one that is strongly blue with almost no red, where the plain text
			// had no ink at all.
			if (0 == ink[0] && drawn[2] > 200 && drawn[0] < 10)
			{
				++shadowPixels;
				bool isNearInk = false;
				// Looks for ink at the four diagonal offsets (±3, ±3), where a copy shifted by the
				// offset could come from; the outer loop stops once ink is found.
				for (int dy = -3; dy <= 3 && false == isNearInk; dy += 6)
				{
					for (int dx = -3; dx <= 3; dx += 6)
					{
						isNearInk = isNearInk || alone.At(x - dx, y - dy)[0] > 0;
					}
				}
				shadowFarFromInk += (true == isNearInk) ? 0 : 1;
			}
		}
	}
	EXPECT_GT(inkPixels, 100);
	EXPECT_GT(shadowPixels, 50);
	EXPECT_EQ(0, shadowFarFromInk) << "every shadow pixel is a copy shifted diagonally by the offset";

	//Offset 0: the five copies coincide and the text shows in its own colour; a gradient runs red to blue.
	text.SetShadowOffset(0);
	text.SetColor(Color(0xFFFF0000));
	const PixelImage red = Draw(text);
	int redPixels = 0;
	int shadowOutsideInk = 0;
	for (int y = 30; y < 110; ++y)
	{
		for (int x = 30; x < 200; ++x)
		{
			const uint8_t* ink = alone.At(x, y);
			const uint8_t* pixel = red.At(x, y);
			if (ink[0] > 250)
			{
				redPixels += (pixel[0] > 250 && pixel[1] < 5 && pixel[2] < 5) ? 1 : 0;
			}
			else if (0 == ink[0])
			{
				// Any colour at all where the plain text had none would be a copy showing beside
				// the text.
				shadowOutsideInk += (pixel[0] + pixel[1] + pixel[2] > 0) ? 1 : 0;
			}
		}
	}
	EXPECT_EQ(inkPixels, redPixels) << "full ink shows the text's own colour";
	EXPECT_EQ(0, shadowOutsideInk) << "no copy lies beside the text";

	text.SetGradientColor(Color(0xFFFF0000), Color(0xFF0000FF));
	const PixelImage gradient = Draw(text);
	int topRed = 0, topBlue = 0, bottomRed = 0, bottomBlue = 0;
	// The text's rows are split at half its pixel height, counted from its y position of 40.
	const int middle = 40 + text.GetPixelHeight() / 2;
	for (int y = 40; y < 40 + text.GetPixelHeight(); ++y)
	{
		for (int x = 40; x < 40 + text.GetPixelWidth(); ++x)
		{
			const uint8_t* pixel = gradient.At(x, y);
			// Only bright pixels are counted, with their red and blue summed separately for the
			// top and bottom halves.
			if (pixel[0] + pixel[2] > 200)
			{
				((y < middle) ? topRed : bottomRed) += pixel[0];
				((y < middle) ? topBlue : bottomBlue) += pixel[2];
			}
		}
	}
	EXPECT_GT(topRed, topBlue) << "red at the top edge";
	EXPECT_GT(bottomBlue, bottomRed) << "blue at the bottom edge";
}
