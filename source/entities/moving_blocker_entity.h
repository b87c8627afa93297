#ifndef Skidrift_MovingBlockerEntity_h
#define Skidrift_MovingBlockerEntity_h

#include "entities/physical_track_object_entity.h"

// A solid block that slides 5.0 to either side of its placement along the placement's X axis, a full swing every
// 6.28 s. Its mesh is turned by random quarter turns; the swing is not.
class MovingBlockerEntity : public PhysicalTrackObjectEntity
{
public:
	MovingBlockerEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset);
	virtual ~MovingBlockerEntity(void);

	virtual void OnSimulate(void) override;

	const Quorvel::Math::Vector3& GetDirection(void) const { return mDirection; }
	float GetPhase(void) const { return mPhase; }

protected:
	virtual void OnReset(void) override;

private:
	Quorvel::Math::Vector3 mDirection;
	float mPhase; //radians
};

#endif /* Skidrift_MovingBlockerEntity_h */
