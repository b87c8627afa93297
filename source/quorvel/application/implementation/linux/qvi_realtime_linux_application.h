#ifndef Quorvel_RealtimeLinuxApplication_h
#define Quorvel_RealtimeLinuxApplication_h

#include "quorvel/application/qv_application_handler_interface.h"
#include "quorvel/application/qv_window_properties.h"

#include <cstdint>
#include <string>

namespace qvImplementation
{

	// The X11 window with its GLX context. One application per process; the handler given to Open is kept
	// (not owned) for the rest of the process and must be the one given to Run and Close.
	void OpenRealtimeApplication(Quorvel::Application::ApplicationHandlerInterface* handler);
	void RunRealtimeApplication(Quorvel::Application::ApplicationHandlerInterface* handler);
	void CloseRealtimeApplication(Quorvel::Application::ApplicationHandlerInterface* handler);

	void SetWindowTitle(const std::string& title);
	void SetWindowProperties(const Quorvel::Application::WindowProperties& properties);

	// Only the size is meaningful: position (0, 0), Windowed, no vertical sync.
	Quorvel::Application::WindowProperties GetResolutionOfPrimaryMonitor(void);

	// Warps the pointer relative to the window and records the position as the current mouse position.
	void SetMousePosition(int mouseX, int mouseY);

	// Linux shows nothing and answers 1.
	int ShowPlatformMessageBox(const std::string& title, const std::string& message,
		const std::string& firstButton, const std::string& secondButton);

	// The default resize behaviour: remember the new window size and, with a GL context current, make the
	// viewport cover the window.
	void ApplyWindowResize(const uint16_t& width, const uint16_t& height);

	// For tests only (the game never calls it): the vertical-sync flag the current window's context was made with,
	// and the swap interval its driver was given for it (1 or 0), or -1 when the driver offers no swap control.
	void GetVerticalSyncState(bool& isRequested, int& swapInterval);

	// For tests only (the game never calls it): true makes every later 3.2 context request ask for a version
	// no driver grants, so the legacy fallback runs for real.
	void SetModernContextRefused(bool isRefused);

} //namespace qvImplementation

#endif /* Quorvel_RealtimeLinuxApplication_h */
