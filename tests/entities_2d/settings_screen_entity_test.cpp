// The options screen over a working copy of the user settings: what it shows when added, that edits stay in the
// copy (volumes aside, which are heard at once) until it closes with apply, what reaches the settings file, the
// resolution list, and the capture of bindings. Frames are driven by hand: input as the platform layer delivers
// it, then the screen's own update.

#include "entities_2d/settings_screen_entity.h"

#include "game/track_manager.h"
#include "game/user_settings.h"
#include "user_interface/interface_support.h"

#include "support/menu_test_context.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/express/graphics/qvx_shadowed_text.h"
#include "quorvel/game/qv_entity_manager.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "quorvel/graphics/qv_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Quorvel::Application::Key;
using QuorvelExpress::Interface::Unstable::ElementState;

namespace
{
	// The fixture stores a known set of user settings that differs from the defaults, then builds
	// the screen over them. A temporary directory stands in as the per-user configuration home, so
	// saving never touches the real one.
	class SettingsScreenEntityTest : public ::testing::Test
	{
	protected:
		void SetUp(void) override
		{
			ASSERT_TRUE(MenuTest::EnsureMenuContext()) << "no core GL context";
			// The temporary directory must exist before XDG_CONFIG_HOME is pointed at its path.
			mHomeDirectory.reset(new TestSupport::ScopedTemporaryDirectory());
			// The game's data is read relative to the repository root; settings go to the per-user directory.
			ASSERT_EQ(0, chdir(TestSupport::SourceDirectory().c_str()));
			mConfigurationHome.reset(new TestSupport::ScopedEnvironment("XDG_CONFIG_HOME", mHomeDirectory->GetPath().c_str()));
			mScreenSize.reset(new MenuTest::ScopedScreenSize(1280, 720));
			// Clearing the input state keeps keys or mouse buttons from an earlier test from
			// reading as held.
			qvImplementation::ClearInputState();

			UserSettings stored;
			ResetUserSettings();
			stored = GetUserSettings();
			stored.music_volume = 0.5f;
			stored.effect_volume = 0.9f;
			stored.show_ghost = true;
			stored.show_shadows = false;
			stored.control_steering_deadzone = 0.1f;
			// The stored 1024 x 768 deliberately differs from the 1280 x 720 screen size. The
			// resolution tests can then tell the stored size from the running window's size.
			stored.window_width = 1024;
			stored.window_height = 768;
			stored.fullscreen = false;
			stored.control_steer_left = KeyBinder::KeyCodeToName(Quorvel::Application::LeftArrow);
			stored.control_steer_right = KeyBinder::KeyCodeToName(Quorvel::Application::RightArrow);
			// Only the throttle is bound to an axis, and it is inverted, so its invert box is the
			// one that shows.
			stored.control_throttle = "axis0_5";
			stored.control_throttle_invert = true;
			SetUserSettings(stored);
			TrackManager::SetPlayerName("Ada");

			mReports.reset(new ReportRecorder());
			mScreen.reset(new SettingsScreenEntity());
		}

		void TearDown(void) override
		{
			// The screen is removed only if it is still in a manager. Tests that never add it, or
			// that remove and destroy it themselves, skip this.
			if (nullptr != mScreen && nullptr != mScreen->GetEntityManager())
			{
				mManager.RemoveEntity(mScreen.get());
			}
			mScreen.reset();
			mManager.ClearEntities();
			// This drops any focus left pointing at a widget of the destroyed screen, so the next
			// test does not start with it.
			QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
			if (nullptr != mReports)
			{
				EXPECT_TRUE(mReports->Messages().empty()) << mReports->Messages().front();
			}
			mReports.reset();
			// Resetting the settings and the input state returns both globals to their defaults
			// for the next test.
			ResetUserSettings();
			qvImplementation::ClearInputState();
		}

		// One frame: the keys go down or up, the actions update, then the screen (not its back button, which asks
		// the scene manager for the menus' mouse mapping) updates.
		void RunFrame(const std::vector<Key>& presses = {}, const std::vector<Key>& releases = {})
		{
			// The input state is advanced first, and this frame's presses and releases come after
			// it. The action update that follows then sees them in this same frame.
			qvImplementation::UpdateInputState();
			for (Key key : presses)
			{
				qvImplementation::PressKey(key);
			}
			for (Key key : releases)
			{
				qvImplementation::ReleaseKey(key);
			}
			qvImplementation::UpdateInputActionsForFrame(0.016f);
			// Every frame advances by a fixed 0.016 seconds.
			mScreen->Update(0.016f);
		}

