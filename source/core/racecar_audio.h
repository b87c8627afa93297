#ifndef Skidrift_RacecarAudio_h
#define Skidrift_RacecarAudio_h

#include "quorvel/audio/qv_audio_controller.h"
#include "quorvel/math/qv_vector.h"

#include <string>
#include <vector>

namespace Gridwell
{
	class RacecarInterface;
}

// The sounds of a race: music with short fades between tracks, three engine loops cross-faded by speed, the skid
// loop and the one-shots of the car and the hazards (plain, or quieter with distance from the listener). One
// instance, a member of the gameplay scene; the static operations reach it through the single-instance pointer.
class RacecarAudio
{
public:
	RacecarAudio(void);
	~RacecarAudio(void);
	RacecarAudio(const RacecarAudio&) = delete;
	RacecarAudio& operator=(const RacecarAudio&) = delete;

	static void FadeInMusic(void);
	static void FadeOutMusic(void);
	static void RestartMenuMusic(void);
	static void PlayRaceMusic(void);
	static Quorvel::Audio::AudioController PlaySound(const std::string& eventName);
	static Quorvel::Audio::AudioController PlaySound(const std::string& eventName, const Quorvel::Math::Vector3& position);

	void PauseSounds(void);
	void ResumeSounds(void);
	void SetSkiddingVolume(float volume);
	void UpdateRacecarSounds(const Gridwell::RacecarInterface& racecar, bool raceRunning);

	void SetListenerPosition(const Quorvel::Math::Vector3& position) { mListenerPosition = position; }
	const Quorvel::Math::Vector3& GetListenerPosition(void) const { return mListenerPosition; }
	void SetSoundsEnabled(bool enabled) { mSoundsEnabled = enabled; }
	bool AreSoundsEnabled(void) const { return mSoundsEnabled; }

	Quorvel::Audio::AudioController& GetMusic(void) { return mMusicRole; }
	Quorvel::Audio::AudioController& GetFadingMusic(void) { return mFadingMusic; }
	Quorvel::Audio::AudioController& GetEngineA(void) { return mEngineARole; }
	Quorvel::Audio::AudioController& GetEngineB(void) { return mEngineBRole; }
	Quorvel::Audio::AudioController& GetEngineC(void) { return mEngineCRole; }
	Quorvel::Audio::AudioController& GetSkid(void) { return mSkidRole; }
	size_t GetOneShotCount(void) const { return mOneShots.size(); }
	const Quorvel::Audio::AudioController& GetOneShot(size_t index) const { return mOneShots[index]; }

	// Null when no instance exists.
	static RacecarAudio* GetInstance(void);

private:
	Quorvel::Audio::AudioController PlayOneShot(const std::string& eventName, float volume);

	Quorvel::Audio::AudioController mMusic;
	Quorvel::Audio::AudioController mEngineA;
	Quorvel::Audio::AudioController mEngineB;
	Quorvel::Audio::AudioController mEngineC;
	Quorvel::Audio::AudioController mSkid;
	std::vector<Quorvel::Audio::AudioController> mOneShots;
	Quorvel::Audio::AudioController mFadingMusic;
	Quorvel::Audio::AudioController& mMusicRole;
	Quorvel::Audio::AudioController& mEngineARole;
	Quorvel::Audio::AudioController& mEngineBRole;
	Quorvel::Audio::AudioController& mEngineCRole;
	Quorvel::Audio::AudioController& mSkidRole;
	Quorvel::Math::Vector3 mListenerPosition;
	bool mSoundsEnabled;
};

#endif /* Skidrift_RacecarAudio_h */
