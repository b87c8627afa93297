/*
 * Checks the tile system against a live GL context. Layers built from sprite-map tile sets fill
 * one renderer per layer, and the tests compare those renderers' vertex counts and the pixels read
 * back from the window. Solid tiles and the layer named "solid" become collision boxes, which the
 * point and position queries then use. Map and tile properties are read, converted and searched,
 * and misuse is matched against the report text a ReportRecorder catches. Each test gets a fresh
 * 64 x 64 context and a white 32 x 32 texture from the fixture.
 */
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_tile_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Quorvel::Graphics;
using namespace Quorvel::Game;
using Quorvel::Core::DynamicStructure;
using Quorvel::Math::Vector2;
using Quorvel::Math::Unstable::BoundingVolume;

namespace
{
	// Fills a width by height block with one colour and uploads it as a texture; the tests read
	// 0xFFFF0000 back as red and 0xFF00FF00 as green.
	TextureHandle MakeTexture(PixelSpace width, PixelSpace height, PixelColor color)
	{
		// Casting the first factor makes width * height be computed in size_t; 32 x 32 gives 1024
		// entries.
		const std::vector<PixelColor> pixels(static_cast<size_t>(width) * height, color);
		return theTextureManager.CreateTextureFromPixelData(pixels.data(), width, height);
	}

	// Smallest concrete Entity, of type "box", used only to carry bounding boxes into
	// ResolveEntityCollision.
	class BoxEntity : public Entity
	{
	public:
		BoxEntity(void) :
			Entity("box") {}
		virtual ~BoxEntity(void) {}
	};

	class TileSystemTest : public ::testing::Test
	{
	protected:
		// An ASSERT here ends the test before any texture is made when the context could not be
		// created.
		void SetUp(void) override
		{
			ASSERT_TRUE(mContext.IsValid());
			// 32 x 32 white, so MakeMap cuts it into exactly four 16 x 16 frames and every drawn
			// tile is white.
			mTexture = MakeTexture(32, 32, 0xFFFFFFFF);
		}

		// A 2 x 2 sprite map of 16 x 16 frames over a 32 x 32 texture: indices 0 to 3.
		SpriteMap MakeMap(const TextureHandle& texture) const { return SpriteMap(texture, 16, 16, 0, 0, 0, 0); }

		// Declared before mTexture, so the context is built first and, since members are destroyed
		// in reverse order, outlives the texture handle.
		GraphicsContext mContext{ 64, 64, GlTestContext::Kind::Core32 };
		TextureHandle mTexture;
	};
}

