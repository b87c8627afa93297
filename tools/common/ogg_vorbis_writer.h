#ifndef Skidrift_OggVorbisWriter_h
#define Skidrift_OggVorbisWriter_h

#include <cstddef>
#include <functional>
#include <string>

// Ogg Vorbis encoding for the programs that make sounds (the game's data and the audio tests' assets). Compiled
// into each of them; the same settings and samples always give the same bytes, which the content tests rely on.
namespace OggVorbisWriter
{

	// Fills buffer[channel][0 .. count) with the frames that start at firstFrame.
	typedef std::function<void(float** buffer, size_t firstFrame, size_t count)> FrameSource;

	// Encodes frameCount frames (variable bit rate at the quality, -0.1 to 1), handed to the encoder chunkFrames at a
	// time (the chunking shapes the bytes), as one logical stream with the serial number. False, with bytes left
	// empty, when the encoder refuses the settings.
	bool Encode(int channels, long sampleRate, float quality, int serialNumber, size_t frameCount, size_t chunkFrames,
		const FrameSource& source, std::string& bytes);

} //namespace OggVorbisWriter

#endif /* Skidrift_OggVorbisWriter_h */
