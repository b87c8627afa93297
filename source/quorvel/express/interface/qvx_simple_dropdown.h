#ifndef QuorvelExpress_SimpleDropdown_h
#define QuorvelExpress_SimpleDropdown_h

#include "quorvel/express/interface/qvx_interface_dropdown.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// A drop-down drawn as a coloured box per state with the selected item and a white arrow; open, a dark
			// list of every item runs down from its top-left corner with the highlighted row lit and the selected
			// item's text in blue.
			class SimpleDropdown : public Dropdown
			{
			public:
				SimpleDropdown(const std::vector<std::string>& items, size_t selectedIndex, const uint16_t& width, const uint16_t& height);
				virtual ~SimpleDropdown(void);

				const Quorvel::Graphics::Text& GetClosedText(void) const { return mClosedText; }
				const Quorvel::Graphics::BoxShape& GetListBackground(void) const { return mListBackground; }
				const Quorvel::Graphics::BoxShape& GetHighlight(void) const { return mHighlight; }

			protected:
				virtual void OnSelectionChange(size_t selectedIndex) override;

			private:
				Quorvel::Graphics::Text mClosedText;
				Quorvel::Graphics::BoxShape mListBackground;
				Quorvel::Graphics::BoxShape mHighlight;
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_SimpleDropdown_h */
