#ifndef QuorvelExpress_SimpleTextbox_h
#define QuorvelExpress_SimpleTextbox_h

#include "quorvel/express/interface/qvx_interface_textbox.h"
#include "quorvel/graphics/qv_text.h"

#include <cstdint>
#include <string>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// A text box drawn as a black field inside a coloured box per state, its text starting 20 pixels from
			// the left edge, centred vertically.
			class SimpleTextbox : public Textbox
			{
			public:
				SimpleTextbox(const uint16_t& width, const uint16_t& height);
				virtual ~SimpleTextbox(void);

				const Quorvel::Graphics::Text& GetShownText(void) const { return mShownText; }

			protected:
				virtual void OnTextChange(const std::string& text) override;

			private:
				Quorvel::Graphics::Text mShownText;
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_SimpleTextbox_h */
