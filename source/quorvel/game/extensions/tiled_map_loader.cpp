/*
 * Reads a JSON tile map into a TileSystem. LoadTiledMap clears the system, LoadTiledJson parses
 * the file and checks its version, and ReadTiledMap validates the map, sets its properties and
 * reads every tile set in file order into a vector of name and firstGid records. It then reads
 * every tile layer, turning each global id into a tile index and a tile-set position through that
 * vector, and builds collision last. ReadTiledMapWithEntities also walks each layer's "objects"
 * and creates entities through the factory. Failed checks are reported through qv_error; where a
 * report returns control, reading goes on unless the code returns explicitly.
 */
#include "quorvel/game/extensions/tiled_map_loader.h"
#include "quorvel/game/qv_entity.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_sprite_map.h"
#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/core/qv_string.h"

#include <cmath>
#include <exception>
#include <limits>

namespace
{
	using Quorvel::Core::DynamicStructure;

	// Cells whose gid is 0 keep these two markers for "no tile" and "no tile set".
	const Quorvel::Game::TileIndex kEmptyTile = 0xFFFF;
	const Quorvel::Game::TileSetIndex kNoTileSet = 255;

	bool IsNonEmptyArray(const DynamicStructure& value)
	{
		return true == value.IsArray() && value.ArraySize() > 0;
	}

	// A whole-number key of the file, checked against [minimum, maximum].
	int64_t ReadChecked(const DynamicStructure& object, const char* key, int64_t minimum, int64_t maximum, bool& isInRange)
	{
		// Reports nothing itself: it overwrites isInRange on every call, so callers can reuse one
		// flag and must test it straight after each read.
		const int64_t value = object[key].AsInteger(true);
		isInRange = (value >= minimum && value <= maximum);
		return value;
	}

	uint16_t ReadMapSize(const DynamicStructure& mapData, const char* key, const std::string& errorMessage)
	{
		// Values outside 1..65535 are reported with the given message.
		return mapData[key].AsRangedInteger<uint16_t>(errorMessage, 1, 0xFFFF, true);
	}

	// Map-level checks; answers the map's size in cells.
	void CheckMap(const DynamicStructure& mapData, const std::string& mapFile, uint16_t& mapWidth, uint16_t& mapHeight)
	{
		const char* const path = mapFile.c_str();
		// The version is checked again because ReadTiledMap can be given data that did not come
		// through LoadTiledJson.
		qv_error_if(1 != mapData.GetMember("version").AsInteger(true), "qvDataError: Expected Tiled map \"%s\" to be \"version\" 1.", path);
		qv_error_if("right-down" != mapData["renderorder"].AsString(true),
			"qvDataError: Expected Tiled map \"%s\" to be saved with renderorder: \"%s\"", path, "right-down");
		qv_error_if("orthogonal" != mapData["orientation"].AsString(true),
			"qvDataError: Expected Tiled map \"%s\" to be saved with \"orientation\": \"%s\"", path, "orthogonal");

		// The map's tile size is only checked; sprites are cut with each tile set's own size.
		const uint16_t tileWidth = ReadMapSize(mapData, "tilewidth", "qvDataError: \"tilewidth\" out of range on tilemap: " + mapFile);
		const uint16_t tileHeight = ReadMapSize(mapData, "tileheight", "qvDataError: \"tileheight\" out of range on tilemap: " + mapFile);
		qv_error_if(0 == tileWidth || 0 == tileHeight,
			"qvDataError: Expected Tiled map \"%s\" to have non-zero \"tilewidth\" / \"tileheight\" fields.", path);

		// These outputs fix the size every tile layer must match.
		mapWidth = ReadMapSize(mapData, "width", "qvDataError: \"width\" is out of range");
		mapHeight = ReadMapSize(mapData, "height", "qvDataError: \"height\" is out of range");
		qv_error_if(0 == mapWidth || 0 == mapHeight,
			"qvDataError: Expected Tiled map \"%s\" to have non-zero \"width\" / \"height\" map size fields.", path);

		qv_error_if(false == IsNonEmptyArray(mapData["layers"]),
			"qvDataError: Expected Tiled map \"%s\" to have array field \"layers\" with at least one item.", path);
		qv_error_if(false == IsNonEmptyArray(mapData["tilesets"]),
			"qvDataError: Expected Tiled map \"%s\" to have array field \"tilesets\" with at least one item.", path);
		// Properties may be absent (nil) or a structure; any other kind is reported.
		const DynamicStructure& properties = mapData["properties"];
		qv_error_if(false == properties.IsNil() && false == properties.IsStructure(),
			"qvDataError: Expected Tiled map \"%s\" field \"properties\" to be a structure.", path);
	}

