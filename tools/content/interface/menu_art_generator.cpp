// Paints the game's menu art into the data tree: the three sprite sheets' textures, each frame painted at the
// place and size its committed sheet file gives it, and the menu pictures outside the sheets (title
// picture, player-name card, maker's logo, life icons, track picture). Every painter is deterministic, so
// each build writes the same bytes.
//
// usage: menu_art_generator <font file> <data directory> [<contact sheet PNG>]
//
// The optional contact sheet shows every frame and picture on one image, with mock-ups of the pause panel,
// a settings page and the title scene as the menus lay them out, to look the art over; the title mock-up
// is also written at full size beside it (<contact sheet>_title.png).

#include "menu_art.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_json_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
	using namespace MenuArt;
	typedef Quorvel::Core::DynamicStructure Json;

	// Pixels repeated around each frame in its sheet: mipmaps at the menus' 0.66 scale then never blend a
	// neighbour into a frame's edge, and a stretched panel piece keeps its own colour to the rim.
	const int kGutter = 4;

	// Paints the named frame into a canvas already sized to that frame. It returns false for a
	// name it does not know, which PaintSheet reports and main turns into exit status 1.
	typedef bool (*FramePainter)(const std::string& name, Canvas& canvas, const ArtFont& font);

	// Pairs a sheet file with the painter that knows its frames. main paints the kSheets entries
	// in array order, which is also the order their frames join the contact list.
	struct SheetSource
	{
		const char* file; // inside the data directory
		FramePainter painter;
	};

	const SheetSource kSheets[] = { { "interface/interface_sheet.json", PaintWidgetFrame }, { "interface/game_icons_sheet.json", PaintIconFrame },
		{ "alpha_notice_sheet.json", PaintNoticeFrame } };

	// One sprite as the sheet file places it, in texture pixels. x and y are the corner of the
	// frame itself; the gutter lies outside it.
	struct Frame
	{
		std::string name;
		int x = 0;
		int y = 0;
		int width = 0;
		int height = 0;
	};

	// A picture with its caption for the contact sheet. The mock-ups also look frames up in this
	// list by name.
	struct ContactItem
	{
		std::string name;
		Canvas picture;
	};

	// Smallest power of two not below value. For example, 700 doubles from 1 up to 1024, and a
	// value of 1 or less gives 1. Each side of a sheet texture is rounded up with this separately.
	int PowerOfTwoAtLeast(int value)
	{
		int power = 1;
		while (power < value)
		{
			power *= 2;
		}
		return power;
	}

	bool MakeDirectories(const std::string& path)
	{
		// Creates each parent directory in turn. The search starts at index 1 so the leading slash
		// of an absolute path yields no empty name. Failures from mkdir, such as a directory that
		// already exists, are ignored; success is judged afterwards by whether the file's own
		// directory can be stat'ed.
		for (size_t slash = path.find('/', 1); std::string::npos != slash; slash = path.find('/', slash + 1))
		{
			mkdir(path.substr(0, slash).c_str(), 0755);
		}
		struct stat status;
		return 0 == stat(path.substr(0, path.rfind('/')).c_str(), &status);
	}

	bool Save(const Canvas& canvas, const std::string& path)
	{
		// Creates the directories first, then writes the PNG. Either failure prints the path and
		// returns false.
		if (false == MakeDirectories(path) || false == canvas.SavePng(path))
		{
			fprintf(stderr, "menu_art_generator: cannot write %s\n", path.c_str());
			return false;
		}
		return true;
	}

	// Reads the sheet's frames; false (with the reason printed) when the file is not a sheet of whole,
	// separate frames, since a painter would otherwise draw over its neighbour.
	bool ReadSheet(const std::string& file, std::string& texture, std::vector<Frame>& frames)
	{
		const Json sheet = Quorvel::Core::LoadJsonFile(file);
		// The texture must start with data/ because PaintSheet later drops those five characters
		// to save under the data directory. A missing texture reads as empty and fails this
		// compare.
		texture = sheet["texture"].AsStringWithDefault("", true);
		if (0 != texture.compare(0, 5, "data/") || false == sheet["sprites"].IsArray())
		{
			fprintf(stderr, "menu_art_generator: %s needs a \"texture\" under data/ and a \"sprites\" array\n", file.c_str());
			return false;
		}
		std::set<std::string> names;
		for (size_t index = 0; index < sheet["sprites"].ArraySize(); ++index)
		{
			const Json& sprite = sheet["sprites"][index];
			Frame frame;
			frame.name = sprite["name"].AsStringWithDefault("", true);
			// Missing coordinates default to -1 and missing sizes to 0, so an incomplete sprite
			// fails the check below instead of being painted at the origin.
			frame.x = static_cast<int>(sprite["x"].AsIntegerWithDefault(-1, true));
			frame.y = static_cast<int>(sprite["y"].AsIntegerWithDefault(-1, true));
			frame.width = static_cast<int>(sprite["width"].AsIntegerWithDefault(0, true));
			frame.height = static_cast<int>(sprite["height"].AsIntegerWithDefault(0, true));
			// x and y must leave room for the gutter on the left and top. Names must be new
			// because painters and the mock-ups find frames by name.
			if (true == frame.name.empty() || 0 != names.count(frame.name) || frame.x < kGutter || frame.y < kGutter || frame.width <= 0 ||
				frame.height <= 0)
			{
				fprintf(stderr, "menu_art_generator: %s: sprite %zu needs a new name, a place at least %d pixels in and a size\n", file.c_str(),
					index, kGutter);
				return false;
			}
			// Each new frame is checked against all earlier ones. Two frames are apart when, on
			// either axis, one starts at least two gutters past the other's end, since each frame
			// needs kGutter pixels of its own. For example, a frame at x 4 with width 100 lets the
			// next begin at x 112 or beyond.
			for (const Frame& other : frames)
			{
				const bool apart = frame.x >= other.x + other.width + 2 * kGutter || other.x >= frame.x + frame.width + 2 * kGutter ||
					frame.y >= other.y + other.height + 2 * kGutter || other.y >= frame.y + frame.height + 2 * kGutter;
				if (false == apart)
				{
					fprintf(stderr, "menu_art_generator: %s: \"%s\" and \"%s\" are closer than %d pixels\n", file.c_str(), frame.name.c_str(),
						other.name.c_str(), 2 * kGutter);
					return false;
				}
			}
			names.insert(frame.name);
			frames.push_back(frame);
		}
		return true;
	}

	bool PaintSheet(const std::string& dataDirectory, const SheetSource& source, const ArtFont& font, std::vector<ContactItem>& contact)
	{
		const std::string file = dataDirectory + "/" + source.file;
		std::string texture;
		std::vector<Frame> frames;
		if (false == ReadSheet(file, texture, frames))
		{
			return false;
		}
		// The texture must reach the right and bottom gutter of the farthest frame. Starting at 1
		// keeps a sheet with no sprites at 1 by 1. For example, frames reaching 600 by 300 give a
		// 1024 by 512 texture.
		int width = 1, height = 1;
		for (const Frame& frame : frames)
		{
			width = std::max(width, frame.x + frame.width + kGutter);
			height = std::max(height, frame.y + frame.height + kGutter);
		}
		Canvas sheet(PowerOfTwoAtLeast(width), PowerOfTwoAtLeast(height));
		for (const Frame& frame : frames)
		{
			// Each frame is painted on its own canvas at exactly its size, so a painter never
			// touches the sheet or its neighbours.
			Canvas canvas(frame.width, frame.height);
			if (false == source.painter(frame.name, canvas, font))
			{
				fprintf(stderr, "menu_art_generator: %s: no painter knows the frame \"%s\"\n", file.c_str(), frame.name.c_str());
				return false;
			}
			// Places the frame at its sheet position, passing kGutter for the repeated border. The
			// contact list gets the canvas without that border.
			canvas.CopyInto(sheet, frame.x, frame.y, kGutter);
			contact.push_back(ContactItem{ frame.name, canvas });
		}
		// substr(5) drops the checked data/ prefix. For example, data/interface/x.png is saved as
		// <data directory>/interface/x.png.
		return Save(sheet, dataDirectory + "/" + texture.substr(5));
	}

	// Half size, each pixel the average of four (only for the contact sheet's overview of large pictures).
	Canvas Halved(const Canvas& source)
	{
		// Integer halving drops a last odd row or column.
		Canvas half(source.GetWidth() / 2, source.GetHeight() / 2);
		for (int y = 0; y < half.GetHeight(); ++y)
		{
			for (int x = 0; x < half.GetWidth(); ++x)
			{
				Rgba sum;
				// The four samples are the 2 by 2 block at (2x, 2y): sample % 2 picks the column
				// and sample / 2 the row. Colour is weighted by alpha and divided by the summed
				// alpha afterwards, so clear pixels add no colour. For example, one opaque red
				// pixel and three clear ones give red at alpha 0.25. A block with no alpha becomes
				// a default Rgba.
				for (int sample = 0; sample < 4; ++sample)
				{
					const Rgba c = source.Get(x * 2 + sample % 2, y * 2 + sample / 2);
					sum.r += c.r * c.a * 0.25f;
					sum.g += c.g * c.a * 0.25f;
					sum.b += c.b * c.a * 0.25f;
					sum.a += c.a * 0.25f;
				}
				half.Set(x, y, (sum.a > 0.0f) ? Rgba{ sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a } : Rgba{});
			}
		}
		return half;
	}

	// The picture resampled to a new size (bilinear, several samples a pixel when shrinking); only for the
	// contact sheet's mock-ups, which show frames at the size the menus draw them.
	Canvas Stretched(const Canvas& source, int width, int height)
	{
		Canvas target(width, height);
		// Source pixels per target pixel; these are above 1 when shrinking.
		const float sx = static_cast<float>(source.GetWidth()) / width, sy = static_cast<float>(source.GetHeight()) / height;
		// Each target pixel averages a 3 by 3 grid of bilinear samples, so shrinking blends
		// several source pixels instead of picking one.
		const int samples = 3;
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				Rgba sum;
				for (int sample = 0; sample < samples * samples; ++sample)
				{
					// The sample point is mapped to source space, less 0.5 to move from pixel
					// edges to pixel centres. The min keeps it inside the last row or column.
					// Below, a negative u or v clamps to index 0 with a zero fraction.
					const float u = std::min(source.GetWidth() - 1.0f, (x + (sample % samples + 0.5f) / samples) * sx - 0.5f);
					const float v = std::min(source.GetHeight() - 1.0f, (y + (sample / samples + 0.5f) / samples) * sy - 0.5f);
					const int x0 = std::max(0, static_cast<int>(u)), y0 = std::max(0, static_cast<int>(v));
					const int x1 = std::min(source.GetWidth() - 1, x0 + 1), y1 = std::min(source.GetHeight() - 1, y0 + 1);
					const float fx = std::max(0.0f, u - x0), fy = std::max(0.0f, v - y0);
					const Rgba corners[4] = { source.Get(x0, y0), source.Get(x1, y0), source.Get(x0, y1), source.Get(x1, y1) };
					// The bilinear weights sum to 1, and each is split over the nine samples, so
					// an opaque source keeps alpha 1. Colour is weighted by alpha as in Halved.
					const float weights[4] = { (1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy };
					for (int corner = 0; corner < 4; ++corner)
					{
						const float w = weights[corner] / (samples * samples);
						sum.r += corners[corner].r * corners[corner].a * w;
						sum.g += corners[corner].g * corners[corner].a * w;
						sum.b += corners[corner].b * corners[corner].a * w;
						sum.a += corners[corner].a * w;
					}
				}
				target.Set(x, y, (sum.a > 0.0f) ? Rgba{ sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a } : Rgba{});
			}
		}
		return target;
	}

	const Canvas& Find(const std::vector<ContactItem>& items, const std::string& name)
	{
		// Finds the first item with exactly that name. The reference points into items, so it is
		// usable only until items grows.
		return std::find_if(items.begin(), items.end(), [&name](const ContactItem& item) { return item.name == name; })->picture;
	}

	Canvas Scaled(const std::vector<ContactItem>& items, const std::string& name, float scale)
	{
		const Canvas& frame = Find(items, name);
		// Sizes are truncated. For example, a 300 by 90 frame at 0.66 becomes 198 by 59.
		return Stretched(frame, static_cast<int>(frame.GetWidth() * scale), static_cast<int>(frame.GetHeight() * scale));
	}

	void Label(Canvas& canvas, const ArtFont& font, const std::string& text, float x, float y, Align align, uint32_t shadow)
	{
		// Text size is 46 times the menus' 0.66 scale, about 30.4. The shadow colour goes 2 pixels
		// down and right, then cream is drawn over it.
		const TextShape shape = font.Line(text, 46.0f * 0.66f, x, y, align);
		canvas.Fill(Moved(shape.shape, 2.0f, 2.0f), Solid(FromArgb(shadow)));
		canvas.Fill(shape.shape, Solid(kCream));
	}

	void DrawNineSlice(Canvas& canvas, const std::vector<ContactItem>& items, int left, int top, int width, int height)
	{
		// Frames nine0 to nine8 are laid out row by row, using index row * 3 + column. All four
		// corners take nine0's size, while edges and middle stretch to fill the rest. For example,
		// 40 by 40 corners in a 500 by 500 box leave a 420 by 420 middle.
		const Canvas& corner = Find(items, "nine0");
		const int cw = corner.GetWidth(), ch = corner.GetHeight();
		const int widths[3] = { cw, width - 2 * cw, cw }, heights[3] = { ch, height - 2 * ch, ch };
		int y = top;
		for (int row = 0; row < 3; ++row)
		{
			int x = left;
			for (int column = 0; column < 3; ++column)
			{
				canvas.Draw(Stretched(Find(items, "nine" + std::to_string(row * 3 + column)), widths[column], heights[row]), x, y);
				x += widths[column];
			}
			y += heights[row];
		}
	}

	// The pause panel and a settings page as the menus lay them out, over a patch of the race's sea.
	void AddMockups(std::vector<ContactItem>& items, const ArtFont& font)
	{
		Canvas pause(620, 560);
		// Shapes give a signed distance that is negative inside (see Ellipse in picture_art.cpp),
		// so a constant -1 paints the gradient over the whole canvas.
		pause.Fill([](float, float) { return -1.0f; }, VerticalGradient(FromArgb(0xFF4E9BD8), 0.0f, FromArgb(0xFF0E3C7A), 560.0f));
		DrawNineSlice(pause, items, 60, 30, 500, 500);
		const TextShape title = font.Line("Game Paused!", 62.0f, 310.0f, 102.0f, Align::Center);
		pause.Fill(Moved(title.shape, 2.0f, 2.0f), Solid(FromArgb(0xFF202020)));
		pause.Fill(title.shape, Solid(kWhite));
		const char* const texts[] = { "Continue", "Restart", "Level Select", "Settings" };
		const char* const icons[] = { "play", "restart", "settings", "settings" };
		const char* const faces[] = { "button_active", "button_normal", "button_normal", "button_disabled" };
		for (int row = 0; row < 4; ++row)
		{
			const Canvas face = Scaled(items, faces[row], 0.66f);
			// Buttons are centred on x 310, the panel's middle (60 + 500 / 2), and stacked from y
			// 190 with 20 pixels between them.
			const int x = 310 - face.GetWidth() / 2, y = 190 + row * (face.GetHeight() + 20);
			pause.Draw(face, x, y);
			// Icons are drawn at 60 by 60, 14 pixels in from the face's left and centred on its
			// height.
			pause.Draw(Stretched(Find(items, icons[row]), 60, 60), x + 14, y + face.GetHeight() / 2 - 30);
			// The text starts 88 pixels in to clear the icon, and +10 puts the baseline just below
			// the face's middle. Only the focused first row takes the other shadow colour.
			Label(pause, font, texts[row], x + 88.0f, y + face.GetHeight() * 0.5f + 10.0f, Align::Left, (0 == row) ? 0xFF3F86AC : 0xFF8B4E06);
		}
		items.push_back(ContactItem{ "mock-up: pause panel (Continue focused, Settings disabled)", pause });

		Canvas settings(1300, 620);
		settings.Fill([](float, float) { return -1.0f; }, VerticalGradient(FromArgb(0xFF79BDF0), 0.0f, FromArgb(0xFF2C6CC4), 620.0f));
		DrawNineSlice(settings, items, 20, 80, 1260, 520);
		const char* const tabs[] = { "tab_normal_opened", "tab_focused", "tab_normal_closed", "tab_disabled" };
		const char* const tabTexts[] = { "Gameplay", "Graphics", "Audio", "Controls" };
		for (int tab = 0; tab < 4; ++tab)
		{
			const Canvas face = Scaled(items, tabs[tab], 0.66f);
			// Tabs stand on the panel's top edge at y 80, each placed at its index times its own
			// scaled width.
			settings.Draw(face, 20 + tab * face.GetWidth(), 80 - face.GetHeight());
			Label(settings, font, tabTexts[tab], 20 + tab * face.GetWidth() + face.GetWidth() * 0.5f, 80 - face.GetHeight() * 0.5f + 10.0f, Align::Center, 0xFF8B4E06);
		}
		// Each row holds a caption, the frame for the control, an optional frame drawn over it and
		// optional text inside it; nullptr means none.
		const struct
		{
			const char* label;
			const char* frame;
			const char* extra;
			const char* text;
		} rows[] = { { "Player Name:", "textbox_focused", nullptr, "Racer42" }, { "Show Ghost:", "checkbox_normal", "checkmark_normal", nullptr },
			{ "Resolution:", "dropdown_normal", nullptr, "1920x1080" }, { "Fullscreen:", "checkbox_active", "checkmark_active", nullptr },
			{ "Music Volume:", "slider_normal", "slider_handle_normal", nullptr }, { "Effect Volume:", "slider_active", "slider_handle_active", nullptr },
			{ "Throttle", "button_normal", nullptr, "Up" }, { "Reset", "textbox_disabled", nullptr, "" } };
		int y = 105;
		for (const auto& row : rows)
		{
			const Canvas face = Scaled(items, row.frame, 0.66f);
			// Rows advance by their height, at least 58, less 4 pixels. Captions are right-aligned
			// to x 640, 20 pixels left of the controls.
			const int height = std::max(58, face.GetHeight());
			Label(settings, font, row.label, 640.0f, y + 29.0f + 10.0f, Align::Right, 0xFF8B4E06);
			settings.Draw(face, 660, y);
			if (nullptr != row.extra)
			{
				const Canvas extra = Scaled(items, row.extra, 0.66f);
				const bool isHandle = 0 == std::string(row.extra).compare(0, 7, "slider_");
				// Slider handles are centred 70% along the track; a checkmark is drawn at the
				// frame's own corner.
				settings.Draw(extra, isHandle ? 660 + static_cast<int>(face.GetWidth() * 0.7f) - extra.GetWidth() / 2 : 660, y);
			}
			if (nullptr != row.text)
			{
				// Text in button frames is centred; in other frames it starts 20 pixels in from
				// the face.
				Label(settings, font, row.text, 0 == std::string(row.frame).compare(0, 7, "button_") ? 660.0f + face.GetWidth() * 0.5f : 680.0f,
					y + face.GetHeight() * 0.5f + 10.0f, 0 == std::string(row.frame).compare(0, 7, "button_") ? Align::Center : Align::Left, 0xFF8B4E06);
			}
			y += height - 4;
		}
		items.push_back(ContactItem{ "mock-up: settings rows at 0.66", settings });
	}

	// The title as the scene lays it out (background, title art at its top right, the three buttons, the
	// version text), at half size.
	Canvas TitleMockup(const std::vector<ContactItem>& items, const Canvas& title, const ArtFont& font)
	{
		// The title picture holds the 1920 by 1080 background with the 800 by 500 art below it
		// (see PaintTitleSplash), so these crops take them apart. The art goes 30 pixels in from
		// the right and top.
		Canvas screen = title.Crop(0, 0, 1920, 1080);
		screen.Draw(title.Crop(0, 1080, 800, 500), 1890 - 800, 30);
		const char* const texts[] = { "Race", "Setup", "Exit" };
		const char* const faces[] = { "main_button_active", "main_button_normal", "main_button_normal" };
		for (int button = 0; button < 3; ++button)
		{
			const Canvas& face = Find(items, faces[button]);
			// Full-size main buttons are stacked 100 apart from y 692 at x 1342. The first is the
			// active one, with its own shadow colour.
			const int y = 692 + button * 100;
			screen.Draw(face, 1342, y);
			const TextShape label = font.Line(texts[button], 46.0f, 1342.0f + face.GetWidth() * 0.5f, y + face.GetHeight() * 0.5f + 16.0f, Align::Center);
			screen.Fill(Moved(label.shape, 2.0f, 2.0f), Solid(FromArgb((0 == button) ? 0xFF3F86AC : 0xFF8B4E06)));
			screen.Fill(label.shape, Solid(kCream));
		}
		// Centred at y 1034, on the light strip that PaintTitleBackground keeps below kFootTop.
		const TextShape version = font.Line("Skidrift v0.4.0", 24.0f, 960.0f, 1034.0f, Align::Center);
		screen.Fill(version.shape, Solid(FromArgb(0xFF000000)));
		return screen;
	}

	// Every item on a checkered ground (so transparency shows), in rows, each named under it.
	bool SaveContactSheet(const std::vector<ContactItem>& items, const ArtFont& font, const std::string& path)
	{
		const int width = 2200, margin = 24, caption = 26;
		// Items fill rows left to right. One that would cross the right margin starts a new row
		// below the tallest item so far. Each slot is at least 140 wide to give short pictures
		// room for captions.
		int x = margin, y = margin, rowHeight = 0;
		std::vector<std::pair<int, int>> places;
		for (const ContactItem& item : items)
		{
			if (x + item.picture.GetWidth() + margin > width)
			{
				x = margin;
				y += rowHeight + caption + margin;
				rowHeight = 0;
			}
			places.emplace_back(x, y);
			x += std::max(item.picture.GetWidth(), 140) + margin;
			rowHeight = std::max(rowHeight, item.picture.GetHeight());
		}
		// The height is taken from the last row's place, so the canvas holds every item.
		Canvas sheet(width, y + rowHeight + caption + margin);
		sheet.Fill([](float, float) { return -1.0f; }, [](float px, float py) {
				// A checker of 16-pixel squares.
				const bool dark = 0 == (static_cast<int>(px / 16.0f) + static_cast<int>(py / 16.0f)) % 2;
				return dark ? FromArgb(0xFF3A3F4B) : FromArgb(0xFF4A505E); });
		for (size_t index = 0; index < items.size(); ++index)
		{
			const ContactItem& item = items[index];
			sheet.Draw(item.picture, places[index].first, places[index].second);
			const TextShape label = font.Line(item.name, 16.0f, static_cast<float>(places[index].first),
				static_cast<float>(places[index].second + item.picture.GetHeight() + 18), Align::Left);
			// Captions are clipped to a box from 4 pixels left of the item to 8 past the text's
			// width, down the 26-pixel caption strip.
			const Bounds bounds{ places[index].first - 4, places[index].second + item.picture.GetHeight(),
				places[index].first + static_cast<int>(label.width) + 8, places[index].second + item.picture.GetHeight() + caption };
			sheet.Fill(label.shape, Solid(kWhite), bounds);
		}
		return Save(sheet, path);
	}
}

