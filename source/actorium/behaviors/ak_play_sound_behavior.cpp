/*
 * Plays one event from a named sound table through the audio manager, then pops itself. It plays
 * on the first simulate step after being pushed, or at once when it becomes the top again.
 */
#include "actorium/behaviors/ak_play_sound_behavior.h"
#include "actorium/game_entity.h"

#include "quorvel/audio/qv_audio_manager.h"

Actorium::Behaviors::PlaySoundBehavior::PlaySoundBehavior(Actorium::Game::Entity& entity, const std::string& eventTableName,
	const std::string& eventName) :
	EntityBehaviorInterface(entity),
	mEventTableName(eventTableName),
	mEventName(eventName)
{
}

Actorium::Behaviors::PlaySoundBehavior::~PlaySoundBehavior(void)
{
}

void Actorium::Behaviors::PlaySoundBehavior::OnResume(void)
{
	OnSimulate();
}

void Actorium::Behaviors::PlaySoundBehavior::OnSimulate(void)
{
	// The sound plays on after its controller is dropped.
	Quorvel::Audio::theAudioManager.PlayEvent(mEventTableName, mEventName);
	// The pop comes after the play, so each instance plays exactly once.
	GetEntity().PopBehavior();
}
