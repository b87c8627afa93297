/*
 * Implements spheres and axis-aligned boxes in one type, told apart by the second and third
 * extents, plus the three pairwise overlap tests that Intersects dispatches to. Containment and
 * intersection decide box or sphere through IsBoxForTests, which accepts a zero depth, while
 * IsSphere and IsBox apply their own rules. The constructors report sizes that are not positive.
 */
#include "actorium/game_bounding_volumes.h"
#include "quorvel/core/qv_error.h"

#include <cmath>

Actorium::Game::BoundingVolume::BoundingVolume(float radius) :
	mExtent1(radius),
	mExtent2(-1.0f),
	mExtent3(-1.0f),
	mCenter(0.0f, 0.0f, 0.0f)
{
	// Written as false == (radius > 0) so that NaN is reported as well.
	qv_error_if(false == (radius > 0.0f), "qvExternalError: Expected parameter radius(%.3f) to be greater than 0.0", radius);
}

Actorium::Game::BoundingVolume::BoundingVolume(float width, float height, float depth) :
	mExtent1(width),
	mExtent2(height),
	mExtent3(depth),
	mCenter(0.0f, 0.0f, 0.0f)
{
	qv_error_if(false == (width > 0.0f), "qvExternalError: Expected parameter width(%.3f) to be greater than 0.0", width);
	qv_error_if(false == (height > 0.0f), "qvExternalError: Expected parameter height(%.3f) to be greater than 0.0", height);
	qv_error_if(false == (depth > 0.0f), "qvExternalError: Expected parameter depth(%.3f) to be greater than 0.0", depth);
}

bool Actorium::Game::BoundingVolume::IsSphere(void) const
{
	// The extents are public fields, so a hand-set height of 2 with depth 0 is neither sphere nor
	// box here, yet IsBoxForTests treats it as a box.
	return false == (mExtent2 > 0.0f) || mExtent3 < 0.0f;
}

bool Actorium::Game::BoundingVolume::IsBox(void) const
{
	return mExtent2 > 0.0f && mExtent3 > 0.0f;
}

bool Actorium::Game::BoundingVolume::IsBoxForTests(void) const
{
	return mExtent2 > 0.0f && false == (mExtent3 < 0.0f);
}

float Actorium::Game::BoundingVolume::GetRadius(void) const
{
	qv_error_if(false == IsSphere(), "qvExternalError: This bounding volume is not a sphere.");
	return mExtent1;
}

Quorvel::Math::Vector3 Actorium::Game::BoundingVolume::GetHalfExtents(void) const
{
	// Meaningful only for boxes; the tests call it only when IsBoxForTests holds.
	return Quorvel::Math::Vector3(mExtent1 * 0.5f, mExtent2 * 0.5f, mExtent3 * 0.5f);
}

//--------------------------------------------------------------------------------------------------------------------//

bool Actorium::Game::BoundingVolume::ContainsPoint(const Quorvel::Math::Vector3& point) const
{
	if (true == IsBoxForTests())
	{
		const Quorvel::Math::Vector3 halfExtents = GetHalfExtents();
		for (size_t axis = 0; axis < 3; ++axis)
		{
			// Both comparisons are strict: a box of width 2 centred at 0 contains x = 0.999 but
			// not x = 1.
			if (false == (point[axis] > mCenter[axis] - halfExtents[axis] && mCenter[axis] + halfExtents[axis] > point[axis]))
			{
				return false;
			}
		}
		return true;
	}

	const Quorvel::Math::Vector3 offset = point - mCenter;
	// Comparing squared lengths avoids a square root; the strict test leaves points on the surface
	// outside.
	return offset.MagnitudeSquared() < mExtent1 * mExtent1;
}

bool Actorium::Game::BoundingVolume::Intersects(const BoundingVolume& other) const
{
	if (true == IsBoxForTests())
	{
		if (true == other.IsBoxForTests())
		{
			return BoxesIntersect(mCenter, GetHalfExtents(), other.mCenter, other.GetHalfExtents());
		}
		// When this volume is a box and the other is not, the other's mExtent1 is used as a sphere
		// radius.
		return BoxIntersectsSphere(mCenter, GetHalfExtents(), other.mCenter, other.mExtent1);
	}

	if (true == other.IsBoxForTests())
	{
		// The arguments are swapped so the box always comes first.
		return BoxIntersectsSphere(other.mCenter, other.GetHalfExtents(), mCenter, mExtent1);
	}
	return SpheresIntersect(mCenter, other.mCenter, mExtent1, other.mExtent1);
}

//--------------------------------------------------------------------------------------------------------------------//

bool Actorium::Game::SpheresIntersect(const Quorvel::Math::Vector3& centerA, const Quorvel::Math::Vector3& centerB,
	float radiusA, float radiusB)
{
	const float reach = radiusA + radiusB;
	// Strict: radii 1 and 2 with centres 3 apart give 9 > 9, which is false, so touching spheres
	// do not intersect.
	return reach * reach > (centerB - centerA).MagnitudeSquared();
}

bool Actorium::Game::BoxesIntersect(const Quorvel::Math::Vector3& centerA, const Quorvel::Math::Vector3& halfExtentsA,
	const Quorvel::Math::Vector3& centerB, const Quorvel::Math::Vector3& halfExtentsB)
{
	for (size_t axis = 0; axis < 3; ++axis)
	{
		const float minimumA = centerA[axis] - halfExtentsA[axis];
		const float maximumA = centerA[axis] + halfExtentsA[axis];
		const float minimumB = centerB[axis] - halfExtentsB[axis];
		const float maximumB = centerB[axis] + halfExtentsB[axis];
		// The boxes are apart only if one lies wholly past the other on some axis; equal end
		// points do not separate them, so touching boxes intersect.
		if (minimumA > maximumB || minimumB > maximumA)
		{
			return false;
		}
	}
	return true;
}

bool Actorium::Game::BoxIntersectsSphere(const Quorvel::Math::Vector3& boxCenter,
	const Quorvel::Math::Vector3& boxHalfExtents, const Quorvel::Math::Vector3& sphereCenter, float radius)
{
	float distance[3];
	bool isWithinOnAnAxis = false;
	for (size_t axis = 0; axis < 3; ++axis)
	{
		// The absolute offset folds the sphere into the box's positive octant, so one corner case
		// covers all eight.
		distance[axis] = std::fabs(sphereCenter[axis] - boxCenter[axis]);
		// A sphere farther than half-extent plus radius on any axis cannot reach the box.
		if (distance[axis] > boxHalfExtents[axis] + radius)
		{
			return false;
		}
		// The sphere's centre lies within the box's slab on this axis.
		if (false == (distance[axis] > boxHalfExtents[axis]))
		{
			isWithinOnAnAxis = true;
		}
	}

	if (true == isWithinOnAnAxis)
	{
		return true;
	}

	float cornerDistanceSquared = 0.0f;
	for (size_t axis = 0; axis < 3; ++axis)
	{
		// Here every centre offset exceeds its half-extent, so the sum is the squared distance to
		// the nearest corner. With half-extents of 1, a centre at (2, 2, 2) and radius 1.8, this
		// gives 3, and 3.24 >= 3 is true.
		const float outside = distance[axis] - boxHalfExtents[axis];
		cornerDistanceSquared += outside * outside;
	}
	return radius * radius >= cornerDistanceSquared;
}
