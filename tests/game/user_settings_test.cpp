/*
 * Checks how the settings record is read from and written to user_settings.cfg: the defaults when
 * no file exists, the ranges numbers are clamped to, how values of other JSON kinds are converted,
 * the log lines for files that count as absent, the saved file's layout, and a copy in the working
 * directory being used instead of the saved one. LoadFrom asserts that the game's saves directory
 * is the fixture's, writes the text there and loads it, so every case goes through the game's own
 * load. Most tests end by asserting that no report was recorded, since each report would end the
 * running game, and problems the player's file can cause are checked in the debug log.
 */
#include "records_fixture.h"

#include "game/user_settings.h"
#include "game_directories.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_json_parser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	// Every field and its default, in the record's order.
	void ExpectDefaults(const UserSettings& settings, float deadZone = 0.125f)
	{
		// The dead zone is a parameter because a load whose file has no control_steering_deadzone
		// key gives 0, not the first-start 0.125.
		EXPECT_EQ("UpArrow", settings.control_throttle);
		EXPECT_FALSE(settings.control_throttle_invert);
		EXPECT_EQ("DownArrow", settings.control_brake);
		EXPECT_FALSE(settings.control_brake_invert);
		EXPECT_EQ("LeftArrow", settings.control_steer_left);
		EXPECT_EQ("RightArrow", settings.control_steer_right);
		EXPECT_FALSE(settings.control_steering_invert);
		EXPECT_EQ("R", settings.control_reset);
		EXPECT_FALSE(settings.control_reset_invert);
		EXPECT_FLOAT_EQ(deadZone, settings.control_steering_deadzone);
		EXPECT_EQ("axis0_0", settings.camcontrol_x1);
		EXPECT_FALSE(settings.camcontrol_x1_invert);
		EXPECT_EQ("axis0_1", settings.camcontrol_y1);
		EXPECT_FALSE(settings.camcontrol_y1_invert);
		EXPECT_EQ("axis0_2", settings.camcontrol_x2);
		EXPECT_FALSE(settings.camcontrol_x2_invert);
		EXPECT_EQ("axis0_3", settings.camcontrol_y2);
		// The one invert flag that is on by default.
		EXPECT_TRUE(settings.camcontrol_y2_invert);
		EXPECT_EQ("axis0_4", settings.camcontrol_t1);
		EXPECT_FALSE(settings.camcontrol_t1_invert);
		EXPECT_EQ("axis0_5", settings.camcontrol_t2);
		EXPECT_FALSE(settings.camcontrol_t2_invert);
		EXPECT_EQ("j0_8", settings.camcontrol_leftbumper);
		EXPECT_EQ("j0_9", settings.camcontrol_rightbumper);
		EXPECT_EQ("j0_6", settings.camcontrol_leftstick);
		EXPECT_EQ("j0_7", settings.camcontrol_rightstick);
		EXPECT_EQ("j0_10", settings.camcontrol_a);
		EXPECT_EQ("j0_11", settings.camcontrol_b);
		EXPECT_EQ("j0_12", settings.camcontrol_x);
		EXPECT_EQ("j0_13", settings.camcontrol_y);
		EXPECT_EQ("j0_5", settings.camcontrol_lock);
		EXPECT_EQ(1280, settings.window_width);
		EXPECT_EQ(720, settings.window_height);
		EXPECT_EQ(1, settings.super_sampling);
		EXPECT_FLOAT_EQ(90.0f, settings.field_of_view);
		EXPECT_FLOAT_EQ(1.0f, settings.effect_volume);
		EXPECT_FLOAT_EQ(0.7f, settings.music_volume);
		EXPECT_TRUE(settings.vertical_sync);
		EXPECT_FALSE(settings.fullscreen);
		EXPECT_TRUE(settings.show_shadows);
		EXPECT_TRUE(settings.single_pass_shadows);
		EXPECT_TRUE(settings.show_particles);
		EXPECT_TRUE(settings.show_hud);
		EXPECT_FALSE(settings.use_controller);
		EXPECT_TRUE(settings.show_ghost);
		EXPECT_FALSE(settings.developer);
	}

	// The 46 keys a saved file must hold; the save test checks the member count and each key's
	// JSON kind.
	const char* const kAllKeys[] = {
		"window_width",
		"window_height",
		"fullscreen",
		"vertical_sync",
		"super_sampling",
		"music_volume",
		"effect_volume",
		"show_shadows",
		"single_pass_shadows",
		"show_hud",
		"show_particles",
		"field_of_view",
		"use_controller",
		"show_ghost",
		"developer",
		"control_throttle",
		"control_throttle_invert",
		"control_brake",
		"control_brake_invert",
		"control_steer_left",
		"control_steer_right",
		"control_steering_invert",
		"control_reset",
		"control_reset_invert",
		"control_steering_deadzone",
		"camcontrol_x1",
		"camcontrol_x1_invert",
		"camcontrol_y1",
		"camcontrol_y1_invert",
		"camcontrol_x2",
		"camcontrol_x2_invert",
		"camcontrol_y2",
		"camcontrol_y2_invert",
		"camcontrol_t1",
		"camcontrol_t1_invert",
		"camcontrol_t2",
		"camcontrol_t2_invert",
		"camcontrol_lock",
		"camcontrol_leftbumper",
		"camcontrol_rightbumper",
		"camcontrol_leftstick",
		"camcontrol_rightstick",
		"camcontrol_a",
		"camcontrol_b",
		"camcontrol_x",
		"camcontrol_y",
	};
}

