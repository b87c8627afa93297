/*
 * Drives RacecarAudio against the audio manager that SetUp opens with the game's event table. The
 * tests cover three things: the engine loops' pitch and volume at set speeds, the falloff and
 * bookkeeping of one-shot sounds, and the music fades along with the reports of the single
 * instance. StillRacecar never moves by itself, so the only speed an update sees is the one a test
 * sets. Every RacecarAudio is made after SetUp and is gone before TearDown unloads the table and
 * closes the manager, and the static PlaySound and music calls act on whichever instance is live.
 */
#include "core/racecar_audio.h"
#include "gridwell/racecar_interface.h"
#include "quorvel/audio/implementation/qvi_audio_data.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

using Quorvel::Math::Vector3;

namespace
{
	class StillRacecar : public Gridwell::RacecarInterface
	{
	public:
		StillRacecar(void) :
			Gridwell::RacecarInterface(Vector3()) {}
		void OnSimulate(void) override {}
	};

	// The audio manager on OpenAL's null device with the game's event table.
	class RacecarAudioTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			qvImplementation::OpenAudioManager();
			ASSERT_TRUE(Quorvel::Audio::theAudioManager.IsOpen());
			ASSERT_TRUE(Quorvel::Audio::theAudioManager.LoadEventTable("audio_events", "data/audio/audio_events.json"));
		}
		void TearDown(void) override
		{
			Quorvel::Audio::theAudioManager.UnloadEventTable("audio_events");
			qvImplementation::CloseAudioManager();
		}
	};

	// Turns a case's miles per hour into the speed given to SetVelocity; 10 mph becomes about
	// 4.47.
	float Mph(float mph) { return mph / 2.2369363f; }
}

TEST_F(RacecarAudioTest, EngineLoopsFollowTheSpeed)
{
	RacecarAudio audio;
	StillRacecar car;
	struct Case
	{
		float mph;
		float pitchA, volumeA, pitchB, volumeB, pitchC, volumeC;
	};
	// The rows trace ramps. A's pitch climbs from 0.85 at 1 mph by 1.55 over 59 mph and holds at
	// 2.4 from 60, while its volume falls by 0.4 over 44 mph to 0.6. B's volume swells from 0.2 to
	// 0.5 between 15 and 30 mph and is back at 0.2 by 50, while its pitch climbs 0.0225 per mph
	// from 20 to 1.8. C fades in from 45 mph and at 50 has volume 0.5 and pitch about 1.067.
	const Case cases[] = {
		{ 0.0f, 0.85f, 1.0f, 0.9f, 0.2f, 0.9f, 0.0f },
		{ 10.0f, 0.85f + 9.0f / 59.0f * 1.55f, 1.0f - 9.0f / 44.0f * 0.4f, 0.9f, 0.2f, 0.9f, 0.0f },
		{ 20.0f, 0.85f + 19.0f / 59.0f * 1.55f, 1.0f - 19.0f / 44.0f * 0.4f, 0.9f, 0.2f + 5.0f / 15.0f * 0.3f, 0.9f, 0.0f },
		{ 30.0f, 0.85f + 29.0f / 59.0f * 1.55f, 1.0f - 29.0f / 44.0f * 0.4f, 1.125f, 0.5f, 0.9f, 0.0f },
		{ 50.0f, 0.85f + 49.0f / 59.0f * 1.55f, 0.6f, 1.575f, 0.2f, 0.9f + 5.0f / 15.0f * 0.5f, 0.5f },
		{ 70.0f, 2.4f, 0.6f, 1.8f, 0.2f, 1.4f, 1.0f },
	};
	for (const Case& test : cases)
	{
		car.SetVelocity(Vector3(0.0f, 0.0f, -Mph(test.mph)));
		audio.UpdateRacecarSounds(car, true);
		EXPECT_NEAR(test.pitchA, audio.GetEngineA().GetPitch(), 1e-4f) << test.mph;
		EXPECT_NEAR(test.volumeA, audio.GetEngineA().GetVolume(), 1e-4f) << test.mph;
		EXPECT_NEAR(test.pitchB, audio.GetEngineB().GetPitch(), 1e-4f) << test.mph;
		EXPECT_NEAR(test.volumeB, audio.GetEngineB().GetVolume(), 1e-4f) << test.mph;
		EXPECT_NEAR(test.pitchC, audio.GetEngineC().GetPitch(), 1e-4f) << test.mph;
		EXPECT_NEAR(test.volumeC, audio.GetEngineC().GetVolume(), 1e-4f) << test.mph;
	}

	// Not racing: the car's loops fall silent, their pitch still follows.
	audio.SetSkiddingVolume(0.7f);
	EXPECT_NEAR(0.7f, audio.GetSkid().GetVolume(), 1e-4f);
	// False silences loops A and C and the skid set just above, while C keeps the 1.4 pitch of the
	// 70 mph row.
	audio.UpdateRacecarSounds(car, false);
	EXPECT_FLOAT_EQ(0.0f, audio.GetEngineA().GetVolume());
	EXPECT_FLOAT_EQ(0.0f, audio.GetEngineC().GetVolume());
	EXPECT_FLOAT_EQ(0.0f, audio.GetSkid().GetVolume());
	EXPECT_NEAR(1.4f, audio.GetEngineC().GetPitch(), 1e-4f);
}

