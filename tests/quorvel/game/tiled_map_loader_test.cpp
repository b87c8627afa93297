/*
 * Loads Tiled JSON maps into a TileSystem and checks the outcome. The fixture map is drawn and
 * compared cell by cell, and its properties, solid cells and object-layer entities are read back.
 * Global tile ids are split into tile set and tile index, and copies of the fixture, each broken
 * in one field, are matched to their reports. A ReportRecorder catches the reports while loading
 * carries on, so a read still returns true when reports are raised. The entity factory records
 * every name it is asked for and makes only Walkers.
 */
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include "quorvel/game/extensions/tiled_map_loader.h"
#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_manager.h"
#include "quorvel/core/qv_json_parser.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace Quorvel::Game;
using Quorvel::Core::DynamicStructure;
using Quorvel::Math::Vector2;

namespace
{
	// SKIDRIFT_SOURCE_DIR comes from the build; the trailing slash lets file names be appended
	// directly.
	const std::string kFixtureDirectory = std::string(SKIDRIFT_SOURCE_DIR) + "/tests/quorvel/game/fixtures/tile_map/";

	// Raised in Walker's constructor and lowered in its destructor, so a test can see when the
	// manager deletes what the factory made.
	int theWalkersAlive = 0;

	class Walker : public Entity
	{
	public:
		explicit Walker(const DynamicStructure& properties) :
			Entity("Walker"), speed(properties["speed"].AsInteger(true)) { ++theWalkersAlive; }
		virtual ~Walker(void) { --theWalkersAlive; }
		int64_t speed;
	};

	class WalkerFactory : public Unstable::EntityFactoryInterface
	{
	public:
		explicit WalkerFactory(EntityManager& manager) :
			EntityFactoryInterface(manager) {}
		// Records every name asked for, including those it answers with null, which is how the
		// tests see that only the walker object asked for an entity.
		Entity* CreateEntity(const std::string& entityName, const DynamicStructure& properties) override
		{
			requested.push_back(entityName);
			return ("Walker" == entityName) ? new Walker(properties) : nullptr;
		}
		std::vector<std::string> requested;
	};

