/*
 * Wraps one mesh implementation loaded from a file and owned by this object alone. A failed load
 * is reported and leaves the pointer null; Render and GetSectionCount then act as for an empty
 * mesh, and the methods that look up a section by name report it as they do a missing name.
 */
#include "pyl/pyl_mesh.h"

#include "quorvel/core/qv_error.h"

Pyrelith::Mesh::Mesh(const std::string& filepath) :
	mMesh(pylImplementation::LoadMeshFromFile(filepath))
{
	// The report does not stop construction, so the object still exists and callers check IsLoaded
	// before relying on it.
	qv_error_if(nullptr == mMesh, "pylError: Unable to load mesh from file: \"%s\".", filepath.c_str());
}

Pyrelith::Mesh::~Mesh(void)
{
}

void Pyrelith::Mesh::Render(void)
{
	if (nullptr != mMesh)
	{
		mMesh->Render();
	}
}

size_t Pyrelith::Mesh::GetSectionCount(void) const
{
	return (nullptr == mMesh) ? 0 : mMesh->GetSectionCount();
}

const std::string& Pyrelith::Mesh::GetSectionName(size_t index) const
{
	return mMesh->GetSection(index).mName;
}

const Quorvel::Math::Matrix4& Pyrelith::Mesh::GetSectionTransform(size_t index) const
{
	return mMesh->GetSection(index).mTransform;
}

void Pyrelith::Mesh::SetSectionTransform(size_t index, const Quorvel::Math::Matrix4& transform)
{
	mMesh->GetSection(index).mTransform = transform;
}

const Quorvel::Math::Matrix4& Pyrelith::Mesh::GetSectionTransform(const std::string& name) const
{
	const pylImplementation::MeshSection* section = (nullptr == mMesh) ? nullptr : mMesh->FindSection(name);
	if (nullptr == section)
	{
		qv_error("pylError: The mesh did not have a section with name \"%s\".", name.c_str());
		// A static identity is returned because the result is a reference, which must stay valid
		// after the call returns.
		return Quorvel::Math::Matrix4::Identity;
	}
	return section->mTransform;
}

void Pyrelith::Mesh::SetSectionTransform(const std::string& name, const Quorvel::Math::Matrix4& transform)
{
	pylImplementation::MeshSection* section = (nullptr == mMesh) ? nullptr : mMesh->FindSection(name);
	if (nullptr == section)
	{
		qv_error("pylError: The mesh did not have a section with name \"%s\".", name.c_str());
		return;
	}
	section->mTransform = transform;
}
