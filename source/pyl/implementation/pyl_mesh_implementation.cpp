/*
 * Loads, builds, draws and saves triangle meshes. Two file readers (raw MSHB records, and a
 * whitespace text form with a legacy variant) check file data into vertex, index and section
 * lists, and both CreateFromData overloads check caller data and fill missing normals.
 * CreateBuffers is where every mesh build and MorphBetween ends: it refreshes the lowest alpha and
 * the bounding sphere and, when a renderer exists, uploads an OpenGL vertex array with vertex and
 * index buffers. Render draws the whole index list at once, or walks each root section's tree with
 * its own transform and vertex range. Each instance stays in a process-wide live-mesh list from
 * construction to destruction, and WriteMeshData emits the header-then-records layout the binary
 * reader parses.
 */
#include "pyl/implementation/pyl_mesh_implementation.h"

#include "pyl/pyl_renderer.h"
#include "pyl/pyl_shader_manager.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_file_replace.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>

// The binary reader and writer copy index and vertex records straight between memory and file
// bytes, so the file's byte order is the machine's; this assertion holds that order to
// little-endian.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "MSHB files hold the in-memory records of a little-endian machine.");

namespace
{
	using Pyrelith::MeshVertex;
	using Quorvel::Math::Vector2;
	using Quorvel::Math::Vector3;

	// Header layout: bytes 0-3 the tag, byte 4 the version, 32-bit fields at 8, 12, 16 and 20
	// (index count, index size, vertex count, vertex size), and the flags byte at 24; the other
	// bytes are written as zero.
	const size_t kBinaryHeaderSize = 28;
	const uint32_t kBinaryIndexSize = 4;
	// Three position floats, three normal floats, a 4-byte colour and two texture floats make 36
	// bytes; records are copied whole into MeshVertex, so its size must match.
	const uint32_t kBinaryVertexSize = 36;
	const uint8_t kBinaryVersion = 1;

	// Given to vertices that a readable file lists without colour tokens; it is read only while
	// loading, so meshes already loaded keep the colour they got.
	uint32_t theDefaultVertexColor = 0xFFFFFFFF;

	// Not owning: each mesh enters in its constructor and leaves in its destructor. Never destroyed, so a mesh that
	// goes during the program's exit (with the global that held it) still finds the list.
	std::vector<pylImplementation::MeshImplementation*>& LiveMeshes(void)
	{
		static std::vector<pylImplementation::MeshImplementation*>* const theLiveMeshes =
			new std::vector<pylImplementation::MeshImplementation*>();
		return *theLiveMeshes;
	}

	Vector3 PositionOf(const MeshVertex& vertex) { return Vector3(vertex.x, vertex.y, vertex.z); }

