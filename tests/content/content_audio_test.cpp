// The game's sounds: the event table names every event the game plays and only files that exist, every
// sound decodes through the framework's loaders, each is audible and unclipped (its spectrogram is kept as
// an artefact), the loops loop without a click and the engine loops rise in pitch.

#include "content_test_support.h"

#include "quorvel/audio/implementation/qvi_audio_data.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <set>
#include <unistd.h>

using namespace ContentTest;

namespace
{
	// Opens the one audio manager for a test and closes it however the test ends.
	class ScopedAudioManager
	{
	public:
		ScopedAudioManager(void) { qvImplementation::OpenAudioManager(); }
		~ScopedAudioManager(void) { qvImplementation::CloseAudioManager(); }
		ScopedAudioManager(const ScopedAudioManager&) = delete;
		ScopedAudioManager& operator=(const ScopedAudioManager&) = delete;
	};

	struct EventInfo
	{
		std::string name;
		std::string file;
		bool isLooping = false;
		bool isMusic = false;
		bool isStreaming = false;
	};

	std::vector<EventInfo> ReadEvents(void)
	{
		const Quorvel::Core::DynamicStructure table = LoadJson(DataPath("audio/audio_events.json"));
		std::vector<EventInfo> events;
		const std::string root = table["root_path"].AsStringWithDefault("", true);
		for (const Quorvel::Core::DynamicStructure& event : table["audio_events"])
		{
			EventInfo info;
			info.name = event["name"].AsString(true);
			info.file = std::string(SKIDRIFT_SOURCE_DIR) + "/" + root + event["source"].AsString(true);
			info.isLooping = event["looping"].AsBooleanWithDefault(false, true);
			info.isMusic = event["music"].AsBooleanWithDefault(false, true);
			info.isStreaming = event["streaming"].AsBooleanWithDefault(false, true);
			events.push_back(info);
		}
		return events;
	}

	// Every event the racing world and the game shell play by name.
	const char* const kPlayedEvents[] = { "menu_music", "game_music_a", "game_music_b", "game_music_c", "racecar_engine_a",
		"racecar_engine_b", "racecar_engine_c", "racecar_skidding", "race_start", "apply_penalty", "racecar_eject_shell",
		"contact_wall_hard", "contact_wall_light", "contact_oil", "contact_water", "contact_explosive_barrel",
		"contact_proximity_mine", "proximity_mine_beep", "proximity_mine_activate", "spike_activate", "spike_deactivate",
		"victory", "interface_focus", "interface_select", "interface_select_back", "interface_race" };

	// Radix-2 transform in place (size a power of two).
	void Transform(std::vector<std::complex<double>>& values)
	{
		const size_t n = values.size();
		for (size_t i = 1, j = 0; i < n; ++i)
		{
			size_t bit = n >> 1;
			for (; 0 != (j & bit); bit >>= 1)
			{
				j ^= bit;
			}
			j ^= bit;
			if (i < j)
			{
				std::swap(values[i], values[j]);
			}
		}
		for (size_t length = 2; length <= n; length <<= 1)
		{
			const std::complex<double> step = std::polar(1.0, -2.0 * 3.14159265358979323846 / length);
			for (size_t start = 0; start < n; start += length)
			{
				std::complex<double> w(1.0, 0.0);
				for (size_t k = 0; k < length / 2; ++k)
				{
					const std::complex<double> even = values[start + k], odd = values[start + k + length / 2] * w;
					values[start + k] = even + odd;
					values[start + k + length / 2] = even - odd;
					w *= step;
				}
			}
		}
	}

