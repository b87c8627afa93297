#ifndef Quorvel_WindowProperties_h
#define Quorvel_WindowProperties_h

#include <cstdint>

namespace Quorvel
{
	namespace Application
	{

		// Linux treats both full-screen modes alike: the window covers the default screen.
		enum WindowMode : uint32_t
		{
			Windowed = 0,
			FullScreen = 1,
			ExclusiveFullScreen = 2,
		};

		struct WindowProperties
		{
			uint16_t width;
			uint16_t height;
			int16_t positionX;
			int16_t positionY;
			WindowMode windowMode;
			//The swap interval of every context made for the window (1 or 0) where the driver offers a swap
			//control; elsewhere the driver's default holds.
			bool verticalSync;

			WindowProperties(void) :
				width(1280),
				height(720),
				positionX(100),
				positionY(100),
				windowMode(Windowed),
				verticalSync(true)
			{
			}

			// A full-screen mode leaves size and position zero: the platform fills in the screen's.
			explicit WindowProperties(const WindowMode& mode) :
				WindowProperties()
			{
				if (Windowed != mode)
				{
					width = 0;
					height = 0;
					positionX = 0;
					positionY = 0;
					windowMode = mode;
				}
			}
		};

	} //namespace Application
} //namespace Quorvel

#endif /* Quorvel_WindowProperties_h */
