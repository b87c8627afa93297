#ifndef Skidrift_UserSettings_h
#define Skidrift_UserSettings_h

#include "quorvel/core/qv_dynamic_structure.h"

#include <cstdint>
#include <string>

// The player's choices for window, graphics, audio and controls, kept in user_settings.cfg (a JSON object).
// Bindings are key-binder texts: a key's long name, "axis<device>_<axis>" or "j<device>_<button>"; they are
// stored as they are.
struct UserSettings
{
	std::string control_throttle;
	bool control_throttle_invert;
	std::string control_brake;
	bool control_brake_invert;
	std::string control_steer_left;
	std::string control_steer_right;
	bool control_steering_invert; // one flag for both steering bindings
	std::string control_reset;
	bool control_reset_invert;
	float control_steering_deadzone;
	std::string camcontrol_x1;
	bool camcontrol_x1_invert;
	std::string camcontrol_y1;
	bool camcontrol_y1_invert;
	std::string camcontrol_x2;
	bool camcontrol_x2_invert;
	std::string camcontrol_y2;
	bool camcontrol_y2_invert;
	std::string camcontrol_t1;
	bool camcontrol_t1_invert;
	std::string camcontrol_t2;
	bool camcontrol_t2_invert;
	std::string camcontrol_leftbumper;
	std::string camcontrol_rightbumper;
	std::string camcontrol_leftstick;
	std::string camcontrol_rightstick;
	std::string camcontrol_a;
	std::string camcontrol_b;
	std::string camcontrol_x;
	std::string camcontrol_y;
	std::string camcontrol_lock;
	uint16_t window_width;
	uint16_t window_height;
	uint16_t super_sampling;
	float field_of_view;
	float effect_volume;
	float music_volume;
	bool vertical_sync;
	bool fullscreen;
	bool show_shadows;
	bool single_pass_shadows;
	bool show_particles;
	bool show_hud;
	bool use_controller;
	bool show_ghost;
	bool developer; // kept and written back; nothing acts on it
};

// The one settings record of the game.
UserSettings& GetUserSettings(void);
void SetUserSettings(const UserSettings& settings);

// Every field back to its default.
void ResetUserSettings(void);

// The defaults, then the file: user_settings.cfg in the working directory when there is one the game may
// rewrite (it is then also the one saved), else the one in the saves directory. A missing or unreadable key
// keeps its default; numbers are clamped to their ranges.
void LoadUserSettings(void);

// Writes all settings to the file that was loaded (or the saves directory's), replacing it only once the new
// one is complete. False, after a log line, when it could not be written.
bool SaveUserSettings(void);

// Readers of one key each. A missing key, or one whose value cannot be read as the field's kind (an array,
// an object, a text that is no number), leaves the field as it is; the float reader with an explicit default
// gives that default instead.
void ReadSettingText(const Quorvel::Core::DynamicStructure& settings, const char* key, std::string& field);
void ReadSettingFlag(const Quorvel::Core::DynamicStructure& settings, const char* key, bool& field);
void ReadSettingFloat(const Quorvel::Core::DynamicStructure& settings, const char* key, float& field, float defaultValue);
void ReadSettingFloatClamped(const Quorvel::Core::DynamicStructure& settings, const char* key, float& field, float minimum, float maximum);
// A negative number is logged as a casting error and then clamped like any other.
void ReadSettingUint16Clamped(const Quorvel::Core::DynamicStructure& settings, const char* key, uint16_t& field, uint16_t minimum,
	uint16_t maximum);
void ReadSettingUint16(const Quorvel::Core::DynamicStructure& settings, const char* key, uint16_t& field);

#endif /* Skidrift_UserSettings_h */
