#ifndef Quorvel_AudioManagerControl_h
#define Quorvel_AudioManagerControl_h

#include "quorvel/audio/qv_audio_handle.h"
#include "quorvel/audio/qv_audio_manager.h"

#include <cstdint>
#include <memory>

namespace qvImplementation
{

	// The built-in jingle; invalid until the manager opens.
	extern Quorvel::Audio::AudioHandle jingleAudioHandle;

	// Called by the game application: when its window opens, when it closes, and once per fixed step after
	// the scene's simulation of that step.
	void OpenAudioManager(void);
	void CloseAudioManager(void);
	void UpdateAudioManager(void);

	// The active player on the channel, when it plays this handle (or the handle is invalid); held by the
	// caller for the length of one operation.
	std::shared_ptr<AudioPlayer> FindAudioPlayer(const Quorvel::Audio::AudioHandle& audioHandle, uint32_t channel);

	// The channel given out last; lets tests reach the wrap of the channel counter.
	void SetLastAudioChannel(uint32_t channel);

} //namespace qvImplementation

#endif /* Quorvel_AudioManagerControl_h */
