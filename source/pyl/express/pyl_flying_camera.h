#ifndef Pyrelith_Express_FlyingCamera_h
#define Pyrelith_Express_FlyingCamera_h

#include "pyl/express/pyl_gamepad_interface.h"
#include "pyl/pyl_camera.h"

#include "quorvel/math/qv_vector.h"

#include <memory>

namespace Pyrelith
{
	namespace Express
	{

		// Moves and turns directly: the first stick or W, A, S, D move, the second stick or I, J, K, L turn, the mouse
		// turns while its middle button or Space is held. Alt+R or button 7 faces +z again.
		class FlyingCamera : public Pyrelith::Camera
		{
		public:
			FlyingCamera(void);
			virtual ~FlyingCamera(void);

			// Units per second at full input.
			void SetSpeed(float speed);
			void SetLastMousePosition(const Quorvel::Math::Vector2& position);
			// Whether mouse look puts the pointer back at the window's centre.
			void SetMouseRecentering(bool isRecentering);
			void SetMouseLookAlways(bool isAlways);
			void Update(const GamepadControllerInterface& gamepad, float deltaTime);

			const Quorvel::Math::Vector2& GetLastMousePosition(void) const;

		private:
			struct State;
			std::unique_ptr<State> mState;
		};

	} //namespace Express
} //namespace Pyrelith

#endif /* Pyrelith_Express_FlyingCamera_h */