// LoadFrom writes into the fixture's saves directory and loads from there.
class UserSettingsTest : public RecordsTest
{
protected:
	std::string SavedSettingsPath(void) const { return SavesDirectory() + "user_settings.cfg"; }

	void LoadFrom(const std::string& text)
	{
		// If the game looked elsewhere, the written text would never be read. A failed ASSERT only
		// returns from this helper.
		ASSERT_EQ(SavesDirectory(), GetSavesDirectory());
		TestSupport::WriteWholeFile(SavedSettingsPath(), text);
		LoadUserSettings();
	}
};

TEST_F(UserSettingsTest, WithoutAFileTheDefaultsStandAndNothingIsWritten)
{
	LoadUserSettings();
	ExpectDefaults(GetUserSettings());
	// Loading alone must create no file, neither in the saves directory nor in the working
	// directory.
	EXPECT_FALSE(TestSupport::FileExists(SavedSettingsPath()));
	EXPECT_FALSE(TestSupport::FileExists("user_settings.cfg"));
	EXPECT_EQ(std::string::npos, LogText().find("Failed to load"));
	EXPECT_TRUE(mReports.Messages().empty());
}

TEST_F(UserSettingsTest, NumbersAreClampedToTheirRanges)
{
	struct Case
	{
		std::string json;
		uint16_t width;
		uint16_t height;
		uint16_t sampling;
		float fieldOfView;
		float music;
		float effect;
	};
	// Ranges from these cases: width and height 128 to 2160, except width up to 11520; sampling 1
	// to 4; field of view 45 to 178; volumes 0 to 1. For example, 100 becomes 128 and 4000 becomes
	// 2160.
	const Case cases[] = {
		{ "{ \"window_width\": 100, \"window_height\": 4000, \"super_sampling\": 0, \"field_of_view\": 30, \"music_volume\": -0.5, \"effect_volume\": 2 }",
			128, 2160, 1, 45.0f, 0.0f, 1.0f },
		{ "{ \"window_width\": 20000, \"window_height\": 100, \"super_sampling\": 9, \"field_of_view\": 200, \"music_volume\": 1.5, \"effect_volume\": -1 }",
			11520, 128, 4, 178.0f, 1.0f, 0.0f },
		{ "{ \"window_width\": 70000, \"super_sampling\": 3, \"field_of_view\": 178.5, \"music_volume\": 0.25 }",
			11520, 720, 3, 178.0f, 0.25f, 1.0f },
		{ "{ \"window_width\": 1920.75, \"window_height\": 1080, \"field_of_view\": 45, \"effect_volume\": 0 }",
			1920, 1080, 1, 45.0f, 0.7f, 0.0f },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.json);
		LoadFrom(test.json);
		const UserSettings& settings = GetUserSettings();
		EXPECT_EQ(test.width, settings.window_width);
		EXPECT_EQ(test.height, settings.window_height);
		EXPECT_EQ(test.sampling, settings.super_sampling);
		EXPECT_FLOAT_EQ(test.fieldOfView, settings.field_of_view);
		EXPECT_FLOAT_EQ(test.music, settings.music_volume);
		EXPECT_FLOAT_EQ(test.effect, settings.effect_volume);
	}
	EXPECT_TRUE(mReports.Messages().empty());
}

