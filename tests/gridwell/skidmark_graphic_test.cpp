/*
 * Tests how SkidmarkGraphic records skid points and turns them into a mesh. StartMark and
 * ExtendMark add points that carry a position, a side vector, a width and a strip-start flag.
 * RebuildMesh turns each point into two vertices, half the point's width either side of its
 * position, and joins neighbouring points of the same strip with two triangles. GetMesh returns
 * null until RebuildMesh has built something from a non-empty point list.
 */
#include "gridwell/graphics/skidmark_graphic.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

using Gridwell::Graphics::SkidmarkGraphic;
using Quorvel::Math::Vector3;

namespace
{
	const Vector3 kUp(0.0f, 1.0f, 0.0f);
	const Vector3 kAhead(0.0f, 0.0f, -1.0f);

	// Compares each coordinate within a tolerance so float rounding in the offsets does not fail
	// the test. The index goes into the failure text.
	void ExpectVertex(const Vector3& expected, const Pyrelith::MeshVertex& vertex, size_t index)
	{
		EXPECT_NEAR(expected.x, vertex.x, 1e-6f) << "vertex " << index;
		EXPECT_NEAR(expected.y, vertex.y, 1e-6f) << "vertex " << index;
		EXPECT_NEAR(expected.z, vertex.z, 1e-6f) << "vertex " << index;
	}
}

TEST(SkidmarkGraphicTest, AStartedMarkIsOneQuadAcrossItsDirection)
{
	SkidmarkGraphic marks(0.1f);
	EXPECT_FALSE(marks.IsRebuildNeeded());
	// Starting a mark adds the strip-start point one width ahead along the direction, then the
	// given position. The side is direction cross up: (0, 0, -1) x (0, 1, 0) = (1, 0, 0).
	marks.StartMark(Vector3(0.0f, 0.0f, 0.0f), kAhead, kUp);
	ASSERT_EQ(2u, marks.GetPointCount());
	EXPECT_EQ(Vector3(0.0f, 0.0f, -0.1f), marks.GetPoint(0).mPosition);
	EXPECT_TRUE(marks.GetPoint(0).mIsStripStart);
	EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), marks.GetPoint(1).mPosition);
	EXPECT_FALSE(marks.GetPoint(1).mIsStripStart);
	EXPECT_EQ(Vector3(1.0f, 0.0f, 0.0f), marks.GetPoint(1).mSide);

	marks.RebuildMesh();
	const pylImplementation::MeshImplementation* mesh = marks.GetMesh();
	ASSERT_NE(nullptr, mesh);
	ASSERT_EQ(4u, mesh->GetVertices().size());
	// Each point yields its +side vertex first, then its -side vertex, each offset by 0.05 (half
	// of width 0.1).
	ExpectVertex(Vector3(0.05f, 0.0f, -0.1f), mesh->GetVertices()[0], 0);
	ExpectVertex(Vector3(-0.05f, 0.0f, -0.1f), mesh->GetVertices()[1], 1);
	ExpectVertex(Vector3(0.05f, 0.0f, 0.0f), mesh->GetVertices()[2], 2);
	ExpectVertex(Vector3(-0.05f, 0.0f, 0.0f), mesh->GetVertices()[3], 3);
	EXPECT_EQ((std::vector<uint32_t>{ 0, 1, 3, 0, 3, 2 }), mesh->GetIndices());
	EXPECT_EQ(0xFF404040u, mesh->GetVertices()[0].color);
	EXPECT_FLOAT_EQ(1.0f, mesh->GetVertices()[3].ny);
}

TEST(SkidmarkGraphicTest, StripsAreNotJoinedAndExtendingNothingStartsOne)
{
	SkidmarkGraphic marks(0.1f);
	// Extending with no strip behaves as a start and adds two points.
	marks.ExtendMark(Vector3(0.0f, 0.0f, 0.0f), kAhead, kUp);
	EXPECT_EQ(2u, marks.GetPointCount());
	marks.StartMark(Vector3(5.0f, 0.0f, 0.0f), kAhead, kUp);
	marks.RebuildMesh();
	ASSERT_NE(nullptr, marks.GetMesh());
	EXPECT_EQ(8u, marks.GetMesh()->GetVertices().size());
	// The two strips share no triangles: indices 4 to 7 form the second quad alone.
	EXPECT_EQ((std::vector<uint32_t>{ 0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6 }), marks.GetMesh()->GetIndices());
}

