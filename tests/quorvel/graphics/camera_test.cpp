/*
 * Checks Camera shake timing and offsets, the order in which shaking draws random numbers, the
 * None and unknown intensity levels, and who owns the camera passed to SetActiveCamera. Each shake
 * case starts from a fresh Camera. The ownership test ends by setting nullptr so that the default
 * camera is active again.
 */
#include "support/report_recorder.h"

#include "quorvel/graphics/qv_camera.h"
#include "quorvel/math/qv_random_numbers.h"

#include <gtest/gtest.h>

#include <cmath>

using Quorvel::Graphics::Camera;

TEST(Camera, NewCameraIsStillAndStaysStill)
{
	Camera camera;
	EXPECT_FALSE(camera.IsShaking());
	camera.Update(0.1f);
	EXPECT_EQ(0.0f, camera.GetShakeOffset().x);
	EXPECT_EQ(0.0f, camera.GetShakeOffset().y);
}

TEST(Camera, ShakeRunsOutAfterTheUpdateThatCrossesZero)
{
	const struct
	{
		Camera::IntensityLevel level;
		float asked;
		float intensity;
		std::vector<float> timeLeft;
	} cases[] = {
		{ Camera::Heavy, 0.5f, 8.0f, { 0.25f, 0.0f, -0.25f } },
		{ Camera::Heavy, 0.0f, 8.0f, { 0.15f, -0.1f } }, //0 asks for the level's own 0.4 s
		{ Camera::Light, 1.5f, 2.0f, { 1.25f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, -0.25f } },
		{ Camera::Medium, -3.0f, 4.0f, { 0.05f, -0.2f } },
	};
	// Each update takes 0.25 s. Heavy asked for 0.5 s reads 0.25, then 0, then -0.25, and only the
	// next update stops the shake. Medium asked for -3 s starts at 0.3 s, so it reads 0.05 after
	// one step. Offsets must stay within the level's intensity: 8, 4 or 2.
	for (const auto& testCase : cases)
	{
		Camera camera;
		camera.SetPosition(Quorvel::Math::Vector2(100.0f, 50.0f));
		camera.Shake(testCase.level, testCase.asked);
		for (float expected : testCase.timeLeft)
		{
			camera.Update(0.25f);
			EXPECT_NEAR(expected, camera.GetShakeTimeLeft(), 1e-5f);
			const Quorvel::Math::Vector2 offset = camera.GetShakeOffset();
			EXPECT_LE(std::fabs(offset.x), testCase.intensity);
			EXPECT_LE(std::fabs(offset.y), testCase.intensity);
			EXPECT_NEAR(100.0f + offset.x, camera.GetPositionWithShake().x, 1e-4f);
		}
		camera.Update(0.25f);
		EXPECT_FALSE(camera.IsShaking());
		EXPECT_EQ(0.0f, camera.GetShakeOffset().x);
		EXPECT_EQ(0.0f, camera.GetShakeOffset().y);
	}
}

TEST(Camera, ShakeDrawsYBeforeX)
{
	// Reseeding with the same value replays the same draws, so the shake's first draw is expected
	// in y and its second in x.
	Quorvel::Math::SetRandomSeed(77u);
	const float firstDraw = Quorvel::Math::RandomFloat(-4.0f, 4.0f);
	const float secondDraw = Quorvel::Math::RandomFloat(-4.0f, 4.0f);

	Quorvel::Math::SetRandomSeed(77u);
	Camera camera;
	camera.Shake(Camera::Medium, 1.0f);
	camera.Update(0.1f);
	EXPECT_EQ(firstDraw, camera.GetShakeOffset().y);
	EXPECT_EQ(secondDraw, camera.GetShakeOffset().x);
}

TEST(Camera, NoneStopsAndAnUnknownLevelIsReported)
{
	Camera camera;
	camera.Shake(Camera::Heavy, 1.0f);
	camera.Update(0.1f);
	camera.Shake(Camera::None, 0.0f);
	EXPECT_FALSE(camera.IsShaking());
	camera.Update(0.1f);
	EXPECT_EQ(0.0f, camera.GetShakeOffset().x);

	ReportRecorder errors;
	camera.Shake(Camera::Light, 1.0f);
	// An out-of-range level is expected to be reported and ignored, leaving the Light shake's 1 s
	// in place.
	camera.Shake(static_cast<Camera::IntensityLevel>(7), 1.0f);
	EXPECT_TRUE(errors.Saw("qvInternalError: Unhandled case fo IntensityLevel"));
	EXPECT_NEAR(1.0f, camera.GetShakeTimeLeft(), 1e-6f);
}

namespace
{
	struct CountedCamera : public Camera
	{
		explicit CountedCamera(int& destroyed) :
			mDestroyed(destroyed) {}
		virtual ~CountedCamera(void) { ++mDestroyed; }
		int& mDestroyed;
	};
}

TEST(Camera, ActiveCameraOwnershipAndDefault)
{
	Camera& fallback = Quorvel::Graphics::GetActiveCamera();
	EXPECT_EQ(0.0f, fallback.GetPosition().x);

	int destroyed = 0;
	// The pointer overload hands the camera over, and replacing it deletes it, which the counter
	// records. The reference overload only borrows, so neither a later replacement nor nullptr
	// deletes that camera. nullptr brings back the default camera.
	Quorvel::Graphics::SetActiveCamera(new CountedCamera(destroyed));
	EXPECT_NE(&fallback, &Quorvel::Graphics::GetActiveCamera());

	CountedCamera borrowed(destroyed);
	Quorvel::Graphics::SetActiveCamera(borrowed);
	EXPECT_EQ(1, destroyed); //the owned camera went
	EXPECT_EQ(&borrowed, &Quorvel::Graphics::GetActiveCamera());

	Quorvel::Graphics::SetActiveCamera(nullptr);
	EXPECT_EQ(1, destroyed); //the borrowed one stays the caller's
	EXPECT_EQ(&fallback, &Quorvel::Graphics::GetActiveCamera());
}
