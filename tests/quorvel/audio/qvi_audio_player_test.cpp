#include "quorvel/audio/implementation/qvi_audio_player.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "support/report_recorder.h"
#include "quorvel/game/qv_game_timer.h"

#include "audio_test_support.h"

#include <AL/al.h>
#include <gtest/gtest.h>

using namespace AudioTestSupport;
using Quorvel::Audio::AudioController;
using Quorvel::Audio::theAudioManager;
using Quorvel::Game::GameTimer;

namespace
{
	std::shared_ptr<qvImplementation::AudioPlayer> PlayerOf(const AudioController& controller)
	{
		return qvImplementation::FindAudioPlayer(controller.GetAudioHandle(), controller.GetChannel());
	}
}

// Fades advance by one game step per update and set the target exactly on the step that ends them.
TEST(AudioPlayerTest, FadeVolumeStepsLinearlyInGameTime)
{
	const struct FadeCase
	{
		const char* name;
		uint32_t stepLength;
		float startVolume;
		float targetVolume;
		uint32_t duration;
		std::vector<float> volumes; // after each update
	} cases[] = {
		{ "250 ms down", 10, 1.0f, 0.0f, 250, { 0.96f, 0.92f, 0.88f } },
		{ "100 ms up with 30 ms steps", 30, 0.2f, 0.8f, 100, { 0.38f, 0.56f, 0.74f, 0.8f, 0.8f } },
		{ "shorter than a step", 10, 0.5f, 0.9f, 5, { 0.9f, 0.9f } },
		{ "exactly one step", 10, 0.5f, 0.1f, 10, { 0.1f } },
		{ "no duration changes nothing", 10, 0.5f, 0.9f, 0, { 0.5f, 0.5f } },
	};

	ScopedAudioManager audio;
	theAudioManager.SetEffectVolume(0.5f);
	for (const FadeCase& fadeCase : cases)
	{
		SCOPED_TRACE(fadeCase.name);
		GameTimer::SetMillisecondsPerStep(fadeCase.stepLength);
		const AudioController controller = theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, true, false);
		std::shared_ptr<qvImplementation::AudioPlayer> player = PlayerOf(controller);
		ASSERT_NE(nullptr, player);
		player->SetVolume(fadeCase.startVolume);
		player->FadeVolume(GameTimer(fadeCase.duration), fadeCase.targetVolume);
		EXPECT_FLOAT_EQ(fadeCase.startVolume, player->GetVolume());

		for (size_t step = 0; step < fadeCase.volumes.size(); ++step)
		{
			player->Update();
			EXPECT_NEAR(fadeCase.volumes[step], player->GetVolume(), 1e-6) << "after update " << step + 1;
			// The source gets the volume scaled by the effect master volume.
			EXPECT_NEAR(fadeCase.volumes[step], player->GetSourceVolume(), 1e-6);
		}
		player->Stop();
		qvImplementation::UpdateAudioManager();
	}
}

TEST(AudioPlayerTest, TwoHundredFiftyMillisecondFadeEndsExactlyAtTheTwentyFifthStep)
{
	ScopedAudioManager audio;
	const AudioController controller = theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, true, false);
	std::shared_ptr<qvImplementation::AudioPlayer> player = PlayerOf(controller);
	ASSERT_NE(nullptr, player);
	player->FadeVolume(GameTimer(250), 0.0f);
	for (int step = 1; step <= 24; ++step)
	{
		player->Update();
		EXPECT_NEAR(1.0f - 0.04f * step, player->GetVolume(), 1e-6) << step;
	}
	player->Update();
	EXPECT_EQ(0.0f, player->GetVolume());

	// A new SetVolume during a fade ends it.
	player->FadeVolume(GameTimer(100), 1.0f);
	player->Update();
	player->SetVolume(0.3f);
	player->Update();
	EXPECT_FLOAT_EQ(0.3f, player->GetVolume());
}

