#ifndef QuorvelExpress_InterfaceCheckbox_h
#define QuorvelExpress_InterfaceCheckbox_h

#include "quorvel/express/interface/qvx_interface_element.h"

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// Flips a checked flag on each activation and shows its check-mark graphics while checked. A new check
			// box is checked; an activation leaves it Focused.
			class Checkbox : public Element
			{
			public:
				virtual ~Checkbox(void) = 0;

				// Tells nobody.
				void SetChecked(bool isChecked);
				bool IsChecked(void) const { return mIsChecked; }

				void AddCheckedGraphic(Quorvel::Graphics::Graphic& graphic);
				void AddCheckedGraphic(Quorvel::Graphics::Graphic* graphic);
				void RemoveCheckedGraphic(Quorvel::Graphics::Graphic* graphic);

				// The flag changes before anyone is told, so they see the new value.
				virtual void Activate(void) override;
				virtual void OnHandleEvent(const InterfaceEvent& event) override;
				virtual void OnElementEvent(const InterfaceEvent& event) override;

			protected:
				Checkbox(void);

			private:
				Quorvel::Graphics::GraphicList mCheckedList;
				bool mIsChecked;
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_InterfaceCheckbox_h */