	void ReadTileSet(Quorvel::Game::TileSystem& tileSystem, const DynamicStructure& tileSetData, const std::string& mapFile,
		std::vector<Quorvel::Game::TiledTileSet>& tileSets)
	{
		const char* const path = mapFile.c_str();
		const std::string name = tileSetData["name"].AsString(true);
		qv_error_if(true == name.empty(), "qvDataError: Expected Tiled map \"%s\" tileset \"name\" field to contain a valid name.", path);

		const char* const pixelSpaceMessage = "qvDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"%s\" to be within range of a "
											  "PixelSpace value, 0 < value < max uint16.";
		// Shared by all five reads below; each ReadChecked call resets it.
		bool isInRange = true;
		const int64_t margin = ReadChecked(tileSetData, "margin", 0, 0xFFFF, isInRange);
		qv_error_if(false == isInRange, pixelSpaceMessage, path, name.c_str(), "margin");
		const int64_t spacing = ReadChecked(tileSetData, "spacing", 0, 0xFFFF, isInRange);
		qv_error_if(false == isInRange, pixelSpaceMessage, path, name.c_str(), "spacing");
		// The lower bound is 1 because gid 0 marks an empty cell.
		const int64_t firstGid = ReadChecked(tileSetData, "firstgid", 1, 0xFFFF, isInRange);
		qv_error_if(false == isInRange, "qvDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"firstgid\" to be in range: 0 < id < max uint16",
			path, name.c_str());
		const int64_t tileWidth = ReadChecked(tileSetData, "tilewidth", 0, 0xFFFF, isInRange);
		qv_error_if(false == isInRange, pixelSpaceMessage, path, name.c_str(), "tilewidth");
		const int64_t tileHeight = ReadChecked(tileSetData, "tileheight", 0, 0xFFFF, isInRange);
		qv_error_if(false == isInRange, pixelSpaceMessage, path, name.c_str(), "tileheight");

		const DynamicStructure& properties = tileSetData["properties"];
		qv_error_if(false == properties.IsNil() && false == properties.IsStructure(),
			"qvDataError: Expected Tiled map \"%s\" tileset \"%s\" field \"properties\" to be a structure.", path, name.c_str());

		// The image path is resolved against the map file, and an empty result is reported.
		const std::string imagePath = Quorvel::Core::ResolveFilePath(mapFile, tileSetData["image"].AsString(true));
		qv_error_if(true == imagePath.empty(), "qvDataError: Expected Tiled map  \"%s\" tileset \"%s\" field \"image\" to be a valid filepath "
											   "relative to app or map file.",
			path, name.c_str());

		const DynamicStructure& tileProperties = tileSetData["tileproperties"];
		qv_error_if(false == tileProperties.IsNil() && false == tileProperties.IsStructure(),
			"qvDataError: Expected Tiled tileset \"%s\" field \"tileproperties\" to be a structure if exists.", name.c_str());

		const Quorvel::Graphics::TextureHandle texture = Quorvel::Graphics::theTextureManager.CreateTextureFromFile(imagePath);
		// Spacing and margin each serve both axes, so with 16 x 16 tiles, spacing 2 and margin 1,
		// both directions use a 2-pixel gap and a 1-pixel border.
		const Quorvel::Graphics::SpriteMap spriteMap(texture, static_cast<uint16_t>(tileWidth), static_cast<uint16_t>(tileHeight),
			static_cast<uint16_t>(spacing), static_cast<uint16_t>(spacing), static_cast<uint16_t>(margin), static_cast<uint16_t>(margin));
		// The set is added before any tile properties, because those are attached to it by name.
		tileSystem.AddTileSet(name, spriteMap, properties);

		if (true == tileProperties.IsStructure())
		{
			for (auto member = tileProperties.StructureBegin(); member != tileProperties.StructureEnd(); ++member)
			{
				// Keys are tile indices written as text, so "12" sets the properties of tile 12 in
				// this set.
				const int index = Quorvel::Core::FromString<int>(member->first);
				qv_error_if(index < 0 || index > 0xFFFF,
					"qvDataError: Expected Tiled map \"%s\" tileset \"%s\" tile properties to contain valid tile indices.", path, name.c_str());
				tileSystem.SetTileProperties(name, static_cast<Quorvel::Game::TileIndex>(index), member->second);
			}
		}

		// Records are kept in file order; FindTileSet expects firstGid to grow along that order.
		tileSets.push_back({ name, static_cast<uint16_t>(firstGid) });
	}

