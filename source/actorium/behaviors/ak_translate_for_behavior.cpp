/*
 * Moves the entity one step per simulate through TranslateEntityOneStep until its duration
 * countdown runs out, then pops itself.
 */
#include "actorium/behaviors/ak_translate_for_behavior.h"
#include "actorium/behaviors/ak_translate_behavior.h"
#include "actorium/game_entity.h"

Actorium::Behaviors::TranslateForBehavior::TranslateForBehavior(Actorium::Game::Entity& entity,
	const Quorvel::Math::Vector3& velocity, const Quorvel::Game::GameTimer& duration) :
	EntityBehaviorInterface(entity),
	mVelocity(velocity),
	mRemainingTime(duration)
{
}

Actorium::Behaviors::TranslateForBehavior::~TranslateForBehavior(void)
{
}

void Actorium::Behaviors::TranslateForBehavior::OnSimulate(void)
{
	TranslateEntityOneStep(GetEntity(), mVelocity);
	// The move comes before the check, so a zero duration still moves one step; IsZero keeps a
	// zero timer from being decremented.
	if (true == mRemainingTime.IsZero() || true == mRemainingTime.DecrementStep())
	{
		GetEntity().PopBehavior();
	}
}
