#ifndef Skidrift_PylRenderTestSupport_h
#define Skidrift_PylRenderTestSupport_h

#include "pyl_shader_test_support.h"

#include "pyl/pyl_mesh_manager.h"
#include "pyl/implementation/pyl_render_queue_implementation.h"
#include "pyl/pyl_render_queue.h"
#include "pyl/pyl_shader_builtin_programs.h"
#include "pyl/pyl_shader_manager.h"

#include <vector>

// A window-sized core context with the render queue's transform buffer made in it, and the built-in programs
// when asked for. Everything is released again while the context is current, so tests can follow each other in
// one process.
class RenderQueueContext
{
public:
	RenderQueueContext(int width, int height, bool withBuiltInPrograms) :
		mContext(width, height, GlTestContext::Kind::Core32),
		mHasBuiltInPrograms(withBuiltInPrograms)
	{
		if (false == mContext.IsValid())
		{
			return;
		}
		Pyrelith::GetRenderQueue();
		if (0 == pylImplementation::GetInstancedTransformBuffer())
		{
			pylImplementation::CreateRenderQueueGraphicsContext();
		}
		if (true == mHasBuiltInPrograms)
		{
			Pyrelith::ShaderManager::LoadInternalShaders();
		}
	}

	~RenderQueueContext(void)
	{
		if (false == mContext.IsValid())
		{
			return;
		}
		Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle::InvalidHandle());
		for (const Pyrelith::MeshHandle& mesh : mMeshes)
		{
			Pyrelith::theMeshManager.DestroyMesh(mesh);
		}
		if (true == mHasBuiltInPrograms)
		{
			Pyrelith::BuiltInShaders::UnloadInternalShaders();
		}
		pylImplementation::DestroyRenderQueueGraphicsContext();
	}

	RenderQueueContext(const RenderQueueContext&) = delete;
	RenderQueueContext& operator=(const RenderQueueContext&) = delete;

	bool IsValid(void) const { return mContext.IsValid(); }
	GraphicsContext& GetContext(void) { return mContext; }

	// A mesh made from the vertices and indices, released with the context.
	Pyrelith::MeshHandle MakeMesh(const std::vector<Pyrelith::MeshVertex>& vertices, const std::vector<uint32_t>& indices)
	{
		const Pyrelith::MeshHandle mesh = Pyrelith::theMeshManager.CreateMeshFromData(vertices, indices,
			Pyrelith::MeshFlags::kPositions | Pyrelith::MeshFlags::kNormals | Pyrelith::MeshFlags::kColors |
				Pyrelith::MeshFlags::kTextureCoordinates);
		mMeshes.push_back(mesh);
		return mesh;
	}

	// One triangle in the z = 0 plane.
	Pyrelith::MeshHandle MakeTriangle(void)
	{
		return MakeMesh({ Vertex(-0.5f, -0.5f, 0.0f, 0, 0, 1), Vertex(0.5f, -0.5f, 0.0f, 0, 0, 1), Vertex(0.0f, 0.5f, 0.0f, 0, 0, 1) },
			{ 0, 1, 2 });
	}

	static Pyrelith::MeshVertex Vertex(float x, float y, float z, float nx, float ny, float nz, uint32_t color = 0xFFFFFFFF)
	{
		return Pyrelith::MeshVertex{ x, y, z, nx, ny, nz, color, 0.0f, 0.0f };
	}

private:
	GraphicsContext mContext;
	bool mHasBuiltInPrograms;
	std::vector<Pyrelith::MeshHandle> mMeshes;
};

#endif /* Skidrift_PylRenderTestSupport_h */
