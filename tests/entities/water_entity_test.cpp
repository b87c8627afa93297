/*
 * Checks three things: where the water plane sits under a camera, the water's clock and noise
 * settings after a second of updates, and the template entity's spin over 100 steps. The water
 * follows cameras built by CameraAt and snaps to a grid at a fixed height, and a ReportRecorder
 * confirms that nothing is reported. The water tests open a small GL context first because the
 * water draws through the render queue.
 */
#include "entities/template_entity.h"
#include "entities/water_entity.h"
#include "pyl/pyl_camera.h"
#include "pyl/pyl_render_test_support.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// Passes the target before the eye, the order SetLookAt takes here, with -z as the up vector.
	Pyrelith::Camera CameraAt(const Vector3& position, const Vector3& target)
	{
		Pyrelith::Camera camera;
		camera.SetLookAt(target, position, Vector3(0.0f, 0.0f, -1.0f));
		return camera;
	}
}

TEST(WaterEntityTest, PlacementUnderTheLookedAtPoint)
{
	// The water draws through the render queue, which needs a GL context.
	RenderQueueContext context(64, 64, false);
	// One camera, given by its eye and target, and the water position expected after following it.
	struct Case
	{
		const char* name;
		Vector3 eye;
		Vector3 target;
		Vector3 water;
	};
	// The plane stays at -12.533 and snaps to the 3.90625 grid under where the line of sight meets its level.
	const std::vector<Case> cases = {
		{ "straight down", Vector3(10.0f, 20.0f, 30.0f), Vector3(10.0f, 0.0f, 30.0f), Vector3(11.71875f, -12.533f, 31.25f) },
		{ "less than half a step further", Vector3(11.8f, 20.0f, 29.4f), Vector3(11.8f, 0.0f, 29.4f), Vector3(11.71875f, -12.533f, 31.25f) },
		{ "down at 45 degrees", Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, -1.0f, -1.0f), Vector3(0.0f, -12.533f, -3.90625f) },
		{ "negative halves go away from zero", Vector3(-1.953125f, 5.0f, 0.0f), Vector3(-1.953125f, 0.0f, 0.0f),
			Vector3(-3.90625f, -12.533f, 0.0f) },
	};
	// For straight down from (10, 20, 30): 10 / 3.90625 = 2.56 rounds to 3 steps, giving 11.71875,
	// and 30 / 3.90625 = 7.68 rounds to 8, giving 31.25.
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.name);
		WaterEntity water;
		ReportRecorder reports;
		water.FollowCamera(CameraAt(testCase.eye, testCase.target));
		const Matrix4& transform = water.GetTransform();
		// Elements 12, 13 and 14 hold the translation, and elements 0 and 10 hold the plane's x
		// and z scale of 125.
		EXPECT_NEAR(testCase.water.x, transform[12], 1e-4f);
		EXPECT_NEAR(testCase.water.y, transform[13], 1e-4f);
		EXPECT_NEAR(testCase.water.z, transform[14], 1e-3f);
		EXPECT_FLOAT_EQ(125.0f, transform[0]);
		EXPECT_FLOAT_EQ(125.0f, transform[10]);
		// A placement that succeeds must report nothing.
		EXPECT_TRUE(reports.Messages().empty());
	}

	// Looking level or up: no point of the water's level lies ahead, and the water stays.
	for (const Vector3& target : { Vector3(0.0f, 5.0f, -10.0f), Vector3(0.0f, 6.0f, -10.0f) })
	{
		WaterEntity water;
		ReportRecorder reports;
		water.FollowCamera(CameraAt(Vector3(0.0f, 5.0f, 0.0f), target));
		// (0, -4, 0) is where a new WaterEntity starts, so equality here means FollowCamera left
		// it alone.
		EXPECT_EQ(Vector3(0.0f, -4.0f, 0.0f), water.GetTransform().GetPosition());
		EXPECT_TRUE(reports.Messages().empty());
	}
}

TEST(WaterEntityTest, ClockRunsWithTheFrames)
{
	RenderQueueContext context(64, 64, false);
	WaterEntity water;
	// Sixty updates of 1/60 s make one second; the float sum may drift, so the settings' x is
	// checked within 1e-4.
	for (int frame = 0; frame < 60; ++frame)
	{
		water.OnUpdate(1.0f / 60.0f);
	}
	EXPECT_NEAR(1.0f, water.GetWaterSettings().x, 1e-4f);
	EXPECT_FLOAT_EQ(11.633f, water.GetWaterSettings().y);
	const Matrix4 noise = water.GetNoiseMatrix();
	EXPECT_FLOAT_EQ(0.491f, noise[0]); //A0
	EXPECT_FLOAT_EQ(0.049f, noise[1]); //B0
	EXPECT_FLOAT_EQ(0.041f, noise[4]); //A1
	EXPECT_FLOAT_EQ(0.926f, noise[14]); //C3
	// After updates, the drawn graphic must carry the same transform as the entity.
	EXPECT_EQ(water.GetTransform(), water.GetGraphic().GetTransform());
}

TEST(TemplateEntityTest, HalfATurnInAHundredSteps)
{
	TemplateEntity entity;
	entity.SetTransform(Matrix4::CreateTranslation(1.0f, 2.0f, 3.0f));
	for (int step = 0; step < 100; ++step)
	{
		entity.Simulate();
	}
	const Matrix4& transform = entity.GetTransform();
	// After 100 steps the x and z diagonal entries are cos 180° = -1 and the y entry stays 1: a
	// half turn about y that leaves the translation untouched.
	EXPECT_NEAR(-1.0f, transform[0], 1e-4f);
	EXPECT_NEAR(-1.0f, transform[10], 1e-4f);
	EXPECT_NEAR(1.0f, transform[5], 1e-6f);
	EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), transform.GetPosition());
}
