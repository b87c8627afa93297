// The menus' shared sounds name events that the game's sound table has: a misspelt name would be reported, and
// every report ends the running game.

#include "user_interface/interface_support.h"

#include "support/menu_test_context.h"
#include "support/report_recorder.h"

#include "quorvel/audio/qv_audio_manager.h"

#include <gtest/gtest.h>

#include <memory>

TEST(InterfaceSupportTest, MenuSoundsAreEventsOfTheGamesSoundTable)
{
	ASSERT_TRUE(MenuTest::EnsureMenuContext());
	ReportRecorder reports;
	Skidrift::Interface::PlaySelectSound();
	Skidrift::Interface::PlayBackSound();
	Skidrift::Interface::PlayFocusSound();
	EXPECT_TRUE(reports.Messages().empty()) << reports.Messages().front();
}
