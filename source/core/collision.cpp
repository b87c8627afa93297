/*
 * Geometry tests behind collision. Triangles and segments cache their edges, lengths and
 * directions at construction, and the free functions combine them. Several tests work only in the
 * XZ plane and ignore y. The box-triangle test chains a vertical segment test, a point-in-box test
 * and XZ edge crossings. A shared tolerance marks lengths and denominators too small to divide by.
 */
#include "core/collision.h"
#include "quorvel/core/qv_error.h"

#include <cmath>

namespace
{
	const float kTolerance = 1e-5f;

	float CrossXZ(float ux, float uz, float vx, float vz)
	{
		return ux * vz - uz * vx;
	}
}

Triangle::Triangle(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b, const Quorvel::Math::Vector3& c) :
	mA(a),
	mB(b),
	mC(c),
	mEdgeAB(b - a),
	mEdgeAC(c - a),
	mCross(mEdgeAC ^ mEdgeAB)
{
	// A degenerate triangle, whose cross length is at most the tolerance, gets a zero normal;
	// mCross keeps its raw value.
	const float length = mCross.Magnitude();
	mNormal = (length <= kTolerance) ? Quorvel::Math::Vector3() : mCross / length;
}

const Quorvel::Math::Vector3& Triangle::GetCorner(int index) const
{
	// Any index other than 1 or 2 gives A.
	return (1 == index) ? mB : ((2 == index) ? mC : mA);
}

