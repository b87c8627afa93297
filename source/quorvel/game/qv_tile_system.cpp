/*
 * Keeps named tile sets (a sprite map plus per-tile properties) and named layers of tile indices,
 * and turns them into drawing, property queries and collision boxes. Every per-cell pass goes
 * through WalkCells, which resolves each cell's tile set through mTileSetOrder and the tile set
 * map and skips cells it cannot resolve. Drawing follows mLayerOrder, while queries and collision
 * follow the name order of mTileLayers. Collision boxes are a snapshot: BuildCollision must run
 * again after layers, tiles or tile properties change before ResolveCollision,
 * ResolveEntityCollision or IsPointSolid see the change.
 */
#include "quorvel/game/qv_tile_system.h"
#include "quorvel/game/qv_entity.h"
#include "quorvel/core/qv_error.h"

#include <algorithm>
#include <limits>

namespace
{
	// Matches the 255 that SetTile treats as keeping the cell's current tile set.
	const Quorvel::Game::TileSetIndex kNoTileSet = 255;
	// A layer with exactly this name is solid in every cell; on other layers a tile is solid when
	// its properties hold this member as true.
	const char* const kSolidLayerName = "solid";
	const char* const kSolidProperty = "solid";

	// Shared nil answer for GetTileProperties; a function-local static, so the returned reference
	// stays valid after the call.
	const Quorvel::Core::DynamicStructure& NilProperties(void)
	{
		static const Quorvel::Core::DynamicStructure theNilProperties;
		return theNilProperties;
	}
}

// With exactly one tile set index the whole layer uses it; otherwise cell n uses index n. The walk
// ends at width x height or at the end of tiles, whichever comes first, so a short tiles vector
// just yields fewer cells.
template<typename Visitor> void Quorvel::Game::TileSystem::WalkCells(const TileLayer& layer, Visitor visit) const
{
	const bool isSingleTileSet = (1 == layer.tileSetIndices.size());
	const size_t cellCount = static_cast<size_t>(layer.width) * layer.height;
	for (size_t cell = 0; cell < cellCount && cell < layer.tiles.size(); ++cell)
	{
		const size_t indexPosition = (true == isSingleTileSet) ? 0 : cell;
		// A per-cell layer with fewer indices than tiles leaves the remaining cells unvisited.
		if (indexPosition >= layer.tileSetIndices.size())
		{
			continue;
		}
		const TileSetIndex tileSetIndex = layer.tileSetIndices[indexPosition];
		// An index past the added tile sets, such as 255 when fewer sets exist, means the cell has
		// no tile set and is skipped.
		if (tileSetIndex >= mTileSetOrder.size())
		{
			continue;
		}
		const std::string& tileSetName = mTileSetOrder[tileSetIndex];
		const auto tileSet = mTileSets.find(tileSetName);
		if (mTileSets.end() == tileSet)
		{
			continue;
		}
		// Width 4, cell 9: column 9 % 4 = 1, row 9 / 4 = 2. A width of 0 makes cellCount 0, so the
		// division is never reached.
		const uint16_t column = static_cast<uint16_t>(cell % layer.width);
		const uint16_t row = static_cast<uint16_t>(cell / layer.width);
		visit(column, row, layer.tiles[cell], tileSetName, tileSet->second);
	}
}

// The collision list is allocated up front so ResolveCollision, IsPointSolid and
// GetCollisionBoxCount can dereference it directly.
Quorvel::Game::TileSystem::TileSystem(void) :
	Graphic(),
	mTileLayers(),
	mLayerOrder(),
	mTileSetOrder(),
	mTileSets(),
	mMapProperties(),
	mLayerRenderers(),
	mCollision(new std::vector<CollisionBox>())
{
}

Quorvel::Game::TileSystem::~TileSystem(void)
{
	ClearMap();
	mCollision.reset();
	mLayerRenderers.clear();
	mMapProperties.Clear();
}