	void ReadLayer(Quorvel::Game::TileSystem& tileSystem, const DynamicStructure& layerData, const std::string& mapFile, uint16_t mapWidth,
		uint16_t mapHeight, const std::vector<Quorvel::Game::TiledTileSet>& tileSets)
	{
		const char* const path = mapFile.c_str();
		const std::string name = layerData["name"].AsString(true);
		// The name is checked before the type, so every layer needs one, including layers that are
		// skipped.
		qv_error_if(true == name.empty(), "qvDataError: Expected Tiled map \"%s\" layer \"name\" field to contain a valid name.", path);
		// Non-tile layers are left to ReadTiledMapWithEntities, which reads their objects.
		if ("tilelayer" != layerData["type"].AsString(true))
		{
			return;
		}

		// Only the upper bound is checked here; the equality checks below tie the layer size to
		// the map size.
		const int64_t width = layerData["width"].AsInteger(true);
		const int64_t height = layerData["height"].AsInteger(true);
		qv_error_if(width > 0xFFFF, "qvDataError: Expected Tiled map \"%s\" layer \"%s\" field \"width\" to be in range: 0 < width < 16bit uvalue.",
			path, name.c_str());
		qv_error_if(height > 0xFFFF,
			"qvDataError: Expected Tiled map \"%s\" layer \"%s\" field \"height\" to be in range: 0 < height < 16bit uvalue.", path, name.c_str());
		qv_error_if(width != mapWidth, "qvInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"width\" to match the with all "
									   "tile layers and maps.",
			path, name.c_str());
		qv_error_if(height != mapHeight, "qvInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"height\" to match the with "
										 "all tile layers and maps.",
			path, name.c_str());
		qv_error_if(0 != layerData["x"].AsInteger(true), "qvInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"x\" to be 0 "
														 "on all tile layers and maps.",
			path, name.c_str());
		qv_error_if(0 != layerData["y"].AsInteger(true), "qvInternalError: Currently expecting Tiled map \"%s\" layer \"%s\" field \"y\" to be 0 "
														 "on all tile layers and maps.",
			path, name.c_str());
		// Opacity must be 1 within a small tolerance, since a float read may not give exactly 1.
		qv_error_if(std::fabs(layerData["opacity"].AsFloat(true) - 1.0f) > 0.00001f,
			"qvInternalError: Expected Tiled map \"%s\" layer \"%s\" to have \"opacity\" field set to 1.", path, name.c_str());
		const bool isVisible = layerData["visible"].AsBooleanWithDefault(true, true);

		const DynamicStructure& data = layerData["data"];
		if (false == data.IsArray())
		{
			qv_error("qvDataError: Expected Tiled map \"%s\" layer \"%s\" to have an array field \"data\"", path, name.c_str());
			return;
		}
		// The cast comes before the multiply, so 65535 x 65535 = 4,294,836,225 is computed in
		// size_t instead of overflowing a promoted int.
		const size_t cellCount = static_cast<size_t>(mapWidth) * mapHeight;
		if (data.ArraySize() != cellCount)
		{
			// The cells come from the file's own elements: a map that claims more cells than its data holds
			// must not make the reader build them.
			qv_error("qvDataError: Expected Tiled map \"%s\" layer \"%s\" \"data\" array to contain width * height elements.", path, name.c_str());
			return;
		}

		// Every cell starts empty, and only cells with a non-zero gid are overwritten.
		std::vector<Quorvel::Game::TileIndex> tiles(cellCount, kEmptyTile);
		std::vector<Quorvel::Game::TileSetIndex> tileSetIndices(cellCount, kNoTileSet);
		for (size_t cell = 0; cell < cellCount; ++cell)
		{
			const int gid = data[cell].AsRangedInteger<int32_t>("qvDataError: TileIndex is out of range.", std::numeric_limits<int32_t>::min(),
				std::numeric_limits<int32_t>::max(), true);
			if (0 != gid)
			{
				// With sets whose firstGid is 1 and 257, gid 300 falls in position 1 as tile 300 -
				// 257 = 43.
				tiles[cell] = Quorvel::Game::ToTileIndex(tileSets, gid);
				tileSetIndices[cell] = Quorvel::Game::ToTileSetIndex(tileSets, gid);
			}
		}
		tileSystem.AddTileLayer(name, tiles, tileSetIndices, mapWidth, mapHeight);
		// Visibility is set after the layer exists, using "visible" (true when absent).
		tileSystem.SetLayerVisible(name, isVisible);
	}

