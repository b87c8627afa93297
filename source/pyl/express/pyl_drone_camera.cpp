/*
 * Flies a free camera with inertia. Each Update first toggles boost and look-at mode on button
 * presses. It then decays the velocity and both turn rates by the drag share, adds stick and
 * trigger input, and caps the speed. Finally it turns the forward vector by yaw then pitch, moves
 * mPosition and stores the new mForward in the Camera base. Values from SetMovement apply from the
 * next Update, and the getters expose the motion state built up so far.
 */
#include "pyl/express/pyl_drone_camera.h"
#include "pyl/implementation/pyl_express_vectors.h"

#include <algorithm>
#include <cmath>

using namespace pylImplementation::ExpressVectors;

struct Pyrelith::Express::DroneCamera::State
{
	Quorvel::Math::Vector3 mTarget = Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
	Quorvel::Math::Vector3 mVelocity = Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
	float mYawRate = 0.0f;
	float mPitchRate = 0.0f;
	float mSpeed = 250.0f;
	float mTurnRate = 7.853982f;
	float mDrag = 0.2f;
	float mBoost = 5.0f;
	bool mIsLookingAtTarget = false;
	// Boost starts on, so the defaults give an effective speed of 250 × 5 = 1250 units per second.
	bool mIsBoostOn = true;
};

Pyrelith::Express::DroneCamera::DroneCamera(void) :
	mState(new State())
{
	// mState already exists by this point, so the default target (the origin) is read here.
	SetLookAt(mState->mTarget, Quorvel::Math::Vector3(10.0f, 15.0f, 10.0f), Quorvel::Math::Vector3(0.0f, 1.0f, 0.0f));
}

Pyrelith::Express::DroneCamera::~DroneCamera(void)
{
}

void Pyrelith::Express::DroneCamera::SetTarget(const Quorvel::Math::Vector3& target)
{
	mState->mTarget = target;
}

void Pyrelith::Express::DroneCamera::SetMovement(float speed, float turnRate, float drag, float boost)
{
	mState->mSpeed = speed;
	mState->mTurnRate = turnRate;
	mState->mDrag = drag;
	mState->mBoost = boost;
}

const Quorvel::Math::Vector3& Pyrelith::Express::DroneCamera::GetVelocity(void) const { return mState->mVelocity; }
float Pyrelith::Express::DroneCamera::GetYawRate(void) const { return mState->mYawRate; }
float Pyrelith::Express::DroneCamera::GetPitchRate(void) const { return mState->mPitchRate; }
bool Pyrelith::Express::DroneCamera::IsBoostOn(void) const { return mState->mIsBoostOn; }
bool Pyrelith::Express::DroneCamera::IsLookingAtTarget(void) const { return mState->mIsLookingAtTarget; }

void Pyrelith::Express::DroneCamera::Update(const GamepadControllerInterface& gamepad, float deltaTime)
{
	using Quorvel::Math::Vector3;
	State& state = *mState;
	// IsButtonPressed is true only in the update in which the button goes down, so holding it
	// toggles once.
	if (true == gamepad.IsButtonPressed(3))
	{
		state.mIsBoostOn = !state.mIsBoostOn;
	}
	if (true == gamepad.IsButtonPressed(2))
	{
		state.mIsLookingAtTarget = !state.mIsLookingAtTarget;
	}

	// Boost scales both the thrust added below and the speed cap.
	const float speed = (true == state.mIsBoostOn) ? state.mSpeed * state.mBoost : state.mSpeed;
	// Drag takes a fixed share per update, not per second. With drag 0.2 a velocity of 100 becomes
	// 80 each update, so the decay per second grows with the frame rate.
	state.mVelocity -= state.mVelocity * state.mDrag;
	state.mYawRate -= state.mYawRate * state.mDrag;
	state.mPitchRate -= state.mPitchRate * state.mDrag;

	const Vector3 forward = mForward;
	// Forward's horizontal part is left unnormalised, so forward thrust weakens as the view
	// pitches. Looking straight down gives none.
	const Vector3 levelForward(forward.x, 0.0f, forward.z);
	// The horizontal perpendicular of forward, normalised.
	const Vector3 right = NormalizedOrZero(Vector3(-forward.z, 0.0f, forward.x));

	// Every axis uses a 0.25 dead zone.
	const float a0 = gamepad.GetAxis(0, 0.25f);
	const float a1 = gamepad.GetAxis(1, 0.25f);
	const float a2 = gamepad.GetAxis(2, 0.25f);
	const float a3 = gamepad.GetAxis(3, 0.25f);
	const float a4 = gamepad.GetAxis(4, 0.25f);
	const float a5 = gamepad.GetAxis(5, 0.25f);
	// The sticks are squared with their sign kept, so half deflection gives a quarter of the
	// thrust. The triggers stay linear: the right one climbs and the left one sinks.
	state.mVelocity += right * (speed * a0 * std::fabs(a0) * deltaTime) +
		Vector3(0.0f, 1.0f, 0.0f) * (speed * (a5 - a4) * deltaTime) +
		levelForward * (speed * a1 * std::fabs(a1) * deltaTime);
	const float velocityLength = state.mVelocity.Magnitude();
	// Caps the magnitude at the current speed and keeps the direction. For example, 1500 against a
	// boosted cap of 1250 is scaled by 1250/1500.
	if (velocityLength > speed)
	{
		state.mVelocity = state.mVelocity * (speed / velocityLength);
	}

	//Capped from above only; turning the other way may build up to several times the turn rate.
	state.mYawRate = std::min(state.mYawRate + a2 * std::fabs(a2) * state.mTurnRate, state.mTurnRate);
	// The rate increase is added per update and not scaled by deltaTime. From rest, full
	// deflection reaches the turn rate at once.
	state.mPitchRate = std::min(state.mPitchRate + a3 * std::fabs(a3) * state.mTurnRate, state.mTurnRate);

	// Yaw about the vertical first, then pitch about the right axis computed before this turn.
	Vector3 newForward = TurnAboutVertical(forward, deltaTime * state.mYawRate);
	newForward = RotateAboutAxis(newForward, right, deltaTime * state.mPitchRate);
	newForward = NormalizedOrZero(newForward);

	// Moves by the capped velocity.
	mPosition += state.mVelocity * deltaTime;
	if (true == state.mIsLookingAtTarget)
	{
		// Look-at mode replaces the turned direction for this update. The yaw and pitch rates
		// still build up and decay underneath.
		newForward = NormalizedOrZero(state.mTarget - mPosition);
	}
	mForward = newForward;
	// Result unused, as in the other cameras.
	GetWorldToView();
}