TEST(AudioPlayerTest, VolumeAndPitchOutsideTheirRangesAreReported)
{
	ScopedAudioManager audio;
	const AudioController controller = theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, false, false);
	std::shared_ptr<qvImplementation::AudioPlayer> player = PlayerOf(controller);
	ASSERT_NE(nullptr, player);

	ReportRecorder recorder;
	player->SetVolume(1.5f);
	player->SetVolume(-0.1f);
	player->SetPitch(-1.0f);
	EXPECT_EQ(std::vector<std::string>({ "qvExternalError: Expected volume to remain within range: (0.0f <= volume <= 1.0f).",
				  "qvExternalError: Expected volume to remain within range: (0.0f <= volume <= 1.0f).",
				  "qvExternalError: Expected pitch to remain a positive value." }),
		recorder.Messages());

	// A refused value leaves the player as it was.
	EXPECT_FLOAT_EQ(1.0f, player->GetVolume());
	EXPECT_FLOAT_EQ(1.0f, player->GetSourceVolume());
	EXPECT_FLOAT_EQ(1.0f, player->GetPitch());

	recorder.Clear();
	player->SetPitch(1.5f);
	EXPECT_FLOAT_EQ(1.5f, player->GetPitch());
	EXPECT_TRUE(recorder.Messages().empty());
}

// A streamed file keeps two half-second buffers and one scratch array of the same size.
TEST(AudioPlayerTest, StreamBuffersHoldHalfASecond)
{
	ScopedAudioManager audio;
	const struct
	{
		const char* file;
		size_t memory;
	} cases[] = {
		{ "music.ogg", 112 + 3 * 88200 }, // 44100 Hz stereo: 22050 frames of 4 bytes
		{ "tone.ogg", 112 + 3 * 22050 }, // 22050 Hz mono: 11025 frames of 2 bytes
	};
	for (const auto& streamCase : cases)
	{
		const Quorvel::Audio::AudioHandle handle = theAudioManager.CreateAudioFromFile(AssetDirectory() + streamCase.file, true);
		const AudioController controller = theAudioManager.PlaySound(handle, false, false);
		std::shared_ptr<qvImplementation::AudioPlayer> player = PlayerOf(controller);
		ASSERT_NE(nullptr, player);
		EXPECT_EQ(streamCase.memory, player->ComputeMemoryUsage()) << streamCase.file;

		EXPECT_EQ(streamCase.memory, theAudioManager.ComputeMemoryUsage() - 167456) << streamCase.file;
		theAudioManager.DestroyAudio(handle);
	}

	const AudioController buffered = theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, false, false);
	EXPECT_EQ(64u, PlayerOf(buffered)->ComputeMemoryUsage());
}

TEST(AudioPlayerTest, BufferedOneShotCompletesAfterPlayingAndALoopOnlyWhenStopped)
{
	ScopedAudioManager audio;
	ReportRecorder recorder;
	const Quorvel::Audio::AudioHandle beep = theAudioManager.CreateAudioFromFile(AssetDirectory() + "beep.wav", false);
	AudioController oneShot = theAudioManager.PlaySound(beep, false, false);
	AudioController loop = theAudioManager.PlaySound(beep, true, false);
	EXPECT_FALSE(oneShot.IsComplete());
	EXPECT_FALSE(loop.IsComplete());

	// The beep lasts 0.25 s.
	EXPECT_TRUE(StepAudioUntil([&oneShot]() { return oneShot.IsComplete(); }, 3.0));
	EXPECT_FALSE(loop.IsComplete());
	// A finished player counts until the next update removes it.
	EXPECT_EQ(2u, theAudioManager.GetActivePlayerCount());
	qvImplementation::UpdateAudioManager();
	EXPECT_EQ(1u, theAudioManager.GetActivePlayerCount());

	// Stopping twice before the update removes the player is harmless.
	loop.Stop();
	loop.Stop();
	EXPECT_TRUE(loop.IsComplete());
	qvImplementation::UpdateAudioManager();
	EXPECT_EQ(0u, theAudioManager.GetActivePlayerCount());
	EXPECT_TRUE(recorder.Messages().empty());
	theAudioManager.DestroyAudio(beep);
}

