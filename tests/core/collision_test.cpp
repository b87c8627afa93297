/*
 * Tests the free collision functions on small shapes that can be checked by hand: ray-plane hits
 * and distances, the normal and corner fields of Triangle and LineSegment, segment crossings in
 * the XZ ground plane, segment-triangle and box queries, and quad containment. Several cases pin
 * down edge behaviour: which outputs stay unwritten, a zero normal component that is negative, and
 * that a ray pointing away from its plane sends a report that ReportRecorder captures.
 */
#include "core/collision.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>

using Quorvel::Math::Vector2;
using Quorvel::Math::Vector3;

TEST(CollisionTest, RayPlaneAndPlaneDistance)
{
	ReportRecorder recorder;
	// A ray from y = 10 pointing up meets the plane y = 20 at (0, 20, 0) and reports nothing.
	EXPECT_EQ(Vector3(0.0f, 20.0f, 0.0f), IntersectRayPlane(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 20.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)));
	EXPECT_TRUE(recorder.Messages().empty());
	// Pointing away from the plane, the ray's own origin comes back together with one report.
	EXPECT_EQ(Vector3(0.0f, 10.0f, 0.0f), IntersectRayPlane(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 20.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)));
	EXPECT_EQ(std::vector<std::string>{ "This edge case was not planned for, this is a crappy Core/Collision API!" },
		recorder.Messages());

	EXPECT_FLOAT_EQ(3.0f, DistanceToPlane(Vector3(3.0f, 4.0f, 5.0f), Vector3(), Vector3(1.0f, 0.0f, 0.0f)));
	// The distance has no sign: points on either side at x = ±3 both give 3.
	EXPECT_FLOAT_EQ(3.0f, DistanceToPlane(Vector3(-3.0f, 4.0f, 5.0f), Vector3(), Vector3(1.0f, 0.0f, 0.0f)));
	EXPECT_TRUE(IsPointInFront(Vector3(), Vector3(0.1f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)));
	EXPECT_FALSE(IsPointInFront(Vector3(), Vector3(0.0f, 5.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f))) << "on the plane is not in front";
	// The closest point (5, 0, 0) lies past (2, 0, 0), so the line is not clamped to a segment.
	EXPECT_EQ(Vector3(5.0f, 0.0f, 0.0f), ClosestPointOnLine(Vector3(5.0f, 1.0f, 0.0f), Vector3(), Vector3(2.0f, 0.0f, 0.0f)));
}

TEST(CollisionTest, RecordsAndDegenerateShapes)
{
	// Collinear corners give a zero normal, not a division by a zero length.
	const Triangle collinear(Vector3(), Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f));
	EXPECT_EQ(Vector3(), collinear.mNormal);
	const Triangle flat(Vector3(), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
	// ac × ab = (0, 0, 1) × (1, 0, 0) = (0, 1, 0).
	EXPECT_EQ(Vector3(0.0f, 1.0f, 0.0f), flat.mNormal) << "ac x ab points up for this winding";
	EXPECT_EQ(Vector3(1.0f, 0.0f, 0.0f), flat.GetCorner(1));
	// An out-of-range corner index gives the zero vector.
	EXPECT_EQ(Vector3(), flat.GetCorner(7));

	const LineSegment point(Vector3(1.0f, 1.0f, 1.0f), Vector3(1.0f, 1.0f, 1.0f));
	EXPECT_EQ(Vector3(), point.mDirection);
	EXPECT_FLOAT_EQ(0.0f, point.mLength);
}

TEST(CollisionTest, SegmentsInTheGroundPlane)
{
	// 9s act as markers that show which components the call writes.
	Vector3 point(9.0f, 9.0f, 9.0f);
	Vector3 normal(9.0f, 9.0f, 9.0f);
	// The second segment lies at y = 5 and still crosses at (1, 0): only x and z are compared.
	ASSERT_TRUE(IntersectSegmentsXZ(LineSegment(Vector3(), Vector3(2.0f, 0.0f, 0.0f)),
		LineSegment(Vector3(1.0f, 5.0f, -1.0f), Vector3(1.0f, 5.0f, 1.0f)), point, normal));
	EXPECT_FLOAT_EQ(1.0f, point.x);
	EXPECT_FLOAT_EQ(0.0f, point.z);
	EXPECT_FLOAT_EQ(9.0f, point.y) << "y is not written";
	EXPECT_EQ(0.0f, normal.x);
	// EXPECT_EQ treats -0 as equal to 0, so signbit checks the sign itself. The normal is
	// perpendicular to the first segment.
	EXPECT_TRUE(std::signbit(normal.x)) << "the normal's x is -0";
	EXPECT_FLOAT_EQ(1.0f, normal.z);
	EXPECT_FLOAT_EQ(9.0f, normal.y);

	EXPECT_FALSE(IntersectSegmentsXZ(LineSegment(Vector3(), Vector3(2.0f, 0.0f, 0.0f)),
		LineSegment(Vector3(0.0f, 0.0f, 1.0f), Vector3(2.0f, 0.0f, 1.0f)), point, normal))
		<< "parallel";
	EXPECT_FALSE(IntersectSegmentsXZ(LineSegment(Vector3(), Vector3(2.0f, 0.0f, 0.0f)),
		LineSegment(Vector3(3.0f, 0.0f, -1.0f), Vector3(3.0f, 0.0f, 1.0f)), point, normal))
		<< "beyond the end";

	const std::vector<Vector3> square = { Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 2.0f),
		Vector3(0.0f, 0.0f, 2.0f) };
	// The segment along z = 1 crosses the square's x = 0 side at (0, 1).
	ASSERT_TRUE(IntersectSegmentPolygonXZ(square, Vector3(-1.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 1.0f), point, normal));
	EXPECT_FLOAT_EQ(0.0f, point.x) << "the closing edge (last to first point) is tested first";
	EXPECT_FLOAT_EQ(1.0f, point.z);
	EXPECT_FLOAT_EQ(0.0f, normal.x);
	EXPECT_FLOAT_EQ(1.0f, normal.z) << "the normal of the tested segment";
	// An empty polygon has no edges and gives false.
	EXPECT_FALSE(IntersectSegmentPolygonXZ(std::vector<Vector3>(), Vector3(), Vector3(1.0f, 0.0f, 0.0f), point, normal));
}

