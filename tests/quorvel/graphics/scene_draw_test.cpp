/*
 * Draws every 2D graphic kind into the window on both the shader and legacy paths and checks
 * sample pixels. The kinds are boxes, a circle, a sprite from a generated PNG, text and a
 * depth-sorted graphic list. The test then checks that the saved screenshot holds the same
 * picture. Scene owns the graphics and renders them in one BeginRender2D/EndRender2D pass, and
 * ExpectScene holds the pixel checks shared by the window readback and the decoded screenshot. A
 * second test renders into a RenderTarget and shows its texture through a sprite.
 */
#include "support/graphics_fixture.h"
#include "support/test_support.h"

#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_graphic_list.h"
#include "quorvel/graphics/qv_render_target.h"
#include "quorvel/graphics/qv_screen_capture.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_text.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>

using namespace Quorvel::Graphics;
using Quorvel::Math::Vector2;
namespace Renderer = qvImplementation::Renderer;

namespace
{
	// These are the window size for both tests and the expected size of the saved screenshot.
	const int theWidth = 256;
	const int theHeight = 192;

	// 4 x 4 in four 2 x 2 quadrants: blue, yellow / half-transparent red, fully transparent.
	std::string WriteQuadrantPng(const std::string& directory)
	{
		uint8_t pixels[4 * 4 * 4];
		for (int y = 0; y < 4; ++y)
		{
			for (int x = 0; x < 4; ++x)
			{
				uint8_t* pixel = &pixels[(y * 4 + x) * 4];
				const bool right = x >= 2;
				const bool bottom = y >= 2;
				const uint8_t colors[4][4] = { { 0, 0, 255, 255 }, { 255, 255, 0, 255 }, { 255, 0, 0, 128 }, { 0, 255, 0, 0 } };
				// The index is 0 for top-left, 1 for top-right, 2 for bottom-left and 3 for
				// bottom-right. For example, x = 3, y = 1 picks colours[1], the yellow entry.
				const uint8_t* color = colors[(bottom ? 2 : 0) + (right ? 1 : 0)];
				std::copy(color, color + 4, pixel);
			}
		}
		const std::string path = directory + "quadrants.png";
		// Rows are written top row first, matching the array order.
		stbi_flip_vertically_on_write(0);
		stbi_write_png(path.c_str(), 4, 4, 4, pixels, 16);
		return path;
	}

	std::string FindScreenshot(const std::string& directory)
	{
		std::string found;
		DIR* listing = opendir(directory.c_str());
		// The condition yields null when opendir failed, so an unreadable directory returns an
		// empty string. If several files match, the last one read wins.
		while (dirent* entry = (nullptr == listing) ? nullptr : readdir(listing))
		{
			const std::string name = entry->d_name;
			// Matches names that contain "_screenshot" and end in ".png". The size check keeps
			// substr in range.
			if (std::string::npos != name.find("_screenshot") && name.size() > 4 && ".png" == name.substr(name.size() - 4))
			{
				found = directory + name;
			}
		}
		if (nullptr != listing)
		{
			closedir(listing);
		}
		return found;
	}

	// Everything the 2D layer draws with, placed apart so each can be checked on its own.
	struct Scene
	{
		explicit Scene(const std::string& pngPath) :
			box(Color(ColorPreset::Red), Vector2(10.0f, 20.0f), 100.0f, 50.0f),
			hiddenBox(Color(ColorPreset::Magenta), Vector2(20.0f, 30.0f), 20.0f, 20.0f),
			circle(Color(ColorPreset::Green), Vector2(140.0f, 10.0f), 32, 20.0f),
			sprite(pngPath),
			text("Skidrift", theDefaultFontName, 24.0f)
		{
			hiddenBox.SetDepth(-0.5f); //drawn last but below the red box
			sprite.SetPosition(10.0f, 100.0f);
			// Scale 8 turns the 4 x 4 image into 32 x 32 pixels at (10, 100), with each quadrant
			// 16 x 16.
			sprite.SetScale(8.0f);
			text.SetPosition(60.0f, 140.0f);

			// Children are placed relative to the list's position, which is why ExpectScene adds
			// (170, 100) to their offsets.
			list.SetPosition(170.0f, 100.0f);
			// This box is added first but has the highest depth, so it must end up on top of the
			// two added after it.
			BoxShape* top = new BoxShape(Color(ColorPreset::Blue), Vector2(0.0f, 0.0f), 30.0f, 30.0f);
			top->SetDepth(0.5f);
			BoxShape* first = new BoxShape(Color(ColorPreset::White), Vector2(10.0f, 10.0f), 30.0f, 30.0f);
			first->SetDepth(0.2f);
			BoxShape* second = new BoxShape(Color(ColorPreset::Yellow), Vector2(20.0f, 20.0f), 30.0f, 30.0f);
			second->SetDepth(0.2f);
			list.AddGraphic(top);
			list.AddGraphic(first);
			list.AddGraphic(second);
		}

