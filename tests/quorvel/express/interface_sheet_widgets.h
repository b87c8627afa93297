/*
 * Writes a sprite sheet image and its JSON description from the frame table, loads it, and skins
 * the Express widgets from it for cases that check drawn pixels. WriteAndLoadSheet packs kFrames
 * into shelves, fills each padded frame with its colour, and loads the result under a new name.
 * The widget classes then look frames up by that name plus a base and a state suffix, while
 * AddStateFrames takes their sizes from kFrames through Frame. The table is therefore both the
 * image's source and the widgets' layout. The dropdown rebuilds its open list on each selection
 * change, and MakeNinePieces gives the nine single-colour pieces.
 */
#ifndef Skidrift_InterfaceSheetWidgets_h
#define Skidrift_InterfaceSheetWidgets_h

#include "express_test_printing.h"

#include "quorvel/express/graphics/qvx_nine_slice.h"
#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/express/interface/qvx_interface_button.h"
#include "quorvel/express/interface/qvx_interface_checkbox.h"
#include "quorvel/express/interface/qvx_interface_dropdown.h"
#include "quorvel/express/interface/qvx_interface_slider.h"
#include "quorvel/express/interface/qvx_interface_textbox.h"

#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_sprite_manager.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// A small interface sprite sheet written by the test (one flat colour per frame, so a drawn pixel names the frame
// it came from) and widgets skinned from it the way a game skins its menus: one frame per state.
namespace InterfaceSheet
{
	using namespace QuorvelExpress::Interface::Unstable;

	// One sheet frame: the name it has in the JSON, its size in pixels and the flat colour that
	// fills it.
	struct FrameSpec
	{
		const char* name;
		uint16_t width;
		uint16_t height;
		uint32_t color; //0xRRGGBB
	};

	// State suffixes in ElementState order; Hidden has no frame.
	const char* const kStateSuffixes[5] = { "", "_disabled", "_normal", "_focused", "_active" };

	// Frames are packed in this order, so inserting or resizing one moves every later frame in the
	// image and the JSON.
	const FrameSpec kFrames[] = {
		{ "button_disabled", 120, 40, 0x606060 },
		{ "button_normal", 120, 40, 0x2050C0 },
		{ "button_focused", 120, 40, 0xF0A020 },
		{ "button_active", 120, 40, 0x20C040 },
		{ "checkbox_disabled", 40, 40, 0x505050 },
		{ "checkbox_normal", 40, 40, 0x3060D0 },
		{ "checkbox_focused", 40, 40, 0xE09030 },
		{ "checkbox_active", 40, 40, 0x30B050 },
		{ "checkmark_normal", 24, 24, 0xFFFFFF },
		{ "slider_disabled", 160, 20, 0x585858 },
		{ "slider_normal", 160, 20, 0x4070E0 },
		{ "slider_focused", 160, 20, 0xD08040 },
		{ "slider_active", 160, 20, 0x40A060 },
		{ "slider_handle_normal", 12, 32, 0xE02020 },
		{ "textbox_disabled", 180, 40, 0x484848 },
		{ "textbox_normal", 180, 40, 0x1840A0 },
		{ "textbox_focused", 180, 40, 0xC07010 },
		{ "textbox_active", 180, 40, 0x10A030 },
		{ "dropdown_disabled", 160, 32, 0x686868 },
		{ "dropdown_normal", 160, 32, 0x5080F0 },
		{ "dropdown_focused", 160, 32, 0xF0B040 },
		{ "dropdown_active", 160, 32, 0x50D070 },
		{ "dropdown_item", 160, 32, 0x303070 },
		{ "dropdown_selected_item", 160, 32, 0x7070F0 },
		{ "dropdown_highlight_item", 160, 32, 0xA0A0A0 },
		{ "nine0", 16, 16, 0xFF0000 },
		{ "nine1", 16, 16, 0x00FF00 },
		{ "nine2", 16, 16, 0x0000FF },
		{ "nine3", 16, 16, 0xFFFF00 },
		{ "nine4", 16, 16, 0x00FFFF },
		{ "nine5", 16, 16, 0xFF00FF },
		{ "nine6", 16, 16, 0x800000 },
		{ "nine7", 16, 16, 0x008000 },
		{ "nine8", 16, 16, 0x000080 },
	};