void Quorvel::Game::TileSystem::ClearMap(void)
{
	mTileSets.clear();
	mTileSetOrder.clear();
	mTileLayers.clear();
	mLayerOrder.clear();
}

void Quorvel::Game::TileSystem::AddTileSet(const std::string& tileSetName, const Graphics::SpriteMap& spriteMap,
	const Core::DynamicStructure& tileSetProperties)
{
	const auto existing = mTileSets.find(tileSetName);
	if (mTileSets.end() != existing)
	{
		// A repeated name keeps its first sprite map and tile properties; only the set properties
		// are replaced.
		qv_error("qvExternalError: A TileSet with the name \"%s\" has already been added to system.", tileSetName.c_str());
		existing->second.tileSetProperties = tileSetProperties;
	}
	else
	{
		mTileSets.emplace(tileSetName, TileSet(spriteMap, tileSetProperties));
	}
	// Runs in both branches, so a repeated name takes another index; both indices resolve to the
	// same set by name.
	mTileSetOrder.push_back(tileSetName);
}

void Quorvel::Game::TileSystem::AddLayer(const std::string& layerName, const TileLayer& layer)
{
	// mTileLayers holds the data by name, while mLayerOrder records the add order that OnRender
	// draws in.
	mTileLayers[layerName] = layer;
	mLayerOrder.push_back(layerName);
	// A renderer is made once per layer name and survives ClearMap, so adding a layer with that
	// name again reuses it.
	if (mLayerRenderers.end() == mLayerRenderers.find(layerName))
	{
		mLayerRenderers.emplace(layerName, std::unique_ptr<qvImplementation::TileSystemRenderer>(new qvImplementation::TileSystemRenderer()));
	}
}

void Quorvel::Game::TileSystem::AddTileLayer(const std::string& layerName, const std::vector<TileIndex>& tiles,
	const std::string& tileSetName, const uint16_t& width, const uint16_t& height)
{
	qv_error_if(mTileLayers.end() != mTileLayers.find(layerName),
		"qvExternalError: A TileLayer with the name \"%s\" has already been added to system.", layerName.c_str());
	qv_error_if(mTileSets.end() == mTileSets.find(tileSetName), "qvExternalError: A TileSet with the name \"%s\" does not exist in the TileSystem.",
		tileSetName.c_str());
	// The layer stores the set's first position in mTileSetOrder; a name absent from the order
	// gives a position equal to its size, which the check below reports.
	const size_t position = static_cast<size_t>(std::find(mTileSetOrder.begin(), mTileSetOrder.end(), tileSetName) - mTileSetOrder.begin());
	const TileSetIndex tileSetIndex = static_cast<TileSetIndex>(position);
	qv_error_if(tileSetIndex >= mTileSetOrder.size(), "qvInternalError: TileSet Index is out of bounds.");

	TileLayer layer;
	layer.width = width;
	layer.height = height;
	layer.tiles = tiles;
	// A single index marks the whole layer as using this set (see WalkCells).
	layer.tileSetIndices.assign(1, tileSetIndex);
	AddLayer(layerName, layer);
}

void Quorvel::Game::TileSystem::AddTileLayer(const std::string& layerName, const std::vector<TileIndex>& tiles,
	const std::vector<TileSetIndex>& tileSetIndices, const uint16_t& width, const uint16_t& height)
{
	qv_error_if(mTileLayers.end() != mTileLayers.find(layerName),
		"qvExternalError: A TileLayer with the name \"%s\" has already been added to system.", layerName.c_str());
	TileLayer layer;
	layer.width = width;
	layer.height = height;
	layer.tiles = tiles;
	// Indices are stored unchecked; WalkCells skips cells whose index names no added set.
	layer.tileSetIndices = tileSetIndices;
	AddLayer(layerName, layer);
}

void Quorvel::Game::TileSystem::SetLayerVisible(const std::string& layerName, bool visible)
{
	const auto layer = mTileLayers.find(layerName);
	if (mTileLayers.end() == layer)
	{
		qv_error("qvExternalError: A TileLayer with the name \"%s\" was not found in the system.", layerName.c_str());
		return;
	}
	layer->second.isVisible = visible;
}

