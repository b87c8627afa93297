/*
 * Small shared helpers: building a collision TriangleMesh from a mesh file or an already loaded
 * mesh and merging meshes under a transform, reading vectors and string lists out of a
 * DynamicStructure, whole-file reading, saving and trimming, opening a web address in the desktop
 * browser, and random hex text. The helpers keep no state between calls, and each mesh function
 * touches only the TriangleMesh it is given, whose mIndices index into mPositions.
 * LoadFileContents and GetTrimmed both rely on TrimTrailingWhitespace, and
 * GenerateRandomIdentifier builds on GenerateRandomHexText, which calls RandomByte once per byte.
 */
#include "core/utilities.h"
#include "core/implementation/linux/browser_process.h"
#include "pyl/implementation/pyl_mesh_implementation.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_file_replace.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

TriangleMesh::TriangleMesh(const std::string& meshFilepath)
{
	LoadTriangleMeshFromFile(*this, meshFilepath);
}

TriangleMesh::TriangleMesh(const pylImplementation::MeshImplementation& loadedMesh)
{
	LoadTriangleMeshFromMesh(*this, loadedMesh);
}

void LoadTriangleMeshFromFile(TriangleMesh& mesh, const std::string& meshFilepath)
{
	uint8_t flags = 0;
	std::vector<Pyrelith::MeshVertex> vertices;
	// The loader writes the indices straight into the mesh; flags is passed through and not read
	// afterwards.
	pylImplementation::LoadMeshDataFromFile(meshFilepath, flags, vertices, mesh.mIndices);

	// Sized to the vertex count, so positions from an earlier load are replaced; each keeps only
	// the vertex's x, y and z.
	mesh.mPositions.resize(vertices.size());
	for (size_t index = 0; index < vertices.size(); ++index)
	{
		mesh.mPositions[index] = Quorvel::Math::Vector3(vertices[index].x, vertices[index].y, vertices[index].z);
	}
}

void LoadTriangleMeshFromMesh(TriangleMesh& mesh, const pylImplementation::MeshImplementation& loadedMesh)
{
	loadedMesh.GetMeshData(&mesh.mPositions, nullptr, nullptr, nullptr, &mesh.mIndices);
}

void TransformTriangleMesh(TriangleMesh& mesh, const Quorvel::Math::Matrix4& transform)
{
	for (Quorvel::Math::Vector3& position : mesh.mPositions)
	{
		// Applied as a point, so the translation moves every position; indices are untouched.
		position = transform.TransformCoordinate(position);
	}
}

