/*
 * Answers point-containment, overlap and push-out questions for a 2D shape that is either a circle
 * or an axis-aligned box. The shape stores only its size, and each call passes the centres in.
 * Each method first branches on IsCircle, which reads the sign of mHeight, and only then reads
 * mRadiusOrWidth as a radius or as a full width, halving widths and heights where it needs
 * extents. Circle-box overlap is shared through CircleIntersectsBox, and ResolveCollision uses
 * ClampTo to find the point of a box nearest a circle's centre.
 */
#include "quorvel/math/unstable/qvu_bounding_volume.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/math/qv_math.h"

#include <cmath>
#include <cstdio>

namespace
{
	// Limits value to the range from minimum to maximum; ResolveCollision uses it to project a
	// circle's centre onto a box.
	float ClampTo(const float value, const float minimum, const float maximum)
	{
		return (value < minimum) ? minimum : ((value > maximum) ? maximum : value);
	}

	// Works on absolute offsets, so the box is folded into one quadrant, and halfWidth and
	// halfHeight are half extents. For half extents 2 and 1, radius 1 and an offset of (2.6, 1.6),
	// neither early test decides, the corner gap is (0.6, 0.6), and 0.72 <= 1 gives true.
	bool CircleIntersectsBox(const Quorvel::Math::Vector2& circleCenter, const float radius, const Quorvel::Math::Vector2& boxCenter,
		const float halfWidth, const float halfHeight)
	{
		const float dx = std::fabs(circleCenter.x - boxCenter.x);
		const float dy = std::fabs(circleCenter.y - boxCenter.y);
		// A centre outside the box grown by the radius on either axis cannot touch it.
		if (dx > halfWidth + radius || dy > halfHeight + radius)
		{
			return false;
		}
		// Inside the box's span on one axis, the test above already bounds the other axis, so the
		// circle reaches an edge.
		if (dx <= halfWidth || dy <= halfHeight)
		{
			return true;
		}

		const float cornerX = dx - halfWidth;
		const float cornerY = dy - halfHeight;
		// Only the corner region is left, so the squared distance to the nearest corner is
		// compared with the squared radius; equality counts as touching.
		return radius * radius >= cornerX * cornerX + cornerY * cornerY;
	}
}

// A height of -1 marks the shape as a circle, because IsCircle tests for a height at or below 0.
Quorvel::Math::Unstable::BoundingVolume::BoundingVolume(const float radius) :
	mRadiusOrWidth(radius),
	mHeight(-1.0f)
{
	qv_error_if(radius <= 0.0f, "qvExternalError: Expected parameter radius(%.3f) to be greater than 0.0", radius);
}

// Both extents must be above 0, which also keeps mHeight on the box side of the IsCircle test.
Quorvel::Math::Unstable::BoundingVolume::BoundingVolume(const float width, const float height) :
	mRadiusOrWidth(width),
	mHeight(height)
{
	qv_error_if(width <= 0.0f, "qvExternalError: Expected parameter width(%.3f) to be greater than 0.0", width);
	qv_error_if(height <= 0.0f, "qvExternalError: Expected parameter height(%.3f) to be greater than 0.0", height);
}

Quorvel::Math::Unstable::BoundingVolume::~BoundingVolume(void)
{
}

bool Quorvel::Math::Unstable::BoundingVolume::IsCircle(void) const
{
	return mHeight <= 0.0f;
}

bool Quorvel::Math::Unstable::BoundingVolume::IsBox(void) const
{
	return mHeight > 0.0f;
}

float Quorvel::Math::Unstable::BoundingVolume::GetRadius(void) const
{
	qv_error_if(IsBox(), "qvExternalError: This bounding volume is not a circle.");
	return mRadiusOrWidth;
}

float Quorvel::Math::Unstable::BoundingVolume::GetWidth(void) const
{
	qv_error_if(IsCircle(), "qvExternalError: This bounding volume is not a box.");
	return mRadiusOrWidth;
}

float Quorvel::Math::Unstable::BoundingVolume::GetHeight(void) const
{
	qv_error_if(IsCircle(), "qvExternalError: This bounding volume is not a box.");
	return mHeight;
}

bool Quorvel::Math::Unstable::BoundingVolume::ContainsPoint(const Vector2& center, const Vector2& point) const
{
	if (IsCircle())
	{
		const Vector2 offset = point - center;
		// Compares squared lengths strictly: with radius 2, an offset of (2, 0) gives 4 > 4, which
		// is false, so a point on the rim is outside.
		return mRadiusOrWidth * mRadiusOrWidth > offset.x * offset.x + offset.y * offset.y;
	}

	const float halfWidth = mRadiusOrWidth * 0.5f;
	const float halfHeight = mHeight * 0.5f;
	// Every side is compared strictly, so a point lying exactly on an edge is outside.
	return point.x > center.x - halfWidth && center.x + halfWidth > point.x &&
		point.y > center.y - halfHeight && center.y + halfHeight > point.y;
}

