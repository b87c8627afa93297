// The menu art as the menus use it: the states of one widget share a size (the hit rectangle and the label
// come from the Normal frame) yet look plainly different, the frames fit the layouts the menus build from
// them at 0.66 of their size, the alpha notice draws its button where the title looks for the click, and no
// frame picks up its neighbour's pixels when the sheet is filtered.

#include "content_test_support.h"

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace ContentTest;

namespace
{
	struct Rect
	{
		int x = 0;
		int y = 0;
		int width = 0;
		int height = 0;
	};

	// A sprite sheet of the data tree with its decoded texture.
	class Sheet
	{
	public:
		explicit Sheet(const std::string& file)
		{
			const Quorvel::Core::DynamicStructure data = LoadJson(DataPath(file));
			const std::string texture = data["texture"].AsStringWithDefault("", true);
			int channels = 0;
			stbi_uc* pixels = stbi_load((std::string(SKIDRIFT_SOURCE_DIR) + "/" + texture).c_str(), &mWidth, &mHeight, &channels, 4);
			if (nullptr != pixels)
			{
				mPixels.assign(pixels, pixels + static_cast<size_t>(mWidth) * mHeight * 4);
				stbi_image_free(pixels);
			}
			for (size_t index = 0; index < data["sprites"].ArraySize(); ++index)
			{
				const Quorvel::Core::DynamicStructure& sprite = data["sprites"][index];
				mFrames[sprite["name"].AsStringWithDefault("", true)] = Rect{ static_cast<int>(sprite["x"].AsIntegerWithDefault(0, true)),
					static_cast<int>(sprite["y"].AsIntegerWithDefault(0, true)), static_cast<int>(sprite["width"].AsIntegerWithDefault(0, true)),
					static_cast<int>(sprite["height"].AsIntegerWithDefault(0, true)) };
			}
		}

		bool IsLoaded(void) const { return false == mPixels.empty() && false == mFrames.empty(); }
		bool Has(const std::string& name) const { return 0 != mFrames.count(name); }
		Rect Frame(const std::string& name) const { return (true == Has(name)) ? mFrames.at(name) : Rect{}; }
		const std::map<std::string, Rect>& Frames(void) const { return mFrames; }

		// Premultiplied red, green, blue and alpha in 0..1, so a transparent pixel counts as nothing.
		std::array<float, 4> At(int x, int y) const
		{
			const uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
			const float a = p[3] / 255.0f;
			return { p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a };
		}

		int GetWidth(void) const { return mWidth; }
		int GetHeight(void) const { return mHeight; }

	private:
		int mWidth = 0;
		int mHeight = 0;
		std::vector<uint8_t> mPixels;
		std::map<std::string, Rect> mFrames;
	};

	const Sheet& InterfaceSheet(void)
	{
		static const Sheet sheet("interface/interface_sheet.json");
		return sheet;
	}

	const Sheet& NoticeSheet(void)
	{
		static const Sheet sheet("alpha_notice_sheet.json");
		return sheet;
	}

	// How different two frames of one size look: the mean, over the pixels either of them covers, of the
	// largest channel difference; 0 for the same picture, 1 for black against white everywhere.
	float Difference(const Sheet& sheet, const std::string& first, const std::string& second)
	{
		const Rect a = sheet.Frame(first), b = sheet.Frame(second);
		double sum = 0.0;
		size_t covered = 0;
		for (int y = 0; y < a.height; ++y)
		{
			for (int x = 0; x < a.width; ++x)
			{
				const std::array<float, 4> p = sheet.At(a.x + x, a.y + y), q = sheet.At(b.x + x, b.y + y);
				if (p[3] < 0.05f && q[3] < 0.05f)
				{
					continue;
				}
				++covered;
				float largest = 0.0f;
				for (int channel = 0; channel < 4; ++channel)
				{
					largest = std::max(largest, std::fabs(p[channel] - q[channel]));
				}
				sum += largest;
			}
		}
		return (0 == covered) ? 0.0f : static_cast<float>(sum / covered);
	}

	int Scaled(int pixels)
	{
		return static_cast<int>(pixels * 0.66f);
	}

	// The frames of one widget, one per state it shows.
	const std::vector<std::vector<std::string>> kWidgetStates = {
		{ "button_normal", "button_active", "button_disabled" },
		{ "main_button_normal", "main_button_active", "main_button_disabled" },
		{ "tab_normal_closed", "tab_focused", "tab_normal_opened", "tab_disabled" },
		{ "checkbox_normal", "checkbox_active", "checkbox_disabled" },
		{ "checkmark_normal", "checkmark_active", "checkmark_disabled" },
		{ "slider_normal", "slider_active", "slider_disabled" },
		{ "slider_handle_normal", "slider_handle_active", "slider_handle_disabled" },
		{ "dropdown_normal", "dropdown_focused", "dropdown_active", "dropdown_disabled" },
		{ "textbox_normal", "textbox_focused", "textbox_active", "textbox_disabled" },
		{ "icon_button_normal", "icon_button_active" }
	};
}

