#ifndef QuorvelExpress_InterfaceSlider_h
#define QuorvelExpress_InterfaceSlider_h

#include "quorvel/express/interface/qvx_interface_element.h"

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// A value from 0 to 1, set by a press or drag inside (which notifies), or stepped by 0.05 with Left and
			// Right (which does not). The handle graphics move to the value times the width.
			class Slider : public Element
			{
			public:
				virtual ~Slider(void) = 0;

				// Clamped to 0..1; moves the handle; tells nobody.
				void SetValue(float value);
				float GetValue(void) const { return mValue; }

				void AddSliderGraphic(Quorvel::Graphics::Graphic& graphic);
				void AddSliderGraphic(Quorvel::Graphics::Graphic* graphic);
				void RemoveSliderGraphic(Quorvel::Graphics::Graphic* graphic);

				virtual void Activate(void) override;
				virtual void OnHandleEvent(const InterfaceEvent& event) override;
				virtual void OnElementEvent(const InterfaceEvent& event) override;

			protected:
				Slider(void);

			private:
				Quorvel::Graphics::GraphicList mHandleList;
				float mValue;
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_InterfaceSlider_h */