bool Quorvel::Math::Unstable::BoundingVolume::ContainsPoint(const Vector2& center, const Vector2& point, const float rotationDegrees) const
{
	if (IsCircle())
	{
		// Rotation does not change a circle, so the unrotated test is reused.
		return ContainsPoint(center, point);
	}

	// Converts degrees to radians; sine and cosine are computed in double and narrowed back to
	// float.
	const float angle = rotationDegrees * Quorvel::Math::Pi / 180.0f;
	const float sine = static_cast<float>(std::sin(static_cast<double>(angle)));
	const float cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
	const Vector2 offset = point - center;
	const float halfWidth = mRadiusOrWidth * 0.5f;
	const float halfHeight = mHeight * 0.5f;
	// Projects the offset onto the box's turned axes, (cos, sin) and (-sin, cos), and compares the
	// results with the half extents. For a 4 by 2 box turned 90 degrees, an offset of (0, 1.5)
	// becomes local (1.5, 0) and is inside, although the unturned box would reject it.
	return halfWidth > std::fabs(cosine * offset.x + sine * offset.y) && halfHeight > std::fabs(cosine * offset.y - sine * offset.x);
}

bool Quorvel::Math::Unstable::BoundingVolume::Intersects(const Vector2& center, const BoundingVolume& other, const Vector2& otherCenter) const
{
	if (IsCircle() && other.IsCircle())
	{
		const Vector2 offset = otherCenter - center;
		const float reach = mRadiusOrWidth + other.mRadiusOrWidth;
		// Two circles intersect only when their centres are strictly closer than the sum of the
		// radii.
		return reach * reach > offset.x * offset.x + offset.y * offset.y;
	}
	if (IsCircle())
	{
		// The circle is always passed to the helper first, so the two mixed cases only swap the
		// arguments.
		return CircleIntersectsBox(center, mRadiusOrWidth, otherCenter, other.mRadiusOrWidth * 0.5f, other.mHeight * 0.5f);
	}
	if (other.IsCircle())
	{
		return CircleIntersectsBox(otherCenter, other.mRadiusOrWidth, center, mRadiusOrWidth * 0.5f, mHeight * 0.5f);
	}

	const float halfWidth = mRadiusOrWidth * 0.5f;
	const float halfHeight = mHeight * 0.5f;
	const float otherHalfWidth = other.mRadiusOrWidth * 0.5f;
	const float otherHalfHeight = other.mHeight * 0.5f;
	// Separating-axis test on the unrotated boxes; because it uses >, boxes that share an edge
	// count as intersecting.
	if (otherCenter.x - otherHalfWidth > center.x + halfWidth || center.x - halfWidth > otherCenter.x + otherHalfWidth ||
		otherCenter.y - otherHalfHeight > center.y + halfHeight || center.y - halfHeight > otherCenter.y + otherHalfHeight)
	{
		return false;
	}
	return true;
}

bool Quorvel::Math::Unstable::BoundingVolume::ResolveCollision(Vector2& position, const BoundingVolume& other, const Vector2& otherPosition) const
{
	if (other.IsCircle())
	{
		qv_error("qvInternalError: This feature is not yet implemented.");
		return true;
	}

	const float otherHalfWidth = other.mRadiusOrWidth * 0.5f;
	const float otherHalfHeight = other.mHeight * 0.5f;

	if (IsCircle())
	{
		// Place the circle's edge on the box's closest point; a centre inside the box gives no direction.
		const Vector2 closest(ClampTo(position.x, otherPosition.x - otherHalfWidth, otherPosition.x + otherHalfWidth),
			ClampTo(position.y, otherPosition.y - otherHalfHeight, otherPosition.y + otherHalfHeight));
		const Vector2 away = position - closest;
		const float length = std::sqrt(away.x * away.x + away.y * away.y);
		// A centre inside the box clamps to itself, so the zero direction leaves position where it
		// was.
		const Vector2 direction = (length <= 0.00001f) ? Vector2(0.0f, 0.0f) : Vector2(away.x / length, away.y / length);
		// The circle's edge always ends on the closest point, so a circle that was apart from the
		// box is also moved until it touches. With radius 1, a centre at (2.5, 0) and a box of
		// half-width 2 at the origin, closest is (2, 0) and the centre moves to (3, 0).
		position = closest + direction * mRadiusOrWidth;
		return true;
	}

	const float halfWidth = mRadiusOrWidth * 0.5f;
	const float halfHeight = mHeight * 0.5f;
	// Each value is the shift of position that puts one of this box's edges on the opposite edge
	// of the other box. While the boxes overlap, left and bottom are at or below 0, and right and
	// top are at or above 0.
	const float left = (otherPosition.x - otherHalfWidth) - (position.x + halfWidth);
	const float right = (otherPosition.x + otherHalfWidth) - (position.x - halfWidth);
	const float bottom = (otherPosition.y - otherHalfHeight) - (position.y + halfHeight);
	const float top = (otherPosition.y + otherHalfHeight) - (position.y - halfHeight);
	// Touching boxes pass this check, since a gap of zero is still inside these bounds.
	qv_error_if(left > 0.0f || right < 0.0f || bottom > 0.0f || top < 0.0f, "qvExternalError: The bounding volumes do not intersect.");

	// The smaller push on each axis, then the axis with the smaller push (y on a tie).
	const float pushX = (right > std::fabs(left)) ? left : right;
	const float pushY = (top > std::fabs(bottom)) ? bottom : top;
	// Example: a 2 by 2 box at (1.5, 0) against a 2 by 2 box at the origin gives left -3.5, right
	// 0.5, bottom -2 and top 2. That makes pushX 0.5 and pushY 2, so the box moves to (2, 0) with
	// its left edge on the other box's right edge.
	const Vector2 move = (std::fabs(pushY) > std::fabs(pushX)) ? Vector2(pushX, 0.0f) : Vector2(0.0f, pushY);
	printf("mtd: %.2f, %.2f\n", move.x, move.y);
	position += move;
	return true;
}
