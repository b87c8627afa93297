#ifndef Skidrift_Collision_h
#define Skidrift_Collision_h

#include "quorvel/math/qv_vector.h"

#include <vector>

// Free geometry tests over plain points. "XZ" tests look at x and z only; 1e-5 is the one degeneracy tolerance,
// and a comparison with NaN fails the test it is in.

struct Triangle
{
	Triangle(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b, const Quorvel::Math::Vector3& c);

	// b for 1, c for 2, a otherwise.
	const Quorvel::Math::Vector3& GetCorner(int index) const;

	Quorvel::Math::Vector3 mA;
	Quorvel::Math::Vector3 mB;
	Quorvel::Math::Vector3 mC;
	Quorvel::Math::Vector3 mEdgeAB;
	Quorvel::Math::Vector3 mEdgeAC;
	Quorvel::Math::Vector3 mCross; //ac x ab, not normalised.
	Quorvel::Math::Vector3 mNormal; //zero for a degenerate triangle.
};

struct LineSegment
{
	LineSegment(const Quorvel::Math::Vector3& start, const Quorvel::Math::Vector3& end);

	Quorvel::Math::Vector3 mStart;
	Quorvel::Math::Vector3 mEnd;
	Quorvel::Math::Vector3 mDelta;
	Quorvel::Math::Vector3 mDirection; //zero for a segment without length.
	float mLength;
};

Quorvel::Math::Vector3 Midpoint(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b);
// On the unbounded line; a line of no length gives a non-finite point.
Quorvel::Math::Vector3 ClosestPointOnLine(const Quorvel::Math::Vector3& point, const Quorvel::Math::Vector3& lineStart,
	const Quorvel::Math::Vector3& lineEnd);
// A ray parallel to the plane or pointing against its normal reports and gives the origin.
Quorvel::Math::Vector3 IntersectRayPlane(const Quorvel::Math::Vector3& origin, const Quorvel::Math::Vector3& direction,
	const Quorvel::Math::Vector3& planePoint, const Quorvel::Math::Vector3& planeNormal);
bool IsPointInFront(const Quorvel::Math::Vector3& planePoint, const Quorvel::Math::Vector3& point,
	const Quorvel::Math::Vector3& normal);
// A true distance only for a unit normal.
float DistanceToPlane(const Quorvel::Math::Vector3& point, const Quorvel::Math::Vector3& planePoint,
	const Quorvel::Math::Vector3& normal);

// On a hit writes only x and z of the point and of a's left normal.
bool IntersectSegmentsXZ(const LineSegment& a, const LineSegment& b, Quorvel::Math::Vector3& point,
	Quorvel::Math::Vector3& normal);
// The closed polygon's edges from last-to-first onwards; the normal is that of start-end.
bool IntersectSegmentPolygonXZ(const std::vector<Quorvel::Math::Vector3>& polygon, const Quorvel::Math::Vector3& start,
	const Quorvel::Math::Vector3& end, Quorvel::Math::Vector3& point, Quorvel::Math::Vector3& normal);

// Only segments reaching the triangle from the side its cross field points to.
bool IntersectSegmentTriangle(const LineSegment& segment, const Triangle& triangle, Quorvel::Math::Vector3& point);
// Touching counts as overlap.
bool SegmentOverlapsBox(const Quorvel::Math::Vector3& p0, const Quorvel::Math::Vector3& p1,
	const Quorvel::Math::Vector3& boxCenter, const Quorvel::Math::Vector3& boxHalfExtents);
// Bounds included.
bool IsPointInBox(const Quorvel::Math::Vector3& boxMin, const Quorvel::Math::Vector3& boxMax,
	const Quorvel::Math::Vector3& point);
// The box's height only matters for the corner containment test.
bool BoxOverlapsTriangle(const Quorvel::Math::Vector3& boxMin, const Quorvel::Math::Vector3& boxMax,
	const Triangle& triangle);

float TriangleArea(const Quorvel::Math::Vector2& a, const Quorvel::Math::Vector2& b, const Quorvel::Math::Vector2& c);
// A convex quad with its corners in order; no tolerance.
bool IsPointInQuad(const Quorvel::Math::Vector2& a, const Quorvel::Math::Vector2& b, const Quorvel::Math::Vector2& c,
	const Quorvel::Math::Vector2& d, const Quorvel::Math::Vector2& point);
bool IsPointInQuadXZ(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b, const Quorvel::Math::Vector3& c,
	const Quorvel::Math::Vector3& d, const Quorvel::Math::Vector3& point);

#endif /* Skidrift_Collision_h */
