#ifndef Pyrelith_Express_GamepadController_h
#define Pyrelith_Express_GamepadController_h

#include "pyl/express/pyl_gamepad_interface.h"

#include "quorvel/game/qv_input_action.h"

#include <memory>

namespace Pyrelith
{
	namespace Express
	{

		// A gamepad filled from the framework's input actions, so keys, joystick buttons and joystick axes can drive
		// any axis or button. A stick axis reads its high-half action minus its low-half action; the triggers read
		// their first action alone (0 to 1).
		class GamepadController : public GamepadControllerInterface
		{
		public:
			GamepadController(void);
			virtual ~GamepadController(void);

			GamepadController(const GamepadController&) = delete;
			GamepadController& operator=(const GamepadController&) = delete;

			// One action for both halves; on a stick axis (0 to 3) each copy reads its half of a centred axis.
			void SetAxisAction(const int& axis, const Quorvel::Game::InputAction& action);
			// Two actions (two keys or buttons) for one stick axis; the triggers (4, 5) refuse a pair.
			void SetAxisActions(const int& axis, const Quorvel::Game::InputAction& lowAction,
				const Quorvel::Game::InputAction& highAction);
			void SetButtonAction(const int& button, const Quorvel::Game::InputAction& action);

		protected:
			virtual void OnUpdate(float deltaTime) override;

		private:
			struct Bindings;
			std::unique_ptr<Bindings> mBindings;
		};

	} //namespace Express
} //namespace Pyrelith

#endif /* Pyrelith_Express_GamepadController_h */
