#ifndef Skidrift_Utilities_h
#define Skidrift_Utilities_h

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pylImplementation
{
	class MeshImplementation;
}

// A collision triangle list: positions and indices taken three at a time. Every collision mesh of the racing
// world passes through it.
struct TriangleMesh
{
	TriangleMesh(void) {}
	// Reads an MSHB file; a file that does not open or is not MSHB leaves the mesh empty.
	explicit TriangleMesh(const std::string& meshFilepath);
	explicit TriangleMesh(const pylImplementation::MeshImplementation& loadedMesh);

	std::vector<Quorvel::Math::Vector3> mPositions;
	std::vector<uint32_t> mIndices;
};

void LoadTriangleMeshFromFile(TriangleMesh& mesh, const std::string& meshFilepath);
// Appends the loaded mesh's positions and indices.
void LoadTriangleMeshFromMesh(TriangleMesh& mesh, const pylImplementation::MeshImplementation& loadedMesh);
void TransformTriangleMesh(TriangleMesh& mesh, const Quorvel::Math::Matrix4& transform);
// The source's positions transformed as points, its indices moved past the destination's positions.
void AppendTriangleMesh(TriangleMesh& destination, const TriangleMesh& source, const Quorvel::Math::Matrix4& transform);

// A JSON array of three numbers; anything else reports and gives the zero vector.
Quorvel::Math::Vector3 ToVector3(const Quorvel::Core::DynamicStructure& value);
// Appends each element of an array as text; anything else leaves the list unchanged.
void LoadStringList(std::vector<std::string>& list, const Quorvel::Core::DynamicStructure& value);

// Whether the file opens for reading and writing together: a read-only file counts as absent.
bool DoesFileExist(const std::string& filepath);
// Written beside the target and renamed over it (Quorvel::Core::ReplaceFileContents), so a failed save keeps the
// old file; false after a log line.
bool SaveFileContents(const std::string& filepath, const std::string& contents);
// The whole file, or the empty text when it does not open.
std::string LoadFileContents(const std::string& filepath, bool trimTrailingWhitespace);
void TrimTrailingWhitespace(std::string& text);
std::string GetTrimmed(const std::string& text);

// Starts the user's browser on an http or https address without waiting for it; false (after a log line) for
// any other address or when no process could be started.
bool OpenBrowser(const std::string& url);

int RandomByte(void);
// Two lowercase hexadecimal digits per byte.
std::string GenerateRandomHexText(unsigned int byteCount);
// 32 lowercase hexadecimal digits.
std::string GenerateRandomIdentifier(void);

#endif /* Skidrift_Utilities_h */
