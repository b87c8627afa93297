#ifndef Pyrelith_Camera_h
#define Pyrelith_Camera_h

#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

namespace Pyrelith
{
	namespace Game
	{
		class GameScene;
	}

	// The eye of the 3D engine: a position, a forward direction and an up hint, from which the world-to-view
	// matrix is built (right-handed, looking down view-space -z).
	class Camera
	{
	public:
		// At the origin looking down -z with +y up: the identity view.
		Camera(void);
		~Camera(void);

		// forward = target - position, normalised unless shorter than 1e-5 (then stored as it is).
		void SetLookAt(const Quorvel::Math::Vector3& target, const Quorvel::Math::Vector3& position,
			const Quorvel::Math::Vector3& up);
		void LookAt(const Quorvel::Math::Vector3& target);

		// Rebuilds the world-to-view matrix, makes it the renderer's view matrix and returns the stored matrix.
		const Quorvel::Math::Matrix4& GetWorldToView(void);

		// The matrix as last built, without rebuilding it or touching the renderer.
		const Quorvel::Math::Matrix4& GetLastWorldToView(void) const { return mWorldToView; }

		const Quorvel::Math::Vector3& GetPosition(void) const { return mPosition; }
		const Quorvel::Math::Vector3& GetForward(void) const { return mForward; }
		const Quorvel::Math::Vector3& GetUp(void) const { return mUp; }

	protected:
		friend class Pyrelith::Game::GameScene;

		Quorvel::Math::Matrix4 mWorldToView;
		Quorvel::Math::Vector3 mPosition;
		Quorvel::Math::Vector3 mForward; //kept normalised by the setters; a writer may store any vector
		Quorvel::Math::Vector3 mUp; //a hint, not necessarily orthogonal to forward
	};

} //namespace Pyrelith

#endif /* Pyrelith_Camera_h */