TEST_F(UserSettingsTest, MissingDeadZoneMeansNoneWhileOtherMissingKeysKeepTheirDefaults)
{
	struct Case
	{
		std::string json;
		float deadZone;
	};
	// A missing dead zone reads as 0; values are clamped to 0 to 0.25, so 0.5 gives 0.25 and -0.1
	// gives 0.
	const Case cases[] = {
		{ "{ \"fullscreen\": true }", 0.0f },
		{ "{ \"fullscreen\": true, \"control_steering_deadzone\": 0.5 }", 0.25f },
		{ "{ \"fullscreen\": true, \"control_steering_deadzone\": -0.1 }", 0.0f },
		{ "{ \"fullscreen\": true, \"control_steering_deadzone\": 0.2 }", 0.2f },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.json);
		LoadFrom(test.json);
		UserSettings expected = GetUserSettings();
		EXPECT_TRUE(expected.fullscreen);
		// Clearing the one set flag lets ExpectDefaults check that every other field kept its
		// default.
		expected.fullscreen = false;
		ExpectDefaults(expected, test.deadZone);
	}
}

TEST_F(UserSettingsTest, ValuesOfOtherKindsAreConvertedOrKeepTheirDefaults)
{
	// Strings are read as numbers (" 900px" gives 900) and numbers or booleans become text (5
	// gives "5", true gives "true"). false reads as 0 and is then clamped.
	LoadFrom("{ \"window_width\": \"1920\", \"window_height\": \" 900px\", \"show_ghost\": 0, \"show_hud\": \"true\","
			 " \"vertical_sync\": \"1\", \"control_throttle\": 5, \"control_brake\": true, \"music_volume\": \"0.5\","
			 " \"field_of_view\": false, \"developer\": 1 }");
	const UserSettings& converted = GetUserSettings();
	EXPECT_EQ(1920, converted.window_width);
	EXPECT_EQ(900, converted.window_height);
	EXPECT_FALSE(converted.show_ghost);
	EXPECT_TRUE(converted.show_hud);
	EXPECT_TRUE(converted.vertical_sync);
	EXPECT_EQ("5", converted.control_throttle);
	EXPECT_EQ("true", converted.control_brake);
	EXPECT_FLOAT_EQ(0.5f, converted.music_volume);
	EXPECT_FLOAT_EQ(45.0f, converted.field_of_view) << "false reads as 0, clamped";
	EXPECT_TRUE(converted.developer);
	EXPECT_TRUE(mReports.Messages().empty());

	// Values that cannot be read as their field's kind leave the field as it was.
	LoadFrom("{ \"window_width\": [1920], \"window_height\": { \"h\": 1 }, \"super_sampling\": \"many\","
			 " \"field_of_view\": \"wide\", \"music_volume\": \"\", \"effect_volume\": null, \"show_hud\": [true],"
			 " \"fullscreen\": { }, \"control_throttle\": [\"W\"], \"camcontrol_a\": { \"b\": 1 },"
			 " \"control_steering_deadzone\": [0.2] }");
	ExpectDefaults(GetUserSettings(), 0.0f);
	EXPECT_TRUE(mReports.Messages().empty()) << mReports.Messages().front();
}

