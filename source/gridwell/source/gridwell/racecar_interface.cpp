/*
 * Implements the car state and wheel geometry shared by every car. Subclasses supply OnSimulate
 * and move mTransform and the velocities. UpdateWheels then derives wheel spin from the forward
 * speed and front steering from the owned controller. The wheel queries build each wheel's world
 * position, contact point and full transform from the shared front and rear offsets, mirrored in X
 * for the left-hand wheels. When no controller is owned, the static neutral controllers below
 * stand in, so GetController never yields null.
 */
#include "gridwell/racecar_interface.h"
#include "gridwell/null_racecar_controller.h"
#include "quorvel/core/qv_error.h"

#include <cmath>

namespace
{
	// These are default-constructed at namespace scope and shared by every car without its own
	// controller. One serves the non-const accessor and one the const accessor.
	Gridwell::NullRacecarController theNullController;
	Gridwell::NullRacecarController theConstNullController;
}

// Both radii default to 1. The maximum steering angle defaults to about 45 degrees, expressed in
// radians. All spin and steer angles start at 0.
Gridwell::RacecarInterface::RacecarInterface(const Quorvel::Math::Vector3& startPosition) :
	mTransform(Quorvel::Math::Matrix4::CreateTranslation(startPosition)),
	mVelocity(0.0f, 0.0f, 0.0f),
	mAngularVelocity(0.0f, 0.0f, 0.0f),
	mFrontWheelOffset(0.0f, 0.0f, 0.0f),
	mRearWheelOffset(0.0f, 0.0f, 0.0f),
	mFrontWheelRadius(1.0f),
	mRearWheelRadius(1.0f),
	mMaximumSteeringAngle(0.7853982f),
	mWheelAngles{ { 0.0f, 0.0f }, { 0.0f, 0.0f }, { 0.0f, 0.0f }, { 0.0f, 0.0f } }
{
}

Gridwell::RacecarInterface::~RacecarInterface(void)
{
}

void Gridwell::RacecarInterface::SetTransform(const Quorvel::Math::Matrix4& transform)
{
	mTransform = transform;
}

void Gridwell::RacecarInterface::SetPosition(const Quorvel::Math::Vector3& position)
{
	mTransform.SetPosition(position);
}

void Gridwell::RacecarInterface::SetVelocity(const Quorvel::Math::Vector3& velocity)
{
	mVelocity = velocity;
}

void Gridwell::RacecarInterface::SetAngularVelocity(const Quorvel::Math::Vector3& angularVelocity)
{
	mAngularVelocity = angularVelocity;
}

//--------------------------------------------------------------------------------------------------------------------//

void Gridwell::RacecarInterface::SetWheelPositions(const Quorvel::Math::Vector3& front, const Quorvel::Math::Vector3& rear)
{
	mFrontWheelOffset = front;
	mRearWheelOffset = rear;
}

void Gridwell::RacecarInterface::SetWheelRadius(float front, float rear)
{
	// A front radius at or below 0.00001 is flagged as an error. A rear value at or below 0, such
	// as 0 or -1, reuses the front radius.
	qv_error_if(front <= 0.00001f, "Error: Expected frontWheelRadius to be greater than 0.0f");
	mFrontWheelRadius = front;
	mRearWheelRadius = (rear > 0.0f) ? rear : front;
}

float Gridwell::RacecarInterface::GetWheelRadius(size_t wheelIndex) const
{
	return (wheelIndex < 2) ? mFrontWheelRadius : mRearWheelRadius;
}

Quorvel::Math::Vector3 Gridwell::RacecarInterface::GetWheelOffset(size_t wheelIndex) const
{
	Quorvel::Math::Vector3 offset = (wheelIndex < 2) ? mFrontWheelOffset : mRearWheelOffset;
	// Even indices 0 and 2 are the left wheels. With a front offset of (1, 0, -2), wheel 0 gets
	// (-1, 0, -2) and wheel 1 keeps (1, 0, -2).
	if (0 == wheelIndex % 2)
	{
		offset.x = -offset.x;
	}
	return offset;
}

Quorvel::Math::Vector3 Gridwell::RacecarInterface::GetWheelPosition(size_t wheelIndex) const
{
	return mTransform.TransformCoordinate(GetWheelOffset(wheelIndex));
}

Quorvel::Math::Vector3 Gridwell::RacecarInterface::GetWheelContactPoint(size_t wheelIndex) const
{
	// Basis 1 is the car's up axis. Any scale in the transform also scales the distance from the
	// wheel's centre to its contact point.
	return GetWheelPosition(wheelIndex) - mTransform.GetBasis(1) * GetWheelRadius(wheelIndex);
}

