#ifndef Skidrift_RocketEntity_h
#define Skidrift_RocketEntity_h

#include "entities/physical_track_object_entity.h"
#include "quorvel/game/qv_game_timer.h"

#include <string>

// A rocket that speeds up along its launch direction while sinking a little during its first second, flies level
// afterwards, and explodes on contact or after fifty seconds; it leaves its manager two steps later.
class RocketEntity : public PhysicalTrackObjectEntity
{
public:
	// The entity type every entity of this class has, for type tests; one string, so a test allocates nothing.
	static const std::string kEntityType;

	explicit RocketEntity(const Quorvel::Math::Matrix4& launchTransform);
	virtual ~RocketEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnCollide(Actorium::Game::Entity& other) override;

	void Explode(void);

	bool HasExploded(void) const { return mHasExploded; }
	const Quorvel::Game::GameTimer& GetFlightTime(void) const { return mFlightTime; }

private:
	Quorvel::Game::GameTimer mFlightTime;
	float mLaunchHeight;
	bool mHasExploded;
	bool mIsRemovalPending;
};

#endif /* Skidrift_RocketEntity_h */