TEST_F(TileSystemTest, LayersDrawEveryCellThatHasATileAndATileSet)
{
	TileSystem tiles;
	tiles.AddTileSet("ground", MakeMap(mTexture), DynamicStructure());
	// Cells are filled row by row, so cells (0, 0), (1, 0), (0, 1) and (1, 1) get tile 0, tile 1,
	// no tile (0xFFFF) and tile 2.
	tiles.AddTileLayer("base", { 0, 1, 0xFFFF, 2 }, "ground", 2, 2);
	// Render refills the layer's batches, and GetLayerRenderer exposes them; with this one texture
	// every quad lands in the same batch.
	tiles.Render();
	const qvImplementation::TileSystemRenderer* renderer = tiles.GetLayerRenderer("base");
	ASSERT_NE(nullptr, renderer);
	EXPECT_EQ(18u, renderer->GetVertexCount(mTexture)) << "three quads: the empty cell draws nothing";

	// The per-cell form: a tile set index of 255 is a cell without a tile set, skipped everywhere.
	tiles.AddTileLayer("mixed", { 0, 1, 2, 3 }, std::vector<TileSetIndex>{ 0, 255, 0, 7 }, 2, 2);
	tiles.Render();
	EXPECT_EQ(12u, tiles.GetLayerRenderer("mixed")->GetVertexCount(mTexture));
	const std::vector<qvImplementation::Renderer::Vertex2D>* batch = tiles.GetLayerRenderer("mixed")->GetBatch(mTexture);
	// Vertex 6 opens the second quad, and a quad starts at its left-bottom corner. So cell (0, 1)
	// with 16-pixel frames gives x = 0 and y = 16 + 16 = 32.
	EXPECT_EQ(0.0f, (*batch)[6].x) << "the second drawn cell is column 0 of row 1";
	EXPECT_EQ(32.0f, (*batch)[6].y);

	ReportRecorder errors;
	// Arguments are layer, column, row, tile and tile set; with width 2 the columns run 0 to 1, so
	// column 2 is the first out of range.
	tiles.SetTile("base", 2, 0, 0xFFFF, 0);
	EXPECT_TRUE(errors.Saw("qvExternalError: The specified tile location (column) was out of bounds of the layer: \"base\"."));
	tiles.Render();
	EXPECT_EQ(18u, tiles.GetLayerRenderer("base")->GetVertexCount(mTexture)) << "column == width changes nothing";

	tiles.SetLayerVisible("mixed", false);
	// Empties cell (0, 0) of "base", leaving tiles 1 and 2: two quads, 12 vertices.
	tiles.SetTile("base", 0, 0, 0xFFFF, 255);
	tiles.Render();
	EXPECT_EQ(12u, tiles.GetLayerRenderer("base")->GetVertexCount(mTexture)) << "each render refills its layer";
	EXPECT_EQ(12u, tiles.GetLayerRenderer("mixed")->GetVertexCount(mTexture)) << "an invisible layer is left as it was";

	// After ClearMap a layer of a known name reuses its renderer.
	const qvImplementation::TileSystemRenderer* before = tiles.GetLayerRenderer("base");
	tiles.ClearMap();
	tiles.AddTileSet("ground", MakeMap(mTexture), DynamicStructure());
	tiles.AddTileLayer("base", { 3 }, "ground", 1, 1);
	EXPECT_EQ(before, tiles.GetLayerRenderer("base"));
}

TEST_F(TileSystemTest, LayersAreDrawnInTheOrderTheyWereAddedInTheGraphicsSpace)
{
	const TextureHandle red = MakeTexture(16, 16, 0xFFFF0000);
	const TextureHandle green = MakeTexture(16, 16, 0xFF00FF00);
	TileSystem tiles;
	tiles.AddTileSet("red", SpriteMap(red, 16, 16, 0, 0, 0, 0), DynamicStructure());
	// The green set cuts 8 x 8 frames, so "a_over" has 8-pixel cells while "z_under" has 16-pixel
	// ones; each layer's cell size follows its tile set.
	tiles.AddTileSet("green", SpriteMap(green, 8, 8, 0, 0, 0, 0), DynamicStructure());
	tiles.AddTileLayer("z_under", { 0, 0, 0, 0 }, "red", 2, 2);
	tiles.AddTileLayer("a_over", { 0, 0xFFFF, 0xFFFF, 0 }, "green", 2, 2);
	// Offsets the whole map. "z_under" then covers (10, 20) to (42, 52), and green cells (0, 0)
	// and (1, 1) cover (10, 20)-(18, 28) and (18, 28)-(26, 36).
	tiles.SetPosition(10.0f, 20.0f);

	mContext.ClearScreen(0.0f, 0.0f, 0.0f);
	// Drawing to the screen is bracketed by BeginRender2D and EndRender2D around Render.
	qvImplementation::Renderer::BeginRender2D();
	tiles.Render();
	qvImplementation::Renderer::EndRender2D();
	const PixelImage image = ReadWindowPixels(64, 64);
	EXPECT_TRUE(image.Is(12, 22, 0, 255, 0)) << "the later layer covers the earlier one, whatever the names";
	EXPECT_TRUE(image.Is(22, 30, 0, 255, 0)) << "8 x 8 cells: column 1 of row 1 starts at (8, 8)";
	// (22, 24) lies in green column 1 of row 0, an empty cell, so the red layer beneath shows.
	EXPECT_TRUE(image.Is(22, 24, 255, 0, 0));
	// (40, 50) is inside the red span up to (42, 52) and past every green cell.
	EXPECT_TRUE(image.Is(40, 50, 255, 0, 0));
	EXPECT_TRUE(image.Is(5, 5, 0, 0, 0)) << "the map moves with the graphic's position";
}

