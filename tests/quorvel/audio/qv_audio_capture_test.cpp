#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/audio/implementation/qvi_builtin_jingle.h"
#include "support/report_recorder.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

using namespace AudioTestSupport;
using Quorvel::Audio::theAudioManager;

namespace
{
	const uint32_t theRate = 44100;
	const size_t theWindow = 441; // 10 ms
	const int theThreshold = 300;

	// OpenAL's wave-file output mixes in real time into the file: mono, 16-bit, 44100 Hz as configured.
	class WaveCapture
	{
	public:
		explicit WaveCapture(const std::string& directory) :
			mWavePath(directory + "capture.wav")
		{
			const std::string configuration = directory + "alsoft.conf";
			TestSupport::WriteWholeFile(configuration, "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=44100\n"
													   "[wave]\nfile=" +
					mWavePath + "\n");
			unsetenv("ALSOFT_DRIVERS");
			setenv("ALSOFT_CONF", configuration.c_str(), 1);
		}

		// Frames written so far, from the file's size (the header ends where "data" starts).
		size_t FramesWritten(void) const
		{
			struct stat status;
			if (0 != stat(mWavePath.c_str(), &status) || static_cast<size_t>(status.st_size) < theHeaderGuess)
			{
				return 0;
			}
			return (static_cast<size_t>(status.st_size) - theHeaderGuess) / 2;
		}

		std::vector<int16_t> Samples(void) const
		{
			const std::string bytes = TestSupport::ReadWholeFile(mWavePath);
			size_t position = 12;
			while (position + 8 <= bytes.size() && 0 != bytes.compare(position, 4, "data"))
			{
				uint32_t size = 0;
				memcpy(&size, bytes.data() + position + 4, 4);
				position += 8 + size + (size & 1);
			}
			std::vector<int16_t> samples;
			for (size_t at = position + 8; at + 1 < bytes.size(); at += 2)
			{
				int16_t sample = 0;
				memcpy(&sample, bytes.data() + at, 2);
				samples.push_back(sample);
			}
			return samples;
		}

	private:
		static const size_t theHeaderGuess = 68; // 12 + "fmt " of 40 bytes + "data" header
		std::string mWavePath;
	};

	struct SoundSpan
	{
		size_t first = 0; // window indexes
		size_t last = 0;
		bool isFound = false;
	};

	// The loudest sample of one 10 ms window.
	int WindowPeak(const std::vector<int16_t>& samples, size_t window)
	{
		int peak = 0;
		for (size_t at = window * theWindow; at < (window + 1) * theWindow; ++at)
		{
			peak = std::max(peak, std::abs(static_cast<int>(samples[at])));
		}
		return peak;
	}

	// The first and last 10 ms windows from the given frame on whose peak reaches the threshold.
	SoundSpan FindSound(const std::vector<int16_t>& samples, size_t fromFrame)
	{
		SoundSpan span;
		for (size_t window = fromFrame / theWindow; (window + 1) * theWindow <= samples.size(); ++window)
		{
			if (WindowPeak(samples, window) >= theThreshold)
			{
				span.first = (true == span.isFound) ? span.first : window;
				span.last = window;
				span.isFound = true;
			}
		}
		return span;
	}

	double Seconds(size_t windows)
	{
		return static_cast<double>(windows * theWindow) / theRate;
	}
}

