/*
 * Tests of Visualization, which gathers coloured lines and triangles into two groups: a per-frame
 * group and a kept group. It also tests BulletVisualizer, which feeds Bullet's debug drawing into
 * a Visualization. Each adding operation has a per-frame and a kept form, and the tests count the
 * vertices each form adds: two per line and three per triangle. Other tests check vertex contents
 * and geometry, too-short inputs, and the three clearing calls. A render test draws both groups
 * through the plain colour program and reads pixels back.
 */
#include "pyl_render_test_support.h"

#include "support/report_recorder.h"

#include "pyl/pyl_renderer.h"
#include "pyl/pyl_visualization.h"
#include "pyl/pyl_visualization_bullet.h"

#include <gtest/gtest.h>

#include <functional>

using Pyrelith::MeshVertex;
using Pyrelith::Visualization;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector2;
using Quorvel::Math::Vector3;

namespace
{
	Vector3 PositionOf(const MeshVertex& vertex) { return Vector3(vertex.x, vertex.y, vertex.z); }

	// Vertex totals, not shape totals: a line adds 2 and a triangle 3.
	size_t PerFrameVertices(const Visualization& visualization)
	{
		return visualization.GetLines().size() + visualization.GetTriangles().size();
	}
	size_t KeptVertices(const Visualization& visualization)
	{
		return visualization.GetKeptLines().size() + visualization.GetKeptTriangles().size();
	}
}

