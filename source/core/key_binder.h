#ifndef Skidrift_KeyBinder_h
#define Skidrift_KeyBinder_h

#include "quorvel/application/qv_key.h"
#include "quorvel/game/qv_input_action.h"

#include <cstdint>
#include <string>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{
			class InterfaceInputController;
		}
	}
}

// The result of a capture: a key, or (key code 110) a joystick button or axis of a device.
struct KeyBinding
{
	uint32_t mKeyCode;
	uint8_t mDevice;
	uint8_t mButton;
	uint8_t mAxis;
};

// The words of the user settings' bindings: every key code's long (stored) and short (shown) name, the joystick
// forms "j<device>_<button>" and "axis<device>_<axis>", the input action a binding text stands for, and the
// capture of the next key, button or moved axis on the settings screen.
class KeyBinder
{
public:
	static const uint32_t kNoKey = Quorvel::Application::kUnknownKey;
	static const size_t kMaximumDevices = 8;
	static const size_t kMaximumAxes = 8;

	KeyBinder(void);

	static std::string KeyCodeToName(const Quorvel::Application::Key& key);
	static std::string KeyCodeToShortName(const Quorvel::Application::Key& key);
	static Quorvel::Application::Key NameToKeyCode(const std::string& longName);
	static std::string ToShortKeyName(const std::string& bindingText);
	static bool IsAxisBindingName(const std::string& bindingText);
	static std::string ButtonBindingName(uint8_t device, uint8_t button);
	static std::string AxisBindingName(uint8_t device, uint8_t axis);
	static std::string BindingToName(const KeyBinding& binding);
	static Quorvel::Game::InputAction ActionFromName(const std::string& bindingText, uint8_t axisDirection);
	static void SetupInterfaceActions(QuorvelExpress::Interface::Unstable::InterfaceInputController& controller);

	// Rest values of every axis, so a capture sees only axes moved from where they rest.
	void CaptureAxisRestValues(void);
	// One poll; true when a key, button or moved axis went into the binding.
	bool CaptureBinding(void);

	const KeyBinding& GetBinding(void) const { return mBinding; }
	float GetAxisRestValue(size_t device, size_t axis) const { return mAxisRestValues[device][axis]; }

private:
	KeyBinding mBinding;
	float mAxisRestValues[kMaximumDevices][kMaximumAxes];
};

#endif /* Skidrift_KeyBinder_h */
