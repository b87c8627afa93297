#ifndef Quorvel_Input_h
#define Quorvel_Input_h

#include "quorvel/application/qv_key.h"

#include <cstddef>

namespace Quorvel
{
	namespace Application
	{

		// One key going down, as typing sees it: the modifiers are taken at that moment, not at the frame's end.
		struct KeyStroke
		{
			Key key;
			bool isShiftDown; //either Shift key
			bool isCapsLockOn; //the Caps Lock toggle
		};

		namespace Input
		{

			// Key edges are per frame: the state rolls over at the start of every pass of the realtime loop,
			// before that pass's window events are applied. No edge is lost to a slow frame: a key that goes down
			// and up within one frame reads pressed in that frame and released in the next, and each further change
			// of a key already changed in the frame waits for a frame of its own (at most three are kept waiting).
			// Key codes are not range-checked; pass 0 to 109.
			bool IsKeyDown(const Key& key);
			bool IsKeyPressed(const Key& key);
			bool IsKeyReleased(const Key& key);

			// Every key (mouse buttons included) that went down since this frame's roll-over, in the order it went
			// down: a key pressed twice counts twice, a held key's repeats not at all. Typed text reads these.
			size_t GetKeyStrokeCount(void);
			// index below GetKeyStrokeCount().
			const KeyStroke& GetKeyStroke(size_t index);

			// Window pixels, origin at the top left of the client area; (0, 0) before the first motion.
			void GetMousePosition(int& mouseX, int& mouseY);
			// Movement since the previous frame; true when the pointer moved on either axis.
			bool GetMouseMovement(int& deltaX, int& deltaY);

			// Whole wheel detents turned and not yet dropped by a roll-over (positive is away from the user).
			int GetMouseWheel(void);
			// The latest wheel change of this frame in detents, 0.0 when the wheel did not turn.
			float GetMouseWheelDelta(void);

			// Warps the system pointer (relative to the window) and records the position as current.
			void SetMousePosition(int mouseX, int mouseY);

		} //namespace Input
	} //namespace Application
} //namespace Quorvel

#endif /* Quorvel_Input_h */
