/*
 * Steps the entity along the straight line to a fixed target at a speed in units per second,
 * recomputing the direction from the current position each step. It snaps onto the target and pops
 * when one step would reach or pass it.
 */
#include "actorium/behaviors/ak_translate_to_behavior.h"
#include "actorium/game_entity.h"

#include "quorvel/core/qv_error.h"
#include "quorvel/game/qv_game_timer.h"

#include <cmath>

Actorium::Behaviors::TranslateToBehavior::TranslateToBehavior(Actorium::Game::Entity& entity,
	const Quorvel::Math::Vector3& targetPosition, float movementSpeed) :
	EntityBehaviorInterface(entity),
	mTargetPosition(targetPosition),
	mMovementSpeed(movementSpeed)
{
	qv_error_if(movementSpeed < 0.1f, "qvExternalError: Invalid movement speed for TranslateToBehavior. Must be > 0.1");
}

Actorium::Behaviors::TranslateToBehavior::~TranslateToBehavior(void)
{
}

void Actorium::Behaviors::TranslateToBehavior::OnSimulate(void)
{
	Quorvel::Math::Matrix4 transform = GetEntity().GetTransform();
	Quorvel::Math::Vector3 direction = mTargetPosition - transform.GetPosition();
	const float distance = direction.Magnitude();
	// Leaves the direction unnormalised when the entity is already about on the target, to avoid
	// dividing by zero; the else branch then snaps anyway.
	if (std::fabs(distance) > 1e-5f)
	{
		direction /= distance;
	}

	const float stepLength = mMovementSpeed * Quorvel::Game::GameTimer::GetSecondsPerStep();
	// With speed 5 and a 0.02 s step, stepLength is 0.1; from distance 0.25 the entity moves to
	// 0.15, then 0.05, then snaps and pops.
	if (distance > stepLength)
	{
		transform.SetPosition(transform.GetPosition() + direction * stepLength);
	}
	else
	{
		transform.SetPosition(mTargetPosition);
		GetEntity().PopBehavior();
	}
	// This runs after the pop too: popped behaviours are only deleted at the end of the entity's
	// driver call, so reading members here stays valid.
	GetEntity().SetTransform(transform);
}
