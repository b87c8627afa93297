// A player's session with the built game through its menus: real keys and mouse events from a second X
// connection, waits on the window's pixels, the settings file read back after a second start.

#include "game/track_manager.h"
#include "records_fixture.h"
#include "support/running_game.h"
#include "support/running_game_fixture.h"
#include "support/test_support.h"

#include "quorvel/core/qv_json_parser.h"

#include <gtest/gtest.h>

//Xlib's macros clash with the test framework: its headers come after gtest's.
#include <X11/keysym.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

using TestSupport::Brightness;
using TestSupport::Difference;
using TestSupport::GameProcess;
using TestSupport::GameWindow;
using TestSupport::KeepPicture;
using TestSupport::ShowsTitlePicture;

namespace
{
	// Long enough for a few frames of a slow software renderer to see a key down before it comes up.
	const std::chrono::milliseconds kReleasedKeyHold(1000);
	// A quick tap, far shorter than a frame of the slowed game.
	const std::chrono::milliseconds kShortTap(100);
	// Two looks this far apart that see the same picture: a fade of the slowed game has ended.
	const std::chrono::milliseconds kSlowSettled(1000);

	// user.dat: version (8 bytes), then the name in 16 bytes, padded with zeros.
	std::string ProfileName(const std::string& profilePath)
	{
		const std::string bytes = TestSupport::ReadWholeFile(profilePath);
		if (bytes.size() < 8 + 16)
		{
			return std::string();
		}
		const std::string field = bytes.substr(8, 16);
		return field.substr(0, field.find('\0'));
	}
}

class GameSessionTest : public RunningGameTest
{
protected:
	// Start-up to the title with the alpha notice, and the splash before it.
	void RunToTitleWithNotice(PixelImage& splash, PixelImage& titleWithNotice)
	{
		PixelImage lastLogo;
		ASSERT_TRUE(TestSupport::WaitUntil([&]() {
			PixelImage current = mWindow->Screenshot();
			if (true == ShowsTitlePicture(current))
			{
				return true;
			}
			// The splash at its brightest: fully faded in, before it fades out.
			if (current.width > 0 && true == TestSupport::IsBlack(current.At(2, 2)) && Brightness(current) > Brightness(lastLogo))
			{
				lastLogo = current;
			}
			return false;
		})) << "the title never filled the window; the game said:\n"
			<< Output();
		splash = lastLogo;
		titleWithNotice = mWindow->WaitForSettledScreen(&ShowsTitlePicture, "title_with_notice");
		ASSERT_GT(titleWithNotice.width, 0);
	}
};

