/*
 * Implements the content-test helpers: paths into the source data tree and into an artefacts
 * directory under the build tree, whole-file reads, JSON loading that turns a parse exception into
 * a test failure, sound decoding and mesh conversion. DecodeSound clears its output, then sends
 * names ending in .ogg to the Vorbis decoder and parses everything else as RIFF WAVE bytes. Both
 * decoders leave interleaved float samples, which Mono averages per frame. ToPreview copies
 * position, normal, packed colour and indices from an engine mesh into a preview mesh.
 */
#include "content_test_support.h"

#include "quorvel/core/qv_json_parser.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

std::string ContentTest::DataPath(const std::string& relative)
{
	return std::string(SKIDRIFT_SOURCE_DIR) + "/data/" + relative;
}

std::string ContentTest::ArtefactPath(const std::string& name)
{
	const std::string directory = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts";
	// mkdir fails without effect once the directory exists, so any call may run first and create
	// it.
	mkdir(directory.c_str(), 0755);
	return directory + "/" + name;
}

bool ContentTest::FileExists(const std::string& path)
{
	struct stat information;
	// Succeeds only for an existing regular file; a directory or a failed stat gives false.
	return 0 == stat(path.c_str(), &information) && S_ISREG(information.st_mode);
}

std::string ContentTest::ReadBytes(const std::string& path)
{
	std::ifstream input(path, std::ios::binary);
	// Binary mode keeps the bytes as stored; a file that does not open gives an empty string.
	return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

Quorvel::Core::DynamicStructure ContentTest::LoadJson(const std::string& path)
{
	try
	{
		return Quorvel::Core::LoadJsonFile(path);
	}
	catch (const std::exception& error)
	{
		// ADD_FAILURE marks the calling test as failed but lets it go on, and the empty structure
		// below is returned.
		ADD_FAILURE() << path << " does not parse: " << error.what();
	}
	return Quorvel::Core::DynamicStructure();
}

std::vector<float> ContentTest::DecodedSound::Mono(void) const
{
	// FrameCount is 0 when channels is 0, so the divide below never runs with a zero count. Stereo
	// {0.2, 0.4, -1, 1} becomes {0.3, 0}.
	std::vector<float> mono(FrameCount(), 0.0f);
	for (size_t frame = 0; frame < mono.size(); ++frame)
	{
		float sum = 0.0f;
		for (int channel = 0; channel < channels; ++channel)
		{
			sum += samples[frame * channels + channel];
		}
		mono[frame] = sum / channels;
	}
	return mono;
}

namespace
{
	uint32_t Little32(const std::string& bytes, size_t at)
	{
		// Little-endian: the bytes 0x10 0x27 0x00 0x00 give 0x2710 = 10000. Each byte goes through
		// unsigned char so a high byte is not sign-extended.
		return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) | (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8) |
			(static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16) |
			(static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24);
	}

	uint16_t Little16(const std::string& bytes, size_t at)
	{
		return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
	}

	bool DecodeWave(const std::string& bytes, ContentTest::DecodedSound& sound)
	{
		// 44 bytes is the smallest canonical WAV: 12 for the RIFF header, then a fmt chunk and a
		// data chunk header.
		if (bytes.size() < 44 || 0 != bytes.compare(0, 4, "RIFF") || 0 != bytes.compare(8, 4, "WAVE"))
		{
			return false;
		}
		size_t at = 12;
		int bits = 0;
		while (at + 8 <= bytes.size())
		{
			const std::string id = bytes.substr(at, 4);
			const uint32_t size = Little32(bytes, at + 4);
			// A chunk whose declared size runs past the end rejects the whole file.
			if (at + 8 + size > bytes.size())
			{
				return false;
			}
			if ("fmt " == id)
			{
				// Offsets are from the chunk start: channels at +10, sample rate at +12, bits per
				// sample at +22.
				sound.channels = Little16(bytes, at + 10);
				sound.sampleRate = static_cast<int>(Little32(bytes, at + 12));
				bits = Little16(bytes, at + 22);
			}
			else if ("data" == id)
			{
				// A data chunk must come after a fmt chunk for 16-bit samples; data before fmt
				// still has bits at 0 and is rejected.
				if (16 != bits || 0 == sound.channels)
				{
					return false;
				}
				// Samples are read in pairs of bytes; an odd trailing byte is dropped.
				for (size_t offset = 0; offset + 1 < size; offset += 2)
				{
					// Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
					sound.samples.push_back(static_cast<int16_t>(Little16(bytes, at + 8 + offset)) / 32768.0f);
				}
				return true;
			}
			// Chunks are padded to an even length: a 5-byte chunk moves the cursor 8 + 5 + 1 = 14
			// bytes.
			at += 8 + size + (size & 1);
		}
		return false;
	}

	bool DecodeOgg(const std::string& path, ContentTest::DecodedSound& sound)
	{
		OggVorbis_File file;
		if (0 != ov_fopen(path.c_str(), &file))
		{
			return false;
		}
		// -1 asks for the info of the current logical bitstream.
		const vorbis_info* information = ov_info(&file, -1);
		sound.channels = information->channels;
		sound.sampleRate = static_cast<int>(information->rate);
		int section = 0;
		while (true)
		{
			float** pcm = nullptr;
			// Up to 4096 frames per call, as one array per channel; the return is 0 at end of
			// stream and negative on error.
			const long frames = ov_read_float(&file, &pcm, 4096, &section);
			if (frames <= 0)
			{
				ov_clear(&file);
				// Both the end of stream and an error close the file, but only the end of stream
				// counts as success.
				return 0 == frames;
			}
			for (long frame = 0; frame < frames; ++frame)
			{
				for (int channel = 0; channel < sound.channels; ++channel)
				{
					// Turns Vorbis's per-channel arrays into interleaved frames.
					sound.samples.push_back(pcm[channel][frame]);
				}
			}
		}
	}
}

bool ContentTest::DecodeSound(const std::string& path, DecodedSound& sound)
{
	// Cleared first, so a failed decode never leaves samples from an earlier sound.
	sound = DecodedSound();
	// The suffix test is case-sensitive, and a name that is only ".ogg" goes to the WAV path.
	if (path.size() > 4 && 0 == path.compare(path.size() - 4, 4, ".ogg"))
	{
		return DecodeOgg(path, sound);
	}
	return DecodeWave(ReadBytes(path), sound);
}

ContentTest::MeshPointer ContentTest::LoadMesh(const std::string& path)
{
	return pylImplementation::LoadMeshFromFile(path);
}

ContentTest::PreviewMesh ContentTest::ToPreview(const pylImplementation::MeshImplementation& mesh)
{
	PreviewMesh preview;
	for (const Pyrelith::MeshVertex& vertex : mesh.GetVertices())
	{
		PreviewVertex out;
		out.position[0] = vertex.x;
		out.position[1] = vertex.y;
		out.position[2] = vertex.z;
		out.normal[0] = vertex.nx;
		out.normal[1] = vertex.ny;
		out.normal[2] = vertex.nz;
		// The packed colour holds red, green, blue, alpha in memory order.
		std::memcpy(out.color, &vertex.color, 4);
		preview.vertices.push_back(out);
	}
	// Vertices are copied in the mesh's order, so the indices stay valid for the preview
	// unchanged.
	preview.indices = mesh.GetIndices();
	return preview;
}