// What OpenAL really plays: the jingle, then an event's sound, each at the moment it was started and for
// its own length.
TEST(AudioCaptureTest, JingleAndEventSoundReachTheOutput)
{
	TestSupport::ScopedTemporaryDirectory directory;
	WaveCapture capture(directory.GetPath());
	ReportRecorder recorder;
	std::vector<int16_t> samples;
	size_t jingleStart = 0;
	size_t beepStart = 0;
	{
		ScopedAudioManager audio;
		ASSERT_TRUE(theAudioManager.IsOpen());
		ASSERT_TRUE(theAudioManager.LoadEventTable("audio_events", AssetDirectory() + "audio_events.json"));

		// Wait for the mixer to run, so the start frame is known from the file.
		ASSERT_TRUE(StepAudioUntil([&capture]() { return capture.FramesWritten() > theRate / 10; }, 2.0));
		jingleStart = capture.FramesWritten();
		theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, false, false);
		ASSERT_TRUE(StepAudioUntil([&]() { return capture.FramesWritten() > jingleStart + theRate * 2; }, 4.0));

		beepStart = capture.FramesWritten();
		theAudioManager.PlayEvent("audio_events", "beep");
		ASSERT_TRUE(StepAudioUntil([&]() { return capture.FramesWritten() > beepStart + theRate * 4 / 10; }, 2.0));
		theAudioManager.UnloadEventTable("audio_events");
	}
	samples = capture.Samples();
	EXPECT_TRUE(recorder.Messages().empty());

	// The jingle as it is built in, measured the same way.
	std::vector<int16_t> jingleSamples((qvImplementation::theBuiltinJingleSize - 44) / 2);
	memcpy(jingleSamples.data(), qvImplementation::theBuiltinJingleData + 44, jingleSamples.size() * 2);
	const SoundSpan builtIn = FindSound(jingleSamples, 0);
	ASSERT_TRUE(builtIn.isFound);

	const std::vector<int16_t> beforeBeep(samples.begin(), samples.begin() + std::min(samples.size(), beepStart));
	const SoundSpan jingle = FindSound(beforeBeep, 0);
	ASSERT_TRUE(jingle.isFound);
	EXPECT_NEAR(Seconds(jingleStart / theWindow), Seconds(jingle.first), 0.15);
	EXPECT_NEAR(Seconds(builtIn.last - builtIn.first), Seconds(jingle.last - jingle.first), 0.03);

	const SoundSpan beep = FindSound(samples, beepStart);
	ASSERT_TRUE(beep.isFound);
	printf("jingle started at %.3f s, heard %.3f s to %.3f s (built in: %.3f s long); beep started at %.3f s, heard %.3f s to %.3f s\n",
		static_cast<double>(jingleStart) / theRate, Seconds(jingle.first), Seconds(jingle.last + 1), Seconds(builtIn.last - builtIn.first + 1),
		static_cast<double>(beepStart) / theRate, Seconds(beep.first), Seconds(beep.last + 1));
	EXPECT_NEAR(Seconds(beepStart / theWindow), Seconds(beep.first), 0.15);
	EXPECT_NEAR(0.25, Seconds(beep.last - beep.first + 1), 0.03);
}

// A looping stream refilled at each step plays without gaps, across the end of its file and back.
TEST(AudioCaptureTest, LoopingStreamPlaysWithoutGaps)
{
	TestSupport::ScopedTemporaryDirectory directory;
	WaveCapture capture(directory.GetPath());
	ReportRecorder recorder;
	size_t streamStart = 0;
	size_t streamStop = 0;
	{
		ScopedAudioManager audio;
		ASSERT_TRUE(theAudioManager.IsOpen());
		ASSERT_TRUE(theAudioManager.LoadEventTable("audio_events", AssetDirectory() + "audio_events.json"));
		ASSERT_TRUE(StepAudioUntil([&capture]() { return capture.FramesWritten() > theRate / 10; }, 2.0));

		streamStart = capture.FramesWritten();
		Quorvel::Audio::AudioController music = theAudioManager.PlayEvent("audio_events", "music");
		// The file lasts 1.2 s; 1.7 s crosses its end.
		ASSERT_TRUE(StepAudioUntil([&]() { return capture.FramesWritten() > streamStart + theRate * 17 / 10; }, 4.0));
		streamStop = capture.FramesWritten();
		EXPECT_FALSE(music.IsComplete());
		music.Stop();
		ASSERT_TRUE(StepAudioUntil([&]() { return capture.FramesWritten() > streamStop + theRate / 5; }, 2.0));
		theAudioManager.UnloadEventTable("audio_events");
	}
	EXPECT_TRUE(recorder.Messages().empty());

	const std::vector<int16_t> samples = capture.Samples();
	const SoundSpan stream = FindSound(samples, streamStart);
	ASSERT_TRUE(stream.isFound);
	EXPECT_NEAR(Seconds(streamStart / theWindow), Seconds(stream.first), 0.15);
	EXPECT_GT(Seconds(stream.last - stream.first), 1.5);

	size_t silentWindows = 0;
	for (size_t window = stream.first; window < stream.first + 150 && (window + 1) * theWindow <= samples.size(); ++window)
	{
		silentWindows += (WindowPeak(samples, window) < theThreshold) ? 1 : 0;
	}
	EXPECT_EQ(0u, silentWindows);
}
