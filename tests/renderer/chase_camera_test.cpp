#include "physics/bullet_physical_world.h"
#include "physics/racecar_tuning.h"
#include "renderer/chase_camera.h"
#include "core/utilities.h"
#include "support/graphics_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	class ChaseCameraTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			// The camera makes its view the renderer's, which needs a GL context.
			ASSERT_TRUE(mContext.IsValid());
			Physics::SetRacecarTuning(Physics::RacecarTuning());
			mWorld.CreateWorld(TriangleMesh());
		}
		void TearDown(void) override { mWorld.DestroyWorld(); }

		Physics::PhysicalRacecarInterface& Car(void) { return mWorld.GetRacecar(0); }

		GraphicsContext mContext{ 64, 64, GlTestContext::Kind::Core32 };
		Physics::BulletPhysicalWorld mWorld;
	};

	void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance, const char* what)
	{
		EXPECT_NEAR(expected.x, actual.x, tolerance) << what;
		EXPECT_NEAR(expected.y, actual.y, tolerance) << what;
		EXPECT_NEAR(expected.z, actual.z, tolerance) << what;
	}
}

TEST_F(ChaseCameraTest, ResetBehindAStillCarFacingForward)
{
	ChaseCamera camera(1.047198f, 13.0f);
	Car().SetTransform(Matrix4());
	Car().SetVelocity(Vector3());
	camera.Reset(Car());
	ExpectNear(Vector3(0.0f, 11.258f, 6.5f), camera.GetPosition(), 1e-3f, "eye");
	ExpectNear(Vector3(0.0f, 1.95f, -3.377f), camera.GetTarget(), 1e-3f, "target");
	// The view matrix was built: the eye maps to the view origin.
	ExpectNear(Vector3(), camera.GetLastWorldToView().TransformCoordinate(camera.GetPosition()), 1e-4f, "view");

	// One update with the car unchanged keeps the view.
	camera.Update(Car(), 0.01f);
	ExpectNear(Vector3(0.0f, 11.258f, 6.5f), camera.GetPosition(), 1e-3f, "eye after update");

	// A jump of 10 units: the eye closes 9 % of the gap per step.
	Car().SetTransform(Matrix4::CreateTranslation(10.0f, 0.0f, 0.0f));
	camera.Update(Car(), 0.01f);
	ExpectNear(Vector3(0.9f, 11.258f, 6.5f), camera.GetPosition(), 1e-3f, "eye after jump");
	ExpectNear(Vector3(0.9f, 1.95f, -3.377f), camera.GetTarget(), 1e-3f, "target after jump");
}

TEST_F(ChaseCameraTest, LooksAlongTheDirectionOfTravelAndBlendsBySpeed)
{
	ChaseCamera camera(1.047198f, 13.0f);
	Car().SetTransform(Matrix4());
	Car().SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
	camera.Reset(Car());
	// Moving along +X with the nose along -Z: seen from -X.
	ExpectNear(Vector3(-6.5f, 11.258f, 0.0f), camera.GetPosition(), 1e-3f, "eye");

	// Near 65 degrees and 10 units, far 55 degrees and 15 units over 0 to 8.9408 units per second.
	const float kDegrees = 3.1415927f / 180.0f;
	camera.SetSpeedBlend(65.0f * kDegrees, 10.0f, 0.0f, 55.0f * kDegrees, 15.0f, 8.9408f);
	const float blend = 5.0f / 8.9408f;
	const float angle = (65.0f - 10.0f * blend) * kDegrees;
	const float distance = 10.0f + 5.0f * blend;
	camera.Reset(Car());
	ExpectNear(Vector3(-std::cos(angle) * distance, std::sin(angle) * distance, 0.0f), camera.GetPosition(), 1e-3f, "blended eye");
	Car().SetVelocity(Vector3(0.0f, 0.0f, 20.0f));
	camera.Reset(Car());
	ExpectNear(Vector3(0.0f, std::sin(55.0f * kDegrees) * 15.0f, -std::cos(55.0f * kDegrees) * 15.0f), camera.GetPosition(), 1e-3f,
		"fast eye");
}
