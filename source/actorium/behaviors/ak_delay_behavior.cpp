/*
 * Counts simulate steps down from the given duration and pops itself off the entity's behaviour
 * stack on the step where the timer's DecrementStep reports true.
 */
#include "actorium/behaviors/ak_delay_behavior.h"
#include "actorium/game_entity.h"

Actorium::Behaviors::DelayBehavior::DelayBehavior(Actorium::Game::Entity& entity, const Quorvel::Game::GameTimer& duration) :
	EntityBehaviorInterface(entity),
	mRemainingTime(duration)
{
}

Actorium::Behaviors::DelayBehavior::~DelayBehavior(void)
{
}

void Actorium::Behaviors::DelayBehavior::OnSimulate(void)
{
	if (true == mRemainingTime.DecrementStep())
	{
		GetEntity().PopBehavior();
	}
}
