/*
 * Plays a race's sounds through one registered instance. The constructor starts the music and four
 * loops (three engine loops and a skid loop), keeps every loop silent, and registers itself in a
 * file-level pointer that the static calls go through. Changing music moves the current track into
 * a fading slot before the next one starts. One-shots are kept in a list so they can be paused and
 * resumed together; each UpdateRacecarSounds call removes finished ones and sets the engine loops'
 * pitch and volume from the car's speed. The Role references alias the five controller members, so
 * assigning through a Role replaces that member's controller.
 */
#include "core/racecar_audio.h"

#include "gridwell/racecar_interface.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/math/qv_random_numbers.h"

namespace
{
	RacecarAudio* theRacecarAudio = nullptr;

	const char* const kEventTable = "audio_events";
	const uint32_t kMusicFadeMilliseconds = 250;
	const float kMetresPerSecondToMph = 2.2369363f;
	const float kHearingDistance = 50.0f;
	// Positional one-shots quieter than this are not played at all.
	const float kQuietestOneShot = 0.05f;
	// Reserved so the per-frame bookkeeping of one-shots does not allocate in a race.
	const size_t kOneShotReserve = 64;

	Quorvel::Audio::AudioController PlayEvent(const std::string& eventName)
	{
		return Quorvel::Audio::theAudioManager.PlayEvent(kEventTable, eventName);
	}

	bool HasInstance(void)
	{
		qv_error_if(nullptr == theRacecarAudio, "The single instance of RacecarAudio has not been created yet.");
		return nullptr != theRacecarAudio;
	}
}

// The Role references are bound to the members declared before them, so they alias mMusic to mSkid
// for the instance's whole life.
RacecarAudio::RacecarAudio(void) :
	mMusic(PlayEvent("menu_music")),
	mEngineA(PlayEvent("racecar_engine_a")),
	mEngineB(PlayEvent("racecar_engine_b")),
	mEngineC(PlayEvent("racecar_engine_c")),
	mSkid(PlayEvent("racecar_skidding")),
	mOneShots(),
	mFadingMusic(),
	mMusicRole(mMusic),
	mEngineARole(mEngineA),
	mEngineBRole(mEngineB),
	mEngineCRole(mEngineC),
	mSkidRole(mSkid),
	mListenerPosition(0.0f, 0.0f, 0.0f),
	mSoundsEnabled(false)
{
	mOneShots.reserve(kOneShotReserve);
	// A second live instance is reported here.
	qv_error_if(nullptr != theRacecarAudio, "You did not heed the warning, this is your fault. RacecarAudio is a LAZY singleton.");
	theRacecarAudio = this;

	mMusicRole.SetVolume(0.0f);
	mEngineARole.SetVolume(0.0f);
	mEngineBRole.SetVolume(0.0f);
	mEngineCRole.SetVolume(0.0f);
	mSkidRole.SetVolume(0.0f);
	// Every loop starts silent; only the menu music is raised, to half volume.
	mMusicRole.SetVolume(0.5f);
}

RacecarAudio::~RacecarAudio(void)
{
	// Only the registered instance clears the pointer, so destroying any other instance leaves it
	// in place.
	if (this == theRacecarAudio)
	{
		theRacecarAudio = nullptr;
	}
}

RacecarAudio* RacecarAudio::GetInstance(void)
{
	return theRacecarAudio;
}

// Undoes a fade-out: the fading track is copied back into the music slot and faded up to full over
// 250 ms, then the fading slot is emptied.
void RacecarAudio::FadeInMusic(void)
{
	if (false == HasInstance())
	{
		return;
	}
	RacecarAudio& audio = *theRacecarAudio;
	audio.mMusicRole = audio.mFadingMusic;
	audio.mMusicRole.FadeVolume(1.0f, Quorvel::Game::GameTimer(kMusicFadeMilliseconds));
	audio.mFadingMusic = Quorvel::Audio::AudioController();
}

// Stops whatever was already fading, then hands the current music to the fading slot to fade to
// silence over 250 ms. The callers then put a new track in the music slot.
void RacecarAudio::FadeOutMusic(void)
{
	if (false == HasInstance())
	{
		return;
	}
	RacecarAudio& audio = *theRacecarAudio;
	audio.mFadingMusic.Stop();
	audio.mFadingMusic = audio.mMusicRole;
	audio.mFadingMusic.FadeVolume(0.0f, Quorvel::Game::GameTimer(kMusicFadeMilliseconds));
}

void RacecarAudio::RestartMenuMusic(void)
{
	if (false == HasInstance())
	{
		return;
	}
	FadeOutMusic();
	theRacecarAudio->mMusicRole = PlayEvent("menu_music");
}

void RacecarAudio::PlayRaceMusic(void)
{
	if (false == HasInstance())
	{
		return;
	}
	static const char* const kRaceMusic[3] = { "game_music_a", "game_music_b", "game_music_c" };
	// RandomInt() % 3 can be negative, from -2 to 2, and flipping the sign maps it into 0 to 2; -5
	// % 3 = -2 gives index 2.
	const int choice = Quorvel::Math::RandomInt() % 3;
	FadeOutMusic();
	theRacecarAudio->mMusicRole = PlayEvent(kRaceMusic[(choice < 0) ? -choice : choice]);
}

Quorvel::Audio::AudioController RacecarAudio::PlaySound(const std::string& eventName)
{
	if (false == HasInstance() || false == theRacecarAudio->mSoundsEnabled)
	{
		return Quorvel::Audio::AudioController();
	}
	// -1 tells PlayOneShot to leave the event's own volume unchanged.
	return theRacecarAudio->PlayOneShot(eventName, -1.0f);
}

