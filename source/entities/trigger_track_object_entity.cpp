/*
 * Owns one physical trigger built from the first collider. OnCreatePhysics builds it, registers it
 * with the world and keeps the world pointer so the destructor can remove it. Each simulation step
 * copies the trigger's transform to the entity, or the placement while no trigger exists. OnReset
 * puts the trigger back at the placement moved by the centre-of-mass offset.
 */
#include "entities/trigger_track_object_entity.h"

#include "core/utilities.h"
#include "physics/physical_trigger.h"
#include "physics/physical_world_interface.h"
#include "quorvel/core/qv_error.h"

TriggerTrackObjectEntity::TriggerTrackObjectEntity(const std::string& entityType, const Quorvel::Math::Matrix4& transform,
	const Quorvel::Math::Vector3& centerOfMassOffset) :
	BaseTrackObjectEntity(entityType),
	mTrigger(),
	mWorld(nullptr),
	mInitialTransform(transform),
	mCenterOfMassOffset(centerOfMassOffset)
{
}

TriggerTrackObjectEntity::~TriggerTrackObjectEntity(void)
{
	if (nullptr != mTrigger && nullptr != mWorld)
	{
		mWorld->RemovePhysicalTrigger(mTrigger.get());
	}
	mTrigger.reset();
}

void TriggerTrackObjectEntity::OnSimulate(void)
{
	BaseTrackObjectEntity::OnSimulate();
	SetTransform((nullptr == mTrigger) ? mInitialTransform : mTrigger->GetTransform());
}

void TriggerTrackObjectEntity::OnCreatePhysics(Physics::PhysicalWorldInterface& world, const TrackObjectPhysics& physics)
{
	qv_error_if(nullptr != mTrigger, "This trigger already has a physical trigger initialized.");
	qv_error_if(ColliderShape::None != physics.mColliders[1].mShape, "Presently TrackObjects support a SINGLE collider.");
	qv_error_if(ColliderShape::None != physics.mColliders[2].mShape, "Presently TrackObjects support a SINGLE collider.");
	// Checked again in case the error report returns, so a second call never replaces a trigger
	// the world still holds.
	if (nullptr != mTrigger)
	{
		return;
	}
	// Kept so the destructor can take the trigger out of this world.
	mWorld = &world;

	const TrackObjectCollider& collider = physics.mColliders[0];
	const Quorvel::Math::Vector3& size = collider.mSize;
	switch (collider.mShape)
	{
	// Box reads all three size components; cylinder and cone below read only x and y.
	case ColliderShape::Box:
		mTrigger.reset(new Physics::BoxTrigger(size.x, size.y, size.z));
		break;
	case ColliderShape::Cylinder:
		mTrigger.reset(new Physics::CylinderTrigger(size.x, size.y));
		break;
	case ColliderShape::Cone:
		mTrigger.reset(new Physics::ConeTrigger(size.x, size.y));
		break;
	case ColliderShape::Mesh:
		mTrigger.reset(new Physics::MeshTrigger(TriangleMesh(collider.mFile)));
		break;
	// These shapes leave no trigger, so the entity is never made collidable or added to the world.
	case ColliderShape::None:
	case ColliderShape::Sphere:
	case ColliderShape::Capsule:
	default:
		qv_error("Not yet implemented.");
		break;
	}

	if (nullptr != mTrigger)
	{
		SetCollidable(true);
		mTrigger->SetUserPointer(this);
		world.AddPhysicalTrigger(mTrigger.get());
	}

	mContactPenalty.mIsApplied = false;
	// A virtual call outside a constructor, so a derived OnReset, such as the spike strip's, runs
	// too and places the new trigger.
	OnReset();
}

void TriggerTrackObjectEntity::OnReset(void)
{
	BaseTrackObjectEntity::OnReset();
	if (nullptr != mTrigger)
	{
		// OnUpdate in a derived class removes this offset again to draw the mesh at the placement.
		mTrigger->SetTransform(OffsetTransform(mInitialTransform, mCenterOfMassOffset));
	}
}