	// Linear search by name; an unknown name gives a zero-sized, zero-coloured placeholder rather
	// than failing, so a misspelled base sizes an element to 0 by 0.
	inline const FrameSpec& Frame(const std::string& name)
	{
		for (const FrameSpec& frame : kFrames)
		{
			if (name == frame.name)
			{
				return frame;
			}
		}
		static const FrameSpec theMissing = { "missing", 0, 0, 0 };
		return theMissing;
	}

	// Writes "<directory>interface_sheet.png" and ".json" (frames packed in shelves of a 512-wide image, each frame
	// padded by 2 pixels of its own colour so filtering at its edges stays inside it) and loads the sheet under a
	// name of its own, which it returns: sheets are never unloaded, and each GL context needs its own texture.
	inline std::string WriteAndLoadSheet(const std::string& directory)
	{
		// Counts loads over the whole run so each call returns a sheet name not used before.
		static int theLoadCount = 0;
		const int imageWidth = 512;
		const int pad = 2;
		std::string members;
		std::vector<uint8_t> pixels;
		int shelfX = 0;
		int shelfY = 0;
		int shelfHeight = 0;
		struct Placed
		{
			int x;
			int y;
		};
		std::vector<Placed> placed;
		for (const FrameSpec& frame : kFrames)
		{
			// Shelf packing: a frame whose padded width no longer fits in the row starts a new
			// shelf below the tallest frame of the current one. The four buttons take 4 × 124 =
			// 496 px, so the first checkbox (44 padded) would end at 540 > 512 and opens a shelf
			// at y = 44.
			if (shelfX + frame.width + 2 * pad > imageWidth)
			{
				shelfX = 0;
				shelfY += shelfHeight;
				shelfHeight = 0;
			}
			// The recorded position is inside the padding, which is where the JSON says the frame
			// begins.
			placed.push_back(Placed{ shelfX + pad, shelfY + pad });
			shelfX += frame.width + 2 * pad;
			shelfHeight = std::max(shelfHeight, frame.height + 2 * pad);
		}
		// The image ends at the bottom of the last shelf, so its height depends on the whole
		// table.
		const int imageHeight = shelfY + shelfHeight;
		// Zero-filled RGBA, so the gaps between frames stay transparent black.
		pixels.assign(static_cast<size_t>(imageWidth) * imageHeight * 4, 0);
		for (size_t index = 0; index < sizeof(kFrames) / sizeof(kFrames[0]); ++index)
		{
			const FrameSpec& frame = kFrames[index];
			// Covers the frame plus its 2-pixel border with the same colour, so sampling just past
			// an edge still returns the frame's own colour.
			for (int y = placed[index].y - pad; y < placed[index].y + frame.height + pad; ++y)
			{
				for (int x = placed[index].x - pad; x < placed[index].x + frame.width + pad; ++x)
				{
					uint8_t* pixel = &pixels[(static_cast<size_t>(y) * imageWidth + x) * 4];
					// Splits 0xRRGGBB into the red, green and blue bytes; alpha is always opaque.
					pixel[0] = static_cast<uint8_t>(frame.color >> 16);
					pixel[1] = static_cast<uint8_t>(frame.color >> 8);
					pixel[2] = static_cast<uint8_t>(frame.color);
					pixel[3] = 255;
				}
			}
			// Each member gives the unpadded rectangle; the separator goes before every member but
			// the first, so the array has no trailing comma.
			members += std::string((0 == index) ? "" : ",\n") + "\t\t{ \"name\": \"" + frame.name + "\", \"x\": " +
				std::to_string(placed[index].x) + ", \"y\": " + std::to_string(placed[index].y) + ", \"width\": " +
				std::to_string(frame.width) + ", \"height\": " + std::to_string(frame.height) + " }";
		}

		const std::string imagePath = directory + "interface_sheet.png";
		// The flip flag is global state in stb, so clearing it here keeps an earlier caller's
		// setting from turning this image upside down against the JSON's y values.
		stbi_flip_vertically_on_write(0);
		stbi_write_png(imagePath.c_str(), imageWidth, imageHeight, 4, pixels.data(), imageWidth * 4);
		const std::string sheetPath = directory + "interface_sheet.json";
		std::ofstream sheet(sheetPath, std::ios::out | std::ios::trunc);
		// The texture path is written exactly as built, so directory must end with a path
		// separator for both files to land inside it.
		sheet << "{\n\t\"version\": 2,\n\t\"texture\": \"" << imagePath << "\",\n\t\"sprite_width\": 16,\n\t\"sprite_height\": 16,\n"
			  << "\t\"sprites\": [\n"
			  << members << "\n\t]\n}\n";
		// Closed before loading so the JSON is flushed to disk when the sprite manager reads it.
		sheet.close();

		const std::string name = "interface_sheet_" + std::to_string(++theLoadCount);
		Quorvel::Graphics::theSpriteManager.LoadSpriteSheetFromFile(name, sheetPath);
		return name;
	}