TEST_F(TileSystemTest, SolidTilesAndTheSolidLayerBecomeBoxes)
{
	TileSystem tiles;
	tiles.AddTileSet("ground", MakeMap(mTexture), DynamicStructure());
	// Tile 1 is solid and tile 2 carries solid = false. So of the floor's {0, 1, 2, 1}, only cells
	// (1, 0) and (1, 1) give boxes.
	tiles.SetTileProperty("ground", 1, "solid", true);
	tiles.SetTileProperty("ground", 2, "solid", false);
	tiles.AddTileLayer("floor", { 0, 1, 2, 1 }, "ground", 2, 2);
	tiles.AddTileLayer("solid", { 0, 0xFFFF, 3, 3 }, "ground", 2, 2);
	tiles.SetLayerVisible("solid", false);
	// This layer holds solid tile 1 in all four cells but is hidden. The expected count of 6
	// leaves no room for its boxes: the floor gives 2 and the solid layer 4.
	tiles.AddTileLayer("hidden", { 1, 1, 1, 1 }, "ground", 2, 2);
	tiles.SetLayerVisible("hidden", false);
	tiles.BuildCollision();
	EXPECT_EQ(6u, tiles.GetCollisionBoxCount()) << "two solid tiles of the floor, every cell of the invisible solid layer";

	const struct
	{
		Vector2 point;
		bool isSolid;
	} points[] = {
		{ { 20.0f, 4.0f }, true }, //floor (1, 0): tile 1
		{ { 4.0f, 20.0f }, true }, //solid layer (0, 1)
		{ { 20.0f, 20.0f }, true }, //floor (1, 1)
		{ { 4.0f, 4.0f }, true }, //solid layer (0, 0)
		{ { 40.0f, 4.0f }, false },
		{ { 20.0f, 40.0f }, false },
	};
	// Cells are 16 pixels, so (20, 4) is column 1 of row 0 and (40, 4) lies past the 32-pixel-wide
	// map.
	for (const auto& point : points)
	{
		EXPECT_EQ(point.isSolid, tiles.IsPointSolid(point.point)) << point.point.x << ", " << point.point.y;
	}

	// With no layers nothing is hit: ResolveCollision returns true and leaves the position at 5.
	TileSystem empty;
	Vector2 position(5.0f, 5.0f);
	EXPECT_TRUE(empty.ResolveCollision(Vector2(), position, BoundingVolume(4.0f, 4.0f)));
	EXPECT_EQ(5.0f, position.x);

	TileSystem wall;
	wall.AddTileSet("ground", MakeMap(mTexture), DynamicStructure());
	wall.AddTileLayer("solid", { 0 }, "ground", 1, 1);
	wall.BuildCollision();
	position = Vector2(18.0f, 8.0f);
	// The box spans 0 to 16, and an 8-wide volume centred at x 18 reaches back to 14. It is moved
	// until its left edge meets 16, which puts its centre at 20, and the call returns false.
	EXPECT_FALSE(wall.ResolveCollision(Vector2(), position, BoundingVolume(8.0f, 8.0f)));
	EXPECT_FLOAT_EQ(20.0f, position.x) << "pushed out of the box's right side";
	EXPECT_FLOAT_EQ(8.0f, position.y);

	BoxEntity entity;
	// The volume sits 2 to the right of the entity's position.
	entity.AddBoundingBox(Vector2(2.0f, 0.0f), 8.0f, 8.0f);
	EXPECT_FALSE(wall.ResolveEntityCollision(entity, Vector2(), Vector2(16.0f, 8.0f))) << "the record overlapped a box";
	EXPECT_FLOAT_EQ(18.0f, entity.GetPosition().x) << "volume centre moved to 20, less its offset";
	// At (40, 40) the volume is clear of the box, so the call answers true and the position is
	// kept as given.
	EXPECT_TRUE(wall.ResolveEntityCollision(entity, Vector2(), Vector2(40.0f, 40.0f)));
	EXPECT_FLOAT_EQ(40.0f, entity.GetPosition().x);
	BoxEntity bare;
	EXPECT_FALSE(wall.ResolveEntityCollision(bare, Vector2(), Vector2(3.0f, 4.0f))) << "no volumes: no record answered true";
	EXPECT_FLOAT_EQ(3.0f, bare.GetPosition().x);
}

