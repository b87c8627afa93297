#include "quorvel/audio/implementation/qvi_audio_data.h"
#include "quorvel/audio/implementation/qvi_audio_player.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "support/report_recorder.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace AudioTestSupport;
using Quorvel::Audio::theAudioManager;
using qvImplementation::AudioData;

namespace
{
	std::string FixtureDirectory(void)
	{
		return std::string(SKIDRIFT_SOURCE_DIR) + "/tests/quorvel/audio/fixtures/";
	}

	std::string BufferedFailure(const std::string& path)
	{
		return "qvError: Was unable to initialize audio data for file, \"" + path + "\".";
	}

	std::string StreamingFailure(const std::string& path)
	{
		return "qvError: Was unable to initialize audio file for streaming, is the file ogg format \"" + path + "\".";
	}

	uint32_t OggChecksum(const std::string& page)
	{
		uint32_t checksum = 0;
		for (const char byte : page)
		{
			checksum ^= static_cast<uint32_t>(static_cast<unsigned char>(byte)) << 24;
			for (int bit = 0; bit < 8; ++bit)
			{
				checksum = (0 != (checksum & 0x80000000u)) ? ((checksum << 1) ^ 0x04C11DB7u) : (checksum << 1);
			}
		}
		return checksum;
	}

	// The Ogg Vorbis file with its identification header claiming other channels and rate; the first page's
	// checksum is made again so only the claim is wrong.
	std::string WithClaimedFormat(std::string file, uint8_t channels, uint32_t rate)
	{
		const size_t segmentCount = static_cast<unsigned char>(file[26]);
		size_t bodySize = 0;
		for (size_t segment = 0; segment < segmentCount; ++segment)
		{
			bodySize += static_cast<unsigned char>(file[27 + segment]);
		}
		const size_t body = 27 + segmentCount;
		file[body + 11] = static_cast<char>(channels);
		for (int byte = 0; byte < 4; ++byte)
		{
			file[body + 12 + byte] = static_cast<char>((rate >> (8 * byte)) & 0xFF);
		}
		for (int byte = 0; byte < 4; ++byte)
		{
			file[22 + byte] = 0;
		}
		const uint32_t checksum = OggChecksum(file.substr(0, body + bodySize));
		for (int byte = 0; byte < 4; ++byte)
		{
			file[22 + byte] = static_cast<char>((checksum >> (8 * byte)) & 0xFF);
		}
		return file;
	}

	size_t StatusField(const char* const name)
	{
		std::ifstream status("/proc/self/status");
		std::string line;
		while (std::getline(status, line))
		{
			if (0 == line.compare(0, strlen(name), name))
			{
				return static_cast<size_t>(std::stoull(line.substr(strlen(name)))) * 1024;
			}
		}
		return 0;
	}
}

// Files that once crashed the decoder, or made it spin while its memory grew, are refused like any file that is
// not Ogg Vorbis: the load-failure report, no samples, and a player that plays nothing.
TEST(AudioHostileFileTest, MalformedOggFilesFailToLoadAndPlayNothing)
{
	ScopedAudioManager audio;
	for (const char* const name : { "crashes-while-failing-to-open.ogg", "spins-and-grows.ogg" })
	{
		SCOPED_TRACE(name);
		const std::string path = FixtureDirectory() + name;
		ASSERT_FALSE(TestSupport::ReadWholeFile(path).empty());

		ReportRecorder recorder;
		{
			const AudioData buffered(path, false);
			EXPECT_EQ(std::vector<std::string>({ BufferedFailure(path) }), recorder.Messages());
			EXPECT_EQ(0u, buffered.GetDataSize());
			EXPECT_EQ(0, buffered.GetFormat());
		}
		recorder.Clear();
		{
			const AudioData streamed(path, true);
			EXPECT_EQ(std::vector<std::string>({ StreamingFailure(path) }), recorder.Messages());
			EXPECT_EQ(0, streamed.GetFormat());
		}

		for (const bool isStreaming : { false, true })
		{
			recorder.Clear();
			const Quorvel::Audio::AudioHandle handle = theAudioManager.CreateAudioFromFile(path, isStreaming);
			EXPECT_EQ(1u, recorder.Messages().size());
			Quorvel::Audio::AudioController controller = theAudioManager.PlaySound(handle, true, false);
			std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(controller.GetAudioHandle(),
				controller.GetChannel());
			ASSERT_NE(nullptr, player);
			// A refused stream gets no buffers: only the record is counted.
			EXPECT_EQ((true == isStreaming) ? 112u : 64u, player->ComputeMemoryUsage());
			for (int step = 0; step < 5; ++step)
			{
				qvImplementation::UpdateAudioManager();
			}
			controller.Stop();
			qvImplementation::UpdateAudioManager();
			EXPECT_EQ(0u, theAudioManager.GetActivePlayerCount());
			EXPECT_EQ(1u, recorder.Messages().size()) << "only the load was reported";
			player.reset();
			theAudioManager.DestroyAudio(handle);
		}
	}
}

