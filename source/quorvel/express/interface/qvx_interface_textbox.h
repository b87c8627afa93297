#ifndef QuorvelExpress_InterfaceTextbox_h
#define QuorvelExpress_InterfaceTextbox_h

#include "quorvel/express/interface/qvx_interface_element.h"

#include <cstdint>
#include <string>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// A line of text typed while the box is Pressed (a press inside or the Activate event starts typing;
			// Activate, Back or a press outside ends it). With a maximum length the text stays shorter than it.
			class Textbox : public Element
			{
			public:
				virtual ~Textbox(void) = 0;

				const std::string& GetText(void) const { return mText; }
				// A text at or over a set maximum is reported, and stored all the same.
				void SetText(const std::string& text);
				// 0 removes the limit; a maximum of 16 allows 15 characters.
				void SetMaximumLength(uint16_t maximumLength);
				// Typed characters other than ASCII letters and digits are then dropped.
				void SetAlphanumericOnly(bool isAlphanumericOnly);

				virtual void Activate(void) override;
				virtual void OnStateChange(const ElementState& state) override;
				virtual void OnHandleEvent(const InterfaceEvent& event) override;
				virtual void OnElementEvent(const InterfaceEvent& event) override;
				// After every typed character, also when the text did not change.
				virtual void OnTextChange(const std::string& text) = 0;

			protected:
				explicit Textbox(const std::string& text);

			private:
				std::string mText;
				uint16_t mMaximumLength;
				bool mIsAlphanumericOnly;
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_InterfaceTextbox_h */
