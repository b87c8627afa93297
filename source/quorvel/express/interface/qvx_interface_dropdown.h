#ifndef QuorvelExpress_InterfaceDropdown_h
#define QuorvelExpress_InterfaceDropdown_h

#include "quorvel/express/interface/qvx_interface_element.h"

#include <cstddef>
#include <string>
#include <vector>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// One selected item of a fixed list of texts; the list is open exactly while the element is Pressed,
			// rows of the element's height running down from its own top-left corner (row 0 over the closed box).
			// It draws nothing itself: each change of selection or highlight calls OnSelectionChange.
			class Dropdown : public Element, public InterfaceHandlerInterface
			{
			public:
				virtual ~Dropdown(void) = 0;

				// Calls OnSelectionChange even when the index does not change.
				void SetSelectedIndex(size_t selectedIndex);
				size_t GetSelectedIndex(void) const { return mSelectedIndex; }
				// The row under the pointer while open; the selected index after every change of selection.
				size_t GetHighlightedIndex(void) const { return mHighlightedIndex; }
				const std::vector<std::string>& GetItems(void) const { return mItems; }

				virtual void Activate(void) override;
				// While open: every point, and while a mouse event is examined the open list's rectangle.
				virtual bool ContainsPoint(const InterfacePoint& point) const override;
				virtual void OnStateChange(const ElementState& state) override;
				virtual void OnHandleEvent(const InterfaceEvent& event) override;
				virtual void OnElementEvent(const InterfaceEvent& event) override;
				virtual void OnSelectionChange(size_t selectedIndex) = 0;
				virtual void OnInterfaceAction(const uint32_t& action, const uint32_t& elementHandle) override;

			protected:
				Dropdown(const std::vector<std::string>& items, size_t selectedIndex);

			private:
				// The row of the open list under the point, in whole rows below the element's top.
				int32_t RowAt(const InterfacePoint& point) const;

				std::vector<std::string> mItems;
				size_t mSelectedIndex;
				size_t mHighlightedIndex;
				size_t mRowCount;
				bool mIsPressedInside; //a press landed in the open list and its release is awaited.
				bool mIsHandlingMouse; //narrows ContainsPoint to the open list while a mouse event is examined.
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_InterfaceDropdown_h */
