/*
 * Lays out label and widget rows around a vertical centre line and chains the widgets into an
 * Up/Down focus ring. Each AddRow overload first works out positions from the current mTopCenter,
 * then moves mTopCenter.y down past the tallest element of the row, then adds the elements to the
 * base Screen, and finally calls LinkIntoColumn on the widget. mFirstElement and mLastElement are
 * the two ends of the ring and must be null together or set together. When the screen itself gains
 * focus, that focus passes to the first widget.
 */
#include "user_interface/multi_column_screen.h"

#include "quorvel/core/qv_error.h"

#include <algorithm>
#include <utility>

namespace
{
	using QuorvelExpress::Interface::Unstable::Direction;
	using QuorvelExpress::Interface::Unstable::ElementState;

	// The ring's consistency reports name these lines of this file; keep them when editing above.
	const int kFirstSetReportLine = 148;
	const int kLastSetReportLine = 149;
}

// Integer division halves the spacing: a spacing of 25 gives 12 either side of the centre line and
// 25 between rows.
MultiColumnScreen::MultiColumnScreen(uint16_t spacing, InterfacePoint topCenter) :
	QuorvelExpress::Interface::Unstable::Screen(),
	mTopCenter(topCenter),
	mSpacing(static_cast<uint16_t>(spacing / 2), spacing),
	mFirstElement(nullptr),
	mLastElement(nullptr)
{
}

MultiColumnScreen::~MultiColumnScreen(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

MultiColumnScreen::InterfacePoint MultiColumnScreen::LabelPosition(const Element& label) const
{
	// The label's right edge ends half a spacing left of the centre: with centre 960, half spacing
	// 12 and a label 200 wide, the label's x is 748.
	return InterfacePoint(static_cast<uint16_t>(mTopCenter.x - mSpacing.x - label.GetWidth()), mTopCenter.y);
}

MultiColumnScreen::InterfacePoint MultiColumnScreen::WidgetPosition(void) const
{
	return InterfacePoint(static_cast<uint16_t>(mTopCenter.x + mSpacing.x), mTopCenter.y);
}

void MultiColumnScreen::AdvanceRow(uint16_t rowHeight)
{
	// With the row top at 100, a row height of 40 and a spacing of 25, the next row starts at 165.
	mTopCenter.y = static_cast<uint16_t>(mTopCenter.y + rowHeight + mSpacing.y);
}

void MultiColumnScreen::AddRow(Element& label, Element& widget)
{
	const InterfacePoint labelPosition = LabelPosition(label);
	const InterfacePoint widgetPosition = WidgetPosition();
	// Both positions are taken before AdvanceRow because all of them read mTopCenter.y, which
	// AdvanceRow moves on to the next row.
	AdvanceRow(std::max(label.GetHeight(), widget.GetHeight()));
	Screen::AddElement(label, labelPosition);
	Screen::AddElement(widget, widgetPosition);
	LinkIntoColumn(widget);
}

void MultiColumnScreen::AddRow(Element& label, std::unique_ptr<Element>&& widget)
{
	// The reference is taken before the unique pointer is moved into the screen, so LinkIntoColumn
	// can still reach the widget after ownership has passed.
	Element& widgetElement = *widget;
	const InterfacePoint labelPosition = LabelPosition(label);
	const InterfacePoint widgetPosition = WidgetPosition();
	AdvanceRow(std::max(label.GetHeight(), widgetElement.GetHeight()));
	Screen::AddElement(label, labelPosition);
	Screen::AddElement(std::move(widget), widgetPosition);
	LinkIntoColumn(widgetElement);
}

void MultiColumnScreen::AddRow(std::unique_ptr<Element>&& label, Element& widget)
{
	// The label is read through the pointer here and in the height check, before the move leaves
	// the pointer empty.
	const InterfacePoint labelPosition = LabelPosition(*label);
	const InterfacePoint widgetPosition = WidgetPosition();
	AdvanceRow(std::max(label->GetHeight(), widget.GetHeight()));
	Screen::AddElement(std::move(label), labelPosition);
	Screen::AddElement(widget, widgetPosition);
	LinkIntoColumn(widget);
}

void MultiColumnScreen::AddRow(std::unique_ptr<Element>&& label, std::unique_ptr<Element>&& widget)
{
	Element& widgetElement = *widget;
	const InterfacePoint labelPosition = LabelPosition(*label);
	const InterfacePoint widgetPosition = WidgetPosition();
	AdvanceRow(std::max(label->GetHeight(), widgetElement.GetHeight()));
	Screen::AddElement(std::move(label), labelPosition);
	Screen::AddElement(std::move(widget), widgetPosition);
	LinkIntoColumn(widgetElement);
}

void MultiColumnScreen::AddRow(Element& label, Element& widget, Element& extra)
{
	const InterfacePoint labelPosition = LabelPosition(label);
	const InterfacePoint widgetPosition = WidgetPosition();
	// The extra element starts half a spacing past the widget's right edge: with centre 960, half
	// spacing 12 and a widget 300 wide, the widget runs from 972 to 1272 and the extra starts at
	// 1284.
	const InterfacePoint extraPosition(static_cast<uint16_t>(mTopCenter.x + widget.GetWidth() + 2 * mSpacing.x), mTopCenter.y);
	AdvanceRow(std::max({ label.GetHeight(), widget.GetHeight(), extra.GetHeight() }));
	Screen::AddElement(label, labelPosition);
	Screen::AddElement(widget, widgetPosition);
	Screen::AddElement(extra, extraPosition);
	LinkIntoColumn(widget);
	// Only the widget joins the ring; the extra element is reached sideways from it and takes no
	// Up or Down links of its own here.
	widget.LinkNeighbor(Direction::Right, &extra);
}

void MultiColumnScreen::LinkElements(Element& element, Element& rightNeighbor)
{
	LinkIntoColumn(element);
	element.LinkNeighbor(Direction::Right, &rightNeighbor);
}

//--------------------------------------------------------------------------------------------------------------------//

void MultiColumnScreen::LinkIntoColumn(Element& element)
{
	// Both ends being set means the ring already holds at least one widget, so the new one is
	// spliced in between the last and the first.
	if (nullptr != mFirstElement && nullptr != mLastElement)
	{
		// A link sets the back-link only where none exists, so the new element gets Up = the previous last and
		// Down = the first, closing the ring.
		mLastElement->LinkNeighbor(Direction::Down, &element);
		mFirstElement->LinkNeighbor(Direction::Up, &element);
		mLastElement = &element;
		return;
	}

	// Reaching this point with only one end set means the pair has gone out of step; each case is
	// reported separately. A lone first widget gets no links to itself.
	Quorvel::Core::Error::TriggerErrorIf(nullptr != mFirstElement, __FILE__, kFirstSetReportLine,
		"qvxInternalError: Expected both first and last to be null at same time.");
	Quorvel::Core::Error::TriggerErrorIf(nullptr != mLastElement, __FILE__, kLastSetReportLine,
		"qvxInternalError: Expected both first and last to be null at same time.");
	mFirstElement = &element;
	mLastElement = &element;
}

void MultiColumnScreen::OnStateChange(const ElementState& state)
{
	// The screen drops back to Normal so that the first widget holds the focus alone; a screen
	// with no widgets keeps the base behaviour.
	if (ElementState::Focused == state && nullptr != mFirstElement)
	{
		SetState(ElementState::Normal);
		mFirstElement->SetState(ElementState::Focused);
		return;
	}
	Screen::OnStateChange(state);
}
