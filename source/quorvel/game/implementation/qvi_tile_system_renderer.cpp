/*
 * Collects tile quads into vertex batches keyed by texture and draws them. AddTile derives the
 * lower-right corner from the frame's pixel size and passes both corners to AddQuad, which appends
 * six vertices to the batch of the frame's texture. RenderTiles binds each non-empty batch's
 * texture and draws it as a triangle list. ClearTiles empties the batches between fills, but a
 * texture's batch stays in the map once created.
 */
#include "quorvel/game/implementation/qvi_tile_system_renderer.h"

namespace
{
	// Opaque white: the vertex colour never tints a tile.
	const uint32_t kTileColor = 0xFFFFFFFF;
}

qvImplementation::TileSystemRenderer::TileSystemRenderer(void) :
	mBatches()
{
}

qvImplementation::TileSystemRenderer::~TileSystemRenderer(void)
{
	mBatches.clear();
}

void qvImplementation::TileSystemRenderer::AddTile(const Quorvel::Graphics::SpriteFrame& frame, const Quorvel::Math::Vector2& topLeft)
{
	const float width = static_cast<float>(static_cast<uint16_t>(frame.GetPixelWidth()));
	const float height = static_cast<float>(static_cast<uint16_t>(frame.GetPixelHeight()));
	// A 16 by 16 frame at (32, 0) gives corners (32, 0) and (48, 16).
	AddQuad(frame, topLeft, Quorvel::Math::Vector2(topLeft.x + width, topLeft.y + height));
}

void qvImplementation::TileSystemRenderer::AddQuad(const Quorvel::Graphics::SpriteFrame& frame, const Quorvel::Math::Vector2& topLeft,
	const Quorvel::Math::Vector2& bottomRight)
{
	const float left = topLeft.x;
	const float top = topLeft.y;
	const float right = bottomRight.x;
	const float bottom = bottomRight.y;
	const float uvLeft = frame.GetUVLeft();
	const float uvTop = frame.GetUVTop();
	const float uvRight = frame.GetUVRight();
	const float uvBottom = frame.GetUVBottom();

	// The map's operator[] creates an empty batch the first time a texture is seen, so no lookup
	// step is needed before appending.
	std::vector<Renderer::Vertex2D>& batch = mBatches[frame.texture];
	// Two triangles per quad, six vertices in all: (left,bottom)-(left,top)-(right,bottom), then
	// (left,top)-(right,top)-(right,bottom); the UVs follow the same corners, so the frame is not
	// flipped.
	batch.push_back({ left, bottom, kTileColor, uvLeft, uvBottom });
	batch.push_back({ left, top, kTileColor, uvLeft, uvTop });
	batch.push_back({ right, bottom, kTileColor, uvRight, uvBottom });
	batch.push_back({ left, top, kTileColor, uvLeft, uvTop });
	batch.push_back({ right, top, kTileColor, uvRight, uvTop });
	batch.push_back({ right, bottom, kTileColor, uvRight, uvBottom });
}

void qvImplementation::TileSystemRenderer::ClearTiles(void)
{
	for (auto& batch : mBatches)
	{
		// Only the vertices go; the texture's entry stays, so GetBatch then returns null for it
		// until it is refilled.
		batch.second.clear();
	}
}

void qvImplementation::TileSystemRenderer::RenderTiles(void)
{
	for (const auto& batch : mBatches)
	{
		if (true == batch.second.empty())
		{
			continue;
		}
		Quorvel::Graphics::theTextureManager.BindTexture(batch.first);
		// The count passed is vertices, not triangles: a batch of two tiles sends 12.
		Renderer::RenderPrimitives2D(Quorvel::Graphics::PrimitiveType::Triangles, batch.second.data(), batch.second.size());
	}
}

size_t qvImplementation::TileSystemRenderer::GetVertexCount(const Quorvel::Graphics::TextureHandle& texture) const
{
	const std::vector<Renderer::Vertex2D>* batch = GetBatch(texture);
	return (nullptr == batch) ? 0 : batch->size();
}

const std::vector<qvImplementation::Renderer::Vertex2D>* qvImplementation::TileSystemRenderer::GetBatch(
	const Quorvel::Graphics::TextureHandle& texture) const
{
	const auto found = mBatches.find(texture);
	// An entry that exists but is empty is reported the same as a missing one, so GetVertexCount
	// gives 0 for both.
	return (mBatches.end() == found || true == found->second.empty()) ? nullptr : &found->second;
}