Quorvel::Math::Matrix4 Gridwell::RacecarInterface::GetWheelTransform(size_t wheelIndex) const
{
	const WheelAngles& angles = mWheelAngles[wheelIndex];

	// The spin is a rotation about the X axis, which is the axle, in the Y-Z plane.
	const float spinCos = std::cos(angles.mSpin);
	const float spinSin = std::sin(angles.mSpin);
	const Quorvel::Math::Matrix4 spin(
		1.0f, 0.0f, 0.0f, 0.0f,
		0.0f, spinCos, -spinSin, 0.0f,
		0.0f, spinSin, spinCos, 0.0f,
		0.0f, 0.0f, 0.0f, 1.0f);

	Quorvel::Math::Vector3 up = mTransform.GetBasis(1);
	const float upLength = up.Magnitude();
	// The steer matrix is a rotation by the steer angle about the car's up axis. The axis is
	// normalized so that a scaled transform does not distort the rotation.
	up = (upLength <= 0.00001f) ? Quorvel::Math::Vector3() : up / upLength;
	const float c = std::cos(angles.mSteer);
	const float n = std::sin(angles.mSteer);
	const float t = 1.0f - c;
	const Quorvel::Math::Matrix4 steer(
		c + up.x * up.x * t, up.x * up.y * t - up.z * n, up.x * up.z * t + up.y * n, 0.0f,
		up.y * up.x * t + up.z * n, c + up.y * up.y * t, up.y * up.z * t - up.x * n, 0.0f,
		up.z * up.x * t - up.y * n, up.z * up.y * t + up.x * n, c + up.z * up.z * t, 0.0f,
		0.0f, 0.0f, 0.0f, 1.0f);

	const Quorvel::Math::Matrix4 offset = Quorvel::Math::Matrix4::CreateTranslation(GetWheelOffset(wheelIndex));
	// This composes spin, steer, the wheel offset and then the car, matching the order documented
	// for this method.
	return spin * steer * offset * mTransform;
}

//--------------------------------------------------------------------------------------------------------------------//

void Gridwell::RacecarInterface::UpdateWheels(void)
{
	qv_error_if(mFrontWheelRadius < 0.001f || mRearWheelRadius < 0.001f,
		"Error: The wheel radius is not set. Call SetWheelRadius().");

	const Quorvel::Math::Vector3 z = mTransform.GetBasis(2);
	// Forward is -Z, so this is -(z dot velocity): driving along -Z gives a positive speed and
	// spins the wheels forward.
	const float forwardSpeed = ((-z.y) * mVelocity.y - z.x * mVelocity.x) - z.z * mVelocity.z;
	// Dividing by the radius turns distance into radians, and 0.01 is the step length. At 10 m/s
	// with a radius of 0.5, each step adds 0.2 radians.
	const float frontStep = forwardSpeed / mFrontWheelRadius * 0.01f;
	const float rearStep = forwardSpeed / mRearWheelRadius * 0.01f;
	AddWheelSpin(frontStep, rearStep);

	// The controller's -1..+1 steering scales the maximum angle. Only the front pair is set, and
	// the rear steer keeps its last value.
	SetSteeringAngle(GetController().GetSteering() * mMaximumSteeringAngle);
}

void Gridwell::RacecarInterface::AddWheelSpin(float all)
{
	AddWheelSpin(all, all, all, all);
}

void Gridwell::RacecarInterface::AddWheelSpin(float front, float rear)
{
	AddWheelSpin(front, front, rear, rear);
}

void Gridwell::RacecarInterface::AddWheelSpin(float wheel0, float wheel1, float wheel2, float wheel3)
{
	mWheelAngles[0].mSpin += wheel0;
	mWheelAngles[1].mSpin += wheel1;
	mWheelAngles[2].mSpin += wheel2;
	mWheelAngles[3].mSpin += wheel3;
}

void Gridwell::RacecarInterface::SetSteeringAngle(float angle)
{
	// The rear wheels 2 and 3 keep whatever steer SetSteeringAngles last gave them.
	mWheelAngles[0].mSteer = angle;
	mWheelAngles[1].mSteer = angle;
}

void Gridwell::RacecarInterface::SetSteeringAngles(float front, float rear)
{
	mWheelAngles[0].mSteer = front;
	mWheelAngles[1].mSteer = front;
	mWheelAngles[2].mSteer = -rear;
	mWheelAngles[3].mSteer = -rear;
}

//--------------------------------------------------------------------------------------------------------------------//

Gridwell::RacecarControllerInterface& Gridwell::RacecarInterface::GetController(void)
{
	// This falls back to the shared neutral controller, so callers can read and update without a
	// null check.
	return (nullptr == mController) ? static_cast<RacecarControllerInterface&>(theNullController) : *mController;
}

const Gridwell::RacecarControllerInterface& Gridwell::RacecarInterface::GetController(void) const
{
	return (nullptr == mController) ? static_cast<const RacecarControllerInterface&>(theConstNullController) : *mController;
}

void Gridwell::RacecarInterface::SwapController(std::unique_ptr<RacecarControllerInterface>& controller)
{
	// After the swap, the caller's pointer holds the previous controller, or is empty if there was
	// none.
	mController.swap(controller);
}
