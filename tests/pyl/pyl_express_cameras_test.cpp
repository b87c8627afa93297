#include "pyl/express/pyl_dome_camera.h"
#include "pyl/express/pyl_drone_camera.h"
#include "pyl/express/pyl_flying_camera.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"

#include "support/graphics_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using Pyrelith::Express::DomeCamera;
using Pyrelith::Express::DroneCamera;
using Pyrelith::Express::FlyingCamera;
using Quorvel::Math::Vector3;

namespace
{
	const float kPi = 3.14159265358979f;

	// Sticks, triggers and buttons set by hand; Update keeps the button edges.
	class HandGamepad : public Pyrelith::Express::GamepadControllerInterface
	{
	public:
		// A new frame in which the button is down, or up.
		void Press(int button)
		{
			Update(0.0f);
			SetButton(button, true);
		}
		void Release(int button)
		{
			Update(0.0f);
			SetButton(button, false);
		}

	protected:
		void OnUpdate(float) override {}
	};

	::testing::AssertionResult Near(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f)
	{
		if (std::fabs(expected.x - actual.x) > tolerance || std::fabs(expected.y - actual.y) > tolerance ||
			std::fabs(expected.z - actual.z) > tolerance)
		{
			return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
		}
		return ::testing::AssertionSuccess();
	}

	// Building a view hands it to the renderer, so the cameras run with a GL context.
	class ExpressCameraTest : public ::testing::Test
	{
	protected:
		ExpressCameraTest(void) :
			mContext(64, 64, GlTestContext::Kind::Core32) {}
		void SetUp(void) override
		{
			ASSERT_TRUE(mContext.IsValid());
			qvImplementation::ClearInputState();
		}
		void TearDown(void) override { qvImplementation::ClearInputState(); }

		GraphicsContext mContext;
	};
}

TEST_F(ExpressCameraTest, DomeCameraOrbitsWrapsAndKeepsToItsLimits)
{
	// The game's dome: height -2 to 5, distance 1 to 5, starting in the middle of both.
	DomeCamera dome(-2.0f, 5.0f, 1.0f, 5.0f);
	EXPECT_FLOAT_EQ(1.5f, dome.GetHeight());
	EXPECT_FLOAT_EQ(3.0f, dome.GetDistance());
	HandGamepad gamepad;
	dome.SetTarget(Vector3(1.0f, 0.0f, 0.0f));
	dome.SetOrbit(0.0f, 2.0f, 4.0f);
	dome.Update(gamepad, 0.1f);
	EXPECT_TRUE(Near(Vector3(1.0f, 2.0f, 4.0f), dome.GetPosition()));
	EXPECT_TRUE(Near(Vector3(0.0f, -2.0f, -4.0f) / std::sqrt(20.0f), dome.GetForward()));

	// A quarter turn takes one second at full stick; past 2 pi the angle wraps to just above 0.
	dome.SetOrbit(2.0f * kPi - 0.01f, 2.0f, 4.0f);
	gamepad.SetAxis(0, 1.0f);
	dome.Update(gamepad, 0.1f);
	EXPECT_NEAR(0.1f * kPi * 0.5f - 0.01f, dome.GetAngle(), 1e-4f);
	gamepad.SetAxis(0, 0.0f);

	// Both triggers held cancel out; one alone stops at the limit. The second stick's Y moves out to the limit.
	gamepad.SetAxis(4, 1.0f);
	gamepad.SetAxis(5, 1.0f);
	dome.Update(gamepad, 1.0f);
	EXPECT_FLOAT_EQ(2.0f, dome.GetHeight());
	gamepad.SetAxis(4, 0.0f);
	dome.Update(gamepad, 1.0f);
	EXPECT_FLOAT_EQ(5.0f, dome.GetHeight());
	gamepad.SetAxis(5, 0.0f);
	gamepad.SetAxis(4, 1.0f);
	gamepad.SetAxis(3, 1.0f);
	dome.Update(gamepad, 1.0f);
	EXPECT_FLOAT_EQ(-2.0f, dome.GetHeight());
	EXPECT_FLOAT_EQ(5.0f, dome.GetDistance());
}

