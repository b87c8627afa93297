/*
 * Tests Pyrelith::Camera's look-at view. The matrix it builds must map the eye to the origin and
 * the target straight down -z, and building it must pass that matrix to the renderer. Degenerate
 * directions must give zero axes rather than NaNs. Each test opens a small core GL context first.
 */
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include "pyl/pyl_camera.h"

#include "quorvel/graphics/implementation/qvi_renderer.h"

#include <gtest/gtest.h>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;
using Quorvel::Math::Vector4;

namespace
{
	::testing::AssertionResult MatrixNear(const Matrix4& expected, const Matrix4& actual, float tolerance = 1e-5f)
	{
		// Element by element over all 16; a tolerance of 0 demands exact equality.
		for (size_t index = 0; index < 16; ++index)
		{
			if (std::fabs(expected[index] - actual[index]) > tolerance)
			{
				return ::testing::AssertionFailure() << "element " << index << " is " << actual[index] << ", expected " << expected[index];
			}
		}
		return ::testing::AssertionSuccess();
	}
}

TEST(Camera, BuildsTheLookAtViewAndHandsItToTheRenderer)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;

	Pyrelith::Camera camera;
	EXPECT_TRUE(MatrixNear(Matrix4::Identity, camera.GetWorldToView())) << "origin, looking down -z, +y up";

	// The target comes first, then the eye; the eye (10, 10, 10) is later read back as the
	// position.
	camera.SetLookAt(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 10.0f, 10.0f), Vector3(0.0f, 1.0f, 0.0f));
	const Matrix4 view = camera.GetWorldToView();
	EXPECT_TRUE(MatrixNear(view, qvImplementation::Renderer::GetViewMatrix(), 0.0f)) << "the view reaches the renderer";
	// Points are row vectors multiplied on the left of the view.
	const Vector4 origin = Vector4(0.0f, 0.0f, 0.0f, 1.0f) * view;
	EXPECT_NEAR(0.0f, origin.x, 1e-4f);
	EXPECT_NEAR(0.0f, origin.y, 1e-4f);
	// The target lies the eye-to-origin distance ahead: sqrt(3 x 10 x 10) = 17.3205.
	EXPECT_NEAR(-17.3205f, origin.z, 1e-3f) << "the target lies straight ahead along -z";
	const Vector4 above = Vector4(0.0f, 1.0f, 0.0f, 1.0f) * view;
	EXPECT_GT(above.y, 0.0f) << "world up stays up on screen";
	const Vector4 eye = Vector4(10.0f, 10.0f, 10.0f, 1.0f) * view;
	EXPECT_NEAR(0.0f, Vector3(eye.x, eye.y, eye.z).Magnitude(), 1e-4f) << "the eye is the view's origin";

	//LookAt turns the camera without moving it.
	camera.LookAt(Vector3(10.0f, 10.0f, 0.0f));
	EXPECT_EQ(Vector3(10.0f, 10.0f, 10.0f), camera.GetPosition());
	EXPECT_EQ(Vector3(0.0f, 0.0f, -1.0f), camera.GetForward());
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(Camera, DegenerateDirectionsGiveZeroAxesWithoutDividingByZero)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	// Every rotation and translation element is zero; only the last element is 1.
	const Matrix4 zeroRotation(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);

	Pyrelith::Camera camera;
	camera.SetLookAt(Vector3(3.0f, 4.0f, 5.0f), Vector3(3.0f, 4.0f, 5.0f), Vector3(0.0f, 1.0f, 0.0f));
	EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), camera.GetForward()) << "target on the eye: forward stays zero";
	EXPECT_TRUE(MatrixNear(zeroRotation, camera.GetWorldToView(), 0.0f));

	//Forward along up: no right axis, so right and true up are zero; only the backward axis remains.
	camera.SetLookAt(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
	const Matrix4 view = camera.GetWorldToView();
	for (size_t element : { 0, 4, 8, 1, 5, 9 })
	{
		EXPECT_EQ(0.0f, view[element]) << element;
	}
	EXPECT_EQ(-1.0f, view[6]);
	for (size_t index = 0; index < 16; ++index)
	{
		EXPECT_FALSE(std::isnan(view[index])) << index;
	}
}
