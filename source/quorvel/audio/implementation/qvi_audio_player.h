#ifndef Quorvel_AudioPlayer_h
#define Quorvel_AudioPlayer_h

#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/game/qv_game_timer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qvImplementation
{

	class AudioData;
	class AudioStream;

	// Plays one sound on one OpenAL source: a buffered sound from its AudioData buffer, a streamed Ogg Vorbis
	// file through two alternating half-second buffers refilled at each fixed step. Applies volume (scaled by
	// the manager's music or effect master volume), pitch, looping, loop points (streams only) and fades.
	// Held by a std::shared_ptr: the manager's list and a controller operation in progress share it.
	class AudioPlayer : public Quorvel::Core::Noncopyable
	{
	public:
		explicit AudioPlayer(uint32_t channel);
		~AudioPlayer(void);

		// Attaches the sound and starts it; once per player.
		void PlayAudio(std::shared_ptr<AudioData> audioData, bool isLooping);

		void Play(bool isLooping);
		void Pause(void);
		void Stop(void);
		void StopLooping(void);

		float GetPitch(void) const;
		void SetPitch(float pitch);

		// The player's own volume, before the master volume.
		float GetVolume(void) const { return mCurrentVolume; }
		// The source's gain without the master volume.
		float GetSourceVolume(void) const;
		// Sets the volume at once and ends any fade.
		void SetVolume(float volume);
		// Linear fade in game time, advanced by one step at each Update.
		void FadeVolume(const Quorvel::Game::GameTimer& duration, float targetVolume);

		// Frames of the decoded stream; equal values loop the whole sound. Streams only, from the next refill.
		void SetLoopPoints(unsigned int loopStart, unsigned int loopEnd);

		bool IsComplete(void) const;
		// Once per fixed step: advances the fade and refills or releases processed buffers.
		void Update(void);

		uint32_t GetChannel(void) const { return mChannel; }
		// The OpenAL source name; lets tests look at what the player queued.
		uint32_t GetSource(void) const { return mSource; }
		bool IsMusic(void) const { return mIsMusic; }
		void SetMusic(bool isMusic) { mIsMusic = isMusic; }
		bool IsLooping(void) const { return mIsLooping; }
		float GetMasterVolume(void) const;
		size_t ComputeMemoryUsage(void) const;

		// Kept equal to the game timer's step length, which sets it.
		static void SetMillisecondsPerStep(uint32_t millisecondsPerStep);
		static uint32_t GetMillisecondsPerStep(void);

	private:
		void QueueNextBuffer(void);
		uint32_t ReadStream(uint32_t framesWanted);
		uint32_t DecodeFrames(uint32_t frameCount);
		void SeekToLoopStart(void);

		std::shared_ptr<AudioData> mAudioData;
		std::unique_ptr<AudioStream> mStream;
		uint32_t mChannel;
		uint32_t mSource;
		uint32_t mFadeDuration;
		uint32_t mFadeRemaining;
		float mTargetVolume;
		float mStartVolume;
		float mCurrentVolume;
		uint32_t mLoopStart;
		uint32_t mLoopEnd;
		bool mIsMusic;
		bool mIsLooping;
	};

} //namespace qvImplementation

#endif /* Quorvel_AudioPlayer_h */