		// A tap takes two frames: the key goes down in the first and up in the second.
		void TapKey(Key key)
		{
			RunFrame({ key }, {});
			RunFrame({}, { key });
		}

		// The screen's kill behaviour acts at its next simulation step.
		bool IsStillOpenAfterAStep(void)
		{
			// Closing only takes effect in the manager's next Simulate, so IsOpen is read after
			// one step.
			mManager.Simulate();
			return mScreen->IsOpen();
		}

		std::unique_ptr<TestSupport::ScopedTemporaryDirectory> mHomeDirectory;
		std::unique_ptr<TestSupport::ScopedEnvironment> mConfigurationHome;
		std::unique_ptr<MenuTest::ScopedScreenSize> mScreenSize;
		std::unique_ptr<ReportRecorder> mReports;
		// mManager is declared before mScreen, so if TearDown did not reset them, the screen would
		// be destroyed before its manager.
		Quorvel::Game::EntityManager mManager;
		std::unique_ptr<SettingsScreenEntity> mScreen;
	};
}

TEST_F(SettingsScreenEntityTest, ShowsTheStoredSettingsWhenAdded)
{
	mManager.AddEntity(*mScreen);
	EXPECT_TRUE(mScreen->IsOpen());
	// Adding the screen also adds its back button, which makes two entities.
	EXPECT_EQ(2u, mManager.GetAllEntities().size()) << "the back button comes along";

	EXPECT_EQ("Ada", mScreen->GetNameBox().GetText());
	EXPECT_TRUE(mScreen->GetGhostCheckbox().IsChecked());
	EXPECT_FALSE(mScreen->GetShadowsCheckbox().IsChecked());
	EXPECT_FLOAT_EQ(0.5f, mScreen->GetMusicSlider().GetValue());
	EXPECT_FLOAT_EQ(0.9f, mScreen->GetEffectSlider().GetValue());
	// The stored dead zone of 0.1 appears on the slider as 0.4.
	EXPECT_FLOAT_EQ(0.4f, mScreen->GetDeadzoneSlider().GetValue()) << "the slider shows four times the dead zone";
	// Index 4 is the 1280 x 720 entry of the resolution list.
	EXPECT_EQ(4u, mScreen->GetResolutionDropdown().GetSelectedIndex()) << "the running window's size, 1280 x 720";
	EXPECT_EQ(0u, mScreen->GetSelectedTab());
	EXPECT_EQ(&mScreen->GetNameBox(), QuorvelExpress::Interface::Unstable::GetFocusedElement());

	// Only an axis binding can be inverted.
	EXPECT_EQ(ElementState::Normal, mScreen->GetInvertCheckbox(SettingsScreenEntity::kThrottle).GetState());
	// The throttle's stored axis binding makes its invert box usable, and the stored invert flag
	// shows as checked. Key bindings hide their boxes.
	EXPECT_TRUE(mScreen->GetInvertCheckbox(SettingsScreenEntity::kThrottle).IsChecked());
	EXPECT_EQ(ElementState::Hidden, mScreen->GetInvertCheckbox(SettingsScreenEntity::kSteerLeft).GetState());
	EXPECT_EQ(ElementState::Hidden, mScreen->GetInvertCheckbox(SettingsScreenEntity::kReset).GetState());
}

