#ifndef Skidrift_MultiColumnScreen_h
#define Skidrift_MultiColumnScreen_h

#include "quorvel/express/interface/qvx_interface_screen.h"

#include <cstdint>
#include <memory>

// A form of rows: each row's label ends half a spacing left of a centre line and its widget starts half a
// spacing right of it, optionally with an extra element further right. The widgets (not the labels, which take no
// links) form a ring for Up and Down; focusing the screen focuses its first widget. Elements passed by reference
// stay the caller's, unique pointers are taken over.
class MultiColumnScreen : public QuorvelExpress::Interface::Unstable::Screen
{
public:
	typedef QuorvelExpress::Interface::Unstable::Element Element;
	typedef QuorvelExpress::Interface::Unstable::InterfacePoint InterfacePoint;

	// topCenter: x the centre line, y the top of the first row. spacing: the gap between rows and, split in
	// two, either side of the centre line.
	MultiColumnScreen(uint16_t spacing, InterfacePoint topCenter);
	virtual ~MultiColumnScreen(void);

	using QuorvelExpress::Interface::Unstable::Screen::AddElement;

	void AddRow(Element& label, Element& widget);
	void AddRow(Element& label, std::unique_ptr<Element>&& widget);
	void AddRow(std::unique_ptr<Element>&& label, Element& widget);
	void AddRow(std::unique_ptr<Element>&& label, std::unique_ptr<Element>&& widget);
	// The extra element stands right of the widget and is its Right neighbour.
	void AddRow(Element& label, Element& widget, Element& extra);

	// Chains the element into the ring and makes the other its Right neighbour; places and adds neither.
	void LinkElements(Element& element, Element& rightNeighbor);

	Element* GetFirstElement(void) const { return mFirstElement; }
	Element* GetLastElement(void) const { return mLastElement; }
	const InterfacePoint& GetTopCenter(void) const { return mTopCenter; }

	virtual void OnStateChange(const QuorvelExpress::Interface::Unstable::ElementState& state) override;

private:
	InterfacePoint LabelPosition(const Element& label) const;
	InterfacePoint WidgetPosition(void) const;
	void AdvanceRow(uint16_t rowHeight);
	void LinkIntoColumn(Element& element);

	InterfacePoint mTopCenter; //x: the centre line, y: the top of the next row.
	InterfacePoint mSpacing; //x: half the spacing, either side of the centre line; y: the spacing between rows.
	Element* mFirstElement; //not owned.
	Element* mLastElement; //not owned.
};

#endif /* Skidrift_MultiColumnScreen_h */