void AppendTriangleMesh(TriangleMesh& destination, const TriangleMesh& source, const Quorvel::Math::Matrix4& transform)
{
	// Taken before anything is pushed: with 4 positions already in destination, source indices 0,
	// 1, 2 become 4, 5, 6.
	const uint32_t firstIndex = static_cast<uint32_t>(destination.mPositions.size());
	// Reserving both totals first lets each loop below grow its vector at most once.
	destination.mPositions.reserve(destination.mPositions.size() + source.mPositions.size());
	destination.mIndices.reserve(destination.mIndices.size() + source.mIndices.size());

	for (const Quorvel::Math::Vector3& position : source.mPositions)
	{
		destination.mPositions.push_back(transform.TransformCoordinate(position));
	}
	for (const uint32_t index : source.mIndices)
	{
		destination.mIndices.push_back(index + firstIndex);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Math::Vector3 ToVector3(const Quorvel::Core::DynamicStructure& value)
{
	// Anything but an array logs an error and gives a default-constructed vector.
	if (false == value.IsArray())
	{
		qv_error("Expected an array for loading vector3 from DynamicStructure.");
		return Quorvel::Math::Vector3();
	}
	return Quorvel::Math::Vector3(value[size_t(0)].AsFloat(true), value[size_t(1)].AsFloat(true),
		value[size_t(2)].AsFloat(true));
}

void LoadStringList(std::vector<std::string>& list, const Quorvel::Core::DynamicStructure& value)
{
	if (false == value.IsArray())
	{
		return;
	}
	// Elements go after whatever the list already holds; nothing is cleared first.
	for (size_t index = 0; index < value.ArraySize(); ++index)
	{
		list.push_back(value[index].AsString(true));
	}
}

//--------------------------------------------------------------------------------------------------------------------//

bool DoesFileExist(const std::string& filepath)
{
	// "r+b" needs both read and write access; the handle is closed at once, so only the open's
	// success is reported.
	std::FILE* file = std::fopen(filepath.c_str(), "r+b");
	if (nullptr == file)
	{
		return false;
	}
	std::fclose(file);
	return true;
}

bool SaveFileContents(const std::string& filepath, const std::string& contents)
{
	if (Quorvel::Core::FileReplaceResult::Replaced != Quorvel::Core::ReplaceFileContents(filepath, contents))
	{
		// The reason printed is whatever errno holds after ReplaceFileContents returned.
		Quorvel::Core::Debug::Log("Failed to save file: \"%s\"\n\tbecause: \"%s\"", filepath.c_str(), std::strerror(errno));
		return false;
	}
	return true;
}

std::string LoadFileContents(const std::string& filepath, bool trimTrailingWhitespace)
{
	std::ifstream file(filepath.c_str());
	if (false == file.is_open())
	{
		return std::string();
	}

	std::string contents;
	// The size found at the end lets the text be reserved once; tellg gives -1 on failure, which
	// the size check skips.
	file.seekg(0, std::ios::end);
	const std::streamoff size = file.tellg();
	file.seekg(0, std::ios::beg);
	if (size > 0)
	{
		contents.reserve(static_cast<size_t>(size));
	}
	contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());

	if (true == trimTrailingWhitespace)
	{
		TrimTrailingWhitespace(contents);
	}
	return contents;
}

void TrimTrailingWhitespace(std::string& text)
{
	// The cast keeps bytes above 127 non-negative, as std::isspace needs; "ab \t\n" becomes "ab",
	// and leading spaces stay.
	while (false == text.empty() && 0 != std::isspace(static_cast<unsigned char>(text.back())))
	{
		text.pop_back();
	}
}

std::string GetTrimmed(const std::string& text)
{
	std::string trimmed(text);
	TrimTrailingWhitespace(trimmed);
	return trimmed;
}

//--------------------------------------------------------------------------------------------------------------------//

bool OpenBrowser(const std::string& url)
{
	// Only web addresses: anything else handed to the opener could name a local program or pass it an option.
	const bool isWebAddress = (0 == url.compare(0, 7, "http://") && url.size() > 7) ||
		(0 == url.compare(0, 8, "https://") && url.size() > 8);
	if (false == isWebAddress)
	{
		Quorvel::Core::Debug::Log("Refusing to open a browser for an address that is not http or https: \"%s\"\n", url.c_str());
		return false;
	}

	// Logged before the start attempt, so the address is in the log even when xdg-open fails.
	Quorvel::Core::Debug::Log("If browser window has not opened automatically, please manually browse to the following URL to continue:\n%s\n",
		url.c_str());
	//Found on the PATH, as the desktop puts it; no shell ever sees the address.
	return SkidriftImplementation::StartDetachedProcess("xdg-open", url);
}

int RandomByte(void)
{
	// Each call builds a fresh device and generator, seeding the generator from one device value;
	// the distribution gives 0 to 255 inclusive.
	std::random_device device("default");
	std::mt19937 generator(device());
	std::uniform_int_distribution<int> distribution(0, 255);
	return distribution(generator);
}

std::string GenerateRandomHexText(unsigned int byteCount)
{
	static const char kDigits[] = "0123456789abcdef";
	std::string text;
	text.reserve(2 * byteCount);
	for (unsigned int index = 0; index < byteCount; ++index)
	{
		const int byte = RandomByte();
		// High nibble first: the byte 167 (0xA7) gives "a" then "7"; a byteCount of 0 gives empty
		// text.
		text.push_back(kDigits[(byte >> 4) & 0x0F]);
		text.push_back(kDigits[byte & 0x0F]);
	}
	return text;
}

std::string GenerateRandomIdentifier(void)
{
	return GenerateRandomHexText(16);
}