	// Writes a captured image as a PNG under the build directory's artefacts folder, for looking
	// at after a run.
	void KeepArtefact(const PixelImage& image, const std::string& name)
	{
		const std::string directory = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts";
		// The result is ignored: when the folder already exists mkdir fails and writing goes on.
		mkdir(directory.c_str(), 0755);
		// stb's flip flag is global; 0 writes rows in the order they are stored in the image.
		stbi_flip_vertically_on_write(0);
		// Four bytes per RGBA pixel, so each row is width * 4 bytes.
		stbi_write_png((directory + "/" + name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
	}

	// The fixture map as a structure, to be broken one key at a time.
	DynamicStructure FixtureMap(void)
	{
		// Read afresh on each call, so every broken case starts from the unmodified fixture.
		return Quorvel::Core::LoadJsonFile(kFixtureDirectory + "map.json");
	}
}

TEST(TiledMap, FixtureMapLoadsDrawsAndAnswersItsProperties)
{
	const int width = 160;
	const int height = 96;
	// 160 x 96 is ten by six 16-pixel cells.
	GraphicsContext context(width, height, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder errors;
	EntityManager manager;
	WalkerFactory factory(manager);
	TileSystem tiles;
	// Given a factory, LoadTiledMap sends object-layer entities to it, and the manager the factory
	// was built on keeps them.
	ASSERT_TRUE(LoadTiledMap(tiles, factory, kFixtureDirectory + "map.json"));
	// The streamed message is evaluated only when the expectation fails, which is when Messages()
	// is non-empty, so [0] is reached only then.
	EXPECT_TRUE(errors.Messages().empty()) << errors.Messages()[0];

	context.ClearScreen(0.0f, 0.0f, 0.0f);
	qvImplementation::Renderer::BeginRender2D();
	tiles.Render();
	qvImplementation::Renderer::EndRender2D();
	const PixelImage image = ReadWindowPixels(width, height);
	KeepArtefact(image, "tile_map.png");

	// 16 x 16 cells: the wall runs along the top row and both side columns.
	const struct
	{
		int column, row, x, y;
		int red, green, blue;
		const char* what;
	} cells[] = {
		{ 4, 2, 8, 8, 60, 170, 60, "grass" },
		{ 6, 2, 8, 8, 40, 90, 220, "the pond" },
		{ 4, 0, 4, 4, 120, 120, 120, "the wall along the top" },
		{ 0, 3, 4, 4, 120, 120, 120, "the left wall" },
		{ 2, 5, 8, 8, 230, 210, 120, "sand" },
		{ 3, 1, 8, 8, 220, 30, 60, "a flower's centre" },
		{ 2, 4, 8, 4, 150, 90, 30, "the chest from the second tile set" },
		{ 2, 4, 8, 7, 250, 210, 40, "the chest's gold band" },
		{ 2, 4, 8, 14, 60, 170, 60, "grass under the chest's transparent edge" },
		{ 8, 4, 8, 8, 240, 110, 20, "lava from the first tile set on the decor layer" },
		{ 8, 2, 8, 8, 60, 170, 60, "the invisible night layer draws nothing" },
	};
	for (const auto& cell : cells)
	{
		// Each sample is the cell origin plus an offset: the chest sample (8, 4) in column 2 of
		// row 4 reads pixel (40, 68).
		EXPECT_TRUE(image.Is(cell.column * 16 + cell.x, cell.row * 16 + cell.y, cell.red, cell.green, cell.blue)) << cell.what;
	}

	EXPECT_EQ("Meadow", tiles.GetMapPropertyAsString("title"));
	EXPECT_EQ(12, tiles.GetMapPropertyAsInteger("gravity"));
	EXPECT_FALSE(tiles.GetMapPropertyAsBoolean("dark"));
	EXPECT_EQ(3, tiles.GetTilePropertyAsInteger("terrain", 1, "depth"));
	EXPECT_EQ("gold", tiles.GetTilePropertyAsString("items", 0, "loot"));

	const std::vector<TileInformation> loot = tiles.GetTilesWithProperty("loot", true);
	ASSERT_EQ(2u, loot.size());
	// Matches run in row order, so the row-1 "key" comes before the row-4 "gold"; only visible
	// layers are searched.
	EXPECT_EQ("key", loot[0].propertyValue.AsString()) << "row 1 comes before row 4";
	EXPECT_EQ(7, loot[0].column);
	EXPECT_EQ("items", loot[0].tileSetName);
	EXPECT_EQ("decor", loot[0].layerName);
	EXPECT_EQ(1u, tiles.GetTilesWithPropertyValue("loot", std::string("gold"), true).size());
	EXPECT_EQ(6u, tiles.GetTilesWithProperty("swim", true).size()) << "the pond's six cells";

	// 20 wall cells and the lava tile are solid; the night layer is invisible and its tiles are not solid.
	EXPECT_EQ(21u, tiles.GetCollisionBoxCount());
	// (8, 40) is column 0 of row 2, in the left wall; (136, 72) is the centre of the lava cell,
	// column 8 of row 4.
	EXPECT_TRUE(tiles.IsPointSolid(Vector2(8.0f, 40.0f)));
	EXPECT_TRUE(tiles.IsPointSolid(Vector2(8.0f * 16 + 8, 4.0f * 16 + 8)));
	// (40, 40) is column 2 of row 2, away from the walls and the lava.
	EXPECT_FALSE(tiles.IsPointSolid(Vector2(40.0f, 40.0f)));

	// The object layer: the walker is made where the object stands; the sign has no entity.
	ASSERT_EQ(std::vector<std::string>({ "Walker" }), factory.requested);
	const EntityManager::EntityList walkers = manager.GetEntitiesByType("Walker");
	ASSERT_EQ(1u, walkers.size());
	const Walker& walker = static_cast<const Walker&>(*walkers.front());
	// The walker sits at the object's coordinates, with the object's rotation of 90.
	EXPECT_EQ(40.0f, walker.GetPosition().x);
	EXPECT_EQ(56.0f, walker.GetPosition().y);
	EXPECT_EQ(90.0f, walker.GetRotation());
	EXPECT_EQ(4, walker.speed) << "the factory got the object's whole properties";
	EXPECT_TRUE(errors.Messages().empty());
}

TEST(TiledMap, MadeEntitiesBelongToTheManager)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	// The counter is shared across tests, so it is reset before counting here.
	theWalkersAlive = 0;
	{
		// Declared first, so destroyed last, after the factory and the tile system; the count is
		// read after the closing brace, when all three are gone.
		EntityManager manager;
		WalkerFactory factory(manager);
		TileSystem tiles;
		ASSERT_TRUE(LoadTiledMap(tiles, factory, kFixtureDirectory + "map.json"));
		EXPECT_EQ(1, theWalkersAlive);
	}
	EXPECT_EQ(0, theWalkersAlive) << "the manager deletes the entities it was given when it goes";
}

TEST(TiledMap, GlobalTileIdentifiersMapToTheirTileSets)
{
	// Tile sets paired with their first global id: "first" starts at 1 and "second" at 101.
	const std::vector<TiledTileSet> tileSets = { { "first", 1 }, { "second", 101 } };
	const struct
	{
		int gid;
		TileIndex tile;
		TileSetIndex tileSet;
	} cases[] = {
		{ 1, 0, 0 },
		{ 100, 99, 0 },
		{ 101, 0, 1 },
		{ 150, 49, 1 },
	};
	// Traced from the cases: a gid belongs to the set with the highest first id not above it, and
	// its tile index is the gid minus that first id. So 100 gives set 0, tile 99, and 150 gives
	// set 1, tile 150 - 101 = 49.
	ReportRecorder errors;
	for (const auto& testCase : cases)
	{
		EXPECT_EQ(testCase.tile, ToTileIndex(tileSets, testCase.gid)) << testCase.gid;
		EXPECT_EQ(testCase.tileSet, ToTileSetIndex(tileSets, testCase.gid)) << testCase.gid;
	}
	EXPECT_TRUE(errors.Messages().empty());

	const std::vector<TiledTileSet> oneSet = { { "only", 5 } };
	// A gid of 2 lies below the only set's first id of 5, and the call raises the bounds report.
	ToTileIndex(oneSet, 2);
	EXPECT_TRUE(errors.Saw("qvDataError: Expected Tiled map, tileset and tile index data to be within bounds 0 < index < max uint16."));
	errors.Clear();
	// With no tile sets the calls report and return 0xFFFF and 255, the values the tile system
	// treats as no tile and no tile set.
	EXPECT_EQ(0xFFFF, ToTileIndex({}, 3));
	EXPECT_EQ(255, ToTileSetIndex({}, 3));
	EXPECT_TRUE(errors.Saw("qvExternalError: Expected at least one tile set when loading a Tiled map."));
}

TEST(TiledMap, BrokenMapsGiveTheirReports)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const std::string path = kFixtureDirectory + "map.json";
	const char* const map = path.c_str();
	// Builds an expected text from a pattern with up to two %s. snprintf ignores the unused second
	// argument when the pattern has one, and output past 1023 characters would be cut.
	const auto format = [](const char* pattern, const std::string& first, const std::string& second = std::string()) {
		char text[1024];
		snprintf(text, sizeof(text), pattern, first.c_str(), second.c_str());
		return std::string(text);
	};

	// Each case changes one field of the fixture copy and names the report it must cause. As the
	// expected texts name them, layers 0, 1 and 2 are "ground", "walls" and "decor", layer 4 holds
	// the objects, and tile sets 0 and 1 are "terrain" and "items".
	const struct
	{
		std::function<void(DynamicStructure&)> breakIt;
		std::string report;
	} cases[] = {
		{ [](DynamicStructure& data) { data.SetMember("version", 2); }, format("qvDataError: Expected Tiled map \"%s\" to be \"version\" 1.", map) },
		{ [](DynamicStructure& data) { data.SetMember("renderorder", "left-up"); },
			format("qvDataError: Expected Tiled map \"%s\" to be saved with renderorder: \"%s\"", map, "right-down") },
		{ [](DynamicStructure& data) { data.SetMember("orientation", "isometric"); },
			format("qvDataError: Expected Tiled map \"%s\" to be saved with \"orientation\": \"%s\"", map, "orthogonal") },
		{ [](DynamicStructure& data) { data.SetMember("tilewidth", 0); },
			"qvDataError: \"tilewidth\" out of range on tilemap: " + path + " (Expected: 1 <= _value(0)_ <= 65535" },
		{ [](DynamicStructure& data) { data.SetMember("tileheight", 0); },
			format("qvDataError: Expected Tiled map \"%s\" to have non-zero \"tilewidth\" / \"tileheight\" fields.", map) },
		{ [](DynamicStructure& data) { data.SetMember("width", 70000); }, "qvDataError: \"width\" is out of range (Expected: 1 <= _value(70000)_ <= 65535" },
		{ [](DynamicStructure& data) { data.SetMember("height", -1); },
			"qvDataError: \"height\" is out of range (Expected _value(-1) to be greater than 0 for unsigned ranges." },
		{ [](DynamicStructure& data) { data.SetMember("layers", DynamicStructure()); },
			format("qvDataError: Expected Tiled map \"%s\" to have array field \"layers\" with at least one item.", map) },
		{ [](DynamicStructure& data) { data.SetMember("tilesets", 3); },
			format("qvDataError: Expected Tiled map \"%s\" to have array field \"tilesets\" with at least one item.", map) },
		{ [](DynamicStructure& data) { data.SetMember("properties", "sunny"); },
			format("qvDataError: Expected Tiled map \"%s\" field \"properties\" to be a structure.", map) },
		{ [](DynamicStructure& data) { data.GetMember("tilesets")[0].SetMember("name", ""); },
			format("qvDataError: Expected Tiled map \"%s\" tileset \"name\" field to contain a valid name.", map) },
		{ [](DynamicStructure& data) { data.GetMember("tilesets")[0].SetMember("margin", -1); },
			format("qvDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"margin\" to be within range of a PixelSpace value, 0 < value < max uint16.", map, "terrain") },
		{ [](DynamicStructure& data) { data.GetMember("tilesets")[0].SetMember("spacing", 70000); },
			format("qvDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"spacing\" to be within range of a PixelSpace value, 0 < value < max uint16.", map, "terrain") },
		{ [](DynamicStructure& data) { data.GetMember("tilesets")[1].SetMember("firstgid", 0); },
			format("qvDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"firstgid\" to be in range: 0 < id < max uint16", map, "items") },
		{ [](DynamicStructure& data) { data.GetMember("tilesets")[0].SetMember("tileheight", 65536); },
			format("qvDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"tileheight\" to be within range of a PixelSpace value, 0 < value < max uint16.", map, "terrain") },
		{ [](DynamicStructure& data) { data.GetMember("tilesets")[0].SetMember("properties", 1); },
			format("qvDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"properties\" to be a structure.", map, "terrain") },
		{ [](DynamicStructure& data) { data.GetMember("tilesets")[0].SetMember("image", "nowhere.png"); },
			format("qvDataError: Expected Tiled map  \"%s\" tileset \"%s\" field \"image\" to be a valid filepath relative to app or map file.", map, "terrain") },
		{ [](DynamicStructure& data) { data.GetMember("tilesets")[0].SetMember("tileproperties", "none"); },
			"qvDataError: Expected Tiled tileset \"terrain\" field \"tileproperties\" to be a structure if exists." },
		{ [](DynamicStructure& data) { data.GetMember("tilesets")[0].SetMember("tileproperties", DynamicStructure({ { "70000", DynamicStructure({ { "a", 1 } }) } })); },
			format("qvDataError: Expected Tiled map \"%s\" tileset \"%s\" tile properties to contain valid tile indices.", map, "terrain") },
		{ [](DynamicStructure& data) { data.GetMember("tilesets")[0].SetMember("spacing", 2); },
			"qvInternalError: Currently SpriteMap does not support spacing between the SpriteFrames." },
		{ [](DynamicStructure& data) { data.GetMember("layers")[0].SetMember("name", ""); },
			format("qvDataError: Expected Tiled map \"%s\" layer \"name\" field to contain a valid name.", map) },
		{ [](DynamicStructure& data) { data.GetMember("layers")[0].SetMember("width", 9); },
			format("qvInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"width\" to match the with all tile layers and maps.", map, "ground") },
		{ [](DynamicStructure& data) { data.GetMember("layers")[0].SetMember("height", 70000); },
			format("qvDataError: Expected Tiled map \"%s\" layer \"%s\" field \"height\" to be in range: 0 < height < 16bit uvalue.", map, "ground") },
		{ [](DynamicStructure& data) { data.GetMember("layers")[1].SetMember("x", 3); },
			format("qvInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"x\" to be 0 on all tile layers and maps.", map, "walls") },
		{ [](DynamicStructure& data) { data.GetMember("layers")[1].SetMember("y", -3); },
			format("qvInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"y\" to be 0 on all tile layers and maps.", map, "walls") },
		{ [](DynamicStructure& data) { data.GetMember("layers")[2].SetMember("opacity", 0.5f); },
			format("qvInternalError: Expected Tiled map \"%s\" layer \"%s\" to have \"opacity\" field set to 1.", map, "decor") },
		{ [](DynamicStructure& data) { data.GetMember("layers")[2].SetMember("data", "abc"); },
			format("qvDataError: Expected Tiled map \"%s\" layer \"%s\" to have an array field \"data\"", map, "decor") },
		{ [](DynamicStructure& data) { data.GetMember("layers")[2].GetMember("data").PushValue(DynamicStructure(0)); },
			format("qvDataError: Expected Tiled map \"%s\" layer \"%s\" \"data\" array to contain width * height elements.", map, "decor") },
		{ [](DynamicStructure& data) { data.GetMember("layers")[2].GetMember("data")[0] = DynamicStructure(int64_t(0x80000003)); },
			"qvDataError: TileIndex is out of range. (Expected: -2147483648 <= _value(2147483651)_ <= 2147483647" },
		{ [](DynamicStructure& data) { data.GetMember("layers")[4].GetMember("objects")[0].GetMember("properties").SetMember("entity", 5); },
			format("qvDataError: Tiled map \"%s\" contains object with property \"entity\" that is not a string.", map) },
		{ [](DynamicStructure& data) { data.GetMember("layers")[4].GetMember("objects")[1] = DynamicStructure(7); },
			format("qvDataError: Expected Tiled map \"%s\" to contain structures for each object in \"objects\" array.", map) },
	};
	// A fresh recorder, manager, factory and tile system for each case keep reports and loaded
	// content from carrying over to the next case.
	for (const auto& testCase : cases)
	{
		DynamicStructure data = FixtureMap();
		testCase.breakIt(data);
		ReportRecorder errors;
		EntityManager manager;
		WalkerFactory factory(manager);
		TileSystem tiles;
		EXPECT_TRUE(ReadTiledMapWithEntities(tiles, factory, data, path)) << "reading goes on where reports return: " << testCase.report;
		EXPECT_TRUE(errors.Saw(testCase.report)) << testCase.report << "\nfirst seen: "
												 << (errors.Messages().empty() ? std::string("none") : errors.Messages()[0]);
	}
}

TEST(TiledMap, UnreadableFilesAndReloads)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	TestSupport::ScopedTemporaryDirectory directory;
	ReportRecorder errors;
	TileSystem tiles;

