/*
 * Builds trigger volumes as Bullet ghost objects that take no contact response. CreateGhost
 * attaches the shape, sets the flag and places the ghost at the identity. ReleaseGhost removes the
 * ghost from the world recorded by SetWorld, then frees the ghost and then the shape. The mesh
 * trigger keeps its own arrays, which Bullet reads in place.
 */
#include "physics/physical_trigger.h"
#include "physics/physical_object_shapes.h"
#include "physics/physics_glue.h"
#include "core/utilities.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

Physics::PhysicalTrigger::PhysicalTrigger(void) :
	mWorld(nullptr)
{
}

Physics::PhysicalTrigger::~PhysicalTrigger(void)
{
	ReleaseGhost();
}

void Physics::PhysicalTrigger::CreateGhost(std::unique_ptr<btCollisionShape> shape)
{
	mShape = std::move(shape);
	mGhost.reset(new btGhostObject());
	mGhost->setCollisionShape(mShape.get());
	// With this flag Bullet still finds overlaps and contact points, but the solver applies no
	// impulses, so bodies pass through the volume.
	mGhost->setCollisionFlags(mGhost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
	mGhost->setWorldTransform(btTransform::getIdentity());
}

void Physics::PhysicalTrigger::ReleaseGhost(void)
{
	// Clearing mWorld makes the later call from the base destructor skip the removal.
	if (nullptr != mGhost && nullptr != mWorld)
	{
		mWorld->removeCollisionObject(mGhost.get());
		mWorld = nullptr;
	}
	// The ghost goes before the shape because it still points at it.
	mGhost.reset();
	mShape.reset();
}

Quorvel::Math::Matrix4 Physics::PhysicalTrigger::GetTransform(void) const
{
	return ToMatrix4(mGhost->getWorldTransform());
}

void Physics::PhysicalTrigger::SetTransform(const Quorvel::Math::Matrix4& transform)
{
	mGhost->setWorldTransform(ToBulletTransform(transform));
}

void Physics::PhysicalTrigger::SetUserPointer(void* pointer)
{
	mGhost->setUserPointer(pointer);
}

//--------------------------------------------------------------------------------------------------------------------//

Physics::BoxTrigger::BoxTrigger(float width, float height, float depth)
{
	CreateGhost(std::unique_ptr<btCollisionShape>(new btBoxShape(btVector3(width * 0.5f, height * 0.5f, depth * 0.5f))));
}

Physics::CylinderTrigger::CylinderTrigger(float radius, float height)
{
	CreateGhost(std::unique_ptr<btCollisionShape>(new btCylinderShape(btVector3(radius, height * 0.5f, radius))));
}

Physics::ConeTrigger::ConeTrigger(float radius, float height)
{
	// The height is halved here, so a height of 4 gives a cone 2 tall.
	CreateGhost(std::unique_ptr<btCollisionShape>(new btConeShape(radius, height * 0.5f)));
}

Physics::MeshTrigger::MeshTrigger(const TriangleMesh& mesh) :
	mPositions(mesh.mPositions),
	mIndices(mesh.mIndices)
{
	// Bullet cannot build a tree over zero triangles, so an empty compound stands in as a ghost
	// that overlaps nothing.
	if (true == mIndices.empty())
	{
		CreateGhost(std::unique_ptr<btCollisionShape>(new btCompoundShape()));
		return;
	}
	mTriangles = CreateTriangleArray(mPositions, mIndices);
	CreateGhost(std::unique_ptr<btCollisionShape>(new btBvhTriangleMeshShape(mTriangles.get(), true, true)));
}

Physics::MeshTrigger::~MeshTrigger(void)
{
	// The derived members are destroyed after this body, so the ghost and shape must be released
	// while the arrays they read still exist.
	ReleaseGhost();
}
