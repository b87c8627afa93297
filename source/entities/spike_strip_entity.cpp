/*
 * Drives a spike strip through its trigger. A fixed strip hides the spike mesh and stays
 * collidable. A timed strip toggles its spikes each time the toggle timer runs out, with collision
 * following their visibility. Each update moves both graphics to the trigger's placement with the
 * centre-of-mass offset removed.
 */
#include "entities/spike_strip_entity.h"

#include "core/racecar_audio.h"
#include "physics/physical_trigger.h"

const std::string SpikeStripEntity::kEntityType("SpikeStripEntity");

namespace
{
	const uint32_t kFirstToggle = 1000;
	const uint32_t kToggleTime = 1500;
}

SpikeStripEntity::SpikeStripEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset,
	bool isTimed) :
	TriggerTrackObjectEntity(kEntityType, transform, centerOfMassOffset),
	mIsTimed(isTimed),
	mSpikes(),
	mToggleTimer(kFirstToggle)
{
	SetTransform(transform);
	if (true == mIsTimed)
	{
		mSpikes.SetMesh("data/" + std::string("track_objects/") + "spike_bar_spikes.msh");
		mSpikes.SetTransform(transform);
		SetCollidable(false);
	}
	else
	{
		mSpikes.SetVisible(false);
		SetCollidable(true);
	}
}

SpikeStripEntity::~SpikeStripEntity(void)
{
}

void SpikeStripEntity::OnReset(void)
{
	TriggerTrackObjectEntity::OnReset();
	if (true == mIsTimed)
	{
		// Every reset starts a timed strip lowered and untouchable.
		mSpikes.SetVisible(false);
		SetCollidable(mSpikes.IsVisible());
		// Reset uses the full toggle time, so after a reset the first raise comes 1.5 s later, not
		// kFirstToggle.
		mToggleTimer = Quorvel::Game::GameTimer(kToggleTime);
	}
}

void SpikeStripEntity::OnSimulate(void)
{
	TriggerTrackObjectEntity::OnSimulate();
	if (false == mIsTimed || false == mToggleTimer.DecrementStep())
	{
		return;
	}
	// The sound is chosen from the state before the flip.
	RacecarAudio::PlaySound((true == mSpikes.IsVisible()) ? "spike_deactivate" : "spike_activate", GetTransform().GetPosition());
	mSpikes.SetVisible(false == mSpikes.IsVisible());
	SetCollidable(mSpikes.IsVisible());
	mToggleTimer = Quorvel::Game::GameTimer(kToggleTime);
}

void SpikeStripEntity::OnUpdate(float deltaTime)
{
	Actorium::Game::Entity::OnUpdate(deltaTime);
	if (nullptr != mTrigger)
	{
		const Quorvel::Math::Matrix4 placement = RemoveOffset(mTrigger->GetTransform(), mCenterOfMassOffset);
		mGraphic.SetTransform(placement);
		mSpikes.SetTransform(placement);
	}
}
