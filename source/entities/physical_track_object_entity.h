#ifndef Skidrift_PhysicalTrackObjectEntity_h
#define Skidrift_PhysicalTrackObjectEntity_h

#include "entities/base_track_object_entity.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <memory>
#include <string>

namespace Physics
{
	class PhysicalObject;
}

// A track object with a rigid body that the car can push, or that stands fixed (a mesh collider). Its body sits
// at the placement moved by the centre-of-mass offset; the mesh is drawn back at the placement.
class PhysicalTrackObjectEntity : public BaseTrackObjectEntity
{
public:
	PhysicalTrackObjectEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset);
	// For derived classes: the entity's own transform is set by the first step.
	PhysicalTrackObjectEntity(const std::string& entityType, const Quorvel::Math::Matrix4& transform,
		const Quorvel::Math::Vector3& centerOfMassOffset);
	// Takes the body out of its world before destroying it.
	virtual ~PhysicalTrackObjectEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnUpdate(float deltaTime) override;
	virtual void OnRender(void) override;
	virtual void OnCollide(Actorium::Game::Entity& other) override;
	virtual void OnAdd(void) override;
	virtual void OnRemove(void) override;

	// (0, 0, 0) without a body.
	Quorvel::Math::Vector3 GetBodyLinearVelocity(void) const;

	Physics::PhysicalObject* GetBody(void) const { return mBody.get(); }
	Physics::PhysicalWorldInterface* GetWorld(void) const { return mWorld; }
	const Quorvel::Math::Matrix4& GetInitialTransform(void) const { return mInitialTransform; }
	const Quorvel::Math::Vector3& GetCenterOfMassOffset(void) const { return mCenterOfMassOffset; }

protected:
	virtual void OnCreatePhysics(Physics::PhysicalWorldInterface& world, const TrackObjectPhysics& physics) override;
	virtual void OnReset(void) override;

	std::unique_ptr<Physics::PhysicalObject> mBody;
	Physics::PhysicalWorldInterface* mWorld; //not owned.
	Quorvel::Math::Matrix4 mInitialTransform;
	Quorvel::Math::Vector3 mCenterOfMassOffset;
};

#endif /* Skidrift_PhysicalTrackObjectEntity_h */
