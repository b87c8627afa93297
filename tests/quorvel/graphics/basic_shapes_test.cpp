/*
 * Checks the polygon shapes in Quorvel::Graphics: the sizes and vertex lists they report, how
 * colour reaches their vertices, which vertex counts each primitive type reports at render time,
 * and what outlined boxes and lines put on screen. Tests that draw open a GraphicsContext first
 * and wrap each Render in BeginRender2D and EndRender2D. Pixel checks read the window back with
 * ReadWindowPixels after the frame ends. The camera test restores the default camera with
 * SetActiveCamera(nullptr) so that later tests are not shifted.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"

#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_camera.h"
#include "quorvel/graphics/implementation/qvi_screen_size.h"

using namespace Quorvel::Graphics;
using Quorvel::Math::Vector2;
namespace Renderer = qvImplementation::Renderer;

TEST(BasicShapes, BuiltShapesReportTheirSizeAndVertices)
{
	const BoxShape box(Color(ColorPreset::Red), Vector2(10.0f, 20.0f), 100.0f, 50.0f);
	EXPECT_EQ(100, box.GetPixelWidth());
	EXPECT_EQ(50, box.GetPixelHeight());
	EXPECT_EQ(10.0f, box.GetPosition().x);
	EXPECT_EQ(4u, box.GetVertices().size());

	const CircleShape circle(Color(ColorPreset::Green), Vector2(0.0f, 0.0f), 16, 8.0f);
	// A 16-segment circle is expected to hold 18 vertices. Vertex 0 sits at x = 8, the radius, and
	// vertex 17 must match vertex 1. ASSERT stops the test before the index reads if the count is
	// short.
	ASSERT_EQ(18u, circle.GetVertices().size());
	EXPECT_EQ(16, circle.GetPixelWidth());
	EXPECT_EQ(16, circle.GetPixelHeight());
	EXPECT_EQ(8.0f, circle.GetVertices()[0].x);
	EXPECT_NEAR(circle.GetVertices()[1].x, circle.GetVertices()[17].x, 1e-4f); //the rim closes

	const OutlinedCircleShape outlined(Color(ColorPreset::Green), Color(ColorPreset::White), Vector2(0.0f, 0.0f), 16, 8.0f);
	EXPECT_EQ(18u, outlined.GetVertices().size());
	EXPECT_EQ(17u, outlined.GetOutline().GetVertices().size());

	// FullScreenQuad takes its size from the screen size set here, so this call must come before
	// the quad is built.
	qvImplementation::SetScreenSize(320, 200);
	const FullScreenQuad cover(Color(ColorPreset::Black));
	EXPECT_EQ(320, cover.GetPixelWidth());
	EXPECT_EQ(200, cover.GetPixelHeight());

	const PolygonShape empty;
	EXPECT_EQ(0, empty.GetPixelWidth());
}

TEST(BasicShapes, SetColorRecoloursEveryVertexAndLaterOnes)
{
	BoxShape box(Color(ColorPreset::Red), Vector2(0.0f, 0.0f), 4.0f, 4.0f);
	// The colour is given as ARGB 0xFF102030 and each vertex stores it as ABGR, so red 0x10 and
	// blue 0x30 swap places to give 0xFF302010.
	box.SetColor(Color(PixelColor(0xFF102030)));
	for (const PolygonShape::Vertex& vertex : box.GetVertices())
	{
		EXPECT_EQ(0xFF302010u, vertex.color);
	}
	// A vertex added after SetColor is expected to take the current colour, not the one given at
	// construction.
	box.AddVertex(Vector2(1.0f, 1.0f));
	EXPECT_EQ(0xFF302010u, box.GetVertices().back().color);

	OutlinedBoxShape outlined(Color(ColorPreset::Red), Color(ColorPreset::White), Vector2(0.0f, 0.0f), 4.0f, 4.0f);
	// On an outlined box SetColor is expected to change the fill only; the outline keeps the white
	// it was built with.
	outlined.SetColor(Color(ColorPreset::Blue));
	EXPECT_EQ(Color(ColorPreset::Blue).GetColorABGR(), outlined.GetVertices()[0].color);
	EXPECT_EQ(Color(ColorPreset::White).GetColorABGR(), outlined.GetOutline().GetVertices()[0].color);
}

TEST(BasicShapes, VertexCountsThatCannotMakeThePrimitiveAreReported)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const struct
	{
		PrimitiveType type;
		int count;
		const char* report;
	} cases[] = {
		{ PrimitiveType::Triangles, 2, "qvExternalError: Expected at least 3 vertices to be added to a PolygonContainer with type Triangles" },
		{ PrimitiveType::Triangles, 2, "qvExternalError: Expected vertices to contain a multiple of 3 for a PolygonContainer with type Triangles" },
		{ PrimitiveType::Triangles, 4, "qvExternalError: Expected vertices to contain a multiple of 3 for a PolygonContainer with type Triangles" },
		{ PrimitiveType::TriangleStrip, 2, "qvExternalError: Expected at least 3 vertices to be added to a PolygonContainer with type TriangleStrip" },
		{ PrimitiveType::TriangleFan, 2, "qvExternalError: Expected at least 3 vertices to be added to a PolygonContainer with type TriangleFan" },
		{ PrimitiveType::Lines, 1, "qvExternalError: Expected at least 2 vertices to be added to a PolygonContainer with type Lines" },
		{ PrimitiveType::LineStrip, 1, "qvExternalError: Expected at least 2 vertices to be added to a PolygonContainer with type LineStrip" },
		{ PrimitiveType::LineLoop, 2, "qvExternalError: Expected at least 3 vertices to be added to a PolygonContainer with type LineLoop" },
		{ PrimitiveType::Triangles, 6, nullptr },
		{ PrimitiveType::Triangles, 0, nullptr },
	};
	// Every case renders inside one BeginRender2D and EndRender2D pair. Triangles with 2 vertices
	// is listed twice because it is expected to produce both the at-least-3 report and the
	// multiple-of-3 report. Cases with 6 and 0 vertices are expected to report nothing.
	Renderer::BeginRender2D();
	for (const auto& testCase : cases)
	{
		PolygonShape shape;
		shape.SetPrimitiveType(testCase.type);
		for (int index = 0; index < testCase.count; ++index)
		{
			shape.AddVertex(Vector2(static_cast<float>(index), static_cast<float>(index % 2)));
		}
		// The recorder is created after the vertices are added, so it catches only what Render
		// reports.
		ReportRecorder errors;
		shape.Render();
		if (nullptr == testCase.report)
		{
			EXPECT_TRUE(errors.Messages().empty());
		}
		else
		{
			EXPECT_TRUE(errors.Saw(testCase.report)) << testCase.report;
		}
	}
	Renderer::EndRender2D();
}

TEST(BasicShapes, OutlineFollowsTheFillWithoutASecondCameraOffset)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	Camera camera;
	camera.SetPosition(Vector2(20.0f, 0.0f));
	SetActiveCamera(camera);

	// With the camera at x 20 and the box at x 30, the fill is expected at screen x 10 to 30. An
	// outline that took the camera offset a second time would start near x -10, so columns 0 to 8
	// must stay black.
	OutlinedBoxShape box(Color(ColorPreset::Blue), Color(ColorPreset::White), Vector2(30.0f, 10.0f), 20.0f, 20.0f);
	context.ClearScreen(0.0f, 0.0f, 0.0f);
	Renderer::BeginRender2D();
	box.Render();
	Renderer::EndRender2D();
	SetActiveCamera(nullptr);

	const PixelImage image = ReadWindowPixels(64, 64);
	EXPECT_TRUE(image.Is(20, 20, 0, 0, 255)); //fill at 30 - 20
	EXPECT_GT(image.CountDifferent(9, 9, 12, 32, 0, 0, 0), 0); //outline's left edge near x = 10
	EXPECT_EQ(0, image.CountDifferent(0, 0, 8, 64, 0, 0, 0)); //nothing pushed further left
}

TEST(BasicShapes, LinesDrawAtTwiceThePositionAndNeedTwoPoints)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	// The line spans x 0 to 20 at y 0.5. With the position set to (5, 10), the test expects pixels
	// in row 20 from x 10 to 30, which is twice the position, and nothing in rows 0 to 18 or from
	// row 22 down.
	Line line(Vector2(0.0f, 0.5f), Vector2(20.0f, 0.5f), Color(ColorPreset::White));
	line.SetPosition(5.0f, 10.0f);
	LineContainer single;
	// A container with one point is expected to draw nothing; its point at y 40 lies inside the
	// rows checked as empty.
	single.AddPoint(Vector2(0.0f, 40.0f));
	EXPECT_EQ(1u, single.GetPointCount());

	context.ClearScreen(0.0f, 0.0f, 0.0f);
	Renderer::BeginRender2D();
	line.Render();
	single.Render();
	Renderer::EndRender2D();

	const PixelImage image = ReadWindowPixels(64, 64);
	EXPECT_GT(image.CountDifferent(10, 20, 30, 21, 0, 0, 0), 10);
	EXPECT_EQ(0, image.CountDifferent(0, 0, 64, 19, 0, 0, 0));
	EXPECT_EQ(0, image.CountDifferent(0, 22, 64, 64, 0, 0, 0));

	line.SetEnd(Vector2(5.0f, 0.5f));
	EXPECT_EQ(2u, line.GetPointCount());
	// The copy is expected to have no points, even though the source has two after SetEnd.
	const Line copy(line);
	EXPECT_EQ(0u, copy.GetPointCount()); //copies start without points
}