TEST_F(TileSystemTest, PropertiesOfTheMapAndOfTilesAndTheirQueries)
{
	ReportRecorder errors;
	TileSystem tiles;
	// Tile-set properties are the third argument of AddTileSet.
	tiles.AddTileSet("ground", MakeMap(mTexture), DynamicStructure({ { "kind", DynamicStructure("outdoor") } }));
	tiles.SetMapProperties(DynamicStructure({ { "title", DynamicStructure("Meadow") }, { "gravity", DynamicStructure(12) },
		{ "big", DynamicStructure(int64_t(3000000000)) }, { "dark", DynamicStructure(true) } }));
	EXPECT_EQ("Meadow", tiles.GetMapPropertyAsString("title"));
	EXPECT_EQ(12, tiles.GetMapPropertyAsInteger("gravity"));
	EXPECT_EQ("12", tiles.GetMapPropertyAsString("gravity"));
	EXPECT_TRUE(tiles.GetMapPropertyAsBoolean("dark"));
	EXPECT_EQ("", tiles.GetMapPropertyAsString("missing"));
	EXPECT_TRUE(errors.Messages().empty());
	// 3000000000 does not fit a 32-bit int, so the read reports the range; the returned value is
	// not checked.
	tiles.GetMapPropertyAsInteger("big");
	EXPECT_TRUE(errors.Saw("qvDataError: TileSystem::MapProperty(\"big\") is Out of Range (Expected: -2147483648 <= _value(3000000000)_ <= 2147483647"));

	errors.Clear();
	tiles.SetTileProperty("ground", 1, "damage", 5);
	tiles.SetTileProperty("ground", 1, "name", std::string("lava"));
	tiles.SetTileProperty("ground", 2, "damage", 2);
	// Tile 3's damage is the string "5", used below to show that string and integer values compare
	// after conversion.
	tiles.SetTileProperty("ground", 3, "damage", std::string("5"));
	EXPECT_EQ(5, tiles.GetTilePropertyAsInteger("ground", 1, "damage"));
	EXPECT_EQ("lava", tiles.GetTilePropertyAsString("ground", 1, "name"));
	EXPECT_TRUE(tiles.GetTileProperties("ground", 0).IsNil());
	EXPECT_TRUE(errors.Messages().empty());

	// Cells are read row by row. "a_low" has tile 1 only at cell 2, column 0 of row 1, which with
	// 16-pixel cells gives left 0, top 16 and centre (8, 24).
	tiles.AddTileLayer("b_top", { 1, 2, 3, 0 }, "ground", 2, 2);
	tiles.AddTileLayer("a_low", { 0, 0, 1, 0 }, "ground", 2, 2);
	tiles.SetLayerVisible("b_top", false);

	// Four matches: three cells of "b_top" (tiles 1, 2 and 3) and one of "a_low"; cells with tile
	// 0 carry no damage.
	const std::vector<TileInformation> all = tiles.GetTilesWithProperty("damage", false);
	ASSERT_EQ(4u, all.size());
	EXPECT_EQ("a_low", all[0].layerName) << "layers in name order";
	EXPECT_EQ(1, all[0].row);
	EXPECT_EQ(0, all[0].column);
	EXPECT_EQ(1, all[0].tileIndex);
	EXPECT_EQ("ground", all[0].tileSetName);
	EXPECT_EQ(16.0f, all[0].top);
	EXPECT_EQ(0.0f, all[0].left);
	EXPECT_EQ(8.0f, all[0].centerX);
	EXPECT_EQ(24.0f, all[0].centerY);
	EXPECT_EQ(16.0f, all[0].width);
	EXPECT_EQ(5, all[0].propertyValue.AsInteger());
	EXPECT_EQ("b_top", all[1].layerName);
	// "b_top" is hidden, so only the "a_low" cell remains.
	EXPECT_EQ(1u, tiles.GetTilesWithProperty("damage", true).size()) << "only the visible layer";
	// Tile 1 in each layer plus tile 3's "5" in "b_top" make 3.
	EXPECT_EQ(3u, tiles.GetTilesWithPropertyValue("damage", 5, false).size()) << "\"5\" equals 5 after conversion";
	EXPECT_EQ(1u, tiles.GetTilesWithPropertyValue("damage", std::string("2"), false).size());
	EXPECT_EQ(1u, tiles.GetTilesWithPropertyValue("name", std::string("lava"), true).size());

	// Tile 3 already has properties from SetTileProperty, so this call reports.
	tiles.SetTileProperties("ground", 3, DynamicStructure({ { "damage", DynamicStructure(9) } }));
	EXPECT_TRUE(errors.Saw("qvExternalError: The properties have already been set for Tile(3) in TileSet \"ground\"."));
	EXPECT_EQ(9, tiles.GetTilePropertyAsInteger("ground", 3, "damage")) << "replaced all the same";
}

