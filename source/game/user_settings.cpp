/*
 * Keeps the process-wide user settings, resets them to built-in values, and reads them from and
 * writes them to a JSON file. LoadUserSettings always starts from the built-in values. It then
 * overlays each key the file holds through the ReadSetting helpers, which leave a field as it was
 * when the value is missing, a container or, for numbers, text that does not start like a number,
 * and which clamp numeric ranges. The file is user_settings.cfg in the working directory when one
 * exists there at load time, else in the saves directory. SaveUserSettings writes to the path the
 * last load chose. GetUserSettings hands out a mutable reference to the same shared object, so
 * changes made through it are what the next save writes.
 */
#include "game/user_settings.h"
#include "core/utilities.h"
#include "game_directories.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_json_parser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace
{
	typedef Quorvel::Core::DynamicStructure DynamicStructure;

	// Looked up first as a name relative to the working directory, then inside the saves
	// directory.
	const char* const kSettingsFilename = "user_settings.cfg";

	// Holds whatever UserSettings() gives until ResetUserSettings or LoadUserSettings fills it.
	UserSettings theUserSettings = UserSettings();
	// Set by each LoadUserSettings and read by SettingsFilepath for both loading and saving. It
	// stays false until the first load, so a save before any load goes to the saves directory.
	bool theSettingsInWorkingDirectory = false;

	// Arrays and objects are never taken as a setting's value; every reader below skips them.
	bool IsContainer(const DynamicStructure& value)
	{
		return true == value.IsArray() || true == value.IsStructure();
	}

	// A text read as a number must start with one: the framework's conversion would read any other text as 0
	// (and report an empty one).
	bool IsNumberText(const std::string& text)
	{
		// Worked cases: "  -.5" passes (spaces skipped, then '-', then '.', then the digit 5);
		// "abc", "", "-" and " ." fail because no digit follows.
		size_t position = 0;
		while (position < text.size() && 0 != std::isspace(static_cast<unsigned char>(text[position])))
		{
			++position;
		}
		if (position < text.size() && ('+' == text[position] || '-' == text[position]))
		{
			++position;
		}
		if (position < text.size() && '.' == text[position])
		{
			++position;
		}
		return position < text.size() && 0 != std::isdigit(static_cast<unsigned char>(text[position]));
	}

	// Non-string scalars such as numbers and booleans pass as they stand; only string values are
	// checked for a leading number.
	bool IsReadableNumber(const DynamicStructure& value)
	{
		if (true == value.IsNil() || true == IsContainer(value))
		{
			return false;
		}
		return false == value.IsString() || true == IsNumberText(value.AsString());
	}

	std::string SettingsFilepath(void)
	{
		// Returns the bare name when the working directory held the file at the last load, else
		// the saves directory joined with the name.
		return (true == theSettingsInWorkingDirectory) ? std::string(kSettingsFilename) : GetSavesDirectory() + kSettingsFilename;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

UserSettings& GetUserSettings(void)
{
	return theUserSettings;
}

void SetUserSettings(const UserSettings& settings)
{
	// Replaces the whole shared object; callers holding the reference from GetUserSettings see the
	// new values.
	theUserSettings = settings;
}

void ResetUserSettings(void)
{
	// Sets the built-in value of each key the settings file can hold. LoadUserSettings calls this
	// first, so any key the file lacks or refuses keeps the value set here. The dead zone is the
	// one exception, because a missing dead zone is read as 0.
	UserSettings& settings = theUserSettings;
	settings.control_throttle = "UpArrow";
	settings.control_throttle_invert = false;
	settings.control_brake = "DownArrow";
	settings.control_brake_invert = false;
	settings.control_steer_left = "LeftArrow";
	settings.control_steer_right = "RightArrow";
	settings.control_steering_invert = false;
	settings.control_reset = "R";
	settings.control_reset_invert = false;
	settings.control_steering_deadzone = 0.125f;
	settings.camcontrol_x1 = "axis0_0";
	settings.camcontrol_x1_invert = false;
	settings.camcontrol_y1 = "axis0_1";
	settings.camcontrol_y1_invert = false;
	settings.camcontrol_x2 = "axis0_2";
	settings.camcontrol_x2_invert = false;
	settings.camcontrol_y2 = "axis0_3";
	settings.camcontrol_y2_invert = true;
	settings.camcontrol_t1 = "axis0_4";
	settings.camcontrol_t1_invert = false;
	settings.camcontrol_t2 = "axis0_5";
	settings.camcontrol_t2_invert = false;
	settings.camcontrol_leftbumper = "j0_8";
	settings.camcontrol_rightbumper = "j0_9";
	settings.camcontrol_leftstick = "j0_6";
	settings.camcontrol_rightstick = "j0_7";
	settings.camcontrol_a = "j0_10";
	settings.camcontrol_b = "j0_11";
	settings.camcontrol_x = "j0_12";
	settings.camcontrol_y = "j0_13";
	settings.camcontrol_lock = "j0_5";
	settings.window_width = 1280;
	settings.window_height = 720;
	settings.super_sampling = 1;
	settings.field_of_view = 90.0f;
	settings.effect_volume = 1.0f;
	settings.music_volume = 0.7f;
	settings.vertical_sync = true;
	settings.fullscreen = false;
	settings.show_shadows = true;
	settings.single_pass_shadows = true;
	settings.show_particles = true;
	settings.show_hud = true;
	settings.use_controller = false;
	settings.show_ghost = true;
	settings.developer = false;
}

//--------------------------------------------------------------------------------------------------------------------//

void ReadSettingText(const DynamicStructure& settings, const char* key, std::string& field)
{
	// Any non-nil scalar is handed to AsString, so a number or boolean in the file still lands in
	// the text field; nil and containers leave the field as it was.
	const DynamicStructure& value = settings[key];
	if (false == value.IsNil() && false == IsContainer(value))
	{
		field = value.AsString(true);
	}
}

void ReadSettingFlag(const DynamicStructure& settings, const char* key, bool& field)
{
	// Same rule as the text reader: only a missing key or a container keeps the previous value.
	const DynamicStructure& value = settings[key];
	if (false == value.IsNil() && false == IsContainer(value))
	{
		field = value.AsBoolean(true);
	}
}

void ReadSettingFloat(const DynamicStructure& settings, const char* key, float& field, float defaultValue)
{
	const DynamicStructure& value = settings[key];
	// Unlike the other readers, this one always writes the field: a missing, unreadable, infinite
	// or NaN value becomes defaultValue rather than keeping what the field held.
	const float read = (true == IsReadableNumber(value)) ? value.AsFloat(true) : defaultValue;
	field = (true == std::isfinite(read)) ? read : defaultValue;
}

void ReadSettingFloatClamped(const DynamicStructure& settings, const char* key, float& field, float minimum, float maximum)
{
	const DynamicStructure& value = settings[key];
	if (false == IsReadableNumber(value))
	{
		return;
	}
	const float read = value.AsFloat(true);
	// NaN must be stopped here because both comparisons below are false for it, and std::min(NaN,
	// maximum) returns NaN, so it would be stored unclamped.
	if (true == std::isnan(read))
	{
		return;
	}
	// Infinities need no special case: +inf becomes maximum and -inf becomes minimum. For
	// music_volume, 1.5 gives 1.0 and -0.2 gives 0.0.
	field = (read < minimum) ? minimum : std::min(read, maximum);
}

void ReadSettingUint16Clamped(const DynamicStructure& settings, const char* key, uint16_t& field, uint16_t minimum, uint16_t maximum)
{
	const DynamicStructure& value = settings[key];
	if (false == IsReadableNumber(value))
	{
		return;
	}
	// Only logged: the file is the player's, and nothing in it may end the game.
	const int64_t read = value.AsInteger(true);
	// LogIf only writes a log line for negative input; the clamp below still turns the value into
	// minimum.
	Quorvel::Core::Debug::LogIf(read < 0, "qvCastingError: Signed value is less than 0 going to unsigned-value.\n");
	// Clamping in 64 bits before narrowing keeps the cast from wrapping. For window_width, -5
	// gives 128 and 70000 gives 11520.
	field = static_cast<uint16_t>(std::max<int64_t>(minimum, std::min<int64_t>(read, maximum)));
}

void ReadSettingUint16(const DynamicStructure& settings, const char* key, uint16_t& field)
{
	// Uses the full 16-bit range, so -1 gives 0 and 70000 gives 65535.
	ReadSettingUint16Clamped(settings, key, field, 0, std::numeric_limits<uint16_t>::max());
}

//--------------------------------------------------------------------------------------------------------------------//

void LoadUserSettings(void)
{
	// Every load starts from the built-in values, so nothing from an earlier load or from in-game
	// changes survives a key the file lacks.
	ResetUserSettings();

	// A copy the game could read but not save back counts as absent.
	theSettingsInWorkingDirectory = DoesFileExist(kSettingsFilename);
	// Takes the working-directory copy when there is one; the saves-directory copy is then never
	// looked at.
	const std::string filepath = SettingsFilepath();
	// With no file anywhere, the built-in values stand and nothing is written.
	if (false == theSettingsInWorkingDirectory && false == DoesFileExist(filepath))
	{
		return;
	}

	// The file is the player's to edit: text that is not JSON (or JSON that the game cannot hold), or JSON that
	// is no object, is no settings.
	DynamicStructure data;
	std::string reason;
	// A failed or non-object parse leaves the built-in values set at the start of the load. The
	// reason text is empty when the file parsed but was not an object.
	if (false == Quorvel::Core::TryLoadJsonFile(filepath, data, reason) || false == data.IsStructure())
	{
		Quorvel::Core::Debug::Log("Failed to load the user_settings.cfg file.\n");
		Quorvel::Core::Debug::Log("The settings file \"%s\" counts as absent: %s.\n", filepath.c_str(),
			(true == reason.empty()) ? "not a JSON object" : reason.c_str());
		return;
	}

	UserSettings& settings = theUserSettings;
	// Clamped ranges applied below: width 128 to 11520, height 128 to 2160, super sampling 1 to 4,
	// both volumes 0 to 1, field of view 45 to 178.
	ReadSettingUint16Clamped(data, "window_width", settings.window_width, 128, 11520);
	ReadSettingUint16Clamped(data, "window_height", settings.window_height, 128, 2160);
	ReadSettingFlag(data, "fullscreen", settings.fullscreen);
	ReadSettingFlag(data, "vertical_sync", settings.vertical_sync);
	ReadSettingUint16Clamped(data, "super_sampling", settings.super_sampling, 1, 4);
	ReadSettingFloatClamped(data, "music_volume", settings.music_volume, 0.0f, 1.0f);
	ReadSettingFloatClamped(data, "effect_volume", settings.effect_volume, 0.0f, 1.0f);
	ReadSettingFlag(data, "show_shadows", settings.show_shadows);
	ReadSettingFlag(data, "single_pass_shadows", settings.single_pass_shadows);
	ReadSettingFlag(data, "show_hud", settings.show_hud);
	ReadSettingFlag(data, "show_particles", settings.show_particles);
	ReadSettingFloatClamped(data, "field_of_view", settings.field_of_view, 45.0f, 178.0f);
	ReadSettingFlag(data, "use_controller", settings.use_controller);
	ReadSettingFlag(data, "show_ghost", settings.show_ghost);
	ReadSettingFlag(data, "developer", settings.developer);
	ReadSettingText(data, "control_throttle", settings.control_throttle);
	ReadSettingFlag(data, "control_throttle_invert", settings.control_throttle_invert);
	ReadSettingText(data, "control_brake", settings.control_brake);
	ReadSettingFlag(data, "control_brake_invert", settings.control_brake_invert);
	ReadSettingText(data, "control_steer_left", settings.control_steer_left);
	ReadSettingText(data, "control_steer_right", settings.control_steer_right);
	ReadSettingFlag(data, "control_steering_invert", settings.control_steering_invert);
	ReadSettingText(data, "control_reset", settings.control_reset);
	ReadSettingFlag(data, "control_reset_invert", settings.control_reset_invert);
	// Unlike the other keys, a missing dead zone means none at all.
	ReadSettingFloat(data, "control_steering_deadzone", settings.control_steering_deadzone, 0.0f);
	// Keeps the dead zone between 0 and 0.25, so 0.4 gives 0.25 and -0.1 gives 0; non-finite
	// values were already replaced by 0 in ReadSettingFloat.
	settings.control_steering_deadzone = std::max(0.0f, std::min(settings.control_steering_deadzone, 0.25f));
	ReadSettingText(data, "camcontrol_x1", settings.camcontrol_x1);
	ReadSettingFlag(data, "camcontrol_x1_invert", settings.camcontrol_x1_invert);
	ReadSettingText(data, "camcontrol_y1", settings.camcontrol_y1);
	ReadSettingFlag(data, "camcontrol_y1_invert", settings.camcontrol_y1_invert);
	ReadSettingText(data, "camcontrol_x2", settings.camcontrol_x2);
	ReadSettingFlag(data, "camcontrol_x2_invert", settings.camcontrol_x2_invert);
	ReadSettingText(data, "camcontrol_y2", settings.camcontrol_y2);
	ReadSettingFlag(data, "camcontrol_y2_invert", settings.camcontrol_y2_invert);
	ReadSettingText(data, "camcontrol_t1", settings.camcontrol_t1);
	ReadSettingFlag(data, "camcontrol_t1_invert", settings.camcontrol_t1_invert);
	ReadSettingText(data, "camcontrol_t2", settings.camcontrol_t2);
	ReadSettingFlag(data, "camcontrol_t2_invert", settings.camcontrol_t2_invert);
	ReadSettingText(data, "camcontrol_lock", settings.camcontrol_lock);
	ReadSettingText(data, "camcontrol_leftbumper", settings.camcontrol_leftbumper);
	ReadSettingText(data, "camcontrol_rightbumper", settings.camcontrol_rightbumper);
	ReadSettingText(data, "camcontrol_leftstick", settings.camcontrol_leftstick);
	ReadSettingText(data, "camcontrol_rightstick", settings.camcontrol_rightstick);
	ReadSettingText(data, "camcontrol_a", settings.camcontrol_a);
	ReadSettingText(data, "camcontrol_b", settings.camcontrol_b);
	ReadSettingText(data, "camcontrol_x", settings.camcontrol_x);
	ReadSettingText(data, "camcontrol_y", settings.camcontrol_y);
}

bool SaveUserSettings(void)
{
	// Each key is written under the name LoadUserSettings reads, so the next load sees every
	// field. The 16-bit fields are widened to int for the JSON value.
	const UserSettings& settings = theUserSettings;
	DynamicStructure data;
	data.AddMember("window_width", DynamicStructure(static_cast<int>(settings.window_width)));
	data.AddMember("window_height", DynamicStructure(static_cast<int>(settings.window_height)));
	data.AddMember("fullscreen", DynamicStructure(settings.fullscreen));
	data.AddMember("vertical_sync", DynamicStructure(settings.vertical_sync));
	data.AddMember("super_sampling", DynamicStructure(static_cast<int>(settings.super_sampling)));
	data.AddMember("music_volume", DynamicStructure(settings.music_volume));
	data.AddMember("effect_volume", DynamicStructure(settings.effect_volume));
	data.AddMember("show_shadows", DynamicStructure(settings.show_shadows));
	data.AddMember("single_pass_shadows", DynamicStructure(settings.single_pass_shadows));
	data.AddMember("show_hud", DynamicStructure(settings.show_hud));
	data.AddMember("show_particles", DynamicStructure(settings.show_particles));
	data.AddMember("field_of_view", DynamicStructure(settings.field_of_view));
	data.AddMember("use_controller", DynamicStructure(settings.use_controller));
	data.AddMember("show_ghost", DynamicStructure(settings.show_ghost));
	data.AddMember("developer", DynamicStructure(settings.developer));
	data.AddMember("control_throttle", DynamicStructure(settings.control_throttle));
	data.AddMember("control_throttle_invert", DynamicStructure(settings.control_throttle_invert));
	data.AddMember("control_brake", DynamicStructure(settings.control_brake));
	data.AddMember("control_brake_invert", DynamicStructure(settings.control_brake_invert));
	data.AddMember("control_steer_left", DynamicStructure(settings.control_steer_left));
	data.AddMember("control_steer_right", DynamicStructure(settings.control_steer_right));
	data.AddMember("control_steering_invert", DynamicStructure(settings.control_steering_invert));
	data.AddMember("control_reset", DynamicStructure(settings.control_reset));
	data.AddMember("control_reset_invert", DynamicStructure(settings.control_reset_invert));
	data.AddMember("control_steering_deadzone", DynamicStructure(settings.control_steering_deadzone));
	data.AddMember("camcontrol_x1", DynamicStructure(settings.camcontrol_x1));
	data.AddMember("camcontrol_x1_invert", DynamicStructure(settings.camcontrol_x1_invert));
	data.AddMember("camcontrol_y1", DynamicStructure(settings.camcontrol_y1));
	data.AddMember("camcontrol_y1_invert", DynamicStructure(settings.camcontrol_y1_invert));
	data.AddMember("camcontrol_x2", DynamicStructure(settings.camcontrol_x2));
	data.AddMember("camcontrol_x2_invert", DynamicStructure(settings.camcontrol_x2_invert));
	data.AddMember("camcontrol_y2", DynamicStructure(settings.camcontrol_y2));
	data.AddMember("camcontrol_y2_invert", DynamicStructure(settings.camcontrol_y2_invert));
	data.AddMember("camcontrol_t1", DynamicStructure(settings.camcontrol_t1));
	data.AddMember("camcontrol_t1_invert", DynamicStructure(settings.camcontrol_t1_invert));
	data.AddMember("camcontrol_t2", DynamicStructure(settings.camcontrol_t2));
	data.AddMember("camcontrol_t2_invert", DynamicStructure(settings.camcontrol_t2_invert));
	data.AddMember("camcontrol_lock", DynamicStructure(settings.camcontrol_lock));
	data.AddMember("camcontrol_leftbumper", DynamicStructure(settings.camcontrol_leftbumper));
	data.AddMember("camcontrol_rightbumper", DynamicStructure(settings.camcontrol_rightbumper));
	data.AddMember("camcontrol_leftstick", DynamicStructure(settings.camcontrol_leftstick));
	data.AddMember("camcontrol_rightstick", DynamicStructure(settings.camcontrol_rightstick));
	data.AddMember("camcontrol_a", DynamicStructure(settings.camcontrol_a));
	data.AddMember("camcontrol_b", DynamicStructure(settings.camcontrol_b));
	data.AddMember("camcontrol_x", DynamicStructure(settings.camcontrol_x));
	data.AddMember("camcontrol_y", DynamicStructure(settings.camcontrol_y));

	// Uses the path chosen by the last load. On failure the in-memory settings stay as they are
	// and only a log line and false report it.
	const std::string filepath = SettingsFilepath();
	if (false == Quorvel::Core::SaveJsonFile(filepath, data, true))
	{
		Quorvel::Core::Debug::Log("Failed to save the settings at: \"%s\".", filepath.c_str());
		return false;
	}
	return true;
}