TEST_F(SettingsScreenEntityTest, EditsACopyUntilEscapeClosesItThenStoresAndSaves)
{
	mManager.AddEntity(*mScreen);
	mScreen->GetMusicSlider().SetValue(0.2f);
	mScreen->GetGhostCheckbox().SetChecked(false);
	mScreen->GetDeadzoneSlider().SetValue(0.5f);
	mScreen->GetNameBox().SetText("Grace");
	// One frame lets the screen push the slider volumes to the audio manager. Nothing is stored
	// yet.
	RunFrame();

	// A slider value is heard as its square: 0.2² = 0.04 for music, and the untouched 0.9 gives
	// 0.81 for effects.
	EXPECT_NEAR(0.04f, Quorvel::Audio::theAudioManager.GetMusicVolume(), 1e-5f) << "heard at once, as the square";
	EXPECT_NEAR(0.81f, Quorvel::Audio::theAudioManager.GetEffectVolume(), 1e-5f);
	EXPECT_FLOAT_EQ(0.5f, GetUserSettings().music_volume) << "nothing stored before the screen closes";
	EXPECT_TRUE(GetUserSettings().show_ghost);
	EXPECT_EQ("Ada", TrackManager::GetPlayerName());

	// Escape applies the working copy to the stored settings at once, before the screen has
	// actually closed.
	TapKey(Quorvel::Application::Escape);
	EXPECT_FLOAT_EQ(0.2f, GetUserSettings().music_volume);
	EXPECT_FALSE(GetUserSettings().show_ghost);
	// The slider's 0.5 is stored as 0.5 / 4 = 0.125.
	EXPECT_FLOAT_EQ(0.125f, GetUserSettings().control_steering_deadzone) << "a quarter of the slider";
	EXPECT_EQ("Grace", TrackManager::GetPlayerName());
	EXPECT_EQ(1024, GetUserSettings().window_width) << "the resolution was not touched";

	EXPECT_FALSE(IsStillOpenAfterAStep());
	EXPECT_TRUE(mManager.GetAllEntities().empty()) << "the back button leaves with the screen";

	// What was saved is what comes back.
	ResetUserSettings();
	// Resetting and then loading reads the values back from the file written under the temporary
	// configuration home.
	LoadUserSettings();
	EXPECT_FLOAT_EQ(0.2f, GetUserSettings().music_volume);
	EXPECT_FALSE(GetUserSettings().show_ghost);
	EXPECT_FLOAT_EQ(0.125f, GetUserSettings().control_steering_deadzone);
	EXPECT_EQ(1024, GetUserSettings().window_width);
}

TEST_F(SettingsScreenEntityTest, ShowingAgainStartsFromTheStoredSettingsNotFromUnappliedEdits)
{
	mManager.AddEntity(*mScreen);
	mScreen->GetMusicSlider().SetValue(0.1f);
	mScreen->GetShadowsCheckbox().SetChecked(true);
	mScreen->CloseWithoutApply();
	EXPECT_FALSE(IsStillOpenAfterAStep());

	// Adding the screen again refreshes it from the stored settings. The slider and the working
	// copy are back at 0.5 and shadows are off again.
	mManager.AddEntity(*mScreen);
	EXPECT_FLOAT_EQ(0.5f, mScreen->GetMusicSlider().GetValue());
	EXPECT_FALSE(mScreen->GetShadowsCheckbox().IsChecked());
	EXPECT_FLOAT_EQ(0.5f, mScreen->GetWorkingCopy().music_volume);
}

TEST_F(SettingsScreenEntityTest, WritesTheResolutionOnlyWhenItsControlsWereUsed)
{
	// Untouched, the stored 1024 x 768 stays although the drop-down shows the window's 1280 x 720.
	mManager.AddEntity(*mScreen);
	// With no resolution control used, applying keeps the stored size and ignores the drop-down's
	// 1280 x 720.
	mScreen->ApplySettings();
	EXPECT_EQ(1024, GetUserSettings().window_width);
	EXPECT_EQ(768, GetUserSettings().window_height);

	// Used, the drop-down's entry and the full-screen box are written.
	mScreen->GetResolutionDropdown().SetSelectedIndex(1);
	// Activate counts as using the drop-down. Index 1 is 1680 x 1050.
	mScreen->GetResolutionDropdown().Activate();
	EXPECT_TRUE(mScreen->IsResolutionChanged());
	mScreen->ApplySettings();
	EXPECT_EQ(1680, GetUserSettings().window_width);
	EXPECT_EQ(1050, GetUserSettings().window_height);
	EXPECT_FALSE(GetUserSettings().fullscreen);

	// Refreshing clears the changed flag. The drop-down goes back to the running window's 1280 x
	// 720 (index 4), not to the newly stored 1680 x 1050.
	mScreen->RefreshFromSettings();
	EXPECT_FALSE(mScreen->IsResolutionChanged());
	mScreen->GetFullscreenCheckbox().Activate();
	EXPECT_TRUE(mScreen->IsResolutionChanged()) << "the full-screen box counts as a resolution control";
	mScreen->ApplySettings();
	EXPECT_TRUE(GetUserSettings().fullscreen);
	EXPECT_EQ(4u, mScreen->GetResolutionDropdown().GetSelectedIndex());
	// Because the full-screen box marked the resolution as changed, the drop-down's size is
	// written along with full screen.
	EXPECT_EQ(1280, GetUserSettings().window_width) << "the drop-down showed the running window's size";
}

