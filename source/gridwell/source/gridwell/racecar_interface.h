#ifndef Gridwell_RacecarInterface_h
#define Gridwell_RacecarInterface_h

#include "gridwell/racecar_controller_interface.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstddef>
#include <memory>

namespace Gridwell
{

	// The abstract car: transform, velocities, wheel geometry and angles, and the controller it owns. Forward is
	// the car's -Z, up +Y, right +X. Wheels are numbered 0 front left, 1 front right, 2 rear left, 3 rear right;
	// the right-hand wheels sit at the stored offsets, the left-hand ones mirrored in X.
	class RacecarInterface
	{
	public:
		explicit RacecarInterface(const Quorvel::Math::Vector3& startPosition);
		// Deletes the owned controller.
		virtual ~RacecarInterface(void) = 0;

		RacecarInterface(const RacecarInterface&) = delete;
		RacecarInterface& operator=(const RacecarInterface&) = delete;

		virtual void SetTransform(const Quorvel::Math::Matrix4& transform);
		// The translation only.
		virtual void SetPosition(const Quorvel::Math::Vector3& position);
		virtual void SetVelocity(const Quorvel::Math::Vector3& velocity);
		virtual void SetAngularVelocity(const Quorvel::Math::Vector3& angularVelocity);

		void Simulate(void) { OnSimulate(); }

		const Quorvel::Math::Matrix4& GetTransform(void) const { return mTransform; }
		Quorvel::Math::Vector3 GetPosition(void) const { return mTransform.GetPosition(); }
		const Quorvel::Math::Vector3& GetVelocity(void) const { return mVelocity; }
		const Quorvel::Math::Vector3& GetAngularVelocity(void) const { return mAngularVelocity; }

		// Offsets of the right-hand wheels in the car's frame.
		void SetWheelPositions(const Quorvel::Math::Vector3& front, const Quorvel::Math::Vector3& rear);
		// A rear radius not above 0 takes the front one.
		void SetWheelRadius(float front, float rear);
		float GetWheelRadius(size_t wheelIndex) const;
		Quorvel::Math::Vector3 GetWheelOffset(size_t wheelIndex) const;
		// World position of the wheel's centre.
		Quorvel::Math::Vector3 GetWheelPosition(size_t wheelIndex) const;
		// The bottom of the wheel, along the car's down direction.
		Quorvel::Math::Vector3 GetWheelContactPoint(size_t wheelIndex) const;
		// Spin about the axle, then steering, then the wheel's offset, then the car.
		Quorvel::Math::Matrix4 GetWheelTransform(size_t wheelIndex) const;

		float GetMaximumSteeringAngle(void) const { return mMaximumSteeringAngle; }
		void SetMaximumSteeringAngle(float angle) { mMaximumSteeringAngle = angle; }
		float GetWheelSpin(size_t wheelIndex) const { return mWheelAngles[wheelIndex].mSpin; }
		float GetWheelSteer(size_t wheelIndex) const { return mWheelAngles[wheelIndex].mSteer; }

		// Once per fixed step of 0.01 s: spins the wheels by the forward speed and steers the front pair from the
		// controller.
		void UpdateWheels(void);
		void AddWheelSpin(float all);
		void AddWheelSpin(float front, float rear);
		void AddWheelSpin(float wheel0, float wheel1, float wheel2, float wheel3);
		void SetSteeringAngle(float angle);
		// The rear wheels turn against the front ones.
		void SetSteeringAngles(float front, float rear);

		// Without an own controller, a shared neutral one stands in (a separate one for the const form).
		RacecarControllerInterface& GetController(void);
		const RacecarControllerInterface& GetController(void) const;
		// The car takes the caller's controller; the caller receives the old one (or none) to dispose of.
		void SwapController(std::unique_ptr<RacecarControllerInterface>& controller);

	protected:
		virtual void OnSimulate(void) = 0;

		Quorvel::Math::Matrix4 mTransform;
		Quorvel::Math::Vector3 mVelocity;
		Quorvel::Math::Vector3 mAngularVelocity;

	private:
		struct WheelAngles
		{
			float mSpin;
			float mSteer;
		};

		Quorvel::Math::Vector3 mFrontWheelOffset;
		Quorvel::Math::Vector3 mRearWheelOffset;
		float mFrontWheelRadius;
		float mRearWheelRadius;
		float mMaximumSteeringAngle;
		WheelAngles mWheelAngles[4];
		std::unique_ptr<RacecarControllerInterface> mController;
	};

} //namespace Gridwell

#endif /* Gridwell_RacecarInterface_h */
