/*
 * Flies a rocket projectile: it leaves along its launch transform's Y axis with gravity off, is
 * held level and sped up from slow for its first 999 ms while sinking slightly, and explodes on
 * contact or when its flight timer runs out. Exploding passes the blast to the single racecar
 * through ApplyExplosion, spawns an explosion entity and shakes the camera. The rocket then
 * removes itself from the manager one simulate step later.
 */
#include "entities/rocket_entity.h"

#include "actorium/game_entity_manager.h"
#include "core/camera_shake.h"
#include "entities/explosion_entity.h"
#include "entities/oil_spill_entity.h"
#include "entities/projectile_physics.h"
#include "entities/racecar_entity.h"
#include "entities/racecar_lookup.h"
#include "entities/rocket_launcher_entity.h"
#include "entities/spike_strip_entity.h"
#include "physics/physical_object.h"

#include <algorithm>
#include <string>

const std::string RocketEntity::kEntityType("RocketEntity");

namespace
{
	// Once the flight timer reaches this value, the rocket explodes by itself.
	const Quorvel::Game::GameTimer kMaximumFlight(50000);
	// Steering runs while the flight time is at or below this many milliseconds.
	const uint32_t kGuidedFlight = 999;
	const float kLaunchSpeed = 8.0f;
	const float kMinimumSpeed = 0.25f;
	const float kSinkDepth = 0.35f;
	const float kBlastRadius = 1.25f;
	// Held as strings so the per-contact type checks build no temporary (these names are too long to be kept inline).

	TrackObjectPhysics RocketPhysics(void)
	{
		TrackObjectPhysics physics;
		physics.mColliders[0].mShape = ColliderShape::Cylinder;
		physics.mColliders[0].mSize = Quorvel::Math::Vector3(0.085f, 0.8f, 0.0f);
		for (size_t index = 1; index < TrackObjectPhysics::kMaximumColliders; ++index)
		{
			physics.mColliders[index].mShape = ColliderShape::None;
		}
		physics.mMass = 500.0f;
		physics.mFriction = 0.2f;
		physics.mLinearDamping = 0.0f;
		physics.mAngularDamping = 0.0f;
		return physics;
	}
}

// Element 13 of the launch transform is kept as the height that OnSimulate sinks from.
RocketEntity::RocketEntity(const Quorvel::Math::Matrix4& launchTransform) :
	PhysicalTrackObjectEntity(kEntityType, launchTransform, Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f)),
	mFlightTime(0),
	mLaunchHeight(launchTransform[13]),
	mHasExploded(false),
	mIsRemovalPending(false)
{
	// Without a race world no body is made, and the rocket is only a graphic.
	Physics::PhysicalWorldInterface* world = GetRacePhysicalWorld();
	if (nullptr != world)
	{
		CreatePhysics(*world, RocketPhysics());
	}
	if (nullptr != mBody)
	{
		mBody->SetEnabled(true);
		mBody->SetSleeping(false);
		mBody->SetLinearVelocity(launchTransform.GetBasis(1) * kLaunchSpeed);
		mBody->SetAngularVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
		// With gravity off, the height stays under OnSimulate's control.
		mBody->SetGravityScale(0.0f);
	}
	SetCollidable(true);
	mGraphic.SetMesh("data/track_objects/rocket.msh");
	mGraphic.SetTransform(launchTransform);
}

RocketEntity::~RocketEntity(void)
{
}

void RocketEntity::OnSimulate(void)
{
	PhysicalTrackObjectEntity::OnSimulate();
	if (true == mHasExploded)
	{
		if (true == mIsRemovalPending && nullptr != GetEntityManager())
		{
			GetEntityManager()->RemoveEntity(this);
		}
		mIsRemovalPending = true;
		return;
	}

	if (true == mFlightTime.IncrementStep(kMaximumFlight))
	{
		Explode();
		return;
	}
	if (mFlightTime.GetMilliseconds() > kGuidedFlight || nullptr == mBody)
	{
		return;
	}

	// t is in seconds; speed is (1 - (1 - t)^2) times 8, floored at 0.25: t = 0 gives 0.25, t =
	// 0.5 gives 6, and t near 1 gives nearly 8.
	const float t = static_cast<float>(mFlightTime.GetMilliseconds()) / 1000.0f;
	Quorvel::Math::Vector3 heading = mBody->GetLinearVelocity();
	// Only the horizontal direction of travel is kept, so the steering holds the rocket level.
	heading.y = 0.0f;
	heading = (heading.Magnitude() <= 1e-5f) ? Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f) : heading.GetNormalized();
	const float speed = std::max(kMinimumSpeed, (1.0f - (1.0f - t) * (1.0f - t)) * kLaunchSpeed);
	mBody->SetLinearVelocity(heading * speed);

	const Quorvel::Math::Vector3 up(0.0f, 1.0f, 0.0f);
	Quorvel::Math::Vector3 side = heading ^ up;
	side.Normalize();
	const Quorvel::Math::Vector3 position = mBody->GetTransform().GetPosition();
	// The axes are X to the side, Y along the heading and Z up, so the body's long axis follows
	// its travel; the height drops 0.35 per second, 0.175 at t = 0.5.
	Quorvel::Math::Matrix4 transform;
	transform.SetBasis(0, side);
	transform.SetBasis(1, heading);
	transform.SetBasis(2, up);
	transform.SetPosition(position.x, mLaunchHeight - kSinkDepth * t, position.z);
	mBody->SetTransform(transform);
}

void RocketEntity::OnCollide(Actorium::Game::Entity& other)
{
	PhysicalTrackObjectEntity::OnCollide(other);
	// Launchers, spike strips and oil spills are passed through; any other contact explodes the
	// rocket.
	if (true == other.IsEntityOfType(RocketLauncherEntity::kEntityType) || true == other.IsEntityOfType(SpikeStripEntity::kEntityType) ||
		true == other.IsEntityOfType(OilSpillEntity::kEntityType))
	{
		return;
	}
	Explode();
}

void RocketEntity::Explode(void)
{
	// Both a contact and the timeout can call this, but only the first call acts.
	if (true == mHasExploded)
	{
		return;
	}
	mHasExploded = true;
	const Quorvel::Math::Vector3 position = GetTransform().GetPosition();
	// The car gets the rocket's position and a 1.25 radius; a car count other than one is reported
	// by FindSingleRacecar.
	RacecarEntity* racecar = FindSingleRacecar(GetEntityManager(), __FILE__, __LINE__, "Expected exactly 1 racecar entity.",
		"Expected RacecarEntity to be a RacecarEntity.");
	if (nullptr != racecar)
	{
		racecar->ApplyExplosion(position, false, kBlastRadius);
	}
	if (nullptr != GetEntityManager())
	{
		GetEntityManager()->AddEntity(new ExplosionEntity(position, 0));
	}
	theCameraShake.Shake(2, -1.0f);
}
