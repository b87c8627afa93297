#ifndef Pyrelith_MeshManager_h
#define Pyrelith_MeshManager_h

#include "pyl/implementation/pyl_mesh_implementation.h"

#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/core/qv_resource_cache.h"
#include "quorvel/core/qv_resource_handle.h"
#include "quorvel/math/qv_vector.h"
#include "quorvel/system/qv_file_watcher.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pylImplementation
{
	struct MeshHandleSaver
	{
	};
}

namespace Pyrelith
{

	typedef Quorvel::Core::ResourceHandle<pylImplementation::MeshHandleSaver> MeshHandle;

	// Shares meshes between graphics. A mesh loaded from a file is cached under its path and reference-counted,
	// so every graphic showing that file draws one GPU copy; meshes made from data are never shared. One global
	// instance, theMeshManager; main thread only, with the GL context current.
	class MeshManager : public Quorvel::Core::Noncopyable
	{
	public:
		MeshManager(void);
		~MeshManager(void);

		// The invalid handle (after a report) when the file does not load.
		MeshHandle CreateMeshFromFile(const std::string& filepath);
		MeshHandle CreateMeshFromData(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& faceIndices,
			const uint8_t& flags);
		MeshHandle CreateMeshFromData(const std::vector<Quorvel::Math::Vector3>* positions,
			const std::vector<Quorvel::Math::Vector3>* normals, const std::vector<Quorvel::Math::Vector2>* textureCoordinates,
			const std::vector<uint32_t>* colors, const std::vector<uint32_t>* faceIndices);

		// Adds one reference and returns the same handle (an invalid one is reported and gains nothing).
		MeshHandle IncrementMeshReference(const MeshHandle& handle);
		// Drops one reference; the last one deletes the mesh and frees its slot. Holders that live in objects use
		// MeshReference, which drops its reference by itself.
		void DestroyMesh(const MeshHandle& handle);

		// Null (after a report) for a handle that names no live mesh.
		pylImplementation::MeshImplementation* GetMesh(const MeshHandle& handle);
		bool IsValidMesh(const MeshHandle& handle) const;

		void RenderMesh(const MeshHandle& handle);
		void RenderMeshInstanced(const MeshHandle& handle, uint32_t instanceCount);
		// Binds the mesh's buffers; the invalid handle unbinds.
		void BindMesh(const MeshHandle& handle);

		// Hot reload: a changed file is loaded again into the same handle; a file that no longer loads leaves the
		// old mesh in place.
		void ReloadChangedMeshes(void);
		// Meant to load every file mesh again whether or not its file changed, yielding how many were reloaded; not
		// built yet, so it reports, reloads nothing and yields 0. Nothing calls it.
		size_t ReloadAllMeshes(void);

		// Make or release the GPU buffers of every live mesh, for a change of GL context.
		void CreateGraphicsContext(void);
		void DestroyGraphicsContext(void);

	private:
		typedef std::unique_ptr<pylImplementation::MeshImplementation> MeshPointer;
		typedef Quorvel::Core::ResourceCache<MeshPointer, MeshHandle> MeshCache;

		// Takes the mesh; a mesh whose name is already cached adds a reference there instead (and the new copy goes).
		MeshHandle AddMesh(MeshPointer mesh);

		MeshCache mCache; //a live slot owns its mesh; a freed slot holds none
		Quorvel::System::FileWatcher mFileWatcher;
		MeshHandle mBoundMesh;
	};

	extern MeshManager theMeshManager;

} //namespace Pyrelith

#endif /* Pyrelith_MeshManager_h */