// The file is the player's: a negative size is only logged (a report would end the game), then clamped.
TEST_F(UserSettingsTest, NegativeSizesAreLoggedAsCastsAndClampedToTheMinimum)
{
	// Each negative size logs one cast line, so two appear one after the other; both values are
	// then clamped to their minimum.
	LoadFrom("{ \"window_width\": -5, \"super_sampling\": -1 }");
	EXPECT_EQ(128, GetUserSettings().window_width);
	EXPECT_EQ(1, GetUserSettings().super_sampling);
	EXPECT_TRUE(mReports.Messages().empty()) << mReports.Messages().front();
	const std::string log = LogText();
	const std::string cast = "qvCastingError: Signed value is less than 0 going to unsigned-value.\n";
	EXPECT_NE(std::string::npos, log.find(cast + cast)) << log;
}

// Whatever the file holds, nothing reports: text the game cannot hold counts as absent (the defaults, the usual
// line and one saying why), and members the game does not read are ignored, however wide their numbers.
TEST_F(UserSettingsTest, FilesWithoutSettingsGiveTheDefaultsAndALineSayingWhy)
{
	struct Case
	{
		std::string text;
		const char* reason;
	};
	// Each case pairs the file text with the reason logged. Bytes are counted from 1; invalid
	// bytes inside a string are reported as not JSON at the byte where reading stopped.
	const Case cases[] = {
		{ "", "not JSON (byte 1)" },
		{ "not json at all", "not JSON (byte 2)" },
		{ "{ \"window_width\": ", "not JSON (byte 19)" },
		{ "{ \"window_width\": 1600, \"recent\": [null] }", "a null, or an empty object or array, inside an array" },
		{ "{ \"window_width\": 1600, \"a\": { \"b\": [[1, [null]]] } }", "a null, or an empty object or array, inside an array" },
		{ "{ \"window_width\": 1600, \"list\": [{}] }", "a null, or an empty object or array, inside an array" },
		{ "{ \"a\": " + std::string(600, '[') + std::string(600, ']') + " }", "nesting deeper than 512 levels" },
		{ "{ \"control_throttle\": \"\xff\xfe\" }", "not JSON (byte 24)" },
		{ "[1, 2, 3]", "not a JSON object" },
		{ "42", "not a JSON object" },
		{ "null", "not a JSON object" },
		{ "\"text\"", "not a JSON object" },
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.text.substr(0, 60));
		// Reopening the log lets the exact comparison below see only this load's two lines.
		Quorvel::Core::Debug::CloseLogFile();
		Quorvel::Core::Debug::OpenLogFile(WorkingDirectory() + "debug_log.txt");
		LoadFrom(test.text);
		ExpectDefaults(GetUserSettings());
		EXPECT_EQ("Failed to load the user_settings.cfg file.\nThe settings file \"" + SavedSettingsPath() + "\" counts as absent: " +
				test.reason + ".\n",
			LogText());
	}
	EXPECT_TRUE(mReports.Messages().empty()) << mReports.Messages().front();

	// Members the game does not read are ignored whatever their numbers; a null effect volume
	// keeps 1.0.
	LoadFrom("{ \"window_width\": 1600, \"effect_volume\": null, \"stamp\": 123456789012345678901234567890, \"id\": 99999999999,"
			 " \"window_height\": 4294968016 }");
	EXPECT_EQ(1600, GetUserSettings().window_width);
	EXPECT_FLOAT_EQ(1.0f, GetUserSettings().effect_volume);
	// 4294968016 is 2^32 + 720; cut to 32 bits it would read as 720, but it is clamped to 2160.
	EXPECT_EQ(2160, GetUserSettings().window_height) << "a size beyond 32 bits is clamped, not wrapped to 720";
	EXPECT_TRUE(mReports.Messages().empty()) << mReports.Messages().front();
}