	// Locations 0 to 3 are position, normal, colour and texture coordinates, each strided by one
	// MeshVertex; the colour's four bytes are normalized, so 255 reaches the shader as 1.0.
	// Applies to whatever buffer is bound to GL_ARRAY_BUFFER at the call.
	void SetAttributePointers(void)
	{
		glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, x)));
		glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
		glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
		glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
		for (GLuint attribute = 0; attribute < 4; ++attribute)
		{
			glEnableVertexAttribArray(attribute);
		}
	}

	// Red and blue exchanged: 0xAARRGGBB <-> 0xAABBGGRR.
	uint32_t SwapRedAndBlue(uint32_t color)
	{
		// For 0x80112233: alpha and green kept give 0x80002200, red 0x11 moves to the low byte and
		// blue 0x33 moves up, giving 0x80332211.
		return (color & 0xFF00FF00) | ((color >> 16) & 0xFF) | ((color & 0xFF) << 16);
	}

	// An empty list passes; an index equal to the vertex count already fails.
	bool HasValidIndices(const std::vector<uint32_t>& indices, size_t vertexCount)
	{
		for (const uint32_t index : indices)
		{
			if (index >= vertexCount)
			{
				return false;
			}
		}
		return true;
	}

	//--------------------------------------------------------------------------------------------------------------//
	// Mesh files.
	//--------------------------------------------------------------------------------------------------------------//

	bool ReadWholeFile(const std::string& filepath, std::string& contents)
	{
		// Binary mode keeps every byte, including zero bytes and line endings, unchanged.
		std::ifstream file(filepath, std::ios::in | std::ios::binary);
		if (false == file.is_open() || true == file.fail())
		{
			return false;
		}
		contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
		// Reading to the end sets eof and fail but not bad, so a complete read still counts as
		// success.
		return false == file.bad();
	}

	template<typename Type> Type ReadLittle(const std::string& bytes, size_t offset)
	{
		Type value;
		// memcpy allows any offset without alignment; the caller keeps offset plus the size inside
		// the bytes.
		memcpy(&value, bytes.data() + offset, sizeof(Type));
		return value;
	}

	void ReportShortMeshFile(const std::string& filepath)
	{
		qv_error("pylDataError: Mesh file \"%s\" holds less data than it announces.", filepath.c_str());
	}

	void ReportIndexBeyondVertices(const std::string& filepath, size_t vertexCount)
	{
		qv_error("pylDataError: Mesh file \"%s\" has an index beyond its %u vertices.", filepath.c_str(),
			static_cast<unsigned int>(vertexCount));
	}

	// The MSHB form: header, indices, vertices. Counts are never trusted beyond the bytes the file holds and
	// every index must name a vertex, so nothing a file says can make the reader allocate without bound or draw
	// out of bounds. The outputs are only written on success.
	bool ReadBinaryMesh(const std::string& bytes, const std::string& filepath, uint8_t& flags,
		std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices)
	{
		// Bytes without the tag return false with no report; only a tagged but damaged file is
		// reported.
		if (bytes.size() < 4 || 0 != bytes.compare(0, 4, "MSHB"))
		{
			return false;
		}
		if (bytes.size() < kBinaryHeaderSize)
		{
			ReportShortMeshFile(filepath);
			return false;
		}

		const uint8_t version = static_cast<uint8_t>(bytes[4]);
		const uint32_t indexCount = ReadLittle<uint32_t>(bytes, 8);
		const uint32_t indexSize = ReadLittle<uint32_t>(bytes, 12);
		const uint32_t vertexCount = ReadLittle<uint32_t>(bytes, 16);
		const uint32_t vertexSize = ReadLittle<uint32_t>(bytes, 20);
		// Sizes are checked before the version; either mismatch rejects the file before any count
		// is used.
		if (kBinaryVertexSize != vertexSize || kBinaryIndexSize != indexSize)
		{
			qv_error("pylDataError: Size mismatch loading processed mesh.");
			return false;
		}
		if (kBinaryVersion != version)
		{
			qv_error("pylDataError: Mesh file \"%s\" has version %u; only version %u is read.", filepath.c_str(),
				static_cast<unsigned int>(version), static_cast<unsigned int>(kBinaryVersion));
			return false;
		}

		// Widened to 64 bits: even 0xFFFFFFFF vertices times 36 cannot wrap, so a huge count fails
		// the length test instead of slipping past it.
		const uint64_t indexBytes = static_cast<uint64_t>(indexCount) * kBinaryIndexSize;
		const uint64_t vertexBytes = static_cast<uint64_t>(vertexCount) * kBinaryVertexSize;
		// The subtraction cannot wrap, as the size is at least the header's 28 bytes. Example: 6
		// indices and 4 vertices need 24 + 144 = 168 bytes after the header, so a file of at least
		// 196 bytes.
		if (indexBytes + vertexBytes > bytes.size() - kBinaryHeaderSize)
		{
			ReportShortMeshFile(filepath);
			return false;
		}

		// Filled as locals and swapped out only once every check passed, so the caller's vectors
		// are untouched on failure.
		std::vector<uint32_t> readIndices(indexCount);
		std::vector<MeshVertex> readVertices(vertexCount);
		// An empty vector's data() may be null, and memcpy must not be given a null pointer even
		// for zero bytes.
		if (0 != indexBytes)
		{
			memcpy(readIndices.data(), bytes.data() + kBinaryHeaderSize, indexBytes);
		}
		if (0 != vertexBytes)
		{
			memcpy(static_cast<void*>(readVertices.data()), bytes.data() + kBinaryHeaderSize + indexBytes, vertexBytes);
		}
		if (false == HasValidIndices(readIndices, readVertices.size()))
		{
			ReportIndexBeyondVertices(filepath, readVertices.size());
			return false;
		}

		// The flags byte is taken as given; nothing checks it against the records.
		flags = static_cast<uint8_t>(bytes[24]);
		vertices.swap(readVertices);
		indices.swap(readIndices);
		return true;
	}

	// The smallest text that can hold that many whitespace-separated tokens.
	bool TextCanHold(const std::string& text, std::istringstream& input, uint64_t tokenCount)
	{
		if (0 == tokenCount)
		{
			return true;
		}
		const std::streamoff position = input.tellg();
		const uint64_t remaining = (position < 0) ? 0 : text.size() - static_cast<uint64_t>(position);
		// Each token needs a character and all but the last a separator, so n tokens need 2n - 1
		// characters: 5 remaining characters, as in "1 2 3", hold at most (5 + 1) / 2 = 3. A
		// failed stream reports position -1, read as nothing left. This only bounds allocation;
		// the tokens still parse one by one.
		return tokenCount <= (remaining + 1) / 2;
	}

	// The low 8 bits of the colour component times 255, truncated toward zero; values no integer holds give 0.
	uint32_t ColorByte(float component)
	{
		// In double, any finite float times 255 stays finite. Examples: 1.0 gives 255, 0.5 gives
		// trunc(127.5) = 127, 2.0 gives 510 and keeps 254, -0.01 gives -2, which the wrap below
		// turns into 254; infinity and NaN give 0.
		const double scaled = std::trunc(static_cast<double>(component) * 255.0);
		if (false == std::isfinite(scaled))
		{
			return 0;
		}
		double low = std::fmod(scaled, 256.0);
		if (low < 0.0)
		{
			low += 256.0;
		}
		return static_cast<uint32_t>(low) & 0xFF;
	}

	// Every section's vertex range inside the vertex list, parents and children inside the section list, and
	// each section reached at most once from the roots, so drawing ends.
	bool AreSectionsValid(const std::vector<pylImplementation::MeshSection>& sections, size_t vertexCount)
	{
		using pylImplementation::MeshSection;
		for (const MeshSection& section : sections)
		{
			// Widened to 64 bits so first vertex plus count cannot wrap back under the vertex
			// count.
			if (static_cast<uint64_t>(section.mFirstVertex) + section.mVertexCount > vertexCount)
			{
				return false;
			}
			if (MeshSection::kNoParent != section.mParent && section.mParent >= sections.size())
			{
				return false;
			}
			for (const size_t child : section.mChildren)
			{
				if (child >= sections.size())
				{
					return false;
				}
			}
		}

		// Depth-first from every root: reaching a section twice means it has two parents or lies
		// on a loop below a root, and either would draw it repeatedly. Example: root 0 lists child
		// 1 and 1 lists 0; 0, then 1, then 0 again, so false. Sections no root reaches are never
		// drawn.
		std::vector<bool> reached(sections.size(), false);
		std::vector<size_t> pending;
		for (size_t index = 0; index < sections.size(); ++index)
		{
			if (MeshSection::kNoParent == sections[index].mParent)
			{
				pending.push_back(index);
			}
		}
		while (false == pending.empty())
		{
			const size_t index = pending.back();
			pending.pop_back();
			if (true == reached[index])
			{
				return false;
			}
			reached[index] = true;
			pending.insert(pending.end(), sections[index].mChildren.begin(), sections[index].mChildren.end());
		}
		return true;
	}

	// Holds what ReadReadableMesh parsed until CreateFromData builds the mesh and the sections are
	// added to it.
	struct ReadableMesh
	{
		uint8_t flags = 0;
		std::vector<MeshVertex> vertices;
		std::vector<uint32_t> indices;
		std::vector<pylImplementation::MeshSection> sections;
	};

	// The readable form after its header (or a legacy file from its start). False after a report naming the
	// file when the text ends early, a number does not parse, or an index or section points outside the mesh.
	bool ReadReadableMesh(const std::string& text, const std::string& filepath, bool isLegacy, ReadableMesh& mesh)
	{
		using pylImplementation::MeshSection;
		// A bad token fails the stream and every read after it leaves its target unchanged; the
		// single check after the indices catches all of them.
		std::istringstream input(text);
		// A legacy file has no version token and counts as version 1; sections appear only from
		// version 2.
		uint32_t version = 1;
		if (false == isLegacy)
		{
			input >> version;
		}

		if (version >= 2 && true == static_cast<bool>(input))
		{
			uint32_t sectionCount = 0;
			input >> sectionCount;
			// Name, first vertex, vertex count, parent, child count and 16 transform numbers; the
			// children come on top and are bounded separately below.
			const size_t kSectionTokens = 21;
			if (false == TextCanHold(text, input, static_cast<uint64_t>(sectionCount) * kSectionTokens))
			{
				ReportShortMeshFile(filepath);
				return false;
			}
			mesh.sections.resize(input ? sectionCount : 0);
			for (MeshSection& section : mesh.sections)
			{
				uint32_t parent = 0;
				uint32_t childCount = 0;
				input >> section.mName >> section.mFirstVertex >> section.mVertexCount >> parent >> childCount;
				if (false == TextCanHold(text, input, childCount))
				{
					ReportShortMeshFile(filepath);
					return false;
				}
				// A parent equal to the section count marks a root: with 3 sections, parent 3
				// becomes kNoParent; any other out-of-range value is left for AreSectionsValid to
				// reject.
				section.mParent = (parent == sectionCount) ? MeshSection::kNoParent : parent;
				section.mChildren.resize(input ? childCount : 0);
				for (size_t& child : section.mChildren)
				{
					uint32_t childIndex = 0;
					input >> childIndex;
					child = childIndex;
				}
				// The 16 values in file order; RenderSection multiplies by their transpose.
				for (int element = 0; element < 16; ++element)
				{
					input >> section.mTransform[element];
				}
			}
		}

		uint32_t vertexCount = 0;
		uint32_t triangleCount = 0;
		input >> vertexCount >> triangleCount;
		// Legacy vertices carry 8 tokens (position, normal, texture coordinates) and the others
		// 12, the extra four being the alpha, red, green and blue read when the flags hold
		// kColors.
		const uint8_t flags = isLegacy ? 7 : 15;
		const uint64_t tokensPerVertex = (isLegacy) ? 8 : 12;
		// tokensPerVertex is 64-bit, so the product cannot wrap for counts near 2^32; a failed
		// count read is caught here too, before anything is allocated.
		if (false == static_cast<bool>(input) ||
			false == TextCanHold(text, input, vertexCount * tokensPerVertex + static_cast<uint64_t>(triangleCount) * 3))
		{
			ReportShortMeshFile(filepath);
			return false;
		}

		mesh.flags = flags;
		mesh.vertices.assign(vertexCount, MeshVertex{});
		mesh.indices.assign(static_cast<size_t>(triangleCount) * 3, 0);
		for (MeshVertex& vertex : mesh.vertices)
		{
			input >> vertex.x >> vertex.y >> vertex.z;
			input >> vertex.nx >> vertex.ny >> vertex.nz;
			Vector3 normal(vertex.nx, vertex.ny, vertex.nz);
			// Normals are rescaled to unit length; one of length at most 1e-5 is stored as read.
			if (normal.Magnitude() > 1e-5f)
			{
				normal /= normal.Magnitude();
				vertex.nx = normal.x;
				vertex.ny = normal.y;
				vertex.nz = normal.z;
			}
			if (0 != (flags & Pyrelith::MeshFlags::kColors))
			{
				float alpha = 0.0f;
				float red = 0.0f;
				float green = 0.0f;
				float blue = 0.0f;
				input >> alpha >> red >> green >> blue;
				// Stored as alpha, blue, green, red from the high byte down, the same order
				// SwapRedAndBlue gives caller colours.
				vertex.color = ColorByte(alpha) << 24 | ColorByte(blue) << 16 | ColorByte(green) << 8 | ColorByte(red);
			}
			else
			{
				vertex.color = theDefaultVertexColor;
			}
			input >> vertex.u >> vertex.v;
			// Legacy data mirrors z; the normal gets the same mirror and is then reversed, which
			// together negates only nx and ny, and v is flipped so 0.25 becomes 0.75.
			if (true == isLegacy)
			{
				vertex.z = -vertex.z;
				vertex.nx = -vertex.nx;
				vertex.ny = -vertex.ny;
				vertex.v = 1.0f - vertex.v;
			}
		}
		for (uint32_t& index : mesh.indices)
		{
			input >> index;
		}

		// One check covers every read above, since a failed token leaves the stream failed from
		// then on.
		if (false == static_cast<bool>(input))
		{
			qv_error("pylDataError: Mesh file \"%s\" has a number that could not be read.", filepath.c_str());
			return false;
		}
		if (false == HasValidIndices(mesh.indices, mesh.vertices.size()))
		{
			ReportIndexBeyondVertices(filepath, mesh.vertices.size());
			return false;
		}
		// Needs the vertex count, so it runs after the vertices are read.
		if (false == AreSectionsValid(mesh.sections, mesh.vertices.size()))
		{
			qv_error("pylDataError: Mesh file \"%s\" has a section outside its vertices or sections.", filepath.c_str());
			return false;
		}
		return true;
	}

	void WriteRaw(std::ostream& output, const void* data, size_t size)
	{
		// Zero-length writes are skipped so an empty vector's data() is never passed on.
		if (0 != size)
		{
			output.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
		}
	}

} //namespace

