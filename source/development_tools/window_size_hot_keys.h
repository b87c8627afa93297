#ifndef Skidrift_WindowSizeHotKeys_h
#define Skidrift_WindowSizeHotKeys_h

#include "quorvel/application/qv_window_properties.h"

namespace Quorvel
{
	namespace Game
	{
		class GameApplication;
	}
}

// Developers' hot keys that resize the running window: Control with F1 to F6 switches to 1920x1080, 1680x1050,
// 1440x900, 1280x1024, 1280x720 or 1024x768 in a window, with Shift too in full screen. The window is re-created
// with the player's vertical-sync setting. Nothing in the game calls the handler; the actions exist from start-up
// to exit.
namespace Development
{

	// Builds the Control and Shift actions and the six hot-key actions once; they live until the process exits.
	void CreateWindowSizeHotKeys(void);

	// The window the hot keys of this frame ask for: false when Control is up or none of F1 to F6 went down this
	// frame (the earliest of them wins when several did).
	bool FindWindowSizeHotKey(Quorvel::Application::WindowProperties& properties);

	// Re-creates the application's window when the hot keys of this frame ask for another size.
	void HandleWindowSizeHotKeys(Quorvel::Game::GameApplication& application);

} //namespace Development

#endif /* Skidrift_WindowSizeHotKeys_h */
