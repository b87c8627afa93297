#ifndef Skidrift_CannonBallEntity_h
#define Skidrift_CannonBallEntity_h

#include "entities/physical_track_object_entity.h"
#include "quorvel/game/qv_game_timer.h"

#include <string>

// A ball that flies straight without gravity for five seconds, then falls; it costs the car a shell on a first
// touch, or later only on a hard strike. Its body lives in the race's physics world.
class CannonBallEntity : public PhysicalTrackObjectEntity
{
public:
	// The entity type every entity of this class has, for type tests; one string, so a test allocates nothing.
	static const std::string kEntityType;

	CannonBallEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& velocity);
	virtual ~CannonBallEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnCollide(Actorium::Game::Entity& other) override;

	const Quorvel::Game::GameTimer& GetFlightTime(void) const { return mFlightTime; }
	bool HasHit(void) const { return mHasHit; }
	float GetGravityFactor(void) const;

private:
	Quorvel::Game::GameTimer mFlightTime;
	bool mHasHit;
};

#endif /* Skidrift_CannonBallEntity_h */
