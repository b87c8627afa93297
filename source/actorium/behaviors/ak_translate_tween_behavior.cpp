/*
 * Drives the entity's position through the generic tween. The base class ticks the countdown and
 * may pop, and this class writes the eased value into the transform each step.
 */
#include "actorium/behaviors/ak_translate_tween_behavior.h"

Actorium::Behaviors::TranslateTweenBehavior::TranslateTweenBehavior(Actorium::Game::Entity& entity,
	const Quorvel::Math::Vector3& targetPosition, const Quorvel::Game::GameTimer& duration,
	const Quorvel::Math::InterpolationMode& mode) :
	TweeningBehavior<Quorvel::Math::Vector3>(entity, entity.GetTransform().GetPosition(), targetPosition, duration, mode)
{
}

Actorium::Behaviors::TranslateTweenBehavior::~TranslateTweenBehavior(void)
{
}

void Actorium::Behaviors::TranslateTweenBehavior::OnResume(void)
{
	// Takes the current position as the new start, but the countdown is not reset, so progress
	// resumes at its fraction of the full duration.
	mStartValue = GetEntity().GetTransform().GetPosition();
}

void Actorium::Behaviors::TranslateTweenBehavior::OnSimulate(void)
{
	// The base ticks first, so on the last step GetCurrentValue sees a zero timer and returns the
	// exact target.
	TweeningBehavior<Quorvel::Math::Vector3>::OnSimulate();
	Quorvel::Math::Matrix4 transform = GetEntity().GetTransform();
	transform.SetPosition(GetCurrentValue());
	GetEntity().SetTransform(transform);
}
