// Shared helpers of the content tests: paths into the data tree, sound decoding for level checks, and
// meshes read through the 3D engine's own loaders.

#ifndef Skidrift_Tests_ContentTestSupport_h
#define Skidrift_Tests_ContentTestSupport_h

#include "content_mesh_preview.h"

#include "pyl/implementation/pyl_mesh_implementation.h"
#include "quorvel/core/qv_dynamic_structure.h"

#include <memory>
#include <string>
#include <vector>

namespace ContentTest
{
	// The data tree the game reads, at the repository root.
	std::string DataPath(const std::string& relative);
	std::string ArtefactPath(const std::string& name);
	bool FileExists(const std::string& path);
	std::string ReadBytes(const std::string& path);

	// A JSON file through the framework's loader; a parse failure fails the calling test.
	Quorvel::Core::DynamicStructure LoadJson(const std::string& path);

	// A decoded sound as floats in -1..1, channels interleaved.
	struct DecodedSound
	{
		std::vector<float> samples;
		int channels = 0;
		int sampleRate = 0;
		size_t FrameCount(void) const { return (0 == channels) ? 0 : samples.size() / channels; }
		// The frames averaged across channels.
		std::vector<float> Mono(void) const;
	};
	// 16-bit PCM WAV or Ogg Vorbis; false when the file does not decode.
	bool DecodeSound(const std::string& path, DecodedSound& sound);

	typedef std::unique_ptr<pylImplementation::MeshImplementation> MeshPointer;

	// A mesh through the engine's loader (no GPU work without a renderer).
	MeshPointer LoadMesh(const std::string& path);
	PreviewMesh ToPreview(const pylImplementation::MeshImplementation& mesh);
}

#endif /* Skidrift_Tests_ContentTestSupport_h */