TEST_F(GameSessionTest, MenusTakeKeysAndMouseAndTheChangedSettingsSurviveARestart)
{
	// A profile without a name of its own and every track open, so the chooser has five pages to turn.
	TrackManager::CreateTracks();
	std::vector<TrackManager::TrackInfo> records = CurrentRecords();
	for (TrackManager::TrackInfo& record : records)
	{
		record.result.trophy = TrackManager::Unlocked;
	}
	ASSERT_EQ(0, system(("mkdir -p '" + mSaves + "'").c_str()));
	TestSupport::WriteWholeFile(mSaves + "user.dat", ProfileBytes(3, "", "", records, records.size()));

	ASSERT_NO_FATAL_FAILURE(StartGame());
	PixelImage splash;
	PixelImage titleWithNotice;
	ASSERT_NO_FATAL_FAILURE(RunToTitleWithNotice(splash, titleWithNotice));
	ASSERT_GT(splash.width, 0) << "no splash was seen before the title";
	KeepPicture(splash, "session_splash.png");
	KeepPicture(titleWithNotice, "session_title_with_notice.png");

	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, titleWithNotice)) << "Enter left the notice";
	const PixelImage title = WaitForSceneAfter(titleWithNotice, "title");
	ASSERT_GT(title.width, 0) << "the notice did not go";
	KeepPicture(title, "session_title.png");

	// Race: no name of the player's own yet, so the name is asked first; "Done" is below the text box.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, title)) << "Race did nothing";
	const PixelImage emptyName = WaitForSceneAfter(title, "player_name");
	ASSERT_GT(emptyName.width, 0);
	// Enter starts typing in the focused text box (empty: the profile has no name), Enter again ends it.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, emptyName, 0, 2)) << "Enter did not start typing";
	ASSERT_TRUE(mWindow->Type("racer7")) << "a key typed no letter";
	mWindow->TapKey(XK_Return, kReleasedKeyHold);
	const PixelImage typedName = mWindow->WaitForSettledScreen(
		[&](const PixelImage& image) { return Difference(image, emptyName) > 0; }, "typed_name");
	ASSERT_GT(typedName.width, 0) << "typing changed nothing";
	KeepPicture(typedName, "session_player_name.png");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Down, typedName, 0, 4)) << "Down did not reach \"Done\"";
	const PixelImage doneFocused = mWindow->WaitForSettledScreen([](const PixelImage&) { return true; }, "done_focused");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, doneFocused));

	const PixelImage pageOne = WaitForSceneAfter(doneFocused, "level_select");
	ASSERT_GT(pageOne.width, 0) << "\"Done\" did not lead on";
	KeepPicture(pageOne, "session_level_select_page_1.png");

	// Keys move the selection (the title band names the selected track), and so does the mouse over a tile.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Right, pageOne, 2)) << "Right did not move the selection";
	const PixelImage second = mWindow->WaitForSettledScreen(
		[&](const PixelImage& image) { return Difference(image, pageOne) > 2; }, "selection_by_key");
	ASSERT_GT(second.width, 0) << "Right did not move the selection";
	mWindow->MoveMouse(630, 290);
	mWindow->MoveMouse(640, 282);
	const PixelImage eighth = mWindow->WaitForSettledScreen(
		[&](const PixelImage& image) { return Difference(image, second) > 2; }, "selection_by_mouse");
	ASSERT_GT(eighth.width, 0) << "the mouse over a tile did not select it";

	// The next-page arrow, four times: the last page holds tracks 61 and 62.
	PixelImage page = eighth;
	for (int turn = 0; turn < 4; ++turn)
	{
		mWindow->Click(931, 499);
		const PixelImage turned = mWindow->WaitForSettledScreen(
			[&](const PixelImage& image) { return Difference(image, page) > 10; }, "page_turn");
		ASSERT_GT(turned.width, 0) << "turn " << turn << " showed no new page";
		page = turned;
	}
	mWindow->MoveMouse(1200, 700);
	page = mWindow->WaitForSettledScreen([](const PixelImage&) { return true; }, "page_5");
	KeepPicture(page, "session_level_select_page_5.png");

	// Back to the title, then Setup.
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Escape, page));
	const PixelImage titleAgain = mWindow->WaitForSettledScreen(&ShowsTitlePicture, "title_again");
	ASSERT_GT(titleAgain.width, 0) << "Escape did not lead back to the title";
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Down, titleAgain, 0, 4)) << "Down did not reach Setup";
	const PixelImage setupFocused = mWindow->WaitForSettledScreen([](const PixelImage&) { return true; }, "setup_focused");
	ASSERT_TRUE(mWindow->HoldKeyUntilChanged(XK_Return, setupFocused));
	const PixelImage gameplayTab = WaitForSceneAfter(setupFocused, "settings");
	ASSERT_GT(gameplayTab.width, 0) << "Setup opened nothing";
	KeepPicture(gameplayTab, "session_settings_gameplay.png");

	struct Tab
	{
		const char* name;
		int x;
	};
	const Tab tabs[] = { { "graphics", 532 }, { "audio", 740 }, { "controls", 948 } };
	PixelImage shown = gameplayTab;
	for (const Tab& tab : tabs)
	{
		SCOPED_TRACE(tab.name);
		mWindow->Click(tab.x, 129);
		mWindow->MoveMouse(1250, 700);
		shown = mWindow->WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, shown) > 10; },
			std::string("settings_") + tab.name);
		ASSERT_GT(shown.width, 0) << "the tab did not open";
		KeepPicture(shown, std::string("session_settings_") + tab.name + ".png");

		if (std::string("graphics") == tab.name)
		{
			// Show Shadows, on by default.
			mWindow->Click(660, 287);
		}
		else if (std::string("audio") == tab.name)
		{
			// The music slider, near its left end.
			mWindow->Click(690, 177);
		}
		mWindow->MoveMouse(1250, 700);
		shown = mWindow->WaitForSettledScreen([](const PixelImage&) { return true; }, "settings_changed");
	}

	// Escape closes the screen with its changes kept; the title's Escape ends the game.
	mWindow->TapKey(XK_Escape, kReleasedKeyHold);
	ASSERT_GT(mWindow->WaitForSettledScreen(&ShowsTitlePicture, "title_after_settings").width, 0);
	mWindow->TapKey(XK_Escape, kReleasedKeyHold);
	ExpectCleanEnd();

	const auto expectSavedSettings = [this](const char* when) {
		SCOPED_TRACE(when);
		const std::string text = TestSupport::ReadWholeFile(mSaves + "user_settings.cfg");
		Quorvel::Core::DynamicStructure parsed;
		ASSERT_NO_THROW(parsed = Quorvel::Core::ParseJson(text)) << text;
		const Quorvel::Core::DynamicStructure& settings = parsed;
		ASSERT_EQ(46u, settings.StructureSize()) << text;
		EXPECT_FALSE(settings["show_shadows"].AsBooleanWithDefault(true)) << text;
		EXPECT_LT(settings["music_volume"].AsFloatWithDefault(1.0f), 0.5f) << text;
		EXPECT_TRUE(settings["show_particles"].AsBooleanWithDefault(false)) << "a switch not touched keeps its value\n"
																			<< text;
	};
	expectSavedSettings("after the first session");

	// A second start reads the file and writes the same values back when it ends.
	ASSERT_NO_FATAL_FAILURE(StartGame());
	ASSERT_TRUE(TestSupport::WaitUntil([this]() { return ShowsTitlePicture(mWindow->Screenshot()); })) << "the title never came";
	mWindow->TapKey(XK_Escape, kReleasedKeyHold);
	ExpectCleanEnd();
	expectSavedSettings("after the second start");
}

