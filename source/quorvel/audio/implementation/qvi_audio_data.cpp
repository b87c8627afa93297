#include "quorvel/audio/implementation/qvi_audio_data.h"
#include "quorvel/audio/implementation/qvi_openal_error_check.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <AL/al.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
	// A read-only view of a memory block as a stream. It overrides nothing else, so the stream can read
	// forward but cannot tell or change its position: chunks of a WAV image cannot be skipped.
	class MemoryBuffer : public std::basic_streambuf<char>
	{
	public:
		MemoryBuffer(const unsigned char* data, size_t size)
		{
			char* begin = reinterpret_cast<char*>(const_cast<unsigned char*>(data));
			setg(begin, begin, begin + size);
		}
	};

	// Chunk sizes in a file are never trusted beyond what the stream still holds.
	uint64_t RemainingBytes(std::istream& input)
	{
		if (false == input.good())
		{
			return 0;
		}

		const std::streampos here = input.tellg();
		if (std::streampos(-1) != here)
		{
			input.seekg(0, std::ios::end);
			const std::streampos end = input.tellg();
			input.seekg(here);
			return (end > here) ? static_cast<uint64_t>(end - here) : 0;
		}

		const std::streamsize available = input.rdbuf()->in_avail();
		return (available > 0) ? static_cast<uint64_t>(available) : 0;
	}

	bool SkipBytes(std::istream& input, uint64_t count)
	{
		if (count > RemainingBytes(input))
		{
			input.setstate(std::ios::failbit);
			return false;
		}
		if (0 != count)
		{
			input.seekg(static_cast<std::streamoff>(count), std::ios::cur);
		}
		return static_cast<bool>(input);
	}

	uint32_t ReadLittle32(const unsigned char* bytes)
	{
		return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
			(static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
	}

	uint16_t ReadLittle16(const unsigned char* bytes)
	{
		return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
	}

	// Reads chunk headers until the one named chunkId, skipping the others with their pad byte. The stream then
	// stands at the chunk's first byte.
	bool FindChunk(std::istream& input, const char* const chunkId, uint32_t& chunkSize)
	{
		while (true)
		{
			unsigned char header[8] = { 0 };
			input.read(reinterpret_cast<char*>(header), sizeof(header));
			if (false == static_cast<bool>(input))
			{
				return false;
			}

			chunkSize = ReadLittle32(header + 4);
			if (0 == memcmp(header, chunkId, 4))
			{
				return true;
			}

			if (false == SkipBytes(input, static_cast<uint64_t>(chunkSize) + (chunkSize & 1)))
			{
				return false;
			}
		}
	}
}

qvImplementation::AudioData::AudioData(const std::string& filepath, bool isStreaming) :
	mFilepath(filepath),
	mSamples(nullptr),
	mFrequency(0),
	mBitsPerSample(0),
	mChannels(0),
	mDataSize(0),
	mBufferSize(0),
	mBuffer(0)
{
	if (true == isStreaming)
	{
		if (false == LoadOggVorbis(true))
		{
			qv_error("qvError: Was unable to initialize audio file for streaming, is the file ogg format \"%s\".", mFilepath.c_str());
		}
		return;
	}

	try
	{
		std::ifstream file(mFilepath, std::ios::in | std::ios::binary);
		qv_error_if(false == file.is_open(), "qvExternalError: Failed to load audio file, \"%s\".", mFilepath.c_str());
		if (false == LoadFromStream(file, false))
		{
			// Nothing of a refused file is read: its claimed sizes may be anything.
			mDataSize = 0;
			qv_error("qvError: Was unable to initialize audio data for file, \"%s\".", mFilepath.c_str());
		}

		ReadSamples(file);
		FillBuffer();
		qv_error_if(0 == mBuffer, "qvInternalError: Expected buffer value to never be 0. File: \"%s\"", mFilepath.c_str());
	}
	catch (...)
	{
		ReleaseAfterThrownReport();
		throw;
	}
}

