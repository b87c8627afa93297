/*
 * Runs a Bullet discrete dynamics world holding one racecar, one static triangle mesh, physical
 * objects and ghost triggers. CreateWorld must come first: it builds the broadphase, dispatcher,
 * solver and world, hooks CollectContacts in as the internal tick callback, adds the mesh and
 * builds the car. Each Simulate clears the contact list and takes one fixed step, during which
 * CollectContacts records at most one contact per qualifying manifold. It then updates the car and
 * reports each record to both entities, while the file-wide contact normal, force and impulse hold
 * that record's values. DestroyWorld takes out objects, triggers, car and mesh before dropping the
 * world.
 */
#include "physics/bullet_physical_world.h"
#include "physics/physical_object.h"
#include "physics/physical_object_shapes.h"
#include "physics/physical_trigger.h"
#include "physics/physics_glue.h"
#include "actorium/game_entity.h"
#include "core/utilities.h"
#include "pyl/pyl_visualization_bullet.h"
#include "quorvel/core/qv_error.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <cmath>

namespace
{
	// Shared by every world and read only when CreateWorld sets up gravity.
	float theGravityMagnitude = 15.0f;
	// These hold the contact being reported by Simulate and mean something only during that
	// dispatch.
	Quorvel::Math::Vector3 theContactNormal(0.0f, 0.0f, 0.0f);
	Quorvel::Math::Vector3 theContactForce(0.0f, 0.0f, 0.0f);
	float theContactImpulse = 0.0f;

	const float kFixedStep = 0.01f;
	const int kTriggerGroup = 2;
	// Triggers sit in group 2 and their mask leaves out bit 2, so two triggers never pair with
	// each other.
	const int kTriggerMask = btBroadphaseProxy::AllFilter & ~kTriggerGroup;

	// Visits every candidate of a sweep without shortening it: all that is asked is whether anything is hit.
	struct CollisionCallback : public btCollisionWorld::ConvexResultCallback
	{
		CollisionCallback(void) :
			mHit(false)
		{
			// The sweep tests as group 1 against every group.
			m_collisionFilterGroup = 1;
			m_collisionFilterMask = btBroadphaseProxy::AllFilter;
		}

		virtual bool needsCollision(btBroadphaseProxy* proxy) const override
		{
			return btCollisionWorld::ConvexResultCallback::needsCollision(proxy);
		}

		virtual btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
		{
			// Returning 1 keeps the sweep's closest fraction at its full length, so every
			// candidate is still visited.
			mHit = true;
			return 1.0f;
		}

		bool mHit;
	};
}

Physics::BulletPhysicalWorld::BulletPhysicalWorld(void)
{
}

Physics::BulletPhysicalWorld::~BulletPhysicalWorld(void)
{
	if (true == IsCreated())
	{
		DestroyWorld();
	}
}

//--------------------------------------------------------------------------------------------------------------------//

const Quorvel::Math::Vector3& Physics::BulletPhysicalWorld::GetContactNormal(void)
{
	// Collision handlers read these during DispatchCollision; they are signed from the receiving
	// entity's side.
	return theContactNormal;
}

const Quorvel::Math::Vector3& Physics::BulletPhysicalWorld::GetContactForce(void)
{
	return theContactForce;
}

float Physics::BulletPhysicalWorld::GetContactImpulse(void)
{
	return theContactImpulse;
}

void Physics::BulletPhysicalWorld::SetGravity(const float& magnitude)
{
	// Only the next CreateWorld uses this, so a running world keeps its old gravity.
	theGravityMagnitude = magnitude;
}

float Physics::BulletPhysicalWorld::GetGravity(void)
{
	return theGravityMagnitude;
}

//--------------------------------------------------------------------------------------------------------------------//

