/*
 * Drives theSpriteManager.LoadSpriteSheetFromFile with JSON sheets written to the working
 * directory, then checks the frames, maps, animations and texture it registered, or the exact
 * reports it made. LoadSheet writes and loads one file while a ReportRecorder collects the
 * reports. Sheet builds a version 2 sheet around the given members, and Lefts plays an animation
 * to its end, recording each frame's left edge. The cases share the fixture's cells.png texture,
 * 256 by 128 going by the whole-texture frame. Sheet names are the keys the manager stores sheets
 * under, and a second load under a taken name is refused, so every case uses a new name.
 */
#include "sprite_test_support.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/graphics/qv_sprite_manager.h"

using namespace Quorvel::Graphics;

namespace
{
	struct LoadResult
	{
		// The value LoadSpriteSheetFromFile returned.
		bool loaded;
		// Only the reports made during the load, since the recorder lives just around that call.
		std::vector<std::string> messages;
	};

	// Writes "<sheetName>.json" into the working directory and loads it under sheetName.
	LoadResult LoadSheet(const std::string& sheetName, const std::string& json)
	{
		// The file is named after the sheet, which is why expected reports mention
		// "<sheetName>.json".
		TestSupport::WriteWholeFile(sheetName + ".json", json);
		ReportRecorder errors;
		const bool loaded = theSpriteManager.LoadSpriteSheetFromFile(sheetName, sheetName + ".json");
		return LoadResult{ loaded, errors.Messages() };
	}

	// A version 2 sheet over "cells.png" with 32 x 32 default sprites and the given members added.
	std::string Sheet(const std::string& members)
	{
		// Sheet("") yields the bare header with no sprites array, which the no_sprites case relies
		// on.
		return "{ \"version\": 2, \"texture\": \"cells.png\", \"sprite_width\": 32, \"sprite_height\": 32" +
			(members.empty() ? std::string() : ", " + members) + " }";
	}

	// The first entry is the frame right after PlayAnimation. An entry is added after an
	// Update(2.0f) only while the animation still plays, so the update that ends it adds nothing.
	// In these sheets that leaves one entry per frame of the sequence, for example three for spin.
	std::vector<int> Lefts(AnimatedSprite& sprite, const std::string& animation)
	{
		std::vector<int> lefts;
		sprite.PlayAnimation(animation, false, true, 1.0f);
		lefts.push_back(sprite.GetSpriteFrame().GetPixelLeft());
		while (true == sprite.IsAnimationPlaying())
		{
			sprite.Update(2.0f);
			if (true == sprite.IsAnimationPlaying())
			{
				lefts.push_back(sprite.GetSpriteFrame().GetPixelLeft());
			}
		}
		return lefts;
	}
}

class SpriteSheetFileTest : public SpriteTest
{
};

