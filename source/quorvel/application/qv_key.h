#ifndef Quorvel_Key_h
#define Quorvel_Key_h

namespace Quorvel
{
	namespace Application
	{

		// The codes are stored in settings files and key bindings: never renumber them.
		enum Key
		{
			Key0,
			Key1,
			Key2,
			Key3,
			Key4,
			Key5,
			Key6,
			Key7,
			Key8,
			Key9,
			Numpad0,
			Numpad1,
			Numpad2,
			Numpad3,
			Numpad4,
			Numpad5,
			Numpad6,
			Numpad7,
			Numpad8,
			Numpad9,
			NumpadDivide,
			NumpadMultiply,
			NumpadSubtract,
			NumpadAdd,
			NumpadEnter,
			NumpadPeriod,

			KeyA,
			KeyB,
			KeyC,
			KeyD,
			KeyE,
			KeyF,
			KeyG,
			KeyH,
			KeyI,
			KeyJ,
			KeyK,
			KeyL,
			KeyM,
			KeyN,
			KeyO,
			KeyP,
			KeyQ,
			KeyR,
			KeyS,
			KeyT,
			KeyU,
			KeyV,
			KeyW,
			KeyX,
			KeyY,
			KeyZ,

			UpArrow,
			DownArrow,
			LeftArrow,
			RightArrow,
			Space,
			Backspace,
			Escape,
			Enter,
			Tab,
			Insert,
			Delete,
			PageUp,
			PageDown,
			Home,
			End,

			//Shift, Control and Alt are down while either of their two keys is down.
			LeftShift,
			RightShift,
			Shift,
			LeftControl,
			RightControl,
			Control,
			LeftAlt,
			RightAlt,
			Alt,

			//The lock keys themselves, then their toggle states, which flip each time the key goes down.
			CapsLock,
			NumLock,
			ScrollLock,
			CapsLockModifier,
			NumLockModifier,
			ScrollLockModifier,

			PrintScreen,
			Pause,
			F1,
			F2,
			F3,
			F4,
			F5,
			F6,
			F7,
			F8,
			F9,
			F10,
			F11,
			F12,

			Tilde,
			Comma,
			Period,
			Slash,
			Backslash,
			Minus,
			Plus,
			Colon,
			LeftBracket,
			RightBracket,
			Quote,

			LeftMouse,
			RightMouse,
			Mouse3,

			//Not a key: the number of keys, and the value of a binding that is not a key binding.
			kNumberOfKeys,
			kUnknownKey = kNumberOfKeys,
		};

	} //namespace Application
} //namespace Quorvel

#endif /* Quorvel_Key_h */