	// The position, in file order, of the tile set a gid belongs to.
	size_t FindTileSet(const std::vector<Quorvel::Game::TiledTileSet>& tileSets, int gid)
	{
		// The scan runs from the last set down to position 1, and position 0 is the fallback for
		// any lower gid. Callers reject an empty vector first, because size() - 1 would wrap; with
		// one set, the loop never runs.
		for (size_t position = tileSets.size() - 1; position >= 1; --position)
		{
			if (static_cast<int>(tileSets[position].firstGid) <= gid)
			{
				return position;
			}
		}
		return 0;
	}

	// Text that does not parse is reported as an unreadable map, not thrown out of the reader.
	DynamicStructure LoadMapJson(const std::string& mapFile)
	{
		// LoadJsonFile exceptions become a nil structure, which LoadTiledJson reports.
		try
		{
			return Quorvel::Core::LoadJsonFile(mapFile);
		}
		catch (const std::exception&)
		{
			return DynamicStructure();
		}
	}
}

Quorvel::Game::TileIndex Quorvel::Game::ToTileIndex(const std::vector<TiledTileSet>& tileSets, int gid)
{
	if (true == tileSets.empty())
	{
		qv_error("qvExternalError: Expected at least one tile set when loading a Tiled map.");
		return kEmptyTile;
	}
	// Unsigned arithmetic sends gids below the set's firstGid to huge values: gid -1 becomes
	// 4294967295 - 1. The bound check catches these, as it does gid 70000 with firstGid 1, which
	// gives 69999.
	const uint32_t index = static_cast<uint32_t>(gid) - static_cast<uint32_t>(tileSets[FindTileSet(tileSets, gid)].firstGid);
	qv_error_if(index >= 65536, "qvDataError: Expected Tiled map, tileset and tile index data to be within bounds 0 < index < max uint16.");
	return static_cast<TileIndex>(index);
}

Quorvel::Game::TileSetIndex Quorvel::Game::ToTileSetIndex(const std::vector<TiledTileSet>& tileSets, int gid)
{
	if (true == tileSets.empty())
	{
		qv_error("qvExternalError: Expected at least one tile set when loading a Tiled map.");
		return kNoTileSet;
	}
	const size_t position = FindTileSet(tileSets, gid);
	// A position must fit the 8-bit index, so a 257th tile set is reported.
	qv_error_if(position >= 256, "qvDataError: Expected Tiled map, tileset index data to be within bounds 0 < index < max uint8.");
	return static_cast<TileSetIndex>(position);
}

bool Quorvel::Game::LoadTiledJson(const std::string& mapFile, Core::DynamicStructure& mapData)
{
	mapData = LoadMapJson(mapFile);
	if (true == mapData.IsNil())
	{
		qv_error("qvDataError: Was unable to load or parse the Tiled json file.");
		return false;
	}
	// A missing version falls back to 0 and is rejected.
	if (1 != mapData["version"].AsIntegerWithDefault(0, true))
	{
		qv_error("qvDataError: Expected Tiled map \"%s\" to be \"version\" 1.", mapFile.c_str());
		return false;
	}
	return true;
}

