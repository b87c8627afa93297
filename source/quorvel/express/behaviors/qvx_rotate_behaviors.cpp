/*
 * Rotation behaviours for an entity's behaviour stack, each turning by speed times
 * GameTimer::GetSecondsPerStep() once per fixed step. RotateBehavior never ends, RotateToBehavior
 * pops at its target, RotateForBehavior pops when its timer runs out, and RotateTweenBehavior
 * takes the eased angle from TweeningBehavior<float> and writes it to the entity.
 */
#include "quorvel/express/behaviors/qvx_rotate_behaviors.h"

#include <cmath>

QuorvelExpress::Behaviors::RotateBehavior::RotateBehavior(Quorvel::Game::Entity& entity, float rotationSpeed) :
	EntityBehaviorInterface(entity),
	mRotationSpeed(rotationSpeed)
{
}

QuorvelExpress::Behaviors::RotateBehavior::~RotateBehavior(void)
{
}

void QuorvelExpress::Behaviors::RotateBehavior::OnSimulate(void)
{
	// If a step is 1/60 s, a speed of 90 turns the entity 1.5 degrees per step, and a negative
	// speed turns it the other way.
	mEntity.SetRotation(mEntity.GetRotation() + mRotationSpeed * Quorvel::Game::GameTimer::GetSecondsPerStep());
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::RotateToBehavior::RotateToBehavior(Quorvel::Game::Entity& entity, float targetRotation,
	float rotationSpeed) :
	EntityBehaviorInterface(entity),
	mTargetRotation(targetRotation),
	mRotationSpeed(rotationSpeed)
{
}

QuorvelExpress::Behaviors::RotateToBehavior::~RotateToBehavior(void)
{
}

void QuorvelExpress::Behaviors::RotateToBehavior::OnSimulate(void)
{
	const float step = std::fabs(mRotationSpeed * Quorvel::Game::GameTimer::GetSecondsPerStep());
	const float difference = mTargetRotation - mEntity.GetRotation();
	// Within one step the angle snaps, so it never overshoots: from 0 to 10 with a step of 4 it
	// goes 4, 8, then 10 and pops. A turn from 10 to 350 climbs 340 degrees.
	if (std::fabs(difference) <= step)
	{
		mEntity.SetRotation(mTargetRotation);
		mEntity.PopBehavior();
		return;
	}
	mEntity.SetRotation(mEntity.GetRotation() + ((difference < 0.0f) ? -step : step));
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::RotateForBehavior::RotateForBehavior(Quorvel::Game::Entity& entity, float rotationSpeed,
	const Quorvel::Game::GameTimer& duration) :
	EntityBehaviorInterface(entity),
	mRotationSpeed(rotationSpeed),
	mRemaining(duration)
{
}

QuorvelExpress::Behaviors::RotateForBehavior::~RotateForBehavior(void)
{
}

void QuorvelExpress::Behaviors::RotateForBehavior::OnSimulate(void)
{
	mEntity.SetRotation(mEntity.GetRotation() + mRotationSpeed * Quorvel::Game::GameTimer::GetSecondsPerStep());
	// The turn comes before the check, so a zero duration still turns one step, and IsZero
	// short-circuits so a zero timer is never decremented.
	if (true == mRemaining.IsZero() || true == mRemaining.DecrementStep())
	{
		mEntity.PopBehavior();
	}
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::RotateTweenBehavior::RotateTweenBehavior(Quorvel::Game::Entity& entity, float targetRotation,
	const Quorvel::Game::GameTimer& duration, const Quorvel::Math::InterpolationMode& mode) :
	TweeningBehavior<float>(entity, targetRotation, entity.GetRotation(), duration, mode)
{
}

QuorvelExpress::Behaviors::RotateTweenBehavior::~RotateTweenBehavior(void)
{
}

void QuorvelExpress::Behaviors::RotateTweenBehavior::OnRemove(void)
{
	TweeningBehavior<float>::OnRemove();
	// The base call zeroes the time left first, so ApplyTween returns the target and the rotation
	// snaps there.
	mEntity.SetRotation(ApplyTween());
}

void QuorvelExpress::Behaviors::RotateTweenBehavior::OnResume(void)
{
	// Only the start moves and the time left is kept, so the remaining progress is eased from the
	// current rotation.
	mStartValue = mEntity.GetRotation();
}

void QuorvelExpress::Behaviors::RotateTweenBehavior::OnSimulate(void)
{
	if (true == mRemainingDuration.DecrementStep())
	{
		mEntity.PopBehavior();
	}
	// This is written after the pop request, so the step that empties the timer still sets the
	// target exactly.
	mEntity.SetRotation(ApplyTween());
}
