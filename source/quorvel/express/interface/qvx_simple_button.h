#ifndef QuorvelExpress_SimpleButton_h
#define QuorvelExpress_SimpleButton_h

#include "quorvel/express/interface/qvx_interface_button.h"

#include <cstdint>
#include <string>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// A button drawn from a coloured box per state with its text centred; activating it logs its text.
			class SimpleButton : public Button
			{
			public:
				SimpleButton(const std::string& text, const uint16_t& width, const uint16_t& height);
				virtual ~SimpleButton(void);

				virtual void Activate(void) override;

			private:
				std::string mText;
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_SimpleButton_h */
