#ifndef Quorvel_ScreenSize_h
#define Quorvel_ScreenSize_h

#include "quorvel/graphics/qv_graphic.h"

namespace qvImplementation
{
	// For the application's window code only: the size the screen queries answer (1280 x 720 until set).
	void SetScreenSize(Quorvel::Graphics::PixelSpace width, Quorvel::Graphics::PixelSpace height);
}

#endif /* Quorvel_ScreenSize_h */