TEST(CollisionTest, TrianglesAndBoxes)
{
	// Corners (0,0), (4,0), (0,4) in XZ; ac × ab points up, so only downward segments hit it.
	const Triangle ground(Vector3(), Vector3(4.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 4.0f));
	Vector3 point;
	ASSERT_TRUE(IntersectSegmentTriangle(LineSegment(Vector3(1.0f, 5.0f, 1.0f), Vector3(1.0f, -5.0f, 1.0f)), ground, point));
	EXPECT_EQ(Vector3(1.0f, 0.0f, 1.0f), point);
	EXPECT_FALSE(IntersectSegmentTriangle(LineSegment(Vector3(1.0f, -5.0f, 1.0f), Vector3(1.0f, 5.0f, 1.0f)), ground, point))
		<< "from the back side";
	// (3, 3) lies beyond the edge x + z = 4.
	EXPECT_FALSE(IntersectSegmentTriangle(LineSegment(Vector3(3.0f, 5.0f, 3.0f), Vector3(3.0f, -5.0f, 3.0f)), ground, point));
	EXPECT_FALSE(IntersectSegmentTriangle(LineSegment(Vector3(1.0f, 5.0f, 1.0f), Vector3(1.0f, 1.0f, 1.0f)), ground, point))
		<< "stops short";

	EXPECT_TRUE(IsPointInBox(Vector3(), Vector3(1.0f, 1.0f, 1.0f), Vector3(1.0f, 0.5f, 0.0f))) << "faces count as inside";
	EXPECT_FALSE(IsPointInBox(Vector3(), Vector3(1.0f, 1.0f, 1.0f), Vector3(1.0001f, 0.5f, 0.5f)));

	const Vector3 half(1.0f, 1.0f, 1.0f);
	EXPECT_TRUE(SegmentOverlapsBox(Vector3(-5.0f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f), Vector3(), half));
	// Running along the top face at y = 1 counts as an overlap.
	EXPECT_TRUE(SegmentOverlapsBox(Vector3(-5.0f, 1.0f, 0.0f), Vector3(5.0f, 1.0f, 0.0f), Vector3(), half)) << "touching";
	EXPECT_FALSE(SegmentOverlapsBox(Vector3(-5.0f, 0.0f, 0.0f), Vector3(-2.0f, 0.0f, 0.0f), Vector3(), half));
	// On each axis alone the segment's range overlaps the box, yet the line x + y = 3 passes
	// beyond the corner (1, 1, 0).
	EXPECT_FALSE(SegmentOverlapsBox(Vector3(0.0f, 3.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f), Vector3(), half)) << "cross-axis";

	// The vertical probes run upwards, so they find only triangles whose cross field points down.
	const Triangle facingDown(Vector3(), Vector3(0.0f, 0.0f, 4.0f), Vector3(4.0f, 0.0f, 0.0f));
	// The reversed winding turns the normal downward, and the footprint (0.5..1, 0.5..1) lies over
	// the triangle.
	EXPECT_TRUE(BoxOverlapsTriangle(Vector3(0.5f, 10.0f, 0.5f), Vector3(1.0f, 11.0f, 1.0f), facingDown)) << "footprint over it";
	EXPECT_FALSE(BoxOverlapsTriangle(Vector3(0.5f, 10.0f, 0.5f), Vector3(1.0f, 11.0f, 1.0f), ground)) << "the probes miss it";
	EXPECT_TRUE(BoxOverlapsTriangle(Vector3(-1.0f, -1.0f, -1.0f), Vector3(0.5f, 1.0f, 0.5f), ground)) << "corner a inside";
	// No footprint corner is over the triangle and no triangle corner is inside the box, but the
	// strip z 1..1.5 crosses the edges x = 0 and x + z = 4.
	EXPECT_TRUE(BoxOverlapsTriangle(Vector3(-1.0f, 10.0f, 1.0f), Vector3(5.0f, 11.0f, 1.5f), ground)) << "edges cross";
	// The footprint lies wholly beyond the edge x + z = 4.
	EXPECT_FALSE(BoxOverlapsTriangle(Vector3(3.0f, 0.0f, 3.0f), Vector3(4.0f, 1.0f, 4.0f), ground));
}

TEST(CollisionTest, QuadsAndAreas)
{
	EXPECT_FLOAT_EQ(0.5f, TriangleArea(Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(0.0f, 1.0f)));
	// Only x and z matter, so d's y of 1 still leaves the unit square (0,0), (1,0), (1,1), (0,1).
	const Vector3 a(0.0f, 0.0f, 0.0f), b(1.0f, 0.0f, 0.0f), c(1.0f, 0.0f, 1.0f), d(0.0f, 1.0f, 1.0f);
	EXPECT_TRUE(IsPointInQuadXZ(a, b, c, d, Vector3(0.0f, 7.0f, 0.0f))) << "a corner, y ignored";
	EXPECT_FALSE(IsPointInQuadXZ(a, b, c, d, Vector3(2.0f, 0.0f, 0.5f)));
}