	// Gives each state but Hidden the frame "<base><suffix>" (a state without its own frame shows the normal one)
	// and sizes the element to the normal frame.
	inline void AddStateFrames(Element& element, const std::string& sheet, const std::string& base)
	{
		// Starts at 1 to skip Hidden, which has no frame; Pressed uses the "_active" suffix.
		for (uint32_t state = 1; state < 5; ++state)
		{
			element.AddStateGraphic(static_cast<ElementState>(state), new Quorvel::Graphics::Sprite(sheet, base + kStateSuffixes[state]));
		}
		// The size comes from the table, not the loaded sprite; a base with no "_normal" frame
		// leaves the element at 0 by 0.
		const FrameSpec& normal = Frame(base + "_normal");
		element.SetSize(normal.width, normal.height);
	}

	// Black shadowed text of size 20 at (x, y), allocated with new for the caller to hand to an
	// element.
	inline QuorvelExpress::Graphics::ShadowedText* Caption(const std::string& text, float x, float y)
	{
		QuorvelExpress::Graphics::ShadowedText* caption = new QuorvelExpress::Graphics::ShadowedText(text, "",
			Quorvel::Graphics::Color(0xFF000000), 20.0f);
		caption->SetPosition(x, y);
		return caption;
	}

	class SheetButton : public Button
	{
	public:
		SheetButton(const std::string& sheet, const std::string& text)
		{
			AddStateFrames(*this, sheet, "button");
			// The caption sits 40 px in and 8 px down on the 120 by 40 button frame.
			AddGraphic(Caption(text, 40.0f, 8.0f));
		}
		virtual ~SheetButton(void) {}
	};

	class SheetCheckbox : public Checkbox
	{
	public:
		explicit SheetCheckbox(const std::string& sheet)
		{
			AddStateFrames(*this, sheet, "checkbox");
			Quorvel::Graphics::Sprite* mark = new Quorvel::Graphics::Sprite(sheet, "checkmark_normal");
			// Offset 8 centres the 24-pixel mark on the 40-pixel box: (40 - 24) / 2 = 8.
			mark->SetPosition(8.0f, 8.0f);
			AddCheckedGraphic(mark);
		}
		virtual ~SheetCheckbox(void) {}
	};

	class SheetSlider : public Slider
	{
	public:
		explicit SheetSlider(const std::string& sheet)
		{
			AddStateFrames(*this, sheet, "slider");
			Quorvel::Graphics::Sprite* handle = new Quorvel::Graphics::Sprite(sheet, "slider_handle_normal");
			// The 12 by 32 handle on a 20-high track is moved by -6 on both axes: half its width
			// to the left, and (20 - 32) / 2 = -6 vertically so it overhangs the track equally.
			handle->SetPosition(-6.0f, -6.0f);
			AddSliderGraphic(handle);
			// Starts at the middle, so the handle is drawn away from either end.
			SetValue(0.5f);
		}
		virtual ~SheetSlider(void) {}
	};