bool Quorvel::Game::ReadTiledMap(TileSystem& tileSystem, const Core::DynamicStructure& mapData, const std::string& mapFile)
{
	uint16_t mapWidth = 0;
	uint16_t mapHeight = 0;
	// Fills the map size used to check every layer.
	CheckMap(mapData, mapFile, mapWidth, mapHeight);

	const DynamicStructure& properties = mapData["properties"];
	// When the file has no properties, the system's existing map properties are not replaced.
	if (false == properties.IsNil())
	{
		tileSystem.SetMapProperties(properties);
	}

	std::vector<TiledTileSet> tileSets;
	const DynamicStructure& tileSetList = mapData["tilesets"];
	// CheckMap only reports a non-array, so the type is tested again before iterating.
	if (true == tileSetList.IsArray())
	{
		for (const DynamicStructure& tileSetData : tileSetList)
		{
			// Tile sets are read before layers, because layers need the filled tileSets vector.
			ReadTileSet(tileSystem, tileSetData, mapFile, tileSets);
		}
	}

	const DynamicStructure& layers = mapData["layers"];
	if (true == layers.IsArray())
	{
		for (const DynamicStructure& layerData : layers)
		{
			ReadLayer(tileSystem, layerData, mapFile, mapWidth, mapHeight, tileSets);
		}
	}

	// Collision is built once, after all layers are in.
	tileSystem.BuildCollision();
	return true;
}

bool Quorvel::Game::ReadTiledMapWithEntities(TileSystem& tileSystem, Unstable::EntityFactoryInterface& entityFactory,
	const Core::DynamicStructure& mapData, const std::string& mapFile)
{
	// Tiles and tile sets come first; entities are added on top of the finished map.
	if (false == ReadTiledMap(tileSystem, mapData, mapFile))
	{
		return false;
	}

	const char* const path = mapFile.c_str();
	const DynamicStructure& layers = mapData["layers"];
	if (false == IsNonEmptyArray(layers))
	{
		qv_error("qvDataError: Expected Tiled map \"%s\" to have array field \"layers\" with at least one item.", path);
		return true;
	}

	for (const DynamicStructure& layerData : layers)
	{
		const DynamicStructure& objects = layerData["objects"];
		if (false == IsNonEmptyArray(objects))
		{
			continue;
		}
		for (const DynamicStructure& object : objects)
		{
			if (false == object.IsStructure())
			{
				qv_error("qvDataError: Expected Tiled map \"%s\" to contain structures for each object in \"objects\" array.", path);
				continue;
			}
			const DynamicStructure& objectProperties = object["properties"];
			// Objects without an "entity" property are skipped without a report.
			if (false == objectProperties.IsStructure() || true == objectProperties["entity"].IsNil())
			{
				continue;
			}
			const DynamicStructure& entityName = objectProperties["entity"];
			qv_error_if(false == entityName.IsString(), "qvDataError: Tiled map \"%s\" contains object with property \"entity\" that is not a string.",
				path);

			// A null result from the factory skips the object.
			Entity* entity = entityFactory.CreateAndAddEntity(entityName.AsString(true), objectProperties);
			if (nullptr == entity)
			{
				continue;
			}
			const Math::Vector2 center = Graphics::ScreenCenter();
			// A missing x or y falls back to the screen centre, a missing rotation to 0, and a
			// missing visible flag to true.
			entity->SetPosition(object["x"].AsFloatWithDefault(center.x, true), object["y"].AsFloatWithDefault(center.y, true));
			entity->SetRotation(object["rotation"].AsFloatWithDefault(0.0f, true));
			entity->SetVisible(object["visible"].AsBooleanWithDefault(true, true));
		}
	}
	return true;
}

bool Quorvel::Game::LoadTiledMap(TileSystem& tileSystem, const std::string& mapFile)
{
	tileSystem.ClearMap();
	DynamicStructure mapData;
	// A failed load leaves mapData nil; ReadTiledMap still runs, and its checks report what is
	// missing.
	LoadTiledJson(mapFile, mapData);
	return ReadTiledMap(tileSystem, mapData, mapFile);
}

bool Quorvel::Game::LoadTiledMap(TileSystem& tileSystem, Unstable::EntityFactoryInterface& entityFactory, const std::string& mapFile)
{
	tileSystem.ClearMap();
	DynamicStructure mapData;
	LoadTiledJson(mapFile, mapData);
	return ReadTiledMapWithEntities(tileSystem, entityFactory, mapData, mapFile);
}