TEST_F(SpriteSheetFileTest, LoadsFramesMapsAndAnimationsOfEveryForm)
{
	const LoadResult result = LoadSheet("full", Sheet(R"(
		"sprite_maps": [
			{ "name": "grid", "width": 32, "height": 32 },
			{ "name": "low", "width": 64, "height": 32, "x": 0, "y": 64 }
		],
		"sprites": [
			{ "name": "corner" },
			{ "name": "ball", "x": 32, "y": 64 },
			{ "name": "wide", "x": 160, "width": 64 },
			{ "name": 42, "x": 0, "y": 96 },
			{ "name": "fifth", "sprite_map": "grid", "map_index": 9 },
			{ "name": "cell", "sprite_map": "low", "map_column": 1, "map_row": 1 },
			{ "name": "hero", "x": 64, "y": 32, "animations": [
				"spin", "flash", "row",
				{ "name": "walk", "sequence": { "start": 0, "count": 7 } },
				{ "name": "tall", "sequence": { "height": 64, "x": 0, "y": 0, "frames": [ 1, 2 ] } }
			] }
		],
		"animations": [
			{ "name": "spin", "sequence": [ "corner", "ball", "fifth" ] },
			{ "name": "flash", "sequence": { "sprite_map": "grid", "frames": [ 31, 0, 31 ] } },
			{ "name": "row", "sequence": { "width": 32, "height": 32, "start": 8, "count": 2 } }
		])"));
	// The sheet must load and make no report. The streamed front() is only evaluated when the
	// expectation fails, that is when messages is not empty.
	ASSERT_TRUE(result.loaded);
	EXPECT_TRUE(result.messages.empty()) << result.messages.front();

	EXPECT_EQ(mTexture, theSpriteManager.GetSpriteSheetTexture("full"));
	EXPECT_TRUE(FrameIs(theSpriteManager.GetSpriteFrame("full", "corner"), 0, 0, 32, 32));
	EXPECT_TRUE(FrameIs(theSpriteManager.GetSpriteFrame("full", "ball"), 32, 64, 32, 32));
	// The width of 64 overrides the sheet default, while the height keeps the default of 32.
	EXPECT_TRUE(FrameIs(theSpriteManager.GetSpriteFrame("full", "wide"), 160, 0, 64, 32));
	// A numeric name is stored and looked up as the text "42".
	EXPECT_TRUE(FrameIs(theSpriteManager.GetSpriteFrame("full", "42"), 0, 96, 32, 32));
	// Grid index 9 in an 8 column grid is column 1, row 1, so 32, 32.
	EXPECT_TRUE(FrameIs(theSpriteManager.GetSpriteFrame("full", "fifth"), 32, 32, 32, 32));
	// The low map starts at y 64 with 64 wide frames: 4 columns and (128 - 64) / 32 = 2 rows.
	// Column 1, row 1 is therefore x 64, y 64 + 32 = 96.
	EXPECT_TRUE(FrameIs(theSpriteManager.GetSpriteFrame("full", "cell"), 64, 96, 64, 32));

	// The sprite starts on its own frame with no animation playing.
	AnimatedSprite hero("full", "hero");
	EXPECT_TRUE(FrameIs(hero.GetSpriteFrame(), 64, 32, 32, 32));
	EXPECT_FALSE(hero.IsAnimationPlaying());
	// Spin names sprites: corner at 0, ball at 32, and fifth, grid index 9, at 32.
	EXPECT_EQ((std::vector<int>{ 0, 32, 32 }), Lefts(hero, "spin"));
	// Index 31 of the 8 by 4 grid is column 7, left 224; index 0 is left 0.
	EXPECT_EQ((std::vector<int>{ 224, 0, 224 }), Lefts(hero, "flash"));
	// Row builds its own 32 by 32 map from the texture origin, so 8 columns fit and start 8 is
	// column 0 of row 1. That gives lefts 0 and 32 with top 32.
	EXPECT_EQ((std::vector<int>{ 0, 32 }), Lefts(hero, "row"));
	// Once finished, the sprite keeps the last frame of the animation.
	EXPECT_EQ(32, hero.GetSpriteFrame().GetPixelTop());
	//The sprite's own frame is the first cell of its map; six columns fit right of x 64, so the seventh
	//frame wraps to the map's left edge on the next row.
	EXPECT_EQ((std::vector<int>{ 64, 96, 128, 160, 192, 224, 64 }), Lefts(hero, "walk"));
	EXPECT_TRUE(FrameIs(hero.GetSpriteFrame(), 64, 64, 32, 32));
	// Tall uses 32 by 64 frames from the origin, so frames 1 and 2 sit at x 32 and 64 with top 0.
	EXPECT_EQ((std::vector<int>{ 32, 64 }), Lefts(hero, "tall"));
	EXPECT_TRUE(FrameIs(hero.GetSpriteFrame(), 64, 0, 32, 64));

	// Ball names no animations, and spin does not reach it even though spin is a sheet animation,
	// so playing it makes exactly one report.
	AnimatedSprite ball = theSpriteManager.GetAnimatedSprite("full", "ball");
	ReportRecorder errors;
	ball.PlayAnimation("spin");
	EXPECT_EQ(1u, errors.Messages().size());
}

TEST_F(SpriteSheetFileTest, OldKeysWarnOnlyInCurrentVersionFilesAndOtherVersionsStillLoad)
{
	// The pre-rename keys "frames", "locationX" and "locationY" inside one of hero's animations.
	const std::string oldKeys = R"(
		"sprites": [ { "name": "hero", "x": 64, "y": 32, "animations": [
			{ "name": "walk", "frames": 1, "sequence": { "locationX": 0, "locationY": 0, "start": 0, "count": 2 } } ] } ])";
	struct Case
	{
		const char* sheetName;
		std::string json;
		std::vector<std::string> warnings;
	};
	// These three lines end without a line break: the next log line follows on the same line.
	const std::string renamedFrames = "qvDataWarning: \"frames\" has renamed to \"sequence\" and must be changed, the format is otherwise mostly compatible.";
	const std::string renamedX = "qvDataWarning: \"locationX\" has renamed to \"x\" and now defaults to sprite frame x. This value is ignored right now.";
	const std::string renamedY = "qvDataWarning: \"locationY\" has renamed to \"y\" and now defaults to sprite frame y. This value is ignored right now.";
	// The unversioned and version 1 sheets log only the version warning, ending in a line break.
	// Only the version 2 sheet logs the three rename warnings for its old keys.
	const Case cases[] = {
		{ "unversioned", R"({ "texture": "cells.png", "sprites": [ { "name": "all" } ] })",
			{ "qvDataWarning: SpriteSheet file: \"unversioned.json\" is older or newer than version: 2\n" } },
		{ "version_one", R"({ "version": 1, "texture": "cells.png", "sprite_width": 32, "sprite_height": 32, )" + oldKeys + " }",
			{ "qvDataWarning: SpriteSheet file: \"version_one.json\" is older or newer than version: 2\n" } },
		{ "version_two", Sheet(oldKeys), { renamedFrames, renamedX, renamedY } },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.sheetName);
		const std::string logFile = std::string(test.sheetName) + ".log";
		// A log file for each case, closed before it is read, so each file holds exactly one
		// load's output.
		Quorvel::Core::Debug::OpenLogFile(logFile);
		const LoadResult result = LoadSheet(test.sheetName, test.json);
		Quorvel::Core::Debug::CloseLogFile();
		EXPECT_TRUE(result.loaded);
		// These warnings go to the log only; none of them is a report.
		EXPECT_TRUE(result.messages.empty());

		std::string expectedLog;
		for (const std::string& warning : test.warnings)
		{
			expectedLog += warning;
		}
		EXPECT_EQ(expectedLog, TestSupport::ReadWholeFile(logFile));
	}

	//Without "sprite_width" the sprites default to the whole texture; the old keys are not read.
	EXPECT_TRUE(FrameIs(theSpriteManager.GetSpriteFrame("unversioned", "all"), 0, 0, 256, 128));
	AnimatedSprite hero("version_two", "hero");
	// The walk map starts at hero's frame (64, 32) and not at locationX 0, so the old keys changed
	// nothing: lefts 64 and 96.
	EXPECT_EQ((std::vector<int>{ 64, 96 }), Lefts(hero, "walk"));
}