void Quorvel::Game::TileSystem::SetTile(const std::string& layerName, const uint16_t& column, const uint16_t& row,
	const TileIndex& tileIndex, const TileSetIndex& tileSetIndex)
{
	const auto found = mTileLayers.find(layerName);
	if (mTileLayers.end() == found)
	{
		qv_error("qvExternalError: A TileLayer with the name \"%s\" was not found in the system.", layerName.c_str());
		return;
	}
	TileLayer& layer = found->second;
	if (column >= layer.width)
	{
		qv_error("qvExternalError: The specified tile location (column) was out of bounds of the layer: \"%s\".", layerName.c_str());
		return;
	}
	if (row >= layer.height)
	{
		qv_error("qvExternalError: The specified tile location (row) was out of bounds of the layer: \"%s\".", layerName.c_str());
		return;
	}

	// Column 3, row 2 on a width-10 layer is cell 2 * 10 + 3 = 23.
	const size_t cell = static_cast<size_t>(row) * layer.width + column;
	//A layer built with fewer tiles than cells gains none here: writing past them would corrupt memory.
	if (cell < layer.tiles.size())
	{
		layer.tiles[cell] = tileIndex;
	}
	// A layer with a single tile set index keeps it, so the new index is ignored there, as is 255
	// on per-cell layers.
	if (kNoTileSet != tileSetIndex && layer.tileSetIndices.size() > 1 && cell < layer.tileSetIndices.size())
	{
		layer.tileSetIndices[cell] = tileSetIndex;
	}
}

void Quorvel::Game::TileSystem::SetMapProperties(const Core::DynamicStructure& properties)
{
	mMapProperties = properties;
}

std::string Quorvel::Game::TileSystem::GetMapPropertyAsString(const std::string& name) const
{
	return mMapProperties[name].AsString(true);
}

int Quorvel::Game::TileSystem::GetMapPropertyAsInteger(const std::string& name) const
{
	// The range spans all of int, so only stored values outside int are reported with this
	// message.
	return mMapProperties[name].AsRangedInteger<int>("qvDataError: TileSystem::MapProperty(\"" + name + "\") is Out of Range",
		std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), true);
}

bool Quorvel::Game::TileSystem::GetMapPropertyAsBoolean(const std::string& name) const
{
	return mMapProperties[name].AsBoolean(true);
}

void Quorvel::Game::TileSystem::SetTileProperties(const std::string& tileSetName, const TileIndex& tileIndex,
	const Core::DynamicStructure& properties)
{
	const auto tileSet = mTileSets.find(tileSetName);
	if (mTileSets.end() == tileSet)
	{
		qv_error("qvExternalError: A TileSet with the name \"%s\" was not found in the system.", tileSetName.c_str());
		return;
	}
	// An existing structure is reported and then replaced whole; SetTileProperty instead merges
	// one member.
	qv_error_if(tileSet->second.tileProperties.end() != tileSet->second.tileProperties.find(tileIndex),
		"qvExternalError: The properties have already been set for Tile(%d) in TileSet \"%s\".", static_cast<int>(tileIndex),
		tileSetName.c_str());
	tileSet->second.tileProperties[tileIndex] = properties;
}

namespace
{
	// operator[] creates an empty structure for a tile with no properties yet; members already set
	// on that tile stay.
	template<typename ValueType> void SetOneTileProperty(std::map<std::string, Quorvel::Game::TileSet>& tileSets,
		const std::string& tileSetName, const Quorvel::Game::TileIndex& tileIndex, const std::string& propertyName, const ValueType& value)
	{
		const auto tileSet = tileSets.find(tileSetName);
		if (tileSets.end() == tileSet)
		{
			qv_error("qvExternalError: A TileSet with the name \"%s\" was not found in the TileSystem.", tileSetName.c_str());
			return;
		}
		Quorvel::Core::DynamicStructure& properties = tileSet->second.tileProperties[tileIndex];
		properties.SetMember(propertyName, Quorvel::Core::DynamicStructure(value));
	}
}

