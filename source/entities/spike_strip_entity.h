#ifndef Skidrift_SpikeStripEntity_h
#define Skidrift_SpikeStripEntity_h

#include "entities/trigger_track_object_entity.h"
#include "pyl/pyl_graphic.h"
#include "quorvel/game/qv_game_timer.h"

#include <string>

// A strip of spikes across the road. A fixed strip can always be touched; a timed one raises its spikes 1.5 s
// into the race and lowers and raises them every 1.5 s after, and can be touched only while they are up.
class SpikeStripEntity : public TriggerTrackObjectEntity
{
public:
	// The entity type every entity of this class has, for type tests; one string, so a test allocates nothing.
	static const std::string kEntityType;

	SpikeStripEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset, bool isTimed);
	virtual ~SpikeStripEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnUpdate(float deltaTime) override;

	bool IsTimed(void) const { return mIsTimed; }
	bool AreSpikesRaised(void) const { return mSpikes.IsVisible(); }
	const Pyrelith::Graphic& GetSpikes(void) const { return mSpikes; }
	const Quorvel::Game::GameTimer& GetToggleTimer(void) const { return mToggleTimer; }

protected:
	virtual void OnReset(void) override;

private:
	bool mIsTimed;
	Pyrelith::Graphic mSpikes; //visible: the spikes are raised
	Quorvel::Game::GameTimer mToggleTimer;
};

#endif /* Skidrift_SpikeStripEntity_h */
