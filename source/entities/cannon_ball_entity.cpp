/*
 * A cannon ball whose body is built in the race's physics world from a fixed one-sphere definition
 * and starts with the given velocity and no gravity. OnSimulate advances the flight time and sets
 * the body's gravity scale from GetGravityFactor, which ramps gravity in after five seconds or
 * turns it fully on after the first hit. OnCollide records mHasHit and decides whether a racecar
 * contact calls ApplyHit on the car.
 */
#include "entities/cannon_ball_entity.h"

#include "entities/oil_spill_entity.h"
#include "entities/projectile_physics.h"
#include "entities/racecar_entity.h"
#include "entities/spike_strip_entity.h"
#include "physics/bullet_physical_world.h"
#include "physics/physical_object.h"

#include <algorithm>
#include <string>

const std::string CannonBallEntity::kEntityType("CannonBall");

namespace
{
	const uint32_t kStraightFlight = 5000;
	// The contact impulse a car must reach to be hit again once the ball has already struck
	// something.
	const float kHardStrikeImpulse = 350.0f;
	// Held as a string so the per-contact type check builds no temporary (the name is too long to be kept inline).

	TrackObjectPhysics BallPhysics(void)
	{
		TrackObjectPhysics physics;
		physics.mColliders[0].mShape = ColliderShape::Sphere;
		// Only the first component is set for the sphere; every other collider slot is None, so
		// the ball has one shape.
		physics.mColliders[0].mSize = Quorvel::Math::Vector3(0.155f, 0.0f, 0.0f);
		for (size_t index = 1; index < TrackObjectPhysics::kMaximumColliders; ++index)
		{
			physics.mColliders[index].mShape = ColliderShape::None;
		}
		physics.mMass = 50.0f;
		physics.mFriction = 0.2f;
		// With no damping the ball does not slow in flight.
		physics.mLinearDamping = 0.0f;
		physics.mAngularDamping = 0.0f;
		return physics;
	}
}

// The zero offset keeps the body and the mesh at the same transform.
CannonBallEntity::CannonBallEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& velocity) :
	PhysicalTrackObjectEntity(kEntityType, transform, Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f)),
	mFlightTime(0),
	mHasHit(false)
{
	// With no race world there is no body, and the null check below skips the launch settings.
	Physics::PhysicalWorldInterface* world = GetRacePhysicalWorld();
	if (nullptr != world)
	{
		CreatePhysics(*world, BallPhysics());
	}
	if (nullptr != mBody)
	{
		mBody->SetEnabled(true);
		mBody->SetSleeping(false);
		mBody->SetLinearVelocity(velocity);
		mBody->SetAngularVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
		// Zero gravity matches GetGravityFactor at flight time 0.
		mBody->SetGravityScale(0.0f);
	}
	SetCollidable(true);
	mGraphic.SetMesh("data/track_objects/cannon_ball.msh");
	mGraphic.SetTransform(transform);
}

CannonBallEntity::~CannonBallEntity(void)
{
}

float CannonBallEntity::GetGravityFactor(void) const
{
	if (true == mHasHit)
	{
		return 1.0f;
	}
	const uint32_t milliseconds = mFlightTime.GetMilliseconds();
	if (milliseconds <= kStraightFlight)
	{
		return 0.0f;
	}
	// Ramps over the second after straight flight: at 5500 ms the factor is 0.5, from 6000 ms it
	// is 1.
	return std::min(1.0f, static_cast<float>(milliseconds - kStraightFlight) / 1000.0f);
}

void CannonBallEntity::OnSimulate(void)
{
	PhysicalTrackObjectEntity::OnSimulate();
	mFlightTime.IncrementStep(Quorvel::Game::GameTimer::Infinity());
	if (nullptr != mBody)
	{
		mBody->SetGravityScale(GetGravityFactor());
	}
}

void CannonBallEntity::OnCollide(Actorium::Game::Entity& other)
{
	PhysicalTrackObjectEntity::OnCollide(other);
	// Spike strips and oil spills neither count as a hit nor end the straight flight.
	if (true == other.IsEntityOfType(SpikeStripEntity::kEntityType) || true == other.IsEntityOfType(OilSpillEntity::kEntityType))
	{
		return;
	}
	if (false == other.IsEntityOfType(RacecarEntity::kEntityType))
	{
		// Any other non-car contact counts as a hit, turning on full gravity.
		mHasHit = true;
		return;
	}

	RacecarEntity* racecar = dynamic_cast<RacecarEntity*>(&other);
	// A car is hit on the ball's first contact, or afterwards only when the world's contact
	// impulse is at least 350.
	if (nullptr != racecar && (false == mHasHit || Physics::BulletPhysicalWorld::GetContactImpulse() >= kHardStrikeImpulse))
	{
		racecar->ApplyHit();
	}
	mHasHit = true;
}
