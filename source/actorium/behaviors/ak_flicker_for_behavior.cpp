/*
 * Runs two countdowns in the same step: the interval countdown toggles visibility and then
 * restarts from the stored interval, and the duration countdown pops the behaviour, after which
 * OnRemove sets the final visibility.
 */
#include "actorium/behaviors/ak_flicker_for_behavior.h"
#include "actorium/game_entity.h"

Actorium::Behaviors::FlickerForBehavior::FlickerForBehavior(Actorium::Game::Entity& entity,
	const Quorvel::Game::GameTimer& flickerInterval, const Quorvel::Game::GameTimer& duration, bool visibleWhenDone) :
	EntityBehaviorInterface(entity),
	mFlickerInterval(flickerInterval),
	mRemainingTime(duration),
	mIntervalCountdown(flickerInterval),
	mIsVisibleWhenDone(visibleWhenDone)
{
}

Actorium::Behaviors::FlickerForBehavior::~FlickerForBehavior(void)
{
}

void Actorium::Behaviors::FlickerForBehavior::OnRemove(void)
{
	GetEntity().SetVisible(mIsVisibleWhenDone);
}

void Actorium::Behaviors::FlickerForBehavior::OnSimulate(void)
{
	// IsZero short-circuits, so a zero countdown is never decremented, and because the restart
	// copies a zero interval the entity then toggles on every step.
	if (true == mIntervalCountdown.IsZero() || true == mIntervalCountdown.DecrementStep())
	{
		GetEntity().SetVisible(false == GetEntity().IsVisible());
		mIntervalCountdown = mFlickerInterval;
	}

	if (true == mRemainingTime.IsZero() || true == mRemainingTime.DecrementStep())
	{
		GetEntity().PopBehavior();
	}
}