qvImplementation::AudioData::AudioData(const unsigned char* fileData, const size_t& fileSize) :
	mFilepath(),
	mSamples(nullptr),
	mFrequency(0),
	mBitsPerSample(0),
	mChannels(0),
	mDataSize(0),
	mBufferSize(0),
	mBuffer(0)
{
	try
	{
		qv_error_if(nullptr == fileData, "qvExternalError: Invalid file data, expected valid memory buffer containing file.");
		qv_error_if(0 == fileSize, "qvExternalError: Invalid file size, 0 bytes.");

		MemoryBuffer memory(fileData, (nullptr == fileData) ? 0 : fileSize);
		std::istream input(&memory);
		if (false == LoadFromStream(input, false))
		{
			mDataSize = 0;
			qv_error("qvError: Was unable to initialize audio data for file, \"%s\".", mFilepath.c_str());
		}

		ReadSamples(input);
		FillBuffer();
	}
	catch (...)
	{
		ReleaseAfterThrownReport();
		throw;
	}
}

qvImplementation::AudioData::~AudioData(void)
{
	if (0 != mBuffer)
	{
		alDeleteBuffers(1, &mBuffer);
		qvi_check_openal_error();
	}
	delete[] mSamples;
}

int qvImplementation::AudioData::GetFormat(void) const
{
	if (1 == mChannels)
	{
		return (8 == mBitsPerSample) ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
	}
	if (2 == mChannels)
	{
		return (8 == mBitsPerSample) ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
	}
	return 0;
}

bool qvImplementation::AudioData::LoadFromStream(std::istream& input, bool isStreaming)
{
	if (std::string::npos != mFilepath.find(".ogg"))
	{
		return LoadOggVorbis(isStreaming);
	}

	Quorvel::Core::Debug::Log("qvAudio: Initializing buffered audio from WAV.\n");

	unsigned char riffHeader[12] = { 0 };
	input.read(reinterpret_cast<char*>(riffHeader), sizeof(riffHeader));
	if (false == static_cast<bool>(input) || 0 != memcmp(riffHeader, "RIFF", 4) || 0 != memcmp(riffHeader + 8, "WAVE", 4))
	{
		qv_error("qvExternalError: Failed to process audio file, \"%s\", audio file is not a supported WAV file.", mFilepath.c_str());
		return false;
	}

	uint32_t chunkSize = 0;
	if (false == FindChunk(input, "fmt ", chunkSize))
	{
		qv_error("qvExternalError: Was unable to find 'fmt ' chunk in wave file.");
		return false;
	}

	qv_error_if(16 != chunkSize, "Expected \"fmt \" sub-chunk size to be 16 bytes.");

	// A differently sized format chunk gives its first bytes; reading goes on after the whole chunk.
	unsigned char formatBody[16] = { 0 };
	const uint64_t bodySize = std::min<uint64_t>(std::min<uint64_t>(chunkSize, sizeof(formatBody)), RemainingBytes(input));
	input.read(reinterpret_cast<char*>(formatBody), static_cast<std::streamsize>(bodySize));
	SkipBytes(input, static_cast<uint64_t>(chunkSize) - bodySize + (chunkSize & 1));

	mChannels = ReadLittle16(formatBody + 2);
	mFrequency = ReadLittle32(formatBody + 4);
	mBitsPerSample = ReadLittle16(formatBody + 14);

	if (false == FindChunk(input, "data", chunkSize))
	{
		qv_error("qvExternalError: Was unable to find data chunk in wave file.");
		return false;
	}

	// A truncated file holds fewer samples than its chunk claims, and OpenAL takes only whole frames.
	const uint64_t dataSize = std::min<uint64_t>(chunkSize, RemainingBytes(input));
	const uint32_t frameSize = mChannels * ((8 == mBitsPerSample) ? 1 : 2);
	mDataSize = static_cast<uint32_t>(dataSize);
	if (0 != frameSize && mChannels <= 2)
	{
		mDataSize -= mDataSize % frameSize;
	}

	if (1 != mChannels && 2 != mChannels)
	{
		qv_error("qvExternalError: Audio file \"%s\" is not a mono or stereo WAV file.", mFilepath.c_str());
		return false;
	}
	if (false == IsPlayableFrequency(mFrequency))
	{
		ReportUnplayableFrequency();
		return false;
	}
	qv_error_if(8 != mBitsPerSample && 16 != mBitsPerSample, "qvExternalError: Audio file \"%s\" is not a 8bit or 16bit WAV file.", mFilepath.c_str());
	return true;
}