void Physics::BulletPhysicalWorld::CreateWorld(const TriangleMesh& staticMesh)
{
	if (true == IsCreated())
	{
		qv_error("Error: World already created, destroy it first!");
		return;
	}

	// The broadphase, configuration, dispatcher and solver are made before the world because it
	// keeps pointers to all of them.
	mDynamicsWorld.reset();
	mBroadphase.reset(new btDbvtBroadphase());
	btDefaultCollisionConstructionInfo constructionInformation;
	mCollisionConfiguration.reset(new btDefaultCollisionConfiguration(constructionInformation));
	mDispatcher.reset(new btCollisionDispatcher(mCollisionConfiguration.get()));
	mSolver.reset(new btSequentialImpulseConstraintSolver());
	mDynamicsWorld.reset(new btDiscreteDynamicsWorld(mDispatcher.get(), mBroadphase.get(), mSolver.get(),
		mCollisionConfiguration.get()));

	// The second argument becomes the world's user info, which is how CollectContacts finds this
	// object again.
	mDynamicsWorld->setInternalTickCallback(&BulletPhysicalWorld::CollectContacts, this);
	mDynamicsWorld->setGravity(btVector3(0.0f, -theGravityMagnitude, 0.0f));
	// The contact list keeps its room from step to step.
	mContactRecords.reserve(256);

	if (false == staticMesh.mIndices.empty())
	{
		AddStaticMesh(staticMesh);
	}

	// Built after the static mesh and left disabled, as CreateVehicle always leaves it.
	mRacecar.CreateVehicle(mDynamicsWorld.get());

	// Wireframe, should anyone ask Bullet to draw its debug view; the game never does.
	Pyrelith::theBulletVisualizer.setDebugMode(1);
	mDynamicsWorld->setDebugDrawer(&Pyrelith::theBulletVisualizer);
}

void Physics::BulletPhysicalWorld::DestroyWorld(void)
{
	// Objects and triggers are removed while the world still exists, because their remove hooks
	// refuse to run without it. The trigger loop ends only because each removal takes that trigger
	// out of mAddedTriggers.
	RemoveAllPhysicalObjects();
	while (false == mAddedTriggers.empty())
	{
		RemovePhysicalTrigger(mAddedTriggers.back());
	}

	// The car and the mesh body leave the world before it is freed, so it never holds pointers
	// into freed objects.
	mRacecar.Disable();
	ReleaseStaticMesh();
	mContactRecords.clear();
	mDynamicsWorld.reset();
}

void Physics::BulletPhysicalWorld::RebuildRacecars(void)
{
	mRacecar.RebuildVehicle(mDynamicsWorld.get());
}

const Physics::PhysicalRacecarInterface& Physics::BulletPhysicalWorld::GetRacecar(const size_t& index) const
{
	qv_error_if(false == IsCreated(), "Error: The physical world has not been created.");
	// There is only one car, so every index returns it.
	return mRacecar;
}

Physics::PhysicalRacecarInterface& Physics::BulletPhysicalWorld::GetRacecar(const size_t& index)
{
	qv_error_if(false == IsCreated(), "Error: The physical world has not been created.");
	return mRacecar;
}

//--------------------------------------------------------------------------------------------------------------------//

void Physics::BulletPhysicalWorld::Simulate(void)
{
	if (false == IsCreated())
	{
		return;
	}

	mContactRecords.clear();
	// Because the time step equals the fixed step, Bullet takes exactly one internal step, which
	// runs CollectContacts once.
	mDynamicsWorld->stepSimulation(kFixedStep, 1, kFixedStep);
	mRacecar.UpdateAfterStep(mDynamicsWorld.get());

	for (size_t index = 0; index < mContactRecords.size(); ++index)
	{
		const ContactRecord record = mContactRecords[index];
		if (false == record.mEntity->IsCollidable() || false == record.mOther->IsCollidable())
		{
			continue;
		}

		// Each contact is reported twice. The first entity sees the normal and force as recorded;
		// the second sees them negated, with the same impulse.
		theContactNormal = record.mNormal;
		theContactForce = record.mForce;
		theContactImpulse = record.mImpulse;
		DispatchCollision(*record.mEntity, *record.mOther);

		theContactNormal = -record.mNormal;
		theContactForce = -record.mForce;
		theContactImpulse = record.mImpulse;
		DispatchCollision(*record.mOther, *record.mEntity);
	}
}