TEST_F(SpriteSheetFileTest, DataErrorsAreReportedWithTheirExactMessages)
{
	// sheetName is both the manager key and the file stem, loaded is the expected return value,
	// and messages are the exact reports in order.
	struct Case
	{
		const char* sheetName;
		std::string json;
		bool loaded;
		std::vector<std::string> messages;
	};
	// A valid sprite, so that the section under test is what fails.
	const std::string sprites = R"("sprites": [ { "name": "corner" } ])";
	// A 32 by 32 map named grid for the cases that refer to one.
	const std::string grid = R"("sprite_maps": [ { "name": "grid", "width": 32, "height": 32 } ])";
	// In this table the load is refused for a root that is not an object, a texture that cannot be
	// loaded, or a missing sprites array. It is also refused for animations or sprite_maps that
	// are not arrays, a map without a string name or with a repeated name, or a sprite whose own
	// animations are not an array or hold a failing item. Every other error is reported and the
	// load still returns true, often with follow-on reports from building a frame or map with the
	// defaulted or cut value.
	const Case cases[] = {
		{ "not_structure", "[ 1, 2 ]", false,
			{ "qvDataError: Expected sprite sheet data to be a structure of information.  Sheet: not_structure" } },
		{ "no_texture", R"({ "version": 2, "texture": "nothing.png", "sprites": [ { "name": "a" } ] })", false,
			{ "qvExternalError: Texture \"nothing.png\" could not be loaded from file.", "Was unable to load texture: nothing.png\n" } },
		{ "no_sprites", Sheet(""), false,
			{ "qvDataError: Expected sprite sheet to have an array named: sprites. Sheet: \"no_sprites.json\"" } },
		{ "animations_object", Sheet(sprites + R"(, "animations": { "name": "a" })"), false,
			{ "qvDataError: \"animations\" must be an array if included in sprite sheet. Sheet: \"animations_object.json\"," } },
		{ "maps_object", Sheet(sprites + R"(, "sprite_maps": { "name": "grid" })"), false,
			{ "qvDataError: \"spriteMaps\" must be an array if included in the sprite sheet. SpriteSheet: \"maps_object.json\"." } },
		{ "map_name", Sheet(sprites + R"(, "sprite_maps": [ { "name": 3, "width": 32, "height": 32 } ])"), false,
			{ "qvDataError: Expected each sprite map object to have a string \"name\". SpriteSheet: map_name.json" } },
		{ "map_twice", Sheet(sprites + R"(, "sprite_maps": [ { "name": "grid", "width": 32, "height": 32 },
			{ "name": "grid", "width": 16, "height": 16 } ])"),
			false,
			{ "qvDataError: Attempting to add SpriteMap \"grid\" which already exists. Make sure each map has a unique \"name\". "
			  "SpriteSheet: \"map_twice.json\"." } },
		{ "map_no_height", Sheet(sprites + R"(, "sprite_maps": [ { "name": "grid", "width": 32 } ])"), true,
			{ "qvDataError: Expected SpriteMap object to have a \"height\". SpriteMap: \"grid\" on SpriteSheet: map_no_height.json",
				"qvExternalError: Expected parameter frameHeight to be within range: (1 <= frameHeight <= textureHeight).",
				"qvInternalError: Expected GetRowCount() to return at least 1.", "qvInternalError: Expected GetIndexCount() to return at least 1." } },
		{ "map_padding", Sheet(sprites + R"(, "sprite_maps": [ { "name": "grid", "width": 32, "height": 32, "padding_x": 2 } ])"), true,
			{ "qvInternalError: Currently SpriteMap does not support spacing between the SpriteFrames." } },
		{ "map_range", Sheet(sprites + R"(, "sprite_maps": [ { "name": "grid", "width": 32, "height": 32, "y": 70000 } ])"), true,
			{ "qvDataError: \"y\" is out of range for SpriteMap \"grid\" on SpriteSheet \"map_range.json\". (Expected: 0 <= _value(70000)_ <= 65535",
				//the value goes on cut to 16 bits: 4464, below the texture
				"qvExternalError: Expected parameter offsetY to allow enough room for at least one row of frames.",
				"qvInternalError: Expected GetRowCount() to return at least 1.", "qvInternalError: Expected GetIndexCount() to return at least 1." } },
		{ "sprite_width_range", R"({ "version": 2, "texture": "cells.png", "sprite_width": -1, "sprites": [ { "name": "a", "width": 32 } ] })", true,
			{ "qvDataError: \"sprite_width\" out of range. (Expected _value(-1) to be greater than 0 for unsigned ranges.",
				"qvDataError: \"sprite_width\" out of range. (Expected: 0 <= _value(-1)_ <= 65535" } },
		{ "version_range", R"({ "version": 65536, "texture": "cells.png", "sprites": [ { "name": "a" } ] })", true,
			{ "qvDataError: SpriteSheet \"version_range.json\"version\" (Expected: 0 <= _value(65536)_ <= 65535" } },
		{ "sprite_no_name", Sheet(R"("sprites": [ { "x": 32 } ])"), true,
			{ "qvDataError: Expected each sprite frame object to have a string, \"name\". SpriteSheet: \"sprite_no_name.json\".",
				"qvExternalError: Sprite with name  does not exist on sprite sheet." } },
		{ "sprite_empty_name", Sheet(R"("sprites": [ { "name": "" } ])"), true,
			{ "qvDataError: Expected each sprite frame to have a name on SpriteSheet: \"sprite_empty_name.json\"" } },
		{ "sprite_twice", Sheet(R"("sprites": [ { "name": "a" }, { "name": "a", "x": 32 } ])"), true,
			{ "qvExternalError: Attempting to add sprite frame a which already exists on sprite sheet." } },
		{ "sprite_range", Sheet(R"("sprites": [ { "name": "a", "x": -5 } ])"), true,
			{ "qvDataError: \"x\" is out of range for SpriteFrame \"a\" on SpriteSheet \"sprite_range.json\". (Expected _value(-5) to be "
			  "greater than 0 for unsigned ranges.",
				"qvDataError: \"x\" is out of range for SpriteFrame \"a\" on SpriteSheet \"sprite_range.json\". (Expected: 0 <= _value(-5)_ <= 65535",
				"qvExternalError: Expected frameX location to allow frame (width) to fit on texture." } },
		{ "sprite_off_texture", Sheet(R"("sprites": [ { "name": "a", "x": 240 } ])"), true,
			{ "qvExternalError: Expected frameX location to allow frame (width) to fit on texture." } },
		{ "sprite_unknown_map", Sheet(grid + R"(, "sprites": [ { "name": "a", "sprite_map": "tiles", "map_index": 1 } ])"), true,
			{ "qvDataError: Could not find SpriteMap, \"tiles\" for SpriteFrame \"a\" on SpriteSheet \"sprite_unknown_map.json\".",
				"qvExternalError: Sprite with name a does not exist on sprite sheet." } },
		{ "sprite_index_text", Sheet(grid + R"(, "sprites": [ { "name": "a", "sprite_map": "grid", "map_index": "5" } ])"), true,
			{ "qvDataError: Could not create SpriteFrame, \"a\" from SpriteMap, \"grid\" there was \"map_index\" or \"map_column\"/\"map_row\" "
			  "not specified as Integers. SpriteSheet: \"sprite_index_text.json\".",
				"qvExternalError: Sprite with name a does not exist on sprite sheet." } },
		{ "sheet_named_item", Sheet(sprites + R"(, "animations": [ "spin" ])"), true,
			{ "qvDataError: Expected named animationData only in a sprite frame animation array. SpriteSheet: \"sheet_named_item.json\"." } },
		{ "no_sequence", Sheet(R"("sprites": [ { "name": "corner", "animations": [ "later" ] } ],
			"animations": [ { "name": "first" }, { "name": "later", "sequence": [ "corner" ] } ])"),
			true,
			{ "qvDataError: Expected each animation object to have \"sequence\". Animation: \"first\" on SpriteSheet: \"no_sequence.json\"",
				"qvDataError: Expected animation \"first\" to have a \"sequence\" array or mapped structure. SpriteSheet: no_sequence.json",
				"qvExternalError: Could not add animations to sprite with name \"corner\" because the animation(s) with name(s): \"later\" do not "
				"exist on SpriteSheet: \"no_sequence\"" } },
		{ "no_animation_name", Sheet(sprites + R"(, "animations": [ { "sequence": [ "corner" ] } ])"), true,
			{ "qvDataError: Expected each animation object to have a name. Sheet: no_animation_name.json" } },
		{ "sequence_items", Sheet(sprites + R"(, "animations": [ { "name": "spin", "sequence": [ "corner", 3, "ghost" ] } ])"), true,
			{ "qvDataError: Expected each item in Animation \"spin\" sequence array to be strings. SpriteSheet: \"sequence_items\"",
				"qvExternalError: Sprite with name 3 does not exist on sprite sheet.",
				"qvExternalError: Sprite with name ghost does not exist on sprite sheet." } },
		{ "unknown_animation_map", Sheet(sprites + R"(, "animations": [ { "name": "spin", "sequence": { "sprite_map": "tiles", "start": 0, "count": 1 } } ])"), true,
			{ "qvDataError: Could not find sprite map, \"tiles\" for animation \"spin\" on sheet \"unknown_animation_map.json\"." } },
		{ "global_map_size", Sheet(sprites + R"(, "animations": [ { "name": "spin", "sequence": { "start": 0, "count": 1 } } ])"), true,
			{ "qvDataError: Expected each global mapped animation object to have a width. Animation: \"spin\" on Sheet: global_map_size.json",
				"qvDataError: Expected each global mapped animation object to have a height. Animation: \"spin\" on Sheet: global_map_size.json" } },
		{ "frames_not_array", Sheet(grid + ", " + sprites + R"(, "animations": [ { "name": "spin", "sequence": { "sprite_map": "grid", "frames": 4 } } ])"), true,
			{ "qvDataError: Expected mapped animation object with frames item being an array: frames_not_array.json" } },
		{ "frames_range", Sheet(grid + ", " + sprites + R"(, "animations": [ { "name": "spin", "sequence": { "sprite_map": "grid", "frames": [ 1, -1 ] } } ])"), true,
			{ "qvDataError: \"frames\" array[1]  is out of range for animation \"spin\" on sheet \"frames_range.json\". (Expected _value(-1) "
			  "to be greater than 0 for unsigned ranges.",
				"qvDataError: \"frames\" array[1]  is out of range for animation \"spin\" on sheet \"frames_range.json\". (Expected: 0 <= "
				"_value(-1)_ <= 18446744073709551615",
				//the index goes on as the largest one: column 7 of a row far below the texture
				"qvInternalError: Expected frameY value to fall within PixelSpace range.",
				"qvExternalError: Expected frameY location to allow frame (height) to fit on texture." } },
		{ "no_start_count", Sheet(grid + ", " + sprites + R"(, "animations": [ { "name": "spin", "sequence": { "sprite_map": "grid" } } ])"), true,
			{ "qvDataError: Expected each mapped animation object to have a start frame. Animation: \"spin\" on Sheet: \"no_start_count.json\"",
				"qvDataError: Expected each mapped animation object to have a frame count. Animation: \"spin\" on Sheet: \"no_start_count.json\"" } },
		{ "count_range", Sheet(grid + ", " + sprites + R"(, "animations": [ { "name": "spin", "sequence": { "sprite_map": "grid", "start": 0, "count": 65536 } } ])"), true,
			{ "qvDataError: \"count\" (Expected: 0 <= _value(65536)_ <= 65535" } },
		{ "sprite_animations_object", Sheet(R"("sprites": [ { "name": "corner", "animations": { "name": "spin" } } ])"), false,
			{ "qvDataError: \"animations\" must be an array if included in sprite object. SpriteSheet: \"sprite_animations_object\"" } },
		{ "sprite_missing_animation", Sheet(R"("sprites": [ { "name": "corner", "animations": [ "spin", "roll", "bounce" ] } ],
			"animations": [ { "name": "spin", "sequence": [ "corner" ] } ])"),
			true,
			{ "qvExternalError: Could not add animations to sprite with name \"corner\" because the animation(s) with name(s): \"roll\" "
			  "\"bounce\" do not exist on SpriteSheet: \"sprite_missing_animation\"" } },
		{ "sprite_failing_item", Sheet(R"("sprites": [ { "name": "corner", "animations": [ { "name": "spin", "sequence": 5 } ] } ])"), false,
			{ "qvDataError: Expected animation \"spin\" to have a \"sequence\" array or mapped structure. SpriteSheet: sprite_failing_item.json" } },
	};
	// In no_sequence, "later" is well formed, yet corner reports it missing. A failing sheet
	// animation therefore keeps the ones after it from being registered without refusing the file,
	// whereas a failing item in a sprite's own animations, as in sprite_failing_item, refuses it.
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.sheetName);
		const LoadResult result = LoadSheet(test.sheetName, test.json);
		EXPECT_EQ(test.loaded, result.loaded);
		// Reports are compared in full and in order, so an extra, missing or reworded report fails
		// the case.
		EXPECT_EQ(test.messages, result.messages);

		//A refused file registers nothing.
		ReportRecorder errors;
		// Asking for the texture makes no report for a stored sheet and a report for an unknown
		// one, so an empty recorder means the sheet was registered.
		theSpriteManager.GetSpriteSheetTexture(test.sheetName);
		EXPECT_EQ(test.loaded, errors.Messages().empty());
	}
}