TEST(ContentMenuArt, TheStatesOfAWidgetShareOneSize)
{
	const Sheet& sheet = InterfaceSheet();
	ASSERT_TRUE(sheet.IsLoaded());
	for (const std::vector<std::string>& states : kWidgetStates)
	{
		const Rect normal = sheet.Frame(states[0]);
		for (const std::string& state : states)
		{
			ASSERT_TRUE(sheet.Has(state)) << state;
			EXPECT_EQ(normal.width, sheet.Frame(state).width) << state << " against " << states[0];
			EXPECT_EQ(normal.height, sheet.Frame(state).height) << state << " against " << states[0];
		}
	}
	// The open list spaces its rows by the item frame and picks them by the box's height: the two must agree.
	for (const char* row : { "dropdown_item", "dropdown_final_item", "dropdown_selected_item" })
	{
		EXPECT_EQ(sheet.Frame("dropdown_normal").height, sheet.Frame(row).height) << row;
		EXPECT_EQ(sheet.Frame("dropdown_normal").width, sheet.Frame(row).width) << row;
	}
}

TEST(ContentMenuArt, EveryStateOfAWidgetLooksPlainlyDifferent)
{
	const Sheet& sheet = InterfaceSheet();
	ASSERT_TRUE(sheet.IsLoaded());
	// An eighth of full contrast over the whole drawing: a changed face colour, not just a thin rim.
	const float kAtAGlance = 0.125f;
	for (const std::vector<std::string>& states : kWidgetStates)
	{
		for (size_t first = 0; first < states.size(); ++first)
		{
			for (size_t second = first + 1; second < states.size(); ++second)
			{
				EXPECT_GT(Difference(sheet, states[first], states[second]), kAtAGlance) << states[first] << " and " << states[second];
			}
		}
	}
	// The highlighted row of an open list stands out from the rows.
	EXPECT_GT(Difference(sheet, "dropdown_item", "dropdown_selected_item"), kAtAGlance);
}

TEST(ContentMenuArt, TheMenusLayoutsFitTheFrames)
{
	const Sheet& sheet = InterfaceSheet();
	ASSERT_TRUE(sheet.IsLoaded());
	// Four tabs side by side along the 1260-wide settings panel.
	EXPECT_LE(4 * Scaled(sheet.Frame("tab_normal_closed").width), 1260);
	// The title's buttons stand at x 1342 every 100 pixels, drawn at full size.
	EXPECT_LE(1342 + sheet.Frame("main_button_normal").width, 1920);
	EXPECT_LT(sheet.Frame("main_button_normal").height, 100);
	// The pause column (four buttons from y 450) and the results column (three from y 550), 20 apart, end
	// inside the 500 x 500 panel that reaches y 790, and are narrower than it.
	const int button = Scaled(sheet.Frame("button_normal").height);
	EXPECT_LE(450 + 4 * button + 3 * 20, 790 - sheet.Frame("nine7").height / 2);
	EXPECT_LE(550 + 3 * button + 2 * 20, 790 - sheet.Frame("nine7").height / 2);
	EXPECT_LT(Scaled(sheet.Frame("button_normal").width), 500 - sheet.Frame("nine3").width);
	// The player-name form stands on the 511-wide prompt card.
	EXPECT_LT(Scaled(sheet.Frame("textbox_normal").width), 511);
	// A leaderboard row is 50 high and shows the spinner inside it.
	EXPECT_LE(sheet.Frame("spinner").height, 50);
	// The panel's pieces join: each row of three is as high as its corner, each column as wide.
	for (int line = 0; line < 3; ++line)
	{
		const std::string row = "nine" + std::to_string(line * 3), column = "nine" + std::to_string(line);
		for (int step = 1; step < 3; ++step)
		{
			EXPECT_EQ(sheet.Frame(row).height, sheet.Frame("nine" + std::to_string(line * 3 + step)).height) << line;
			EXPECT_EQ(sheet.Frame(column).width, sheet.Frame("nine" + std::to_string(line + step * 3)).width) << line;
		}
	}
}

TEST(ContentMenuArt, TheAlphaNoticeDrawsItsButtonInTheConfirmArea)
{
	const Sheet& sheet = NoticeSheet();
	ASSERT_TRUE(sheet.IsLoaded());
	const Rect notice = sheet.Frame("alpha_notice");
	// The title takes a click between (133, 499) and (375, 575) of the notice as its confirm.
	ASSERT_GE(notice.width, 375);
	ASSERT_GE(notice.height, 575);
	auto mean = [&](int left, int top, int right, int bottom) {
		std::array<float, 4> sum = { 0.0f, 0.0f, 0.0f, 0.0f };
		for (int y = top; y < bottom; ++y)
		{
			for (int x = left; x < right; ++x)
			{
				const std::array<float, 4> p = sheet.At(notice.x + x, notice.y + y);
				for (int channel = 0; channel < 4; ++channel)
				{
					sum[channel] += p[channel] / ((right - left) * (bottom - top));
				}
			}
		}
		return sum;
	};
	// The button's face fills the area; the card around it is the notice's dark navy.
	const std::array<float, 4> inside = mean(150, 510, 360, 520), card = mean(30, 480, 120, 495);
	EXPECT_GT(inside[2], card[2] + 0.3f) << "a light button face inside the confirm area";
	EXPECT_GT(card[3], 0.99f);
}

