/*
 * Owns one Bullet rigid body together with its shape and motion state. CreateBody builds all
 * three. ReleaseBody first takes the body out of its world if it is still in it, then frees the
 * body, the motion state and the shape. The physics world records the world and the in-world flag
 * through SetWorld, and SetEnabled and ReleaseBody use that pair to add or remove the body. Most
 * other methods forward to the body through the glue conversions and expect a body to exist.
 */
#include "physics/physical_object.h"
#include "physics/physics_glue.h"
#include "quorvel/core/qv_error.h"

#include <btBulletDynamicsCommon.h>

Physics::PhysicalObject::PhysicalObject(void) :
	mWorld(nullptr),
	mIsInWorld(false)
{
}

Physics::PhysicalObject::~PhysicalObject(void)
{
	// This runs after the derived destructors, so a class whose shape reads its own arrays calls
	// ReleaseBody earlier; this second call finds no body and only resets empty pointers.
	ReleaseBody();
}

void Physics::PhysicalObject::CreateBody(std::unique_ptr<btCollisionShape> shape, float mass)
{
	btVector3 localInertia(0.0f, 0.0f, 0.0f);
	// A mass of 0 makes Bullet treat the body as static, and its inertia must stay zero.
	if (mass > 0.0f)
	{
		shape->calculateLocalInertia(mass, localInertia);
	}

	mShape = std::move(shape);
	mMotionState.reset(new btDefaultMotionState(btTransform::getIdentity()));
	const btRigidBody::btRigidBodyConstructionInfo information(mass, mMotionState.get(), mShape.get(), localInertia);
	mBody.reset(new btRigidBody(information));
}

void Physics::PhysicalObject::ReleaseBody(void)
{
	// A body that SetEnabled(false) has already taken out is not removed a second time.
	if (nullptr != mBody && true == mIsInWorld && nullptr != mWorld)
	{
		mWorld->removeRigidBody(mBody.get());
		mIsInWorld = false;
	}
	// The body goes first because it points at both the motion state and the shape.
	mBody.reset();
	mMotionState.reset();
	mShape.reset();
}

void Physics::PhysicalObject::SetWorld(btDynamicsWorld* world, bool isInWorld)
{
	mWorld = world;
	mIsInWorld = isInWorld;
}

//--------------------------------------------------------------------------------------------------------------------//

void Physics::PhysicalObject::SetEnabled(bool enabled)
{
	// Without a body or a recorded world there is nothing to add or remove, so the call does
	// nothing.
	if (nullptr == mBody || nullptr == mWorld)
	{
		return;
	}

	if (true == enabled && false == mIsInWorld)
	{
		// Forces applied while the body was out would otherwise all act in its first step back.
		mBody->clearForces();
		mWorld->addRigidBody(mBody.get());
		mIsInWorld = true;
	}
	else if (false == enabled && true == mIsInWorld)
	{
		mBody->clearForces();
		mWorld->removeRigidBody(mBody.get());
		mIsInWorld = false;
	}
}

void Physics::PhysicalObject::SetSleeping(bool sleeping)
{
	if (nullptr == mBody)
	{
		return;
	}

	if (true == sleeping)
	{
		mBody->clearForces();
		// Bullet wakes a sleeping body when something touches it, while ACTIVE_TAG lets it fall
		// asleep again later.
		mBody->setActivationState(ISLAND_SLEEPING);
	}
	else
	{
		mBody->setActivationState(ACTIVE_TAG);
	}
}

Quorvel::Math::Matrix4 Physics::PhysicalObject::GetTransform(void) const
{
	return ToMatrix4(mBody->getWorldTransform());
}

void Physics::PhysicalObject::SetTransform(const Quorvel::Math::Matrix4& transform)
{
	mBody->setWorldTransform(ToBulletTransform(transform));
}

Quorvel::Math::Vector3 Physics::PhysicalObject::GetLinearVelocity(void) const
{
	return ToVector3(mBody->getLinearVelocity());
}

Quorvel::Math::Vector3 Physics::PhysicalObject::GetHorizontalVelocity(void) const
{
	Quorvel::Math::Vector3 velocity = GetLinearVelocity();
	// Only the vertical component is dropped, so a velocity of (3, -2, 4) gives (3, 0, 4).
	velocity.y = 0.0f;
	return velocity;
}

void Physics::PhysicalObject::SetLinearVelocity(const Quorvel::Math::Vector3& velocity)
{
	mBody->setLinearVelocity(ToBulletVector3(velocity));
}

void Physics::PhysicalObject::SetAngularVelocity(const Quorvel::Math::Vector3& velocity)
{
	mBody->setAngularVelocity(ToBulletVector3(velocity));
}

void Physics::PhysicalObject::SetFriction(float friction)
{
	mBody->setFriction(friction);
}

void Physics::PhysicalObject::SetDamping(float linear, float angular)
{
	mBody->setDamping(linear, angular);
}

void Physics::PhysicalObject::SetGravityScale(float scale)
{
	if (nullptr == mBody)
	{
		qv_error("There is no body for this physical object.");
		return;
	}
	if (nullptr == mWorld)
	{
		qv_error("The body has not been added to the bullet world yet.");
		return;
	}
	// The value is taken from the world's current gravity, so a world gravity of (0, -15, 0) with
	// scale 0.5 gives (0, -7.5, 0). For a dynamic body, Bullet's addRigidBody resets its gravity
	// to the world's, so re-adding the body through SetEnabled undoes the scale.
	mBody->setGravity(mWorld->getGravity() * scale);
}

void Physics::PhysicalObject::SetUserPointer(void* pointer)
{
	// The contact records read this pointer back to find the owning entity.
	mBody->setUserPointer(pointer);
}