TEST_F(UserSettingsTest, SavedFileIsPrettyJsonWithAllKeysOfTheirKinds)
{
	LoadUserSettings();
	UserSettings changed = GetUserSettings();
	changed.window_width = 1600;
	changed.field_of_view = 100.5f;
	changed.camcontrol_y2_invert = false;
	changed.control_reset = "j1_4";
	changed.developer = true;
	changed.control_steering_deadzone = 0.0625f;
	SetUserSettings(changed);
	ASSERT_TRUE(SaveUserSettings());

	const std::string text = TestSupport::ReadWholeFile(SavedSettingsPath());
	// The file opens with a brace, a newline and a tab before the first key, and ends with a
	// newline after the closing brace.
	EXPECT_EQ("{\n\t\"", text.substr(0, 4)) << "one member per line, tab-indented";
	EXPECT_EQ("\n}\n", text.substr(text.size() - 3));
	const Quorvel::Core::DynamicStructure saved = Quorvel::Core::ParseJson(text);
	ASSERT_TRUE(saved.IsStructure());
	EXPECT_EQ(46u, saved.StructureSize());
	// Sizes must save as integers and volumes, dead zone and field of view as floats, so that
	// reading them back does not change their kind.
	std::set<std::string> integers = { "window_width", "window_height", "super_sampling" };
	std::set<std::string> floats = { "control_steering_deadzone", "field_of_view", "effect_volume", "music_volume" };
	for (const char* key : kAllKeys)
	{
		SCOPED_TRACE(key);
		const Quorvel::Core::DynamicStructure& value = saved[key];
		const std::string name = key;
		if (integers.count(name) > 0)
		{
			EXPECT_TRUE(value.IsInteger());
		}
		else if (floats.count(name) > 0)
		{
			EXPECT_TRUE(value.IsFloat());
		}
		else if (std::string::npos != name.find("invert") || name == "fullscreen" || name == "vertical_sync" ||
			0 == name.find("show_") || name == "single_pass_shadows" || name == "use_controller" || name == "developer")
		{
			EXPECT_TRUE(value.IsBoolean());
		}
		else
		{
			EXPECT_TRUE(value.IsString());
		}
	}
	EXPECT_EQ(1600, saved["window_width"].AsInteger());
	EXPECT_EQ("j1_4", saved["control_reset"].AsString());

	// And it loads back as it was saved.
	ResetUserSettings();
	LoadUserSettings();
	EXPECT_EQ(1600, GetUserSettings().window_width);
	EXPECT_FLOAT_EQ(100.5f, GetUserSettings().field_of_view);
	EXPECT_FALSE(GetUserSettings().camcontrol_y2_invert);
	EXPECT_EQ("j1_4", GetUserSettings().control_reset);
	EXPECT_TRUE(GetUserSettings().developer);
	EXPECT_FLOAT_EQ(0.0625f, GetUserSettings().control_steering_deadzone);
	EXPECT_TRUE(mReports.Messages().empty());
}

TEST_F(UserSettingsTest, WorkingDirectoryCopyIsReadAndWrittenInsteadOfTheSavedOne)
{
	LoadFrom("{ \"window_width\": 800 }");
	EXPECT_EQ(800, GetUserSettings().window_width);

	// A relative path, so this copy is in the working directory; once present it is read instead
	// of the saved file.
	TestSupport::WriteWholeFile("user_settings.cfg", "{ \"window_width\": 1024 }");
	LoadUserSettings();
	EXPECT_EQ(1024, GetUserSettings().window_width);
	GetUserSettings().window_width = 1111;
	ASSERT_TRUE(SaveUserSettings());
	EXPECT_EQ(1111, Quorvel::Core::LoadJsonFile("user_settings.cfg")["window_width"].AsInteger());
	// Saving wrote only the working-directory copy; the saved file still holds the text LoadFrom
	// wrote.
	EXPECT_EQ("{ \"window_width\": 800 }", TestSupport::ReadWholeFile(SavedSettingsPath()));

	// A copy in the working directory that the game cannot rewrite counts as absent.
	remove("user_settings.cfg");
	// A directory named user_settings.cfg cannot be rewritten, so it counts as absent and the
	// saved file's 800 is used.
	mkdir("user_settings.cfg", 0755);
	LoadUserSettings();
	EXPECT_EQ(800, GetUserSettings().window_width);
	rmdir("user_settings.cfg");
	// Skipped when running as root, because root can write to a 0444 file, so the copy would not
	// count as unwritable.
	if (0 != geteuid())
	{
		TestSupport::WriteWholeFile("user_settings.cfg", "{ \"window_width\": 1024 }");
		chmod("user_settings.cfg", 0444);
		LoadUserSettings();
		EXPECT_EQ(800, GetUserSettings().window_width);
	}
	EXPECT_TRUE(mReports.Messages().empty());
}
