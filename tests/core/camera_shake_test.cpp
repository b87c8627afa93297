/*
 * Tests CameraShake. Levels 1 to 3 set an amount and a default duration, and any other level
 * clears both. Update turns the remaining time into a pure rotation whose yaw and pitch shrink
 * with that time and which returns to identity once the time runs out. ReadAngles takes yaw and
 * pitch back from matrix entries, and ExpectRotationWithoutTranslation checks that each transform
 * stays orthonormal with no translation.
 */
#include "core/camera_shake.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
	// The yaw a and pitch b back from the transform's rows (cos a, 0, sin a) and (.., cos b, ..).
	void ReadAngles(const Quorvel::Math::Matrix4& transform, float& yawDegrees, float& pitchDegrees)
	{
		// atan2 of the sine entry over the cosine entry gives the angle in radians, and 180/π
		// converts it to degrees.
		yawDegrees = std::atan2(transform[2], transform[0]) * 180.0f / 3.1415927f;
		pitchDegrees = std::atan2(transform[9], transform[5]) * 180.0f / 3.1415927f;
	}

	void ExpectRotationWithoutTranslation(const Quorvel::Math::Matrix4& transform)
	{
		// Each basis row must have unit length and a zero scalar product with the next row in
		// turn, and its fourth entry must be 0.
		for (size_t row = 0; row < 3; ++row)
		{
			const Quorvel::Math::Vector3 axis = transform.GetBasis(row);
			EXPECT_NEAR(1.0f, axis.Magnitude(), 1e-5f) << row;
			EXPECT_NEAR(0.0f, axis * transform.GetBasis((row + 1) % 3), 1e-5f) << row;
			EXPECT_FLOAT_EQ(0.0f, transform[4 * row + 3]);
		}
		EXPECT_EQ(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f), transform.GetPosition());
		EXPECT_FLOAT_EQ(1.0f, transform[15]);
	}
}

TEST(CameraShakeTest, LevelsSetAmountAndDefaultDuration)
{
	CameraShake shake;
	// -1 means no shake is running.
	EXPECT_FLOAT_EQ(-1.0f, shake.GetRemaining());
	struct Case
	{
		uint32_t level;
		float duration;
		float amount;
		float expectedDuration;
	};
	// The defaults fit 0.2 + 0.2 × amount: level 1 gives 0.2 + 0.0666 = 0.2666 and level 3 gives
	// 0.4. An explicit duration wins, and levels 0 and 4 give -1 for both amount and duration even
	// when a duration is passed.
	const Case cases[] = {
		{ 1, -1.0f, 0.333f, 0.2666f },
		{ 2, -1.0f, 0.666f, 0.3332f },
		{ 3, -1.0f, 1.0f, 0.4f },
		{ 3, 0.5f, 1.0f, 0.5f },
		{ 0, 1.0f, -1.0f, -1.0f },
		{ 4, 1.0f, -1.0f, -1.0f },
	};
	for (const Case& test : cases)
	{
		// Each case starts from a running shake, so out-of-range levels have to clear it, not just
		// leave it as it was.
		shake.Shake(2, 1.0f);
		shake.Shake(test.level, test.duration);
		EXPECT_FLOAT_EQ(test.amount, shake.GetAmount()) << test.level;
		EXPECT_NEAR(test.expectedDuration, shake.GetDuration(), 1e-6f) << test.level;
		EXPECT_NEAR(test.expectedDuration, shake.GetRemaining(), 1e-6f) << test.level;
	}
	shake.ShakeByAmount(0.001f, 1.0f);
	EXPECT_FLOAT_EQ(-1.0f, shake.GetAmount());
	shake.ShakeByAmount(0.5f, -1.0f);
	// The same default rule holds here: 0.2 + 0.2 × 0.5 = 0.3.
	EXPECT_FLOAT_EQ(0.3f, shake.GetDuration());
}

TEST(CameraShakeTest, TheWobbleShrinksWithTheRemainingTimeAndEndsAtRest)
{
	CameraShake shake;
	shake.Shake(3, -1.0f);
	// After 0.2 of 0.4 s at level 3 every angle is within 0.75 degrees.
	shake.Update(0.2f);
	float largest = 0.0f;
	for (int frame = 0; frame < 200; ++frame)
	{
		// Resetting to 0.4 and stepping 0.2 leaves 0.2 remaining every frame, so the bound is 1.5
		// × 0.2 / 0.4 = 0.75 degrees, the same formula as the decay check below.
		shake.Shake(3, 0.4f);
		shake.Update(0.2f);
		float yaw = 0.0f;
		float pitch = 0.0f;
		ReadAngles(shake.GetTransform(), yaw, pitch);
		EXPECT_LE(std::fabs(yaw), 0.75f + 1e-4f);
		EXPECT_LE(std::fabs(pitch), 0.75f + 1e-4f);
		largest = std::fmax(largest, std::fmax(std::fabs(yaw), std::fabs(pitch)));
		ExpectRotationWithoutTranslation(shake.GetTransform());
	}
	// The limit is reached, not just respected.
	EXPECT_GT(largest, 0.5f);

	// The decay: the bound falls linearly with the remaining time.
	shake.Shake(3, 0.4f);
	float remaining = 0.4f;
	// 39 steps of 0.01 keep some time remaining; a 40th step would end the shake.
	for (int frame = 0; frame < 39; ++frame)
	{
		shake.Update(0.01f);
		remaining -= 0.01f;
		float yaw = 0.0f;
		float pitch = 0.0f;
		ReadAngles(shake.GetTransform(), yaw, pitch);
		// The 1e-3 slack absorbs float drift in the remaining time, which this loop subtracts
		// itself.
		EXPECT_LE(std::fabs(yaw), remaining / 0.4f * 1.5f + 1e-3f) << frame;
	}

	// A frame longer than what remains ends the shake in that update.
	shake.Shake(2, -1.0f);
	// 0.5 s is more than level 2's default of 0.3332 s.
	shake.Update(0.5f);
	EXPECT_EQ(Quorvel::Math::Matrix4(), shake.GetTransform());
	EXPECT_FLOAT_EQ(-1.0f, shake.GetRemaining());
	EXPECT_FLOAT_EQ(-1.0f, shake.GetDuration());
	// Once the shake has ended, further updates keep the identity.
	shake.Update(0.016f);
	EXPECT_EQ(Quorvel::Math::Matrix4(), shake.GetTransform());
}
