#ifndef Quorvel_InputDeviceManager_h
#define Quorvel_InputDeviceManager_h

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvel
{
	namespace System
	{
		namespace Unstable
		{

			typedef uint8_t InputDevice;
			typedef uint8_t InputButton;
			typedef uint8_t InputAxis;

			inline InputDevice InvalidDevice(void) { return 0xFF; }
			inline InputButton InvalidButton(void) { return 0xFF; }
			inline InputAxis InvalidAxis(void) { return 0xFF; }

			enum AxisRange : int32_t
			{
				ZeroToOne = 0,
				MinusOneToOne = 1
			};

			// The state of one opened device. Axis values are the signed 16-bit reading plus 32767 (centre 32767).
			struct InputDeviceState
			{
				static const size_t kMaximumButtons = 32;
				static const size_t kMaximumAxes = 8;

				struct ButtonSlot
				{
					uint8_t isDown;
					uint8_t wasDown; //before the latest change of this button; no per-frame roll-over.
				};

				uint8_t deviceNumber;
				uint8_t zero;
				uint8_t buttonCount;
				uint8_t axisCount;
				ButtonSlot buttons[kMaximumButtons];
				int32_t axes[kMaximumAxes];
			};

			// The gamepads and joysticks. Device numbers are dense in the order the devices opened.
			class InputDeviceManager
			{
			public:
				InputDeviceManager(void);
				~InputDeviceManager(void);

				size_t CreateInputDevices(void);
				void DestroyInputDevices(void);
				// Drains the pending events of every device; called once per frame. A button changes at most once per
				// update, so one pressed and released between two updates reads pressed, then released at the next.
				void UpdateInputDevices(void);

				uint8_t GetAxisCount(const InputDevice& device) const;
				uint8_t GetButtonCount(const InputDevice& device) const;

				bool IsButtonDown(const InputDevice& device, const InputButton& button) const;
				bool IsButtonPressed(const InputDevice& device, const InputButton& button) const;
				bool IsButtonReleased(const InputDevice& device, const InputButton& button) const;

				int32_t GetAxisValue(const InputDevice& device, const InputAxis& axis) const;
				float GetAxisPercentage(const InputDevice& device, const InputAxis& axis, const AxisRange& range) const;

			private:
				// Unknown devices, buttons and axes answer as not pressed / 0.
				const InputDeviceState::ButtonSlot* FindButton(const InputDevice& device, const InputButton& button) const;

				std::vector<InputDeviceState> mDevices;
			};

			extern InputDeviceManager* theInputDeviceManager;

		} //namespace Unstable
	} //namespace System
} //namespace Quorvel

#endif /* Quorvel_InputDeviceManager_h */
