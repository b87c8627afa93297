/*
 * Holds the shared camera wobble. Shake or ShakeByAmount start it; each frame Update shrinks the
 * remaining time and rebuilds the rotation. Reset returns to a default matrix with -1 for
 * duration, remaining time and amount.
 */
#include "core/camera_shake.h"

#include "quorvel/math/qv_math.h"
#include "quorvel/math/qv_random_numbers.h"

#include <cmath>

CameraShake theCameraShake;

namespace
{
	const float kShakeAmounts[3] = { 0.333f, 0.666f, 1.0f };
	const float kMinimumAmount = 0.001f;
	const float kMaximumDegrees = 1.5f;
	const float kDegreesToRadians = Quorvel::Math::Pi / 180.0f;
}

CameraShake::CameraShake(void) :
	mTransform(),
	mDuration(-1.0f),
	mRemaining(-1.0f),
	mAmount(-1.0f)
{
}

void CameraShake::Reset(void)
{
	mTransform = Quorvel::Math::Matrix4();
	mDuration = -1.0f;
	mRemaining = -1.0f;
	mAmount = -1.0f;
}

void CameraShake::Shake(const uint32_t& level, float duration)
{
	if (level < 1 || level > 3)
	{
		Reset();
		return;
	}
	// Level 2 maps to amount 0.666; a level outside 1 to 3 resets instead of shaking.
	ShakeByAmount(kShakeAmounts[level - 1], duration);
}

void CameraShake::ShakeByAmount(float amount, float duration)
{
	if (amount <= kMinimumAmount)
	{
		Reset();
		return;
	}
	Start(amount, duration);
}

void CameraShake::Start(float amount, float duration)
{
	mAmount = amount;
	// Example: amount 1 with a negative duration gives 0.4 s; amount 0.333 gives about 0.267 s.
	mDuration = (duration < 0.0f) ? 0.2f + amount * 0.2f : duration;
	mRemaining = mDuration;
}

void CameraShake::Update(float deltaTime)
{
	mRemaining -= deltaTime;
	// After Reset the remaining time is -1, so later updates keep resetting and the transform
	// stays default.
	if (mRemaining <= 0.0f)
	{
		Reset();
		return;
	}

	// Example: duration 0.4 s with 0.2 s left and amount 1 give a limit of 0.75 degrees each way.
	const float limit = mRemaining / mDuration * mAmount * kMaximumDegrees;
	const float yaw = Quorvel::Math::RandomFloat(-limit, limit) * kDegreesToRadians;
	const float pitch = Quorvel::Math::RandomFloat(-limit, limit) * kDegreesToRadians;
	const float cosYaw = std::cos(yaw);
	const float sinYaw = std::sin(yaw);
	const float cosPitch = std::cos(pitch);
	const float sinPitch = std::sin(pitch);
	mTransform = Quorvel::Math::Matrix4(cosYaw, 0.0f, sinYaw, 0.0f,
		sinYaw * sinPitch, cosPitch, -cosYaw * sinPitch, 0.0f,
		-sinYaw * cosPitch, sinPitch, cosYaw * cosPitch, 0.0f,
		0.0f, 0.0f, 0.0f, 1.0f);
}