//--------------------------------------------------------------------------------------------------------------------//

pylImplementation::MeshImplementation::MeshImplementation(void) :
	mName(),
	mBuffersCreated(false),
	mVertexArray(0),
	mVertexBuffer(0),
	mIndexBuffer(0),
	mSections(),
	mVertices(),
	mIndices(),
	mFlags(0),
	mMinimumVertexAlpha(0),
	mBoundingSphereCenter(0.0f, 0.0f, 0.0f),
	mBoundingSphereRadius(-1.0f)
{
	// Paired with the removal in the destructor; GetLiveMeshes hands the list out.
	LiveMeshes().push_back(this);
}

pylImplementation::MeshImplementation::~MeshImplementation(void)
{
	// Buffers go first; the removal then drops every entry equal to this pointer.
	DestroyBuffers();
	std::vector<MeshImplementation*>& meshes = LiveMeshes();
	meshes.erase(std::remove(meshes.begin(), meshes.end(), this), meshes.end());
}

//--------------------------------------------------------------------------------------------------------------------//

std::unique_ptr<pylImplementation::MeshImplementation> pylImplementation::MeshImplementation::CreateFromData(
	const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& faceIndices, const uint8_t& flags)
{
	// Both overloads check counts and that each index names a vertex before anything is allocated,
	// returning null after a report.
	if (vertices.size() < 3)
	{
		qv_error("Expected vertex data to contain at least 3 vertices.");
		return nullptr;
	}
	if (0 != faceIndices.size() % 3)
	{
		qv_error("Expected face indices to contain sets of 3.");
		return nullptr;
	}
	if (false == HasValidIndices(faceIndices, vertices.size()))
	{
		qv_error("pylError: Expected every face index to name one of the %u vertices.", static_cast<unsigned int>(vertices.size()));
		return nullptr;
	}

	std::unique_ptr<MeshImplementation> mesh(new MeshImplementation());
	mesh->mFlags = flags;
	mesh->mVertices = vertices;
	mesh->mIndices = faceIndices;
	// Without normals, each triangle's own normal is written to its vertices, and the flag then
	// claims normals.
	if (0 == (flags & Pyrelith::MeshFlags::kNormals))
	{
		mesh->ComputeFaceNormals();
		mesh->mFlags |= Pyrelith::MeshFlags::kNormals;
	}
	mesh->CreateBuffers();
	return mesh;
}

