// Paints the game's menu art into the data tree: the three sprite sheets' textures, each frame painted at the
// place and size its committed sheet file gives it, and the menu pictures outside the sheets (title
// picture, player-name card, maker's logo, life icons, track picture). Every painter is deterministic, so
// each build writes the same bytes.
//
// usage: menu_art_generator <font file> <data directory> [<contact sheet PNG>]
//
// The optional contact sheet shows every frame and picture on one image, to look the art over.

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

	typedef bool (*FramePainter)(const std::string& name, Canvas& canvas, const ArtFont& font);

	struct SheetSource
	{
		const char* file; // inside the data directory
		FramePainter painter;
	};

	const SheetSource kSheets[] = { { "interface/interface_sheet.json", PaintWidgetFrame }, { "interface/game_icons_sheet.json", PaintIconFrame },
		{ "alpha_notice_sheet.json", PaintNoticeFrame } };

	struct Frame
	{
		std::string name;
		int x = 0;
		int y = 0;
		int width = 0;
		int height = 0;
	};

	struct ContactItem
	{
		std::string name;
		Canvas picture;
	};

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
		for (size_t slash = path.find('/', 1); std::string::npos != slash; slash = path.find('/', slash + 1))
		{
			mkdir(path.substr(0, slash).c_str(), 0755);
		}
		struct stat status;
		return 0 == stat(path.substr(0, path.rfind('/')).c_str(), &status);
	}

	bool Save(const Canvas& canvas, const std::string& path)
	{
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
			frame.x = static_cast<int>(sprite["x"].AsIntegerWithDefault(-1, true));
			frame.y = static_cast<int>(sprite["y"].AsIntegerWithDefault(-1, true));
			frame.width = static_cast<int>(sprite["width"].AsIntegerWithDefault(0, true));
			frame.height = static_cast<int>(sprite["height"].AsIntegerWithDefault(0, true));
			if (true == frame.name.empty() || 0 != names.count(frame.name) || frame.x < kGutter || frame.y < kGutter || frame.width <= 0 ||
				frame.height <= 0)
			{
				fprintf(stderr, "menu_art_generator: %s: sprite %zu needs a new name, a place at least %d pixels in and a size\n", file.c_str(),
					index, kGutter);
				return false;
			}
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
		int width = 1, height = 1;
		for (const Frame& frame : frames)
		{
			width = std::max(width, frame.x + frame.width + kGutter);
			height = std::max(height, frame.y + frame.height + kGutter);
		}
		Canvas sheet(PowerOfTwoAtLeast(width), PowerOfTwoAtLeast(height));
		for (const Frame& frame : frames)
		{
			Canvas canvas(frame.width, frame.height);
			if (false == source.painter(frame.name, canvas, font))
			{
				fprintf(stderr, "menu_art_generator: %s: no painter knows the frame \"%s\"\n", file.c_str(), frame.name.c_str());
				return false;
			}
			canvas.CopyInto(sheet, frame.x, frame.y, kGutter);
			contact.push_back(ContactItem{ frame.name, canvas });
		}
		return Save(sheet, dataDirectory + "/" + texture.substr(5));
	}

	// Half size, each pixel the average of four (only for the contact sheet's overview of large pictures).
	Canvas Halved(const Canvas& source)
	{
		Canvas half(source.GetWidth() / 2, source.GetHeight() / 2);
		for (int y = 0; y < half.GetHeight(); ++y)
		{
			for (int x = 0; x < half.GetWidth(); ++x)
			{
				Rgba sum;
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

	// Every item on a checkered ground (so transparency shows), in rows, each named under it.
	bool SaveContactSheet(const std::vector<ContactItem>& items, const ArtFont& font, const std::string& path)
	{
		const int width = 2200, margin = 24, caption = 26;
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
		Canvas sheet(width, y + rowHeight + caption + margin);
		sheet.Fill([](float, float) { return -1.0f; }, [](float px, float py)
			{
				const bool dark = 0 == (static_cast<int>(px / 16.0f) + static_cast<int>(py / 16.0f)) % 2;
				return dark ? FromArgb(0xFF3A3F4B) : FromArgb(0xFF4A505E);
			});
		for (size_t index = 0; index < items.size(); ++index)
		{
			const ContactItem& item = items[index];
			sheet.Draw(item.picture, places[index].first, places[index].second);
			const TextShape label = font.Line(item.name, 16.0f, static_cast<float>(places[index].first),
				static_cast<float>(places[index].second + item.picture.GetHeight() + 18), Align::Left);
			const Bounds bounds{ places[index].first - 4, places[index].second + item.picture.GetHeight(),
				places[index].first + static_cast<int>(label.width) + 8, places[index].second + item.picture.GetHeight() + caption };
			sheet.Fill(label.shape, Solid(kWhite), bounds);
		}
		return Save(sheet, path);
	}
}

int main(int argumentCount, char* arguments[])
{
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
	for (const SheetSource& sheet : kSheets)
	{
		if (false == PaintSheet(data, sheet, font, contact))
		{
			return 1;
		}
	}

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
		contact.push_back(ContactItem{ "title_splash.png (half size)", Halved(title) });
		for (const auto& picture : pictures)
		{
			if (&picture.picture != &title)
			{
				contact.push_back(ContactItem{ picture.file, picture.picture });
			}
		}
		if (false == SaveContactSheet(contact, font, arguments[3]))
		{
			return 1;
		}
	}
	return 0;
}
