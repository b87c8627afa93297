/*
 * Builds AudioData from wave bytes written to a temporary file, from the same kind of bytes held
 * in memory, and from generated Ogg assets. Each case compares the exact recorded messages and the
 * channels, frequency, size, format and buffer that AudioData exposes. The builders from
 * audio_test_support assemble a RIFF file chunk by chunk, so a case can declare chunk sizes that
 * disagree with the bytes present. The audio manager is open in each AudioData test. Two further
 * checks cover the names OpenALErrorName gives and the report from qvi_check_openal_error.
 */
#include "quorvel/audio/implementation/qvi_audio_data.h"
#include "quorvel/audio/implementation/qvi_builtin_jingle.h"
#include "quorvel/audio/implementation/qvi_openal_error_check.h"
#include "support/report_recorder.h"

#include "audio_test_support.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <memory>

using namespace AudioTestSupport;
using qvImplementation::AudioData;

namespace
{
	// Expected as a whole recorded message for the 18-byte and 40-byte format cases, and both of
	// those files still load.
	const std::string theFmtSizeMessage = "Expected \"fmt \" sub-chunk size to be 16 bytes.";
	const std::string theNoFmtMessage = "qvExternalError: Was unable to find 'fmt ' chunk in wave file.";
	const std::string theNoDataMessage = "qvExternalError: Was unable to find data chunk in wave file.";

	std::string InitializeFailure(const std::string& path)
	{
		return "qvError: Was unable to initialize audio data for file, \"" + path + "\".";
	}

	// Fills each byte with index × 37, cut to one byte, so the data varies; index 7 gives 259,
	// stored as 3.
	std::string Samples(size_t byteCount)
	{
		std::string samples(byteCount, '\0');
		for (size_t index = 0; index < byteCount; ++index)
		{
			samples[index] = static_cast<char>(index * 37);
		}
		return samples;
	}

	struct WaveCase
	{
		const char* name;
		std::string bytes;
		std::vector<std::string> reports; // "@" stands for the file's path.
		uint32_t channels;
		uint32_t frequency;
		// The byte count GetDataSize should give, after any clipping to the bytes present or to
		// whole frames.
		uint32_t dataSize;
	};

	// Replaces only the first '@' of each report with the path.
	std::vector<std::string> WithPath(const std::vector<std::string>& reports, const std::string& path)
	{
		std::vector<std::string> result;
		for (std::string report : reports)
		{
			const size_t at = report.find('@');
			if (std::string::npos != at)
			{
				report.replace(at, 1, path);
			}
			result.push_back(report);
		}
		return result;
	}
}

