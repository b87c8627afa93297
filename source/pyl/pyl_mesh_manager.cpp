/*
 * Keeps meshes in a reference-counted cache and watches the files of named meshes for hot reload.
 * Every creation path ends in AddMesh, which gives back the existing handle, with one more
 * reference, when the name is already cached. DestroyMesh undoes one reference, and the last one
 * frees the mesh, forgets it as the bound mesh and frees its slot. A flag set only by the global
 * instance's constructor and cleared by its destructor lets MeshReference tell at exit whether the
 * manager can still take references back.
 */
#include "pyl/pyl_mesh_manager.h"

#include "quorvel/core/qv_error.h"

#include <utility>

namespace
{
	bool theIsGlobalManagerInService = false; //constant-initialised, so valid before and after every global
}

Pyrelith::MeshManager Pyrelith::theMeshManager;

bool pylImplementation::IsMeshManagerInService(void)
{
	return theIsGlobalManagerInService;
}

Pyrelith::MeshManager::MeshManager(void) :
	mCache(),
	mFileWatcher(),
	mBoundMesh()
{
	// Only the global instance sets the flag, so a local MeshManager never claims that the global
	// one is in service.
	if (this == &theMeshManager)
	{
		theIsGlobalManagerInService = true;
	}
}

// The meshes still cached at exit stay with the process: their GL buffers may have gone with the context, and the
// list of live meshes their destructors leave is a static that may already be gone.
Pyrelith::MeshManager::~MeshManager(void)
{
	if (this == &theMeshManager)
	{
		theIsGlobalManagerInService = false;
	}
	mCache.ForEachResource([](MeshPointer& mesh, const MeshHandle&) { mesh.release(); });
}

bool Pyrelith::MeshManager::IsValidMesh(const MeshHandle& handle) const
{
	return mCache.IsValidHandle(handle);
}

Pyrelith::MeshHandle Pyrelith::MeshManager::CreateMeshFromFile(const std::string& filepath)
{
	// The cache is checked before loading, so a second request for a cached path reads no file and
	// gives the caller a new reference to the same mesh.
	const MeshHandle cached = mCache.GetResourceHandle(filepath);
	if (true == cached.IsValid())
	{
		mCache.IncrementReferenceOf(cached);
		return cached;
	}

	MeshPointer mesh = pylImplementation::LoadMeshFromFile(filepath);
	if (nullptr == mesh)
	{
		qv_error("pylError: Could not create mesh from file \"%s\".", filepath.c_str());
		return MeshHandle();
	}
	// The path becomes the mesh's name, which AddMesh uses both as the cache key and as the file
	// to watch.
	mesh->SetName(filepath);
	return AddMesh(std::move(mesh));
}

Pyrelith::MeshHandle Pyrelith::MeshManager::CreateMeshFromData(const std::vector<MeshVertex>& vertices,
	const std::vector<uint32_t>& faceIndices, const uint8_t& flags)
{
	MeshPointer mesh = pylImplementation::MeshImplementation::CreateFromData(vertices, faceIndices, flags);
	if (nullptr == mesh)
	{
		qv_error("pylError: Could not create mesh from data.");
		return MeshHandle();
	}
	return AddMesh(std::move(mesh));
}

Pyrelith::MeshHandle Pyrelith::MeshManager::CreateMeshFromData(const std::vector<Quorvel::Math::Vector3>* positions,
	const std::vector<Quorvel::Math::Vector3>* normals, const std::vector<Quorvel::Math::Vector2>* textureCoordinates,
	const std::vector<uint32_t>* colors, const std::vector<uint32_t>* faceIndices)
{
	MeshPointer mesh =
		pylImplementation::MeshImplementation::CreateFromData(positions, normals, textureCoordinates, colors, faceIndices);
	if (nullptr == mesh)
	{
		qv_error("pylError: Could not create mesh from data.");
		return MeshHandle();
	}
	return AddMesh(std::move(mesh));
}

Pyrelith::MeshHandle Pyrelith::MeshManager::AddMesh(MeshPointer mesh)
{
	// The name is copied because the mesh itself is moved into the cache at the end.
	const std::string name = mesh->GetName();
	if (false == name.empty())
	{
		const MeshHandle cached = mCache.GetResourceHandle(name);
		if (true == mCache.IsValidHandle(cached))
		{
			// The cached mesh stands for the file; the new copy is not needed.
			mCache.IncrementReferenceOf(cached);
			return cached;
		}
	}

	// A mesh with an empty name skips both the lookup and the watch, so each one gets its own slot
	// and handle.
	if (false == name.empty())
	{
		mFileWatcher.WatchFile(name);
	}
	return mCache.CreateResource(std::move(mesh), name);
}