TEST_F(SettingsScreenEntityTest, OffersSixResolutionsAndFallsBackToTheFirst)
{
	// The labels are compared exactly, trailing spaces included.
	const std::vector<std::string> items = { "1920x1080 ", "1680x1050", "1440x900", "1280x1024 ", "1280x720 ", "1024x768 " };
	EXPECT_EQ(items, mScreen->GetResolutionDropdown().GetItems());
	const SettingsScreenEntity::Resolution expected[] = { { 1920, 1080 }, { 1680, 1050 }, { 1440, 900 }, { 1280, 1024 },
		{ 1280, 720 }, { 1024, 768 } };
	for (size_t index = 0; index < SettingsScreenEntity::kNumberOfResolutions; ++index)
	{
		EXPECT_EQ(expected[index].width, SettingsScreenEntity::GetResolution(index).width);
		EXPECT_EQ(expected[index].height, SettingsScreenEntity::GetResolution(index).height);
		EXPECT_EQ(index, SettingsScreenEntity::FindResolutionIndex(expected[index].width, expected[index].height));
	}
	// Any size not in the list gives index 0. That includes a width and a height taken from two
	// different listed entries.
	EXPECT_EQ(0u, SettingsScreenEntity::FindResolutionIndex(800, 600));
	EXPECT_EQ(0u, SettingsScreenEntity::FindResolutionIndex(1280, 1050));

	// This narrower screen size replaces the fixture's 1280 x 720 for the rest of the test.
	// Because 800 x 600 is not listed, the drop-down selects the first entry.
	MenuTest::ScopedScreenSize oddWindow(800, 600);
	mManager.AddEntity(*mScreen);
	EXPECT_EQ(0u, mScreen->GetResolutionDropdown().GetSelectedIndex());
}

TEST_F(SettingsScreenEntityTest, AnAxisBoundToOneSteeringDirectionSteersBoth)
{
	mManager.AddEntity(*mScreen);
	// Tab 3 is the page holding the binding buttons.
	mScreen->SelectTab(3);

	mScreen->StartBindingCapture(SettingsScreenEntity::kSteerLeft);
	EXPECT_TRUE(mScreen->IsCapturing());
	// An axis taken for left steering is copied to right steering too, and both invert boxes
	// become usable.
	mScreen->TakeCapturedBinding("axis0_1");
	EXPECT_FALSE(mScreen->IsCapturing());
	EXPECT_EQ("axis0_1", mScreen->GetWorkingCopy().control_steer_left);
	EXPECT_EQ("axis0_1", mScreen->GetWorkingCopy().control_steer_right);
	EXPECT_EQ(ElementState::Normal, mScreen->GetInvertCheckbox(SettingsScreenEntity::kSteerLeft).GetState());
	EXPECT_EQ(ElementState::Normal, mScreen->GetInvertCheckbox(SettingsScreenEntity::kSteerRight).GetState());

	// Either steering box flips the one shared flag and both boxes.
	const bool wasInverted = mScreen->GetWorkingCopy().control_steering_invert;
	// The steering boxes share the single control_steering_invert flag. Activating the right box
	// flips it, and both boxes are redrawn to match.
	mScreen->GetInvertCheckbox(SettingsScreenEntity::kSteerRight).Activate();
	EXPECT_NE(wasInverted, mScreen->GetWorkingCopy().control_steering_invert);
	EXPECT_EQ(mScreen->GetWorkingCopy().control_steering_invert, mScreen->GetInvertCheckbox(SettingsScreenEntity::kSteerLeft).IsChecked());
	EXPECT_EQ(mScreen->GetWorkingCopy().control_steering_invert, mScreen->GetInvertCheckbox(SettingsScreenEntity::kSteerRight).IsChecked());

	// A key for one direction leaves the other on the axis.
	const std::string keyA = KeyBinder::KeyCodeToName(Quorvel::Application::KeyA);
	mScreen->StartBindingCapture(SettingsScreenEntity::kSteerLeft);
	// A key replaces only the left binding. The right stays on the axis, and only the left invert
	// box is hidden.
	mScreen->TakeCapturedBinding(keyA);
	EXPECT_EQ(keyA, mScreen->GetWorkingCopy().control_steer_left);
	EXPECT_EQ("axis0_1", mScreen->GetWorkingCopy().control_steer_right);
	EXPECT_EQ(ElementState::Hidden, mScreen->GetInvertCheckbox(SettingsScreenEntity::kSteerLeft).GetState());
	EXPECT_EQ(ElementState::Normal, mScreen->GetInvertCheckbox(SettingsScreenEntity::kSteerRight).GetState());
}

