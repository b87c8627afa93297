/*
 * Implements two content-tool commands for mesh files: converting a mesh from one file to another,
 * and printing what a mesh file holds. Both load the mesh through
 * pylImplementation::LoadMeshFromFile while a ReportCounter is alive, so any error report raised
 * during loading or saving turns into exit status 1 even when the loader still returns a mesh.
 * PrintMeshInfo first prints the header as raw bytes, then prints counts taken from the loaded
 * mesh. The commands index their arguments directly, so the caller must pass at least one path
 * (two for ConvertMesh).
 */
#include "content_commands.h"

#include "pyl/implementation/pyl_mesh_implementation.h"

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_error_handler_interface.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace
{
	// Any report made while a command runs fails the command, after the report has been printed.
	class ReportCounter : public Quorvel::Core::Error::ErrorHandlerInterface
	{
	public:
		// Registration lasts exactly as long as the object, so only reports raised within the
		// enclosing scope are counted.
		ReportCounter(void) { Quorvel::Core::Error::AddErrorHandler(this); }
		~ReportCounter(void) override { Quorvel::Core::Error::RemoveErrorHandler(this); }

		void OnErrorFired(const std::string& errorMessage) override
		{
			fprintf(stderr, "content_tool: %s\n", errorMessage.c_str());
			++mCount;
		}

		size_t GetCount(void) const { return mCount; }

	private:
		size_t mCount = 0;
	};

	// Joins the names of the known bits set in flags with single spaces, for example kPositions |
	// kNormals gives "positions normals"; unknown bits are ignored and no known bit gives an empty
	// string.
	std::string DescribeFlags(uint8_t flags)
	{
		std::string names;
		const std::pair<uint8_t, const char*> kNames[] = { { Pyrelith::MeshFlags::kPositions, "positions" },
			{ Pyrelith::MeshFlags::kNormals, "normals" }, { Pyrelith::MeshFlags::kTextureCoordinates, "texture-coordinates" },
			{ Pyrelith::MeshFlags::kColors, "colours" } };
		for (const auto& name : kNames)
		{
			if (0 != (flags & name.first))
			{
				names += (names.empty() ? "" : " ") + std::string(name.second);
			}
		}
		return names;
	}

	// Copies four bytes in host byte order; the caller must ensure offset + 4 does not pass the
	// end of bytes.
	uint32_t ReadUnsigned(const std::string& bytes, size_t offset)
	{
		uint32_t value = 0;
		memcpy(&value, bytes.data() + offset, sizeof(value));
		return value;
	}

	// The header as it stands in the file, before anything is checked.
	void PrintBinaryHeader(const std::string& bytes)
	{
		// The fields read below end at byte 24, inside the 28 bytes required here.
		if (bytes.size() < 28)
		{
			printf("header: %u bytes, shorter than the 28 of an MSHB header\n", static_cast<unsigned int>(bytes.size()));
			return;
		}
		printf("version: %u\n", static_cast<unsigned int>(static_cast<uint8_t>(bytes[4])));
		printf("index count: %u\n", ReadUnsigned(bytes, 8));
		printf("index size: %u\n", ReadUnsigned(bytes, 12));
		printf("vertex count: %u\n", ReadUnsigned(bytes, 16));
		printf("vertex size: %u\n", ReadUnsigned(bytes, 20));
		const uint8_t flags = static_cast<uint8_t>(bytes[24]);
		printf("flags: %u (%s)\n", static_cast<unsigned int>(flags), DescribeFlags(flags).c_str());
	}
}

int ContentTool::ConvertMesh(const std::vector<std::string>& arguments)
{
	const std::string& input = arguments[0];
	const std::string& output = arguments[1];
	// Constructed before the load, so reports raised by the loader count against this conversion.
	ReportCounter reports;
	const std::unique_ptr<pylImplementation::MeshImplementation> mesh = pylImplementation::LoadMeshFromFile(input);
	if (nullptr == mesh || 0 != reports.GetCount())
	{
		fprintf(stderr, "content_tool: \"%s\" is not a readable mesh file\n", input.c_str());
		return 1;
	}
	// Any section at all rejects the input, because the target form has no room for sections.
	if (mesh->GetSectionCount() > 0)
	{
		fprintf(stderr, "content_tool: \"%s\" has %u sections, which the binary form cannot hold\n", input.c_str(),
			static_cast<unsigned int>(mesh->GetSectionCount()));
		return 1;
	}
	// A save that returns true still fails the command if it raised a report.
	if (false == mesh->SaveMeshFile(output) || 0 != reports.GetCount())
	{
		return 1;
	}
	printf("%s: %u vertices, %u triangles\n", output.c_str(), static_cast<unsigned int>(mesh->GetVertexCount()),
		static_cast<unsigned int>(mesh->GetTriangleCount()));
	return 0;
}

int ContentTool::PrintMeshInfo(const std::vector<std::string>& arguments)
{
	const std::string& path = arguments[0];
	std::ifstream file(path, std::ios::in | std::ios::binary);
	if (false == file.is_open())
	{
		fprintf(stderr, "content_tool: cannot open \"%s\"\n", path.c_str());
		return 1;
	}
	const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	printf("file: %s\n", path.c_str());
	printf("size: %u bytes\n", static_cast<unsigned int>(bytes.size()));

	// Constructed after the file is read, so only the loader's reports below are counted.
	ReportCounter reports;
	const bool isBinary = bytes.size() >= 4 && 0 == bytes.compare(0, 4, "MSHB");
	// Checks three bytes but needs four, because the version text starts after the fourth byte.
	const bool isReadable = false == isBinary && bytes.size() >= 4 && 0 == bytes.compare(0, 3, "MSH");
	if (true == isBinary)
	{
		printf("form: MSHB (Binary)\n");
		PrintBinaryHeader(bytes);
	}
	else if (true == isReadable)
	{
		unsigned int version = 0;
		// Skips "MSH" and the separator; for text written as "MSH\n1\n..." this parses 1, and text
		// that does not start with a number leaves 0.
		std::istringstream text(bytes.substr(4));
		text >> version;
		printf("form: MSH (Readable)\nversion: %u\n", version);
	}
	else
	{
		printf("form: readable without header (legacy)\n");
	}

	// The loader checks everything the header announces; the counts come from what it read.
	const std::unique_ptr<pylImplementation::MeshImplementation> mesh = pylImplementation::LoadMeshFromFile(path);
	if (nullptr == mesh || 0 != reports.GetCount())
	{
		fprintf(stderr, "content_tool: \"%s\" does not load as a mesh\n", path.c_str());
		return 1;
	}
	printf("vertices: %u\n", static_cast<unsigned int>(mesh->GetVertexCount()));
	printf("triangles: %u\n", static_cast<unsigned int>(mesh->GetTriangleCount()));
	printf("sections: %u\n", static_cast<unsigned int>(mesh->GetSectionCount()));
	// Binary headers already printed their raw flag byte, so the flags reported by the loader are
	// shown only for the other forms.
	if (false == isBinary)
	{
		printf("flags: %u (%s)\n", static_cast<unsigned int>(mesh->GetFlags()), DescribeFlags(mesh->GetFlags()).c_str());
	}
	return 0;
}
