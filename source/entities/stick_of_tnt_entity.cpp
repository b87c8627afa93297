/*
 * Makes a stick of TNT: after the base explosion handling it adds an ExplosionEntity at its
 * position, when a manager exists, and shakes the camera either way.
 */
#include "entities/stick_of_tnt_entity.h"

#include "actorium/game_entity_manager.h"
#include "core/camera_shake.h"
#include "entities/explosion_entity.h"

StickOfTntEntity::StickOfTntEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset) :
	ExplodableEntity("StickOfTnt", transform, centerOfMassOffset)
{
}

StickOfTntEntity::~StickOfTntEntity(void)
{
}

void StickOfTntEntity::OnReset(void)
{
	ExplodableEntity::OnReset();
}

void StickOfTntEntity::OnExplode(void)
{
	ExplodableEntity::OnExplode();
	if (nullptr != GetEntityManager())
	{
		GetEntityManager()->AddEntity(new ExplosionEntity(GetTransform().GetPosition(), 0));
	}
	theCameraShake.Shake(2, -1.0f);
}