std::unique_ptr<pylImplementation::MeshImplementation> pylImplementation::MeshImplementation::CreateFromData(
	const std::vector<Vector3>* positions, const std::vector<Vector3>* normals, const std::vector<Vector2>* textureCoordinates,
	const std::vector<uint32_t>* colors, const std::vector<uint32_t>* faceIndices)
{
	// Only positions and faceIndices are required; each optional array sets its flag and must
	// match the position count, or the call returns null without a report.
	if (nullptr == positions || positions->size() < 3)
	{
		qv_error("Expected vertexPosition data to contain at least 3 vertices.");
		return nullptr;
	}
	if (nullptr == faceIndices || 0 != faceIndices->size() % 3)
	{
		qv_error("Expected faceIndices to contain sets of 3.");
		return nullptr;
	}
	if (false == HasValidIndices(*faceIndices, positions->size()))
	{
		qv_error("pylError: Expected every face index to name one of the %u vertices.", static_cast<unsigned int>(positions->size()));
		return nullptr;
	}

	const size_t count = positions->size();
	uint8_t flags = Pyrelith::MeshFlags::kPositions;
	if (nullptr != normals)
	{
		flags |= Pyrelith::MeshFlags::kNormals;
		if (normals->size() != count)
		{
			return nullptr;
		}
	}
	if (nullptr != textureCoordinates)
	{
		flags |= Pyrelith::MeshFlags::kTextureCoordinates;
		if (textureCoordinates->size() != count)
		{
			return nullptr;
		}
	}
	if (nullptr != colors)
	{
		flags |= Pyrelith::MeshFlags::kColors;
		if (colors->size() != count)
		{
			return nullptr;
		}
	}

	std::unique_ptr<MeshImplementation> mesh(new MeshImplementation());
	mesh->mFlags = flags;
	// Starts from default vertices, so the fields of an array not given keep MeshVertex's
	// defaults.
	mesh->mVertices.assign(count, MeshVertex{});
	for (size_t index = 0; index < count; ++index)
	{
		MeshVertex& vertex = mesh->mVertices[index];
		vertex.x = (*positions)[index].x;
		vertex.y = (*positions)[index].y;
		vertex.z = (*positions)[index].z;
		if (nullptr != normals)
		{
			vertex.nx = (*normals)[index].x;
			vertex.ny = (*normals)[index].y;
			vertex.nz = (*normals)[index].z;
		}
		if (nullptr != textureCoordinates)
		{
			vertex.u = (*textureCoordinates)[index].x;
			vertex.v = (*textureCoordinates)[index].y;
		}
		if (nullptr != colors)
		{
			// Red and blue exchanged into the order the readable reader stores: alpha, blue,
			// green, red from the high byte.
			vertex.color = SwapRedAndBlue((*colors)[index]);
		}
	}
	mesh->mIndices = *faceIndices;
	if (nullptr == normals)
	{
		mesh->ComputeFaceNormals();
		mesh->mFlags |= Pyrelith::MeshFlags::kNormals;
	}
	mesh->CreateBuffers();
	return mesh;
}

