/*
 * Moves an entity by velocity times the fixed step length. TranslateBehavior applies this on every
 * simulate step and never pops, and the free function lets other behaviours share the same step.
 */
#include "actorium/behaviors/ak_translate_behavior.h"
#include "actorium/game_entity.h"

#include "quorvel/game/qv_game_timer.h"

void Actorium::Behaviors::TranslateEntityOneStep(Actorium::Game::Entity& entity, const Quorvel::Math::Vector3& velocity)
{
	Quorvel::Math::Matrix4 transform = entity.GetTransform();
	// With velocity (2, 0, 0) and a 0.01 s step, X grows by 0.02 per step; only the position of
	// the copied matrix changes before it is written back.
	transform.SetPosition(transform.GetPosition() + velocity * Quorvel::Game::GameTimer::GetSecondsPerStep());
	entity.SetTransform(transform);
}

Actorium::Behaviors::TranslateBehavior::TranslateBehavior(Actorium::Game::Entity& entity, const Quorvel::Math::Vector3& velocity) :
	EntityBehaviorInterface(entity),
	mVelocity(velocity)
{
}

Actorium::Behaviors::TranslateBehavior::~TranslateBehavior(void)
{
}

void Actorium::Behaviors::TranslateBehavior::OnSimulate(void)
{
	TranslateEntityOneStep(GetEntity(), mVelocity);
}
