/*
 * Moves a camera directly from gamepad axes, keys and the mouse, with no inertia. Update works out
 * the new position from the forward vector held at the start of the call. It then turns the
 * forward vector by stick and keys, may reset it to +z, and applies mouse look. Both values go
 * back into the Camera base at the end. Mouse look measures pointer movement from
 * mLastMousePosition, and each look step sets that to the screen centre. SetLastMousePosition lets
 * a caller set this reference beforehand.
 */
#include "pyl/express/pyl_flying_camera.h"
#include "pyl/implementation/pyl_express_vectors.h"

#include "quorvel/application/qv_key.h"
#include "quorvel/game/qv_game_input.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/math/qv_math.h"

#include <algorithm>
#include <cmath>

using namespace pylImplementation::ExpressVectors;

namespace
{
	const float kDegreesToRadians = Quorvel::Math::Pi / 180.0f;

	// Keeps stick plus key within full input. A stick at 0.8 with D held gives 1, not 1.8.
	float Clamped(float value)
	{
		return std::min(std::max(value, -1.0f), 1.0f);
	}

	// Gives 1 for the positive key alone, −1 for the negative key alone, and 0 for both keys or
	// neither.
	float KeyInput(Quorvel::Application::Key positive, Quorvel::Application::Key negative)
	{
		namespace Input = Quorvel::Game::Input;
		return ((true == Input::IsKeyDown(positive)) ? 1.0f : 0.0f) - ((true == Input::IsKeyDown(negative)) ? 1.0f : 0.0f);
	}
}

struct Pyrelith::Express::FlyingCamera::State
{
	Quorvel::Math::Vector2 mLastMousePosition = Quorvel::Math::Vector2(0.0f, 0.0f);
	float mSpeed = 50.0f;
	bool mIsRecentering = true;
	bool mIsMouseLookAlways = false;
};

Pyrelith::Express::FlyingCamera::FlyingCamera(void) :
	mState(new State())
{
}

Pyrelith::Express::FlyingCamera::~FlyingCamera(void)
{
}

void Pyrelith::Express::FlyingCamera::SetSpeed(float speed) { mState->mSpeed = speed; }
void Pyrelith::Express::FlyingCamera::SetLastMousePosition(const Quorvel::Math::Vector2& position) { mState->mLastMousePosition = position; }
void Pyrelith::Express::FlyingCamera::SetMouseRecentering(bool isRecentering) { mState->mIsRecentering = isRecentering; }
void Pyrelith::Express::FlyingCamera::SetMouseLookAlways(bool isAlways) { mState->mIsMouseLookAlways = isAlways; }
const Quorvel::Math::Vector2& Pyrelith::Express::FlyingCamera::GetLastMousePosition(void) const { return mState->mLastMousePosition; }

void Pyrelith::Express::FlyingCamera::Update(const GamepadControllerInterface& gamepad, float deltaTime)
{
	using Quorvel::Math::Vector2;
	using Quorvel::Math::Vector3;
	namespace Input = Quorvel::Game::Input;
	using namespace Quorvel::Application;
	State& state = *mState;

	Vector3 forward = NormalizedOrZero(mForward);
	// No dead zone here, unlike the drone camera.
	const float moveX = Clamped(gamepad.GetAxis(0, 0.0f) + KeyInput(KeyD, KeyA));
	const float moveY = Clamped(gamepad.GetAxis(1, 0.0f) + KeyInput(KeyW, KeyS));
	// Horizontal perpendicular of forward, not normalised. Its length equals forward's horizontal
	// length, so sideways movement slows as the view tilts toward vertical.
	const Vector3 right(-forward.z, 0.0f, forward.x);
	// Uses the forward vector from before this update's turns.
	Vector3 position = mPosition + right * (moveX * deltaTime * state.mSpeed) + forward * (moveY * deltaTime * state.mSpeed);

	const float turnX = Clamped(gamepad.GetAxis(2, 0.0f) + KeyInput(KeyL, KeyJ));
	const float turnY = Clamped(gamepad.GetAxis(3, 0.0f) + KeyInput(KeyI, KeyK));
	// Full input turns π radians per second: pitch about the normalised right axis, then yaw.
	forward = NormalizedOrZero(RotateAboutAxis(forward, NormalizedOrZero(right), turnY * deltaTime * Quorvel::Math::Pi));
	forward = NormalizedOrZero(TurnAboutVertical(forward, turnX * deltaTime * Quorvel::Math::Pi));

	// The reset happens before mouse look, so mouse movement in the same update still turns the
	// view away from +z.
	if ((true == Input::IsKeyDown(Alt) && true == Input::IsKeyDown(KeyR)) || true == gamepad.IsButtonPressed(7))
	{
		forward = Vector3(0.0f, 0.0f, 1.0f);
	}

	const bool isLookHeld = true == Input::IsKeyDown(Mouse3) || true == Input::IsKeyDown(Space);
	if (true == isLookHeld || true == state.mIsMouseLookAlways)
	{
		bool isReferenceSet = false;
		// In the update the look key goes down, the view does not turn; only the reference is
		// reset. That way the jump from wherever the pointer was does not spin the camera.
		if (true == Input::IsKeyPressed(Mouse3) || true == Input::IsKeyPressed(Space))
		{
			isReferenceSet = true;
		}
		else
		{
			// Pointer movement since the last reference.
			const Vector2 movement = Input::GetMousePosition() - state.mLastMousePosition;
			if (0.0f != movement.x || 0.0f != movement.y)
			{
				const Vector3 side = NormalizedOrZero(Vector3(forward.z, forward.y, -forward.x));
				// 0.45 degrees per pixel, so a 100-pixel sweep turns 45 degrees.
				forward = TurnAboutVertical(forward, movement.x * 0.45f * kDegreesToRadians);
				forward = NormalizedOrZero(RotateAboutAxis(forward, side, movement.y * 0.45f * kDegreesToRadians));
				isReferenceSet = true;
			}
		}
		// A reference is set only when look began or the pointer moved, so a still mouse leaves it
		// where it was.
		if (true == isReferenceSet)
		{
			const Vector2 center = Quorvel::Graphics::ScreenCenter();
			if (true == state.mIsRecentering)
			{
				// Moves the real pointer to the centre so the next update measures from the
				// centre.
				Input::SetMousePosition(static_cast<int>(center.x), static_cast<int>(center.y));
			}
			state.mLastMousePosition = center;
		}
	}

	// Both values are stored only here, so everything above works on local copies.
	mForward = forward;
	mPosition = position;
	GetWorldToView();
}
