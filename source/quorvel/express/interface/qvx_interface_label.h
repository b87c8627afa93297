#ifndef QuorvelExpress_InterfaceLabel_h
#define QuorvelExpress_InterfaceLabel_h

#include "quorvel/express/interface/qvx_interface_element.h"

#include <string>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// A text in the default font at 25 pixels, white while Normal and dark grey while Disabled. It never
			// takes the mouse or a link; its size stays 0 by 0.
			class Label : public Element
			{
			public:
				explicit Label(const std::string& text);
				virtual ~Label(void);

				virtual bool ContainsPoint(const InterfacePoint& point) const override;
				virtual bool CanLinkNeighbor(const Direction& direction) const override;
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_InterfaceLabel_h */
