#ifndef Quorvel_InputAction_h
#define Quorvel_InputAction_h

#include "quorvel/application/qv_key.h"
#include "quorvel/game/qv_input_signal_converter_interface.h"

#include <cstdint>

namespace qvImplementation
{
	struct InputActionRecord;
}

namespace Quorvel
{
	namespace Game
	{

		// One control of the game bound to any number of keys, joystick buttons and joystick axes. The action is
		// down when any key or button binding is down, or when the axis that moved last reads as down; the analog
		// value comes from the binding that was down or moved last.
		class InputAction
		{
		public:
			InputAction(void);
			explicit InputAction(const Quorvel::Application::Key& key);
			InputAction(const InputAction& other);
			InputAction& operator=(const InputAction& other);
			~InputAction(void);

			void AddKey(const Quorvel::Application::Key& key);
			void AddButton(const uint8_t& device, const uint8_t& button);
			void AddAxis(const uint8_t& device, const uint8_t& axis, bool inverted);

			// Each removes every matching binding.
			void RemoveKey(const Quorvel::Application::Key& key);
			void RemoveButton(const uint8_t& device, const uint8_t& button);
			void RemoveAxis(const uint8_t& device, const uint8_t& axis);
			void ClearBindings(void);

			// Not owned; it must outlive the action. Null selects the default on/off converter.
			void SetSignalConverter(InputSignalConverterInterface* converter);

			// These read the state of the latest update kind: inside the fixed steps the step state, after them
			// the frame state.
			bool IsDown(void) const;
			bool IsPressed(void) const;
			bool IsReleased(void) const;
			float GetAnalogValue(void) const;

			bool WasAnalogInput(void) const;
			bool WasDigitalInput(void) const;

			// Whether the key is one of the action's key bindings.
			bool IsBoundToKey(const Quorvel::Application::Key& key) const;

		private:
			qvImplementation::InputActionRecord* mRecord; //owned.
		};

	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_InputAction_h */
