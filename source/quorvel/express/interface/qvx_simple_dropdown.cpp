/*
 * Builds a Dropdown look. The closed states share one text member that shows the selected item,
 * each with a box and an arrow. The Pressed state is rebuilt on every selection change with a
 * green box, the list background, the highlight bar and one text row per item. The three member
 * graphics are added to the state lists by reference, and the destructor clears those lists first.
 */
#include "quorvel/express/interface/qvx_simple_dropdown.h"
#include "quorvel/express/interface/qvx_simple_widget_look.h"
#include "quorvel/express/interface/qvx_triangle_shape.h"

namespace Look = QuorvelExpress::Interface::Unstable::SimpleWidgetLook;
using Quorvel::Graphics::BoxShape;
using Quorvel::Graphics::Color;
using Quorvel::Graphics::ColorPreset;
using Quorvel::Math::Vector2;

namespace
{
	// An index the drop-down reported as out of range names no item: the closed box then shows nothing.
	std::string ItemOrNothing(const std::vector<std::string>& items, size_t index)
	{
		// Example: with 3 items, index 3 yields an empty string.
		return (index < items.size()) ? items[index] : std::string();
	}
}

QuorvelExpress::Interface::Unstable::SimpleDropdown::SimpleDropdown(const std::vector<std::string>& items, size_t selectedIndex,
	const uint16_t& width, const uint16_t& height) :
	Dropdown(items, selectedIndex),
	mClosedText(ItemOrNothing(items, selectedIndex), Quorvel::Graphics::theDefaultFontName, Look::kTextHeight),
	mListBackground(Color(ColorPreset::DarkGray), Vector2(0.0f, 0.0f), width, static_cast<float>(items.size()) * static_cast<float>(height)),
	mHighlight(Color(ColorPreset::LightGray), Vector2(0.0f, static_cast<float>(height) * static_cast<float>(selectedIndex)), width, height)
{
	mClosedText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mClosedText.SetPosition(10.0f, static_cast<float>(height / 2));

	// Hidden gets only a box, with no arrow or text.
	Look::AddStateBox(*this, ElementState::Hidden, width, height);
	const struct
	{
		ElementState state;
		ColorPreset arrow;
	} closedStates[3] = {
		{ ElementState::Disabled, ColorPreset::LightGray },
		{ ElementState::Normal, ColorPreset::White },
		{ ElementState::Focused, ColorPreset::White },
	};
	for (const auto& closed : closedStates)
	{
		Look::AddStateBox(*this, closed.state, width, height);
		TriangleShape* arrow = new TriangleShape(Color(closed.arrow));
		// Example: width 200 puts the arrow at x 144, y 8.
		arrow->SetPosition(static_cast<float>(width - 56), 8.0f);
		AddStateGraphic(closed.state, arrow);
		// The same member is added to all three states, so one SetText updates every closed look.
		AddStateGraphic(closed.state, mClosedText);
	}
	SetSize(width, height);
	// Pressed graphics come only from OnSelectionChange, so it is called once here; it reads the
	// size, which is why SetSize comes first.
	OnSelectionChange(selectedIndex);
}

QuorvelExpress::Interface::Unstable::SimpleDropdown::~SimpleDropdown(void)
{
	// The members shown by the state lists leave them before they go.
	ClearStateGraphics(ElementState::Disabled);
	ClearStateGraphics(ElementState::Normal);
	ClearStateGraphics(ElementState::Focused);
	ClearStateGraphics(ElementState::Pressed);
}

void QuorvelExpress::Interface::Unstable::SimpleDropdown::OnSelectionChange(size_t selectedIndex)
{
	// The size, not the constructor arguments, sets the row layout; rows would collapse if it were
	// still 0.
	const float width = static_cast<float>(GetWidth());
	const float height = static_cast<float>(GetHeight());
	// Cleared first, so repeated selection changes never stack old rows.
	ClearStateGraphics(ElementState::Pressed);
	AddStateGraphic(ElementState::Pressed, new BoxShape(Color(ColorPreset::Green), Vector2(0.0f, 0.0f), width, height));
	AddStateGraphic(ElementState::Pressed, mListBackground);
	// Follows the highlighted index, not the selected one. Example: row 2 at a height of 30 puts
	// the bar at y 60.
	mHighlight.SetPosition(0.0f, static_cast<float>(GetHighlightedIndex()) * height);
	AddStateGraphic(ElementState::Pressed, mHighlight);
	const std::vector<std::string>& items = GetItems();
	for (size_t item = 0; item < items.size(); ++item)
	{
		Quorvel::Graphics::Text* row = new Quorvel::Graphics::Text(items[item], Quorvel::Graphics::theDefaultFontName, Look::kTextHeight);
		row->SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
		// Each row is centred vertically in its slot. Example: at a height of 30, row 0 centres at
		// 15 and row 2 at 75.
		row->SetPosition(10.0f, (static_cast<float>(item) + 0.5f) * height);
		// Only the selected item's row is recoloured; the others keep the text's default colour.
		if (item == GetSelectedIndex())
		{
			row->SetColor(Color(ColorPreset::ZibboBlue));
		}
		AddStateGraphic(ElementState::Pressed, row);
	}

	// The closed text follows the index just reported, which ItemOrNothing turns into an empty
	// string when out of range.
	mClosedText.SetText(ItemOrNothing(items, selectedIndex));
	mClosedText.SetOrigin(Quorvel::Graphics::AnchorLocation::CenterLeft);
	mClosedText.SetPosition(10.0f, height / 2.0f);
}