// Each triangle writes its own normal to its three vertices, in order: a shared vertex keeps the normal of the
// last triangle naming it (no averaging).
void pylImplementation::MeshImplementation::ComputeFaceNormals(void)
{
	// Both CreateFromData overloads call this after checking every index against the vertex count;
	// a trailing partial triangle is skipped by the loop bound.
	for (size_t triangle = 0; triangle + 2 < mIndices.size(); triangle += 3)
	{
		MeshVertex& a = mVertices[mIndices[triangle + 0]];
		MeshVertex& b = mVertices[mIndices[triangle + 1]];
		MeshVertex& c = mVertices[mIndices[triangle + 2]];
		// For a = (0,0,0), b = (1,0,0), c = (0,1,0), (c - a) ^ (b - a) is (0,0,-1). A degenerate
		// triangle gets the zero normal.
		Vector3 normal = (PositionOf(c) - PositionOf(a)) ^ (PositionOf(b) - PositionOf(a));
		const float length = normal.Magnitude();
		normal = (length <= 1e-5f) ? Vector3(0.0f, 0.0f, 0.0f) : normal / length;
		for (MeshVertex* vertex : { &a, &b, &c })
		{
			vertex->nx = normal.x;
			vertex->ny = normal.y;
			vertex->nz = normal.z;
		}
	}
}

const std::vector<pylImplementation::MeshImplementation*>& pylImplementation::GetLiveMeshes(void)
{
	return LiveMeshes();
}

void pylImplementation::SetDefaultVertexColor(uint32_t color)
{
	theDefaultVertexColor = color;
}

uint32_t pylImplementation::GetDefaultVertexColor(void)
{
	return theDefaultVertexColor;
}

//--------------------------------------------------------------------------------------------------------------------//

