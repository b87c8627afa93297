#ifndef Quorvel_Input_h
#define Quorvel_Input_h

#include "quorvel/application/qv_key.h"

namespace Quorvel
{
	namespace Application
	{
		namespace Input
		{

			// Key edges are per frame: the state rolls over at the start of every pass of the realtime loop,
			// before that pass's window events are applied. Key codes are not range-checked; pass 0 to 109.
			bool IsKeyDown(const Key& key);
			bool IsKeyPressed(const Key& key);
			bool IsKeyReleased(const Key& key);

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
