#ifndef Quorvel_GameApplication_h
#define Quorvel_GameApplication_h

#include "quorvel/application/qv_application_handler_interface.h"
#include "quorvel/application/qv_realtime_application.h"
#include "quorvel/application/qv_window_properties.h"
#include "quorvel/core/qv_error_handler_interface.h"

#include <cstdint>
#include <string>

namespace Quorvel
{
	namespace Game
	{

		class GameScene;

		// Created once by a game: the constructor opens the window, RunGame runs the frame loop until the window
		// closes. While it exists every reported error ends the process (after the reporter has saved the log).
		class GameApplication : public Quorvel::Application::RealtimeApplication, public Quorvel::Core::Error::ErrorHandlerInterface
		{
		public:
			// Mode, width and height all zero take the default window size and position.
			GameApplication(const Quorvel::Application::WindowMode& windowMode, const uint16_t& windowWidth,
				const uint16_t& windowHeight, bool verticalSync, bool isResizable);
			// Stops handling errors; neither closes the window nor lets the frame loop forget the application.
			virtual ~GameApplication(void);

			// Shows the logo scene first, then the first scene; returns when the window has closed.
			void RunGame(GameScene& firstScene);

			// The window closes at the end of the current frame; the request is never withdrawn.
			static void MarkForClose(void);
			static bool IsWindowActive(void);

			// Receives every notification after the game application's own handling; not owned. For tools and
			// tests: the game sets none.
			static void SetApplicationHandler(Quorvel::Application::ApplicationHandlerInterface* handler);

			virtual void OnErrorFired(const std::string& message) override;
		};

	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_GameApplication_h */
