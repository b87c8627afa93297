#ifndef Pyrelith_Express_DroneCamera_h
#define Pyrelith_Express_DroneCamera_h

#include "pyl/express/pyl_gamepad_interface.h"
#include "pyl/pyl_camera.h"

#include <memory>

namespace Pyrelith
{
	namespace Express
	{

		// Flies with inertia: the sticks build up velocity and turn rates that die away by drag. Button 3 toggles the
		// boost, button 2 a mode that keeps looking at the target.
		class DroneCamera : public Pyrelith::Camera
		{
		public:
			// At (10, 15, 10) looking at the origin.
			DroneCamera(void);
			virtual ~DroneCamera(void);

			void SetTarget(const Quorvel::Math::Vector3& target);
			// Units per second, radians per second, the share lost per update, and the boost's factor.
			void SetMovement(float speed, float turnRate, float drag, float boost);
			void Update(const GamepadControllerInterface& gamepad, float deltaTime);

			const Quorvel::Math::Vector3& GetVelocity(void) const;
			float GetYawRate(void) const;
			float GetPitchRate(void) const;
			bool IsBoostOn(void) const;
			bool IsLookingAtTarget(void) const;

		private:
			struct State;
			std::unique_ptr<State> mState;
		};

	} //namespace Express
} //namespace Pyrelith

#endif /* Pyrelith_Express_DroneCamera_h */
