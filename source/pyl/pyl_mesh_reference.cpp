/*
 * Keeps MeshReference's rule of one counted reference per holder, built on theMeshManager's
 * IncrementMeshReference and DestroyMesh. A copy takes a new reference, a move hands over the
 * handle and empties the source, and every path that gives a reference up goes through Reset.
 */
#include "pyl/pyl_mesh_reference.h"

#include "pyl/implementation/pyl_mesh_implementation.h"

#include <utility>

Pyrelith::MeshReference::MeshReference(void) :
	mMesh()
{
}

Pyrelith::MeshReference::MeshReference(const MeshHandle& mesh) :
	mMesh()
{
	theMeshManager.IncrementMeshReference(mesh);
	// The manager returns even an invalid handle, so its validity is checked before it is held.
	if (true == theMeshManager.IsValidMesh(mesh))
	{
		mMesh = mesh;
	}
}

Pyrelith::MeshReference Pyrelith::MeshReference::Adopt(const MeshHandle& mesh)
{
	MeshReference reference;
	reference.mMesh = mesh;
	return reference;
}

Pyrelith::MeshReference::MeshReference(const MeshReference& other) :
	mMesh()
{
	// An empty source is copied without calling the manager, which would report the invalid
	// handle.
	if (true == other.mMesh.IsValid())
	{
		mMesh = theMeshManager.IncrementMeshReference(other.mMesh);
	}
}

Pyrelith::MeshReference::MeshReference(MeshReference&& other) noexcept :
	mMesh(other.mMesh)
{
	other.mMesh = MeshHandle();
}

Pyrelith::MeshReference& Pyrelith::MeshReference::operator=(const MeshReference& other)
{
	if (this != &other)
	{
		// The copy takes its new reference before the move drops the old one, so assigning a
		// reference to the same mesh never lets its count reach zero in between.
		MeshReference copy(other);
		*this = std::move(copy);
	}
	return *this;
}

Pyrelith::MeshReference& Pyrelith::MeshReference::operator=(MeshReference&& other) noexcept
{
	if (this != &other)
	{
		Reset();
		mMesh = other.mMesh;
		other.mMesh = MeshHandle();
	}
	return *this;
}

Pyrelith::MeshReference::~MeshReference(void)
{
	Reset();
}

void Pyrelith::MeshReference::Reset(void)
{
	if (true == mMesh.IsValid())
	{
		const MeshHandle mesh = mMesh;
		// The handle is cleared before the manager is called, so the reference is dropped only
		// once.
		mMesh = MeshHandle();
		// A global holder dropping its reference after the manager has gone at exit: the mesh went with the process.
		if (true == pylImplementation::IsMeshManagerInService())
		{
			theMeshManager.DestroyMesh(mesh);
		}
	}
}