TEST_F(SettingsScreenEntityTest, CapturesAPressedKeyAndShowsItsShortName)
{
	mManager.AddEntity(*mScreen);
	mScreen->SelectTab(3);
	// Activating a binding button starts a capture for that button's action index.
	mScreen->GetBindingButton(SettingsScreenEntity::kBrake).Activate();
	ASSERT_TRUE(mScreen->IsCapturing()) << "a binding button starts a capture";
	EXPECT_EQ(static_cast<size_t>(SettingsScreenEntity::kBrake), mScreen->GetCaptureIndex());

	// The key pressed in the next frame ends the capture and is written to the brake binding
	// alone.
	RunFrame({ Quorvel::Application::KeyB });
	EXPECT_FALSE(mScreen->IsCapturing());
	EXPECT_EQ(KeyBinder::KeyCodeToName(Quorvel::Application::KeyB), mScreen->GetWorkingCopy().control_brake);
	EXPECT_EQ(KeyBinder::KeyCodeToName(Quorvel::Application::LeftArrow), mScreen->GetWorkingCopy().control_steer_left);
	// The stored settings still hold the brake binding from before the capture.
	EXPECT_NE(mScreen->GetWorkingCopy().control_brake, GetUserSettings().control_brake) << "stored only on apply";
}

TEST_F(SettingsScreenEntityTest, EscapeDuringACaptureCancelsItAndOnlyTheNextOneCloses)
{
	mManager.AddEntity(*mScreen);
	mScreen->SelectTab(3);
	const std::string throttle = mScreen->GetWorkingCopy().control_throttle;
	mScreen->StartBindingCapture(SettingsScreenEntity::kThrottle);

	// While a capture is running, Escape only cancels it. The binding is left as it was and the
	// screen stays open after a step.
	TapKey(Quorvel::Application::Escape);
	EXPECT_FALSE(mScreen->IsCapturing());
	EXPECT_EQ(throttle, mScreen->GetWorkingCopy().control_throttle) << "a cancelled capture changes nothing";
	EXPECT_TRUE(IsStillOpenAfterAStep());

	// With no capture running, Escape applies the settings and closes the screen.
	TapKey(Quorvel::Application::Escape);
	EXPECT_FALSE(IsStillOpenAfterAStep());
}

TEST_F(SettingsScreenEntityTest, ChoosingATabEndsACapture)
{
	mManager.AddEntity(*mScreen);
	mScreen->SelectTab(3);
	mScreen->StartBindingCapture(SettingsScreenEntity::kReset);
	// Changing tabs abandons the capture.
	mScreen->SelectTab(2);
	EXPECT_FALSE(mScreen->IsCapturing());
	EXPECT_EQ(2u, mScreen->GetSelectedTab());
	EXPECT_EQ(&mScreen->GetMusicSlider(), QuorvelExpress::Interface::Unstable::GetFocusedElement())
		<< "the chosen page's first control takes the focus";
}

