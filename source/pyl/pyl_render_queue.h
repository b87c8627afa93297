#ifndef Pyrelith_RenderQueue_h
#define Pyrelith_RenderQueue_h

#include "pyl/pyl_graphic.h"
#include "pyl/pyl_renderer.h"

#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <vector>

namespace Pyrelith
{

	// Every visible graphic, drawn in batches: graphics that share mesh, material and program draw with GPU
	// instancing, 128 transforms per uniform block. Main thread only.
	class RenderQueue : public Quorvel::Core::Noncopyable
	{
	public:
		// The graphics per instanced block, and the block's size: 128 object-to-world matrices.
		static constexpr uint32_t kInstancesPerBlock = 128;
		static constexpr uint32_t kInstancedBlockBytes = kInstancesPerBlock * 64;
		// A program that declares the "ubInstancedRoutes" block (the shadow casters') gets, per instance of an
		// instanced draw, its transform's slot and its cascade: slot x instance multiplier + cascade, for up to
		// this many cascades per object.
		static constexpr uint32_t kMaximumCascades = 4;
		static constexpr uint32_t kInstancedRoutesBytes = kInstancesPerBlock * kMaximumCascades * 4;

		// Needs the renderer and a 3.2 context; the checks report, and a failed one leaves no buffer.
		RenderQueue(void);
		~RenderQueue(void);

		// No duplicate check: the graphic's visible flag keeps it unique.
		void AddGraphic(Graphic* graphic);
		// The last graphic takes the place of a removed one.
		void RemoveGraphic(Graphic* graphic);

		// While true no material is applied.
		void SetIgnoreMaterials(bool ignoreMaterials);
		// While valid, the batches of the bound program that can never fail its alpha test (vertex colours, the
		// material's tint and its albedo map multiply to an alpha of at least 0.25 everywhere) draw with this
		// program instead: the same program without the test. The invalid handle, the default, turns it off.
		void SetOpaqueBatchProgram(const ShaderHandle& program);
		// While set (by the shadow pass), one world-to-cascade matrix per cascade of the pass (the instance
		// multiplier's many, at most kMaximumCascades), read by every render call: an object of a routed batch
		// is drawn only into the cascades whose x/y rectangle its mesh's bounding sphere reaches, and not at all
		// when it reaches none. Depth along the cascade is never culled. Null, the default, draws every object
		// into every cascade. The matrices are not copied: they must outlive the render calls.
		void SetCasterCascades(const Quorvel::Math::Matrix4* worldToCascades);

		// Makes worldToView the renderer's view and draws every graphic, batched by (mesh, material, program):
		// the batches of the bound program near to far (by their nearest object, each batch's objects near to
		// far, equal depths in ascending handle order), then the graphics with a program of their own in ascending
		// handle order; each object is drawn as instanceMultiplier GPU instances (fewer in a routed batch while
		// caster cascades are set).
		void Render(const Quorvel::Math::Matrix4& worldToView, uint32_t instanceMultiplier);
		// Draws, one by one, the graphics whose flags hold every bit of flagMask.
		void RenderWithFlags(const Quorvel::Math::Matrix4& worldToView, uint32_t flagMask, uint32_t instanceMultiplier);

		const std::vector<Graphic*>& GetGraphics(void) const { return mGraphics; }
		uint32_t GetInstanceMultiplier(void) const { return mInstanceMultiplier; }

	private:
		void RenderBatch(const MeshHandle& mesh, const MaterialHandle& material, const ShaderHandle& shader,
			const std::vector<Quorvel::Math::Matrix4>& transforms);
		void ApplyMaterialOf(const MaterialHandle& material);
		bool IsOpaqueBatch(const MeshHandle& mesh, const MaterialHandle& material) const;
		uint32_t ReachedCascades(const Quorvel::Math::Matrix4& objectToWorld, const Quorvel::Math::Vector3& center,
			float radius) const;

		std::vector<Graphic*> mGraphics; //not owned, in insertion order
		uint32_t mInstanceMultiplier;
		bool mIgnoreMaterials;
		ShaderHandle mOpaqueBatchProgram;
		const Quorvel::Math::Matrix4* mCasterCascades; //not owned
	};

	// The one queue, created on the first call and destroyed at process exit.
	RenderQueue& GetRenderQueue(void);

} //namespace Pyrelith

#endif /* Pyrelith_RenderQueue_h */