// Chunk sizes are never trusted beyond the bytes that remain, odd-sized chunks keep their pad byte, and
// every failure gives its own report.
TEST(AudioDataTest, WaveFilesWithUnusualOrBadChunkSizesLoadOrReportExactly)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ScopedAudioManager audio;

	// A standard 16-byte format: one channel, 22050 Hz, 16 bits.
	const std::string format = Chunk("fmt ", 16, FormatBody(1, 22050, 16));
	// Declared data sizes of 1000000 and 0xFFFFFFFF are cut to the 400 and 64 bytes present. A
	// declared size of 401 keeps 400 bytes, whole 2-byte frames. A LIST size of 0x7FFFFFF0 past
	// the end stops the search before "fmt ". A missing data chunk or three channels still leave
	// the format fields read, with size 0. The RIFF literal ends at its first null, so that file
	// holds five bytes. 24-bit samples are reported but not failed.
	const std::vector<WaveCase> cases = {
		{ "plain", WaveFile(format + Chunk("data", 400, Samples(400))), {}, 1, 22050, 400 },
		{ "data size beyond the end", WaveFile(format + Chunk("data", 1000000, Samples(400))), {}, 1, 22050, 400 },
		{ "data size of 0xFFFFFFFF", WaveFile(format + Chunk("data", 0xFFFFFFFF, Samples(64))), {}, 1, 22050, 64 },
		{ "odd chunk with its pad byte before fmt", WaveFile(Chunk("LIST", 3, "abc") + std::string(1, '\0') + format + Chunk("data", 400, Samples(400))), {}, 1, 22050, 400 },
		{ "odd chunk between fmt and data", WaveFile(format + Chunk("fact", 5, "abcde") + std::string(1, '\0') + Chunk("data", 40, Samples(40))), {}, 1, 22050, 40 },
		{ "chunk size beyond the end before fmt", WaveFile(Chunk("LIST", 0x7FFFFFF0, "abcd") + format + Chunk("data", 40, Samples(40))), { theNoFmtMessage, InitializeFailure("@") }, 0, 0, 0 },
		{ "18-byte fmt", WaveFile(Chunk("fmt ", 18, FormatBody(2, 44100, 8, 18)) + Chunk("data", 40, Samples(40))),
			{ theFmtSizeMessage }, 2, 44100, 40 },
		{ "40-byte fmt", WaveFile(Chunk("fmt ", 40, FormatBody(1, 8000, 16, 40)) + Chunk("data", 40, Samples(40))),
			{ theFmtSizeMessage }, 1, 8000, 40 },
		{ "odd data size of 16-bit samples keeps whole frames", WaveFile(format + Chunk("data", 401, Samples(401) + std::string(1, '\0'))), {}, 1, 22050, 400 },
		{ "no data chunk", WaveFile(format + Chunk("LIST", 4, "abcd")), { theNoDataMessage, InitializeFailure("@") }, 1, 22050, 0 },
		{ "too short for the RIFF header", "RIFF\x10\0\0",
			{ "qvExternalError: Failed to process audio file, \"@\", audio file is not a supported WAV file.", InitializeFailure("@") }, 0, 0, 0 },
		{ "24-bit samples", WaveFile(Chunk("fmt ", 16, FormatBody(1, 22050, 24)) + Chunk("data", 60, Samples(60))),
			{ "qvExternalError: Audio file \"@\" is not a 8bit or 16bit WAV file." }, 1, 22050, 60 },
		{ "three channels", WaveFile(Chunk("fmt ", 16, FormatBody(3, 22050, 16)) + Chunk("data", 60, Samples(60))),
			{ "qvExternalError: Audio file \"@\" is not a mono or stereo WAV file.", InitializeFailure("@") }, 3, 22050, 0 },
		{ "sample rate above 192000 Hz", WaveFile(Chunk("fmt ", 16, FormatBody(1, 192001, 16)) + Chunk("data", 60, Samples(60))),
			{ "qvExternalError: Audio file \"@\" has a sample rate of 192001 Hz; only rates up to 192000 Hz can be played.",
				InitializeFailure("@") },
			1, 192001, 0 },
		{ "sample rate of 0", WaveFile(Chunk("fmt ", 16, FormatBody(2, 0, 8)) + Chunk("data", 60, Samples(60))),
			{ "qvExternalError: Audio file \"@\" has a sample rate of 0 Hz; only rates up to 192000 Hz can be played.",
				InitializeFailure("@") },
			2, 0, 0 },
		{ "192000 Hz plays", WaveFile(Chunk("fmt ", 16, FormatBody(2, 192000, 16)) + Chunk("data", 64, Samples(64))), {}, 2, 192000, 64 },
	};

	// Each case overwrites the same path and gets a fresh recorder, so reports never carry over
	// between cases.
	for (const WaveCase& waveCase : cases)
	{
		SCOPED_TRACE(waveCase.name);
		const std::string path = directory.GetPath() + "sound.wav";
		TestSupport::WriteWholeFile(path, waveCase.bytes);

		ReportRecorder recorder;
		const AudioData data(path, false);
		EXPECT_EQ(WithPath(waveCase.reports, path), recorder.Messages());
		EXPECT_EQ(waveCase.channels, data.GetChannels());
		EXPECT_EQ(waveCase.frequency, data.GetFrequency());
		EXPECT_EQ(waveCase.dataSize, data.GetDataSize());
		// Even failed loads report a nonzero buffer, and OpenAL's error state stays clear.
		EXPECT_NE(0u, data.GetBuffer());
		EXPECT_EQ(AL_NO_ERROR, alGetError());
	}
}