// Without a GL context (the content tool, loaders run before a window exists) a mesh keeps its data only.
void pylImplementation::MeshImplementation::CreateBuffers(void)
{
	//Every change of the vertices ends here: the smallest colour alpha follows them.
	mMinimumVertexAlpha = 0xFF;
	// An empty mesh keeps 0xFF; each vertex's alpha is the colour's high byte.
	for (const Pyrelith::MeshVertex& vertex : mVertices)
	{
		mMinimumVertexAlpha = std::min(mMinimumVertexAlpha, static_cast<uint8_t>(vertex.color >> 24));
	}
	// -1 marks no sphere. The centre is the bounding box's, not the origin: vertices (0,0,0),
	// (2,0,0) and (0,2,0) give centre (1,1,0) and radius sqrt(2).
	mBoundingSphereRadius = -1.0f;
	if (false == mVertices.empty())
	{
		Vector3 minimum;
		Vector3 maximum;
		GetBoundingBox(minimum, maximum);
		mBoundingSphereCenter = (minimum + maximum) * 0.5f;
		float radiusSquared = 0.0f;
		for (const Pyrelith::MeshVertex& vertex : mVertices)
		{
			radiusSquared = std::max(radiusSquared, (PositionOf(vertex) - mBoundingSphereCenter).MagnitudeSquared());
		}
		mBoundingSphereRadius = std::sqrt(radiusSquared);
	}
	// The derived values above are kept even when no buffers are made.
	if (false == qvImplementation::Renderer::IsRendererAvailable())
	{
		return;
	}
	// Repeated calls, as from MorphBetween, delete the previous GL objects before making new ones.
	if (true == mBuffersCreated)
	{
		DestroyBuffers();
	}

	// The vertex array is bound first so it records the attribute layout and the element buffer
	// binding below.
	glGenVertexArrays(1, &mVertexArray);
	glBindVertexArray(mVertexArray);

	glGenBuffers(1, &mVertexBuffer);
	glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
	glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(MeshVertex)), mVertices.data(), GL_STATIC_DRAW);
	SetAttributePointers();

	glGenBuffers(1, &mIndexBuffer);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
	glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mIndices.size() * sizeof(uint32_t)), mIndices.data(), GL_STATIC_DRAW);

	mBuffersCreated = true;
}

void pylImplementation::MeshImplementation::DestroyBuffers(void)
{
	// Without a renderer the ids and mBuffersCreated stay as they are and no GL call is made.
	if (false == mBuffersCreated || false == qvImplementation::Renderer::IsRendererAvailable())
	{
		return;
	}

	// The attribute switches belong to the vertex array, so it is bound before they are disabled.
	glBindVertexArray(mVertexArray);
	for (GLuint attribute = 0; attribute < 4; ++attribute)
	{
		glDisableVertexAttribArray(attribute);
	}
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	glDeleteBuffers(1, &mIndexBuffer);
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	glDeleteBuffers(1, &mVertexBuffer);
	glBindVertexArray(0);
	glDeleteVertexArrays(1, &mVertexArray);

	mIndexBuffer = 0;
	mVertexBuffer = 0;
	mVertexArray = 0;
	mBuffersCreated = false;
}

void pylImplementation::MeshImplementation::BindBuffers(void)
{
	if (false == mBuffersCreated)
	{
		return;
	}
	// The index buffer is bound again after the array: UnbindMeshBuffers clears the element
	// binding while the array is still bound, and that binding is part of the array's state.
	glBindVertexArray(mVertexArray);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
	glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
	SetAttributePointers();
}

void pylImplementation::MeshImplementation::UnbindBuffers(void)
{
	UnbindMeshBuffers();
}

void pylImplementation::MeshImplementation::UnbindMeshBuffers(void)
{
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	glBindVertexArray(0);
}

//--------------------------------------------------------------------------------------------------------------------//

void pylImplementation::MeshImplementation::Render(void)
{
	if (false == mBuffersCreated)
	{
		return;
	}
	BindBuffers();
	// Pending uniforms are uploaded after binding and before the draw so the draw sees their
	// current values.
	Pyrelith::ShaderManager::UploadDirtyUniforms();
	//A 2D pass that gathers its drawn extent cannot tell a mesh's.
	qvImplementation::Renderer::NoteUntrackedDraw();
	// Without sections the whole index list is drawn once; with sections, each root tree is drawn
	// from vertex ranges, without the indices.
	if (true == mSections.empty())
	{
		glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mIndices.size()), GL_UNSIGNED_INT, nullptr, 1);
		return;
	}

	for (size_t index = 0; index < mSections.size(); ++index)
	{
		if (MeshSection::kNoParent == mSections[index].mParent)
		{
			RenderSection(index, 0);
		}
	}
}

void pylImplementation::MeshImplementation::RenderInstanced(uint32_t instanceCount)
{
	if (false == mBuffersCreated)
	{
		return;
	}
	BindBuffers();
	Pyrelith::ShaderManager::UploadDirtyUniforms();
	// A mesh with sections gets a report and nothing drawn, after the binding and upload above
	// have run.
	if (false == mSections.empty())
	{
		qv_error("Mesh InstancedRender Not Supported with InstancedRender.");
		return;
	}
	qvImplementation::Renderer::NoteUntrackedDraw();
	glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mIndices.size()), GL_UNSIGNED_INT, nullptr,
		static_cast<GLsizei>(instanceCount));
}

// Sections of a file are checked to form trees; the depth bound keeps sections added by code from looping.
void pylImplementation::MeshImplementation::RenderSection(size_t index, size_t depth)
{
	// Each call adds one level, so a loop of sections stops once depth passes the section count:
	// with 3 sections, depths 0 to 3 draw and the call at depth 4 returns at once.
	if (depth > mSections.size())
	{
		return;
	}
	const MeshSection& section = mSections[index];
	// Sections draw with clockwise front faces; counter-clockwise is set again on the way out, so
	// the caller sees that winding afterwards.
	glFrontFace(GL_CW);
	// Push and pop bracket the transform, so a child composes with its parent's and siblings do
	// not inherit each other's.
	Pyrelith::Renderer::PushMatrix();
	Pyrelith::Renderer::MultiplyMatrix(section.mTransform.GetTransposed());
	// Uploaded again because the matrix just changed.
	Pyrelith::ShaderManager::UploadDirtyUniforms();
	glDrawArrays(GL_TRIANGLES, static_cast<GLint>(section.mFirstVertex), static_cast<GLsizei>(section.mVertexCount));
	for (const size_t child : section.mChildren)
	{
		if (child < mSections.size())
		{
			RenderSection(child, depth + 1);
		}
	}
	Pyrelith::Renderer::PopMatrix();
	glFrontFace(GL_CCW);
}

