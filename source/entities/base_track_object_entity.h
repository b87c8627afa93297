#ifndef Skidrift_BaseTrackObjectEntity_h
#define Skidrift_BaseTrackObjectEntity_h

#include "entities/track_definitions.h"
#include "physics/physical_entity.h"
#include "pyl/pyl_graphic.h"
#include "quorvel/game/qv_game_timer.h"

#include <cstdint>
#include <string>

namespace Physics
{
	class PhysicalWorldInterface;
}

// What a touch of the car costs: the "apply_penalty" sound once per race, and a throttle cut on every contact.
struct ContactPenalty
{
	ContactPenalty(void) :
		mPenalty(0), mThrottleCut(0), mIsApplied(false) {}

	void Apply(void);

	uint32_t mPenalty;
	uint32_t mThrottleCut; //milliseconds
	bool mIsApplied;
};

// The base of every object placed on a track: its mesh, its contact sound and penalty, and a uniform way to build
// its physics from a definition and to return to its start state when a race restarts.
class BaseTrackObjectEntity : public Physics::PhysicalEntity
{
public:
	explicit BaseTrackObjectEntity(const std::string& entityType);
	virtual ~BaseTrackObjectEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnCollide(Actorium::Game::Entity& other) override;

	void CreatePhysics(Physics::PhysicalWorldInterface& world, const TrackObjectPhysics& physics);
	// Makes the penalty applicable again and puts the object back into its start state.
	void Reset(void);

	Pyrelith::Graphic& GetGraphic(void) { return mGraphic; }
	const Pyrelith::Graphic& GetGraphic(void) const { return mGraphic; }
	ContactPenalty& GetContactPenalty(void) { return mContactPenalty; }
	const std::string& GetContactEvent(void) const { return mContactEvent; }
	void SetContactEvent(const std::string& eventName) { mContactEvent = eventName; }
	const Quorvel::Game::GameTimer& GetContactSoundTimer(void) const { return mContactSoundTimer; }

protected:
	virtual void OnCreatePhysics(Physics::PhysicalWorldInterface& world, const TrackObjectPhysics& physics) = 0;
	virtual void OnReset(void) {}

	Pyrelith::Graphic mGraphic;
	std::string mContactEvent;
	ContactPenalty mContactPenalty;
	Quorvel::Game::GameTimer mContactSoundTimer;
};

// The object's placement moved by the centre-of-mass offset along its own axes: where its body or trigger sits.
Quorvel::Math::Matrix4 OffsetTransform(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& offset);

// A body or trigger transform moved back by the offset: where the mesh is drawn.
Quorvel::Math::Matrix4 RemoveOffset(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& offset);

#endif /* Skidrift_BaseTrackObjectEntity_h */