void Quorvel::Game::TileSystem::SetTileProperty(const std::string& tileSetName, const TileIndex& tileIndex, const std::string& propertyName,
	const std::string& value)
{
	SetOneTileProperty(mTileSets, tileSetName, tileIndex, propertyName, value);
}

void Quorvel::Game::TileSystem::SetTileProperty(const std::string& tileSetName, const TileIndex& tileIndex, const std::string& propertyName,
	int value)
{
	SetOneTileProperty(mTileSets, tileSetName, tileIndex, propertyName, value);
}

void Quorvel::Game::TileSystem::SetTileProperty(const std::string& tileSetName, const TileIndex& tileIndex, const std::string& propertyName,
	bool value)
{
	SetOneTileProperty(mTileSets, tileSetName, tileIndex, propertyName, value);
}

const Quorvel::Core::DynamicStructure& Quorvel::Game::TileSystem::GetTileProperties(const std::string& tileSetName,
	const TileIndex& tileIndex) const
{
	const auto tileSet = mTileSets.find(tileSetName);
	if (mTileSets.end() == tileSet)
	{
		qv_error("qvExternalError: A TileSet with the name \"%s\" was not found in the TileSystem.", tileSetName.c_str());
		return NilProperties();
	}
	const auto properties = tileSet->second.tileProperties.find(tileIndex);
	// Tiles with no stored properties get the shared nil structure, so callers can index it
	// without a lookup of their own.
	return (tileSet->second.tileProperties.end() == properties) ? NilProperties() : properties->second;
}

std::string Quorvel::Game::TileSystem::GetTilePropertyAsString(const std::string& tileSetName, const TileIndex& tileIndex,
	const std::string& propertyName) const
{
	return GetTileProperties(tileSetName, tileIndex)[propertyName].AsString(true);
}

int Quorvel::Game::TileSystem::GetTilePropertyAsInteger(const std::string& tileSetName, const TileIndex& tileIndex,
	const std::string& propertyName) const
{
	return GetTileProperties(tileSetName, tileIndex)[propertyName].AsRangedInteger<int>("qvDataError: GetTilePropertyAsInteger, out of range.",
		std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), true);
}

bool Quorvel::Game::TileSystem::GetTilePropertyAsBoolean(const std::string& tileSetName, const TileIndex& tileIndex,
	const std::string& propertyName) const
{
	return GetTileProperties(tileSetName, tileIndex)[propertyName].AsBoolean(true);
}

std::vector<Quorvel::Game::TileInformation> Quorvel::Game::TileSystem::FindTiles(const std::string& propertyName,
	bool onlyVisibleLayers) const
{
	std::vector<TileInformation> found;
	// Walks layers by name, not in drawing order; that fixes the order of the results.
	for (const auto& layer : mTileLayers)
	{
		if (true == onlyVisibleLayers && false == layer.second.isVisible)
		{
			continue;
		}
		WalkCells(layer.second, [&](uint16_t column, uint16_t row, TileIndex tileIndex, const std::string& tileSetName, const TileSet& tileSet) {
			const auto properties = tileSet.tileProperties.find(tileIndex);
			if (tileSet.tileProperties.end() == properties)
			{
				return;
			}
			const Core::DynamicStructure& value = properties->second[propertyName];
			// A tile is listed whenever it has the member, whatever its value, including false or
			// 0.
			if (true == value.IsNil())
			{
				return;
			}
			const int frameWidth = tileSet.spriteMap.GetFrameWidth();
			const int frameHeight = tileSet.spriteMap.GetFrameHeight();
			TileInformation information;
			information.row = row;
			information.column = column;
			information.tileIndex = tileIndex;
			information.tileSetName = tileSetName;
			information.layerName = layer.first;
			// Map-space pixels: column 3 with 16-pixel frames gives left 48 and centerX 56.
			information.top = static_cast<float>(row * frameHeight);
			information.left = static_cast<float>(column * frameWidth);
			information.width = static_cast<float>(frameWidth);
			information.height = static_cast<float>(frameHeight);
			information.centerX = information.left + information.width / 2.0f;
			information.centerY = information.top + information.height / 2.0f;
			information.propertyValue = value;
			found.push_back(information);
		});
	}
	return found;
}