TEST_F(SpriteSheetFileTest, MissingFileAndSecondLoadUnderTheSameNameAreRefused)
{
	{
		// Scoped so that this recorder stops before the loads below.
		ReportRecorder errors;
		EXPECT_FALSE(theSpriteManager.LoadSpriteSheetFromFile("absent", "absent.json"));
		ASSERT_FALSE(errors.Messages().empty());
		// Only the last report is pinned; a file that cannot be read ends with the same error as a
		// root that is not a structure.
		EXPECT_EQ("qvDataError: Expected sprite sheet data to be a structure of information.  Sheet: absent", errors.Messages().back());
	}

	ASSERT_TRUE(LoadSheet("twice", Sheet(R"("sprites": [ { "name": "a" } ])")).loaded);
	// The same name with a different x. The refusal report carries no "qv" prefix.
	const LoadResult second = LoadSheet("twice", Sheet(R"("sprites": [ { "name": "a", "x": 64 } ])"));
	EXPECT_FALSE(second.loaded);
	EXPECT_EQ(std::vector<std::string>{ "Attempting to add SpriteSheet \"twice\" which already exists in manager." }, second.messages);
	// The first sheet's frame is untouched: x 0, not 64.
	EXPECT_TRUE(FrameIs(theSpriteManager.GetSpriteFrame("twice", "a"), 0, 0, 32, 32));
}