TEST(SkidmarkGraphicTest, AShortStraightStepMovesTheNewestPointAndAFarOneAppends)
{
	SkidmarkGraphic marks(0.1f);
	marks.StartMark(Vector3(0.0f, 0.0f, 0.0f), kAhead, kUp);
	// Within twice the width of the point before the newest: the newest point follows.
	marks.ExtendMark(Vector3(0.0f, 0.0f, -0.05f), kAhead, kUp);
	ASSERT_EQ(2u, marks.GetPointCount());
	EXPECT_EQ(Vector3(0.0f, 0.0f, -0.05f), marks.GetPoint(1).mPosition);
	// A turn appends even when close.
	marks.ExtendMark(Vector3(0.01f, 0.0f, -0.06f), Vector3(1.0f, 0.0f, 0.0f), kUp);
	EXPECT_EQ(3u, marks.GetPointCount());
	marks.ExtendMark(Vector3(2.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), kUp);
	EXPECT_EQ(4u, marks.GetPointCount());
	EXPECT_FALSE(marks.GetPoint(3).mIsStripStart);
}

// Each call lands 1 apart, farther than 0.2, so all append: 2 + 1200 = 1202 points, trimmed to the
// newest 1000. The first kept point loses its start flag, yet the mesh still joins all of them:
// 2000 vertices and 999 quads of 6 indices, 5994 in all.
TEST(SkidmarkGraphicTest, KeepsTheNewestThousandPointsAsOneStrip)
{
	SkidmarkGraphic marks(0.1f);
	marks.StartMark(Vector3(0.0f, 0.0f, 0.0f), kAhead, kUp);
	for (int call = 1; call <= 1200; ++call)
	{
		marks.ExtendMark(Vector3(0.0f, 0.0f, -1.0f * call), kAhead, kUp);
	}
	ASSERT_EQ(1000u, marks.GetPointCount());
	EXPECT_FALSE(marks.GetPoint(0).mIsStripStart);
	EXPECT_EQ(Vector3(0.0f, 0.0f, -1200.0f), marks.GetPoint(999).mPosition);
	marks.RebuildMesh();
	ASSERT_NE(nullptr, marks.GetMesh());
	EXPECT_EQ(2000u, marks.GetMesh()->GetVertices().size());
	EXPECT_EQ(5994u, marks.GetMesh()->GetIndices().size());
}

TEST(SkidmarkGraphicTest, ClearingDropsTheMeshAndWidthsStayWithTheirPoints)
{
	SkidmarkGraphic marks(0.1f);
	marks.StartMark(Vector3(0.0f, 0.0f, 0.0f), kAhead, kUp);
	// The width applies to points added later; points already stored keep 0.1.
	marks.SetWidth(0.2f);
	marks.ExtendMark(Vector3(0.0f, 0.0f, -3.0f), kAhead, kUp);
	EXPECT_FLOAT_EQ(0.1f, marks.GetPoint(0).mWidth);
	EXPECT_FLOAT_EQ(0.2f, marks.GetPoint(2).mWidth);
	marks.RebuildMesh();
	ASSERT_NE(nullptr, marks.GetMesh());
	// Vertex 4 is the +side vertex of point 2, 0.2 / 2 = 0.1 to the right.
	EXPECT_NEAR(0.1f, marks.GetMesh()->GetVertices()[4].x, 1e-6f);

	marks.ClearMarks();
	EXPECT_EQ(0u, marks.GetPointCount());
	marks.RebuildMesh();
	EXPECT_EQ(nullptr, marks.GetMesh());

	// A direction along the normal has no side: both vertices of a point coincide, nothing fails.
	ReportRecorder reports;
	// The width set before the clear persists. The start point therefore sits 0.2 up along the
	// direction, at (1, 0.2, 0), with a zero side vector.
	marks.StartMark(Vector3(1.0f, 0.0f, 0.0f), kUp, kUp);
	EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), marks.GetPoint(0).mSide);
	marks.RebuildMesh();
	ASSERT_NE(nullptr, marks.GetMesh());
	ExpectVertex(Vector3(1.0f, 0.2f, 0.0f), marks.GetMesh()->GetVertices()[1], 1);
	EXPECT_TRUE(reports.Messages().empty());
}
