/*
 * Orbits a camera around a target point. Update turns the stick and triggers into changes of the
 * stored angle, height and distance, and clamps height and distance to the ranges given at
 * construction. It then places the eye on a circle around the target and hands it to the Camera
 * base through SetLookAt. All of the state sits in a private State behind a unique pointer.
 * SetOrbit writes its values unchecked, so the next Update clamps the height and distance but only
 * wraps the angle.
 */
#include "pyl/express/pyl_dome_camera.h"

#include "quorvel/math/qv_math.h"

#include <algorithm>
#include <cmath>

struct Pyrelith::Express::DomeCamera::State
{
	Quorvel::Math::Vector3 mTarget;
	float mMinimumHeight;
	float mMaximumHeight;
	float mMinimumDistance;
	float mMaximumDistance;
	// In radians around the vertical axis. Angle 0 puts the eye on the target's +z side.
	float mAngle;
	float mHeight;
	float mDistance;
};

Pyrelith::Express::DomeCamera::DomeCamera(float minimumHeight, float maximumHeight, float minimumDistance,
	float maximumDistance) :
	mState(new State{ Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f), minimumHeight, maximumHeight, minimumDistance, maximumDistance,
		0.0f, 0.5f * (minimumHeight + maximumHeight), 0.5f * (minimumDistance + maximumDistance) })
{
}

Pyrelith::Express::DomeCamera::~DomeCamera(void)
{
}

void Pyrelith::Express::DomeCamera::SetTarget(const Quorvel::Math::Vector3& target)
{
	mState->mTarget = target;
}

void Pyrelith::Express::DomeCamera::SetOrbit(float angle, float height, float distance)
{
	mState->mAngle = angle;
	mState->mHeight = height;
	mState->mDistance = distance;
}

float Pyrelith::Express::DomeCamera::GetAngle(void) const { return mState->mAngle; }
float Pyrelith::Express::DomeCamera::GetHeight(void) const { return mState->mHeight; }
float Pyrelith::Express::DomeCamera::GetDistance(void) const { return mState->mDistance; }

void Pyrelith::Express::DomeCamera::Update(const GamepadControllerInterface& gamepad, float deltaTime)
{
	State& state = *mState;
	// Full deflection of axis 0 turns π/2 per second, with no dead zone.
	state.mAngle += gamepad.GetAxis(0, 0.0f) * Quorvel::Math::Pi * 0.5f * deltaTime;
	// At most one wrap per update, which keeps a steadily turning angle inside ±2π. An angle set
	// beyond that by SetOrbit comes back one turn per update.
	if (state.mAngle > 2.0f * Quorvel::Math::Pi)
	{
		state.mAngle -= 2.0f * Quorvel::Math::Pi;
	}
	if (state.mAngle < -2.0f * Quorvel::Math::Pi)
	{
		state.mAngle += 2.0f * Quorvel::Math::Pi;
	}
	// The right trigger (5) raises and the left trigger (4) lowers, at 10 units per second at full
	// press. Because max is applied before min, the maximum wins if a minimum above the maximum
	// was given.
	state.mHeight = std::min(std::max(state.mHeight + 10.0f * (gamepad.GetAxis(5, 0.0f) - gamepad.GetAxis(4, 0.0f)) * deltaTime,
								 state.mMinimumHeight),
		state.mMaximumHeight);
	state.mDistance = std::min(std::max(state.mDistance + 10.0f * gamepad.GetAxis(3, 0.0f) * deltaTime,
								   state.mMinimumDistance),
		state.mMaximumDistance);

	// sin goes with x and cos with z. Angle 0 gives an eye at (0, height, distance) from the
	// target, and π/2 gives (distance, height, 0).
	const Quorvel::Math::Vector3 position = state.mTarget + Quorvel::Math::Vector3(std::sin(state.mAngle) * state.mDistance, state.mHeight, std::cos(state.mAngle) * state.mDistance);
	SetLookAt(state.mTarget, position, Quorvel::Math::Vector3(0.0f, 1.0f, 0.0f));
	// Called once the new pose is set, with its result unused. The scene reads the camera's
	// mWorldToView field directly.
	GetWorldToView();
}
