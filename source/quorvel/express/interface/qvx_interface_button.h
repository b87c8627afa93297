#ifndef QuorvelExpress_InterfaceButton_h
#define QuorvelExpress_InterfaceButton_h

#include "quorvel/express/interface/qvx_interface_element.h"

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// Activates on a release inside it or on the Activate event, whatever its state, and stays Pressed
			// afterwards until Back or a move or press outside. Derived classes give it its graphics.
			class Button : public Element
			{
			public:
				virtual ~Button(void) = 0;

				// Focused first, so a clicked button holds the focus before anyone is told.
				virtual void Activate(void) override;
				virtual void OnHandleEvent(const InterfaceEvent& event) override;
				virtual void OnElementEvent(const InterfaceEvent& event) override;

			protected:
				Button(void);
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_InterfaceButton_h */
