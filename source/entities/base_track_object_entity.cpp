/*
 * Gives every track object a shared contact reaction and reset: a racecar contact may play the
 * object's contact sound, limited by a cool-down counted down in OnSimulate, and applies the
 * ContactPenalty. Building physics and the object-specific part of resetting go to OnCreatePhysics
 * and OnReset in subclasses. The free helpers move a transform by a centre-of-mass offset and
 * back.
 */
#include "entities/base_track_object_entity.h"

#include "core/racecar_audio.h"
#include "entities/racecar_entity.h"
#include "scenes/gameplay_scene.h"
#include "scenes/scene_manager.h"

namespace
{
	const uint32_t kContactSoundCoolDown = 400;
}

Quorvel::Math::Matrix4 OffsetTransform(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& offset)
{
	// The translation comes before the placement, so the offset runs along the object's own axes;
	// RemoveOffset undoes it with the negated offset.
	return Quorvel::Math::Matrix4::CreateTranslation(offset) * transform;
}

Quorvel::Math::Matrix4 RemoveOffset(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& offset)
{
	return Quorvel::Math::Matrix4::CreateTranslation(-offset) * transform;
}

void ContactPenalty::Apply(void)
{
	if (false == mIsApplied)
	{
		// A penalty with neither value set does nothing and stays unapplied; the first real one
		// plays the sound once, while the throttle cut below repeats on every call.
		if (0 == mPenalty && 0 == mThrottleCut)
		{
			return;
		}
		mIsApplied = true;
		RacecarAudio::PlaySound("apply_penalty");
	}

	if (0 != mThrottleCut)
	{
		// With no gameplay scene or no car there is no cut and no error.
		GameplayScene* scene = SceneManager::GetScene<GameplayScene>(SceneIdentifier::GameplayScene);
		RacecarEntity* racecar = (nullptr == scene) ? nullptr : scene->GetRacecar();
		if (nullptr != racecar)
		{
			racecar->SetThrottleCutTime(Quorvel::Game::GameTimer(mThrottleCut));
		}
	}
}

BaseTrackObjectEntity::BaseTrackObjectEntity(const std::string& entityType) :
	Physics::PhysicalEntity(entityType),
	mGraphic(),
	mContactEvent(),
	mContactPenalty(),
	mContactSoundTimer(0)
{
	// A placeholder cube until a subclass sets its own mesh.
	mGraphic.SetMesh("data/meshes/cube.msh");
}

BaseTrackObjectEntity::~BaseTrackObjectEntity(void)
{
}

void BaseTrackObjectEntity::OnSimulate(void)
{
	Physics::PhysicalEntity::OnSimulate();
	mContactSoundTimer.DecrementStep();
}

void BaseTrackObjectEntity::OnCollide(Actorium::Game::Entity& other)
{
	Physics::PhysicalEntity::OnCollide(other);
	if (false == other.IsEntityOfType(RacecarEntity::kEntityType))
	{
		return;
	}

	// Sound only when the cool-down has run out and an event is named; the penalty below applies
	// on every car contact regardless.
	if (true == mContactSoundTimer.IsZero() && false == mContactEvent.empty())
	{
		RacecarAudio::PlaySound(mContactEvent, GetTransform().GetPosition());
		mContactSoundTimer = Quorvel::Game::GameTimer(kContactSoundCoolDown);
	}
	mContactPenalty.Apply();
}

void BaseTrackObjectEntity::CreatePhysics(Physics::PhysicalWorldInterface& world, const TrackObjectPhysics& physics)
{
	OnCreatePhysics(world, physics);
}

void BaseTrackObjectEntity::Reset(void)
{
	// Cleared before the subclass hook so the next race's first contact plays the penalty sound
	// again.
	mContactPenalty.mIsApplied = false;
	OnReset();
}
