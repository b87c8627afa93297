#ifndef Quorvel_TileSystemRenderer_h
#define Quorvel_TileSystemRenderer_h

#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/math/qv_vector.h"

#include <map>
#include <vector>

namespace qvImplementation
{

	// Turns tiles into textured triangles batched by texture, and draws each batch with one call. Knows
	// nothing of layers or tile sets: it is handed frames and positions.
	class TileSystemRenderer : public Quorvel::Core::Noncopyable
	{
	public:
		TileSystemRenderer(void);
		virtual ~TileSystemRenderer(void);

		// A quad of the frame's size with its top-left corner at topLeft.
		void AddTile(const Quorvel::Graphics::SpriteFrame& frame, const Quorvel::Math::Vector2& topLeft);
		// The quad spanning the two corners, showing the whole frame.
		void AddQuad(const Quorvel::Graphics::SpriteFrame& frame, const Quorvel::Math::Vector2& topLeft,
			const Quorvel::Math::Vector2& bottomRight);
		void ClearTiles(void);
		// Batches in ascending texture-handle order; drawing does not empty them.
		void RenderTiles(void);

		// The vertices waiting for a texture (none when it has no batch).
		size_t GetVertexCount(const Quorvel::Graphics::TextureHandle& texture) const;
		const std::vector<Renderer::Vertex2D>* GetBatch(const Quorvel::Graphics::TextureHandle& texture) const;

	private:
		// A cleared batch keeps its storage, so refilling the same tiles every frame allocates nothing; an
		// empty batch is not drawn.
		std::map<Quorvel::Graphics::TextureHandle, std::vector<Renderer::Vertex2D>> mBatches;
	};

} //namespace qvImplementation

#endif /* Quorvel_TileSystemRenderer_h */