TEST_F(ExpressCameraTest, DroneCameraAtRestStaysAndBoostCapsItsSpeed)
{
	DroneCamera drone;
	EXPECT_TRUE(Near(Vector3(10.0f, 15.0f, 10.0f), drone.GetPosition()));
	const Vector3 startForward = drone.GetForward();
	HandGamepad gamepad;

	// No input: nothing builds up and nothing moves.
	for (int update = 0; update < 10; ++update)
	{
		drone.Update(gamepad, 0.1f);
	}
	EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 0.0f), drone.GetVelocity()));
	EXPECT_EQ(0.0f, drone.GetYawRate());
	EXPECT_TRUE(Near(startForward, drone.GetForward()));
	EXPECT_TRUE(Near(Vector3(10.0f, 15.0f, 10.0f), drone.GetPosition()));

	// Look-at-target mode turns it to the target from wherever it is; a held button toggles once.
	drone.SetTarget(Vector3(10.0f, 0.0f, 10.0f));
	gamepad.Press(2);
	drone.Update(gamepad, 0.1f);
	EXPECT_TRUE(drone.IsLookingAtTarget());
	EXPECT_TRUE(Near(Vector3(0.0f, -1.0f, 0.0f), drone.GetForward()));
	gamepad.Update(0.0f);
	drone.Update(gamepad, 0.1f);
	EXPECT_TRUE(drone.IsLookingAtTarget());
	gamepad.Release(2);
	gamepad.Press(2);
	drone.Update(gamepad, 0.1f);
	EXPECT_FALSE(drone.IsLookingAtTarget());
	gamepad.Release(2);

	// Full stick forward with boost on never passes speed x boost; with boost off the next update holds the
	// plain speed. The game's drone: speed 250, turn rate pi / 4, drag 0.8, boost 5.
	drone.SetMovement(250.0f, kPi / 4.0f, 0.8f, 5.0f);
	gamepad.SetAxis(1, 1.0f);
	gamepad.SetAxis(5, 1.0f);
	for (int update = 0; update < 50; ++update)
	{
		drone.Update(gamepad, 1.0f);
		EXPECT_LE(drone.GetVelocity().Magnitude(), 1250.0f * 1.0001f);
	}
	EXPECT_NEAR(1250.0f, drone.GetVelocity().Magnitude(), 1.0f);
	gamepad.Press(3);
	drone.Update(gamepad, 1.0f);
	EXPECT_FALSE(drone.IsBoostOn());
	EXPECT_LE(drone.GetVelocity().Magnitude(), 250.0f * 1.0001f);

	// The turn rate is capped from above.
	gamepad.SetAxis(2, 1.0f);
	for (int update = 0; update < 5; ++update)
	{
		drone.Update(gamepad, 0.01f);
		EXPECT_LE(drone.GetYawRate(), kPi / 4.0f + 1e-6f);
	}
}

TEST_F(ExpressCameraTest, FlyingCameraMovesAtItsSpeedAndResets)
{
	FlyingCamera flying;
	flying.SetSpeed(2.5f);
	HandGamepad gamepad;

	// W and the first stick together are clamped to full input: exactly the set speed along the view.
	qvImplementation::PressKey(Quorvel::Application::KeyW);
	gamepad.SetAxis(1, 1.0f);
	flying.Update(gamepad, 0.5f);
	EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, -1.25f), flying.GetPosition()));
	qvImplementation::ReleaseKey(Quorvel::Application::KeyW);
	qvImplementation::UpdateInputState(); //the next frame: the key is up
	gamepad.SetAxis(1, 0.0f);

	// D moves to the right of the view.
	qvImplementation::PressKey(Quorvel::Application::KeyD);
	flying.Update(gamepad, 0.4f);
	EXPECT_TRUE(Near(Vector3(1.0f, 0.0f, -1.25f), flying.GetPosition()));
	qvImplementation::ReleaseKey(Quorvel::Application::KeyD);
	qvImplementation::UpdateInputState(); //the next frame: the key is up

	// L turns by pi per second at full input: half a second turns the view a quarter to the right.
	qvImplementation::PressKey(Quorvel::Application::KeyL);
	flying.Update(gamepad, 0.5f);
	EXPECT_TRUE(Near(Vector3(1.0f, 0.0f, 0.0f), flying.GetForward()));
	qvImplementation::ReleaseKey(Quorvel::Application::KeyL);
	qvImplementation::UpdateInputState(); //the next frame: the key is up

	// Button 7 faces +z again.
	gamepad.Press(7);
	flying.Update(gamepad, 0.1f);
	EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 1.0f), flying.GetForward()));
	gamepad.Release(7);

	// Mouse look held with a mouse that has not moved: no turn, and the pointer is not recentred.
	qvImplementation::PressKey(Quorvel::Application::Space);
	qvImplementation::UpdateInputState();
	flying.SetLastMousePosition(Quorvel::Math::Vector2(0.0f, 0.0f));
	flying.Update(gamepad, 0.1f);
	EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 1.0f), flying.GetForward()));
	EXPECT_EQ(0.0f, flying.GetLastMousePosition().x);
	EXPECT_EQ(0.0f, flying.GetLastMousePosition().y);
}
