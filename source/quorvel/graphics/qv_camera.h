#ifndef Quorvel_Camera_h
#define Quorvel_Camera_h

#include "quorvel/math/qv_vector.h"

namespace Quorvel
{
	namespace Graphics
	{

		// The 2D camera: graphics subtract its position (scaled by their camera factor); a shake adds a random
		// offset, redrawn each update, for a while.
		class Camera
		{
		public:
			enum IntensityLevel
			{
				None = 0,
				Light = 1,
				Medium = 2,
				Heavy = 3,
			};

			Camera(void);
			virtual ~Camera(void);

			void SetPosition(const Math::Vector2& position) { mPosition = position; }
			const Math::Vector2& GetPosition(void) const { return mPosition; }
			Math::Vector2 GetPositionWithShake(void) const;
			const Math::Vector2& GetShakeOffset(void) const { return mShakeOffset; }

			void SetRotation(float rotation) { mRotation = rotation; }
			float GetRotation(void) const { return mRotation; }

			// A duration of 0 or less takes the level's own; None stops the shake. A new shake replaces the old.
			void Shake(IntensityLevel level, float duration = 0.0f);
			bool IsShaking(void) const { return mShakeTimeLeft >= 0.0f; }
			float GetShakeTimeLeft(void) const { return mShakeTimeLeft; }

			void Update(float deltaTime);

		private:
			Math::Vector2 mPosition;
			Math::Vector2 mShakeOffset;
			float mRotation;
			float mShakeIntensity;
			float mShakeTimeLeft;
		};

		// The reference form borrows the camera; the pointer form owns it (null leaves no camera set). Either
		// deletes the previous camera when that one was owned.
		void SetActiveCamera(Camera& camera);
		void SetActiveCamera(Camera* camera);
		// The active camera, or the built-in default camera when none is set.
		Camera& GetActiveCamera(void);

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_Camera_h */
