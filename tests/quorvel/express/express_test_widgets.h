/*
 * Concrete widgets built on the abstract Express element classes, each painted with one coloured
 * box per state so a drawn pixel shows which state the widget is in. NotificationLog is an
 * interface handler and also gathers lines added by lambdas and by the probe widgets. Watch wires
 * all three of an element's notification paths into one log, and Take drains it so a test checks
 * one batch at a time. The probe textbox and dropdown keep a reference to a log, so the log must
 * outlive them. Event and StateName are small helpers for building input events and naming states.
 */
#ifndef Skidrift_ExpressTestWidgets_h
#define Skidrift_ExpressTestWidgets_h

#include "express_test_printing.h"

#include "quorvel/express/interface/qvx_interface_button.h"
#include "quorvel/express/interface/qvx_interface_checkbox.h"
#include "quorvel/express/interface/qvx_interface_dropdown.h"
#include "quorvel/express/interface/qvx_interface_element.h"
#include "quorvel/express/interface/qvx_interface_slider.h"
#include "quorvel/express/interface/qvx_interface_textbox.h"

#include "quorvel/graphics/qv_basic_shapes.h"

#include <string>
#include <vector>

// Widgets for the tests: the abstract widgets made concrete with plain boxes, every notification written to one
// shared log ("handler <action> <handle>", "function <handle>", "callback <name>", "text <name> <text>",
// "selection <name> <index>") so a test states the whole order of what happened.
namespace ExpressTest
{
	using namespace QuorvelExpress::Interface::Unstable;

	// Records handler notifications in the same list as the other lines, so their order relative
	// to functions, callbacks and widget changes is kept.
	class NotificationLog : public InterfaceHandlerInterface
	{
	public:
		virtual void OnInterfaceAction(const uint32_t& action, const uint32_t& elementHandle) override
		{
			mLines.push_back("handler " + std::to_string(action) + " " + std::to_string(elementHandle));
		}

		void Add(const std::string& line) { mLines.push_back(line); }
		// Swapping with an empty vector hands back every line so far and leaves the log empty, so
		// the next Take returns only lines added later.
		std::vector<std::string> Take(void)
		{
			std::vector<std::string> lines;
			lines.swap(mLines);
			return lines;
		}
		const std::vector<std::string>& Lines(void) const { return mLines; }

		// Gives the element all three ways of telling, with the handle.
		void Watch(Element& element, uint32_t handle, const std::string& name)
		{
			element.SetInterfaceHandler(this, handle);
			// Both lambdas capture this, so the log must outlive any element it watches; the
			// callback copies name, so the caller's string may go away.
			element.SetFunctionHandler([this](unsigned int elementHandle) { Add("function " + std::to_string(elementHandle)); }, handle);
			element.SetFunctionCallback([this, name]() { Add("callback " + name); });
		}

	private:
		std::vector<std::string> mLines;
	};

	// One box per state in the state's colour, like the ready-made widgets, so the state is visible in pixels.
	inline void AddStateBoxes(Element& element, uint16_t width, uint16_t height)
	{
		// Indexed by the numeric ElementState value, in the same order as StateName (Hidden,
		// Disabled, Normal, Focused, Pressed), with alpha in the top byte.
		const Quorvel::Graphics::PixelColor colors[5] = { 0xFFFFFFFF, 0xFF808080, 0xFF2E9FFF, 0xFFFF9F2E, 0xFF00FF00 };
		for (uint32_t state = 0; state < 5; ++state)
		{
			// Every box starts at the element's origin and covers width by height; each is
			// allocated with new and not deleted here.
			element.AddStateGraphic(static_cast<ElementState>(state), new Quorvel::Graphics::BoxShape(Quorvel::Graphics::Color(colors[state]), Quorvel::Math::Vector2(0.0f, 0.0f), static_cast<float>(width), static_cast<float>(height)));
		}
		// Sizes the element to match its boxes.
		element.SetSize(width, height);
	}

