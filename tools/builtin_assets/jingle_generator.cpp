// Makes the framework's built-in jingle: a short rising major arpeggio with a bell-like timbre that settles
// on a held chord, as a 16-bit mono 44100 Hz WAV image whose "fmt " chunk follows the RIFF header and whose
// "data" chunk follows the "fmt " chunk (the image is read from memory, where chunks cannot be skipped).
// Writes the image as a WAV file and as a C++ source file holding it as a byte array.
//
// usage: jingle_generator <output.wav> <output.cpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
	const uint32_t theSampleRate = 44100;
	const uint32_t theFrameCount = 83728; // about 1.9 s; the player and the logo scene are timed to this length.
	const double thePi = 3.14159265358979323846;

	struct Note
	{
		double startSeconds;
		double frequency;
		double loudness;
	};

	// C major rising to the octave, then the chord held under the top note.
	const Note theNotes[] = {
		{ 0.00, 523.25, 0.55 }, // C5
		{ 0.14, 659.26, 0.50 }, // E5
		{ 0.28, 783.99, 0.50 }, // G5
		{ 0.42, 1046.50, 0.60 }, // C6
		{ 0.62, 523.25, 0.30 }, // the held chord
		{ 0.62, 659.26, 0.26 },
		{ 0.62, 783.99, 0.26 },
		{ 0.62, 261.63, 0.30 }, // C4 underneath
	};

	double BellTone(double frequency, double time)
	{
		// A few inharmonic partials that fade faster than the fundamental give a soft chime.
		return std::sin(2.0 * thePi * frequency * time) +
			0.35 * std::sin(2.0 * thePi * frequency * 2.0 * time) * std::exp(-time * 6.0) +
			0.12 * std::sin(2.0 * thePi * frequency * 3.01 * time) * std::exp(-time * 9.0);
	}

	std::vector<int16_t> MakeSamples(void)
	{
		const double duration = static_cast<double>(theFrameCount) / theSampleRate;
		std::vector<double> mix(theFrameCount, 0.0);
		for (const Note& note : theNotes)
		{
			for (uint32_t frame = 0; frame < theFrameCount; ++frame)
			{
				const double time = static_cast<double>(frame) / theSampleRate - note.startSeconds;
				if (time < 0.0)
				{
					continue;
				}
				const double attack = std::min(1.0, time / 0.008);
				const double decay = std::exp(-time * 1.6);
				mix[frame] += note.loudness * attack * decay * BellTone(note.frequency, time);
			}
		}

		// The last 60 ms ease down to silence so the sound ends without a click.
		const double releaseSeconds = 0.06;
		double peak = 0.0;
		for (uint32_t frame = 0; frame < theFrameCount; ++frame)
		{
			const double time = static_cast<double>(frame) / theSampleRate;
			const double remaining = duration - time;
			if (remaining < releaseSeconds)
			{
				mix[frame] *= 0.5 - 0.5 * std::cos(thePi * remaining / releaseSeconds);
			}
			peak = std::max(peak, std::fabs(mix[frame]));
		}

		std::vector<int16_t> samples(theFrameCount);
		const double scale = (peak > 0.0) ? 0.8 * 32767.0 / peak : 0.0;
		for (uint32_t frame = 0; frame < theFrameCount; ++frame)
		{
			samples[frame] = static_cast<int16_t>(std::lround(mix[frame] * scale));
		}
		return samples;
	}

	void Put32(std::vector<unsigned char>& bytes, uint32_t value)
	{
		for (int shift = 0; shift < 32; shift += 8)
		{
			bytes.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
		}
	}

	void Put16(std::vector<unsigned char>& bytes, uint16_t value)
	{
		bytes.push_back(static_cast<unsigned char>(value & 0xFF));
		bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
	}

	void PutText(std::vector<unsigned char>& bytes, const char* text)
	{
		bytes.insert(bytes.end(), text, text + 4);
	}

	std::vector<unsigned char> MakeWaveImage(const std::vector<int16_t>& samples)
	{
		const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
		std::vector<unsigned char> bytes;
		PutText(bytes, "RIFF");
		Put32(bytes, 36 + dataSize);
		PutText(bytes, "WAVE");
		PutText(bytes, "fmt ");
		Put32(bytes, 16);
		Put16(bytes, 1); // PCM
		Put16(bytes, 1); // mono
		Put32(bytes, theSampleRate);
		Put32(bytes, theSampleRate * 2);
		Put16(bytes, 2);
		Put16(bytes, 16);
		PutText(bytes, "data");
		Put32(bytes, dataSize);
		for (int16_t sample : samples)
		{
			Put16(bytes, static_cast<uint16_t>(sample));
		}
		return bytes;
	}

	bool WriteSource(const std::string& path, const std::vector<unsigned char>& bytes)
	{
		std::ofstream output(path, std::ios::trunc);
		output << "// Made at build time by jingle_generator; not edited by hand.\n";
		output << "#include \"quorvel/audio/implementation/qvi_builtin_jingle.h\"\n\n";
		output << "const size_t qvImplementation::theBuiltinJingleSize = " << bytes.size() << ";\n";
		output << "const unsigned char qvImplementation::theBuiltinJingleData[" << bytes.size() << "] = {\n";
		char text[8];
		for (size_t index = 0; index < bytes.size(); ++index)
		{
			snprintf(text, sizeof(text), "%u,", static_cast<unsigned int>(bytes[index]));
			output << text << ((15 == index % 16) ? "\n" : "");
		}
		output << "\n};\n";
		return static_cast<bool>(output);
	}
}

int main(int argumentCount, char** argumentValues)
{
	if (3 != argumentCount)
	{
		fprintf(stderr, "usage: %s <output.wav> <output.cpp>\n", argumentValues[0]);
		return 2;
	}

	const std::vector<unsigned char> image = MakeWaveImage(MakeSamples());
	std::ofstream wave(argumentValues[1], std::ios::binary | std::ios::trunc);
	wave.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
	wave.close();
	if (false == static_cast<bool>(wave) || false == WriteSource(argumentValues[2], image))
	{
		fprintf(stderr, "%s: could not write the jingle\n", argumentValues[0]);
		return 1;
	}
	return 0;
}
