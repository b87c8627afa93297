/*
 * Drives the audio manager through its public calls and a few implementation hooks: the limit on
 * simultaneous players, master volumes and fades, reference-counted audio files, reports on
 * opening and closing, channel numbering, and controllers that have no player. Each test opens the
 * manager with ScopedAudioManager. Where reports matter, the test compares a ReportRecorder's
 * message list or searches the log file. Stopped players leave only when UpdateAudioManager runs,
 * so tests call it between a stop and any check on counts. A controller finds its player by handle
 * and channel, so a replay that gets a new channel leaves older copies without a player.
 */
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/audio/implementation/qvi_audio_player.h"
#include "support/report_recorder.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

using namespace AudioTestSupport;
using Quorvel::Audio::AudioController;
using Quorvel::Audio::AudioHandle;
using Quorvel::Audio::theAudioManager;

namespace
{
	// Only a cache makes handles: a scratch cache of its own gives one far beyond the manager's few slots.
	AudioHandle HandlePastTheSlots(void)
	{
		// A separate cache, so creating a hundred resources changes nothing in the manager; only
		// the handle of the last one is kept and returned.
		Quorvel::Core::ResourceCache<int, AudioHandle> scratch;
		AudioHandle handle;
		for (int slot = 0; slot < 100; ++slot)
		{
			handle = scratch.CreateResource(slot, std::string());
		}
		return handle;
	}
}

TEST(AudioManagerTest, AtMostThirtyTwoSoundsPlayAtOnce)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ScopedLogFile log(directory.GetPath() + "log.txt");
	ScopedAudioManager audio;
	ReportRecorder recorder;

	std::vector<AudioController> controllers;
	// In a fresh manager the channels given out run 1, 2, … 32, one per call, and none of these
	// sounds has completed when the limit is checked.
	for (uint32_t sound = 1; sound <= 32; ++sound)
	{
		controllers.push_back(theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, true, false));
		EXPECT_EQ(sound, controllers.back().GetChannel());
		EXPECT_FALSE(controllers.back().IsComplete());
	}
	EXPECT_EQ(32u, theAudioManager.GetActivePlayerCount());

	// The 33rd request is refused: the controller has an invalid handle and channel 0, reports
	// complete, and the count stays 32. The warning is found only in the log, and the recorder
	// stays empty through to the end of the test.
	const AudioController refused = theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, false, false);
	EXPECT_FALSE(refused.GetAudioHandle().IsValid());
	EXPECT_EQ(0u, refused.GetChannel());
	EXPECT_TRUE(refused.IsComplete());
	EXPECT_EQ(32u, theAudioManager.GetActivePlayerCount());
	EXPECT_NE(std::string::npos, log.Contents().find("qvExternalWarning: Attempting to play more than maximum of 32 sounds simultaneously.\n"));

	// A stopped player still counts until the update removes it; then a new sound starts.
	controllers[5].Stop();
	// Stop alone does not free the slot, so this request is still refused.
	EXPECT_FALSE(theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, false, false).GetAudioHandle().IsValid());
	qvImplementation::UpdateAudioManager();
	EXPECT_EQ(31u, theAudioManager.GetActivePlayerCount());
	// Refused requests use no channel number: 32 channels were given out and two requests were
	// refused, so the next channel is 33.
	EXPECT_EQ(33u, theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, false, false).GetChannel());
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(AudioManagerTest, MasterVolumesClampAndApplyToEveryPlayer)
{
	ScopedAudioManager audio;
	AudioController music = theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, true, true);
	AudioController effect = theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, true, false);
	std::shared_ptr<qvImplementation::AudioPlayer> musicPlayer = qvImplementation::FindAudioPlayer(music.GetAudioHandle(), music.GetChannel());
	ASSERT_NE(nullptr, musicPlayer);

	// Master volumes are clamped to 0..1: 2.0 reads back as 1.0 and -0.5 as 0.0.
	theAudioManager.SetMusicVolume(2.0f);
	EXPECT_EQ(1.0f, theAudioManager.GetMusicVolume());
	theAudioManager.SetEffectVolume(-0.5f);
	EXPECT_EQ(0.0f, theAudioManager.GetEffectVolume());

	// A master change ends a running fade at the volume it has reached.
	theAudioManager.SetMusicVolume(0.5f);
	// The fade runs from the controller's full volume toward 0 over a timer of 100. After two
	// updates it reads 0.8, a fifth of the way.
	music.FadeVolume(0.0f, Quorvel::Game::GameTimer(100));
	qvImplementation::UpdateAudioManager();
	qvImplementation::UpdateAudioManager();
	EXPECT_NEAR(0.8f, music.GetVolume(), 1e-6);
	// The new master value stops the fade where it is. A further update leaves the controller and
	// the source at 0.8, and the master value is held apart as 0.25.
	theAudioManager.SetMusicVolume(0.25f);
	qvImplementation::UpdateAudioManager();
	EXPECT_NEAR(0.8f, music.GetVolume(), 1e-6);
	EXPECT_NEAR(0.8f, musicPlayer->GetSourceVolume(), 1e-6);
	EXPECT_EQ(0.25f, musicPlayer->GetMasterVolume());
}