LineSegment::LineSegment(const Quorvel::Math::Vector3& start, const Quorvel::Math::Vector3& end) :
	mStart(start),
	mEnd(end),
	mDelta(end - start),
	mLength(mDelta.Magnitude())
{
	// A zero-length segment gets a zero direction.
	mDirection = (mLength <= kTolerance) ? Quorvel::Math::Vector3() : mDelta / mLength;
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Math::Vector3 Midpoint(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b)
{
	return a + (b - a) * 0.5f;
}

Quorvel::Math::Vector3 ClosestPointOnLine(const Quorvel::Math::Vector3& point, const Quorvel::Math::Vector3& lineStart,
	const Quorvel::Math::Vector3& lineEnd)
{
	const Quorvel::Math::Vector3 direction = lineEnd - lineStart;
	// The projection is not clamped to the segment. Example: point (2,5,0) and the line from
	// (0,0,0) to (4,0,0) give t 8/16 = 0.5 and the point (2,0,0).
	const float t = ((point - lineStart) * direction) / (direction * direction);
	return lineStart + direction * t;
}

Quorvel::Math::Vector3 IntersectRayPlane(const Quorvel::Math::Vector3& origin, const Quorvel::Math::Vector3& direction,
	const Quorvel::Math::Vector3& planePoint, const Quorvel::Math::Vector3& planeNormal)
{
	const float alignment = direction * planeNormal;
	// Only a direction whose dot with the normal is at least the tolerance is accepted; a parallel
	// or opposite direction is reported and gives the origin. The distance along the direction is
	// not clamped, so the point can lie behind the origin.
	if (alignment < kTolerance)
	{
		qv_error("This edge case was not planned for, this is a crappy Core/Collision API!");
		return origin;
	}
	return origin + direction * (((planePoint - origin) * planeNormal) / alignment);
}

bool IsPointInFront(const Quorvel::Math::Vector3& planePoint, const Quorvel::Math::Vector3& point,
	const Quorvel::Math::Vector3& normal)
{
	// Strictly positive: a point on the plane is not in front.
	return (point - planePoint) * normal > 0.0f;
}

float DistanceToPlane(const Quorvel::Math::Vector3& point, const Quorvel::Math::Vector3& planePoint,
	const Quorvel::Math::Vector3& normal)
{
	// This is the true distance only for a unit normal; otherwise it is scaled by the normal's
	// length.
	return std::fabs((point - planePoint) * normal);
}

//--------------------------------------------------------------------------------------------------------------------//

bool IntersectSegmentsXZ(const LineSegment& a, const LineSegment& b, Quorvel::Math::Vector3& point,
	Quorvel::Math::Vector3& normal)
{
	const float denominator = CrossXZ(a.mDelta.x, a.mDelta.z, b.mDelta.x, b.mDelta.z);
	// Parallel segments and NaN input report no crossing.
	if (std::fabs(denominator) <= kTolerance || std::isnan(denominator))
	{
		return false;
	}

	const float wx = b.mStart.x - a.mStart.x;
	const float wz = b.mStart.z - a.mStart.z;
	const float s = CrossXZ(wx, wz, b.mDelta.x, b.mDelta.z) / denominator;
	const float t = CrossXZ(wx, wz, a.mDelta.x, a.mDelta.z) / denominator;
	// s runs along a and t along b, both inclusive, so touching ends count. Example: a from
	// (0,0,0) to (2,0,0) and b from (1,0,-1) to (1,0,1) give denominator 4, s and t of 0.5, the
	// point x 1, z 0 and the normal (-0, 1) in XZ.
	if (false == (s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f))
	{
		return false;
	}

	// Only x and z of point and normal are written; their y keep whatever the caller passed in.
	point.x = a.mStart.x + a.mDelta.x * s;
	point.z = a.mStart.z + a.mDelta.z * s;
	const float length = a.mDelta.Magnitude();
	if (length <= kTolerance)
	{
		normal.x = -0.0f;
		normal.z = 0.0f;
	}
	else
	{
		// The normal is a's direction turned a quarter turn in XZ, so it depends on a alone.
		normal.x = -a.mDelta.z / length;
		normal.z = a.mDelta.x / length;
	}
	return true;
}

bool IntersectSegmentPolygonXZ(const std::vector<Quorvel::Math::Vector3>& polygon, const Quorvel::Math::Vector3& start,
	const Quorvel::Math::Vector3& end, Quorvel::Math::Vector3& point, Quorvel::Math::Vector3& normal)
{
	if (true == polygon.empty())
	{
		return false;
	}

	const LineSegment segment(start, end);
	// previous starts at the last vertex, so the closing edge is tested first. The first crossing
	// in edge order is returned, not the nearest.
	size_t previous = polygon.size() - 1;
	for (size_t index = 0; index < polygon.size(); previous = index++)
	{
		if (true == IntersectSegmentsXZ(segment, LineSegment(polygon[previous], polygon[index]), point, normal))
		{
			return true;
		}
	}
	return false;
}

//--------------------------------------------------------------------------------------------------------------------//

bool IntersectSegmentTriangle(const LineSegment& segment, const Triangle& triangle, Quorvel::Math::Vector3& point)
{
	const Quorvel::Math::Vector3 qp = segment.mStart - segment.mEnd;
	const float d = qp * triangle.mCross;
	// One-sided: d, the dot of start minus end with mCross, must be positive, so only segments
	// running against mCross can hit.
	if (false == (d > 0.0f))
	{
		return false;
	}

	const Quorvel::Math::Vector3 ap = segment.mStart - triangle.mA;
	const float t = ap * triangle.mCross;
	// t between 0 and d puts the plane crossing within the segment.
	if (false == (t >= 0.0f && t <= d))
	{
		return false;
	}

	const Quorvel::Math::Vector3 e = ap ^ qp;
	// v and w are barycentric weights scaled by d; v, w and v + w within 0 to d put the crossing
	// inside the triangle.
	const float v = e * triangle.mEdgeAC;
	if (false == (v >= 0.0f && v <= d))
	{
		return false;
	}
	const float w = -(e * triangle.mEdgeAB);
	if (false == (w >= 0.0f && v + w <= d))
	{
		return false;
	}

	const float vScaled = v / d;
	const float wScaled = w / d;
	// Dividing by d gives the weights of B and C; the rest goes to A.
	point = triangle.mA * (1.0f - vScaled - wScaled) + triangle.mB * vScaled + triangle.mC * wScaled;
	return true;
}

bool SegmentOverlapsBox(const Quorvel::Math::Vector3& p0, const Quorvel::Math::Vector3& p1,
	const Quorvel::Math::Vector3& boxCenter, const Quorvel::Math::Vector3& boxHalfExtents)
{
	// The segment is handled as its midpoint and half-vector, measured from the box centre.
	const Quorvel::Math::Vector3 middle = (p0 + p1) * 0.5f;
	const Quorvel::Math::Vector3 m = middle - boxCenter;
	const Quorvel::Math::Vector3 h = p0 - middle;
	const Quorvel::Math::Vector3 H(std::fabs(h.x), std::fabs(h.y), std::fabs(h.z));
	const Quorvel::Math::Vector3& e = boxHalfExtents;

	// The three box axes are tested first, then the three cross products of the segment with those
	// axes; any axis with a gap rejects. Example: midpoint 5 from the centre along x, half-length
	// 1 and half-extent 2 give 5 > 3, so no overlap.
	if (std::fabs(m.x) > e.x + H.x || std::fabs(m.y) > e.y + H.y || std::fabs(m.z) > e.z + H.z)
	{
		return false;
	}
	if (std::fabs(h.z * m.y - h.y * m.z) > e.y * H.z + e.z * H.y)
	{
		return false;
	}
	if (std::fabs(h.z * m.x - h.x * m.z) > e.z * H.x + e.x * H.z)
	{
		return false;
	}
	if (std::fabs(h.y * m.x - h.x * m.y) > e.y * H.x + e.x * H.y)
	{
		return false;
	}
	return true;
}

bool IsPointInBox(const Quorvel::Math::Vector3& boxMin, const Quorvel::Math::Vector3& boxMax,
	const Quorvel::Math::Vector3& point)
{
	return boxMin.x <= point.x && point.x <= boxMax.x && boxMin.y <= point.y && point.y <= boxMax.y &&
		boxMin.z <= point.z && point.z <= boxMax.z;
}

bool BoxOverlapsTriangle(const Quorvel::Math::Vector3& boxMin, const Quorvel::Math::Vector3& boxMax,
	const Triangle& triangle)
{
	// The box is flattened to its four XZ corners, in order around the rectangle; the y of 0
	// matters to none of the XZ tests below.
	const Quorvel::Math::Vector3 footprint[4] = {
		Quorvel::Math::Vector3(boxMin.x, 0.0f, boxMin.z),
		Quorvel::Math::Vector3(boxMin.x, 0.0f, boxMax.z),
		Quorvel::Math::Vector3(boxMax.x, 0.0f, boxMax.z),
		Quorvel::Math::Vector3(boxMax.x, 0.0f, boxMin.z),
	};

	Quorvel::Math::Vector3 point;
	for (const Quorvel::Math::Vector3& corner : footprint)
	{
		// A tall vertical segment through each corner finds a triangle covering that corner.
		// Because the segment test is one-sided, such a hit needs a negative y in mCross.
		const LineSegment vertical(Quorvel::Math::Vector3(corner.x, -10000.0f, corner.z),
			Quorvel::Math::Vector3(corner.x, 10000.0f, corner.z));
		if (true == IntersectSegmentTriangle(vertical, triangle, point))
		{
			return true;
		}
	}

	// This vertex test uses y, unlike the footprint tests.
	if (true == IsPointInBox(boxMin, boxMax, triangle.mA) || true == IsPointInBox(boxMin, boxMax, triangle.mB) ||
		true == IsPointInBox(boxMin, boxMax, triangle.mC))
	{
		return true;
	}

	const LineSegment edges[3] = {
		LineSegment(triangle.mA, triangle.mB),
		LineSegment(triangle.mB, triangle.mC),
		LineSegment(triangle.mC, triangle.mA),
	};
	Quorvel::Math::Vector3 normal;
	// Last, each footprint edge is crossed with each triangle edge in XZ.
	for (size_t side = 0; side < 4; ++side)
	{
		const LineSegment footprintEdge(footprint[side], footprint[(side + 1) % 4]);
		for (const LineSegment& edge : edges)
		{
			if (true == IntersectSegmentsXZ(footprintEdge, edge, point, normal))
			{
				return true;
			}
		}
	}
	return false;
}

//--------------------------------------------------------------------------------------------------------------------//

float TriangleArea(const Quorvel::Math::Vector2& a, const Quorvel::Math::Vector2& b, const Quorvel::Math::Vector2& c)
{
	const float ab = (b - a).Magnitude();
	const float ac = (c - a).Magnitude();
	const float bc = (c - b).Magnitude();
	const float s = (ab + ac + bc) * 0.5f;
	// Heron's formula, from the three side lengths.
	return std::sqrt(s * (s - ab) * (s - ac) * (s - bc));
}

bool IsPointInQuad(const Quorvel::Math::Vector2& a, const Quorvel::Math::Vector2& b, const Quorvel::Math::Vector2& c,
	const Quorvel::Math::Vector2& d, const Quorvel::Math::Vector2& point)
{
	// The four triangles from the point to each edge cover exactly the quad when the point is
	// inside, and more area otherwise. Example: unit square and point (2,0) give 0 + 0.5 + 0.5 + 1
	// = 2 > 1, so the point is outside.
	const float pointAreas = TriangleArea(point, a, b) + TriangleArea(point, b, c) + TriangleArea(point, c, d) +
		TriangleArea(point, d, a);
	// The quad is split along a to c, so the corners must go in order around the quad.
	const float quadArea = TriangleArea(a, b, c) + TriangleArea(a, c, d);
	// Written as not greater, so a NaN sum counts as inside.
	return false == (pointAreas > quadArea);
}

bool IsPointInQuadXZ(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b, const Quorvel::Math::Vector3& c,
	const Quorvel::Math::Vector3& d, const Quorvel::Math::Vector3& point)
{
	// Drops y and runs the 2D area test on x and z.
	return IsPointInQuad(Quorvel::Math::Vector2(a.x, a.z), Quorvel::Math::Vector2(b.x, b.z),
		Quorvel::Math::Vector2(c.x, c.z), Quorvel::Math::Vector2(d.x, d.z), Quorvel::Math::Vector2(point.x, point.z));
}