TEST_F(RacecarAudioTest, OneShotsFallQuieterWithDistanceAndNeedSoundsEnabled)
{
	RacecarAudio audio;
	EXPECT_NEAR(0.5f, audio.GetMusic().GetVolume(), 1e-4f);
	EXPECT_FLOAT_EQ(0.0f, audio.GetEngineA().GetVolume());

	// Disabled: nothing plays, nothing is held.
	EXPECT_FALSE(RacecarAudio::PlaySound("race_start").GetAudioHandle().IsValid());
	// Sounds start disabled: positioned or not, PlaySound returns a controller with no valid
	// handle and lists nothing.
	EXPECT_FALSE(RacecarAudio::PlaySound("race_start", Vector3()).GetAudioHandle().IsValid());
	EXPECT_EQ(0u, audio.GetOneShotCount());

	audio.SetSoundsEnabled(true);
	audio.SetListenerPosition(Vector3(10.0f, 0.0f, 0.0f));
	struct Case
	{
		float distance;
		bool plays;
		float volume;
	};
	// Expected volumes square one minus distance over 50, so 25 gives 0.25 and 10 gives 0.64; but
	// at 40, where the curve would still give 0.04, the sound must not start.
	const Case cases[] = {
		{ 0.0f, true, 1.0f },
		{ 25.0f, true, 0.25f },
		{ 10.0f, true, 0.64f },
		{ 38.0f, true, (1.0f - 38.0f / 50.0f) * (1.0f - 38.0f / 50.0f) },
		{ 40.0f, false, 0.0f },
		{ 50.0f, false, 0.0f },
		{ 80.0f, false, 0.0f },
	};
	size_t held = 0;
	for (const Case& test : cases)
	{
		Quorvel::Audio::AudioController played = RacecarAudio::PlaySound("contact_cone", Vector3(10.0f, 0.0f, test.distance));
		EXPECT_EQ(test.plays, played.GetAudioHandle().IsValid()) << test.distance;
		held += (true == test.plays) ? 1 : 0;
		EXPECT_EQ(held, audio.GetOneShotCount()) << test.distance;
		if (true == test.plays)
		{
			EXPECT_NEAR(test.volume, played.GetVolume(), 1e-4f) << test.distance;
		}
	}
	Quorvel::Audio::AudioController plain = RacecarAudio::PlaySound("race_start");
	EXPECT_TRUE(plain.GetAudioHandle().IsValid());
	EXPECT_EQ(held + 1, audio.GetOneShotCount());

	// Completed one-shots leave the list at the next update and do not come back on resume.
	for (size_t index = 0; index <= held; ++index)
	{
		// The loop runs held + 1 times; each sound is stopped at once, so it is complete but still
		// listed until an update.
		RacecarAudio::PlaySound("race_start").Stop();
	}
	plain.Stop();
	StillRacecar car;
	audio.PauseSounds();
	audio.UpdateRacecarSounds(car, true);
	// Of the 2 × (held + 1) sounds listed, fewer than held + 2 may remain after this update, even
	// while paused.
	EXPECT_GT(held + 2, audio.GetOneShotCount());
	const size_t remaining = audio.GetOneShotCount();
	audio.ResumeSounds();
	EXPECT_EQ(remaining, audio.GetOneShotCount());
}

TEST_F(RacecarAudioTest, MusicFadesAndTheSingleInstanceReports)
{
	{
		ReportRecorder reports;
		RacecarAudio::FadeOutMusic();
		RacecarAudio::PlaySound("race_start");
		EXPECT_EQ(2u, reports.Messages().size());
		EXPECT_TRUE(reports.Saw("The single instance of RacecarAudio has not been created yet."));
	}

	RacecarAudio audio;
	EXPECT_EQ(&audio, RacecarAudio::GetInstance());
	{
		ReportRecorder reports;
		{
			RacecarAudio second;
			EXPECT_TRUE(reports.Saw("You did not heed the warning, this is your fault. RacecarAudio is a LAZY singleton."));
		}
		EXPECT_EQ(1u, reports.Messages().size());
	}

	{
		// The second instance took the pointer and cleared it when it went; a fresh instance owns it again.
		ReportRecorder reports;
		RacecarAudio again;
		EXPECT_TRUE(reports.Messages().empty());
		const Quorvel::Audio::AudioHandle menu = again.GetMusic().GetAudioHandle();
		RacecarAudio::PlayRaceMusic();
		// PlayRaceMusic moves the menu music into the fading slot and starts new music.
		EXPECT_EQ(menu, again.GetFadingMusic().GetAudioHandle());
		EXPECT_NE(menu, again.GetMusic().GetAudioHandle());

		// Fading out twice stops the first fade's sound: both slots then name that stopped sound.
		RacecarAudio::FadeOutMusic();
		RacecarAudio::FadeOutMusic();
		EXPECT_EQ(again.GetMusic().GetAudioHandle(), again.GetFadingMusic().GetAudioHandle());
		EXPECT_TRUE(again.GetFadingMusic().IsComplete());

		RacecarAudio::FadeInMusic();
		EXPECT_FALSE(again.GetFadingMusic().GetAudioHandle().IsValid());
		EXPECT_TRUE(reports.Messages().empty());
	}
	// Once the last instance is gone, GetInstance returns null.
	EXPECT_EQ(nullptr, RacecarAudio::GetInstance());
}