TEST(AudioManagerTest, TheLastReleaseOfAFileRemovesAllItsPlayers)
{
	ScopedAudioManager audio;
	ReportRecorder recorder;
	const std::string beepPath = AssetDirectory() + "beep.wav";
	// Naming the same path twice returns the same handle and adds a reference. The first
	// DestroyAudio leaves all three players; the second removes both beep players at once, without
	// an update.
	const AudioHandle beep = theAudioManager.CreateAudioFromFile(beepPath, false);
	EXPECT_EQ(beep, theAudioManager.CreateAudioFromFile(beepPath, false));
	AudioController first = theAudioManager.PlaySound(beep, true, false);
	AudioController second = theAudioManager.PlaySound(beep, true, false);
	AudioController jingle = theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, true, false);

	theAudioManager.DestroyAudio(beep);
	EXPECT_EQ(3u, theAudioManager.GetActivePlayerCount());
	theAudioManager.DestroyAudio(beep);
	EXPECT_EQ(1u, theAudioManager.GetActivePlayerCount());
	EXPECT_TRUE(first.IsComplete());
	EXPECT_TRUE(second.IsComplete());
	EXPECT_FALSE(jingle.IsComplete());
	EXPECT_TRUE(recorder.Messages().empty());

	// Each of these four calls adds one report, in the order expected below: destroying at zero
	// references, playing the default handle, then destroying and playing the out-of-range handle.
	theAudioManager.DestroyAudio(beep);
	theAudioManager.PlaySound(AudioHandle(), false, false);
	// A handle past every slot is refused by the cache before any slot is touched.
	const AudioHandle unknown = HandlePastTheSlots();
	theAudioManager.DestroyAudio(unknown);
	EXPECT_FALSE(theAudioManager.PlaySound(unknown, false, false).GetAudioHandle().IsValid());
	EXPECT_EQ(std::vector<std::string>({ "qvInternalError: Attempting to decrement reference count of object with 0 references.",
				  "qvExternalError: Attempting to play an invalid audio handle.", "qvInternalError: Invalid handle, access out of range.",
				  "qvInternalError: Invalid handle, access out of range." }),
		recorder.Messages());
	EXPECT_EQ(1u, theAudioManager.GetActivePlayerCount());

	// A released slot keeps its sound until the slot is reused, so a controller can still replay it.
	recorder.Clear();
	// Replaying through the old controller gets a new nonzero channel and a second active player.
	first.Play(false);
	EXPECT_NE(0u, first.GetChannel());
	EXPECT_FALSE(first.IsComplete());
	EXPECT_EQ(2u, theAudioManager.GetActivePlayerCount());
	EXPECT_TRUE(recorder.Messages().empty());
	// Stopped and updated so that only the jingle's player remains for the memory count below.
	first.Stop();
	qvImplementation::UpdateAudioManager();

	// A file first named for streaming stays streamed when named again for decoding.
	const AudioHandle music = theAudioManager.CreateAudioFromFile(AssetDirectory() + "music.ogg", true);
	theAudioManager.CreateAudioFromFile(AssetDirectory() + "music.ogg", false);
	// The jingle's samples and the one player still playing it; the streamed file holds no samples.
	EXPECT_EQ(167456u + 64u, theAudioManager.ComputeMemoryUsage());
	theAudioManager.DestroyAudio(music);
	theAudioManager.DestroyAudio(music);
}

TEST(AudioManagerTest, OpeningTwiceAndASecondManagerAreReported)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ScopedLogFile log(directory.GetPath() + "log.txt");
	ReportRecorder recorder;
	{
		ScopedAudioManager audio;
		EXPECT_TRUE(theAudioManager.IsOpen());
		EXPECT_TRUE(qvImplementation::jingleAudioHandle.IsValid());
		// A second open finds the jingle already made and reports it as an internal error.
		qvImplementation::OpenAudioManager();
		EXPECT_EQ(std::vector<std::string>({ "qvInternalError: AudioManager already created Jingle audio!" }), recorder.Messages());

		// A relative path, written in the current directory: a version 2 table with one event that
		// plays beep.wav.
		TestSupport::WriteWholeFile("events.json", "{ \"version\": 2, \"audio_events\": [ { \"name\": \"beep\", \"source\": \"" + AssetDirectory() + "beep.wav\" } ] }");
		EXPECT_TRUE(theAudioManager.LoadEventTable("audio_events", "events.json"));
	}
	// Closing with the table still loaded logs a warning and drops the table, so the event is no
	// longer found afterwards.
	EXPECT_FALSE(theAudioManager.IsOpen());
	EXPECT_NE(std::string::npos, log.Contents().find("AudioManager opened: \""));
	EXPECT_NE(std::string::npos, log.Contents().find("qvWarning: EventTable \"audio_events\" was not unloaded before shutdown.\n"));
	EXPECT_FALSE(theAudioManager.HasAudioEvent("audio_events", "beep"));

	recorder.Clear();
	{
		// Making another AudioManager while theAudioManager exists reports an error when it is
		// constructed or destroyed.
		Quorvel::Audio::AudioManager second;
	}
	EXPECT_EQ(std::vector<std::string>({ "qvError: There are more than one AudioManager objects in existence. There can only be one." }),
		recorder.Messages());
}