TEST_F(SpriteSheetFileTest, ThrowOnErrorStopsTheLoadAtTheFirstReport)
{
	// Written directly because only the throw matters here; the unknown map is the first problem
	// the load reports.
	TestSupport::WriteWholeFile("throwing.json", Sheet(R"("sprites": [ { "name": "a", "sprite_map": "tiles", "map_index": 0 } ])"));
	// With throwing on, the first report raises std::runtime_error carrying its text, so the load
	// never returns.
	Quorvel::Core::Error::EnableThrowOnError();
	try
	{
		theSpriteManager.LoadSpriteSheetFromFile("throwing", "throwing.json");
		// Reached only if no report threw.
		ADD_FAILURE() << "the report did not throw";
	}
	catch (const std::runtime_error& error)
	{
		EXPECT_STREQ("qvDataError: Could not find SpriteMap, \"tiles\" for SpriteFrame \"a\" on SpriteSheet \"throwing.json\".", error.what());
	}
	// Switched off before the recorder below, so later reports are collected instead of thrown.
	Quorvel::Core::Error::DisableThrowOnError();

	ReportRecorder errors;
	// The interrupted load registered nothing, so this lookup reports an unknown sheet.
	theSpriteManager.GetSpriteSheetTexture("throwing");
	EXPECT_EQ(std::vector<std::string>{ "SpriteSheet with name throwing does not exist." }, errors.Messages());
}
