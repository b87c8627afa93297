#ifndef Skidrift_TriggerTrackObjectEntity_h
#define Skidrift_TriggerTrackObjectEntity_h

#include "entities/base_track_object_entity.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <memory>
#include <string>

namespace Physics
{
	class PhysicalTrigger;
}

// A track object the car drives through: a trigger volume at the placement moved by the centre-of-mass offset.
class TriggerTrackObjectEntity : public BaseTrackObjectEntity
{
public:
	TriggerTrackObjectEntity(const std::string& entityType, const Quorvel::Math::Matrix4& transform,
		const Quorvel::Math::Vector3& centerOfMassOffset);
	// Takes the trigger out of its world before destroying it.
	virtual ~TriggerTrackObjectEntity(void);

	virtual void OnSimulate(void) override;

	Physics::PhysicalTrigger* GetTrigger(void) const { return mTrigger.get(); }
	const Quorvel::Math::Matrix4& GetInitialTransform(void) const { return mInitialTransform; }
	const Quorvel::Math::Vector3& GetCenterOfMassOffset(void) const { return mCenterOfMassOffset; }

protected:
	virtual void OnCreatePhysics(Physics::PhysicalWorldInterface& world, const TrackObjectPhysics& physics) override;
	virtual void OnReset(void) override;

	std::unique_ptr<Physics::PhysicalTrigger> mTrigger;
	Physics::PhysicalWorldInterface* mWorld; //not owned.
	Quorvel::Math::Matrix4 mInitialTransform;
	Quorvel::Math::Vector3 mCenterOfMassOffset;
};

#endif /* Skidrift_TriggerTrackObjectEntity_h */
