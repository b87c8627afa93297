#ifndef Pyrelith_Express_DomeCamera_h
#define Pyrelith_Express_DomeCamera_h

#include "pyl/express/pyl_gamepad_interface.h"
#include "pyl/pyl_camera.h"

#include <memory>

namespace Pyrelith
{
	namespace Express
	{

		// Orbits a target on a dome of limited height and distance: the first stick's X turns, the triggers raise
		// and lower, the second stick's Y moves in and out.
		class DomeCamera : public Pyrelith::Camera
		{
		public:
			// Starts at angle 0, in the middle of both ranges.
			DomeCamera(float minimumHeight, float maximumHeight, float minimumDistance, float maximumDistance);
			virtual ~DomeCamera(void);

			void SetTarget(const Quorvel::Math::Vector3& target);
			// Stored as given, without clamping.
			void SetOrbit(float angle, float height, float distance);
			void Update(const GamepadControllerInterface& gamepad, float deltaTime);

			float GetAngle(void) const;
			float GetHeight(void) const;
			float GetDistance(void) const;

		private:
			struct State;
			std::unique_ptr<State> mState;
		};

	} //namespace Express
} //namespace Pyrelith

#endif /* Pyrelith_Express_DomeCamera_h */
