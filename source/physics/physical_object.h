#ifndef Skidrift_PhysicalObject_h
#define Skidrift_PhysicalObject_h

#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <memory>

class btCollisionShape;
class btDynamicsWorld;
class btMotionState;
class btRigidBody;

namespace Physics
{

	// Owns one Bullet rigid body with its shape and motion state. The creator places it, sets friction, damping
	// and the owning entity as user pointer, and hands it to the physics world, which adds the body.
	class PhysicalObject
	{
	public:
		PhysicalObject(void);
		// Takes the body out of its world first if it is still in it.
		virtual ~PhysicalObject(void);

		PhysicalObject(const PhysicalObject&) = delete;
		PhysicalObject& operator=(const PhysicalObject&) = delete;

		// Puts the body back into the world it was added to, or takes it out, clearing accumulated forces.
		void SetEnabled(bool enabled);
		// Sleeping clears accumulated forces but keeps the velocities.
		void SetSleeping(bool sleeping);

		Quorvel::Math::Matrix4 GetTransform(void) const;
		void SetTransform(const Quorvel::Math::Matrix4& transform);
		Quorvel::Math::Vector3 GetLinearVelocity(void) const;
		Quorvel::Math::Vector3 GetHorizontalVelocity(void) const;
		void SetLinearVelocity(const Quorvel::Math::Vector3& velocity);
		void SetAngularVelocity(const Quorvel::Math::Vector3& velocity);
		void SetFriction(float friction);
		void SetDamping(float linear, float angular);
		// The world's gravity times scale; needs the body to be in a world.
		void SetGravityScale(float scale);
		void SetUserPointer(void* pointer);

		btRigidBody* GetBody(void) const { return mBody.get(); }
		btDynamicsWorld* GetWorld(void) const { return mWorld; }
		bool IsInWorld(void) const { return mIsInWorld; }

		// For the physics world's add and remove only.
		void SetWorld(btDynamicsWorld* world, bool isInWorld);

	protected:
		// Builds the body at the identity with Bullet's defaults; a positive mass takes the shape's inertia.
		void CreateBody(std::unique_ptr<btCollisionShape> shape, float mass);
		void ReleaseBody(void);

	private:
		std::unique_ptr<btCollisionShape> mShape;
		std::unique_ptr<btMotionState> mMotionState;
		std::unique_ptr<btRigidBody> mBody;
		btDynamicsWorld* mWorld; //not owned.
		bool mIsInWorld;
	};

} //namespace Physics

#endif /* Skidrift_PhysicalObject_h */
