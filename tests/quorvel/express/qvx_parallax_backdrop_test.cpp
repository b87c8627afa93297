#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include "quorvel/express/graphics/qvx_parallax_backdrop.h"

#include <gtest/gtest.h>

#include <vector>

using QuorvelExpress::Graphics::ParallaxBackdrop;
using namespace Quorvel::Graphics;

namespace
{
	const int kWidth = 320;
	const int kHeight = 160;

	class ParallaxBackdropTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			ASSERT_TRUE(mContext.IsValid());
			// A 100 x 100 tile, green with a red first column and a blue first row: where each tile starts shows.
			std::vector<PixelColor> pixels(100 * 100, 0xFF00FF00);
			for (int y = 0; y < 100; ++y)
			{
				pixels[static_cast<size_t>(y) * 100] = 0xFFFF0000;
			}
			for (int x = 1; x < 100; ++x)
			{
				pixels[static_cast<size_t>(x)] = 0xFF0000FF;
			}
			mTile = theTextureManager.CreateTextureFromPixelData(pixels.data(), 100, 100);
		}

		PixelImage Draw(ParallaxBackdrop& backdrop)
		{
			mContext.ClearScreen(0.0f, 0.0f, 0.0f);
			qvImplementation::Renderer::BeginRender2D();
			backdrop.Render();
			qvImplementation::Renderer::EndRender2D();
			return ReadWindowPixels(kWidth, kHeight);
		}

		// The columns of row y where a tile starts (red), left to right.
		static std::vector<int> TileStarts(const PixelImage& image, int y)
		{
			std::vector<int> starts;
			for (int x = 0; x < kWidth; ++x)
			{
				if (true == image.Is(x, y, 255, 0, 0, 10))
				{
					starts.push_back(x);
				}
			}
			return starts;
		}

		GraphicsContext mContext{ kWidth, kHeight, GlTestContext::Kind::Core32 };
		TextureHandle mTile;
	};
}

TEST_F(ParallaxBackdropTest, HorizontalRepeatWrapsTheLayerIntoOneTileAndFillsTheView)
{
	ReportRecorder errors;
	ParallaxBackdrop backdrop(ParallaxBackdrop::RepeatHorizontally);
	EXPECT_EQ(static_cast<size_t>(0), backdrop.GetLayers().size());
	backdrop.AddLayer(Sprite(mTile), 0.5f);
	EXPECT_TRUE(errors.Messages().empty()) << errors.Messages()[0];

	// Position and the tile starts it gives: the start x is half the position, brought to -100..0.
	const struct
	{
		float positionX;
		std::vector<int> starts;
	} cases[] = {
		{ -250.0f, { 75, 175, 275 } }, //-125 wraps to -25
		{ 200.0f, { 0, 100, 200, 300 } }, //exactly one tile right: -100
		{ -200.0f, { 0, 100, 200, 300 } }, //exactly one tile left stays -100
		{ 330.0f, { 65, 165, 265 } }, //165 wraps to -35
		{ -20000.0f, { 0, 100, 200, 300 } }, //-10000 is a whole number of tiles
	};
	for (const auto& testCase : cases)
	{
		backdrop.SetPosition(testCase.positionX, 8.0f);
		const PixelImage image = Draw(backdrop);
		EXPECT_EQ(testCase.starts, TileStarts(image, 30)) << testCase.positionX;
		EXPECT_TRUE(image.Is(testCase.starts.back() + 5, 30, 0, 255, 0)) << testCase.positionX;
		// y is half the position's y and not wrapped: the blue first row sits at 4.
		EXPECT_TRUE(image.Is(testCase.starts.back() + 5, 4, 0, 0, 255)) << testCase.positionX;
		EXPECT_TRUE(image.Is(testCase.starts.back() + 5, 120, 0, 0, 0)) << "one row only: " << testCase.positionX;
	}
}

