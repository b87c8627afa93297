/*
 * Runs a launcher that fires and then re-arms on a timer. Each simulation step checks for the
 * single racecar, fires if the launcher has not fired yet, and counts the reload timer down,
 * calling Reset on the step it runs out. OnReset shows the loaded rocket, clears the fired flag
 * and restarts the timer, so the next step fires again. A shot hides the loaded rocket and hands
 * the manager a new RocketEntity placed where the loaded one was drawn.
 */
#include "entities/rocket_launcher_entity.h"

#include "actorium/game_entity_manager.h"
#include "core/racecar_audio.h"
#include "entities/racecar_lookup.h"
#include "entities/rocket_entity.h"
#include "quorvel/core/qv_debug.h"

const std::string RocketLauncherEntity::kEntityType("RocketLauncherEntity");

namespace
{
	const Quorvel::Game::GameTimer kReloadTime(5000);
	// Near enough zero that the matrix in GetLoadedRocketTransform is a quarter turn with
	// negligible skew.
	const float kQuarterTurnCosine = -4.371139e-8f;
}

Quorvel::Math::Vector3 ClampLength(const Quorvel::Math::Vector3& vector, float minimumLength, float maximumLength)
{
	const float length = vector.Magnitude();
	if (length > maximumLength || length < minimumLength)
	{
		// Guards the division below: a near-zero vector has no direction to keep.
		if (length <= 1e-5f)
		{
			return Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
		}
		// For example, length 10 with maximum 4 scales by 0.4 to length 4; length 1 with minimum 2
		// scales by 2.
		return vector * (((length > maximumLength) ? maximumLength : minimumLength) / length);
	}
	return vector;
}

RocketLauncherEntity::RocketLauncherEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset) :
	PhysicalTrackObjectEntity(kEntityType, transform, centerOfMassOffset),
	mLoadedRocket(),
	mRocketStartMesh(),
	mReloadTimer(kReloadTime),
	mHasFired(false)
{
	mRocketStartMesh.SetMesh("data/meshes/cube.msh");
	mRocketStartMesh.SetVisible(false);
	mLoadedRocket.SetMesh("data/track_objects/rocket.msh");
	mLoadedRocket.SetTransform(GetLoadedRocketTransform());
}

RocketLauncherEntity::~RocketLauncherEntity(void)
{
}

Quorvel::Math::Matrix4 RocketLauncherEntity::GetLoadedRocketTransform(void) const
{
	const float c = kQuarterTurnCosine;
	const Quorvel::Math::Matrix4 turn(1.0f, 0.0f, 0.0f, 0.0f,
		0.0f, c, 1.0f, 0.0f,
		0.0f, -1.0f, c, 0.0f,
		0.0f, 0.5f, 0.0f, 1.0f);
	// The turn is on the left, so it and the 0.5 lift apply in the launcher's own axes before its
	// placement.
	return turn * mInitialTransform;
}

void RocketLauncherEntity::OnSimulate(void)
{
	PhysicalTrackObjectEntity::OnSimulate();
	// Called only for its check; the result is not kept.
	FindSingleRacecar(GetEntityManager(), __FILE__, __LINE__, "Expected exactly 1 racecar entity.",
		"Expected RacecarEntity to be a RacecarEntity.");
	if (false == mHasFired)
	{
		Fire();
	}
	if (true == mReloadTimer.DecrementStep())
	{
		Reset();
	}
}

void RocketLauncherEntity::Fire(void)
{
	// A second call before a reset does nothing.
	if (true == mHasFired)
	{
		return;
	}
	Quorvel::Core::Debug::Log("Rocket Has Fired: BOOOOOOOOOM!\n");
	RacecarAudio::PlaySound("contact_explosive_barrel", GetTransform().GetPosition());
	mHasFired = true;
	mLoadedRocket.SetVisible(false);
	// Without a manager no rocket is made, yet the launcher still counts as fired until its
	// reload.
	if (nullptr != GetEntityManager())
	{
		GetEntityManager()->AddEntity(new RocketEntity(GetLoadedRocketTransform()));
	}
}

void RocketLauncherEntity::OnReset(void)
{
	PhysicalTrackObjectEntity::OnReset();
	mLoadedRocket.SetVisible(true);
	mHasFired = false;
	mReloadTimer = kReloadTime;
}
