#ifndef Quorvel_TiledMapLoader_h
#define Quorvel_TiledMapLoader_h

#include "quorvel/game/qv_tile_system.h"
#include "quorvel/game/unstable/qvu_entity_factory_interface.h"
#include "quorvel/core/qv_dynamic_structure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel
{
	namespace Game
	{

		// The reader's record of one tile set: its name and the first global tile identifier it holds.
		struct TiledTileSet
		{
			std::string name;
			uint16_t firstGid;
		};

		// Fills the tile system from a JSON tile-map file (format version 1, orthogonal, right-down): map
		// properties, tile sets with their images and tile properties, and tile layers; then builds the
		// collision boxes. What was in the tile system before is cleared, its map properties kept unless the
		// file has its own. Every check is reported; where reports return, reading goes on with the values as
		// read.
		bool LoadTiledMap(TileSystem& tileSystem, const std::string& mapFile);
		// Also makes an entity, through the factory, for every object whose properties name an "entity".
		bool LoadTiledMap(TileSystem& tileSystem, Unstable::EntityFactoryInterface& entityFactory, const std::string& mapFile);

		// Reads and parses the file and checks its version; text that does not parse leaves mapData nil.
		bool LoadTiledJson(const std::string& mapFile, Core::DynamicStructure& mapData);
		// mapFile names the map in reports and is where image paths are also looked for.
		bool ReadTiledMap(TileSystem& tileSystem, const Core::DynamicStructure& mapData, const std::string& mapFile);
		bool ReadTiledMapWithEntities(TileSystem& tileSystem, Unstable::EntityFactoryInterface& entityFactory,
			const Core::DynamicStructure& mapData, const std::string& mapFile);

		// The tile of a global tile identifier within its tile set, and that tile set's position.
		TileIndex ToTileIndex(const std::vector<TiledTileSet>& tileSets, int gid);
		TileSetIndex ToTileSetIndex(const std::vector<TiledTileSet>& tileSets, int gid);

	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_TiledMapLoader_h */