TEST_F(ParallaxBackdropTest, EachRepeatModeDrawsItsTiles)
{
	// Position (-50, -25) at factor 0.5: the layer starts at (-25, -12.5), inside one tile of the corner.
	const struct
	{
		uint32_t mode;
		std::vector<int> startsInRow30;
		bool secondRow;
	} cases[] = {
		{ ParallaxBackdrop::NoRepeat, {}, false },
		{ ParallaxBackdrop::RepeatHorizontally, { 75, 175, 275 }, false },
		{ ParallaxBackdrop::RepeatVertically, {}, true },
		{ ParallaxBackdrop::RepeatBoth, { 75, 175, 275 }, true },
		{ 4, {}, false },
	};
	for (const auto& testCase : cases)
	{
		ParallaxBackdrop backdrop(static_cast<ParallaxBackdrop::RepeatMode>(testCase.mode));
		backdrop.SetViewSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
		backdrop.AddLayer(Sprite(mTile), 0.5f);
		backdrop.SetPosition(-50.0f, -25.0f);
		const PixelImage image = Draw(backdrop);
		EXPECT_EQ(testCase.startsInRow30, TileStarts(image, 30)) << "mode " << testCase.mode;
		// Rows of tiles every 100 pixels from y -12.5 when repeating vertically.
		EXPECT_EQ(testCase.secondRow, image.Is(40, 100, 0, 255, 0)) << "mode " << testCase.mode;
		EXPECT_EQ(4 != testCase.mode, image.Is(10, 20, 0, 255, 0)) << "mode 4 draws nothing";
	}
}

TEST_F(ParallaxBackdropTest, LayersScrollByTheirFactorsInTheOrderAdded)
{
	const std::vector<PixelColor> grey(120 * 120, 0xFF808080);
	const TextureHandle far = theTextureManager.CreateTextureFromPixelData(grey.data(), 120, 120);
	ParallaxBackdrop backdrop(ParallaxBackdrop::NoRepeat);
	backdrop.AddLayer(Sprite(far), 0.0f);
	Sprite near(mTile);
	near.SetPosition(100.0f, 0.0f);
	backdrop.AddLayer(near, 1.0f);
	backdrop.SetPosition(50.0f, 0.0f);
	const PixelImage image = Draw(backdrop);
	EXPECT_TRUE(image.Is(10, 100, 128, 128, 128)) << "factor 0 stays put";
	EXPECT_EQ(std::vector<int>({ 150 }), TileStarts(image, 30)) << "factor 1 moves with the position, over the first layer";
	EXPECT_TRUE(image.Is(140, 30, 0, 0, 0));
}

TEST_F(ParallaxBackdropTest, SmallLayersAreReportedAndKept)
{
	const std::vector<PixelColor> pixels(64 * 128, 0xFFFFFFFF);
	const TextureHandle narrow = theTextureManager.CreateTextureFromPixelData(pixels.data(), 64, 128);
	ReportRecorder errors;
	ParallaxBackdrop backdrop(ParallaxBackdrop::RepeatBoth);
	backdrop.AddLayer(Sprite(narrow), 1.0f);
	EXPECT_TRUE(errors.Saw("qvExternalError: ParallaxBackdrop requires all layer sprites to be at least 100px wide and tall."));
	EXPECT_EQ(static_cast<size_t>(1), backdrop.GetLayers().size());

	errors.Clear();
	const std::vector<PixelColor> exact(100 * 100, 0xFFFFFFFF);
	backdrop.AddLayer(Sprite(theTextureManager.CreateTextureFromPixelData(exact.data(), 100, 100)), 1.0f);
	EXPECT_TRUE(errors.Messages().empty()) << "100 by 100 is large enough";

	// A layer whose texture is missing has no size to repeat by: reported, kept, and skipped when drawn.
	backdrop.AddLayer("no such image.png", Quorvel::Math::Vector2(0.0f, 0.0f), 1.0f);
	backdrop.SetPosition(1.0e12f, -1.0e12f);
	Draw(backdrop);
	SUCCEED() << "huge positions end their tile runs";
}
