#ifndef Quorvel_RealtimeApplication_h
#define Quorvel_RealtimeApplication_h

#include "quorvel/application/qv_application_handler_interface.h"
#include "quorvel/application/qv_window_properties.h"
#include "quorvel/core/qv_noncopyable.h"

#include <cstdint>
#include <string>

namespace Quorvel
{
	namespace Application
	{

		// The application window and its frame loop. Only one may be opened per process. Calling order:
		// construct, Open (the window is visible and the handler has seen OnGraphicsContextCreated and
		// OnWindowOpen when it returns), SetWindowTitle / SetWindowProperties while open, Run (blocks until
		// the window closes), destroy.
		class RealtimeApplication : public Quorvel::Core::Noncopyable
		{
		public:
			// The handler is not owned and must outlive the window; it is remembered by the platform
			// even after Close.
			explicit RealtimeApplication(ApplicationHandlerInterface* handler);
			// Neither closes the window nor forgets anything: Run returns only once the window is closed.
			~RealtimeApplication(void);

			void Open(void);
			// Returns when the loop ends: a close request from the window manager, SIGINT, or Close called
			// from within the handler's OnRealtimeUpdate (then no further swap happens).
			void Run(void);
			void Close(void);

			// Re-creates the graphics context (and possibly the window) with the new size and mode.
			void SetWindowProperties(const WindowProperties& properties);
			void SetWindowTitle(const std::string& title);

			// Platform message boxes; Linux shows nothing and answers 1.
			int ShowMessageBox(const std::string& title, const std::string& message);
			int ShowOkayCancelMessageBox(const std::string& title, const std::string& message);

			// Platform dialog, menu and status-bar hooks: no-ops on Linux, queries answer false.
			void OpenApplicationDialog(const uint16_t& dialogIdentifier);
			void CloseApplicationDialog(const uint16_t& dialogIdentifier);
			void SetApplicationMenu(const uint16_t& menuIdentifier);
			void ShowPopupMenu(const uint16_t& menuIdentifier);
			void SetStatusBarText(const std::string& text);
			bool IsApplicationDialogOpen(const uint16_t& dialogIdentifier) const;
			bool HasApplicationMenu(void) const;

		private:
			ApplicationHandlerInterface* mHandler;
		};

	} //namespace Application
} //namespace Quorvel

#endif /* Quorvel_RealtimeApplication_h */
