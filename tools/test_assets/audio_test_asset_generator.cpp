// Makes the small sound files and the event table the audio tests play: an Ogg Vorbis tone (encoded by the
// shared writer in tools/common), a six-channel Ogg Vorbis file, a short WAV beep and an event table naming them.
//
// usage: audio_test_asset_generator <output directory>

#include "common/ogg_vorbis_writer.h"
#include "common/wave_writer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
	const double thePi = 3.14159265358979323846;

	bool WriteOggVorbis(const std::string& path, int channels, long sampleRate, long frameCount, double frequency)
	{
		std::string bytes;
		const bool isEncoded = OggVorbisWriter::Encode(
			channels, sampleRate, 0.4f, 20240, static_cast<size_t>(frameCount), 1024,
			[channels, sampleRate, frequency](float** buffer, size_t firstFrame, size_t count) {
				for (size_t frame = 0; frame < count; ++frame)
				{
					const double time = static_cast<double>(firstFrame + frame) / sampleRate;
					for (int channel = 0; channel < channels; ++channel)
					{
						// Each channel a little higher, so a stereo file is not two copies of one signal.
						buffer[channel][frame] = static_cast<float>(0.5 * std::sin(2.0 * thePi * frequency * (1.0 + 0.25 * channel) * time));
					}
				}
			},
			bytes);
		if (false == isEncoded)
		{
			return false;
		}
		FILE* file = fopen(path.c_str(), "wb");
		if (nullptr == file)
		{
			return false;
		}
		const bool isWritten = (bytes.size() == fwrite(bytes.data(), 1, bytes.size(), file));
		return (0 == fclose(file)) && isWritten;
	}

	bool WriteWave(const std::string& path, uint32_t sampleRate, uint32_t frameCount, double frequency)
	{
		std::vector<int16_t> samples(frameCount);
		for (uint32_t frame = 0; frame < frameCount; ++frame)
		{
			const double value = 0.6 * 32767.0 * std::sin(2.0 * thePi * frequency * frame / sampleRate);
			samples[frame] = static_cast<int16_t>(std::lround(value));
		}
		const std::string bytes = WaveWriter::MonoPcm16(sampleRate, samples);

		std::ofstream file(path, std::ios::binary | std::ios::trunc);
		file << bytes;
		return static_cast<bool>(file);
	}

	bool WriteEventTable(const std::string& path, const std::string& directory)
	{
		std::ofstream file(path, std::ios::trunc);
		file << "{\n"
				"\t\"version\": 2,\n"
				"\t\"root_path\": \""
			 << directory << "\",\n"
							 "\t\"audio_events\": [\n"
							 "\t\t{ \"name\": \"beep\", \"source\": \"beep.wav\" },\n"
							 "\t\t{ \"name\": \"quiet_beep\", \"source\": \"beep.wav\", \"volume\": 0.5 },\n"
							 "\t\t{ \"name\": \"tone\", \"source\": \"tone.ogg\" },\n"
							 "\t\t{ \"name\": \"music\", \"source\": \"music.ogg\", \"streaming\": true, \"music\": true, \"looping\": true }\n"
							 "\t]\n"
							 "}\n";
		return static_cast<bool>(file);
	}
}

int main(int argumentCount, char** argumentValues)
{
	if (2 != argumentCount)
	{
		fprintf(stderr, "usage: %s <output directory>\n", argumentValues[0]);
		return 2;
	}

	std::string directory = argumentValues[1];
	if ('/' != directory.back())
	{
		directory += '/';
	}

	// The music: 1.2 s of stereo, long enough for a stream to refill its half-second buffers; the tone is
	// decoded whole.
	const bool isWritten = WriteOggVorbis(directory + "music.ogg", 2, 44100, 52920, 440.0) &&
		WriteOggVorbis(directory + "tone.ogg", 1, 22050, 6615, 660.0) &&
		WriteOggVorbis(directory + "six_channels.ogg", 6, 44100, 4410, 330.0) &&
		WriteWave(directory + "beep.wav", 44100, 11025, 880.0) &&
		WriteEventTable(directory + "audio_events.json", directory);
	if (false == isWritten)
	{
		fprintf(stderr, "%s: could not write the test sounds into %s\n", argumentValues[0], directory.c_str());
		return 1;
	}
	return 0;
}
