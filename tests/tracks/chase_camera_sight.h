#ifndef Skidrift_Tests_ChaseCameraSight_h
#define Skidrift_Tests_ChaseCameraSight_h

// What the race's chase camera shows of the car at one moment: where the car's centre falls in the picture (the
// camera's view through the race's projection) and whether the track's collision mesh, the road and its walls as
// the physics knows them, lies on the straight line from the camera's eye to the car. Each check is a matrix
// product and one ray against the mesh's bounding-volume tree, cheap enough to run at every fixed step of every
// replayed run.

#include "physics/physical_object.h"
#include "pyl/pyl_camera.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace ChaseCameraSight
{
	// How far from the middle the car's centre may fall, as a share of the half-width and half-height of the
	// picture: the whole car, about a unit and a half across at the chase distance, stays inside the picture with
	// room to spare.
	const float kInViewShare = 0.85f;

	struct Sight
	{
		// The car's centre in the picture, -1 to 1 from left to right and bottom to top; meaningless while the
		// car is behind the camera.
		float pictureX = 0.0f;
		float pictureY = 0.0f;
		bool isInFront = false;
		// Track geometry crosses the line from the eye to the car.
		bool isBlocked = false;

		bool IsInView(void) const
		{
			return true == isInFront && std::fabs(pictureX) <= kInViewShare && std::fabs(pictureY) <= kInViewShare;
		}
		bool IsSeen(void) const { return true == IsInView() && false == isBlocked; }
	};

	inline btVector3 ToBullet(const Quorvel::Math::Vector3& vector)
	{
		return btVector3(vector.x, vector.y, vector.z);
	}

	// The camera as the last fixed step left it, the scene's projection (row-vector order, as the renderer uses
	// it), the car's centre and the track's collision mesh.
	inline Sight Look(const Pyrelith::Camera& camera, const Quorvel::Math::Matrix4& projection, const Quorvel::Math::Vector3& car,
		const Physics::PhysicalObject& trackMesh)
	{
		Sight sight;
		const Quorvel::Math::Matrix4 worldToClip = camera.GetLastWorldToView() * projection;
		const Quorvel::Math::Vector4 clip = worldToClip.Transform(Quorvel::Math::Vector4(car.x, car.y, car.z, 1.0f));
		sight.isInFront = clip.w > 1e-4f;
		if (true == sight.isInFront)
		{
			sight.pictureX = clip.x / clip.w;
			sight.pictureY = clip.y / clip.w;
		}

		const btCollisionObject& mesh = *trackMesh.GetBody();
		btTransform from;
		from.setIdentity();
		from.setOrigin(ToBullet(camera.GetPosition()));
		btTransform to;
		to.setIdentity();
		to.setOrigin(ToBullet(car));
		btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
		btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&mesh), mesh.getCollisionShape(), mesh.getWorldTransform(),
			result);
		sight.isBlocked = result.hasHit();
		return sight;
	}

} //namespace ChaseCameraSight

#endif /* Skidrift_Tests_ChaseCameraSight_h */
