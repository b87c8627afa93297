/*
 * Bomb whose OnExplode adds an explosion effect, a stronger camera shake than the barrel's, and
 * its own explosion call on the racecar with the flag set to true.
 */
#include "entities/nuclear_bomb_entity.h"

#include "actorium/game_entity_manager.h"
#include "core/camera_shake.h"
#include "entities/explosion_entity.h"
#include "entities/racecar_entity.h"
#include "entities/racecar_lookup.h"

NuclearBombEntity::NuclearBombEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset) :
	ExplodableEntity("NuclearBombEntity", transform, centerOfMassOffset)
{
}

NuclearBombEntity::~NuclearBombEntity(void)
{
}

void NuclearBombEntity::OnReset(void)
{
	ExplodableEntity::OnReset();
}

void NuclearBombEntity::OnExplode(void)
{
	ExplodableEntity::OnExplode();
	const Quorvel::Math::Vector3 position = GetTransform().GetPosition();
	if (nullptr != GetEntityManager())
	{
		GetEntityManager()->AddEntity(new ExplosionEntity(position, 0));
	}
	theCameraShake.Shake(3, -1.0f);

	RacecarEntity* racecar = FindSingleRacecar(GetEntityManager(), __FILE__, __LINE__, "Expected exactly 1 racecar entity.",
		"Expected RacecarEntity to be a RacecarEntity.");
	if (nullptr != racecar)
	{
		// The base Explode then calls ApplyExplosion again with the flag false, so the car
		// receives both calls, this one first.
		racecar->ApplyExplosion(position, true, 4.0f);
	}
}
