#ifndef Skidrift_PhysicalRacecarInterface_h
#define Skidrift_PhysicalRacecarInterface_h

#include "gridwell/racecar_interface.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstddef>

namespace Physics
{

	struct RacecarAxle
	{
		Quorvel::Math::Vector3 mCenter;
		Quorvel::Math::Vector3 mDirection;
	};

	// The physical car the racecar entity drives: the racing library's car plus the operations that act on a
	// body. Its stored transform and velocities always reflect the body.
	class PhysicalRacecarInterface : public Gridwell::RacecarInterface
	{
	public:
		PhysicalRacecarInterface(const Quorvel::Math::Vector3& startPosition) :
			Gridwell::RacecarInterface(startPosition) {}
		virtual ~PhysicalRacecarInterface(void) {}

		virtual void SetTransform(const Quorvel::Math::Matrix4& transform) override;
		virtual void SetPosition(const Quorvel::Math::Vector3& position) override;
		virtual void SetVelocity(const Quorvel::Math::Vector3& velocity) override;
		virtual void SetAngularVelocity(const Quorvel::Math::Vector3& angularVelocity) override;

		virtual void SetEnabled(bool enabled) = 0;
		virtual float GetMass(void) const = 0;
		// The physical wheel's world transform (Bullet's wheel numbering: 0 front right, 1 front left, 2 rear
		// right, 3 rear left, 4 and 5 the nose rollers).
		virtual Quorvel::Math::Matrix4 GetWheelTransform(const size_t& wheel) const = 0;
		virtual Quorvel::Math::Vector3 GetChassisOffset(void) const = 0;
		// Forces, points and torques in the car's own axes unless named otherwise.
		virtual void ApplyLocalForce(const Quorvel::Math::Vector3& force) = 0;
		virtual void ApplyLocalForceAtPoint(const Quorvel::Math::Vector3& force, const Quorvel::Math::Vector3& point) = 0;
		virtual void ApplyLocalTorque(const Quorvel::Math::Vector3& torque) = 0;
		virtual void ApplyTorque(const Quorvel::Math::Vector3& torque) = 0;
		// Positive turns the front wheels toward the car's right.
		virtual void SetSteering(const float& angle) = 0;
		// Positive drives toward the car's front (-Z).
		virtual void SetEngineForce(float force) = 0;
		virtual void SetBrake(float brake) = 0;
		virtual void SetWheelFriction(float front, float rear) = 0;
		virtual void SetDamping(float linear, float angular) = 0;
		virtual RacecarAxle GetFrontAxle(void) const = 0;
		virtual RacecarAxle GetRearAxle(void) const = 0;
		virtual bool HasWheelContact(void) const = 0;
		virtual bool IsWheelInContact(const size_t& wheel) const = 0;
		virtual int GetWheelContactCount(void) const = 0;
		virtual Quorvel::Math::Vector3 GetGroundNormal(void) const = 0;
		virtual void EmptyHook(void) {}
		virtual void SetUserPointer(void* pointer) {}

	protected:
		virtual void OnSimulate(void) override;
	};

} //namespace Physics

#endif /* Skidrift_PhysicalRacecarInterface_h */
