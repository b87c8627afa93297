/*
 * A copyable value that pairs an audio handle with a channel. Each operation looks up the live
 * player for that pair through FindAudioPlayer and forwards the call to it. The shared_ptr is held
 * only for that one call, so the manager may drop the player between calls. When no player
 * matches, setters do nothing and getters return fallbacks: pitch and volume 0, and complete true.
 * Play alone brings a sound back, by asking the manager to play it again.
 */
#include "quorvel/audio/qv_audio_controller.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/audio/implementation/qvi_audio_player.h"
#include "quorvel/core/qv_error.h"

Quorvel::Audio::AudioController::AudioController(const AudioHandle& audioHandle) :
	mAudioHandle(audioHandle),
	mChannel(0)
{
}

Quorvel::Audio::AudioController::AudioController(const AudioHandle& audioHandle, uint32_t channel) :
	mAudioHandle(audioHandle),
	mChannel(channel)
{
}

Quorvel::Audio::AudioController::AudioController(const AudioController& other) :
	mAudioHandle(other.mAudioHandle),
	mChannel(other.mChannel)
{
}

Quorvel::Audio::AudioController& Quorvel::Audio::AudioController::operator=(const AudioController& other)
{
	mAudioHandle = other.mAudioHandle;
	mChannel = other.mChannel;
	return *this;
}

Quorvel::Audio::AudioController::~AudioController(void)
{
}

void Quorvel::Audio::AudioController::Play(bool isLooping)
{
	// The lookup comes first, so a player that is still live resumes with its own state rather
	// than being replaced.
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	if (nullptr != player)
	{
		player->Play(isLooping);
	}
	else if (true == mAudioHandle.IsValid())
	{
		*this = theAudioManager.PlaySound(mAudioHandle, isLooping, false);
	}
}

void Quorvel::Audio::AudioController::Pause(void)
{
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	if (nullptr != player)
	{
		player->Pause();
	}
}

void Quorvel::Audio::AudioController::Stop(void)
{
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	if (nullptr != player)
	{
		player->Stop();
	}
}

void Quorvel::Audio::AudioController::StopLooping(void)
{
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	if (nullptr != player)
	{
		player->StopLooping();
	}
}

void Quorvel::Audio::AudioController::SetPitch(float pitch)
{
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	if (nullptr != player)
	{
		player->SetPitch(pitch);
	}
}

float Quorvel::Audio::AudioController::GetPitch(void) const
{
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	// With no player this returns 0, a pitch a live player can also report, since SetPitch accepts
	// zero.
	return (nullptr != player) ? player->GetPitch() : 0.0f;
}

void Quorvel::Audio::AudioController::SetVolume(float volume)
{
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	if (nullptr != player)
	{
		player->SetVolume(volume);
	}
}

float Quorvel::Audio::AudioController::GetVolume(void) const
{
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	// This is the player's own volume, before the master volume. During a fade it is the value set
	// by the last Update step: halfway through a fade from 1.0 to 0.0 it reads 0.5.
	return (nullptr != player) ? player->GetVolume() : 0.0f;
}

void Quorvel::Audio::AudioController::FadeVolume(float targetVolume, const Quorvel::Game::GameTimer& duration)
{
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	if (nullptr != player)
	{
		// The target is clamped here because the player's fade takes it as given: 1.5 becomes 1.0
		// and -0.2 becomes 0.0. This keeps every interpolated step inside the range Update checks.
		const float target = (targetVolume > 1.0f) ? 1.0f : ((targetVolume < 0.0f) ? 0.0f : targetVolume);
		player->FadeVolume(duration, target);
	}
}

void Quorvel::Audio::AudioController::SetLoopPoints(unsigned int startSample, unsigned int endSample)
{
	// This only reports and does not return, so the pair is still forwarded when a player is
	// found.
	qv_error_if(endSample < startSample, "qvExternalError: endSample should be greater than startSample, or equal to loop entire audio.");
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	if (nullptr != player)
	{
		player->SetLoopPoints(startSample, endSample);
	}
}

bool Quorvel::Audio::AudioController::IsComplete(void) const
{
	std::shared_ptr<qvImplementation::AudioPlayer> player = qvImplementation::FindAudioPlayer(mAudioHandle, mChannel);
	// A missing player counts as finished. This covers both a sound the manager has already
	// dropped and a controller whose handle never matched a player.
	return (nullptr != player) ? player->IsComplete() : true;
}
