#ifndef Quorvel_AudioManager_h
#define Quorvel_AudioManager_h

#include "quorvel/audio/qv_audio_controller.h"
#include "quorvel/audio/qv_audio_handle.h"
#include "quorvel/core/qv_noncopyable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qvImplementation
{
	class AudioPlayer;
	struct AudioManagerRecord;
}

namespace Quorvel
{
	namespace Audio
	{

		// The entry point of the audio system and its only instance, theAudioManager: owns the OpenAL device
		// and context, the audio cache (files shared by path with reference counts), the loaded event tables,
		// the active players (at most 32) and the master volumes. When no audio device can be opened it runs
		// silently: tables still load and every call is harmless, but nothing plays.
		class AudioManager : public Quorvel::Core::Noncopyable
		{
		public:
			AudioManager(void);
			~AudioManager(void);

			AudioController PlaySound(const AudioHandle& audioHandle, bool isLooping, bool isMusic);
			AudioController PlayEvent(const std::string& tableName, const std::string& eventName);

			// Files are shared by path; each call takes one reference, which DestroyAudio gives back. A file is
			// loaded the way it is first named (streamed or decoded whole).
			AudioHandle CreateAudioFromFile(const std::string& filepath, bool isStreaming);
			void DestroyAudio(const AudioHandle& audioHandle);

			bool LoadEventTable(const std::string& tableName, const std::string& filepath);
			void UnloadEventTable(const std::string& tableName);
			bool HasAudioEvent(const std::string& tableName, const std::string& eventName) const;

			// Clamped to 0.0 to 1.0; applied to every active player at once, ending its fade.
			void SetMusicVolume(float volume);
			float GetMusicVolume(void) const;
			void SetEffectVolume(float volume);
			float GetEffectVolume(void) const;

			void PauseAll(void);
			void ResumeAll(void);

			// An estimate in bytes of the decoded sounds and the players' streams.
			size_t ComputeMemoryUsage(void) const;

			// True while an OpenAL device is open; without one the manager is silent.
			bool IsOpen(void) const;
			size_t GetActivePlayerCount(void) const;

		private:
			qvImplementation::AudioManagerRecord* mRecord; //owned.
		};

		extern AudioManager theAudioManager;

	} //namespace Audio
} //namespace Quorvel

#endif /* Quorvel_AudioManager_h */