std::vector<Quorvel::Game::TileInformation> Quorvel::Game::TileSystem::GetTilesWithProperty(const std::string& propertyName,
	bool onlyVisibleLayers) const
{
	return FindTiles(propertyName, onlyVisibleLayers);
}

std::vector<Quorvel::Game::TileInformation> Quorvel::Game::TileSystem::GetTilesWithPropertyValue(const std::string& propertyName, int value,
	bool onlyVisibleLayers) const
{
	// Filters the full result list, keeping entries whose value converts to an equal integer.
	std::vector<TileInformation> found = FindTiles(propertyName, onlyVisibleLayers);
	found.erase(std::remove_if(found.begin(), found.end(), [value](const TileInformation& information) {
		return information.propertyValue.AsInteger(true) != static_cast<int64_t>(value);
	}),
		found.end());
	return found;
}

std::vector<Quorvel::Game::TileInformation> Quorvel::Game::TileSystem::GetTilesWithPropertyValue(const std::string& propertyName,
	const std::string& value, bool onlyVisibleLayers) const
{
	std::vector<TileInformation> found = FindTiles(propertyName, onlyVisibleLayers);
	found.erase(std::remove_if(found.begin(), found.end(), [&value](const TileInformation& information) {
		return information.propertyValue.AsString(true) != value;
	}),
		found.end());
	return found;
}

std::vector<Quorvel::Game::TileInformation> Quorvel::Game::TileSystem::GetTilesWithPropertyValue(const std::string& propertyName, bool value,
	bool onlyVisibleLayers) const
{
	std::vector<TileInformation> found = FindTiles(propertyName, onlyVisibleLayers);
	found.erase(std::remove_if(found.begin(), found.end(), [value](const TileInformation& information) {
		return information.propertyValue.AsBoolean(true) != value;
	}),
		found.end());
	return found;
}

void Quorvel::Game::TileSystem::BuildCollision(void)
{
	if (nullptr == mCollision)
	{
		qv_error("qvInternalError: Expected collision information to always be valid.");
		return;
	}
	mCollision->clear();

	for (const auto& layer : mTileLayers)
	{
		// The name match is exact; a layer named "solid" counts even when hidden, every other
		// layer only when visible.
		const bool isSolidLayer = (kSolidLayerName == layer.first);
		if (false == isSolidLayer && false == layer.second.isVisible)
		{
			continue;
		}
		WalkCells(layer.second, [&](uint16_t column, uint16_t row, TileIndex tileIndex, const std::string&, const TileSet& tileSet) {
			// On the solid layer every resolved cell gets a box, whatever its tile index, empty
			// indices included.
			bool isSolid = isSolidLayer;
			const auto properties = tileSet.tileProperties.find(tileIndex);
			if (false == isSolid && tileSet.tileProperties.end() != properties)
			{
				const Core::DynamicStructure& solid = properties->second[kSolidProperty];
				// A present member that converts to true marks the tile solid; a missing member
				// leaves it open.
				isSolid = (false == solid.IsNil() && true == solid.AsBoolean(true));
			}
			if (false == isSolid)
			{
				return;
			}
			const int frameWidth = tileSet.spriteMap.GetFrameWidth();
			const int frameHeight = tileSet.spriteMap.GetFrameHeight();
			// Box centre for column 2, row 1 with 32x32 frames: (2*32 + 16, 1*32 + 16) = (80, 48).
			const Math::Vector2 center(static_cast<float>(column * frameWidth) + static_cast<float>(frameWidth) / 2.0f,
				static_cast<float>(row * frameHeight) + static_cast<float>(frameHeight) / 2.0f);
			mCollision->push_back(CollisionBox(Math::Unstable::BoundingVolume(static_cast<float>(frameWidth),
												   static_cast<float>(frameHeight)),
				center));
		});
	}
}

