#ifndef Actorium_GameBoundingVolumes_h
#define Actorium_GameBoundingVolumes_h

#include "quorvel/math/qv_vector.h"

namespace Actorium
{
	namespace Game
	{

		// A sphere, or a box whose faces stay parallel to the world axes. The tests treat the centre as a world
		// position; an entity keeps its volumes as offsets and moves a copy into world space before testing.
		class BoundingVolume
		{
		public:
			// A sphere.
			explicit BoundingVolume(float radius);
			// A box: width along X, height along Y, depth along Z.
			BoundingVolume(float width, float height, float depth);

			bool IsSphere(void) const;
			bool IsBox(void) const;

			// A box asked for its radius reports and answers with its width.
			float GetRadius(void) const;
			Quorvel::Math::Vector3 GetHalfExtents(void) const;

			// Strict: a point on a face or on the surface is outside.
			bool ContainsPoint(const Quorvel::Math::Vector3& point) const;
			// Boxes that only touch intersect, spheres that only touch do not.
			bool Intersects(const BoundingVolume& other) const;

			float mExtent1; //radius of a sphere, width of a box.
			float mExtent2; //height of a box; -1 for a sphere.
			float mExtent3; //depth of a box; -1 for a sphere.
			Quorvel::Math::Vector3 mCenter;

		private:
			// The containment and intersection tests read a volume as a box only with a non-negative depth.
			bool IsBoxForTests(void) const;
		};

		bool SpheresIntersect(const Quorvel::Math::Vector3& centerA, const Quorvel::Math::Vector3& centerB,
			float radiusA, float radiusB);
		bool BoxesIntersect(const Quorvel::Math::Vector3& centerA, const Quorvel::Math::Vector3& halfExtentsA,
			const Quorvel::Math::Vector3& centerB, const Quorvel::Math::Vector3& halfExtentsB);
		// A sphere whose centre lies within the box's extent on any one axis counts as intersecting once it is
		// near enough on all three; only spheres off a corner get the exact distance test.
		bool BoxIntersectsSphere(const Quorvel::Math::Vector3& boxCenter, const Quorvel::Math::Vector3& boxHalfExtents,
			const Quorvel::Math::Vector3& sphereCenter, float radius);

	} //namespace Game
} //namespace Actorium

#endif /* Actorium_GameBoundingVolumes_h */
