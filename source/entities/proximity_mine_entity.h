#ifndef Skidrift_ProximityMineEntity_h
#define Skidrift_ProximityMineEntity_h

#include "entities/trigger_track_object_entity.h"
#include "quorvel/game/qv_game_timer.h"

// A mine that arms when the car comes within 8.0 and blows up two seconds later, wherever the car is by then;
// a car that touches it sets it off at once.
class ProximityMineEntity : public TriggerTrackObjectEntity
{
public:
	ProximityMineEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset);
	virtual ~ProximityMineEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnCollide(Actorium::Game::Entity& other) override;

	void Detonate(void);

	const Quorvel::Game::GameTimer& GetFuse(void) const { return mFuse; }
	bool HasDetonated(void) const { return mHasDetonated; }

protected:
	virtual void OnReset(void) override;

private:
	Quorvel::Game::GameTimer mFuse; //0: not armed
	bool mHasDetonated;
};

#endif /* Skidrift_ProximityMineEntity_h */
