/*
 * A cannon checks the single racecar every simulation step and fires when the car is in range, in
 * front of it and near its height. Fire spawns a CannonBallEntity one unit ahead along the
 * cannon's Z axis, moving along that axis, and latches mHasFired until OnReset clears it for the
 * next race.
 */
#include "entities/cannon_entity.h"

#include "actorium/game_entity_manager.h"
#include "core/racecar_audio.h"
#include "entities/cannon_ball_entity.h"
#include "entities/racecar_entity.h"
#include "entities/racecar_lookup.h"
#include "quorvel/core/qv_debug.h"

#include <cmath>

namespace
{
	const float kRange = 25.0f;
	// The cosine of 35 degrees; a dot product above it puts the car within 35 degrees of the aim.
	const float kAimCosine = 0.819152f; //35 degrees
	const float kHeightTolerance = 2.0f;
	const float kBallSpeed = 5.0f;
}

CannonEntity::CannonEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset) :
	PhysicalTrackObjectEntity("Cannon", transform, centerOfMassOffset),
	mHasFired(false),
	mBallStartMesh(),
	mBallMesh()
{
	mBallStartMesh.SetMesh("data/meshes/cube.msh");
	mBallStartMesh.SetVisible(false);
	mBallMesh.SetMesh("data/track_objects/cannon_ball.msh");
	mBallMesh.SetVisible(false);
}

CannonEntity::~CannonEntity(void)
{
}

void CannonEntity::OnSimulate(void)
{
	PhysicalTrackObjectEntity::OnSimulate();

	// A null result leaves the cannon idle this step.
	RacecarEntity* racecar = FindSingleRacecar(GetEntityManager(), __FILE__, __LINE__, "Expected exactly 1 racecar entity.",
		"Expected RacecarEntity to be a RacecarEntity.");
	if (nullptr == racecar)
	{
		return;
	}
	const Quorvel::Math::Vector3 cannonPosition = GetTransform().GetPosition();
	const Quorvel::Math::Vector3 aim = GetTransform().GetBasis(2);
	const Quorvel::Math::Vector3 carPosition = racecar->GetTransform().GetPosition();
	const Quorvel::Math::Vector3 toCar = carPosition - cannonPosition;
	const float distance = toCar.Magnitude();
	// Normalising only above 1e-5 avoids dividing by zero when the car sits on the cannon.
	const Quorvel::Math::Vector3 direction = (distance > 1e-5f) ? toCar / distance : toCar;
	// A car 10 units straight ahead at the same height gives distance 10, dot 1 and height
	// difference 0, so it fires.
	if (distance < kRange && direction * aim > kAimCosine && std::fabs(cannonPosition.y - carPosition.y) < kHeightTolerance)
	{
		Fire();
	}
}

void CannonEntity::Fire(void)
{
	if (true == mHasFired)
	{
		return;
	}
	Quorvel::Core::Debug::Log("Cannon Has Fired: BOOOOOOOOOM!\n");
	RacecarAudio::PlaySound("contact_explosive_barrel", GetTransform().GetPosition());
	mHasFired = true;

	// The translation applies in the cannon's own frame, placing the ball one unit ahead along its
	// Z axis.
	const Quorvel::Math::Matrix4 ballTransform = Quorvel::Math::Matrix4::CreateTranslation(0.0f, 0.0f, 1.0f) * GetTransform();
	const Quorvel::Math::Vector3 velocity = GetTransform().GetBasis(2) * kBallSpeed;
	if (nullptr != GetEntityManager())
	{
		// Without an entity manager no ball appears, though the cannon still counts as fired.
		GetEntityManager()->AddEntity(new CannonBallEntity(ballTransform, velocity));
	}
}

void CannonEntity::OnReset(void)
{
	PhysicalTrackObjectEntity::OnReset();
	mHasFired = false;
}
