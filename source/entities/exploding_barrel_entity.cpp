/*
 * Barrel that adds an explosion effect and camera shake when it blows up, then arms a chain timer
 * of 500. OnSimulate counts the timer down and, on the step it reports done, calls Explode on
 * every explodable within 3.5.
 */
#include "entities/exploding_barrel_entity.h"

#include "actorium/game_entity_manager.h"
#include "core/camera_shake.h"
#include "entities/explosion_entity.h"

const std::string ExplodingBarrel::kEntityType("ExplodingBarrel");

namespace
{
	const uint32_t kChainDelay = 500;
	const float kChainRadiusSquared = 12.25f; //3.5 squared
}

ExplodingBarrel::ExplodingBarrel(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset) :
	ExplodableEntity(kEntityType, transform, centerOfMassOffset),
	mChainTimer(0)
{
}

ExplodingBarrel::~ExplodingBarrel(void)
{
}

void ExplodingBarrel::OnExplode(void)
{
	ExplodableEntity::OnExplode();
	if (nullptr != GetEntityManager())
	{
		GetEntityManager()->AddEntity(new ExplosionEntity(GetTransform().GetPosition(), 0));
	}
	theCameraShake.Shake(2, -1.0f);
	mChainTimer = Quorvel::Game::GameTimer(kChainDelay);
}

void ExplodingBarrel::OnSimulate(void)
{
	ExplodableEntity::OnSimulate();
	if (true == mChainTimer.IsZero())
	{
		return;
	}
	// Only the step on which DecrementStep reports true runs the chain.
	if (false == mChainTimer.DecrementStep() || nullptr == GetEntityManager())
	{
		return;
	}

	const Quorvel::Math::Vector3 position = GetTransform().GetPosition();
	for (Actorium::Game::Entity* entity : GetEntityManager()->GetAllEntities())
	{
		ExplodableEntity* explodable = dynamic_cast<ExplodableEntity*>(entity);
		// Squared distances avoid a square root: a neighbour 3.0 away gives 9.0 < 12.25 and
		// explodes, one 4.0 away gives 16.0 and does not. The barrel itself matches but returns at
		// Explode's guard.
		if (nullptr != explodable && (explodable->GetTransform().GetPosition() - position).MagnitudeSquared() < kChainRadiusSquared)
		{
			explodable->Explode();
		}
	}
}

void ExplodingBarrel::OnReset(void)
{
	ExplodableEntity::OnReset();
	mChainTimer = Quorvel::Game::GameTimer(0);
}
