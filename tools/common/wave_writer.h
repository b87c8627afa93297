#ifndef Skidrift_WaveWriter_h
#define Skidrift_WaveWriter_h

#include <cstdint>
#include <string>
#include <vector>

// WAV files for the programs that make sounds (the game's effects and the audio tests' beep).
namespace WaveWriter
{

	// The bytes of a mono 16-bit PCM WAV file of the samples.
	std::string MonoPcm16(uint32_t sampleRate, const std::vector<int16_t>& samples);

} //namespace WaveWriter

#endif /* Skidrift_WaveWriter_h */