TEST(AudioManagerTest, ChannelIdsSkipZeroWhenTheCounterWraps)
{
	ScopedAudioManager audio;
	ReportRecorder recorder;
	// With the counter at 0xFFFFFFFE, the next channel is 0xFFFFFFFF with no report. The one after
	// wraps past 0 to 1 and reports the rollover.
	qvImplementation::SetLastAudioChannel(0xFFFFFFFE);
	EXPECT_EQ(0xFFFFFFFFu, theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, false, false).GetChannel());
	EXPECT_TRUE(recorder.Messages().empty());
	EXPECT_EQ(1u, theAudioManager.PlaySound(qvImplementation::jingleAudioHandle, false, false).GetChannel());
	EXPECT_EQ(std::vector<std::string>({ "qvInternalError: Audio Channel Identifier Rolled Over." }), recorder.Messages());
}

TEST(AudioControllerTest, ControllersWithoutAPlayerDoNothing)
{
	ScopedAudioManager audio;
	ReportRecorder recorder;
	// A default controller has no player: every command does nothing, getters return 0, and it
	// counts as complete.
	AudioController empty;
	empty.Play(false);
	empty.Pause();
	empty.SetVolume(0.5f);
	empty.SetPitch(2.0f);
	empty.FadeVolume(0.0f, Quorvel::Game::GameTimer(100));
	empty.StopLooping();
	empty.Stop();
	EXPECT_EQ(0.0f, empty.GetVolume());
	EXPECT_EQ(0.0f, empty.GetPitch());
	EXPECT_TRUE(empty.IsComplete());
	EXPECT_EQ(0u, theAudioManager.GetActivePlayerCount());
	EXPECT_TRUE(recorder.Messages().empty());

	// An end of 50 before a start of 100 is reported. An end equal to the start (0, 0) means the
	// whole audio and gives no report, so exactly one message is expected.
	empty.SetLoopPoints(100, 50);
	empty.SetLoopPoints(0, 0);
	EXPECT_EQ(std::vector<std::string>({ "qvExternalError: endSample should be greater than startSample, or equal to loop entire audio." }),
		recorder.Messages());
}

TEST(AudioControllerTest, ReplayStartsANewChannelAndOldCopiesLoseThePlayer)
{
	ScopedAudioManager audio;
	ReportRecorder recorder;
	const AudioHandle beep = theAudioManager.CreateAudioFromFile(AssetDirectory() + "beep.wav", false);
	AudioController controller = theAudioManager.PlaySound(beep, false, false);
	// The copy names the same player, so a volume set through it reads back through the original.
	AudioController copy = controller;
	copy.SetVolume(0.4f);
	EXPECT_FLOAT_EQ(0.4f, controller.GetVolume());

	// Targets are clamped: 1.5 ends at 1.0 and -1.0 at 0.0. Two updates complete a fade of 20 and
	// one update completes a fade of 10.
	copy.FadeVolume(1.5f, Quorvel::Game::GameTimer(20));
	qvImplementation::UpdateAudioManager();
	qvImplementation::UpdateAudioManager();
	EXPECT_FLOAT_EQ(1.0f, controller.GetVolume());
	copy.FadeVolume(-1.0f, Quorvel::Game::GameTimer(10));
	qvImplementation::UpdateAudioManager();
	EXPECT_FLOAT_EQ(0.0f, controller.GetVolume());

	// After the stop and an update the controller is complete, and its volume reads 0 because it
	// has no player.
	controller.Stop();
	qvImplementation::UpdateAudioManager();
	EXPECT_TRUE(controller.IsComplete());
	EXPECT_EQ(0.0f, controller.GetVolume());

	const uint32_t oldChannel = controller.GetChannel();
	// Playing a completed controller starts a new player on a higher channel at volume 1.0. The
	// copy still holds the old channel, so it now reports complete.
	controller.Play(false);
	EXPECT_GT(controller.GetChannel(), oldChannel);
	EXPECT_FALSE(controller.IsComplete());
	EXPECT_FLOAT_EQ(1.0f, controller.GetVolume());
	EXPECT_TRUE(copy.IsComplete());
	EXPECT_TRUE(recorder.Messages().empty());
	theAudioManager.DestroyAudio(beep);
}
