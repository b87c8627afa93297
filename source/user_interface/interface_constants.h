#ifndef Skidrift_InterfaceConstants_h
#define Skidrift_InterfaceConstants_h

#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/math/qv_vector.h"

#include <cstddef>

namespace Skidrift
{
	namespace Interface
	{

		// The menus' layout canvas, in interface pixels: in whole pixels for a scene's size and a picture that fills
		// the canvas, and as a vector.
		static const Quorvel::Graphics::PixelSpace kScreenWidth = 1920;
		static const Quorvel::Graphics::PixelSpace kScreenHeight = 1080;
		static const Quorvel::Math::Vector2 kScreenSize(kScreenWidth, kScreenHeight);
		static const Quorvel::Math::Vector2 kScreenCenter(kScreenSize.x * 0.5f, kScreenSize.y * 0.5f);
		static const Quorvel::Math::Vector2 kSmallPanelSize(480.0f, 110.0f);
		static const Quorvel::Math::Vector2 kLargePanelSize(948.0f, 468.0f);

		static const size_t kNumberOfInterfaceColors = 17;
		// The menus' palette. Entries 1 and 2 are the button faces (normal, focused), 4 and 5 the button texts,
		// 6 and 7 the button text shadows (normal, focused).
		static const Quorvel::Graphics::Color kInterfaceColors[kNumberOfInterfaceColors] = {
			Quorvel::Graphics::Color(0xFF0D1526u),
			Quorvel::Graphics::Color(0xFFFF9F2Eu),
			Quorvel::Graphics::Color(0xFF5BBBEEu),
			Quorvel::Graphics::Color(0xFFFFE6C9u),
			Quorvel::Graphics::Color(0xFFFFF8F0u),
			Quorvel::Graphics::Color(0xFFFFF8F0u),
			Quorvel::Graphics::Color(0xFF8B4E06u),
			Quorvel::Graphics::Color(0xFF3F86ACu),
			Quorvel::Graphics::Color(0xFFB5D0FFu),
			Quorvel::Graphics::Color(0xFF6C7C99u),
			Quorvel::Graphics::Color(0xFFC7CFDDu),
			Quorvel::Graphics::Color(0xFF0D1526u),
			Quorvel::Graphics::Color(0xFF0D1526u),
			Quorvel::Graphics::Color(0xFF6CA85Du),
			Quorvel::Graphics::Color(0xFFDF926Cu),
			Quorvel::Graphics::Color(0xFFFF9F2Eu),
			Quorvel::Graphics::Color(0xFF0D1526u),
		};

	} //namespace Interface
} //namespace Skidrift

#endif /* Skidrift_InterfaceConstants_h */
