/*
 * Exercises TileSystemRenderer on its own. Each added tile or quad becomes two triangles of six
 * opaque white vertices in a batch kept per texture, and the tests check these vertex by vertex.
 * Drawing is checked by reading the window back. Batches draw in order of texture handle rather
 * than in the order tiles were added. ClearTiles removes the batches entirely, while drawing
 * leaves them as they were.
 */
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include "quorvel/game/implementation/qvi_tile_system_renderer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quorvel::Graphics;
using Quorvel::Math::Vector2;
using qvImplementation::TileSystemRenderer;
using qvImplementation::Renderer::Vertex2D;

namespace
{
	// Fills width by height pixels with one colour and uploads them as a texture.
	TextureHandle MakeTexture(PixelSpace width, PixelSpace height, PixelColor color)
	{
		const std::vector<PixelColor> pixels(static_cast<size_t>(width) * height, color);
		return theTextureManager.CreateTextureFromPixelData(pixels.data(), width, height);
	}
}

TEST(TileSystemRenderer, QuadsAreTwoTrianglesOfOpaqueWhiteVertices)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const TextureHandle texture = MakeTexture(64, 64, 0xFFFFFFFF);
	TileSystemRenderer renderer;
	// The frame's origin is (16, 32) and its size 16 x 16 in a 64 x 64 texture. So u runs 16/64 =
	// 0.25 to 32/64 = 0.5, and v runs 32/64 = 0.5 to 48/64 = 0.75.
	renderer.AddTile(SpriteFrame(texture, 16, 32, 16, 16), Vector2(32.0f, 48.0f));

	const std::vector<Vertex2D>* batch = renderer.GetBatch(texture);
	ASSERT_NE(nullptr, batch);
	ASSERT_EQ(6u, batch->size());
	// A 16 x 16 frame at (32, 48) spans (32, 48) to (48, 64); its texture coordinates run 0.25..0.5, 0.5..0.75.
	const struct
	{
		float x, y, u, v;
	} expected[6] = {
		{ 32.0f, 64.0f, 0.25f, 0.75f },
		{ 32.0f, 48.0f, 0.25f, 0.5f },
		{ 48.0f, 64.0f, 0.5f, 0.75f },
		{ 32.0f, 48.0f, 0.25f, 0.5f },
		{ 48.0f, 48.0f, 0.5f, 0.5f },
		{ 48.0f, 64.0f, 0.5f, 0.75f },
	};
	// Vertex order: left-bottom, left-top, right-bottom, then left-top, right-top, right-bottom.
	for (size_t vertex = 0; vertex < 6; ++vertex)
	{
		EXPECT_EQ(expected[vertex].x, (*batch)[vertex].x) << vertex;
		EXPECT_EQ(expected[vertex].y, (*batch)[vertex].y) << vertex;
		EXPECT_FLOAT_EQ(expected[vertex].u, (*batch)[vertex].u) << vertex;
		EXPECT_FLOAT_EQ(expected[vertex].v, (*batch)[vertex].v) << vertex;
		EXPECT_EQ(0xFFFFFFFFu, (*batch)[vertex].color) << vertex;
	}

	// A quad between two corners shows the whole frame stretched over them.
	renderer.AddQuad(SpriteFrame(texture, 0, 0, 8, 8), Vector2(0.0f, 0.0f), Vector2(100.0f, 50.0f));
	ASSERT_EQ(12u, renderer.GetVertexCount(texture)) << "same texture, same batch";
	EXPECT_EQ(100.0f, (*batch)[6 + 2].x);
	EXPECT_EQ(50.0f, (*batch)[6 + 2].y);
	EXPECT_FLOAT_EQ(0.125f, (*batch)[6 + 2].u);

	// After ClearTiles the batch itself is gone, so GetBatch answers null rather than an empty
	// vector.
	renderer.ClearTiles();
	EXPECT_EQ(0u, renderer.GetVertexCount(texture));
	EXPECT_EQ(nullptr, renderer.GetBatch(texture));
}

TEST(TileSystemRenderer, EachTextureIsOneBatchDrawnInHandleOrder)
{
	const int size = 32;
	GraphicsContext context(size, size, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const TextureHandle red = MakeTexture(16, 16, 0xFFFF0000);
	const TextureHandle blue = MakeTexture(16, 16, 0xFF0000FF);
	// The picture checks below rely on red's batch drawing before blue's, which follows from this
	// ordering of the handles.
	ASSERT_TRUE(red < blue);

	TileSystemRenderer renderer;
	context.ClearScreen(0.0f, 0.0f, 0.0f);
	qvImplementation::Renderer::BeginRender2D();
	renderer.RenderTiles();
	qvImplementation::Renderer::EndRender2D();
	// Counts pixels that differ from black over the whole 32 x 32 window.
	EXPECT_EQ(0, ReadWindowPixels(size, size).CountDifferent(0, 0, size, size, 0, 0, 0)) << "an empty renderer draws nothing";

	// Blue tiles added first still draw after the red batch, so where both overlap blue wins.
	renderer.AddTile(SpriteFrame(blue), Vector2(8.0f, 0.0f));
	// A frame built from the texture alone covers all 16 x 16 of it. So blue at (8, 0) spans x 8
	// to 24 and y 0 to 16, overlapping the red tile at (0, 0) over x 8 to 16.
	renderer.AddTile(SpriteFrame(red), Vector2(0.0f, 0.0f));
	renderer.AddTile(SpriteFrame(red), Vector2(0.0f, 16.0f));
	EXPECT_EQ(12u, renderer.GetVertexCount(red));
	EXPECT_EQ(6u, renderer.GetVertexCount(blue));

	context.ClearScreen(0.0f, 0.0f, 0.0f);
	qvImplementation::Renderer::BeginRender2D();
	renderer.RenderTiles();
	// Drawing twice gives the same picture and shows that the batches survive a draw.
	renderer.RenderTiles();
	qvImplementation::Renderer::EndRender2D();
	const PixelImage image = ReadWindowPixels(size, size);
	EXPECT_TRUE(image.Is(4, 4, 255, 0, 0));
	EXPECT_TRUE(image.Is(12, 4, 0, 0, 255)) << "the higher handle's batch is drawn last";
	EXPECT_TRUE(image.Is(4, 20, 255, 0, 0));
	// (28, 28) is outside every tile, past blue's x 24 and red's y 16 at that column.
	EXPECT_TRUE(image.Is(28, 28, 0, 0, 0));
	EXPECT_EQ(12u, renderer.GetVertexCount(red)) << "drawing does not empty the batches";
}