// A header may claim any rate or channel count; one OpenAL cannot play is refused before anything is sized by
// it. Loading and playing every such file, buffered and streamed, in a process whose address space may grow by
// 64 MB at most, must succeed and grow the peak by little.
TEST(AudioHostileFileTest, AbsurdRatesAndChannelCountsAreRefusedWithLittleMemory)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string tone = TestSupport::ReadWholeFile(AssetDirectory() + "music.ogg");
	ASSERT_FALSE(tone.empty());
	const std::string formatBody16 = FormatBody(2, 44100, 16);
	std::string absurdRateWave = WaveFile(Chunk("fmt ", 16, formatBody16) + Chunk("data", 0xFFFFFFF0, std::string(4000, '\x11')));
	for (int byte = 0; byte < 4; ++byte)
	{
		absurdRateWave[24 + byte] = '\xFF'; // the rate field of the format body
	}

	struct HostileCase
	{
		const char* file;
		std::string bytes;
		std::string report;
	};
	const std::vector<HostileCase> cases = {
		{ "rate.ogg", WithClaimedFormat(tone, 2, 0xFFFFFFFF), "has a sample rate of 4294967295 Hz" },
		{ "rate_above.ogg", WithClaimedFormat(tone, 2, 192001), "has a sample rate of 192001 Hz" },
		{ "channels.ogg", WithClaimedFormat(tone, 255, 44100), "" }, // refused by the decoder itself or by the check
		{ "six.ogg", TestSupport::ReadWholeFile(AssetDirectory() + "six_channels.ogg"), "is not a mono or stereo OGG file" },
		{ "rate.wav", absurdRateWave, "has a sample rate of 4294967295 Hz" },
		{ "channels.wav", WaveFile(Chunk("fmt ", 16, FormatBody(65535, 44100, 16)) + Chunk("data", 4000, std::string(4000, '\x22'))),
			"is not a mono or stereo WAV file" },
	};
	for (const HostileCase& hostileCase : cases)
	{
		TestSupport::WriteWholeFile(directory.GetPath() + hostileCase.file, hostileCase.bytes);
	}
	const std::string measurePath = directory.GetPath() + "measure.txt";

	const pid_t child = fork();
	ASSERT_LE(0, child);
	if (0 == child)
	{
		// Nothing may leave the child: an allocation refused by the limit ends it with its own status.
		int failures = 0;
		// Every thread allocates from one heap: a thread of the sound library that made its own (64 MB of address
		// space) after the limit was set would leave the decoder's own header parsing no room, depending on when
		// that thread first ran.
		mallopt(M_ARENA_MAX, 1);
		try
		{
			ScopedAudioManager audio;
			const size_t sizeBefore = StatusField("VmSize:");
			const size_t peakBefore = StatusField("VmHWM:");
			const rlimit limit = { sizeBefore + (64u << 20), sizeBefore + (64u << 20) };
			setrlimit(RLIMIT_AS, &limit);

			ReportRecorder recorder;
			for (const HostileCase& hostileCase : cases)
			{
				const std::string path = directory.GetPath() + hostileCase.file;
				const bool isOgg = (std::string::npos != path.find(".ogg"));
				for (const bool isStreaming : { false, true })
				{
					if (true == isStreaming && false == isOgg)
					{
						continue;
					}
					recorder.Clear();
					const Quorvel::Audio::AudioHandle handle = theAudioManager.CreateAudioFromFile(path, isStreaming);
					const std::string failure = (true == isStreaming) ? StreamingFailure(path) : BufferedFailure(path);
					const std::string expected = (true == hostileCase.report.empty()) ? "" : "qvExternalError: Audio file \"" + path + "\" " + hostileCase.report;
					if (false == recorder.Saw(failure) ||
						(false == expected.empty() && 0 != recorder.Messages().front().compare(0, expected.size(), expected)))
					{
						fprintf(stderr, "unexpected reports for %s (streaming %d): %s\n", hostileCase.file, isStreaming ? 1 : 0,
							recorder.Messages().empty() ? "none" : recorder.Messages().front().c_str());
						++failures;
					}

					Quorvel::Audio::AudioController controller = theAudioManager.PlaySound(handle, true, false);
					for (int step = 0; step < 5; ++step)
					{
						qvImplementation::UpdateAudioManager();
					}
					controller.Stop();
					qvImplementation::UpdateAudioManager();
					theAudioManager.DestroyAudio(handle);
				}
			}

			std::ofstream measure(measurePath);
			measure << (StatusField("VmHWM:") - peakBefore) << " " << (StatusField("VmPeak:") - sizeBefore) << "\n";
		}
		catch (...)
		{
			_exit(2);
		}
		_exit((0 == failures) ? 0 : 1);
	}

	int status = 0;
	ASSERT_EQ(child, waitpid(child, &status, 0));
	ASSERT_TRUE(WIFEXITED(status)) << "the loading process died (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
	EXPECT_EQ(0, WEXITSTATUS(status));

	std::istringstream measure(TestSupport::ReadWholeFile(measurePath));
	size_t residentGrowth = 0;
	size_t addressGrowth = 0;
	measure >> residentGrowth >> addressGrowth;
	std::printf("Peak resident growth %zu bytes, peak address-space growth %zu bytes\n", residentGrowth, addressGrowth);
	EXPECT_LT(residentGrowth, 16u << 20);
}
