// Tile-map files: any text fills a tile system, with the reader's reports for everything it cannot use, and
// makes the entities its objects name; the map is then drawn and its collision and property queries asked.
// Every tile set image is looked for in the working directory, which holds "cells.png"; an input naming an
// image with a directory part is skipped.

#include "fuzz_support.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/game/extensions/tiled_map_loader.h"
#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_manager.h"
#include "quorvel/game/qv_tile_system.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"

namespace
{
	class FuzzEntity : public Quorvel::Game::Entity
	{
	public:
		FuzzEntity(void) :
			Entity("fuzzed") { AddBoundingBox(Quorvel::Math::Vector2(1.0f, 2.0f), 6.0f, 6.0f); }
		virtual ~FuzzEntity(void) {}
	};

	class FuzzFactory : public Quorvel::Game::Unstable::EntityFactoryInterface
	{
	public:
		explicit FuzzFactory(Quorvel::Game::EntityManager& manager) :
			EntityFactoryInterface(manager) {}
		Quorvel::Game::Entity* CreateEntity(const std::string& entityName, const Quorvel::Core::DynamicStructure&) override
		{
			return (true == entityName.empty()) ? nullptr : new FuzzEntity();
		}
	};

	void PrepareGraphics(void)
	{
		if (true == FuzzSupport::PrepareGlContext("tiled_map"))
		{
			FuzzSupport::WriteCellsTexture(64, 32, 3);
		}
	}

	bool NamesOnlyConfinedImages(const Quorvel::Core::DynamicStructure& map)
	{
		if (false == map.IsStructure() || false == map["tilesets"].IsArray())
		{
			return true;
		}
		for (const Quorvel::Core::DynamicStructure& tileSet : map["tilesets"])
		{
			if (true == tileSet.IsStructure() && false == tileSet["image"].IsNil() &&
				false == FuzzSupport::IsConfinedName(tileSet["image"].AsString(true)))
			{
				return false;
			}
		}
		return true;
	}
}

// The GL context and the first draw take seconds under the sanitizers: done before fuzzing starts.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	FuzzSupport::Prepare();
	PrepareGraphics();
	FuzzSupport::DrawFirstQuad();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	PrepareGraphics();

	if (false == FuzzSupport::WriteJsonInput("map.json", FuzzSupport::Text(data, size), NamesOnlyConfinedImages))
	{
		return 0;
	}
	Quorvel::Game::EntityManager entities;
	FuzzFactory factory(entities);
	Quorvel::Game::TileSystem tiles;
	Quorvel::Game::LoadTiledMap(tiles, factory, "map.json");

	qvImplementation::Renderer::BeginRender2D();
	tiles.Render();
	qvImplementation::Renderer::EndRender2D();
	tiles.IsPointSolid(Quorvel::Math::Vector2(8.0f, 8.0f));
	tiles.GetTilesWithProperty("solid", false);
	tiles.GetMapPropertyAsInteger("gravity");
	for (Quorvel::Game::Entity* entity : entities.GetAllEntities())
	{
		tiles.ResolveEntityCollision(*entity, Quorvel::Math::Vector2(), entity->GetPosition());
	}
	return 0;
}