TEST(Visualization, EachAddingOperationFillsItsGroupWithLinesOrTriangles)
{
	ReportRecorder recorder;
	const Vector3 a(1.0f, 2.0f, 3.0f);
	const Vector3 b(4.0f, 2.0f, 3.0f);
	const Vector3 up(0.0f, 1.0f, 0.0f);
	// Four points of a unit square in the XZ plane: 3 segments open, 4 closed.
	const std::vector<Vector3> square = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1), Vector3(0, 0, 1) };
	const std::vector<Vector3> two = { a, b };

	// Each operation, per-frame and kept, and the lines and triangles it adds.
	const struct
	{
		const char* what;
		std::function<void(Visualization&)> perFrame;
		std::function<void(Visualization&)> kept;
		size_t lines;
		size_t triangles;
	} cases[] = {
		{ "line", [&](Visualization& v) { v.AddLine(a, b, 0xFF112233); }, [&](Visualization& v) { v.AddKeptLine(a, b, 0xFF112233); }, 1, 0 },
		{ "arrow", [&](Visualization& v) { v.AddArrow(a, b, 0xFFFFFFFF, up, 0.5f); },
			[&](Visualization& v) { v.AddKeptArrow(a, b, 0xFFFFFFFF, up, 0.5f); }, 3, 0 },
		{ "arrow to itself", [&](Visualization& v) { v.AddArrow(a, a, 0xFFFFFFFF, up, 0.5f); },
			[&](Visualization& v) { v.AddKeptArrow(a, a, 0xFFFFFFFF, up, 0.5f); }, 3, 0 },
		{ "open lines", [&](Visualization& v) { v.AddLines(square, 0xFFFFFFFF, false); },
			[&](Visualization& v) { v.AddKeptLines(square, 0xFFFFFFFF, false); }, 3, 0 },
		{ "closed lines", [&](Visualization& v) { v.AddLines(square, 0xFFFFFFFF, true); },
			[&](Visualization& v) { v.AddKeptLines(square, 0xFFFFFFFF, true); }, 4, 0 },
		{ "two points closed", [&](Visualization& v) { v.AddLines(two, 0xFFFFFFFF, true); },
			[&](Visualization& v) { v.AddKeptLines(two, 0xFFFFFFFF, true); }, 2, 0 },
		{ "circle", [&](Visualization& v) { v.AddCircle(a, 0xFFFFFFFF, true, 2.0f); },
			[&](Visualization& v) { v.AddKeptCircle(a, 0xFFFFFFFF, true, 2.0f); }, 25, 0 },
		{ "circles", [&](Visualization& v) { v.AddCircles(square, 0xFFFFFFFF, false, 1.0f); },
			[&](Visualization& v) { v.AddKeptCircles(square, 0xFFFFFFFF, false, 1.0f); }, 100, 0 },
		{ "triangle", [&](Visualization& v) { v.AddTriangle(a, b, up, 0xFFFFFFFF); },
			[&](Visualization& v) { v.AddKeptTriangle(a, b, up, 0xFFFFFFFF); }, 0, 1 },
		{ "rectangle", [&](Visualization& v) { v.AddRectangle(Vector2(1, 1), 0xFFFFFFFF, 2.0f, 3.0f); },
			[&](Visualization& v) { v.AddKeptRectangle(Vector2(1, 1), 0xFFFFFFFF, 2.0f, 3.0f); }, 0, 4 },
		{ "open strip", [&](Visualization& v) { v.AddStrip(square, 0xFFFFFFFF, false, up, 0.5f); },
			[&](Visualization& v) { v.AddKeptStrip(square, 0xFFFFFFFF, false, 0.5f); }, 0, 6 },
		{ "closed strip", [&](Visualization& v) { v.AddStrip(square, 0xFFFFFFFF, true, up, 0.5f); },
			[&](Visualization& v) { v.AddKeptStrip(square, 0xFFFFFFFF, true, 0.5f); }, 0, 8 },
	};

	// Each form runs on a fresh Visualization, so the counts show both what the form adds and that
	// it leaves the other group empty.
	for (const auto& entry : cases)
	{
		Visualization perFrame;
		entry.perFrame(perFrame);
		EXPECT_EQ(2 * entry.lines, perFrame.GetLines().size()) << entry.what;
		EXPECT_EQ(3 * entry.triangles, perFrame.GetTriangles().size()) << entry.what;
		EXPECT_EQ(0u, KeptVertices(perFrame)) << entry.what;

		Visualization kept;
		entry.kept(kept);
		EXPECT_EQ(2 * entry.lines, kept.GetKeptLines().size()) << entry.what;
		EXPECT_EQ(3 * entry.triangles, kept.GetKeptTriangles().size()) << entry.what;
		EXPECT_EQ(0u, PerFrameVertices(kept)) << entry.what;
	}
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(Visualization, VerticesCarryPositionColourAndNoNormal)
{
	Visualization visualization;
	// The test's colour, read as ARGB, is alpha 0x80, red 0xFF, green 0x40, blue 0x20.
	visualization.AddLine(Vector3(1, 2, 3), Vector3(4, 5, 6), 0x80FF4020);
	const MeshVertex& first = visualization.GetLines()[0];
	EXPECT_EQ(Vector3(1, 2, 3), PositionOf(first));
	EXPECT_EQ(Vector3(0, 0, 0), Vector3(first.nx, first.ny, first.nz));
	EXPECT_EQ(0.0f, first.u);
	EXPECT_EQ(0.0f, first.v);
	// Repacked with red in the lowest byte, the same colour reads 0x802040FF.
	EXPECT_EQ(0x802040FFu, first.color) << "the vertex colour holds the bytes red, green, blue, alpha";

	//The arrow's head lines go back from the tip, across the up direction.
	visualization.ClearVisualizations(false);
	// The direction is (0,0,-1), the tip less one unit of it is (0,0,-3), and direction x up =
	// (0,0,-1) x (0,1,0) = (1,0,0), so the head lines end at (1,0,-3) and (-1,0,-3).
	visualization.AddArrow(Vector3(0, 0, 0), Vector3(0, 0, -4), 0xFFFFFFFF, Vector3(0, 1, 0), 1.0f);
	const std::vector<MeshVertex>& arrow = visualization.GetLines();
	// Vertices 0 and 1 are the shaft; each head line starts at the tip, at vertex 2 and vertex 4.
	EXPECT_EQ(Vector3(0, 0, -4), PositionOf(arrow[2]));
	EXPECT_EQ(Vector3(1, 0, -3), PositionOf(arrow[3])) << "base plus direction x up";
	EXPECT_EQ(Vector3(-1, 0, -3), PositionOf(arrow[5]));

	//A circle of radius 0 is 25 zero-length lines at the centre; on the ground plane the loop lies in XZ.
	visualization.ClearVisualizations(false);
	visualization.AddCircle(Vector3(1, 2, 3), 0xFFFFFFFF, true, 0.0f);
	for (const MeshVertex& vertex : visualization.GetLines())
	{
		EXPECT_EQ(Vector3(1, 2, 3), PositionOf(vertex));
	}
	visualization.ClearVisualizations(false);
	visualization.AddCircle(Vector3(0, 2, 0), 0xFFFFFFFF, true, 1.0f);
	// At radius 1 around (0,2,0), the first point is one unit along +z from the centre.
	EXPECT_EQ(Vector3(0, 2, 1), PositionOf(visualization.GetLines()[0])) << "point 0 at angle 0";
	for (const MeshVertex& vertex : visualization.GetLines())
	{
		EXPECT_EQ(2.0f, vertex.y);
	}

	//A strip along +x of width 1 lies half a unit either side, across the up direction.
	visualization.ClearVisualizations(false);
	// Width 1 puts each edge half a unit to either side of the path. For a path along +x with up
	// +y, that side is the z axis, so every vertex has |z| = 0.5 and y = 0.
	visualization.AddStrip({ Vector3(0, 0, 0), Vector3(2, 0, 0) }, 0xFFFFFFFF, false, Vector3(0, 1, 0), 1.0f);
	for (const MeshVertex& vertex : visualization.GetTriangles())
	{
		EXPECT_NEAR(0.5f, std::fabs(vertex.z), 1e-6f);
		EXPECT_EQ(0.0f, vertex.y);
	}
}

