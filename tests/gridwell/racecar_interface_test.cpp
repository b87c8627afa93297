/*
 * Checks a racecar built on RacecarInterface through a subclass whose simulation step only updates
 * the wheels. It covers the defaults, steering from the built-in controller, wheel radii, offsets
 * and spin, how a wheel's transform is composed, and handing controllers over. Each test builds
 * its own car at (1, 2, 3). Wheels 0 and 1 are the front pair and 2 and 3 the rear, as the radius
 * and steering checks show.
 */
#include "gridwell/programatic_racecar_controller.h"
#include "gridwell/racecar_interface.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>

using Gridwell::RacecarInterface;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	class TestRacecar : public RacecarInterface
	{
	public:
		TestRacecar(void) :
			RacecarInterface(Vector3(1.0f, 2.0f, 3.0f)) {}
		void OnSimulate(void) override { UpdateWheels(); }
	};

	// Reads the matrix as four floats per row and compares the first three of one row.
	void ExpectRow(const Vector3& expected, const Matrix4& matrix, size_t row, const char* what)
	{
		EXPECT_NEAR(expected.x, matrix[4 * row], 1e-6f) << what;
		EXPECT_NEAR(expected.y, matrix[4 * row + 1], 1e-6f) << what;
		EXPECT_NEAR(expected.z, matrix[4 * row + 2], 1e-6f) << what;
	}
}

TEST(RacecarInterfaceTest, NewCarDefaultsAndTheNullControllerSteering)
{
	TestRacecar car;
	EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), car.GetPosition());
	EXPECT_FLOAT_EQ(1.0f, car.GetWheelRadius(0));
	EXPECT_FLOAT_EQ(1.0f, car.GetWheelRadius(3));
	EXPECT_FLOAT_EQ(0.7853982f, car.GetMaximumSteeringAngle());
	EXPECT_FLOAT_EQ(-0.0000152587890625f, car.GetController().GetSteering());

	car.Simulate();
	// Front steer is the controller's steering times the maximum angle: -0.0000152587890625 ×
	// 0.7853982 ≈ -0.000012.
	EXPECT_NEAR(-0.000012f, car.GetWheelSteer(0), 1e-7f);
	EXPECT_NEAR(-0.000012f, car.GetWheelSteer(1), 1e-7f);
	EXPECT_EQ(0.0f, car.GetWheelSteer(2)) << "the rear steer angles are left alone";
}

TEST(RacecarInterfaceTest, WheelRadiiOffsetsAndSpin)
{
	ReportRecorder recorder;
	TestRacecar car;
	// A rear radius of 0 takes the front one, so wheel 2 reads 0.35.
	car.SetWheelRadius(0.35f, 0.0f);
	EXPECT_FLOAT_EQ(0.35f, car.GetWheelRadius(2));
	car.SetWheelRadius(0.35f, 0.4f);
	EXPECT_FLOAT_EQ(0.4f, car.GetWheelRadius(3));
	EXPECT_FLOAT_EQ(0.35f, car.GetWheelRadius(1));
	EXPECT_TRUE(recorder.Messages().empty());
	// A zero front radius is refused, and the Simulate after it reports the radius as unset.
	car.SetWheelRadius(0.0f, 0.4f);
	EXPECT_EQ(std::vector<std::string>{ "Error: Expected frontWheelRadius to be greater than 0.0f" }, recorder.Messages());
	car.Simulate();
	EXPECT_TRUE(recorder.Saw("Error: The wheel radius is not set. Call SetWheelRadius()."));

	// Wheels 0 and 2 take the given offsets with x negated. Wheel 1 sits at (1, 2, 3) + (0.8, 0,
	// -1.2) = (1.8, 2, 1.8), and its contact point is one radius lower.
	car.SetWheelPositions(Vector3(0.8f, 0.0f, -1.2f), Vector3(0.8f, 0.1f, 1.0f));
	EXPECT_EQ(Vector3(-0.8f, 0.0f, -1.2f), car.GetWheelOffset(0));
	EXPECT_EQ(Vector3(0.8f, 0.0f, -1.2f), car.GetWheelOffset(1));
	EXPECT_EQ(Vector3(-0.8f, 0.1f, 1.0f), car.GetWheelOffset(2));
	EXPECT_EQ(Vector3(1.8f, 2.0f, 1.8f), car.GetWheelPosition(1));
	car.SetWheelRadius(0.5f, 0.5f);
	EXPECT_EQ(Vector3(1.8f, 1.5f, 1.8f), car.GetWheelContactPoint(1));

	TestRacecar moving;
	moving.SetWheelRadius(0.5f, 0.5f);
	moving.SetVelocity(Vector3(0.0f, 0.0f, -10.0f));
	// Towards -z counts as forward: 10 / 0.5 × 0.01 = 0.2 on each wheel.
	moving.Simulate();
	for (size_t wheel = 0; wheel < 4; ++wheel)
	{
		EXPECT_NEAR(0.2f, moving.GetWheelSpin(wheel), 1e-6f) << "forward spins every wheel by speed / radius x 0.01";
	}
	// Two steps backwards at the same speed: 0.2 - 0.2 - 0.2 = -0.2.
	moving.SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
	moving.Simulate();
	moving.Simulate();
	EXPECT_NEAR(-0.2f, moving.GetWheelSpin(0), 1e-6f);

	// Spin adds per wheel, so wheel 3 goes from -0.2 to 3.8.
	moving.AddWheelSpin(1.0f, 2.0f, 3.0f, 4.0f);
	EXPECT_NEAR(3.8f, moving.GetWheelSpin(3), 1e-6f);
	// The rear angle is stored negated.
	moving.SetSteeringAngles(0.1f, 0.05f);
	EXPECT_FLOAT_EQ(0.1f, moving.GetWheelSteer(1));
	EXPECT_FLOAT_EQ(-0.05f, moving.GetWheelSteer(2));
	EXPECT_FLOAT_EQ(-0.05f, moving.GetWheelSteer(3));
}

