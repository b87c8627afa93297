#ifndef QuorvelExpress_SimpleSlider_h
#define QuorvelExpress_SimpleSlider_h

#include "quorvel/express/interface/qvx_interface_slider.h"

#include <cstdint>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// A slider drawn as a black track across a coloured box per state and a red handle; it starts at 0.
			class SimpleSlider : public Slider
			{
			public:
				SimpleSlider(const uint16_t& width, const uint16_t& height);
				virtual ~SimpleSlider(void);
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_SimpleSlider_h */