TEST(AudioPlayerTest, StreamsRefillWhileLoopingAndCompleteAfterStopLooping)
{
	ScopedAudioManager audio;
	ReportRecorder recorder;
	const Quorvel::Audio::AudioHandle music = theAudioManager.CreateAudioFromFile(AssetDirectory() + "music.ogg", true);
	AudioController controller = theAudioManager.PlaySound(music, true, true);
	std::shared_ptr<qvImplementation::AudioPlayer> player = PlayerOf(controller);
	ASSERT_NE(nullptr, player);

	// The file lasts 1.2 s: a looping stream goes on past its end.
	const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
	StepAudioUntil([&start]() { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(1500); }, 3.0);
	EXPECT_FALSE(controller.IsComplete());

	controller.StopLooping();
	EXPECT_TRUE(StepAudioUntil([&controller]() { return controller.IsComplete(); }, 4.0));
	EXPECT_TRUE(recorder.Messages().empty());
	player.reset();
	theAudioManager.DestroyAudio(music);
}

// Loop points are exact sample frames: the buffer that reaches the loop end stops on that frame and the next
// starts at the loop start (the 44100 Hz stereo file lasts 52920 frames; a buffer holds 22050).
TEST(AudioPlayerTest, StreamedLoopPointsCutBuffersAtTheExactFrame)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ScopedAudioManager audio;
	ReportRecorder recorder;
	const struct
	{
		uint32_t loopStart;
		uint32_t loopEnd;
		std::vector<ALint> framesQueued;
	} cases[] = {
		{ 10000, 30000, { 22050, 7950 } }, // the second buffer reaches the loop end
		{ 1000, 5000, { 5000, 4000 } }, // the first reaches it; the second runs from the loop start to the end again
		{ 0, 0, { 22050, 22050 } }, // the whole file loops
	};
	for (const auto& loopCase : cases)
	{
		SCOPED_TRACE(loopCase.loopEnd);
		TestSupport::WriteWholeFile("events.json", "{ \"version\": 2, \"root_path\": \"" + AssetDirectory() + "\", \"audio_events\": [ "
																											  "{ \"name\": \"loop\", \"source\": \"music.ogg\", \"streaming\": true, \"looping\": true, \"start_loop\": " +
				std::to_string(loopCase.loopStart) + ", \"end_loop\": " + std::to_string(loopCase.loopEnd) + " } ] }");
		ASSERT_TRUE(theAudioManager.LoadEventTable("events", "events.json"));
		const AudioController controller = theAudioManager.PlayEvent("events", "loop");
		std::shared_ptr<qvImplementation::AudioPlayer> player = PlayerOf(controller);
		ASSERT_NE(nullptr, player);

		// Stopping the source marks both half-second buffers processed, so they can be taken off and measured.
		const ALuint source = player->GetSource();
		alSourceStop(source);
		ALuint buffers[2] = { 0, 0 };
		alSourceUnqueueBuffers(source, 2, buffers);
		std::vector<ALint> framesQueued;
		for (const ALuint buffer : buffers)
		{
			ALint bytes = 0;
			alGetBufferi(buffer, AL_SIZE, &bytes);
			framesQueued.push_back(bytes / 4);
		}
		EXPECT_EQ(AL_NO_ERROR, alGetError());
		EXPECT_EQ(loopCase.framesQueued, framesQueued);

		player.reset();
		qvImplementation::UpdateAudioManager();
		EXPECT_EQ(0u, theAudioManager.GetActivePlayerCount());
		theAudioManager.UnloadEventTable("events");
	}
	EXPECT_TRUE(recorder.Messages().empty());
}