TEST_F(TileSystemTest, MisuseIsReportedAndChangesNothing)
{
	ReportRecorder errors;
	TileSystem tiles;
	tiles.AddTileSet("ground", MakeMap(mTexture), DynamicStructure());
	tiles.AddTileLayer("base", { 0, 1, 2, 3 }, "ground", 2, 2);

	// Each case is one call and the report it must raise; the lambdas capture tiles and errors by
	// reference. The two calls naming the absent "water" set are checked separately: one for the
	// report about the name, the other for the report about the tile set index.
	const struct
	{
		std::function<void(void)> call;
		const char* report;
	} cases[] = {
		{ [&] { tiles.AddTileSet("ground", MakeMap(mTexture), DynamicStructure()); },
			"qvExternalError: A TileSet with the name \"ground\" has already been added to system." },
		{ [&] { tiles.AddTileLayer("base", { 0 }, "ground", 1, 1); },
			"qvExternalError: A TileLayer with the name \"base\" has already been added to system." },
		{ [&] { tiles.AddTileLayer("other", { 0 }, "water", 1, 1); },
			"qvExternalError: A TileSet with the name \"water\" does not exist in the TileSystem." },
		{ [&] { tiles.AddTileLayer("other2", { 0 }, "water", 1, 1); }, "qvInternalError: TileSet Index is out of bounds." },
		{ [&] { tiles.SetLayerVisible("nothing", false); }, "qvExternalError: A TileLayer with the name \"nothing\" was not found in the system." },
		{ [&] { tiles.SetTile("nothing", 0, 0, 1, 0); }, "qvExternalError: A TileLayer with the name \"nothing\" was not found in the system." },
		{ [&] { tiles.SetTile("base", 2, 0, 3, 0); }, "qvExternalError: The specified tile location (column) was out of bounds of the layer: \"base\"." },
		{ [&] { tiles.SetTile("base", 0, 2, 3, 0); }, "qvExternalError: The specified tile location (row) was out of bounds of the layer: \"base\"." },
		{ [&] { tiles.SetTileProperties("water", 0, DynamicStructure()); },
			"qvExternalError: A TileSet with the name \"water\" was not found in the system." },
		{ [&] { tiles.SetTileProperty("water", 0, "a", 1); }, "qvExternalError: A TileSet with the name \"water\" was not found in the TileSystem." },
		{ [&] { tiles.GetTileProperties("water", 0); }, "qvExternalError: A TileSet with the name \"water\" was not found in the TileSystem." },
	};
	// Clearing before each call keeps a report from an earlier case from satisfying a later one.
	for (const auto& testCase : cases)
	{
		errors.Clear();
		testCase.call();
		EXPECT_TRUE(errors.Saw(testCase.report)) << testCase.report;
	}

	// Where the reports return: the second "base" replaced the first and is listed twice; out-of-bounds
	// calls changed no cell.
	tiles.Render();
	// The replacing "base" is 1 x 1 and holds tile 0, one quad, so 6 vertices.
	EXPECT_EQ(6u, tiles.GetLayerRenderer("base")->GetVertexCount(mTexture));
}