TEST(Visualization, TooFewPointsAndClearing)
{
	ReportRecorder recorder;
	Visualization visualization;
	visualization.AddLines({ Vector3(1, 1, 1) }, 0xFFFFFFFF, true);
	visualization.AddKeptLines({}, 0xFFFFFFFF, false);
	visualization.AddKeptStrip({ Vector3(1, 1, 1) }, 0xFFFFFFFF, true, 1.0f);
	visualization.AddStrip({ Vector3(1, 1, 1) }, 0xFFFFFFFF, true, Vector3(0, 1, 0), 1.0f);
	visualization.AddStrip({}, 0xFFFFFFFF, true, Vector3(0, 1, 0), 1.0f);
	// Five too-short calls give three reports: two for line lists and one for strips. None of them
	// adds a vertex.
	EXPECT_EQ((std::vector<std::string>{ "Expected pointList to contain at least 2 points to render a line.",
				  "Expected pointList to contain at least 2 points to render a line.",
				  "Expected a strip to contain at least two points to render." }),
		recorder.Messages());
	EXPECT_EQ(0u, PerFrameVertices(visualization) + KeptVertices(visualization));

	visualization.AddLine(Vector3(), Vector3(1, 0, 0), 0xFFFFFFFF);
	visualization.AddKeptLine(Vector3(), Vector3(1, 0, 0), 0xFFFFFFFF);
	visualization.ClearVisualizations(false);
	EXPECT_EQ(0u, PerFrameVertices(visualization));
	// Clearing with false drops only the per-frame group; the kept line's 2 vertices remain until
	// a clear with true.
	EXPECT_EQ(2u, KeptVertices(visualization)) << "the kept group survives a per-frame clear";
	visualization.ClearVisualizations(true);
	EXPECT_EQ(0u, KeptVertices(visualization));
	visualization.AddKeptTriangle(Vector3(), Vector3(1, 0, 0), Vector3(0, 1, 0), 0xFFFFFFFF);
	visualization.AddTriangle(Vector3(), Vector3(1, 0, 0), Vector3(0, 1, 0), 0xFFFFFFFF);
	// Clears only the kept group; the per-frame triangle's 3 vertices stay.
	visualization.ClearKeptVisualizations();
	EXPECT_EQ(0u, KeptVertices(visualization));
	EXPECT_EQ(3u, PerFrameVertices(visualization));
}