void Physics::BulletPhysicalWorld::CollectContacts(btDynamicsWorld* world, btScalar timeStep)
{
	BulletPhysicalWorld* self = static_cast<BulletPhysicalWorld*>(world->getWorldUserInfo());
	if (nullptr == self)
	{
		qv_error("InternalError: The BulletPhysicalWorld was improperly set.");
		return;
	}

	btDispatcher* dispatcher = world->getDispatcher();
	const int manifoldCount = dispatcher->getNumManifolds();
	for (int manifoldIndex = 0; manifoldIndex < manifoldCount; ++manifoldIndex)
	{
		const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(manifoldIndex);
		Actorium::Game::Entity* entity = static_cast<Actorium::Game::Entity*>(manifold->getBody0()->getUserPointer());
		Actorium::Game::Entity* other = static_cast<Actorium::Game::Entity*>(manifold->getBody1()->getUserPointer());
		// Bodies whose user pointer is not an entity are skipped.
		if (nullptr == entity || nullptr == other)
		{
			continue;
		}

		const bool hasRacecar = entity->IsEntityOfType("RacecarEntity") || other->IsEntityOfType("RacecarEntity");
		const bool hasRacetrack = entity->IsEntityOfType("RacetrackEntity") || other->IsEntityOfType("RacetrackEntity");
		const bool isCarOnTrack = hasRacecar && hasRacetrack;

		const int pointCount = manifold->getNumContacts();
		if (0 == pointCount)
		{
			continue;
		}

		float bestDistance = 1.0f;
		float bestImpulse = 0.0f;
		bool isRecorded = false;
		Quorvel::Math::Vector3 normal;
		Quorvel::Math::Vector3 force;
		float impulse = 0.0f;
		for (int pointIndex = 0; pointIndex < pointCount; ++pointIndex)
		{
			const btManifoldPoint& point = manifold->getContactPoint(pointIndex);
			const float distance = point.getDistance();
			const float applied = point.getAppliedImpulse();
			// A point replaces the current pick when it is touching or overlapping and deeper than
			// the pick so far, or when it carries a larger applied impulse. Example: distances
			// -0.01 then -0.03 pick the second point, as would an impulse of 2 after 1.
			if (false == ((distance <= 0.0f && distance < bestDistance) || applied > bestImpulse))
			{
				continue;
			}

			normal = ToVector3(point.m_normalWorldOnB);
			impulse = applied;
			// Turns the impulse into a force over the tick. Example: an impulse of 0.05 in a 0.01
			// step gives a force of 5 along the normal.
			force = normal * (impulse / timeStep);
			bestDistance = distance;
			bestImpulse = applied;

			if (false == isCarOnTrack)
			{
				isRecorded = true;
			}
			else
			{
				// The car on the road surface (within 60 degrees of straight up) is no contact worth telling.
				const float length = normal.Magnitude();
				if (length > 1e-5f)
				{
					const float upness = normal.y / length;
					// Example: a normal of (0,1,0) gives an acos of 0, so it is not recorded. A
					// wall normal of (1,0,0) gives 90 degrees, so it is.
					if (upness < -1.0f || (upness <= 1.0f && std::acos(upness) > 1.0471976f))
					{
						isRecorded = true;
					}
				}
			}
		}

		// A manifold is recorded once some chosen point qualifies, and it takes the values of the
		// last point chosen.
		if (true == isRecorded)
		{
			self->mContactRecords.push_back(ContactRecord{ entity, other, normal, force, impulse });
		}
	}
}

//--------------------------------------------------------------------------------------------------------------------//

bool Physics::BulletPhysicalWorld::SphereSweep(const SphereSweepQuery& query)
{
	if (false == IsCreated())
	{
		qv_error("Error: The physical world has not been created.");
		return false;
	}

	// The sphere keeps no rotation, so only the path from start to end matters.
	btSphereShape sphere(query.mRadius);
	const btTransform start(btMatrix3x3::getIdentity(), ToBulletVector3(query.mFrom));
	const btTransform end(btMatrix3x3::getIdentity(), ToBulletVector3(query.mTo));
	CollisionCallback callback;
	// An allowed penetration of 0 means even a slight overlap counts as a hit.
	mDynamicsWorld->convexSweepTest(&sphere, start, end, callback, 0.0f);
	return callback.mHit;
}

