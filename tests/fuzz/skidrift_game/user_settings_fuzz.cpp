// The player's user_settings.cfg: any bytes load without a single report (the file is the player's to edit), and
// the settings keep their ranges: window 128..11520 by 128..2160, super-sampling 1..4, field of view 45..178,
// volumes 0..1 and a dead zone 0..0.25, every float finite.

#include "fuzz_support.h"

#include "game/user_settings.h"

#include <cmath>
#include <cstdint>

namespace
{
	void Check(bool condition, const char* what)
	{
		if (false == condition)
		{
			FuzzSupport::Fail("user_settings", what);
		}
	}

	bool IsWithin(float value, float minimum, float maximum)
	{
		return true == std::isfinite(value) && value >= minimum && value <= maximum;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	// The copy in the working directory is the one read.
	if (false == FuzzSupport::WriteFile("user_settings.cfg", FuzzSupport::Text(data, size)))
	{
		return 0;
	}
	const size_t reportsBefore = FuzzSupport::ReportCount();
	LoadUserSettings();
	Check(reportsBefore == FuzzSupport::ReportCount(), "loading the settings made a report");

	const UserSettings& settings = GetUserSettings();
	Check(settings.window_width >= 128 && settings.window_width <= 11520, "window width out of range");
	Check(settings.window_height >= 128 && settings.window_height <= 2160, "window height out of range");
	Check(settings.super_sampling >= 1 && settings.super_sampling <= 4, "super-sampling out of range");
	Check(true == IsWithin(settings.field_of_view, 45.0f, 178.0f), "field of view out of range");
	Check(true == IsWithin(settings.music_volume, 0.0f, 1.0f), "music volume out of range");
	Check(true == IsWithin(settings.effect_volume, 0.0f, 1.0f), "effect volume out of range");
	Check(true == IsWithin(settings.control_steering_deadzone, 0.0f, 0.25f), "dead zone out of range");
	return 0;
}
