/*
 * Places a camera behind and above a racecar along its horizontal velocity and eases it toward
 * that place. ComputeView derives the ideal eye and look-at target from the car's transform, speed
 * and the two angle and distance pairs. Reset snaps to that view, while Update moves the stored
 * target and the camera's current position a fixed share toward it. With only the constructor,
 * both pairs are equal and both speeds are -1, so every speed takes the high-speed pair.
 */
#include "renderer/chase_camera.h"

#include "physics/physical_racecar_interface.h"
#include "quorvel/math/qv_math.h"

#include <cmath>

namespace
{
	struct ChaseCameraSettings
	{
		float mFollowFactor;
	};
	const ChaseCameraSettings kChaseCameraSettings = { 0.09f };

	const float kTargetShare = 0.3f;
	const float kRadiansToDegrees = 180.0f / Quorvel::Math::Pi;
	const Quorvel::Math::Vector3 kUp(0.0f, 1.0f, 0.0f);
}

ChaseCamera::ChaseCamera(float pitchAngle, float distance) :
	Pyrelith::Camera(),
	mTarget(0.0f, 0.0f, 0.0f),
	mLowSpeedAngle(pitchAngle),
	mHighSpeedAngle(pitchAngle),
	mLowSpeedDistance(distance),
	mHighSpeedDistance(distance),
	mLowSpeed(-1.0f),
	mHighSpeed(-1.0f)
{
}

ChaseCamera::~ChaseCamera(void)
{
}

void ChaseCamera::SetSpeedBlend(float lowSpeedAngle, float lowSpeedDistance, float lowSpeed,
	float highSpeedAngle, float highSpeedDistance, float highSpeed)
{
	mLowSpeedAngle = lowSpeedAngle;
	mLowSpeedDistance = lowSpeedDistance;
	mLowSpeed = lowSpeed;
	mHighSpeedAngle = highSpeedAngle;
	mHighSpeedDistance = highSpeedDistance;
	mHighSpeed = highSpeed;
}

void ChaseCamera::ComputeView(Quorvel::Math::Vector3& target, Quorvel::Math::Vector3& eye,
	const Physics::PhysicalRacecarInterface& racecar) const
{
	const Quorvel::Math::Matrix4& transform = racecar.GetTransform();
	const Quorvel::Math::Vector3& velocity = racecar.GetVelocity();
	Quorvel::Math::Vector3 direction(velocity.x, 0.0f, velocity.z);
	// Only the horizontal speed counts, so climbing or falling does not change the blend.
	const float speed = std::sqrt(direction.x * direction.x + direction.z * direction.z);
	if (speed > 0.00001f)
	{
		direction = direction / speed;
	}
	// Below 0.001 the velocity direction is discarded for the negated transform elements 8 to 10,
	// one of the car's own axes, so a car at rest still gets a direction.
	if (speed < 0.001f)
	{
		direction = Quorvel::Math::Vector3(-transform[8], -transform[9], -transform[10]);
	}

	float angle = mHighSpeedAngle;
	float distance = mHighSpeedDistance;
	// Example: speeds 10 and 30, speed 15 give blend 0.25. Angles 0.2 and 0.6 rad give 0.3 rad,
	// and distances 4 and 8 give 5. Above the high speed, or when the high speed is not above the
	// low speed, the high pair is used.
	if (speed < mLowSpeed)
	{
		angle = mLowSpeedAngle;
		distance = mLowSpeedDistance;
	}
	else if (speed <= mHighSpeed && mHighSpeed > mLowSpeed)
	{
		const float blend = (speed - mLowSpeed) / (mHighSpeed - mLowSpeed);
		// The degree round trip is linear, so the result equals a plain lerp in radians up to
		// rounding.
		const float lowDegrees = mLowSpeedAngle * kRadiansToDegrees;
		const float highDegrees = mHighSpeedAngle * kRadiansToDegrees;
		angle = (lowDegrees + (highDegrees - lowDegrees) * blend) / kRadiansToDegrees;
		distance = mLowSpeedDistance + (mHighSpeedDistance - mLowSpeedDistance) * blend;
	}

	const Quorvel::Math::Vector3 position = transform.GetPosition();
	const float cosine = std::cos(angle);
	const float sine = std::sin(angle);
	// With angle 0.3 and distance 5 the eye sits about 4.78 behind and 1.48 above the car.
	eye = position - direction * (cosine * distance) + kUp * (sine * distance);
	// With the same values the target lies about 0.44 ahead and 1.43 above the car position.
	target = position + direction * (sine * kTargetShare * distance) + kUp * (cosine * kTargetShare * distance);
}

void ChaseCamera::Reset(const Physics::PhysicalRacecarInterface& racecar)
{
	Quorvel::Math::Vector3 eye;
	ComputeView(mTarget, eye, racecar);
	SetLookAt(mTarget, eye, kUp);
	GetWorldToView();
}

void ChaseCamera::Update(const Physics::PhysicalRacecarInterface& racecar, float deltaTime)
{
	(void)deltaTime;
	Quorvel::Math::Vector3 idealTarget;
	Quorvel::Math::Vector3 idealEye;
	ComputeView(idealTarget, idealEye, racecar);
	const float follow = kChaseCameraSettings.mFollowFactor;
	// The 0.09 share closes 9 % of the gap per call, so 0.91^n of it remains after n calls. How
	// fast that looks therefore depends on how often Update is called.
	mTarget = mTarget + (idealTarget - mTarget) * follow;
	// The eye eases from the camera's current position held by the base camera, which the previous
	// SetLookAt left there.
	const Quorvel::Math::Vector3 eye = mPosition + (idealEye - mPosition) * follow;
	SetLookAt(mTarget, eye, kUp);
	GetWorldToView();
}
