// Readable mesh files (with the "MSH" header, or legacy text under a ".msh" name): any bytes load as a mesh
// whose indices and sections stay inside it, or give no mesh after the loader's reports. A loaded mesh without
// sections saves as MSHB and reads back the same.

#include "fuzz_support.h"

#include "pyl/implementation/pyl_mesh_implementation.h"

#include <cstdio>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
	[[noreturn]] void Fail(const char* what) { FuzzSupport::Fail("msh", what); }

	void CheckInside(const pylImplementation::MeshImplementation& mesh)
	{
		for (const uint32_t index : mesh.GetIndices())
		{
			if (index >= mesh.GetVertexCount())
			{
				Fail("an index names no vertex");
			}
		}
		for (size_t index = 0; index < mesh.GetSectionCount(); ++index)
		{
			const pylImplementation::MeshSection& section = mesh.GetSection(index);
			if (static_cast<uint64_t>(section.mFirstVertex) + section.mVertexCount > mesh.GetVertexCount())
			{
				Fail("a section reaches beyond the vertices");
			}
			for (const size_t child : section.mChildren)
			{
				if (child >= mesh.GetSectionCount())
				{
					Fail("a child names no section");
				}
			}
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	const std::string input = FuzzSupport::WorkingDirectory() + "input.msh";
	const std::string saved = FuzzSupport::WorkingDirectory() + "saved.mshb";
	FuzzSupport::WriteFile(input, FuzzSupport::Text(data, size));

	const std::unique_ptr<pylImplementation::MeshImplementation> mesh = pylImplementation::LoadMeshFromFile(input);
	if (nullptr == mesh)
	{
		return 0;
	}
	CheckInside(*mesh);

	if (0 == mesh->GetSectionCount())
	{
		uint8_t flags = 0;
		std::vector<Pyrelith::MeshVertex> vertices;
		std::vector<uint32_t> indices;
		if (false == mesh->SaveMeshFile(saved) || false == pylImplementation::LoadMeshDataFromFile(saved, flags, vertices, indices))
		{
			Fail("a loaded mesh does not save and read back");
		}
		if (flags != mesh->GetFlags() || indices != mesh->GetIndices() || vertices.size() != mesh->GetVertexCount() ||
			(false == vertices.empty() && 0 != memcmp(vertices.data(), mesh->GetVertices().data(), vertices.size() * sizeof(Pyrelith::MeshVertex))))
		{
			Fail("the saved mesh reads back different");
		}
	}
	return 0;
}
