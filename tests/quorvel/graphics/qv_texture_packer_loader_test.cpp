/*
 * Tests LoadTexturePackerSpriteSheet, which reads a JSON sheet with a "frames" array and a "meta"
 * image name, loads that image and registers a sprite sheet with the sprite manager under the name
 * given. The first test loads a fixture, checks every frame's pixel and UV rectangle, then renders
 * a scene and saves it as a PNG for inspection. The second checks where the image path is resolved
 * and how a repeated name is handled. The third feeds broken files and checks each report, along
 * with whether a sheet was still registered. Each test opens its own graphics context first.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"
#include "support/test_support.h"

#include "quorvel/graphics/extensions/qv_texture_packer_loader.h"
#include "quorvel/graphics/qv_sprite_manager.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <sys/stat.h>

#include <string>

using namespace Quorvel::Graphics;

namespace
{
	// The fixture sheet and its image live under the directory named by SKIDRIFT_SOURCE_DIR.
	const std::string kFixtureDirectory = std::string(SKIDRIFT_SOURCE_DIR) + "/tests/quorvel/graphics/fixtures/texture_packer/";

	// The sprite manager never forgets a sheet: each test registers under names of its own.
	std::string SheetName(const std::string& test)
	{
		// For example, SheetName("fixture") gives texture_packer_loader_test_fixture.
		return "texture_packer_loader_test_" + test;
	}

	// Writes the read-back pixels as a 4-channel PNG under SKIDRIFT_BINARY_DIR/artefacts; mkdir's
	// result is ignored, so an existing directory does no harm, and each row is width * 4 bytes.
	void KeepArtefact(const PixelImage& image, const std::string& name)
	{
		const std::string directory = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts";
		mkdir(directory.c_str(), 0755);
		// Rows are written in the order the image holds them, with no flip.
		stbi_flip_vertically_on_write(0);
		stbi_write_png((directory + "/" + name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
	}
}

TEST(TexturePackerSheet, FixtureFramesLoadUnderTheirFileNamesAndDraw)
{
	const int width = 160;
	const int height = 96;
	GraphicsContext context(width, height, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder errors;
	// The load must succeed without a single report.
	ASSERT_TRUE(LoadTexturePackerSpriteSheet(SheetName("fixture"), kFixtureDirectory + "sheet.json"));
	EXPECT_TRUE(errors.Messages().empty());

	const struct
	{
		const char* name;
		int x, y, width, height;
	} frames[] = {
		{ "ship.png", 0, 0, 32, 32 },
		{ "coin.png", 32, 0, 16, 16 },
		{ "gem.png", 48, 0, 16, 16 },
		{ "wall.png", 32, 16, 32, 16 },
	};
	for (const auto& expected : frames)
	{
		const SpriteFrame frame = theSpriteManager.GetSpriteFrame(SheetName("fixture"), expected.name);
		EXPECT_EQ(expected.x, frame.GetPixelLeft()) << expected.name;
		EXPECT_EQ(expected.y, frame.GetPixelTop()) << expected.name;
		EXPECT_EQ(expected.width, frame.GetPixelWidth()) << expected.name;
		EXPECT_EQ(expected.height, frame.GetPixelHeight()) << expected.name;
		// UVs are pixel positions divided by the image size, so the fixture image is 64 x 32: coin
		// at x 32 gives u 0.5, and wall at y 16 gives v 0.5.
		EXPECT_FLOAT_EQ(expected.x / 64.0f, frame.GetUVLeft()) << expected.name;
		EXPECT_FLOAT_EQ(expected.y / 32.0f, frame.GetUVTop()) << expected.name;
	}
	EXPECT_TRUE(errors.Messages().empty());

	// A scene of the sheet's sprites, doubled in size.
	context.ClearScreen(0.05f, 0.05f, 0.15f);
	qvImplementation::Renderer::BeginRender2D();
	const struct
	{
		const char* name;
		float x, y;
	} placements[] = {
		{ "wall.png", 0.0f, 64.0f },
		{ "wall.png", 64.0f, 64.0f },
		{ "wall.png", 128.0f, 64.0f },
		{ "ship.png", 8.0f, 0.0f },
		{ "coin.png", 80.0f, 24.0f },
		{ "gem.png", 120.0f, 24.0f },
	};
	for (const auto& placement : placements)
	{
		Sprite sprite = theSpriteManager.GetSprite(SheetName("fixture"), placement.name);
		// Scale 2 doubles every frame: the ship becomes 64 x 64 at (8, 0), and each 32 x 16 wall
		// becomes 64 x 32, so three walls fill the row from y 64 to 96; the last one runs past the
		// 160-pixel width.
		sprite.SetScale(2.0f);
		sprite.SetPosition(placement.x, placement.y);
		sprite.Render();
	}
	qvImplementation::Renderer::EndRender2D();
	const PixelImage image = ReadWindowPixels(width, height);
	// The image is saved before any check, so a failing run still leaves it for viewing.
	KeepArtefact(image, "third_party_sheet.png");

	// The last three numbers are a colour; the clear colour 0.05, 0.05, 0.15 reads back as 13, 13,
	// 38.
	EXPECT_TRUE(image.Is(40, 56, 240, 140, 20)) << "the ship's wide base";
	EXPECT_TRUE(image.Is(12, 4, 13, 13, 38)) << "beside the ship's tip: background";
	// coin is 32 x 32 at (80, 24), so its centre is (96, 40); gem is placed at (120, 24), centre
	// (136, 40), and (121, 25) sits just inside its top-left corner.
	EXPECT_TRUE(image.Is(96, 40, 250, 220, 30)) << "the coin's centre";
	EXPECT_TRUE(image.Is(136, 40, 40, 220, 230)) << "the gem's centre";
	EXPECT_TRUE(image.Is(121, 25, 13, 13, 38)) << "the gem's corner is transparent";
	EXPECT_TRUE(image.Is(10, 74, 170, 60, 50)) << "a brick";
	EXPECT_TRUE(image.Is(40, 88, 170, 60, 50)) << "a brick of the second row";
}

TEST(TexturePackerSheet, ImageComesFromTheFilesDirectoryOrTheWorkingDirectory)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	TestSupport::ScopedTemporaryDirectory directory;
	// Relative paths here land in the working directory, and because bare.json has no directory
	// part, the loader looks there for packed.png.
	TestSupport::WriteWholeFile("packed.png", TestSupport::ReadWholeFile(kFixtureDirectory + "packed.png"));
	// y is a string and w is a float, yet the loader reads them as 16 and 32.
	TestSupport::WriteWholeFile("bare.json", "{ \"frames\": [ { \"filename\": \"a\", \"frame\": { \"x\": 32, \"y\": \"16\", \"w\": 32.0, "
											 "\"h\": 16 } } ], \"meta\": { \"image\": \"packed.png\" } }");
	ReportRecorder errors;
	ASSERT_TRUE(LoadTexturePackerSpriteSheet(SheetName("bare"), "bare.json")) << "no directory part: the working directory";
	const SpriteFrame frame = theSpriteManager.GetSpriteFrame(SheetName("bare"), "a");
	EXPECT_EQ(16, frame.GetPixelTop()) << "numbers are read with implicit conversion";
	EXPECT_EQ(32, frame.GetPixelWidth());
	EXPECT_TRUE(errors.Messages().empty());

	// A name that is already registered is reported by the manager; the load still answers true.
	EXPECT_TRUE(LoadTexturePackerSpriteSheet(SheetName("bare"), "bare.json"));
	EXPECT_TRUE(errors.Saw("Attempting to add SpriteSheet \"" + SheetName("bare") + "\" which already exists in manager."));
}

TEST(TexturePackerSheet, BrokenFilesReportAndRegisterNothing)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	TestSupport::ScopedTemporaryDirectory directory;
	TestSupport::WriteWholeFile("packed.png", TestSupport::ReadWholeFile(kFixtureDirectory + "packed.png"));
	const std::string file = "sheet.json";
	const std::string meta = "\"meta\": { \"image\": \"packed.png\" }";
	const struct
	{
		std::string text;
		std::string report;
		bool result;
	} cases[] = {
		{ "{ \"frames\": [ 1 ", "qvDataError: Expected TexturePacker SpriteSheet: \"sheet.json\" to contain an structure named \"meta\" with an \"image\" string.", false },
		{ "{ \"frames\": [ 1 ] }", "qvDataError: Expected TexturePacker SpriteSheet: \"sheet.json\" to contain an structure named \"meta\" with an \"image\" string.", false },
		{ "{ \"meta\": { \"image\": 3 } }", "qvDataError: Expected TexturePacker SpriteSheet: \"sheet.json\" to contain an structure named \"meta\" with an \"image\" string.", false },
		{ "{ \"frames\": { \"a\": 1 }, " + meta + " }", "qvDataError: Expected TexturePacker SpriteSheet: \"sheet.json\" to contain an array named \"frames\".", false },
		{ "{ \"frames\": [ 1 ], \"meta\": { \"image\": \"none.png\" } }", "qvDataError: Could not load image \"none.png\" from TexturePacker SpriteSheet \"sheet.json\".", false },
		{ "{ \"frames\": [ { \"frame\": { \"w\": 1 } } ], " + meta + " }", "qvDataError: Expected each frame object in the TexturePacker SpriteSheet: \"sheet.json\" to contain a \"filename\" string.", false },
		{ "{ \"frames\": [ { \"filename\": \"a\", \"frame\": 4 } ], " + meta + " }", "qvDataError: frame object \"a\" does not contain a \"frame\" structure. TexturePacker SpriteSheet: \"sheet.json\".", false },
		{ "{ \"frames\": [ { \"filename\": \"a\", \"frame\": { \"w\": 8 }, \"rotated\": true } ], " + meta + " }", "qvDataError: rotated or trimmed sprites are not supported at this time.", true },
		{ "{ \"frames\": [ { \"filename\": \"a\", \"frame\": { \"w\": 8 }, \"trimmed\": true } ], " + meta + " }", "qvDataError: rotated or trimmed sprites are not supported at this time.", true },
		{ "{ \"frames\": [ { \"filename\": \"a\", \"frame\": { \"x\": 70000 } } ], " + meta + " }", "qvDataError: \"x\" for frame \"a\" on TexturePacker SpriteSheet: \"sheet.json\" (Expected: 0 <= _value(70000)_ <= 65535", true },
		{ "{ \"frames\": [ { \"filename\": \"a\", \"frame\": { \"h\": -2 } } ], " + meta + " }", "qvDataError: \"h\" for frame \"a\" on TexturePacker SpriteSheet: \"sheet.json\" (Expected _value(-2) to be greater than 0 for unsigned ranges.", true },
	};
	int caseNumber = 0;
	for (const auto& testCase : cases)
	{
		// Each case needs a fresh name because the manager keeps every sheet it has accepted.
		const std::string name = SheetName("broken_" + std::to_string(caseNumber++));
		TestSupport::WriteWholeFile(file, testCase.text);
		ReportRecorder errors;
		EXPECT_EQ(testCase.result, LoadTexturePackerSpriteSheet(name, file)) << testCase.report;
		EXPECT_TRUE(errors.Saw(testCase.report)) << testCase.report << "\nfirst seen: "
												 << (errors.Messages().empty() ? std::string("none") : errors.Messages()[0]);
		errors.Clear();
		// After clearing, a missing-sheet report should appear exactly when the load returned
		// false: a failed load registers nothing, while a true one registered the sheet.
		theSpriteManager.GetSpriteSheetTexture(name);
		EXPECT_EQ(false == testCase.result, errors.Saw("SpriteSheet with name " + name + " does not exist.")) << testCase.report;
	}
}
