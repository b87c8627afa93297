#ifndef Skidrift_ChaseCamera_h
#define Skidrift_ChaseCamera_h

#include "pyl/pyl_camera.h"
#include "quorvel/math/qv_vector.h"

namespace Physics
{
	class PhysicalRacecarInterface;
}

// The race camera: behind the car's direction of travel (not its nose) and raised by a pitch angle, closing 9 %
// of the gap to its ideal place every fixed step. Angle and distance blend between a low-speed and a
// high-speed pair over a horizontal speed range.
class ChaseCamera : public Pyrelith::Camera
{
public:
	ChaseCamera(float pitchAngle, float distance);
	~ChaseCamera(void);

	// Angles in radians, distances in units, speeds in units per second.
	void SetSpeedBlend(float lowSpeedAngle, float lowSpeedDistance, float lowSpeed,
		float highSpeedAngle, float highSpeedDistance, float highSpeed);

	void Reset(const Physics::PhysicalRacecarInterface& racecar);
	// deltaTime is not used: the follow is a fixed share of the gap per call.
	void Update(const Physics::PhysicalRacecarInterface& racecar, float deltaTime);
	void ComputeView(Quorvel::Math::Vector3& target, Quorvel::Math::Vector3& eye,
		const Physics::PhysicalRacecarInterface& racecar) const;

	const Quorvel::Math::Vector3& GetTarget(void) const { return mTarget; }

private:
	Quorvel::Math::Vector3 mTarget;
	float mLowSpeedAngle;
	float mHighSpeedAngle;
	float mLowSpeedDistance;
	float mHighSpeedDistance;
	float mLowSpeed;
	float mHighSpeed;
};

#endif /* Skidrift_ChaseCamera_h */