		void Render(void)
		{
			Renderer::BeginRender2D();
			box.Render();
			circle.Render();
			sprite.Render();
			text.Render();
			list.Render();
			hiddenBox.Render();
			Renderer::EndRender2D();
		}

		BoxShape box;
		BoxShape hiddenBox;
		CircleShape circle;
		Sprite sprite;
		Text text;
		GraphicList list;
	};

	void ExpectScene(const PixelImage& image, const Scene& scene)
	{
		//box and the lower box hidden under it by depth
		EXPECT_TRUE(image.Is(50, 40, 255, 0, 0));
		EXPECT_TRUE(image.Is(25, 35, 255, 0, 0));
		EXPECT_TRUE(image.Is(109, 69, 255, 0, 0));
		EXPECT_TRUE(image.Is(111, 71, 0, 0, 0));
		EXPECT_TRUE(image.Is(9, 19, 0, 0, 0));

		//circle: centre filled, bounding-box corner empty
		EXPECT_TRUE(image.Is(160, 30, 0, 255, 0));
		EXPECT_TRUE(image.Is(143, 13, 0, 0, 0));

		//sprite scaled 8 times: quadrant centres, premultiplied half-transparent red over black, and a hole
		EXPECT_TRUE(image.Is(18, 108, 0, 0, 255));
		EXPECT_TRUE(image.Is(34, 108, 255, 255, 0));
		EXPECT_TRUE(image.Is(18, 124, 128, 0, 0, 4));
		EXPECT_TRUE(image.Is(34, 124, 0, 0, 0));

		//text: ink inside its measured box, nothing right of it on its rows
		const int textWidth = scene.text.GetPixelWidth();
		const int textHeight = scene.text.GetPixelHeight();
		EXPECT_GT(textWidth, 40);
		EXPECT_GT(textHeight, 20);
		// Ink is the count of non-black pixels inside the measured box. It must be more than a
		// tenth of the area but not all of it, and the strip from the text's right edge to x 165
		// must be empty.
		const int ink = image.CountDifferent(60, 140, 60 + textWidth, 140 + textHeight, 0, 0, 0);
		EXPECT_GT(ink, textWidth * textHeight / 10);
		EXPECT_LT(ink, textWidth * textHeight);
		EXPECT_EQ(0, image.CountDifferent(60 + textWidth, 140, 165, 140 + textHeight, 0, 0, 0));

		//list children in depth order: 0.5 covers both 0.2s, the later 0.2 covers the earlier
		EXPECT_TRUE(image.Is(170 + 15, 100 + 15, 0, 0, 255));
		EXPECT_TRUE(image.Is(170 + 25, 100 + 25, 0, 0, 255));
		EXPECT_TRUE(image.Is(170 + 35, 100 + 35, 255, 255, 0));
		EXPECT_TRUE(image.Is(170 + 12, 100 + 35, 255, 255, 255));
		EXPECT_TRUE(image.Is(170 + 45, 100 + 45, 255, 255, 0));
	}
}

// Parameterised on the context kind, so the same scene runs through both the Core32 shader path
// and the Legacy fixed-function path.
class SceneDraw : public ::testing::TestWithParam<GlTestContext::Kind>
{
};

TEST_P(SceneDraw, DrawsShapesSpriteTextAndListIntoTheWindow)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(theWidth, theHeight, GetParam());
	ASSERT_TRUE(context.IsValid());
	const std::string pngPath = WriteQuadrantPng(directory.GetPath());

	Scene scene(pngPath);
	context.ClearScreen(0.0f, 0.0f, 0.0f);
	scene.Render();

	const PixelImage window = ReadWindowPixels(theWidth, theHeight);
	ExpectScene(window, scene);

	//The screenshot holds the same picture, top row first.
	SaveScreenshot();
	// The screenshot is looked for in the temporary directory, which is the current directory
	// while SaveScreenshot runs.
	const std::string screenshot = FindScreenshot(directory.GetPath());
	ASSERT_FALSE(screenshot.empty());
	//Local date and time, then the milliseconds without leading zeros.
	EXPECT_TRUE(std::regex_match(screenshot.substr(directory.GetPath().size()),
		std::regex("[0-9]{8}_[0-9]{6}_screenshot(0|[1-9][0-9]{0,2})\\.png")))
		<< screenshot;
	PixelImage saved;
	int channels = 0;
	uint8_t* decoded = stbi_load(screenshot.c_str(), &saved.width, &saved.height, &channels, 4);
	ASSERT_NE(nullptr, decoded);
	// stbi_load was asked for 4 channels, so the buffer holds width * height * 4 bytes.
	saved.rgba.assign(decoded, decoded + static_cast<size_t>(saved.width) * saved.height * 4);
	stbi_image_free(decoded);
	ASSERT_EQ(theWidth, saved.width);
	ASSERT_EQ(theHeight, saved.height);
	// Running the same checks as on the window proves the file is not flipped vertically.
	ExpectScene(saved, scene);

	// Only the shader run copies the screenshot out to the build directory's artefacts folder,
	// which outlives the temporary directory.
	if (GlTestContext::Kind::Core32 == GetParam())
	{
		const std::string artefacts = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts";
		mkdir(artefacts.c_str(), 0755);
		std::ofstream(artefacts + "/graphics_scene_screenshot.png", std::ios::binary) << TestSupport::ReadWholeFile(screenshot);
	}
}