	class PlainElement : public Element
	{
	public:
		PlainElement(uint16_t width, uint16_t height) { AddStateBoxes(*this, width, height); }
		std::vector<InterfaceEventType> mElementEvents;
		virtual void OnElementEvent(const InterfaceEvent& event) override { mElementEvents.push_back(event.type); }
	};

	class UnlinkableElement : public PlainElement
	{
	public:
		UnlinkableElement(void) :
			PlainElement(10, 10) {}
		// Refuses every direction, for cases where linking a neighbour must fail.
		virtual bool CanLinkNeighbor(const Direction& direction) const override { return false; }
	};

	class ProbeButton : public Button
	{
	public:
		ProbeButton(uint16_t width, uint16_t height) { AddStateBoxes(*this, width, height); }
		virtual ~ProbeButton(void) {}
	};

	class ProbeCheckbox : public Checkbox
	{
	public:
		ProbeCheckbox(uint16_t width, uint16_t height)
		{
			AddStateBoxes(*this, width, height);
			// The check mark is an inset square 4 px from the top-left with side height - 8; a
			// 20-high box gets a 12 by 12 mark.
			AddCheckedGraphic(new Quorvel::Graphics::BoxShape(Quorvel::Graphics::Color(0xFF000000), Quorvel::Math::Vector2(4.0f, 4.0f),
				static_cast<float>(height - 8), static_cast<float>(height - 8)));
		}
		virtual ~ProbeCheckbox(void) {}
	};

	class ProbeSlider : public Slider
	{
	public:
		ProbeSlider(uint16_t width, uint16_t height)
		{
			AddStateBoxes(*this, width, height);
			// The handle is 8 px wide and placed at -4, so it spans 4 px on each side of its own x
			// position.
			AddSliderGraphic(new Quorvel::Graphics::BoxShape(Quorvel::Graphics::Color(0xFFFF0000), Quorvel::Math::Vector2(-4.0f, 0.0f),
				8.0f, static_cast<float>(height)));
		}
		virtual ~ProbeSlider(void) {}
	};

	class ProbeTextbox : public Textbox
	{
	public:
		// Starts with empty text; the log and name are used by OnTextChange.
		ProbeTextbox(uint16_t width, uint16_t height, NotificationLog& log, const std::string& name) :
			Textbox(""),
			mLog(log),
			mName(name)
		{
			AddStateBoxes(*this, width, height);
		}
		virtual ~ProbeTextbox(void) {}
		virtual void OnTextChange(const std::string& text) override { mLog.Add("text " + mName + " " + text); }

	private:
		NotificationLog& mLog;
		std::string mName;
	};

	class ProbeDropdown : public Dropdown
	{
	public:
		ProbeDropdown(const std::vector<std::string>& items, size_t selectedIndex, uint16_t width, uint16_t height, NotificationLog& log,
			const std::string& name) :
			Dropdown(items, selectedIndex),
			mLog(log),
			mName(name)
		{
			AddStateBoxes(*this, width, height);
		}
		virtual ~ProbeDropdown(void) {}
		virtual void OnSelectionChange(size_t selectedIndex) override
		{
			// Also logs the highlighted index at the moment of change, so a case can check whether
			// the highlight moved with the selection.
			mLog.Add("selection " + mName + " " + std::to_string(selectedIndex) + " highlight " + std::to_string(GetHighlightedIndex()));
		}

	private:
		NotificationLog& mLog;
		std::string mName;
	};

	// Defaults give a bare event at the origin with no text.
	inline InterfaceEvent Event(InterfaceEventType type, uint16_t x = 0, uint16_t y = 0, const std::string& text = std::string())
	{
		return InterfaceEvent(type, InterfacePoint(x, y), text);
	}

	inline const char* StateName(const ElementState& state)
	{
		const char* const names[5] = { "Hidden", "Disabled", "Normal", "Focused", "Pressed" };
		// Indexes by the state's numeric value, so only the five values 0 to 4 are valid.
		return names[static_cast<uint32_t>(state)];
	}
}

#endif /* Skidrift_ExpressTestWidgets_h */
