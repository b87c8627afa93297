/*
 * Runs the manager where no audio device can be opened. Opening logs one warning and the manager
 * stays closed, yet the built-in jingle handle is still made and event tables still load. Every
 * play, controller, volume, pause and update call then returns empty results and adds no report.
 * The driver variable is set before the manager opens so that OpenAL reads it on first use.
 */
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "support/report_recorder.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace AudioTestSupport;
using Quorvel::Audio::AudioController;
using Quorvel::Audio::theAudioManager;

// A machine without any audio device: the manager warns once and then every call is silent and harmless.
TEST(AudioSilentTest, WithoutAnAudioDeviceEveryCallIsSilentAndHarmless)
{
	// A driver that does not exist makes the default device fail to open (set before OpenAL first runs).
	setenv("ALSOFT_DRIVERS", "no_such_driver", 1);

	TestSupport::ScopedTemporaryDirectory directory;
	ScopedLogFile log(directory.GetPath() + "log.txt");
	ReportRecorder recorder;
	{
		ScopedAudioManager audio;
		EXPECT_FALSE(theAudioManager.IsOpen());
		EXPECT_NE(std::string::npos, log.Contents().find("qvWarning: AudioManager could not create the default audio device."));
		EXPECT_TRUE(qvImplementation::jingleAudioHandle.IsValid());

		// No player is made without a device, so the controller is complete at once.
		AudioController jingle = theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, false, false);
		EXPECT_TRUE(jingle.IsComplete());

		EXPECT_TRUE(theAudioManager.LoadEventTable("audio_events", AssetDirectory() + "audio_events.json"));
		EXPECT_TRUE(theAudioManager.HasAudioEvent("audio_events", "music"));
		AudioController music = theAudioManager.PlayEvent("audio_events", "music");
		music.SetVolume(0.5f);
		music.FadeVolume(0.0f, Quorvel::Game::GameTimer(250));
		music.SetPitch(1.2f);
		music.Pause();
		music.Play(true);
		EXPECT_TRUE(music.IsComplete());
		EXPECT_EQ(0.0f, music.GetVolume());

		// Master volumes are still stored and read back even though nothing plays.
		theAudioManager.SetMusicVolume(0.3f);
		theAudioManager.SetEffectVolume(0.7f);
		EXPECT_EQ(0.3f, theAudioManager.GetMusicVolume());
		theAudioManager.PauseAll();
		theAudioManager.ResumeAll();
		for (int step = 0; step < 5; ++step)
		{
			qvImplementation::UpdateAudioManager();
		}
		// Nothing is counted: no players and no memory, even with an event table loaded.
		EXPECT_EQ(0u, theAudioManager.GetActivePlayerCount());
		EXPECT_EQ(0u, theAudioManager.ComputeMemoryUsage());
		theAudioManager.UnloadEventTable("audio_events");
	}
	EXPECT_TRUE(recorder.Messages().empty());
}