// The game slowed down as a weak machine runs it: the software renderer with one raster thread and the whole game
// on one core, so that its frames last far longer than a player's tap or the gap between two typed keys. Every
// tap is sent once and what it does is waited for, never tried again.
TEST_F(GameSessionTest, OnASlowMachineANameTypedBackToBackLandsWholeAndMenusAnswerShortTaps)
{
	ASSERT_NO_FATAL_FAILURE(StartGame({ "LP_NUM_THREADS=1" }, TestSupport::LastAllowedCore()));
	ASSERT_TRUE(TestSupport::WaitUntil([this]() { return ShowsTitlePicture(mWindow->Screenshot()); })) << "the title never came";
	const PixelImage titleWithNotice = mWindow->WaitForSettledScreen(&ShowsTitlePicture, "slow_title_with_notice", kSlowSettled);
	ASSERT_GT(titleWithNotice.width, 0);
	const auto tapAndWaitFor = [this](unsigned long keysym, const std::function<bool(const PixelImage&)>& isWanted, const std::string& name) {
		mWindow->TapKey(keysym, kShortTap);
		return mWindow->WaitForSettledScreen(isWanted, name, kSlowSettled);
	};

	// Enter leaves the notice; Enter on Race asks a new player's name first.
	const PixelImage title = tapAndWaitFor(
		XK_Return, [&](const PixelImage& image) { return Difference(image, titleWithNotice) > kSceneChange; }, "slow_title");
	ASSERT_GT(title.width, 0) << "a short Enter did not leave the notice";
	const PixelImage playerName = tapAndWaitFor(
		XK_Return, [&](const PixelImage& image) { return Difference(image, title) > kSceneChange; }, "slow_player_name");
	ASSERT_GT(playerName.width, 0) << "a short Enter on Race did not ask the name";

	// Enter starts typing in the focused box: its look changes.
	const PixelImage typing = tapAndWaitFor(
		XK_Return, [&](const PixelImage& image) { return Difference(image, playerName, 2) > 0; }, "slow_typing");
	ASSERT_GT(typing.width, 0) << "a short Enter did not start typing";

	// The name the box holds is erased and the new one typed, all faster than the game draws a frame.
	const std::string name = "Tessa7Zoom";
	mWindow->TypeBackToBack(std::string(15, '\b') + name);
	const PixelImage typed = mWindow->WaitForSettledScreen([&](const PixelImage& image) { return Difference(image, typing, 2) > 0; },
		"slow_typed", kSlowSettled);
	ASSERT_GT(typed.width, 0) << "typing showed nothing";
	KeepPicture(typed, "session_slow_player_name_typed.png");

	// Enter ends typing, Down goes to "Done", Enter on it leads to the level chooser; Escape back to the title.
	const PixelImage typingEnded = tapAndWaitFor(
		XK_Return, [&](const PixelImage& image) { return Difference(image, typed, 2) > 0; }, "slow_typing_ended");
	ASSERT_GT(typingEnded.width, 0) << "a short Enter did not end typing";
	const PixelImage doneFocused = tapAndWaitFor(
		XK_Down, [&](const PixelImage& image) { return Difference(image, typingEnded, 4) > 0; }, "slow_done_focused");
	ASSERT_GT(doneFocused.width, 0) << "a short Down did not reach \"Done\"";
	const PixelImage levelSelect = tapAndWaitFor(
		XK_Return, [&](const PixelImage& image) { return Difference(image, doneFocused) > kSceneChange; }, "slow_level_select");
	ASSERT_GT(levelSelect.width, 0) << "a short Enter on \"Done\" did not lead on";
	ASSERT_GT(tapAndWaitFor(XK_Escape, &ShowsTitlePicture, "slow_back_to_title").width, 0) << "a short Escape did not lead back";

	// Escape on the title ends the game, which saves the profile with the name as typed.
	mWindow->TapKey(XK_Escape, kShortTap);
	ExpectCleanEnd();
	EXPECT_EQ(name, ProfileName(mSaves + "user.dat"));
}
