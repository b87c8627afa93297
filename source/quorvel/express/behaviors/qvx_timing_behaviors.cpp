/*
 * Timing behaviours for an entity's behaviour stack: one removes the entity, one only waits, and
 * one flips visibility. Each counts fixed steps with GameTimer::DecrementStep and pops itself when
 * its timer runs out.
 */
#include "quorvel/express/behaviors/qvx_timing_behaviors.h"

#include "quorvel/game/qv_entity_manager.h"

QuorvelExpress::Behaviors::KillBehavior::KillBehavior(Quorvel::Game::Entity& entity) :
	EntityBehaviorInterface(entity)
{
}

QuorvelExpress::Behaviors::KillBehavior::~KillBehavior(void)
{
}

void QuorvelExpress::Behaviors::KillBehavior::OnSimulate(void)
{
	//The pop comes first, so the behaviour below resumes before the entity leaves its manager.
	mEntity.PopBehavior();
	Quorvel::Game::EntityManager* manager = mEntity.GetEntityManager();
	if (nullptr != manager)
	{
		// This is the method's last use of the entity, so nothing here touches it after the
		// manager has it.
		manager->RemoveEntity(&mEntity);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::DelayBehavior::DelayBehavior(Quorvel::Game::Entity& entity, const Quorvel::Game::GameTimer& delay) :
	EntityBehaviorInterface(entity),
	mRemaining(delay)
{
}

QuorvelExpress::Behaviors::DelayBehavior::~DelayBehavior(void)
{
}

void QuorvelExpress::Behaviors::DelayBehavior::OnSimulate(void)
{
	if (true == mRemaining.DecrementStep())
	{
		mEntity.PopBehavior();
	}
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::FlickerForBehavior::FlickerForBehavior(Quorvel::Game::Entity& entity,
	const Quorvel::Game::GameTimer& interval, const Quorvel::Game::GameTimer& duration, bool visibleAtEnd) :
	EntityBehaviorInterface(entity),
	mInterval(interval),
	mRemaining(duration),
	mToggleCountdown(interval),
	mIsVisibleAtEnd(visibleAtEnd)
{
}

QuorvelExpress::Behaviors::FlickerForBehavior::~FlickerForBehavior(void)
{
}

void QuorvelExpress::Behaviors::FlickerForBehavior::OnRemove(void)
{
	// This runs on removal, so the end visibility wins over whatever the last flip left.
	mEntity.SetVisible(mIsVisibleAtEnd);
}

void QuorvelExpress::Behaviors::FlickerForBehavior::OnSimulate(void)
{
	// With a 100 ms interval and a 1/60 s step, the flip comes every 6 steps. A zero interval
	// flips on every step because IsZero short-circuits the decrement.
	if (true == mToggleCountdown.IsZero() || true == mToggleCountdown.DecrementStep())
	{
		mEntity.SetVisible(false == mEntity.IsVisible());
		mToggleCountdown = mInterval;
	}

	if (true == mRemaining.IsZero() || true == mRemaining.DecrementStep())
	{
		mEntity.PopBehavior();
	}
}