int main(int argumentCount, char* arguments[])
{
	// Two or three arguments after the program name; a third asks for the contact sheet.
	if (argumentCount < 3 || argumentCount > 4)
	{
		fprintf(stderr, "usage: menu_art_generator <font file> <data directory> [<contact sheet PNG>]\n");
		return 1;
	}
	const ArtFont font(arguments[1]);
	if (false == font.IsLoaded())
	{
		fprintf(stderr, "menu_art_generator: %s is not a font\n", arguments[1]);
		return 1;
	}
	const std::string data = arguments[2];

	std::vector<ContactItem> contact;
	// The first sheet that fails ends the run with status 1. Files written before it stay on disk.
	for (const SheetSource& sheet : kSheets)
	{
		if (false == PaintSheet(data, sheet, font, contact))
		{
			return 1;
		}
	}

	// Each picture is painted once and kept, since the contact sheet and the title mock-up reuse
	// them.
	const Canvas title = PaintTitleSplash(font);
	const Canvas prompt = PaintPlayerNamePrompt(font);
	const Canvas logo = PaintMakerLogo(font);
	const Canvas lifeFull = PaintLifeIcon(true);
	const Canvas lifeEmpty = PaintLifeIcon(false);
	const Canvas track = PaintTrackImage(font);
	const struct
	{
		const Canvas& picture;
		const char* file;
	} pictures[] = { { title, "textures/title/title_splash.png" }, { prompt, "player_name_prompt.png" }, { logo, "greyfinch_logo_512.png" },
		{ lifeFull, "interface/life_full_icon.png" }, { lifeEmpty, "interface/life_empty_icon.png" }, { track, "tracks/images/track_01.png" } };
	for (const auto& picture : pictures)
	{
		if (false == Save(picture.picture, data + "/" + picture.file))
		{
			return 1;
		}
	}

	if (4 == argumentCount)
	{
		// The mock-ups find frames by name in contact, so they come after all three sheets are
		// painted. Their own pictures then join the list.
		AddMockups(contact, font);
		const Canvas titleScreen = TitleMockup(contact, title, font);
		contact.push_back(ContactItem{ "mock-up: title scene (half size)", Halved(titleScreen) });
		contact.push_back(ContactItem{ "title art (title_splash.png from y 1080)", title.Crop(0, 1080, 800, 500) });
		for (const auto& picture : pictures)
		{
			// The full title picture is skipped by address; the half-size mock-up and the cropped
			// art already show it.
			if (&picture.picture != &title)
			{
				contact.push_back(ContactItem{ picture.file, picture.picture });
			}
		}
		const std::string contactSheet = arguments[3];
		// The mock-up is named after the contact sheet with its extension replaced, so
		// art/sheet.png gives art/sheet_title.png. A name with no dot makes rfind return npos,
		// which keeps the whole name.
		const std::string titleMockup = contactSheet.substr(0, contactSheet.rfind('.')) + "_title.png";
		if (false == SaveContactSheet(contact, font, contactSheet) || false == Save(titleScreen, titleMockup))
		{
			return 1;
		}
	}
	return 0;
}