// An image in memory cannot skip chunks: "fmt " and "data" must follow each other directly.
TEST(AudioDataTest, MemoryImagesReadOnlyDirectlyFollowingChunks)
{
	ScopedAudioManager audio;
	// Stereo, 11025 Hz, 8 bits.
	const std::string format = Chunk("fmt ", 16, FormatBody(2, 11025, 8));

	struct MemoryCase
	{
		const char* name;
		std::string bytes;
		std::vector<std::string> reports;
		uint32_t dataSize;
	};
	// Memory images have no path, so a failure reports an empty path and GetFilepath returns "".
	const std::vector<MemoryCase> cases = {
		{ "direct chunks", WaveFile(format + Chunk("data", 200, Samples(200))), {}, 200 },
		{ "data size beyond the end", WaveFile(format + Chunk("data", 5000, Samples(200))), {}, 200 },
		{ "chunk before fmt", WaveFile(Chunk("LIST", 4, "abcd") + format + Chunk("data", 200, Samples(200))),
			{ theNoFmtMessage, InitializeFailure("") }, 0 },
		{ "chunk between fmt and data", WaveFile(format + Chunk("LIST", 4, "abcd") + Chunk("data", 200, Samples(200))),
			{ theNoDataMessage, InitializeFailure("") }, 0 },
	};

	for (const MemoryCase& memoryCase : cases)
	{
		SCOPED_TRACE(memoryCase.name);
		ReportRecorder recorder;
		const AudioData data(reinterpret_cast<const unsigned char*>(memoryCase.bytes.data()), memoryCase.bytes.size());
		EXPECT_EQ(memoryCase.reports, recorder.Messages());
		EXPECT_EQ(memoryCase.dataSize, data.GetDataSize());
		EXPECT_EQ("", data.GetFilepath());
	}

	// Only the first report is checked for a zero-length image and for a null pointer.
	ReportRecorder recorder;
	const unsigned char byte = 0;
	const AudioData empty(&byte, 0);
	ASSERT_FALSE(recorder.Messages().empty());
	EXPECT_EQ("qvExternalError: Invalid file size, 0 bytes.", recorder.Messages().front());
	recorder.Clear();
	const AudioData missing(nullptr, 10);
	ASSERT_FALSE(recorder.Messages().empty());
	EXPECT_EQ("qvExternalError: Invalid file data, expected valid memory buffer containing file.", recorder.Messages().front());
}

TEST(AudioDataTest, BuiltInJingleIsSixteenBitMonoAndAboutTwoSeconds)
{
	ScopedAudioManager audio;
	ReportRecorder recorder;
	// 167500 bytes are 44 header bytes plus 167456 data bytes, which is how the capture test skips
	// the header.
	ASSERT_EQ(167500u, qvImplementation::theBuiltinJingleSize);
	const AudioData jingle(qvImplementation::theBuiltinJingleData, qvImplementation::theBuiltinJingleSize);
	EXPECT_TRUE(recorder.Messages().empty());
	EXPECT_EQ(1u, jingle.GetChannels());
	EXPECT_EQ(44100u, jingle.GetFrequency());
	EXPECT_EQ(16u, jingle.GetBitsPerSample());
	EXPECT_EQ(167456u, jingle.GetDataSize());
	EXPECT_EQ(AL_FORMAT_MONO16, jingle.GetFormat());
}

TEST(AudioDataTest, FormatFollowsChannelsAndBits)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ScopedAudioManager audio;
	const struct
	{
		uint16_t channels;
		uint16_t bits;
		int format;
	} cases[] = {
		{ 1, 8, AL_FORMAT_MONO8 },
		{ 1, 16, AL_FORMAT_MONO16 },
		{ 2, 8, AL_FORMAT_STEREO8 },
		{ 2, 16, AL_FORMAT_STEREO16 },
	};
	for (const auto& formatCase : cases)
	{
		// A relative path, rewritten for each of the four channel and bit combinations.
		TestSupport::WriteWholeFile("format.wav", WaveFile(Chunk("fmt ", 16, FormatBody(formatCase.channels, 22050, formatCase.bits)) + Chunk("data", 64, Samples(64))));
		const AudioData data("format.wav", false);
		EXPECT_EQ(formatCase.format, data.GetFormat()) << formatCase.channels << " channels, " << formatCase.bits << " bits";
	}
}

TEST(AudioDataTest, OggVorbisIsChosenByACaseSensitiveOggInThePath)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ScopedAudioManager audio;
	const std::string tone = TestSupport::ReadWholeFile(AssetDirectory() + "tone.ogg");
	ASSERT_FALSE(tone.empty());

	{
		ReportRecorder recorder;
		// The tone decodes to 6615 mono 16-bit frames, that is 13230 bytes, or 0.3 s at 22050 Hz.
		const AudioData buffered(AssetDirectory() + "tone.ogg", false);
		EXPECT_TRUE(recorder.Messages().empty());
		EXPECT_EQ(1u, buffered.GetChannels());
		EXPECT_EQ(22050u, buffered.GetFrequency());
		EXPECT_EQ(6615u * 2, buffered.GetDataSize());
		EXPECT_NE(0u, buffered.GetBuffer());
	}
	{
		// A lowercase "ogg" anywhere in the path picks the Ogg reader, even with ".bak" after it.
		// The uppercase name falls through to the wave reader and fails.
		TestSupport::WriteWholeFile("music.ogg.bak", tone);
		ReportRecorder recorder;
		const AudioData backup("music.ogg.bak", false);
		EXPECT_TRUE(recorder.Messages().empty());
		EXPECT_EQ(6615u * 2, backup.GetDataSize());
	}
	{
		TestSupport::WriteWholeFile("TONE.OGG", tone);
		ReportRecorder recorder;
		const AudioData upperCase("TONE.OGG", false);
		EXPECT_EQ(std::vector<std::string>({ "qvExternalError: Failed to process audio file, \"TONE.OGG\", audio file is not a supported WAV file.",
					  InitializeFailure("TONE.OGG") }),
			recorder.Messages());
	}
}

