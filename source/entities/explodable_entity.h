#ifndef Skidrift_ExplodableEntity_h
#define Skidrift_ExplodableEntity_h

#include "entities/physical_track_object_entity.h"

#include <string>

// A track object that blows up when it is hit, pushed or set off by a neighbour, costing a nearby car a shell.
// Exploded, it is hidden and out of the physics world until the race restarts.
class ExplodableEntity : public PhysicalTrackObjectEntity
{
public:
	ExplodableEntity(const std::string& entityType, const Quorvel::Math::Matrix4& transform,
		const Quorvel::Math::Vector3& centerOfMassOffset);
	virtual ~ExplodableEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnCollide(Actorium::Game::Entity& other) override;

	// The one way an explodable blows up; nothing once it has.
	void Explode(void);
	bool HasExploded(void) const { return mHasExploded; }

protected:
	virtual void OnReset(void) override;
	// The derived blast; the transform is still the intact object's.
	virtual void OnExplode(void) = 0;

private:
	bool mHasExploded;
};

#endif /* Skidrift_ExplodableEntity_h */