Pyrelith::MeshHandle Pyrelith::MeshManager::IncrementMeshReference(const MeshHandle& handle)
{
	if (false == mCache.IsValidHandle(handle))
	{
		qv_error("pylExternalError: The meshHandle must be a valid mesh handle.");
		// The invalid handle comes back unchanged, so callers such as the MeshReference
		// constructor must check validity themselves.
		return handle;
	}
	mCache.IncrementReferenceOf(handle);
	return handle;
}

void Pyrelith::MeshManager::DestroyMesh(const MeshHandle& handle)
{
	if (false == mCache.IsValidHandle(handle))
	{
		qv_error("pylError: Attempting to get a mesh that does not exist! Invalid Handle.");
		return;
	}
	// DecrementReferenceOf yields false while references remain; only the drop of the last
	// reference goes on to free the mesh.
	if (false == mCache.DecrementReferenceOf(handle))
	{
		return;
	}

	MeshPointer& mesh = mCache.GetResource(handle);
	if (nullptr == mesh)
	{
		qv_error("pylError: Should never have a nullptr mesh, was a mesh deleted more than once?");
	}
	// The mesh is freed here so that a freed slot holds none, as the cache's rule asks.
	mesh.reset();
	// Forgetting the bound handle keeps BindMesh from skipping a later bind because a handle
	// matches the stale record.
	if (mBoundMesh == handle)
	{
		mBoundMesh = MeshHandle();
	}
	mCache.DestroyResource(handle);
}

pylImplementation::MeshImplementation* Pyrelith::MeshManager::GetMesh(const MeshHandle& handle)
{
	if (false == mCache.IsValidHandle(handle))
	{
		qv_error("pylError: Attempting to get a mesh that does not exist! Invalid Handle.");
		return nullptr;
	}
	pylImplementation::MeshImplementation* mesh = mCache.GetResource(handle).get();
	qv_error_if(nullptr == mesh, "pylError: Should never have a nullptr mesh, was a mesh deleted more than once?");
	return mesh;
}

void Pyrelith::MeshManager::RenderMesh(const MeshHandle& handle)
{
	pylImplementation::MeshImplementation* mesh = GetMesh(handle);
	if (nullptr != mesh)
	{
		mesh->Render();
	}
}

void Pyrelith::MeshManager::RenderMeshInstanced(const MeshHandle& handle, uint32_t instanceCount)
{
	pylImplementation::MeshImplementation* mesh = GetMesh(handle);
	if (nullptr != mesh)
	{
		mesh->RenderInstanced(instanceCount);
	}
}

void Pyrelith::MeshManager::BindMesh(const MeshHandle& handle)
{
	// Binding the handle already bound is skipped. The record is updated before the lookup, so a
	// handle that names no live mesh is still recorded as bound after GetMesh reports it.
	if (handle == mBoundMesh)
	{
		return;
	}
	mBoundMesh = handle;
	if (false == handle.IsValid())
	{
		pylImplementation::MeshImplementation::UnbindMeshBuffers();
		return;
	}
	pylImplementation::MeshImplementation* mesh = GetMesh(handle);
	if (nullptr != mesh)
	{
		mesh->BindBuffers();
	}
}

void Pyrelith::MeshManager::ReloadChangedMeshes(void)
{
	for (const std::string& path : mFileWatcher.GetChangedFiles())
	{
		// Only paths still in the cache are reloaded; a watched file whose last reference has gone
		// is skipped.
		const MeshHandle handle = mCache.GetResourceHandle(path);
		if (false == mCache.IsValidHandle(handle))
		{
			continue;
		}
		MeshPointer reloaded = pylImplementation::LoadMeshFromFile(path);
		if (nullptr == reloaded)
		{
			continue;
		}
		MeshPointer& slot = mCache.GetResource(handle);
		// The reloaded mesh takes the slot's name, so the cache key and later reloads still match
		// it.
		reloaded->SetName(slot->GetName());
		// Replacing the pointer in the slot destroys the old mesh but keeps the handle and its
		// reference count, so every holder draws the new mesh.
		slot = std::move(reloaded);
	}
}

size_t Pyrelith::MeshManager::ReloadAllMeshes(void)
{
	qv_error("pylInternalError: This method is not yet implemented, do it now!");
	return 0;
}

void Pyrelith::MeshManager::CreateGraphicsContext(void)
{
	// Walks the implementation's list of live meshes rather than the cache.
	pylImplementation::ForEachLiveMesh([](pylImplementation::MeshImplementation& mesh) { mesh.CreateBuffers(); });
}

void Pyrelith::MeshManager::DestroyGraphicsContext(void)
{
	pylImplementation::ForEachLiveMesh([](pylImplementation::MeshImplementation& mesh) { mesh.DestroyBuffers(); });
}
