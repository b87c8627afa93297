/*
 * Track object backed by a rigid body. OnCreatePhysics builds the body once from the first
 * collider, adds it to the world, then resets it to the offset placement, at rest and asleep. Each
 * simulate step copies the body's transform into the entity, and each update draws the graphic at
 * that transform with the centre-of-mass offset removed. Without a body the entity stays at its
 * initial transform.
 */
#include "entities/physical_track_object_entity.h"

#include "core/utilities.h"
#include "physics/physical_object_shapes.h"
#include "physics/physical_world_interface.h"
#include "quorvel/core/qv_error.h"

PhysicalTrackObjectEntity::PhysicalTrackObjectEntity(const Quorvel::Math::Matrix4& transform,
	const Quorvel::Math::Vector3& centerOfMassOffset) :
	BaseTrackObjectEntity("TrackObject"),
	mBody(),
	mWorld(nullptr),
	mInitialTransform(transform),
	mCenterOfMassOffset(centerOfMassOffset)
{
	SetTransform(transform);
}

PhysicalTrackObjectEntity::PhysicalTrackObjectEntity(const std::string& entityType, const Quorvel::Math::Matrix4& transform,
	const Quorvel::Math::Vector3& centerOfMassOffset) :
	BaseTrackObjectEntity(entityType),
	mBody(),
	mWorld(nullptr),
	mInitialTransform(transform),
	mCenterOfMassOffset(centerOfMassOffset)
{
}

PhysicalTrackObjectEntity::~PhysicalTrackObjectEntity(void)
{
	// mWorld is only set once a body is being created, so an object never given physics skips the
	// world call.
	if (nullptr != mBody && nullptr != mWorld)
	{
		mWorld->RemovePhysicalObject(mBody.get());
	}
	mBody.reset();
}

void PhysicalTrackObjectEntity::OnSimulate(void)
{
	BaseTrackObjectEntity::OnSimulate();
	// The entity transform is the body's own, offset included; only the graphic takes the offset
	// back out.
	SetTransform((nullptr == mBody) ? mInitialTransform : mBody->GetTransform());
}

void PhysicalTrackObjectEntity::OnUpdate(float deltaTime)
{
	BaseTrackObjectEntity::OnUpdate(deltaTime);
	if (nullptr != mBody)
	{
		mGraphic.SetTransform(RemoveOffset(mBody->GetTransform(), mCenterOfMassOffset));
	}
}

void PhysicalTrackObjectEntity::OnRender(void)
{
	BaseTrackObjectEntity::OnRender();
}

void PhysicalTrackObjectEntity::OnCollide(Actorium::Game::Entity& other)
{
	BaseTrackObjectEntity::OnCollide(other);
}

void PhysicalTrackObjectEntity::OnAdd(void)
{
	BaseTrackObjectEntity::OnAdd();
}

void PhysicalTrackObjectEntity::OnRemove(void)
{
	BaseTrackObjectEntity::OnRemove();
}

Quorvel::Math::Vector3 PhysicalTrackObjectEntity::GetBodyLinearVelocity(void) const
{
	return (nullptr == mBody) ? Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f) : mBody->GetLinearVelocity();
}

void PhysicalTrackObjectEntity::OnCreatePhysics(Physics::PhysicalWorldInterface& world, const TrackObjectPhysics& physics)
{
	// A second call reports an error and leaves the first body in place.
	qv_error_if(nullptr != mBody, "This object already has a physical body.");
	if (nullptr != mBody)
	{
		return;
	}
	mWorld = &world;

	// Only the first collider shapes the body; a definition must list at least one.
	const TrackObjectCollider& collider = physics.mColliders[0];
	const Quorvel::Math::Vector3& size = collider.mSize;
	switch (collider.mShape)
	{
	case ColliderShape::Box:
		mBody.reset(new Physics::DynamicBox(physics.mMass, size.x, size.y, size.z));
		break;
	case ColliderShape::Sphere:
		mBody.reset(new Physics::DynamicSphere(physics.mMass, size.x));
		break;
	case ColliderShape::Cylinder:
		mBody.reset(new Physics::DynamicCylinder(physics.mMass, size.x, size.y));
		break;
	case ColliderShape::Cone:
		mBody.reset(new Physics::DynamicCone(physics.mMass, size.x, size.y));
		break;
	case ColliderShape::Mesh:
		mBody.reset(new Physics::StaticMesh(TriangleMesh(collider.mFile)));
		break;
	// These shapes make no body, so the object is not made collidable here and stays at its
	// initial transform.
	case ColliderShape::None:
	case ColliderShape::Capsule:
	default:
		break;
	}

	if (nullptr != mBody)
	{
		SetCollidable(true);
		mBody->SetUserPointer(this);
		mBody->SetDamping(physics.mLinearDamping, physics.mAngularDamping);
		mBody->SetFriction(physics.mFriction);
		world.AddPhysicalObject(mBody.get());
	}

	mContactPenalty.mIsApplied = false;
	// OnReset is virtual, so a derived reset also runs here and a new body starts in its reset
	// state.
	OnReset();
}

void PhysicalTrackObjectEntity::OnReset(void)
{
	BaseTrackObjectEntity::OnReset();
	if (nullptr == mBody)
	{
		return;
	}
	mBody->SetTransform(OffsetTransform(mInitialTransform, mCenterOfMassOffset));
	mBody->SetLinearVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
	mBody->SetAngularVelocity(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f));
	mBody->SetSleeping(true);
}
