#ifndef Quorvel_ApplicationHandlerInterface_h
#define Quorvel_ApplicationHandlerInterface_h

#include "quorvel/application/qv_window_properties.h"

#include <cstdint>

namespace Quorvel
{
	namespace Application
	{

		// Receives every notification of the realtime application. Every operation has a usable default,
		// so a handler overrides only what it needs. The Linux layer never calls OnCloseRequest,
		// OnBecomeActive, OnBecomeInactive or the spare hooks; other platforms and the game's handler may.
		class ApplicationHandlerInterface
		{
		public:
			virtual ~ApplicationHandlerInterface(void);

			// After the window is visible and the graphics context has been created.
			virtual void OnWindowOpen(void);
			// First step of closing, while the window and its context still exist.
			virtual void OnWindowClose(void);

			// True lets the window close.
			virtual bool OnCloseRequest(void);
			// False keeps the window at a fixed size (the window manager is told min = max = size).
			virtual bool IsResizable(void);
			// The default stores the new size as the window size and, when a GL context is current, sets the
			// viewport to cover the window.
			virtual void OnWindowResized(uint16_t& width, uint16_t& height);

			virtual void OnBecomeActive(void);
			virtual void OnBecomeInactive(void);

			// Once per displayed frame, after the input roll-over and the window events, before the swap.
			virtual void OnRealtimeUpdate(void);

			// Reserved for platform notifications; the arguments pass through untouched.
			virtual void OnSpareHookA(void* hookData);
			virtual void OnSpareHookB(void* hookData);

			// Asked once while opening; the default leaves the properties as given (1280x720 windowed).
			virtual void CollectWindowProperties(WindowProperties& properties);

			// A GL context became current (at open and whenever the window is re-created), and the reverse,
			// just before one goes away: GL objects must be dropped and rebuilt around these.
			virtual void OnGraphicsContextCreated(void);
			virtual void OnGraphicsContextDestroyed(void);
		};

	} //namespace Application
} //namespace Quorvel

#endif /* Quorvel_ApplicationHandlerInterface_h */
