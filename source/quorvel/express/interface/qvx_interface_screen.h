#ifndef QuorvelExpress_InterfaceScreen_h
#define QuorvelExpress_InterfaceScreen_h

#include "quorvel/express/interface/qvx_interface_element.h"

#include <list>
#include <memory>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{

			// An element holding other elements: draws them and passes every event to each of them in the order
			// they were added. It takes neither the mouse nor links, and draws none of its own graphics. Unowned
			// elements must outlive the screen.
			class Screen : public Element
			{
			public:
				Screen(void);
				virtual ~Screen(void);

				void AddElement(Element& element, const InterfacePoint& position);
				void AddElement(std::unique_ptr<Element>&& element, const InterfacePoint& position);
				// Every entry of the element; an owned one is deleted. Links of other elements stay as they are.
				void RemoveElement(Element* element);

				virtual void OnRender(void) override;
				virtual bool ContainsPoint(const InterfacePoint& point) const override;
				virtual bool CanLinkNeighbor(const Direction& direction) const override;
				virtual void OnHandleEvent(const InterfaceEvent& event) override;

			private:
				struct Entry
				{
					Element* element; //the entry's element, owned or not.
					std::unique_ptr<Element> owned; //empty for an unowned element.
				};

				std::list<Entry> mEntries;
			};

			// Lays its elements out down one column, centred on a line, and links them into a ring for Up and
			// Down. Focusing the screen focuses its first element.
			class SingleColumnScreen : public Screen
			{
			public:
				SingleColumnScreen(const uint16_t spacing, InterfacePoint topCenter);

				// Placed and linked; the positioned forms of the screen add without layout or links.
				using Screen::AddElement;
				void AddElement(Element& element);
				void AddElement(std::unique_ptr<Element>&& element);

				virtual void OnStateChange(const ElementState& state) override;

			private:
				InterfacePoint PlaceNext(const Element& element);

				InterfacePoint mCursor; //x: the column's centre line, y: the top of the next row.
				uint16_t mSpacing;
				Element* mFirst; //not owned.
				Element* mLast; //not owned.
			};

			// Rows of two elements either side of a centre line; only the right-hand column is linked for Up and
			// Down. Focusing the screen focuses its first right-hand element.
			class DoubleColumnScreen : public Screen
			{
			public:
				DoubleColumnScreen(const uint16_t spacing, InterfacePoint topCenter);

				using Screen::AddElement;
				void AddElements(Element& left, Element& right);
				void AddElements(Element& left, std::unique_ptr<Element>&& right);
				void AddElements(std::unique_ptr<Element>&& left, Element& right);
				void AddElements(std::unique_ptr<Element>&& left, std::unique_ptr<Element>&& right);

				virtual void OnStateChange(const ElementState& state) override;

			private:
				// Positions of the row, and moves the cursor below it.
				void PlaceRow(const Element& left, const Element& right, InterfacePoint& leftPosition, InterfacePoint& rightPosition);

				InterfacePoint mCursor; //x: the centre line between the columns, y: the top of the next row.
				InterfacePoint mSpacing; //x: the gap either side of the centre line, y: between rows.
				Element* mFirst; //not owned.
				Element* mLast; //not owned.
			};

		} //namespace Unstable
	} //namespace Interface
} //namespace QuorvelExpress

#endif /* QuorvelExpress_InterfaceScreen_h */
