#ifndef Pyrelith_Graphic_h
#define Pyrelith_Graphic_h

#include "pyl/pyl_material.h"
#include "pyl/pyl_mesh_manager.h"
#include "pyl/pyl_mesh_reference.h"
#include "pyl/pyl_shader_manager.h"

#include "quorvel/math/qv_matrix.h"

#include <cstdint>
#include <string>

namespace Pyrelith
{

	class RenderQueue;

	// Anything the engine draws as a mesh: a transform, a mesh, an optional program of its own, a material and
	// render flags. A graphic is a member of the process-wide render queue exactly while it is visible, from its
	// construction to its destruction; the queue draws it, never the owner. It must not outlive the queue, nor be
	// destroyed while the queue renders.
	class Graphic
	{
	public:
		// Visible, identity transform, no mesh, no program of its own, the default material, no flags.
		Graphic(void);
		// Drops its mesh reference and leaves the queue.
		~Graphic(void);

		// A copy would need a queue membership and a mesh reference of its own; nothing needs one.
		Graphic(const Graphic&) = delete;
		Graphic& operator=(const Graphic&) = delete;

		// Object-to-world.
		Quorvel::Math::Matrix4& GetTransform(void) { return mTransform; }
		const Quorvel::Math::Matrix4& GetTransform(void) const { return mTransform; }
		void SetTransform(const Quorvel::Math::Matrix4& transform);

		// The graphic owns one reference on its mesh while the handle is valid.
		void SetMesh(const std::string& path);
		void SetMesh(const MeshHandle& mesh);
		const MeshHandle& GetMesh(void) const { return mMesh.GetHandle(); }

		// The invalid handle draws with the program bound at render time, which lets the queue batch the graphic;
		// a valid one is drawn alone with that program. No reference is taken.
		void SetShader(const ShaderHandle& shader);
		const ShaderHandle& GetShader(void) const { return mShader; }

		// An invalid handle, or one beyond the material table, draws with the default material.
		void SetMaterial(const std::string& path);
		void SetMaterial(const MaterialHandle& material);
		const MaterialHandle& GetMaterial(void) const { return mMaterial; }

		// Showing a graphic again puts it at the end of the queue.
		void SetVisible(bool isVisible);
		bool IsVisible(void) const { return mIsVisible; }

		// True when every bit of the mask is set.
		bool HasRenderFlags(uint32_t mask) const;
		// Sets or clears the bits of the mask and returns the new flags.
		uint32_t SetRenderFlags(uint32_t mask, bool isOn);
		void AddRenderFlags(uint32_t mask);
		void RemoveRenderFlags(uint32_t mask);
		uint32_t GetRenderFlags(void) const { return mRenderFlags; }

	private:
		Quorvel::Math::Matrix4 mTransform;
		RenderQueue* mRenderQueue; //not owned: always the shared queue
		MeshReference mMesh;
		ShaderHandle mShader;
		MaterialHandle mMaterial;
		uint32_t mRenderFlags;
		bool mIsVisible;
	};

} //namespace Pyrelith

#endif /* Pyrelith_Graphic_h */