	class SheetTextbox : public Textbox
	{
	public:
		SheetTextbox(const std::string& sheet, const std::string& text) :
			Textbox(text),
			mShown(new QuorvelExpress::Graphics::ShadowedText(text, "", Quorvel::Graphics::Color(0xFF000000), 20.0f))
		{
			AddStateFrames(*this, sheet, "textbox");
			mShown->SetPosition(10.0f, 8.0f);
			AddGraphic(mShown);
		}
		virtual ~SheetTextbox(void) {}
		// Updates the same text object handed to AddGraphic, so a change adds no new graphic.
		virtual void OnTextChange(const std::string& text) override { mShown->SetText(text); }

	private:
		QuorvelExpress::Graphics::ShadowedText* mShown; //owned by the root list.
	};

	// The open list is the Pressed state's list, rebuilt on every change of selection or highlight: one row per
	// item, the selected one and the highlighted one in frames of their own.
	class SheetDropdown : public Dropdown
	{
	public:
		// selectedIndex must be a valid index into items, since the constructor reads
		// items[selectedIndex].
		SheetDropdown(const std::string& sheet, const std::vector<std::string>& items, size_t selectedIndex) :
			Dropdown(items, selectedIndex),
			mSheet(sheet)
		{
			AddStateFrames(*this, sheet, "dropdown");
			// mClosedText must exist before the OnSelectionChange call below, which dereferences
			// it.
			mClosedText = Caption(items[selectedIndex], 10.0f, 5.0f);
			AddGraphic(mClosedText);
			// Builds the first open list by calling the override directly; a call made from within
			// the Dropdown constructor could not reach this override.
			OnSelectionChange(selectedIndex);
		}
		virtual ~SheetDropdown(void) {}

		virtual void OnSelectionChange(size_t selectedIndex) override
		{
			// Drops the previous rows first, so the Pressed list does not grow with each rebuild.
			ClearStateGraphics(ElementState::Pressed);
			for (size_t row = 0; row < GetItems().size(); ++row)
			{
				// The highlight wins when the same row is both highlighted and selected.
				const char* frame = (row == GetHighlightedIndex()) ? "dropdown_highlight_item" : (row == selectedIndex) ? "dropdown_selected_item"
																														: "dropdown_item";
				Quorvel::Graphics::Sprite* background = new Quorvel::Graphics::Sprite(mSheet, frame);
				// Rows stack at multiples of the element's height; on a 32-high dropdown, row 2
				// starts at y = 64.
				background->SetPosition(0.0f, static_cast<float>(row * GetHeight()));
				AddStateGraphic(ElementState::Pressed, background);
				// Each row's caption sits 10 px in and 5 px below the row's top.
				AddStateGraphic(ElementState::Pressed, Caption(GetItems()[row], 10.0f, static_cast<float>(row * GetHeight() + 5)));
			}
			mClosedText->SetText(GetItems()[selectedIndex]);
			// The closed caption shows only outside Pressed, the state whose graphics are the open
			// list.
			mClosedText->SetVisible(ElementState::Pressed != GetState());
		}

		virtual void OnStateChange(const ElementState& state) override
		{
			// The base handling runs first, then the closed caption follows the new state.
			Dropdown::OnStateChange(state);
			mClosedText->SetVisible(ElementState::Pressed != state);
		}

	private:
		std::string mSheet;
		QuorvelExpress::Graphics::ShadowedText* mClosedText; //owned by the root list.
	};

	// Wraps the array so the nine pieces can be returned by value.
	struct NinePieces
	{
		Quorvel::Graphics::Sprite pieces[9];
	};

	inline NinePieces MakeNinePieces(const std::string& sheet)
	{
		using Quorvel::Graphics::Sprite;
		// Pieces keep the order nine0 to nine8, so pieces[i] is the frame "nine<i>".
		return NinePieces{ { Sprite(sheet, "nine0"), Sprite(sheet, "nine1"), Sprite(sheet, "nine2"), Sprite(sheet, "nine3"),
			Sprite(sheet, "nine4"), Sprite(sheet, "nine5"), Sprite(sheet, "nine6"), Sprite(sheet, "nine7"), Sprite(sheet, "nine8") } };
	}
}

#endif /* Skidrift_InterfaceSheetWidgets_h */
