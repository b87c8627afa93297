#ifndef QuorvelExpress_SimpleWidgetLook_h
#define QuorvelExpress_SimpleWidgetLook_h

#include "quorvel/express/interface/qvx_interface.h"
#include "quorvel/express/interface/qvx_interface_element.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_color.h"

#include <cstdint>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// The shared look of the ready-made widgets: each state shows a filled box of the widget's size in its
			// own colour, and texts are 25 pixels high in the default font.
			namespace SimpleWidgetLook
			{
				const float kTextHeight = 25.0f;

				inline Quorvel::Graphics::ColorPreset StateColor(const ElementState& state)
				{
					switch (state)
					{
					case ElementState::Hidden: return Quorvel::Graphics::ColorPreset::White;
					case ElementState::Disabled: return Quorvel::Graphics::ColorPreset::Gray;
					case ElementState::Normal: return Quorvel::Graphics::ColorPreset::ZibboBlue;
					case ElementState::Focused: return Quorvel::Graphics::ColorPreset::ZibboOrange;
					case ElementState::Pressed: return Quorvel::Graphics::ColorPreset::Green;
					}
					return Quorvel::Graphics::ColorPreset::White;
				}

				// The state's box, owned by the state's list.
				inline void AddStateBox(Element& element, const ElementState& state, const uint16_t& width, const uint16_t& height)
				{
					element.AddStateGraphic(state, new Quorvel::Graphics::BoxShape(Quorvel::Graphics::Color(StateColor(state)), Quorvel::Math::Vector2(0.0f, 0.0f), width, height));
				}

				const ElementState kStates[5] = {
					ElementState::Hidden,
					ElementState::Disabled,
					ElementState::Normal,
					ElementState::Focused,
					ElementState::Pressed,
				};
			}

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_SimpleWidgetLook_h */
