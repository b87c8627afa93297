/*
 * Builds a complete mono 16-bit PCM WAV file in memory: a 44-byte RIFF header, then the samples,
 * with every field little-endian through Put16 and Put32.
 */
#include "wave_writer.h"

namespace
{
	void Put32(std::string& bytes, uint32_t value)
	{
		for (int shift = 0; shift < 32; shift += 8)
		{
			bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
		}
	}

	void Put16(std::string& bytes, uint16_t value)
	{
		bytes.push_back(static_cast<char>(value & 0xFF));
		bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
	}
}

std::string WaveWriter::MonoPcm16(uint32_t sampleRate, const std::vector<int16_t>& samples)
{
	const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
	std::string bytes = "RIFF";
	// 36 covers the rest of the header after this field: "WAVE" (4), the fmt chunk (8 + 16) and
	// the data chunk header (8).
	Put32(bytes, 36 + dataBytes);
	bytes += "WAVEfmt ";
	Put32(bytes, 16);
	Put16(bytes, 1); //PCM
	Put16(bytes, 1); //one channel
	Put32(bytes, sampleRate);
	// Byte rate is two bytes per mono frame, so 44100 Hz gives 88200.
	Put32(bytes, sampleRate * 2);
	Put16(bytes, 2);
	Put16(bytes, 16);
	bytes += "data";
	Put32(bytes, dataBytes);
	for (const int16_t sample : samples)
	{
		Put16(bytes, static_cast<uint16_t>(sample));
	}
	return bytes;
}