TEST(Visualization, RendersBothGroupsWithThePlainColourProgram)
{
	RenderQueueContext context(64, 64, false);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	Visualization visualization;
	visualization.AddKeptRectangle(Vector2(-1.0f, -1.0f), 0xFF00FF00, 1.0f, 2.0f);
	visualization.Render();
	Visualization::RenderOrigin(true, 1.0f);
	// Before LoadInternalShaders, both render calls only report and draw nothing.
	EXPECT_EQ((std::vector<std::string>{ "pylError: Expected shaders to be created before rendering visualizations.",
				  "pylError: Expected shaders to be created before rendering visualization origins." }),
		recorder.Messages());

	recorder.Clear();
	Pyrelith::ShaderManager::LoadInternalShaders();
	EXPECT_EQ(Pyrelith::BuiltInShaders::GetPlainColorShader(), Visualization::GetShader());
	// With identity matrices, positions pass through as clip coordinates, so a 64x64 window maps
	// clip -1..1 onto pixels 0..63.
	Pyrelith::Renderer::SetProjectionMatrix(Matrix4::Identity);
	Pyrelith::Renderer::SetViewMatrix(Matrix4::Identity);
	Pyrelith::Renderer::SetObjectMatrix(Matrix4::Identity);
	// With no depth test, draw order alone decides the pixels, so both shapes show regardless of
	// depth.
	glDisable(GL_DEPTH_TEST);

	//A kept green rectangle on the left half and a per-frame red triangle on the right, in clip space.
	visualization.AddTriangle(Vector3(0.2f, -0.5f, 0.0f), Vector3(0.9f, -0.5f, 0.0f), Vector3(0.5f, 0.5f, 0.0f), 0xFFFF0000);
	context.GetContext().ClearScreen(0.0f, 0.0f, 0.0f);
	visualization.Render();
	PixelImage image = ReadWindowPixels(64, 64);
	EXPECT_TRUE(image.Is(16, 32, 0, 255, 0)) << "kept rectangle";
	// Column 48 is clip x of about 0.52, which lies inside the triangle's span at that height:
	// about 0.39 to 0.64 near clip y 0.14.
	EXPECT_TRUE(image.Is(48, 36, 255, 0, 0)) << "per-frame triangle";
	// Render leaves no program bound, so the current shader is back to the invalid handle.
	EXPECT_EQ(Pyrelith::ShaderHandle::InvalidHandle(), Pyrelith::ShaderManager::GetCurrentShader()) << "the program is popped";

	//Disabled: nothing drawn, lists kept.
	visualization.SetEnabled(false);
	context.GetContext().ClearScreen(0.0f, 0.0f, 0.0f);
	visualization.Render();
	EXPECT_EQ(0, ReadWindowPixels(64, 64).CountDifferent(0, 0, 64, 64, 0, 0, 0));
	// 12 kept vertices remain, the rectangle's four triangles, so disabling only skips drawing.
	EXPECT_EQ(6u, visualization.GetKeptTriangles().size() / 2);

	//The origin: the red x axis runs right from the centre.
	context.GetContext().ClearScreen(0.0f, 0.0f, 0.0f);
	Visualization::RenderOrigin(false, 0.9f);
	image = ReadWindowPixels(64, 64);
	// The axis at length 0.9 runs to about column 60, so column 50 is on it. The line lies along
	// the centre between rows 31 and 32, so either row may hold it, and the check allows a
	// tolerance of 8.
	EXPECT_TRUE(image.Is(50, 32, 255, 0, 0, 8) || image.Is(50, 31, 255, 0, 0, 8));
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(BulletVisualizer, DrawsBulletLinesAsOpaqueColours)
{
	ReportRecorder recorder;
	Pyrelith::BulletVisualizer visualizer;
	visualizer.drawLine(btVector3(1, 2, 3), btVector3(4, 5, 6), btVector3(1.0f, 0.5f, 0.0f));
	const std::vector<MeshVertex>& lines = visualizer.GetVisualization().GetLines();
	ASSERT_EQ(2u, lines.size());
	// drawLine takes the colour as opaque and stores it through Color's ABGR form, like any
	// Visualization line.
	EXPECT_EQ(Quorvel::Graphics::Color(0xFFFF7F00).GetColorABGR(), lines[0].color) << "ARGB 0xFFFF7F00";
	EXPECT_EQ(Vector3(4, 5, 6), PositionOf(lines[1]));
	EXPECT_EQ(0xFFFF7F00u, Pyrelith::BulletVisualizer::PackColor(btVector3(1.0f, 0.5f, 0.0f), 1.0f));
	// 0.5 x 255 = 127.5 becomes 0x7F by truncation, both for the green channel and for an alpha of
	// 0.5.
	EXPECT_EQ(0x7FFF7F00u, Pyrelith::BulletVisualizer::PackColor(btVector3(1.0f, 0.5f, 0.0f), 0.5f)) << "127.5 truncated";

	//Bullet's own shapes come through drawLine: a box is its twelve edges.
	visualizer.drawBox(btVector3(0, 0, 0), btVector3(1, 1, 1), btVector3(0, 0, 1));
	// drawBox adds only lines, 12 edges of 2 vertices each.
	EXPECT_EQ(2u + 24u, visualizer.GetVisualization().GetLines().size());
	visualizer.drawContactPoint(btVector3(0, 0, 0), btVector3(0, 1, 0), 0.0f, 1, btVector3(1, 1, 1));
	visualizer.draw3dText(btVector3(0, 0, 0), "ignored");
	// The contact point and the text add no lines.
	EXPECT_EQ(2u + 24u, visualizer.GetVisualization().GetLines().size());

	visualizer.setDebugMode(1);
	EXPECT_EQ(1, visualizer.getDebugMode());
	::testing::internal::CaptureStdout();
	visualizer.reportErrorWarning("contact limit reached");
	// Warnings go to standard output with a "Bullet: " prefix and a newline.
	EXPECT_EQ("Bullet: contact limit reached\n", ::testing::internal::GetCapturedStdout());

	visualizer.Clear();
	EXPECT_TRUE(visualizer.GetVisualization().GetLines().empty());
	// setDebugMode on the local visualizer leaves the process-wide one at mode 0.
	EXPECT_EQ(0, Pyrelith::theBulletVisualizer.getDebugMode()) << "the process-wide drawer starts with no mode";
	EXPECT_TRUE(recorder.Messages().empty());
}