	// Magnitudes in decibels, one column of 512 bins per 1024-sample frame.
	std::vector<std::vector<float>> Spectrogram(const std::vector<float>& mono, size_t hop)
	{
		const size_t size = 1024;
		std::vector<std::vector<float>> columns;
		for (size_t start = 0; start + size <= mono.size(); start += hop)
		{
			std::vector<std::complex<double>> values(size);
			for (size_t i = 0; i < size; ++i)
			{
				const double window = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * i / (size - 1));
				values[i] = mono[start + i] * window;
			}
			Transform(values);
			std::vector<float> column(size / 2);
			for (size_t bin = 0; bin < size / 2; ++bin)
			{
				column[bin] = static_cast<float>(20.0 * std::log10(std::abs(values[bin]) / (size / 4.0) + 1e-9));
			}
			columns.push_back(column);
		}
		return columns;
	}

	// Time left to right, frequency bottom to top on a log scale from 40 Hz to 16 kHz, -90..0 dB dark to bright.
	void SaveSpectrogram(const std::vector<std::vector<float>>& columns, int sampleRate, const std::string& name)
	{
		const int width = static_cast<int>(std::min<size_t>(columns.size(), 1200)), height = 200;
		std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 3), 0);
		for (int x = 0; x < width; ++x)
		{
			const std::vector<float>& column = columns[static_cast<size_t>(x) * columns.size() / width];
			for (int y = 0; y < height; ++y)
			{
				const double frequency = 40.0 * std::pow(16000.0 / 40.0, static_cast<double>(height - 1 - y) / (height - 1));
				const size_t bin = std::min<size_t>(column.size() - 1, static_cast<size_t>(frequency * 1024.0 / sampleRate));
				const double level = std::max(0.0, std::min(1.0, (column[bin] + 90.0) / 90.0));
				uint8_t* pixel = &pixels[static_cast<size_t>((y * width + x) * 3)];
				pixel[0] = static_cast<uint8_t>(255.0 * std::min(1.0, level * 1.6));
				pixel[1] = static_cast<uint8_t>(255.0 * level * level);
				pixel[2] = static_cast<uint8_t>(255.0 * std::min(1.0, 0.3 + level) * (1.0 - level));
			}
		}
		stbi_write_png(ArtefactPath("spectrogram_" + name + ".png").c_str(), width, height, 3, pixels.data(), width * 3);
	}

	// The period in samples that best repeats the signal, searched between two frequencies.
	double EstimateFundamental(const std::vector<float>& mono, int sampleRate, double lowest, double highest)
	{
		const size_t minimumLag = static_cast<size_t>(sampleRate / highest), maximumLag = static_cast<size_t>(sampleRate / lowest);
		const size_t span = std::min<size_t>(mono.size() - maximumLag, 16384);
		double best = -1.0;
		size_t bestLag = minimumLag;
		for (size_t lag = minimumLag; lag <= maximumLag; ++lag)
		{
			double sum = 0.0, energy = 0.0;
			for (size_t i = 0; i < span; ++i)
			{
				sum += mono[i] * mono[i + lag];
				energy += mono[i + lag] * mono[i + lag];
			}
			const double score = sum / std::sqrt(energy + 1e-12);
			// A later lag must beat the best clearly, so a multiple of the period does not win by noise.
			if (score > best * 1.02)
			{
				best = score;
				bestLag = lag;
			}
		}
		return static_cast<double>(sampleRate) / bestLag;
	}
}

TEST(ContentAudioTable, NamesEveryPlayedEventAndOnlyFilesThatExist)
{
	const std::vector<EventInfo> events = ReadEvents();
	std::set<std::string> names;
	for (const EventInfo& event : events)
	{
		EXPECT_TRUE(names.insert(event.name).second) << "event listed twice: " << event.name;
		EXPECT_TRUE(FileExists(event.file)) << event.name << " names a missing file " << event.file;
	}
	for (const char* played : kPlayedEvents)
	{
		EXPECT_EQ(1u, names.count(played)) << "the game plays \"" << played << "\" but the table lacks it";
	}
	// Every contact sound the track objects name is in the table too.
	const Quorvel::Core::DynamicStructure objects = LoadJson(DataPath("track_objects/track_objects_list.json"));
	for (const Quorvel::Core::DynamicStructure& object : objects["track_objects"])
	{
		const std::string contact = object["contact_event"].AsStringWithDefault("", true);
		EXPECT_TRUE(contact.empty() || 1 == names.count(contact)) << "missing contact event " << contact;
	}
	// The music streams and loops; the car's loops loop.
	for (const EventInfo& event : events)
	{
		const bool isMusic = (0 == event.name.compare(0, 11, "game_music_")) || "menu_music" == event.name;
		EXPECT_EQ(isMusic, event.isMusic && event.isStreaming) << event.name;
		const bool shouldLoop = isMusic || (0 == event.name.compare(0, 15, "racecar_engine_")) || "racecar_skidding" == event.name;
		EXPECT_EQ(shouldLoop, event.isLooping) << event.name;
	}
}

