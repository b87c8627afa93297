#ifndef Quorvel_AudioData_h
#define Quorvel_AudioData_h

#include "quorvel/core/qv_noncopyable.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace qvImplementation
{

	// One sound: its format and either an OpenAL buffer holding the whole decoded sound, or (streaming data)
	// only the format and the path, which each player decodes while it plays. A buffer name of 0 is how the
	// rest of the audio code tells streaming data from buffered data. Always held by a std::shared_ptr.
	class AudioData : public Quorvel::Core::Noncopyable
	{
	public:
		AudioData(const std::string& filepath, bool isStreaming);
		// A WAV file image; the bytes are only read during construction. The image cannot be seeked, so its
		// "fmt " chunk must follow the RIFF header and its "data" chunk the "fmt " chunk directly.
		AudioData(const unsigned char* fileData, const size_t& fileSize);
		~AudioData(void);

		const std::string& GetFilepath(void) const { return mFilepath; }
		uint32_t GetFrequency(void) const { return mFrequency; }
		uint32_t GetBitsPerSample(void) const { return mBitsPerSample; }
		uint32_t GetChannels(void) const { return mChannels; }
		uint32_t GetDataSize(void) const { return mDataSize; }
		uint32_t GetBuffer(void) const { return mBuffer; }
		int GetFormat(void) const;

		// Sample rates OpenAL plays; a file claiming any other is refused before anything is read or allocated.
		static const uint32_t kMaximumFrequency = 192000;
		static bool IsPlayableFrequency(uint32_t frequency);

	private:
		bool LoadFromStream(std::istream& input, bool isStreaming);
		bool LoadOggVorbis(bool isStreaming);
		void ReadSamples(std::istream& input);
		void FillBuffer(void);
		void ReleaseAfterThrownReport(void);
		void ReportUnplayableFrequency(void) const;

		std::string mFilepath;
		unsigned char* mSamples; //owned, only while the data is being built.
		uint32_t mFrequency;
		uint32_t mBitsPerSample;
		uint32_t mChannels;
		uint32_t mDataSize;
		uint32_t mBufferSize;
		uint32_t mBuffer;
	};

} //namespace qvImplementation

#endif /* Quorvel_AudioData_h */
