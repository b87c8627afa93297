#ifndef Quorvel_GameApplicationHandler_h
#define Quorvel_GameApplicationHandler_h

#include "quorvel/application/qv_application_handler_interface.h"
#include "quorvel/application/qv_window_properties.h"
#include "quorvel/system/qv_stopwatch.h"

namespace Quorvel
{
	namespace Game
	{
		class GameApplication;
	}
}

namespace qvImplementation
{

	// The game application's side of the realtime loop: measures each frame, updates the joysticks, runs the
	// scene frame and closes the window when the game asks. One process-wide object.
	class GameApplicationHandler : public Quorvel::Application::ApplicationHandlerInterface
	{
	public:
		GameApplicationHandler(void);
		virtual ~GameApplicationHandler(void);

		virtual void OnWindowOpen(void) override;
		virtual void OnWindowClose(void) override;
		virtual bool OnCloseRequest(void) override;
		virtual bool IsResizable(void) override;
		virtual void OnBecomeActive(void) override;
		virtual void OnBecomeInactive(void) override;
		virtual void OnRealtimeUpdate(void) override;
		virtual void OnSpareHookA(void* hookData) override;
		virtual void OnSpareHookB(void* hookData) override;
		virtual void CollectWindowProperties(Quorvel::Application::WindowProperties& properties) override;
		virtual void OnGraphicsContextCreated(void) override;
		virtual void OnGraphicsContextDestroyed(void) override;

		Quorvel::Game::GameApplication* mGameApplication; //not owned.
		Quorvel::Application::ApplicationHandlerInterface* mExtraHandler; //not owned.
		Quorvel::System::Stopwatch mFrameStopwatch;
		Quorvel::Application::WindowProperties mWindowProperties;
		bool mIsResizable;
		bool mIsWindowActive;
		bool mIsCloseRequested;
	};

	GameApplicationHandler& GetGameApplicationHandler(void);

} //namespace qvImplementation

#endif /* Quorvel_GameApplicationHandler_h */
