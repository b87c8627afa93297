#ifndef Quorvel_AudioController_h
#define Quorvel_AudioController_h

#include "quorvel/audio/qv_audio_handle.h"
#include "quorvel/game/qv_game_timer.h"

#include <cstdint>

namespace Quorvel
{
	namespace Audio
	{

		// The value game code keeps for a started sound: its handle and its player's channel, no pointer. Every
		// operation looks the player up among the manager's active players and does nothing (or returns a
		// neutral value) once the sound has ended and been removed.
		class AudioController
		{
		public:
			AudioController(const AudioHandle& audioHandle = AudioHandle());
			AudioController(const AudioHandle& audioHandle, uint32_t channel);
			AudioController(const AudioController& other);
			AudioController& operator=(const AudioController& other);
			~AudioController(void);

			// Without a player, starts the same sound again as a new effect on a new channel.
			void Play(bool isLooping);
			void Pause(void);
			void Stop(void);
			void StopLooping(void);

			void SetPitch(float pitch);
			float GetPitch(void) const;
			void SetVolume(float volume);
			float GetVolume(void) const;
			// The target is clamped to 0.0 to 1.0.
			void FadeVolume(float targetVolume, const Quorvel::Game::GameTimer& duration);
			// Equal values loop the whole sound.
			void SetLoopPoints(unsigned int startSample, unsigned int endSample);

			bool IsComplete(void) const;

			const AudioHandle& GetAudioHandle(void) const { return mAudioHandle; }
			uint32_t GetChannel(void) const { return mChannel; }

		private:
			AudioHandle mAudioHandle;
			uint32_t mChannel;
		};

	} //namespace Audio
} //namespace Quorvel

#endif /* Quorvel_AudioController_h */