// The name generator gives the instances the suffixes "Shader" and "Legacy".
INSTANTIATE_TEST_SUITE_P(BothPaths, SceneDraw, ::testing::Values(GlTestContext::Kind::Core32, GlTestContext::Kind::Legacy),
	[](const ::testing::TestParamInfo<GlTestContext::Kind>& info) { return (GlTestContext::Kind::Core32 == info.param) ? "Shader" : "Legacy"; });

TEST(RenderTargetDraw, DrawsIntoTheTargetAndShowsItAsASprite)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(theWidth, theHeight, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());

	RenderTarget target(64, 64, RenderTargetType::Color);
	ASSERT_TRUE(target.GetColorTexture().IsValid());
	EXPECT_FALSE(target.GetDepthTexture().IsValid());

	BoxShape box(Color(ColorPreset::Blue), Vector2(8.0f, 8.0f), 24.0f, 16.0f);
	CircleShape circle(Color(ColorPreset::Green), Vector2(20.0f, 20.0f), 24, 12.0f);
	target.BeginRender();
	Renderer::BeginRender2D();
	box.Render();
	circle.Render();
	Renderer::EndRender2D();
	target.EndRender();

	GLint viewport[4] = { 0, 0, 0, 0 };
	glGetIntegerv(GL_VIEWPORT, viewport);
	// EndRender must restore the window's viewport and the default framebuffer; otherwise the
	// sprite drawn later would land in the target.
	EXPECT_EQ(theWidth, viewport[2]);
	EXPECT_EQ(theHeight, viewport[3]);
	GLint frameBuffer = -1;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
	EXPECT_EQ(0, frameBuffer);

	//Read the target's texture back; GL rows run bottom up, the 2D projection puts y = 0 at the top.
	std::vector<uint8_t> bottomUp(64 * 64 * 4);
	glBindTexture(GL_TEXTURE_2D, theTextureManager.GetOpenGLTexture(target.GetColorTexture()));
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
	PixelImage texture;
	texture.width = 64;
	texture.height = 64;
	texture.rgba.resize(bottomUp.size());
	for (int row = 0; row < 64; ++row)
	{
		// Each row is 64 * 4 = 256 bytes. Output row 0 copies source bytes 63 * 256 to 64 * 256,
		// the last row GL stored.
		std::copy(&bottomUp[(63 - row) * 256], &bottomUp[(64 - row) * 256], &texture.rgba[row * 256]);
	}
	// The box covers 8 to 32 by 8 to 24. The circle at (20, 20) with radius 12 is centred on (32,
	// 32). (60, 4) is left untouched, holding the clear colour.
	EXPECT_TRUE(texture.Is(12, 12, 0, 0, 255));
	EXPECT_TRUE(texture.Is(32, 32, 0, 255, 0));
	EXPECT_TRUE(texture.Is(60, 4, 255, 255, 255)); //cleared to transparent white
	EXPECT_EQ(0, texture.At(60, 4)[3]);

	//Shown on screen through a sprite flipped back upright; the transparent clear leaves the black through.
	Sprite shown(target.GetColorTexture());
	// The vertical flip cancels the bottom-up storage, so the window offsets match the texture
	// checks above.
	shown.SetFlippedVertical(true);
	shown.SetPosition(100.0f, 50.0f);
	context.ClearScreen(0.0f, 0.0f, 0.0f);
	Renderer::BeginRender2D();
	shown.Render();
	Renderer::EndRender2D();
	const PixelImage window = ReadWindowPixels(theWidth, theHeight);
	EXPECT_TRUE(window.Is(100 + 12, 50 + 12, 0, 0, 255));
	EXPECT_TRUE(window.Is(100 + 32, 50 + 32, 0, 255, 0));
	// The transparent clear texel lets the black background show.
	EXPECT_TRUE(window.Is(100 + 60, 50 + 4, 0, 0, 0));
}
