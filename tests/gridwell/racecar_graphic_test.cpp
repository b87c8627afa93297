/*
 * Tests that a car's graphic is a body plus four wheel graphics. Their meshes come from file
 * paths, and their transforms copy the car's body and wheel transforms. An OpenGL render context
 * must outlive the graphic, so the graphic lives in an inner scope and the test skips when no
 * display is available.
 */
#include "gridwell/graphics/racecar_graphic.h"
#include "gridwell/racecar_interface.h"
#include "pyl/pyl_render_test_support.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <string>

using Gridwell::Graphics::RacecarGraphic;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// A car whose simulation step does nothing, so it stays wherever the test places it.
	class StandingCar : public Gridwell::RacecarInterface
	{
	public:
		StandingCar(void) :
			RacecarInterface(Vector3()) {}

	protected:
		void OnSimulate(void) override {}
	};

	std::string MeshFixture(const char* name)
	{
		return std::string(SKIDRIFT_SOURCE_DIR) + "/tests/pyl/fixtures/meshes/" + name;
	}
}

TEST(RacecarGraphicTest, FiveGraphicsFollowTheCarAndShareTheirMeshes)
{
	// Meshes live in GPU buffers and graphics in the render queue: a context first, released last.
	RenderQueueContext context(32, 32, false);
	if (false == context.IsValid())
	{
		GTEST_SKIP() << "needs a display with OpenGL 3.2";
	}
	ReportRecorder recorder;
	{
		RacecarGraphic graphic(MeshFixture("triangle.msh"), "");
		EXPECT_TRUE(graphic.GetBody().GetMesh().IsValid());
		EXPECT_FALSE(graphic.GetWheel(0).GetMesh().IsValid()) << "an empty path sets no mesh";

		// With an empty second path, the first mesh goes to all four wheels; with two paths,
		// wheels 0 and 1 take the first and wheels 2 and 3 take the second.
		graphic.SetWheelMeshes(MeshFixture("sections.msh"), "");
		for (size_t wheel = 0; wheel < 4; ++wheel)
		{
			EXPECT_EQ(graphic.GetWheel(0).GetMesh(), graphic.GetWheel(wheel).GetMesh()) << "wheel " << wheel;
		}
		EXPECT_TRUE(graphic.GetWheel(3).GetMesh().IsValid());
		graphic.SetWheelMeshes(MeshFixture("sections.msh"), MeshFixture("triangle.msh"));
		EXPECT_EQ(graphic.GetWheel(0).GetMesh(), graphic.GetWheel(1).GetMesh());
		EXPECT_EQ(graphic.GetBody().GetMesh(), graphic.GetWheel(2).GetMesh());
		EXPECT_EQ(graphic.GetBody().GetMesh(), graphic.GetWheel(3).GetMesh());

		StandingCar car;
		// Wheel 1 is placed by the first offset, the front one.
		car.SetWheelPositions(Vector3(0.8f, -0.2f, -1.2f), Vector3(0.8f, -0.2f, 1.1f));
		const Matrix4 placed = Matrix4::CreateRotationY(0.5f) * Matrix4::CreateTranslation(3.0f, 1.0f, -2.0f);
		car.SetTransform(placed);
		graphic.UpdateTransforms(car);
		EXPECT_EQ(placed, graphic.GetBody().GetTransform());
		EXPECT_EQ(Matrix4::CreateTranslation(0.8f, -0.2f, -1.2f) * placed, graphic.GetWheel(1).GetTransform())
			<< "at rest the front right wheel is the car moved by the front offset";
		for (size_t wheel = 0; wheel < 4; ++wheel)
		{
			EXPECT_EQ(car.GetWheelTransform(wheel), graphic.GetWheel(wheel).GetTransform()) << "wheel " << wheel;
		}

		EXPECT_TRUE(graphic.IsVisible());
		graphic.SetVisible(false);
		EXPECT_FALSE(graphic.IsVisible());
		for (size_t wheel = 0; wheel < 4; ++wheel)
		{
			EXPECT_FALSE(graphic.GetWheel(wheel).IsVisible());
		}
	}
	// Loading meshes and placing the graphics reported nothing.
	EXPECT_TRUE(recorder.Messages().empty());
}