TEST_F(SettingsScreenEntityTest, PauseModeDarkensTheRaceAndLeadsBackToIt)
{
	// Outside pause mode the back button leads to the title scene. Pause mode points it at the
	// gameplay scene instead, and leaving pause mode points it back.
	EXPECT_EQ(SceneIdentifier::TitleScene, mScreen->GetBackButton().GetTargetScene());
	mScreen->SetForPauseScreen(true);
	EXPECT_TRUE(mScreen->IsPauseScreen());
	EXPECT_EQ(SceneIdentifier::GameplayScene, mScreen->GetBackButton().GetTargetScene());
	mScreen->SetForPauseScreen(false);
	EXPECT_EQ(SceneIdentifier::TitleScene, mScreen->GetBackButton().GetTargetScene());
}

TEST_F(SettingsScreenEntityTest, GoingAwayClearsItsOwnFocusAndLeavesAnyOtherAlone)
{
	// Focus held by one of its widgets must not outlive the screen.
	mManager.AddEntity(*mScreen);
	ASSERT_EQ(&mScreen->GetNameBox(), QuorvelExpress::Interface::Unstable::GetFocusedElement());
	// Removing and destroying the screen while its name box holds the focus must leave no element
	// focused.
	mManager.RemoveEntity(mScreen.get());
	mScreen.reset();
	EXPECT_EQ(nullptr, QuorvelExpress::Interface::Unstable::GetFocusedElement());

	// Focus held elsewhere (at shutdown, maybe by a scene destroyed before this one) is not touched.
	QuorvelExpress::Interface::Unstable::Element elsewhere;
	// This new screen is never added, so it never takes the focus. The local element is focused
	// after the screen exists and must still be focused once the screen is destroyed.
	mScreen.reset(new SettingsScreenEntity());
	elsewhere.SetState(ElementState::Focused);
	mScreen.reset();
	EXPECT_EQ(&elsewhere, QuorvelExpress::Interface::Unstable::GetFocusedElement());
	EXPECT_EQ(ElementState::Focused, elsewhere.GetState());
	// The focus is cleared by hand because the local element is destroyed when the test ends while
	// the focus would still name it.
	QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
}

TEST_F(SettingsScreenEntityTest, TheDeadZoneSliderCoversAQuarterOfTheStick)
{
	struct Case
	{
		float stored;
		float slider;
		float applied;
	};
	// Beyond a quarter the slider stops at its end, and applying stores the quarter.
	const Case cases[] = { { 0.0f, 0.0f, 0.0f }, { 0.125f, 0.5f, 0.125f }, { 0.25f, 1.0f, 0.25f }, { 0.3f, 1.0f, 0.25f } };
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.stored);
		UserSettings stored = GetUserSettings();
		stored.control_steering_deadzone = test.stored;
		SetUserSettings(stored);
		// RefreshFromSettings reloads the working copy and the widgets from the stored value
		// without adding the screen to a manager.
		mScreen->RefreshFromSettings();
		EXPECT_FLOAT_EQ(test.slider, mScreen->GetDeadzoneSlider().GetValue());
		mScreen->ApplySettings();
		EXPECT_FLOAT_EQ(test.applied, GetUserSettings().control_steering_deadzone);
	}
}

TEST_F(SettingsScreenEntityTest, AMouseRestingOnAWidgetDoesNotUndoKeyboardChoices)
{
	mManager.AddEntity(*mScreen);
	// The name box spans layout x 970 to 1366 and y 250 to 309; a 1280 x 720 window shows the layout at 2/3.
	qvImplementation::SetMouseState(700, 186);
	// The pointer at window (700, 186) is layout (1050, 279), inside the name box. Two still
	// frames let the hover settle while the name box keeps the focus.
	RunFrame();
	RunFrame();
	ASSERT_EQ(&mScreen->GetNameBox(), QuorvelExpress::Interface::Unstable::GetFocusedElement());

	// Down moves the focus from the name box to the ghost box. The three frames that follow keep
	// the mouse where it was.
	RunFrame({ Quorvel::Application::DownArrow });
	RunFrame({}, { Quorvel::Application::DownArrow });
	for (int frame = 0; frame < 3; ++frame)
	{
		RunFrame();
	}
	EXPECT_EQ(&mScreen->GetGhostCheckbox(), QuorvelExpress::Interface::Unstable::GetFocusedElement())
		<< "the mouse did not move, so it takes nothing back";

	// Typing into the name box goes on while the mouse rests outside it.
	mScreen->GetNameBox().SetState(ElementState::Focused);
	// The pointer moves to layout (150, 900), well outside the name box. Enter then puts the box
	// into its pressed, typing state, which the still frames afterwards must not end.
	qvImplementation::SetMouseState(100, 600);
	RunFrame();
	RunFrame({ Quorvel::Application::Enter });
	RunFrame({}, { Quorvel::Application::Enter });
	ASSERT_EQ(ElementState::Pressed, mScreen->GetNameBox().GetState());
	for (int frame = 0; frame < 3; ++frame)
	{
		RunFrame();
	}
	EXPECT_EQ(ElementState::Pressed, mScreen->GetNameBox().GetState());
}

