#ifndef Quorvel_TileSystem_h
#define Quorvel_TileSystem_h

#include "quorvel/game/implementation/qvi_tile_system_renderer.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_sprite_map.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/math/qv_vector.h"
#include "quorvel/math/unstable/qvu_bounding_volume.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorvel
{
	namespace Game
	{

		class Entity;

		// A frame of a tile set's sprite map, counted row by row; an index not below the map's count is an
		// empty cell (readers write 0xFFFF).
		typedef uint16_t TileIndex;
		// A tile set's position in the order the sets were added; 255 marks a cell without a tile set.
		typedef uint8_t TileSetIndex;

		struct TileSet
		{
			TileSet(const Graphics::SpriteMap& tileSpriteMap, const Core::DynamicStructure& properties) :
				spriteMap(tileSpriteMap),
				tileProperties(),
				tileSetProperties(properties)
			{
			}

			Graphics::SpriteMap spriteMap;
			std::map<TileIndex, Core::DynamicStructure> tileProperties;
			Core::DynamicStructure tileSetProperties;
		};

		struct TileLayer
		{
			uint16_t width = 0;
			uint16_t height = 0;
			std::vector<TileIndex> tiles; //width x height, row by row.
			// One index for the whole layer, or one per cell in the order of the tiles.
			std::vector<TileSetIndex> tileSetIndices;
			bool isVisible = true;
		};

		// One cell that answered a property query, in the tile system's own space.
		struct TileInformation
		{
			uint16_t row;
			uint16_t column;
			TileIndex tileIndex;
			std::string tileSetName;
			std::string layerName;
			float centerX;
			float centerY;
			float top;
			float left;
			float width;
			float height;
			Core::DynamicStructure propertyValue;
		};

		// A tile map as a graphic: tile sets, layers drawn in the order they were added, properties of the map
		// and of tiles, and collision boxes built from the solid tiles. Tiles are drawn in the graphic's own
		// space, so its position, scale and rotation move the whole map; collision and queries stay in the
		// map's space and do not follow them.
		class TileSystem : public Graphics::Graphic, public Core::Noncopyable
		{
		public:
			TileSystem(void);
			virtual ~TileSystem(void);

			// Removes every tile set and layer. Map properties, layer renderers and collision boxes stay.
			void ClearMap(void);
			void AddTileSet(const std::string& tileSetName, const Graphics::SpriteMap& spriteMap,
				const Core::DynamicStructure& tileSetProperties);
			// tiles holds width x height cells (and, in the second form, as many tile set indices).
			void AddTileLayer(const std::string& layerName, const std::vector<TileIndex>& tiles, const std::string& tileSetName,
				const uint16_t& width, const uint16_t& height);
			void AddTileLayer(const std::string& layerName, const std::vector<TileIndex>& tiles,
				const std::vector<TileSetIndex>& tileSetIndices, const uint16_t& width, const uint16_t& height);
			void SetLayerVisible(const std::string& layerName, bool visible);
			// A tile set index of 255 changes only the tile.
			void SetTile(const std::string& layerName, const uint16_t& column, const uint16_t& row, const TileIndex& tileIndex,
				const TileSetIndex& tileSetIndex);

			void SetMapProperties(const Core::DynamicStructure& properties);
			std::string GetMapPropertyAsString(const std::string& name) const;
			int GetMapPropertyAsInteger(const std::string& name) const;
			bool GetMapPropertyAsBoolean(const std::string& name) const;

			void SetTileProperties(const std::string& tileSetName, const TileIndex& tileIndex, const Core::DynamicStructure& properties);
			void SetTileProperty(const std::string& tileSetName, const TileIndex& tileIndex, const std::string& propertyName,
				const std::string& value);
			void SetTileProperty(const std::string& tileSetName, const TileIndex& tileIndex, const std::string& propertyName, int value);
			void SetTileProperty(const std::string& tileSetName, const TileIndex& tileIndex, const std::string& propertyName, bool value);
			// A missing tile set or a tile without properties answers a nil structure.
			const Core::DynamicStructure& GetTileProperties(const std::string& tileSetName, const TileIndex& tileIndex) const;
			std::string GetTilePropertyAsString(const std::string& tileSetName, const TileIndex& tileIndex,
				const std::string& propertyName) const;
			int GetTilePropertyAsInteger(const std::string& tileSetName, const TileIndex& tileIndex, const std::string& propertyName) const;
			bool GetTilePropertyAsBoolean(const std::string& tileSetName, const TileIndex& tileIndex,
				const std::string& propertyName) const;

			// Layers in name order, cells row by row.
			std::vector<TileInformation> GetTilesWithProperty(const std::string& propertyName, bool onlyVisibleLayers) const;
			std::vector<TileInformation> GetTilesWithPropertyValue(const std::string& propertyName, int value, bool onlyVisibleLayers) const;
			std::vector<TileInformation> GetTilesWithPropertyValue(const std::string& propertyName, const std::string& value,
				bool onlyVisibleLayers) const;
			std::vector<TileInformation> GetTilesWithPropertyValue(const std::string& propertyName, bool value,
				bool onlyVisibleLayers) const;

			// Boxes for every cell of a layer named "solid" and for tiles whose property "solid" is true on a
			// visible layer.
			void BuildCollision(void);
			// Moves position (the volume's centre) out of every box it overlaps; true when it overlapped none.
			bool ResolveCollision(const Math::Vector2& otherPosition, Math::Vector2& position,
				const Math::Unstable::BoundingVolume& volume) const;
			// Moves the entity, placed at position, out of the boxes through each of its bounding volumes.
			bool ResolveEntityCollision(Entity& entity, const Math::Vector2& otherPosition, const Math::Vector2& position) const;
			bool IsPointSolid(const Math::Vector2& point) const;

			size_t GetCollisionBoxCount(void) const;
			const qvImplementation::TileSystemRenderer* GetLayerRenderer(const std::string& layerName) const;

		protected:
			virtual void OnRender(void) override;

		private:
			typedef std::pair<Math::Unstable::BoundingVolume, Math::Vector2> CollisionBox;

			// Calls visit(column, row, tileIndex, tileSetName, tileSet) for every cell of the layer that has a
			// tile set, row by row.
			template<typename Visitor> void WalkCells(const TileLayer& layer, Visitor visit) const;
			void AddLayer(const std::string& layerName, const TileLayer& layer);
			std::vector<TileInformation> FindTiles(const std::string& propertyName, bool onlyVisibleLayers) const;

			std::map<std::string, TileLayer> mTileLayers;
			std::vector<std::string> mLayerOrder;
			std::vector<std::string> mTileSetOrder;
			std::map<std::string, TileSet> mTileSets;
			Core::DynamicStructure mMapProperties;
			std::map<std::string, std::unique_ptr<qvImplementation::TileSystemRenderer>> mLayerRenderers;
			std::unique_ptr<std::vector<CollisionBox>> mCollision;
		};

	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_TileSystem_h */