bool qvImplementation::AudioData::LoadOggVorbis(bool isStreaming)
{
	Quorvel::Core::Debug::Log((true == isStreaming) ? "qvAudio: Initializing streaming audio from OGG.\n" :
		"qvAudio: Initializing buffered audio from OGG.\n");

	OggVorbis_File decoder;
	if (0 != ov_fopen(mFilepath.c_str(), &decoder))
	{
		return false; //a failed open leaves nothing to close.
	}

	const vorbis_info* const information = ov_info(&decoder, -1);
	mFrequency = (nullptr == information || information->rate < 0) ? 0 : static_cast<uint32_t>(std::min<long>(information->rate, 0xFFFFFFFF));
	mChannels = (nullptr == information || information->channels < 0) ? 0 : static_cast<uint32_t>(information->channels);
	mBitsPerSample = 16;

	// The format is checked before any sample is decoded: a header may claim anything.
	if (1 != mChannels && 2 != mChannels)
	{
		ov_clear(&decoder);
		qv_error("qvExternalError: Audio file \"%s\" is not a mono or stereo OGG file.", mFilepath.c_str());
		return false;
	}
	if (false == IsPlayableFrequency(mFrequency))
	{
		ov_clear(&decoder);
		ReportUnplayableFrequency();
		return false;
	}

	if (false == isStreaming)
	{
		// Decoded in pieces of whole frames; a chained file whose later part changes the format ends there, and the
		// whole sound must fit the 32-bit data size.
		const uint64_t kMaximumDataSize = 0xFFFFFFFC;
		const int frameSize = static_cast<int>(mChannels) * 2;
		std::vector<char> decoded;
		char piece[4096];
		while (decoded.size() < kMaximumDataSize)
		{
			const int wanted = static_cast<int>(std::min<uint64_t>(sizeof(piece) - sizeof(piece) % frameSize, kMaximumDataSize - decoded.size()));
			int section = 0;
			const long bytes = ov_read(&decoder, piece, wanted, 0, 2, 1, &section);
			if (OV_HOLE == bytes)
			{
				continue; //a gap in the data: decoding goes on after it.
			}
			if (bytes <= 0)
			{
				break;
			}

			const vorbis_info* const partInformation = ov_info(&decoder, section);
			if (nullptr == partInformation || static_cast<long>(mChannels) != partInformation->channels ||
				static_cast<long>(mFrequency) != partInformation->rate)
			{
				break;
			}
			decoded.insert(decoded.end(), piece, piece + bytes);
		}
		ov_clear(&decoder);

		mDataSize = static_cast<uint32_t>(decoded.size() - decoded.size() % frameSize);
		mSamples = new unsigned char[(0 == mDataSize) ? 1 : mDataSize];
		if (0 != mDataSize)
		{
			memcpy(mSamples, decoded.data(), mDataSize);
		}
		return true;
	}

	ov_clear(&decoder);
	return true;
}

bool qvImplementation::AudioData::IsPlayableFrequency(uint32_t frequency)
{
	return frequency >= 1 && frequency <= kMaximumFrequency;
}

void qvImplementation::AudioData::ReportUnplayableFrequency(void) const
{
	qv_error("qvExternalError: Audio file \"%s\" has a sample rate of %u Hz; only rates up to %u Hz can be played.",
		mFilepath.c_str(), mFrequency, kMaximumFrequency);
}

void qvImplementation::AudioData::ReadSamples(std::istream& input)
{
	if (nullptr != mSamples)
	{
		return;
	}

	// Zero-filled, so a read cut short leaves silence rather than garbage.
	mSamples = new unsigned char[mDataSize]();
	if (0 != mDataSize)
	{
		input.read(reinterpret_cast<char*>(mSamples), mDataSize);
	}
}

void qvImplementation::AudioData::ReleaseAfterThrownReport(void)
{
	// A report that throws leaves the constructor, so the destructor will not free the samples or the buffer.
	delete[] mSamples;
	mSamples = nullptr;
	if (0 != mBuffer)
	{
		alDeleteBuffers(1, &mBuffer);
		alGetError();
		mBuffer = 0;
	}
}

void qvImplementation::AudioData::FillBuffer(void)
{
	mBufferSize = mDataSize;
	alGenBuffers(1, &mBuffer);
	qvi_check_openal_error();

	// Without a known format and a playable rate nothing that was read can be played; the failure has been
	// reported already.
	if (0 != GetFormat() && true == IsPlayableFrequency(mFrequency))
	{
		alBufferData(mBuffer, GetFormat(), mSamples, static_cast<ALsizei>(mDataSize), static_cast<ALsizei>(mFrequency));
		qvi_check_openal_error();
	}

	delete[] mSamples;
	mSamples = nullptr;
}
