// Binary MSHB mesh files: any bytes read as a mesh whose indices all name vertices, or fail after the reader's
// reports without touching the outputs. The data reader and the mesh loader agree on every "MSHB" input. The loader
// runs once more where reports throw, as in a game whose reports end it: the exception must leave no mesh behind.

#include "fuzz_support.h"

#include "pyl/implementation/pyl_mesh_implementation.h"

#include "quorvel/core/qv_error.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace
{
	[[noreturn]] void Fail(const char* what) { FuzzSupport::Fail("mshb", what); }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	const std::string input = FuzzSupport::WorkingDirectory() + "input.mshb";
	const std::string bytes = FuzzSupport::Text(data, size);
	FuzzSupport::WriteFile(input, bytes);

	uint8_t flags = 0xAA;
	std::vector<Pyrelith::MeshVertex> vertices(1);
	std::vector<uint32_t> indices(1, 7);
	const bool isRead = pylImplementation::LoadMeshDataFromFile(input, flags, vertices, indices);
	if (false == isRead && (0xAA != flags || 1 != vertices.size() || 1 != indices.size() || 7 != indices[0]))
	{
		Fail("a failed read changed its outputs");
	}
	if (true == isRead)
	{
		for (const uint32_t index : indices)
		{
			if (index >= vertices.size())
			{
				Fail("an index names no vertex");
			}
		}
		if (28 + indices.size() * 4 + vertices.size() * sizeof(Pyrelith::MeshVertex) > bytes.size())
		{
			Fail("more was read than the file holds");
		}
	}

	if (bytes.size() >= 4 && 0 == bytes.compare(0, 4, "MSHB"))
	{
		const std::unique_ptr<pylImplementation::MeshImplementation> mesh = pylImplementation::LoadMeshFromFile(input);
		if ((nullptr != mesh) != isRead)
		{
			Fail("the mesh loader and the data reader disagree");
		}
		if (nullptr != mesh && (mesh->GetIndices() != indices || mesh->GetFlags() != flags || (false == vertices.empty() && 0 != memcmp(vertices.data(), mesh->GetVertices().data(), vertices.size() * sizeof(Pyrelith::MeshVertex)))))
		{
			Fail("the mesh loader read different data");
		}

		// Every mesh is on the list of live meshes from its construction, so a lost one is counted there.
		const size_t liveMeshes = pylImplementation::GetLiveMeshes().size();
		Quorvel::Core::Error::EnableThrowOnError();
		try
		{
			pylImplementation::LoadMeshFromFile(input);
		}
		catch (const std::exception&)
		{
		}
		Quorvel::Core::Error::DisableThrowOnError();
		if (pylImplementation::GetLiveMeshes().size() != liveMeshes)
		{
			Fail("a load that threw left a mesh behind");
		}
	}
	return 0;
}
