/*
 * Base for track objects that blow up once. Explode is the single path, reached from OnSimulate
 * when the object's own body moves faster than 0.5, or from OnCollide. It runs the derived
 * OnExplode, then hides the object, disables its body and collisions, and passes the blast to the
 * racecar at radius 4.0. OnReset undoes each of those steps for a new run.
 */
#include "entities/explodable_entity.h"

#include "entities/exploding_barrel_entity.h"
#include "entities/racecar_entity.h"
#include "entities/racecar_lookup.h"
#include "entities/racetrack_entity.h"
#include "physics/physical_object.h"

namespace
{
	const float kExplodingSpeed = 0.5f;
	const float kBlastRadius = 4.0f;
}

ExplodableEntity::ExplodableEntity(const std::string& entityType, const Quorvel::Math::Matrix4& transform,
	const Quorvel::Math::Vector3& centerOfMassOffset) :
	PhysicalTrackObjectEntity(entityType, transform, centerOfMassOffset),
	mHasExploded(false)
{
}

ExplodableEntity::~ExplodableEntity(void)
{
}

void ExplodableEntity::OnExplode(void)
{
}

void ExplodableEntity::Explode(void)
{
	if (true == mHasExploded)
	{
		return;
	}
	// Derived blasts, such as the barrel's chain timer, start before anything below is hidden or
	// disabled.
	OnExplode();

	const Quorvel::Math::Vector3 position = GetTransform().GetPosition();
	mGraphic.SetVisible(false);
	if (nullptr != mBody)
	{
		mBody->SetEnabled(false);
	}
	SetCollidable(false);
	// Set before the car is told, so an Explode reached again from there returns at the guard.
	mHasExploded = true;

	RacecarEntity* racecar = FindSingleRacecar(GetEntityManager(), __FILE__, __LINE__, "Expected exactly 1 racecar entity.",
		"Expected RacecarEntity to be a RacecarEntity.");
	if (nullptr != racecar)
	{
		racecar->ApplyExplosion(position, false, kBlastRadius);
	}
}

void ExplodableEntity::OnSimulate(void)
{
	PhysicalTrackObjectEntity::OnSimulate();
	if (GetBodyLinearVelocity().Magnitude() > kExplodingSpeed)
	{
		Explode();
	}
}

void ExplodableEntity::OnCollide(Actorium::Game::Entity& other)
{
	PhysicalTrackObjectEntity::OnCollide(other);
	// Resting on or rolling along the road never sets it off.
	if (true == other.IsEntityOfType(RacetrackEntity::kEntityType))
	{
		return;
	}
	// Barrels and cars set it off at any speed. Other track objects set it off only when their own
	// body moves at 0.5 or more. Entities that fail the cast to PhysicalTrackObjectEntity never
	// set it off here.
	if (true == other.IsEntityOfType(ExplodingBarrel::kEntityType) || true == other.IsEntityOfType(RacecarEntity::kEntityType))
	{
		Explode();
		return;
	}
	const PhysicalTrackObjectEntity* object = dynamic_cast<const PhysicalTrackObjectEntity*>(&other);
	if (nullptr != object && object->GetBodyLinearVelocity().Magnitude() >= kExplodingSpeed)
	{
		Explode();
	}
}

void ExplodableEntity::OnReset(void)
{
	PhysicalTrackObjectEntity::OnReset();
	mHasExploded = false;
	mGraphic.SetVisible(true);
	if (nullptr != mBody)
	{
		mBody->SetSleeping(true);
		mBody->SetEnabled(true);
		mBody->SetAngularVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
		mBody->SetLinearVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
	}
	SetCollidable(true);
}