TEST(ContentAudioTable, LoadsThroughTheAudioManagerWithoutAReport)
{
	ReportRecorder recorder;
	{
		ScopedAudioManager audio;
		// Sound tests run on OpenAL's null device (ALSOFT_DRIVERS=null).
		ASSERT_TRUE(Quorvel::Audio::theAudioManager.IsOpen());
		// The table's root path is relative to the repository root, where the game runs.
		ASSERT_EQ(0, chdir(SKIDRIFT_SOURCE_DIR));
		EXPECT_TRUE(Quorvel::Audio::theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json"));
		for (const char* played : kPlayedEvents)
		{
			Quorvel::Audio::AudioController controller = Quorvel::Audio::theAudioManager.PlayEvent("audio_events", played);
			controller.Stop();
		}
		Quorvel::Audio::theAudioManager.UnloadEventTable("audio_events");
	}
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages().front();
}

TEST(ContentAudioFiles, EverySoundDecodesThroughTheFrameworkLoaders)
{
	ScopedAudioManager audio;
	ASSERT_TRUE(Quorvel::Audio::theAudioManager.IsOpen());
	for (const EventInfo& event : ReadEvents())
	{
		ReportRecorder recorder;
		qvImplementation::AudioData data(event.file, event.isStreaming);
		EXPECT_TRUE(recorder.Messages().empty()) << event.file;
		EXPECT_EQ(44100u, data.GetFrequency()) << event.file;
		EXPECT_TRUE(1u == data.GetChannels() || 2u == data.GetChannels()) << event.file;
		EXPECT_EQ(16u, data.GetBitsPerSample()) << event.file;
	}
}

TEST(ContentAudioFiles, EverySoundIsAudibleAndUnclippedWithASpectrogramKept)
{
	for (const EventInfo& event : ReadEvents())
	{
		SCOPED_TRACE(event.name);
		DecodedSound sound;
		ASSERT_TRUE(DecodeSound(event.file, sound));
		ASSERT_GT(sound.FrameCount(), 1000u);
		double peak = 0.0, energy = 0.0;
		size_t clipped = 0;
		for (float sample : sound.samples)
		{
			peak = std::max(peak, static_cast<double>(std::fabs(sample)));
			energy += static_cast<double>(sample) * sample;
			clipped += (std::fabs(sample) >= 0.999f) ? 1 : 0;
		}
		const double rms = std::sqrt(energy / sound.samples.size());
		EXPECT_EQ(0u, clipped) << "samples at full scale";
		EXPECT_LT(peak, 0.98);
		EXPECT_GT(peak, 0.3) << "too quiet to hear";
		EXPECT_GT(rms, 0.02) << "mostly silence";

		const std::vector<float> mono = sound.Mono();
		const size_t hop = (true == event.isMusic) ? 2048 : 256;
		const std::vector<std::vector<float>> columns = Spectrogram(mono, hop);
		ASSERT_FALSE(columns.empty());
		SaveSpectrogram(columns, sound.sampleRate, event.name);
		// Sound from the first frame: no silent lead-in that would delay an effect.
		EXPECT_GT(*std::max_element(columns.front().begin(), columns.front().end()), -40.0f);

		if (true == event.isMusic)
		{
			// Music, not a tone: at least a minute long, the loudest bin moves around (melody and chords), and
			// there is both a low end (kick and bass under 200 Hz) and a top (hats above 4 kHz).
			EXPECT_GE(sound.FrameCount(), static_cast<size_t>(60 * sound.sampleRate));
			std::set<size_t> loudestBins;
			double low = 0.0, high = 0.0;
			for (const std::vector<float>& column : columns)
			{
				loudestBins.insert(static_cast<size_t>(std::max_element(column.begin() + 12, column.end()) - column.begin()));
				for (size_t bin = 1; bin < 5; ++bin)
				{
					low += std::pow(10.0, column[bin] / 10.0);
				}
				for (size_t bin = 93; bin < 372; ++bin)
				{
					high += std::pow(10.0, column[bin] / 10.0);
				}
			}
			EXPECT_GE(loudestBins.size(), 8u);
			EXPECT_GT(10.0 * std::log10(low / columns.size()), -45.0);
			EXPECT_GT(10.0 * std::log10(high / columns.size()), -60.0);
		}
	}
}

TEST(ContentAudioFiles, LoopingSoundsLoopWithoutAClick)
{
	for (const EventInfo& event : ReadEvents())
	{
		if (false == event.isLooping)
		{
			continue;
		}
		SCOPED_TRACE(event.name);
		DecodedSound sound;
		ASSERT_TRUE(DecodeSound(event.file, sound));
		const size_t frames = sound.FrameCount();
		for (int channel = 0; channel < sound.channels; ++channel)
		{
			std::vector<double> steps;
			for (size_t frame = 0; frame + 1 < frames; ++frame)
			{
				steps.push_back(std::fabs(sound.samples[(frame + 1) * sound.channels + channel] - sound.samples[frame * sound.channels + channel]));
			}
			const double across = std::fabs(sound.samples[channel] - sound.samples[(frames - 1) * sound.channels + channel]);
			std::sort(steps.begin(), steps.end());
			// No bigger than the steps inside the sound: under its 99.9th percentile step.
			EXPECT_LE(across, steps[steps.size() * 999 / 1000]) << "channel " << channel;
		}
	}
}

TEST(ContentAudioFiles, EngineLoopsRiseInPitchFromAToC)
{
	double previous = 0.0;
	for (const char* name : { "racecar_engine_a", "racecar_engine_b", "racecar_engine_c" })
	{
		DecodedSound sound;
		ASSERT_TRUE(DecodeSound(DataPath(std::string("audio/") + name + ".wav"), sound));
		const double fundamental = EstimateFundamental(sound.Mono(), sound.sampleRate, 35.0, 400.0);
		RecordProperty(std::string(name) + "_hz", std::to_string(fundamental));
		EXPECT_GT(fundamental, previous * 1.2) << name << " at " << fundamental << " Hz";
		previous = fundamental;
	}
}