void Physics::BulletPhysicalWorld::AddStaticMesh(const TriangleMesh& mesh)
{
	if (false == IsCreated())
	{
		qv_error("The BulletWorld does not exist yet.");
		return;
	}

	// A second mesh replaces the first whole, body and all, so no shape is left reading replaced arrays.
	ReleaseStaticMesh();
	// Copies are kept in members for as long as the shape built over them exists.
	mStaticMeshPositions = mesh.mPositions;
	mStaticMeshIndices = mesh.mIndices;
	// An empty index list leaves no static body at all.
	if (true == mStaticMeshIndices.empty())
	{
		return;
	}

	mStaticMeshTriangles = CreateTriangleArray(mStaticMeshPositions, mStaticMeshIndices);
	// Bullet's two flags turn on quantized bounds and build the bounding volume tree right away.
	mStaticMeshShape.reset(new btBvhTriangleMeshShape(mStaticMeshTriangles.get(), true, true));
	mStaticMeshMotionState.reset(new btDefaultMotionState(btTransform::getIdentity()));
	// A mass of 0 makes this a static body that Bullet never moves.
	const btRigidBody::btRigidBodyConstructionInfo information(0.0f, mStaticMeshMotionState.get(), mStaticMeshShape.get(),
		btVector3(0.0f, 0.0f, 0.0f));
	mStaticMeshBody.reset(new btRigidBody(information));
	mStaticMeshBody->setFriction(0.2f);
	mDynamicsWorld->addRigidBody(mStaticMeshBody.get());
}

void Physics::BulletPhysicalWorld::ReleaseStaticMesh(void)
{
	// The body is removed from the world only while both exist, so this is also safe to call after
	// the world is gone.
	if (nullptr != mStaticMeshBody && nullptr != mDynamicsWorld)
	{
		mDynamicsWorld->removeRigidBody(mStaticMeshBody.get());
	}
	mStaticMeshBody.reset();
	mStaticMeshMotionState.reset();
	mStaticMeshShape.reset();
	mStaticMeshTriangles.reset();
}

//--------------------------------------------------------------------------------------------------------------------//

void Physics::BulletPhysicalWorld::OnAddPhysicalObject(PhysicalObject& object)
{
	if (false == IsCreated())
	{
		qv_error("The BulletWorld does not exist yet.");
		return;
	}
	if (nullptr == object.GetBody())
	{
		qv_error("Expected PhysicalObject to have a rigid body.");
		return;
	}
	// Requires a created world and an existing body; otherwise it only reports an error.
	mDynamicsWorld->addRigidBody(object.GetBody());
	object.SetWorld(mDynamicsWorld.get(), true);
}

void Physics::BulletPhysicalWorld::OnRemovePhysicalObject(PhysicalObject& object)
{
	if (false == IsCreated())
	{
		qv_error("The BulletWorld has been destroyed already, you missed cleanup time.");
		return;
	}
	if (nullptr == object.GetBody())
	{
		qv_error("Expected PhysicalObject to have a rigid body.");
		return;
	}
	mDynamicsWorld->removeRigidBody(object.GetBody());
	object.SetWorld(nullptr, false);
}

void Physics::BulletPhysicalWorld::OnAddPhysicalTrigger(PhysicalTrigger& trigger)
{
	if (false == IsCreated())
	{
		qv_error("The BulletWorld does not exist yet.");
		return;
	}
	if (nullptr == trigger.GetGhost())
	{
		qv_error("Expected PhysicalTrigger to have a GhostObject.");
		return;
	}
	// Triggers join with the trigger group and mask, so they never pair with each other.
	mDynamicsWorld->addCollisionObject(trigger.GetGhost(), kTriggerGroup, kTriggerMask);
	trigger.SetWorld(mDynamicsWorld.get());
}

void Physics::BulletPhysicalWorld::OnRemovePhysicalTrigger(PhysicalTrigger& trigger)
{
	if (false == IsCreated())
	{
		qv_error("The BulletWorld has been destroyed already, you missed cleanup time.");
		return;
	}
	if (nullptr == trigger.GetGhost())
	{
		qv_error("Expected PhysicalTrigger to have a GhostObject.");
		return;
	}
	// Mirrors OnAddPhysicalTrigger: the ghost leaves the world and the trigger is told it has no
	// world.
	mDynamicsWorld->removeCollisionObject(trigger.GetGhost());
	trigger.SetWorld(nullptr);
}