TEST_F(SettingsScreenEntityTest, TheResolutionListClosedWithoutAChoiceShowsTheSelectedResolution)
{
	mManager.AddEntity(*mScreen);
	mScreen->SelectTab(1);
	Dropdown& resolutions = mScreen->GetResolutionDropdown();
	ASSERT_EQ(4u, resolutions.GetSelectedIndex()) << "the running window's 1280 x 720";

	// A 1280 x 720 window shows the 1920 x 1080 layout at 2/3: the pointer goes to the window pixel of a layout point.
	const auto pointAt = [](float layoutX, float layoutY) {
		// Adding 0.5 before the cast rounds to the nearest window pixel. Layout 1050 becomes
		// window pixel 700.
		qvImplementation::SetMouseState(static_cast<int>(layoutX / 1.5f + 0.5f), static_cast<int>(layoutY / 1.5f + 0.5f));
	};
	const float left = resolutions.GetPosition().x;
	const float top = resolutions.GetPosition().y;
	const float middle = left + resolutions.GetWidth() * 0.5f;
	const float rowHeight = resolutions.GetHeight();
	// A click takes three frames: one to move the pointer, one with the button down and one with
	// it up, so the widgets see the hover before the press.
	const auto clickAt = [this, &pointAt](float layoutX, float layoutY) {
		pointAt(layoutX, layoutY);
		RunFrame();
		RunFrame({ Quorvel::Application::LeftMouse });
		RunFrame({}, { Quorvel::Application::LeftMouse });
	};

	// Clicking the middle of the closed box's only row opens the list.
	clickAt(middle, top + rowHeight * 0.5f);
	ASSERT_EQ(ElementState::Pressed, resolutions.GetState()) << "a click on the closed box opens the list";

	// The pointer passes over other rows, the first ("1920x1080 ") last.
	for (size_t row : { 2u, 0u })
	{
		// Each row's centre is top + (row + 0.5) × rowHeight, so row 2 lies two and a half row
		// heights below the top. Row 0 comes last, so the highlight ends on an item other than the
		// selected one.
		pointAt(middle, top + (row + 0.5f) * rowHeight);
		RunFrame();
		EXPECT_EQ(row, resolutions.GetHighlightedIndex());
	}

	// A click beside the list closes it without a choice.
	clickAt(left - 60.0f, top + rowHeight * 0.5f);
	// A click 60 layout units left of the list closes it, and the selection stays at index 4.
	ASSERT_NE(ElementState::Pressed, resolutions.GetState());
	EXPECT_EQ(4u, resolutions.GetSelectedIndex());

	// The closed box shows the selected resolution, not the last one hovered: the two texts differ in width.
	QuorvelExpress::Graphics::ShadowedText selected(std::string(), Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(0xFF000000u), 1.0f);
	// Both texts use the same font and scale as a measuring rule. Their widths differ, so the
	// label's width shows which item it was last set to.
	QuorvelExpress::Graphics::ShadowedText hovered(std::string(), Quorvel::Graphics::theDefaultFontName, Quorvel::Graphics::Color(0xFF000000u), 1.0f);
	Skidrift::Interface::SetSubtitleText(resolutions.GetItems()[4], selected);
	Skidrift::Interface::SetSubtitleText(resolutions.GetItems()[0], hovered);
	ASSERT_NE(selected.GetPixelWidth(), hovered.GetPixelWidth());
	EXPECT_EQ(selected.GetPixelWidth(), resolutions.GetLabel().GetPixelWidth());
}