TEST(AudioDataTest, StreamingDataKeepsOnlyTheFormat)
{
	ScopedAudioManager audio;
	ReportRecorder recorder;
	// Streaming keeps only the format: no data bytes and no buffer. A wave file asked for
	// streaming is reported as an error.
	const AudioData streaming(AssetDirectory() + "music.ogg", true);
	EXPECT_TRUE(recorder.Messages().empty());
	EXPECT_EQ(2u, streaming.GetChannels());
	EXPECT_EQ(44100u, streaming.GetFrequency());
	EXPECT_EQ(16u, streaming.GetBitsPerSample());
	EXPECT_EQ(0u, streaming.GetDataSize());
	EXPECT_EQ(0u, streaming.GetBuffer());

	const std::string wavePath = AssetDirectory() + "beep.wav";
	const AudioData wave(wavePath, true);
	EXPECT_EQ(std::vector<std::string>({ "qvError: Was unable to initialize audio file for streaming, is the file ogg format \"" + wavePath + "\"." }),
		recorder.Messages());
}

TEST(AudioDataTest, FailuresOfOggFilesAreReported)
{
	ScopedAudioManager audio;
	ReportRecorder recorder;
	const std::string sixChannels = AssetDirectory() + "six_channels.ogg";
	// Only the first report is checked for a file with six channels.
	const AudioData data(sixChannels, false);
	ASSERT_FALSE(recorder.Messages().empty());
	EXPECT_EQ("qvExternalError: Audio file \"" + sixChannels + "\" is not a mono or stereo OGG file.", recorder.Messages().front());

	recorder.Clear();
	// A missing Ogg file gives a load failure followed by the initialize failure.
	const AudioData missing("no/such/file.ogg", false);
	EXPECT_EQ(std::vector<std::string>({ "qvExternalError: Failed to load audio file, \"no/such/file.ogg\".",
				  InitializeFailure("no/such/file.ogg") }),
		recorder.Messages());
}

TEST(OpenALErrorCheckTest, NamesEachErrorAndReportsTheLineOfTheCheck)
{
	const struct
	{
		int code;
		const char* name;
	} names[] = {
		{ AL_NO_ERROR, "AL_NO_ERROR" },
		{ AL_INVALID_NAME, "AL_INVALID_NAME" },
		{ AL_INVALID_ENUM, "AL_INVALID_ENUM" },
		{ AL_INVALID_VALUE, "AL_INVALID_VALUE" },
		{ AL_INVALID_OPERATION, "AL_INVALID_OPERATION" },
		{ AL_OUT_OF_MEMORY, "AL_OUT_OF_MEMORY" },
		{ 0x1234, "UNKNOWN_OPENAL_ERROR" },
	};
	// A code outside the listed ones gets the fallback name.
	for (const auto& name : names)
	{
		EXPECT_STREQ(name.name, qvImplementation::OpenALErrorName(name.code));
	}

	ScopedAudioManager audio;
	ReportRecorder recorder;
	alSourcePlay(0xDEAD); // no such source
	// The report carries the line where the check macro is written, one line below.
	const int line = __LINE__ + 1;
	qvi_check_openal_error();
	ASSERT_EQ(1u, recorder.Reports().size());
	EXPECT_EQ("ERROR: AL_INVALID_NAME from:    File: " + std::string(__FILE__) + " : Line: " + std::to_string(line),
		recorder.Reports()[0].message);
	EXPECT_EQ(line, recorder.Reports()[0].line);

	// The first check took the pending error, so a second check adds no report.
	qvi_check_openal_error();
	EXPECT_EQ(1u, recorder.Reports().size());
}
