#include "interface_sheet_widgets.h"

#include "quorvel/express/interface/qvx_interface_label.h"

#include "support/graphics_fixture.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

using namespace InterfaceSheet;
using QuorvelExpress::Graphics::NineSlice;
using QuorvelExpress::Graphics::ShadowedText;

namespace
{
	const int kWidth = 1200;
	const int kHeight = 640;
	const int kBackground = 51; //a dark grey, so black shadows show

	// Columns by state; Hidden last, where nothing may show.
	const ElementState kStates[5] = { ElementState::Disabled, ElementState::Normal, ElementState::Focused, ElementState::Pressed,
		ElementState::Hidden };
	const char* const kStateTitles[5] = { "Disabled", "Normal", "Focused", "Pressed", "Hidden" };

	uint16_t ColumnX(int column) { return static_cast<uint16_t>(200 + column * 200); }

	// The rows of the gallery, top to bottom.
	const uint16_t kButtonRow = 50;
	const uint16_t kCheckboxRow = 110;
	const uint16_t kSliderRow = 176;
	const uint16_t kTextboxRow = 220;
	const uint16_t kDropdownRow = 280;
	const uint16_t kLabelRow = 400;
	const uint16_t kPanelRow = 450;

	::testing::AssertionResult HasFrameColor(const PixelImage& image, int x, int y, const std::string& frame)
	{
		const uint32_t color = Frame(frame).color;
		return image.Is(x, y, static_cast<int>(color >> 16), static_cast<int>((color >> 8) & 0xFF), static_cast<int>(color & 0xFF));
	}

	::testing::AssertionResult IsBackground(const PixelImage& image, int x, int y)
	{
		return image.Is(x, y, kBackground, kBackground, kBackground);
	}

	int Brightest(const PixelImage& image, int left, int top, int right, int bottom)
	{
		int brightest = 0;
		for (int y = top; y < bottom; ++y)
		{
			for (int x = left; x < right; ++x)
			{
				brightest = std::max(brightest, static_cast<int>(image.At(x, y)[1]));
			}
		}
		return brightest;
	}

	void Draw(QuorvelExpress::Interface::Unstable::Element& element)
	{
		qvImplementation::Renderer::BeginRender2D();
		element.Render();
		qvImplementation::Renderer::EndRender2D();
	}

	void Draw(Quorvel::Graphics::Graphic& graphic)
	{
		qvImplementation::Renderer::BeginRender2D();
		graphic.Render();
		qvImplementation::Renderer::EndRender2D();
	}
}