//--------------------------------------------------------------------------------------------------------------------//

void pylImplementation::MeshImplementation::GetBoundingBox(Vector3& minimum, Vector3& maximum) const
{
	// On an empty mesh the outputs are left as the caller passed them.
	if (true == mVertices.empty())
	{
		return;
	}
	minimum = PositionOf(mVertices.front());
	maximum = minimum;
	for (const MeshVertex& vertex : mVertices)
	{
		minimum.x = std::min(minimum.x, vertex.x);
		minimum.y = std::min(minimum.y, vertex.y);
		minimum.z = std::min(minimum.z, vertex.z);
		maximum.x = std::max(maximum.x, vertex.x);
		maximum.y = std::max(maximum.y, vertex.y);
		maximum.z = std::max(maximum.z, vertex.z);
	}
}

// Unlike the cached sphere, this radius is measured from the origin: vertices (1,0,0) and (3,0,0)
// give 3, and an empty mesh gives -1.
float pylImplementation::MeshImplementation::GetBoundingRadius(void) const
{
	if (true == mVertices.empty())
	{
		return -1.0f;
	}
	float radiusSquared = 0.0f;
	for (const MeshVertex& vertex : mVertices)
	{
		radiusSquared = std::max(radiusSquared, PositionOf(vertex).MagnitudeSquared());
	}
	return std::sqrt(radiusSquared);
}

void pylImplementation::MeshImplementation::GetMeshData(std::vector<Vector3>* positions, std::vector<Vector3>* normals,
	std::vector<Vector2>* textureCoordinates, std::vector<uint32_t>* colors, std::vector<uint32_t>* indices) const
{
	// Each requested list is appended to, not replaced; a null pointer skips that attribute.
	if (nullptr != positions)
	{
		positions->reserve(positions->size() + mVertices.size());
		for (const MeshVertex& vertex : mVertices)
		{
			positions->push_back(PositionOf(vertex));
		}
	}
	if (nullptr != normals)
	{
		normals->reserve(normals->size() + mVertices.size());
		for (const MeshVertex& vertex : mVertices)
		{
			normals->push_back(Vector3(vertex.nx, vertex.ny, vertex.nz));
		}
	}
	if (nullptr != textureCoordinates)
	{
		textureCoordinates->reserve(textureCoordinates->size() + mVertices.size());
		for (const MeshVertex& vertex : mVertices)
		{
			textureCoordinates->push_back(Vector2(vertex.u, vertex.v));
		}
	}
	if (nullptr != colors)
	{
		colors->reserve(colors->size() + mVertices.size());
		for (const MeshVertex& vertex : mVertices)
		{
			colors->push_back(vertex.color);
		}
	}
	if (nullptr != indices)
	{
		indices->insert(indices->end(), mIndices.begin(), mIndices.end());
	}
}

void pylImplementation::MeshImplementation::MorphBetween(const MeshImplementation& start, const MeshImplementation& final,
	float tweenAmount)
{
	if (start.mVertices.size() != mVertices.size())
	{
		qv_error("Expected output to have same number of vertices as start.");
		return;
	}
	if (final.mVertices.size() != mVertices.size())
	{
		qv_error("Expected output to have same number of vertices as final.");
		return;
	}
	// Written as a negation so NaN, for which both comparisons are false, is rejected too.
	if (false == (tweenAmount >= 0.0f && tweenAmount <= 1.0f))
	{
		qv_error("Expected tweenAmount to be 0 <= tweenAmount <= 1");
		return;
	}

	for (size_t index = 0; index < mVertices.size(); ++index)
	{
		const Vector3 from = PositionOf(start.mVertices[index]);
		// Positions only: 0.25 between x = 0 and x = 4 gives 1; normals, colours and texture
		// coordinates stay this mesh's own.
		const Vector3 position = from + (PositionOf(final.mVertices[index]) - from) * tweenAmount;
		mVertices[index].x = position.x;
		mVertices[index].y = position.y;
		mVertices[index].z = position.z;
	}
	// Re-uploads and refreshes the lowest alpha and bounding sphere.
	CreateBuffers();
}

pylImplementation::MeshSection* pylImplementation::MeshImplementation::FindSection(const std::string& name)
{
	// The first section with that name wins, so a later duplicate is never found.
	for (MeshSection& section : mSections)
	{
		if (section.mName == name)
		{
			return &section;
		}
	}
	return nullptr;
}

const pylImplementation::MeshSection* pylImplementation::MeshImplementation::FindSection(const std::string& name) const
{
	return const_cast<MeshImplementation*>(this)->FindSection(name);
}