Quorvel::Audio::AudioController RacecarAudio::PlaySound(const std::string& eventName, const Quorvel::Math::Vector3& position)
{
	if (false == HasInstance() || false == theRacecarAudio->mSoundsEnabled)
	{
		return Quorvel::Audio::AudioController();
	}
	const float distance = (position - theRacecarAudio->mListenerPosition).Magnitude();
	if (distance > kHearingDistance)
	{
		return Quorvel::Audio::AudioController();
	}
	// Volume falls with the square of nearness: 25 m away gives (1 - 0.5)² = 0.25, and beyond
	// about 38.8 m the result is under kQuietestOneShot, so nothing plays.
	const float nearness = 1.0f - distance / kHearingDistance;
	const float volume = nearness * nearness;
	if (volume < kQuietestOneShot)
	{
		return Quorvel::Audio::AudioController();
	}
	return theRacecarAudio->PlayOneShot(eventName, (volume < 1.0f) ? volume : 1.0f);
}

// Records the controller in mOneShots, so pausing and resuming reach it, and returns it to the
// caller.
Quorvel::Audio::AudioController RacecarAudio::PlayOneShot(const std::string& eventName, float volume)
{
	Quorvel::Audio::AudioController controller = PlayEvent(eventName);
	if (volume >= 0.0f)
	{
		controller.SetVolume(volume);
	}
	mOneShots.push_back(controller);
	return controller;
}

// The music is not paused here.
void RacecarAudio::PauseSounds(void)
{
	mEngineARole.Pause();
	mEngineBRole.Pause();
	mEngineCRole.Pause();
	mSkidRole.Pause();
	for (Quorvel::Audio::AudioController& oneShot : mOneShots)
	{
		oneShot.Pause();
	}
}

void RacecarAudio::ResumeSounds(void)
{
	mEngineARole.Play(true);
	mEngineBRole.Play(true);
	mEngineCRole.Play(true);
	mSkidRole.Play(true);
	for (Quorvel::Audio::AudioController& oneShot : mOneShots)
	{
		oneShot.Play(false);
	}
}

void RacecarAudio::SetSkiddingVolume(float volume)
{
	mSkidRole.SetVolume(volume);
}

void RacecarAudio::UpdateRacecarSounds(const Gridwell::RacecarInterface& racecar, bool raceRunning)
{
	// Removes a finished one-shot by moving the last one into its place, then tests that same
	// index again without advancing, so the moved one is checked too. The list's order is not
	// kept.
	size_t index = 0;
	while (index < mOneShots.size())
	{
		if (true == mOneShots[index].IsComplete())
		{
			mOneShots[index] = mOneShots.back();
			mOneShots.pop_back();
		}
		else
		{
			++index;
		}
	}

	// Engine A is at full volume below 1 mph. From 1 to 60 mph its pitch rises from 0.85 to 2.4,
	// and its volume falls to 0.6 by 45 mph; at 30 mph the pitch is about 1.61 and the volume
	// about 0.74.
	const float mph = racecar.GetVelocity().Magnitude() * kMetresPerSecondToMph;

	if (mph < 1.0f)
	{
		mEngineARole.SetPitch(0.85f);
		mEngineARole.SetVolume(1.0f);
	}
	else
	{
		mEngineARole.SetPitch((mph > 60.0f) ? 2.4f : 0.85f + (mph - 1.0f) / 59.0f * 1.55f);
		mEngineARole.SetVolume((mph > 45.0f) ? 0.6f : 1.0f + (mph - 1.0f) / 44.0f * -0.4f);
	}

	// Engine B's pitch rises from 0.9 to 1.8 between 20 and 60 mph. Its volume stays at 0.2 below
	// 15 mph, peaks at 0.5 at 30 mph and is back to 0.2 from 45 mph.
	float pitchB = 0.9f + (mph - 20.0f) / 40.0f * 0.9f;
	if (mph < 20.0f)
	{
		pitchB = 0.9f;
	}
	else if (mph > 60.0f)
	{
		pitchB = 1.8f;
	}
	float volumeB = 0.0f;
	if (mph < 30.0f)
	{
		volumeB = (mph < 15.0f) ? 0.2f : 0.2f + (mph - 15.0f) / 15.0f * 0.3f;
	}
	else
	{
		volumeB = (mph > 45.0f) ? 0.2f : 0.5f + (mph - 30.0f) / 15.0f * -0.3f;
	}
	mEngineBRole.SetPitch(pitchB);
	mEngineBRole.SetVolume(volumeB);

	// Engine C fades in from 40 mph and is at full volume by 60 mph; at 50 mph its volume is 0.5
	// and its pitch about 1.07.
	float pitchC = 0.9f + (mph - 45.0f) / 15.0f * 0.5f;
	if (mph < 45.0f)
	{
		pitchC = 0.9f;
	}
	else if (mph > 60.0f)
	{
		pitchC = 1.4f;
	}
	float volumeC = (mph - 40.0f) / 20.0f;
	if (mph < 40.0f)
	{
		volumeC = 0.0f;
	}
	else if (mph > 60.0f)
	{
		volumeC = 1.0f;
	}
	mEngineCRole.SetPitch(pitchC);
	mEngineCRole.SetVolume(volumeC);

	// Outside a race the loops keep their pitch but are silenced, the skid loop included.
	// Otherwise the skid volume is set only through SetSkiddingVolume.
	if (false == raceRunning)
	{
		mEngineARole.SetVolume(0.0f);
		mEngineBRole.SetVolume(0.0f);
		mEngineCRole.SetVolume(0.0f);
		mSkidRole.SetVolume(0.0f);
	}
}
