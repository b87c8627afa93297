#ifndef Skidrift_CannonEntity_h
#define Skidrift_CannonEntity_h

#include "entities/physical_track_object_entity.h"
#include "pyl/pyl_graphic.h"

// Watches the car and fires one cannon ball along its Z axis when the car comes within 25 units, 35 degrees of
// its aim and 2 units of its height. Once per race.
class CannonEntity : public PhysicalTrackObjectEntity
{
public:
	CannonEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset);
	virtual ~CannonEntity(void);

	virtual void OnSimulate(void) override;

	void Fire(void);
	bool HasFired(void) const { return mHasFired; }

protected:
	virtual void OnReset(void) override;

private:
	bool mHasFired;
	// Never drawn: they keep the meshes a new ball is built with (the cube every track object starts with, then the
	// ball's own) referenced while the cannon lives, so firing does not load them again.
	Pyrelith::Graphic mBallStartMesh;
	Pyrelith::Graphic mBallMesh;
};

#endif /* Skidrift_CannonEntity_h */
