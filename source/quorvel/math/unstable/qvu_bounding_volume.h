#ifndef Quorvel_BoundingVolume_h
#define Quorvel_BoundingVolume_h

#include "quorvel/math/qv_vector.h"

namespace Quorvel
{
	namespace Math
	{
		namespace Unstable
		{

			// A 2D collision shape, a circle or an axis-aligned box, kept without a position: every test takes the
			// centre separately. Widths and heights are full extents.
			class BoundingVolume
			{
			public:
				explicit BoundingVolume(const float radius);
				BoundingVolume(const float width, const float height);
				~BoundingVolume(void);

				// A box has a height above 0; anything else is a circle.
				bool IsCircle(void) const;
				bool IsBox(void) const;

				float GetRadius(void) const;
				float GetWidth(void) const;
				float GetHeight(void) const;

				// Points on the edge are outside.
				bool ContainsPoint(const Vector2& center, const Vector2& point) const;
				bool ContainsPoint(const Vector2& center, const Vector2& point, const float rotationDegrees) const;

				// Touching circles do not intersect; touching boxes, and a circle touching a box, do.
				bool Intersects(const Vector2& center, const BoundingVolume& other, const Vector2& otherCenter) const;

				// Moves position (this volume's centre) out of the other volume. Always returns true.
				bool ResolveCollision(Vector2& position, const BoundingVolume& other, const Vector2& otherPosition) const;

			private:
				float mRadiusOrWidth;
				float mHeight; // -1 for a circle
			};

		} //namespace Unstable
	} //namespace Math
} //namespace Quorvel

#endif /* Quorvel_BoundingVolume_h */