TEST(RacecarInterfaceTest, WheelTransformSpinsThenSteersThenPlaces)
{
	TestRacecar car;
	car.SetTransform(Matrix4::Identity);
	car.SetWheelPositions(Vector3(0.8f, 0.0f, -1.2f), Vector3(0.8f, 0.0f, 1.2f));
	EXPECT_EQ(Matrix4::CreateTranslation(0.8f, 0.0f, -1.2f), car.GetWheelTransform(1));

	car.SetSteeringAngle(1.5707964f);
	ExpectRow(Vector3(0.0f, 0.0f, 1.0f), car.GetWheelTransform(1), 0, "steering a quarter turns the axle");
	// The first call spins wheel 0 and the second wheel 1, so row 1 shows wheel 1's spin taken
	// before its steer.
	car.AddWheelSpin(1.5707964f, 0.0f, 0.0f, 0.0f);
	car.AddWheelSpin(0.0f, 1.5707964f, 0.0f, 0.0f);
	ExpectRow(Vector3(1.0f, 0.0f, 0.0f), car.GetWheelTransform(1), 1, "spin then steer");

	Matrix4 turned = Matrix4::CreateRotationY(1.5707964f);
	turned.SetPosition(10.0f, 0.0f, 0.0f);
	car.SetTransform(turned);
	const Matrix4 wheel = car.GetWheelTransform(2);
	// Wheel 2's offset put through the turned and moved car transform gives where the wheel must
	// sit.
	const Vector3 expected = turned.TransformCoordinate(Vector3(-0.8f, 0.0f, 1.2f));
	EXPECT_EQ(expected, wheel.GetPosition()) << "the car transform carries the wheel last";
}

TEST(RacecarInterfaceTest, SwappingControllersHandsTheOldOneBack)
{
	TestRacecar car;
	std::unique_ptr<Gridwell::RacecarControllerInterface> controller(new Gridwell::ProgramaticRacecarController());
	Gridwell::RacecarControllerInterface* first = controller.get();
	first->SetSteering(1.0f);
	// SwapController exchanges the pointers: the car takes the scripted controller and hands back
	// a null pointer.
	car.SwapController(controller);
	EXPECT_EQ(nullptr, controller.get());
	EXPECT_EQ(first, &car.GetController());
	car.Simulate();
	EXPECT_FLOAT_EQ(0.7853982f, car.GetWheelSteer(0));

	std::unique_ptr<Gridwell::RacecarControllerInterface> empty;
	// Swapping in an empty pointer returns the scripted controller to the caller.
	car.SwapController(empty);
	EXPECT_EQ(first, empty.get());
	EXPECT_NE(first, &car.GetController());
	const TestRacecar& constCar = car;
	EXPECT_NE(&car.GetController(), &constCar.GetController()) << "the const form has its own stand-in";
}