bool Quorvel::Game::TileSystem::ResolveCollision(const Math::Vector2& otherPosition, Math::Vector2& position,
	const Math::Unstable::BoundingVolume& volume) const
{
	bool isClear = true;
	// Boxes are checked in build order and each push moves position before the next test, so later
	// boxes see the corrected position.
	for (const CollisionBox& box : *mCollision)
	{
		if (true == volume.Intersects(position, box.first, box.second))
		{
			volume.ResolveCollision(position, box.first, box.second);
			isClear = false;
		}
	}
	return isClear;
}

bool Quorvel::Game::TileSystem::ResolveEntityCollision(Entity& entity, const Math::Vector2& otherPosition, const Math::Vector2& position) const
{
	Math::Vector2 resolved = position;
	bool anyResult = false;
	for (const Entity::BoundingVolumeRecord& record : entity.mBoundingVolumes)
	{
		// Each volume is tested at the position carried from the previous volume plus its offset;
		// after the push the offset is removed again, so one volume's correction moves every
		// volume after it.
		Math::Vector2 center = resolved + record.mOffset;
		const bool result = ResolveCollision(record.mOffset + otherPosition, center, record.mVolume);
		resolved = center - record.mOffset;
		anyResult = anyResult || result;
	}
	// The entity is set even when nothing overlapped, to the given position unchanged.
	entity.SetPosition(resolved);
	return anyResult;
}

bool Quorvel::Game::TileSystem::IsPointSolid(const Math::Vector2& point) const
{
	// Stops at the first box containing the point; an empty list answers false.
	for (const CollisionBox& box : *mCollision)
	{
		if (true == box.first.ContainsPoint(box.second, point))
		{
			return true;
		}
	}
	return false;
}

size_t Quorvel::Game::TileSystem::GetCollisionBoxCount(void) const
{
	return mCollision->size();
}

const qvImplementation::TileSystemRenderer* Quorvel::Game::TileSystem::GetLayerRenderer(const std::string& layerName) const
{
	const auto found = mLayerRenderers.find(layerName);
	// Null for a name never added as a layer.
	return (mLayerRenderers.end() == found) ? nullptr : found->second.get();
}

void Quorvel::Game::TileSystem::OnRender(void)
{
	// Draws in the order layers were added, not by name.
	for (const std::string& layerName : mLayerOrder)
	{
		const auto layer = mTileLayers.find(layerName);
		if (mTileLayers.end() == layer)
		{
			qv_error("qvExternalError: A TileLayer with the name \"%s\" was not found in the system.", layerName.c_str());
			continue;
		}
		if (false == layer->second.isVisible)
		{
			continue;
		}

		// AddLayer made a renderer for every layer name, so this lookup finds an existing one.
		qvImplementation::TileSystemRenderer& renderer = *mLayerRenderers[layerName];
		// The renderer's tile list is rebuilt every frame, so tile and visibility changes show
		// without extra calls.
		renderer.ClearTiles();
		WalkCells(layer->second, [&renderer](uint16_t column, uint16_t row, TileIndex tileIndex, const std::string&, const TileSet& tileSet) {
			// Indices past the sprite map's frames, such as 0xFFFF for an empty cell, draw
			// nothing.
			if (tileIndex >= tileSet.spriteMap.GetIndexCount())
			{
				return;
			}
			const int frameWidth = tileSet.spriteMap.GetFrameWidth();
			const int frameHeight = tileSet.spriteMap.GetFrameHeight();
			// Positions are each cell's top-left corner in map pixels, in the graphic's own space.
			renderer.AddTile(tileSet.spriteMap.GetSpriteFrame(static_cast<size_t>(tileIndex)),
				Math::Vector2(static_cast<float>(column * frameWidth), static_cast<float>(row * frameHeight)));
		});
		renderer.RenderTiles();
	}
}
