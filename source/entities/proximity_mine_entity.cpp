/*
 * Runs a proximity mine on the race track, judged each fixed step in OnSimulate. Until armed, each
 * step measures the squared distance to the one racecar and, inside 8 units, starts a two-second
 * fuse. While the fuse runs it only counts down, beeping once at the one-second mark, and its
 * expiry calls Detonate. A racecar touching the mine calls Detonate at once, and the mHasDetonated
 * guard lets only the first call act. OnReset clears the fuse and flag, shows the mine again and
 * puts it back at its trigger's placement.
 */
#include "entities/proximity_mine_entity.h"

#include "actorium/game_entity_manager.h"
#include "core/camera_shake.h"
#include "core/racecar_audio.h"
#include "entities/explosion_entity.h"
#include "entities/racecar_entity.h"
#include "entities/racecar_lookup.h"
#include "physics/physical_trigger.h"

#include <string>

namespace
{
	const Quorvel::Game::GameTimer kFuseTime(2000);
	// The beep fires in the step where the fuse crosses this value. With a 2000 ms fuse, that is
	// one second before the blast.
	const uint32_t kBeepTime = 1000;
	// Compared with a squared distance so no square root is taken. For example, a car 7 units away
	// gives 49 < 64 and arms the mine; one at 8 units does not.
	const float kArmingDistanceSquared = 64.0f; //8.0 squared
	// Passed to RacecarEntity::ApplyExplosion: a car 2 or more units from the blast takes no
	// damage.
	const float kBlastRadius = 2.0f;
	// Held as a string so a beep builds no temporary (the name is too long to be kept inline).
	const std::string kBeepSound("proximity_mine_beep");
}

ProximityMineEntity::ProximityMineEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset) :
	TriggerTrackObjectEntity("ProximityMineEntity", transform, centerOfMassOffset),
	mFuse(0),
	mHasDetonated(false)
{
}

ProximityMineEntity::~ProximityMineEntity(void)
{
}

void ProximityMineEntity::OnSimulate(void)
{
	TriggerTrackObjectEntity::OnSimulate();
	const Quorvel::Math::Vector3 minePosition = mGraphic.GetTransform().GetPosition();

	// An armed mine does nothing else until its fuse ends, so it can neither re-arm nor restart
	// the fuse.
	if (false == mFuse.IsZero())
	{
		const uint32_t before = mFuse.GetMilliseconds();
		if (true == mFuse.DecrementStep())
		{
			Detonate();
		}
		// Compares the time before and after this step's decrement, so the beep plays exactly once
		// per fuse.
		if (mFuse.GetMilliseconds() < kBeepTime && before >= kBeepTime)
		{
			RacecarAudio::PlaySound(kBeepSound, minePosition);
		}
		return;
	}

	// A spent mine stays inert until OnReset clears the flag.
	if (true == mHasDetonated)
	{
		return;
	}
	RacecarEntity* racecar = FindSingleRacecar(GetEntityManager(), __FILE__, __LINE__, "Expected a single RacecarEntity",
		"Expected the entity to be a RacecarEntity.");
	if (nullptr != racecar && (minePosition - racecar->GetTransform().GetPosition()).MagnitudeSquared() < kArmingDistanceSquared)
	{
		mFuse = kFuseTime;
		RacecarAudio::PlaySound("proximity_mine_activate", minePosition);
	}
}

void ProximityMineEntity::OnCollide(Actorium::Game::Entity& other)
{
	TriggerTrackObjectEntity::OnCollide(other);
	if (false == mHasDetonated && true == other.IsEntityOfType(RacecarEntity::kEntityType))
	{
		Detonate();
	}
}

void ProximityMineEntity::Detonate(void)
{
	if (true == mHasDetonated)
	{
		return;
	}
	const Quorvel::Math::Vector3 position = GetTransform().GetPosition();
	if (nullptr != GetEntityManager())
	{
		// The explosion entity is only created when the mine is held by an entity manager, which
		// then owns it.
		GetEntityManager()->AddEntity(new ExplosionEntity(position, 1));
	}
	mGraphic.SetVisible(false);
	SetCollidable(false);
	mHasDetonated = true;
	// Runs on every first detonation, even when the car is far outside the blast radius.
	theCameraShake.Shake(2, -1.0f);

	RacecarEntity* racecar = FindSingleRacecar(GetEntityManager(), __FILE__, __LINE__, "Expected exactly 1 racecar entity.",
		"Expected RacecarEntity to be a RacecarEntity.");
	if (nullptr != racecar)
	{
		// Passing false makes the hit cost one shell rather than wrecking the car.
		racecar->ApplyExplosion(position, false, kBlastRadius);
	}
}

void ProximityMineEntity::OnReset(void)
{
	TriggerTrackObjectEntity::OnReset();
	mFuse = Quorvel::Game::GameTimer(0);
	mHasDetonated = false;
	mGraphic.SetVisible(true);
	SetCollidable(true);
	if (nullptr != mTrigger)
	{
		// Moves the entity and its graphic back to the trigger's placement, passed through
		// RemoveOffset with mCenterOfMassOffset.
		const Quorvel::Math::Matrix4 placement = RemoveOffset(mTrigger->GetTransform(), mCenterOfMassOffset);
		SetTransform(placement);
		mGraphic.SetTransform(placement);
	}
}