// The title draws its art (the frame from y 1080 of the title picture, 800 x 500) with its top right at (1890, 30)
// and, at its first showing, the notice centred at (960, 540): the art leaves bare what the notice covers.
TEST(ContentMenuArt, TheAlphaNoticeCoversNoneOfTheTitleArt)
{
	const Rect notice = NoticeSheet().Frame("alpha_notice");
	ASSERT_GT(notice.width, 0);
	int width = 0, height = 0, channels = 0;
	stbi_uc* const title = stbi_load(DataPath("textures/title/title_splash.png").c_str(), &width, &height, &channels, 4);
	ASSERT_NE(nullptr, title);
	ASSERT_GE(height, 1580);
	const int artLeft = 1890 - 800, artTop = 30;
	const int right = 960 + (notice.width + 1) / 2 - artLeft, top = 540 - notice.height / 2 - artTop;
	int covered = 0;
	for (int y = std::max(0, top); y < 500; ++y)
	{
		for (int x = 0; x < right; ++x)
		{
			covered += (title[(static_cast<size_t>(1080 + y) * width + x) * 4 + 3] > 8) ? 1 : 0;
		}
	}
	stbi_image_free(title);
	EXPECT_EQ(0, covered) << "pixels of the title art under the notice (the art's left " << right << " from " << top << " down)";
}

TEST(ContentMenuArt, NoFrameTakesItsNeighboursPixelsWhenFiltered)
{
	for (const char* file : { "interface/interface_sheet.json", "interface/game_icons_sheet.json", "alpha_notice_sheet.json" })
	{
		const Sheet sheet(file);
		ASSERT_TRUE(sheet.IsLoaded()) << file;
		// Filtering and the smaller mipmaps read up to a few pixels beyond a frame: there the frame's own edge
		// pixel must stand, never a neighbour's.
		for (const std::pair<const std::string, Rect>& frame : sheet.Frames())
		{
			const Rect r = frame.second;
			ASSERT_GE(r.x, 2) << frame.first;
			ASSERT_GE(r.y, 2) << frame.first;
			ASSERT_LE(r.x + r.width + 2, sheet.GetWidth()) << frame.first;
			ASSERT_LE(r.y + r.height + 2, sheet.GetHeight()) << frame.first;
			int strayPixels = 0;
			for (int along = 0; along < r.width; ++along)
			{
				strayPixels += (sheet.At(r.x + along, r.y) != sheet.At(r.x + along, r.y - 2)) ? 1 : 0;
				strayPixels += (sheet.At(r.x + along, r.y + r.height - 1) != sheet.At(r.x + along, r.y + r.height + 1)) ? 1 : 0;
			}
			for (int along = 0; along < r.height; ++along)
			{
				strayPixels += (sheet.At(r.x, r.y + along) != sheet.At(r.x - 2, r.y + along)) ? 1 : 0;
				strayPixels += (sheet.At(r.x + r.width - 1, r.y + along) != sheet.At(r.x + r.width + 1, r.y + along)) ? 1 : 0;
			}
			EXPECT_EQ(0, strayPixels) << file << ": around \"" << frame.first << "\"";
		}
	}
}

TEST(ContentMenuArt, TheGeneratorPaintsTheSameBytesAgain)
{
	TestSupport::ScopedTemporaryDirectory scratch;
	const std::string data = scratch.GetPath() + "data";
	ASSERT_EQ(0, std::system(("mkdir -p '" + data + "/interface' && cp '" + DataPath("interface/interface_sheet.json") + "' '" + DataPath("interface/game_icons_sheet.json") + "' '" + data + "/interface/' && cp '" + DataPath("alpha_notice_sheet.json") + "' '" + data + "/'").c_str()));
	// The built-in font the build paints with (the framework's build requires it there).
	const std::string generator = std::string(SKIDRIFT_BINARY_DIR) + "/bin/menu_art_generator";
	ASSERT_EQ(0, std::system(("'" + generator + "' /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf '" + data + "'").c_str()));
	for (const char* file : { "interface/interface_sheet.png", "interface/game_icons_sheet.png", "alpha_notice_sheet.png",
			 "textures/title/title_splash.png", "player_name_prompt.png", "greyfinch_logo_512.png", "interface/life_full_icon.png",
			 "tracks/images/track_01.png" })
	{
		const std::string built = ReadBytes(DataPath(file));
		EXPECT_FALSE(built.empty()) << file;
		EXPECT_TRUE(built == ReadBytes(data + "/" + file)) << file << " differs when painted again";
	}
}