	// Cut off mid-array, so the parser fails. LoadTiledMap still returns true, reporting the parse
	// failure and then the missing "layers".
	TestSupport::WriteWholeFile("broken.json", "{ \"version\": 1, \"layers\": [ ");
	EXPECT_TRUE(LoadTiledMap(tiles, "broken.json"));
	EXPECT_TRUE(errors.Saw("qvDataError: Was unable to load or parse the Tiled json file."));
	EXPECT_TRUE(errors.Saw("qvDataError: Expected Tiled map \"broken.json\" to have array field \"layers\" with at least one item."));
	// Nothing was loaded, so there are no collision boxes.
	EXPECT_EQ(0u, tiles.GetCollisionBoxCount());

	DynamicStructure data;
	TestSupport::WriteWholeFile("old.json", "{ \"version\": 2 }");
	errors.Clear();
	// LoadTiledJson, unlike LoadTiledMap, returns false on the version report.
	EXPECT_FALSE(LoadTiledJson("old.json", data));
	EXPECT_TRUE(errors.Saw("qvDataError: Expected Tiled map \"old.json\" to be \"version\" 1."));

	// A second map replaces the tile sets and layers; the first map's properties stay when the second has none.
	errors.Clear();
	ASSERT_TRUE(LoadTiledMap(tiles, kFixtureDirectory + "map.json"));
	DynamicStructure second = FixtureMap();
	// The second map has no "properties" member and keeps only its first layer, renamed "only".
	second.AsStructure().erase("properties");
	second.GetMember("layers").AsArray().resize(1);
	second.GetMember("layers")[0].SetMember("name", "only");
	TestSupport::WriteWholeFile(directory.GetPath() + "second.json", Quorvel::Core::ToJsonString(second, false));
	// The images are copied beside second.json, since tile set image paths are looked up relative
	// to the app or the map file.
	TestSupport::WriteWholeFile(directory.GetPath() + "tiles.png", TestSupport::ReadWholeFile(kFixtureDirectory + "tiles.png"));
	TestSupport::WriteWholeFile(directory.GetPath() + "items.png", TestSupport::ReadWholeFile(kFixtureDirectory + "items.png"));
	ASSERT_TRUE(LoadTiledMap(tiles, directory.GetPath() + "second.json"));
	EXPECT_TRUE(errors.Messages().empty()) << errors.Messages()[0];
	// The title comes from the first map, as the second map has no properties.
	EXPECT_EQ("Meadow", tiles.GetMapPropertyAsString("title"));
	EXPECT_EQ(0u, tiles.GetCollisionBoxCount()) << "the walls layer is gone";
	// "walls" was in the first map only; the failed lookup shows that the second load replaced the
	// layer list.
	tiles.SetLayerVisible("walls", false);
	EXPECT_TRUE(errors.Saw("qvExternalError: A TileLayer with the name \"walls\" was not found in the system."));
}