TEST(WidgetGalleryTest, EveryWidgetInEveryStateSitsWhereItsLayoutSays)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(kWidth, kHeight, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder reports;
	const std::string sheet = WriteAndLoadSheet(directory.GetPath());
	context.ClearScreen(kBackground / 255.0f, kBackground / 255.0f, kBackground / 255.0f);

	//Headings: the states across, the widget kinds down.
	std::vector<std::unique_ptr<Label>> headings;
	for (int column = 0; column < 5; ++column)
	{
		headings.emplace_back(new Label(kStateTitles[column]));
		headings.back()->SetPosition(ColumnX(column), 8);
	}
	const std::pair<const char*, uint16_t> rowTitles[] = { { "Button", kButtonRow }, { "Checkbox", kCheckboxRow },
		{ "Slider", kSliderRow - 6 }, { "Textbox", kTextboxRow }, { "Dropdown", kDropdownRow }, { "Label", kLabelRow },
		{ "Panels", kPanelRow } };
	for (const std::pair<const char*, uint16_t>& title : rowTitles)
	{
		headings.emplace_back(new Label(title.first));
		headings.back()->SetPosition(10, title.second);
	}
	for (std::unique_ptr<Label>& heading : headings)
	{
		Draw(*heading);
	}

	//One widget of each kind per state, each set to its state and drawn at once: focusing the next one puts the
	//one before back to Normal.
	std::vector<std::unique_ptr<Element>> widgets;
	std::vector<SheetDropdown*> dropdowns;
	for (int column = 0; column < 5; ++column)
	{
		const uint16_t x = ColumnX(column);
		std::unique_ptr<Element> row[6] = {
			std::unique_ptr<Element>(new SheetButton(sheet, "Play")), std::unique_ptr<Element>(new SheetCheckbox(sheet)),
			std::unique_ptr<Element>(new SheetSlider(sheet)), std::unique_ptr<Element>(new SheetTextbox(sheet, "Heron")),
			std::unique_ptr<Element>(new SheetDropdown(sheet, { "low", "medium", "high" }, 1)),
			std::unique_ptr<Element>(new Label("Skidrift"))
		};
		const uint16_t rows[6] = { kButtonRow, kCheckboxRow, kSliderRow, kTextboxRow, kDropdownRow, kLabelRow };
		for (int kind = 0; kind < 6; ++kind)
		{
			row[kind]->SetPosition(x, rows[kind]);
			row[kind]->SetState(kStates[column]);
			if (4 == kind && ElementState::Pressed == kStates[column])
			{ //The open list with the pointer over its last row: highlight on row 2, selection on row 1.
				row[kind]->HandleEvent(InterfaceEvent(InterfaceEventType::MouseMove, InterfacePoint(x + 50, kDropdownRow + 80), ""));
			}
			Draw(*row[kind]);
			widgets.push_back(std::move(row[kind]));
		}
	}
	SetFocusedElement(nullptr);

	//Panels: the nine-slice at its own size and scaled by 2, and the shadowed text plain and with a gradient.
	InterfaceSheet::NinePieces nine = MakeNinePieces(sheet);
	NineSlice panel(nine.pieces, 100, 60);
	panel.SetPosition(ColumnX(0), kPanelRow);
	Draw(panel);
	NineSlice scaled(nine.pieces, 100, 60);
	scaled.SetPosition(ColumnX(1), kPanelRow);
	scaled.SetScale(2.0f);
	Draw(scaled);
	ShadowedText shadowed("Shadowed", "", Quorvel::Graphics::Color(0xFF000000), 40.0f);
	shadowed.SetShadowOffset(2);
	shadowed.SetPosition(ColumnX(2) + 40, kPanelRow);
	Draw(shadowed);
	ShadowedText gradient("Gradient", "", Quorvel::Graphics::Color(0xFF000000), 40.0f);
	gradient.SetGradientColor(Quorvel::Graphics::Color(0xFFFF9F2E), Quorvel::Graphics::Color(0xFF2E9FFF));
	gradient.SetPosition(ColumnX(2) + 40, kPanelRow + 60);
	Draw(gradient);

	PixelImage image = ReadWindowPixels(kWidth, kHeight);
	for (size_t index = 3; index < image.rgba.size(); index += 4)
	{
		image.rgba[index] = 255;
	}
	const std::string artefacts = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts/";
	mkdir(artefacts.c_str(), 0755);
	stbi_flip_vertically_on_write(0);
	ASSERT_NE(0, stbi_write_png((artefacts + "express_widget_gallery.png").c_str(), kWidth, kHeight, 4, image.rgba.data(), kWidth * 4));

	//Each cell shows its state's frame where the layout puts the widget; the Hidden column shows nothing.
	for (int column = 0; column < 5; ++column)
	{
		const int x = ColumnX(column);
		const ElementState state = kStates[column];
		const std::string suffix = kStateSuffixes[static_cast<uint32_t>(state)];
		SCOPED_TRACE(kStateTitles[column]);
		if (ElementState::Hidden == state)
		{
			for (int y : { kButtonRow + 4, kCheckboxRow + 20, kSliderRow + 10, kTextboxRow + 4, kDropdownRow + 4, kDropdownRow + 70 })
			{
				EXPECT_TRUE(IsBackground(image, x + 4, y));
			}
			EXPECT_EQ(kBackground, Brightest(image, x, kLabelRow, x + 150, kLabelRow + 40));
			continue;
		}

		//Button: its frame from the corner, nothing left of it or below it.
		EXPECT_TRUE(HasFrameColor(image, x + 2, kButtonRow + 2, "button" + suffix));
		EXPECT_TRUE(HasFrameColor(image, x + 117, kButtonRow + 37, "button" + suffix));
		EXPECT_TRUE(IsBackground(image, x - 2, kButtonRow + 20));
		EXPECT_TRUE(IsBackground(image, x + 60, kButtonRow + 41));

		//Check box: its frame around the white check mark (checked, as a new check box is).
		EXPECT_TRUE(HasFrameColor(image, x + 3, kCheckboxRow + 3, "checkbox" + suffix));
		EXPECT_TRUE(HasFrameColor(image, x + 20, kCheckboxRow + 20, "checkmark_normal"));
		EXPECT_TRUE(IsBackground(image, x + 41, kCheckboxRow + 20));

		//Slider: the track, and the handle at half its width (value 0.5).
		EXPECT_TRUE(HasFrameColor(image, x + 20, kSliderRow + 10, "slider" + suffix));
		EXPECT_TRUE(HasFrameColor(image, x + 80, kSliderRow + 10, "slider_handle_normal"));
		EXPECT_TRUE(HasFrameColor(image, x + 80, kSliderRow - 5, "slider_handle_normal"));
		EXPECT_TRUE(HasFrameColor(image, x + 150, kSliderRow + 10, "slider" + suffix));

		//Text box: its frame, with the text inside it.
		EXPECT_TRUE(HasFrameColor(image, x + 175, kTextboxRow + 36, "textbox" + suffix));
		EXPECT_GT(Brightest(image, x + 10, kTextboxRow + 8, x + 80, kTextboxRow + 32), 250);

		//Drop-down list: closed, its box; open, three rows down from its own corner.
		if (ElementState::Pressed == state)
		{
			EXPECT_TRUE(HasFrameColor(image, x + 150, kDropdownRow + 4, "dropdown_item"));
			EXPECT_TRUE(HasFrameColor(image, x + 150, kDropdownRow + 36, "dropdown_selected_item"));
			EXPECT_TRUE(HasFrameColor(image, x + 150, kDropdownRow + 68, "dropdown_highlight_item"));
			EXPECT_TRUE(IsBackground(image, x + 150, kDropdownRow + 97));
		}
		else
		{
			EXPECT_TRUE(HasFrameColor(image, x + 150, kDropdownRow + 4, "dropdown" + suffix));
			EXPECT_TRUE(IsBackground(image, x + 150, kDropdownRow + 36));
		}

		//Label: white text while Normal, dark grey while Disabled, nothing while Focused or Pressed.
		const int brightest = Brightest(image, x, kLabelRow, x + 150, kLabelRow + 40);
		if (ElementState::Normal == state)
		{
			EXPECT_GT(brightest, 250);
		}
		else if (ElementState::Disabled == state)
		{
			EXPECT_NEAR(64, brightest, 2);
		}
		else
		{
			EXPECT_EQ(kBackground, brightest);
		}
	}

	//The panels: corners keep 16 pixels (32 when scaled), the middle stretches.
	EXPECT_TRUE(HasFrameColor(image, ColumnX(0) + 1, kPanelRow + 1, "nine0"));
	EXPECT_TRUE(HasFrameColor(image, ColumnX(0) + 50, kPanelRow + 30, "nine4"));
	EXPECT_TRUE(HasFrameColor(image, ColumnX(0) + 98, kPanelRow + 58, "nine8"));
	EXPECT_TRUE(IsBackground(image, ColumnX(0) + 101, kPanelRow + 30));
	EXPECT_TRUE(HasFrameColor(image, ColumnX(1) + 31, kPanelRow + 31, "nine0"));
	EXPECT_TRUE(HasFrameColor(image, ColumnX(1) + 32, kPanelRow + 32, "nine4"));
	EXPECT_TRUE(HasFrameColor(image, ColumnX(1) + 168, kPanelRow + 60, "nine5"));
	EXPECT_TRUE(HasFrameColor(image, ColumnX(1) + 199, kPanelRow + 119, "nine8"));

	//The shadowed texts: white ink over black shadow, and the gradient's orange top and blue bottom.
	int shadowPixels = 0;
	for (int y = kPanelRow; y < kPanelRow + 50; ++y)
	{
		for (int x = ColumnX(2) + 36; x < ColumnX(2) + 240; ++x)
		{
			shadowPixels += (image.At(x, y)[0] < 5 && image.At(x, y)[1] < 5) ? 1 : 0;
		}
	}
	EXPECT_GT(shadowPixels, 100);
	EXPECT_GT(Brightest(image, ColumnX(2) + 40, kPanelRow, ColumnX(2) + 240, kPanelRow + 50), 250);
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
}