//--------------------------------------------------------------------------------------------------------------------//

std::unique_ptr<pylImplementation::MeshImplementation> pylImplementation::LoadMeshFromFile(const std::string& filepath)
{
	std::string contents;
	if (false == ReadWholeFile(filepath, contents))
	{
		return nullptr;
	}

	// Only the first three bytes decide the header; the fourth selects binary ('B') or readable.
	const bool hasHeader = contents.size() >= 4 && 0 == contents.compare(0, 3, "MSH");
	if (true == hasHeader && 'B' == contents[3])
	{
		Quorvel::Core::Debug::Log("FileType: %s\n", "MSHB (Binary)");
		// A damaged file gives no mesh, so a manager never caches an empty one. The reader's reports may throw:
		// the mesh is owned from its first line.
		std::unique_ptr<MeshImplementation> mesh(new MeshImplementation());
		if (false == ReadBinaryMesh(contents, filepath, mesh->mFlags, mesh->mVertices, mesh->mIndices))
		{
			return nullptr;
		}
		mesh->CreateBuffers();
		return mesh;
	}

	bool isLegacy = false;
	if (true == hasHeader)
	{
		Quorvel::Core::Debug::Log("FileType: %s\n", "MSH (Readable)");
		// Drops the tag and its fourth byte, whatever it is, so the text starts at the version.
		contents.erase(0, 4);
	}
	else if (std::string::npos == filepath.find(".msh"))
	{
		return nullptr;
	}
	else
	{
		isLegacy = true;
	}

	// Nothing after the first zero byte is parsed.
	const size_t zero = contents.find('\0');
	if (std::string::npos != zero)
	{
		contents.resize(zero);
	}

	ReadableMesh readable;
	if (false == ReadReadableMesh(contents, filepath, isLegacy, readable))
	{
		return nullptr;
	}
	// CreateFromData applies its own checks as well, so a readable file with fewer than 3 vertices
	// still gives null; sections are added only to a built mesh.
	std::unique_ptr<MeshImplementation> mesh = MeshImplementation::CreateFromData(readable.vertices, readable.indices, readable.flags);
	if (nullptr != mesh)
	{
		for (const MeshSection& section : readable.sections)
		{
			mesh->AddSection(section);
		}
	}
	return mesh;
}

bool pylImplementation::LoadMeshDataFromFile(const std::string& filepath, uint8_t& flags, std::vector<MeshVertex>& vertices,
	std::vector<uint32_t>& indices)
{
	std::string contents;
	if (false == ReadWholeFile(filepath, contents))
	{
		return false;
	}
	// Only the binary form: a readable file returns false without a report, and the outputs change
	// only on success.
	return ReadBinaryMesh(contents, filepath, flags, vertices, indices);
}

bool pylImplementation::MeshImplementation::WriteMeshData(std::ostream& output) const
{
	// Sections are not written in this form; two or more give a report first, and the write goes
	// on.
	if (mSections.size() >= 2)
	{
		qv_error("Multi-section meshes are not supported in bmsh format at this time.");
	}

	// The initializer sets the tag and version; every other header byte starts at zero.
	char header[kBinaryHeaderSize] = { 'M', 'S', 'H', 'B', static_cast<char>(kBinaryVersion) };
	// Counts are narrowed to the header's 32-bit fields.
	const uint32_t indexCount = static_cast<uint32_t>(mIndices.size());
	const uint32_t vertexCount = static_cast<uint32_t>(mVertices.size());
	memcpy(header + 8, &indexCount, 4);
	memcpy(header + 12, &kBinaryIndexSize, 4);
	memcpy(header + 16, &vertexCount, 4);
	memcpy(header + 20, &kBinaryVertexSize, 4);
	header[24] = static_cast<char>(mFlags);

	WriteRaw(output, header, sizeof(header));
	WriteRaw(output, mIndices.data(), mIndices.size() * sizeof(uint32_t));
	WriteRaw(output, mVertices.data(), mVertices.size() * sizeof(MeshVertex));
	return false == output.fail();
}

bool pylImplementation::MeshImplementation::SaveMeshFile(const std::string& filepath) const
{
	std::ostringstream bytes;
	WriteMeshData(bytes);

	// Everything is on disk before the rename, so the target is always either the old or the new file.
	const Quorvel::Core::FileReplaceResult result = Quorvel::Core::ReplaceFileContents(filepath, bytes.str(), 0644);
	if (Quorvel::Core::FileReplaceResult::NotOpened == result)
	{
		qv_error("pylDataError: Was unable to open mesh file \"%s\" for writing.", filepath.c_str());
		return false;
	}
	if (Quorvel::Core::FileReplaceResult::Replaced != result)
	{
		qv_error("pylDataError: Was unable to write mesh file \"%s\"; the previous file is kept.", filepath.c_str());
		return false;
	}
	return true;
}

void pylImplementation::MeshImplementation::ResetSectionTransforms(void)
{
	qv_error("pylInternalError: Not yet implemented.");
}

void pylImplementation::MeshImplementation::ResetSectionTransform(const std::string& sectionName)
{
	for (const MeshSection& section : mSections)
	{
		if (section.mName == sectionName)
		{
			qv_error("pylInternalError: Not yet implemented.");
		}
	}
}
