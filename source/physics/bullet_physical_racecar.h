#ifndef Skidrift_BulletPhysicalRacecar_h
#define Skidrift_BulletPhysicalRacecar_h

#include "physics/physical_racecar_interface.h"

#include <memory>

class btBoxShape;
class btCompoundShape;
class btDynamicsWorld;
class btMotionState;
class btRaycastVehicle;
class btRigidBody;
struct btVehicleRaycaster;

namespace Physics
{

	// The player's car as a Bullet raycast vehicle: a chassis of two boxes on four wheels and two frictionless
	// nose rollers, built from the process-wide tuning. Bullet's forward is +Z and the car's -Z, so engine
	// force and steering are negated on the way in.
	class BulletPhysicalRacecar : public PhysicalRacecarInterface
	{
	public:
		BulletPhysicalRacecar(void);
		virtual ~BulletPhysicalRacecar(void);

		// Builds chassis and vehicle for the world and leaves the car disabled.
		void CreateVehicle(btDynamicsWorld* world);
		// Builds them again from the current tuning, keeping transform, velocities and the enabled state.
		void RebuildVehicle(btDynamicsWorld* world);
		// Right after each world step: suspension and vehicle update, then the stored state follows the chassis.
		void UpdateAfterStep(btDynamicsWorld* world);
		void Disable(void) { SetEnabled(false); }

		virtual void SetTransform(const Quorvel::Math::Matrix4& transform) override;
		virtual void SetPosition(const Quorvel::Math::Vector3& position) override;
		virtual void SetVelocity(const Quorvel::Math::Vector3& velocity) override;
		virtual void SetAngularVelocity(const Quorvel::Math::Vector3& angularVelocity) override;

		virtual void SetEnabled(bool enabled) override;
		virtual float GetMass(void) const override;
		virtual Quorvel::Math::Matrix4 GetWheelTransform(const size_t& wheel) const override;
		virtual Quorvel::Math::Vector3 GetChassisOffset(void) const override { return mChassisOffset; }
		virtual void ApplyLocalForce(const Quorvel::Math::Vector3& force) override;
		virtual void ApplyLocalForceAtPoint(const Quorvel::Math::Vector3& force, const Quorvel::Math::Vector3& point) override;
		virtual void ApplyLocalTorque(const Quorvel::Math::Vector3& torque) override;
		virtual void ApplyTorque(const Quorvel::Math::Vector3& torque) override;
		virtual void SetSteering(const float& angle) override;
		virtual void SetEngineForce(float force) override;
		virtual void SetBrake(float brake) override;
		virtual void SetWheelFriction(float front, float rear) override;
		virtual void SetDamping(float linear, float angular) override;
		virtual RacecarAxle GetFrontAxle(void) const override;
		virtual RacecarAxle GetRearAxle(void) const override;
		virtual bool HasWheelContact(void) const override { return mHasWheelContact; }
		virtual bool IsWheelInContact(const size_t& wheel) const override;
		virtual int GetWheelContactCount(void) const override;
		virtual Quorvel::Math::Vector3 GetGroundNormal(void) const override;
		virtual void SetUserPointer(void* pointer) override;

		bool IsEnabled(void) const { return mIsEnabled; }
		btRigidBody* GetChassis(void) const { return mChassis.get(); }
		btRaycastVehicle* GetVehicle(void) const { return mVehicle.get(); }

	private:
		RacecarAxle GetAxle(int firstWheel) const;
		void ReleaseVehicle(void);

		// Shapes, motion state and ray caster outlive the chassis and vehicle that use them.
		std::unique_ptr<btBoxShape> mMainBox;
		std::unique_ptr<btBoxShape> mNoseBox;
		std::unique_ptr<btCompoundShape> mChassisShape;
		std::unique_ptr<btMotionState> mMotionState;
		std::unique_ptr<btVehicleRaycaster> mRaycaster;
		std::unique_ptr<btRigidBody> mChassis;
		std::unique_ptr<btRaycastVehicle> mVehicle;
		btDynamicsWorld* mWorld; //not owned.
		Quorvel::Math::Vector3 mChassisOffset;
		bool mHasWheelContact;
		bool mIsEnabled;
	};

} //namespace Physics

#endif /* Skidrift_BulletPhysicalRacecar_h */
