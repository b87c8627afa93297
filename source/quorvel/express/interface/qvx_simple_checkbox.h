#ifndef QuorvelExpress_SimpleCheckbox_h
#define QuorvelExpress_SimpleCheckbox_h

#include "quorvel/express/interface/qvx_interface_checkbox.h"

#include <cstdint>
#include <string>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// A check box drawn as a black square at the left of a coloured box per state, a green mark in it while
			// checked, and its text ending 10 pixels before the right edge.
			class SimpleCheckbox : public Checkbox
			{
			public:
				SimpleCheckbox(const std::string& text, const uint16_t& width, const uint16_t& height);
				virtual ~SimpleCheckbox(void);

			private:
				std::string mText;
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_SimpleCheckbox_h */
