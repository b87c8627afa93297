/*
 * Runs the settings screen: four tabbed pages of labelled widgets over a nine-slice panel, with
 * edits held in a working copy of the user settings and a capture mode for control bindings. OnAdd
 * takes a private input controller, loads the stored settings into the widgets and opens the first
 * tab. OnUpdate feeds input to the main screen each frame, previews the volumes and polls the key
 * binder during a capture. Okay, Escape and the back button apply, store and save the edits before
 * killing the entity; Cancel only kills it. The main screen holds one page at a time.
 */
#include "entities_2d/settings_screen_entity.h"

#include "game/track_manager.h"
#include "game_services.h"
#include "user_interface/base_interface_scene.h"
#include "user_interface/interface_constants.h"
#include "user_interface/interface_support.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/application/qv_window_properties.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/express/behaviors/qvx_timing_behaviors.h"
#include "quorvel/game/qv_entity_manager.h"
#include "quorvel/game/qv_game_application.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_text.h"
#include "quorvel/system/unstable/qvu_input_device_manager.h"

#include <string>
#include <utility>
#include <vector>

using QuorvelExpress::Interface::Unstable::ElementState;
using QuorvelExpress::Interface::Unstable::InterfacePoint;

namespace
{
	// Row i of this table matches item i of ResolutionItems. GetResolution maps the dropdown's
	// selected index back through this table, so both lists must keep the same order and count.
	const SettingsScreenEntity::Resolution kResolutions[SettingsScreenEntity::kNumberOfResolutions] = {
		{ 1920, 1080 },
		{ 1680, 1050 },
		{ 1440, 900 },
		{ 1280, 1024 },
		{ 1280, 720 },
		{ 1024, 768 },
	};

	// As the drop-down shows them, blanks included.
	std::vector<std::string> ResolutionItems(void)
	{
		return { "1920x1080 ", "1680x1050", "1440x900", "1280x1024 ", "1280x720 ", "1024x768 " };
	}

	// Interface pixels of the 1920 by 1080 layout.
	const uint16_t kRowSpacing = 20;
	// Every page hangs its rows from this same top centre, so switching tabs keeps the layout in
	// place.
	const InterfacePoint kPageTopCenter(960, 250);
	const uint16_t kPanelWidth = 1260;
	const uint16_t kPanelHeight = 750;
	const float kPanelLeft = 330.0f;
	const float kPanelTop = 225.0f;
	const float kBackButtonX = 1502.0f;
	const float kBackButtonY = 30.0f;


	const char* const kTabNames[SettingsScreenEntity::kNumberOfTabs] = { "Gameplay", "Graphics", "Audio", "Controls" };
	// Index of "Controls" in kTabNames and mPages; a binding capture swaps this page out of the
	// main screen.
	const size_t kControlsTab = 3;

	// The player name box takes at most 15 characters.
	const uint16_t kNameBoxMaximumLength = 16;

	// The slider shows four times the dead zone, so its full travel is a quarter of the stick.
	const float kDeadzoneSliderFactor = 4.0f;

	// The nine pieces of the panel, row by row.
	struct PanelPieces
	{
		// Built as a temporary in the screen's initializer list only to hand its nine sprites, in
		// order, to the nine-slice panel.
		PanelPieces(void) :
			pieces{ Quorvel::Graphics::Sprite("interface_sheet", "nine0"), Quorvel::Graphics::Sprite("interface_sheet", "nine1"),
				Quorvel::Graphics::Sprite("interface_sheet", "nine2"), Quorvel::Graphics::Sprite("interface_sheet", "nine3"),
				Quorvel::Graphics::Sprite("interface_sheet", "nine4"), Quorvel::Graphics::Sprite("interface_sheet", "nine5"),
				Quorvel::Graphics::Sprite("interface_sheet", "nine6"), Quorvel::Graphics::Sprite("interface_sheet", "nine7"),
				Quorvel::Graphics::Sprite("interface_sheet", "nine8") }
		{
		}

		Quorvel::Graphics::Sprite pieces[QuorvelExpress::Graphics::NineSlice::kPieceCount];
	};

	// Called every frame from OnUpdate as a live preview of the sliders, and again by
	// ApplySettings. A setting of 0.5 plays at 0.25.
	void SetAudioVolumes(float musicVolume, float effectVolume)
	{
		// Loudness follows the square of the setting.
		Quorvel::Audio::theAudioManager.SetMusicVolume(musicVolume * musicVolume);
		Quorvel::Audio::theAudioManager.SetEffectVolume(effectVolume * effectVolume);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

SettingsScreenEntity::SettingsScreenEntity(void) :
	Quorvel::Game::Entity("SettingsScreenEntity"),
	QuorvelExpress::Interface::Unstable::InterfaceHandlerInterface(),
	mBackButton(SceneIdentifier::TitleScene),
	mMainScreen(),
	mCaptureScreen(),
	mPanel(PanelPieces().pieces, kPanelWidth, kPanelHeight),
	mPages{ MultiColumnScreen(kRowSpacing, kPageTopCenter), MultiColumnScreen(kRowSpacing, kPageTopCenter),
		MultiColumnScreen(kRowSpacing, kPageTopCenter), MultiColumnScreen(kRowSpacing, kPageTopCenter) },
	mTabs{ TabbedButton(kTabNames[0]), TabbedButton(kTabNames[1]), TabbedButton(kTabNames[2]), TabbedButton(kTabNames[3]) },
	mNameLabel("Player Name:"),
	mNameBox(),
	mGhostLabel("Show Ghost:"),
	mGhostCheckbox(std::string()),
	mResolutionLabel("Resolution:"),
	mResolutionDropdown(ResolutionItems(), 0),
	mFullscreenLabel("Fullscreen:"),
	mFullscreenCheckbox(std::string()),
	mShadowsLabel("Show Shadows:"),
	mShadowsCheckbox(std::string()),
	mParticlesLabel("Show Particles:"),
	mParticlesCheckbox(std::string()),
	mMusicLabel("Music Volume:"),
	mMusicSlider(),
	mEffectLabel("Effect Volume:"),
	mEffectSlider(),
	mBindingLabels{ Label("Throttle"), Label("Brake"), Label("Steer Left"), Label("Steer Right"), Label("Reset") },
	mBindingButtons{ Button("---"), Button("---"), Button("---"), Button("---"), Button("---") },
	mInvertCheckboxes{ Checkbox("Invert"), Checkbox("Invert"), Checkbox("Invert"), Checkbox("Invert"), Checkbox("Invert") },
	mDeadzoneLabel("Deadzone"),
	mDeadzoneSlider(),
	mResetDefaultsButton("Reset Defaults"),
	mCancelButton("Cancel"),
	mOkayButton("Okay"),
	mBindingStrings{ &mWorkingCopy.control_throttle, &mWorkingCopy.control_brake, &mWorkingCopy.control_steer_left,
		&mWorkingCopy.control_steer_right, &mWorkingCopy.control_reset },
	mInvertFlags{ &mWorkingCopy.control_throttle_invert, &mWorkingCopy.control_brake_invert,
		&mWorkingCopy.control_steering_invert, &mWorkingCopy.control_steering_invert, &mWorkingCopy.control_reset_invert },
	mWorkingCopy(GetUserSettings()),
	mBackdrop(Skidrift::Interface::CreateBackdrop()),
	mEscapeAction(Quorvel::Application::Escape),
	mKeyBinder(),
	mLocalController(),
	mCaptureIndex(kNoCapture),
	mSelectedTab(0),
	mIsPauseScreen(false),
	mResolutionChanged(false)
{
	// The backdrop stays hidden unless SetForPauseScreen(true) shows it.
	AddGraphic(*mBackdrop);
	mBackdrop->SetVisible(false);
	mPanel.SetOrigin(Quorvel::Graphics::AnchorLocation::TopCenter);
	mPanel.SetPosition(Skidrift::Interface::kScreenCenter.x, kPanelTop);
	AddGraphic(mPanel);
	// Added to the entity itself rather than to a page, so the warning shows on every tab, not
	// only Graphics.
	Quorvel::Graphics::Text* warning = new Quorvel::Graphics::Text("Warning: Resolution change requires restarting game.",
		Quorvel::Graphics::theDefaultFontName, 25.0f);
	warning->SetPosition(355.0f, 920.0f);
	AddGraphic(warning);

	std::unique_ptr<QuorvelExpress::Interface::Unstable::Element> prompt(
		new Label("Press the button to bind to your control, escape to cancel."));
	// The capture screen holds only this prompt; StartBindingCapture puts it in place of the
	// Controls page.
	mCaptureScreen.AddElement(std::move(prompt), InterfacePoint(450, 520));

	MultiColumnScreen& gameplay = mPages[0];
	gameplay.AddRow(mNameLabel, mNameBox);
	gameplay.AddRow(mGhostLabel, mGhostCheckbox);

	MultiColumnScreen& graphics = mPages[1];
	graphics.AddRow(mResolutionLabel, mResolutionDropdown);
	graphics.AddRow(mFullscreenLabel, mFullscreenCheckbox);
	graphics.AddRow(mShadowsLabel, mShadowsCheckbox);
	graphics.AddRow(mParticlesLabel, mParticlesCheckbox);

	MultiColumnScreen& audio = mPages[2];
	audio.AddRow(mMusicLabel, mMusicSlider);
	audio.AddRow(mEffectLabel, mEffectSlider);

	MultiColumnScreen& controls = mPages[kControlsTab];
	for (size_t index = 0; index < kNumberOfBindings; ++index)
	{
		// The dead zone sits between the steering rows and the reset row.
		if (kReset == index)
		{
			controls.AddRow(mDeadzoneLabel, mDeadzoneSlider);
		}
		// Each binding row has three columns: the binding's name, the button showing the bound
		// input, and the invert checkbox. The rows come out as Throttle, Brake, Steer Left, Steer
		// Right, Deadzone, Reset.
		controls.AddRow(mBindingLabels[index], mBindingButtons[index], mInvertCheckboxes[index]);
	}

	for (size_t index = 0; index < kNumberOfBindings; ++index)
	{
		// The handle passed back is the binding index, so one lambda serves every row; the
		// handlers reject an out-of-range index.
		mBindingButtons[index].SetFunctionHandler([this](unsigned int bindingIndex) { StartBindingCapture(bindingIndex); },
			static_cast<uint32_t>(index));
		mInvertCheckboxes[index].SetFunctionHandler([this](unsigned int bindingIndex) { OnInvertChanged(bindingIndex); },
			static_cast<uint32_t>(index));
	}
	// Only these two callbacks set mResolutionChanged. Without it, ApplySettings leaves resolution
	// and fullscreen as they are stored.
	mResolutionDropdown.SetFunctionCallback([this](void) {
		Quorvel::Core::Debug::Log("User changed resolution dropdown\n");
		mResolutionChanged = true; });
	mFullscreenCheckbox.SetFunctionCallback([this](void) {
		Quorvel::Core::Debug::Log("User changed resolution checkbox\n");
		mResolutionChanged = true; });

	mOkayButton.SetFunctionCallback([this](void) { CloseWithApply(); });
	mCancelButton.SetFunctionCallback([this](void) { CloseWithoutApply(); });
	mResetDefaultsButton.SetFunctionCallback([this](void) {
		// Only the stored settings go back to their defaults (unsaved); the screen keeps showing its edits.
		ResetUserSettings();
		mNameBox.SetText(TrackManager::GetPlayerName()); });

	// Page 0 is placed now; SelectTab(0) below removes it, adds it back and gives it focus.
	mMainScreen.AddElement(mPages[0], InterfacePoint(0, 0));
	for (size_t index = 0; index < kNumberOfTabs; ++index)
	{
		TabbedButton& tab = mTabs[index];
		// A click on a tab comes back through OnInterfaceAction, with the tab's index as the
		// handle.
		tab.SetInterfaceHandler(this, static_cast<uint32_t>(index));
		// Tabs sit side by side from kPanelLeft, each resting on the panel's top edge: its y is
		// kPanelTop less its own height.
		mMainScreen.AddElement(tab, InterfacePoint(static_cast<uint16_t>(kPanelLeft + index * tab.GetWidth()), static_cast<uint16_t>(kPanelTop - tab.GetHeight())));
	}

	SelectTab(0);
}

SettingsScreenEntity::~SettingsScreenEntity(void)
{
	// No element of this screen may stay focused once it is gone. A focus held elsewhere is left alone: at
	// shutdown it may belong to a scene already destroyed, and clearing it would touch that element.
	if (true == IsOwnElement(QuorvelExpress::Interface::Unstable::GetFocusedElement()))
	{
		QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
	}
	// The backdrop graphic is detached from the entity before the screen goes.
	RemoveGraphic(mBackdrop.get());
}

bool SettingsScreenEntity::IsOwnElement(const QuorvelExpress::Interface::Unstable::Element* element) const
{
	if (nullptr == element)
	{
		return false;
	}

	// Compares pointer identity with every widget member; an element held anywhere else gives
	// false.
	const QuorvelExpress::Interface::Unstable::Element* const singles[] = { &mMainScreen, &mCaptureScreen, &mNameLabel, &mNameBox,
		&mGhostLabel, &mGhostCheckbox, &mResolutionLabel, &mResolutionDropdown, &mFullscreenLabel, &mFullscreenCheckbox,
		&mShadowsLabel, &mShadowsCheckbox, &mParticlesLabel, &mParticlesCheckbox, &mMusicLabel, &mMusicSlider, &mEffectLabel,
		&mEffectSlider, &mDeadzoneLabel, &mDeadzoneSlider, &mResetDefaultsButton, &mCancelButton, &mOkayButton };
	for (const QuorvelExpress::Interface::Unstable::Element* own : singles)
	{
		if (own == element)
		{
			return true;
		}
	}
	for (size_t index = 0; index < kNumberOfTabs; ++index)
	{
		if (&mPages[index] == element || &mTabs[index] == element)
		{
			return true;
		}
	}
	for (size_t index = 0; index < kNumberOfBindings; ++index)
	{
		if (&mBindingLabels[index] == element || &mBindingButtons[index] == element || &mInvertCheckboxes[index] == element)
		{
			return true;
		}
	}
	// The capture prompt is the one element the capture screen owns; it never takes the focus.
	return false;
}

//--------------------------------------------------------------------------------------------------------------------//

const SettingsScreenEntity::Resolution& SettingsScreenEntity::GetResolution(size_t index)
{
	// Any index from kNumberOfResolutions up falls back to entry 0, 1920 by 1080.
	return kResolutions[(index < kNumberOfResolutions) ? index : 0];
}

size_t SettingsScreenEntity::FindResolutionIndex(uint16_t width, uint16_t height)
{
	for (size_t index = 0; index < kNumberOfResolutions; ++index)
	{
		if (width == kResolutions[index].width && height == kResolutions[index].height)
		{
			return index;
		}
	}
	// A size missing from the table, such as a 1366 by 768 window, also gives 0, so the dropdown
	// then shows 1920x1080.
	return 0;
}

//--------------------------------------------------------------------------------------------------------------------//

void SettingsScreenEntity::SetForPauseScreen(bool isPauseScreen)
{
	// Decides whether the backdrop covers the scene behind and which scene the back button returns
	// to.
	mIsPauseScreen = isPauseScreen;
	mBackdrop->SetVisible(isPauseScreen);
	mBackButton.SetTargetScene((true == isPauseScreen) ? SceneIdentifier::GameplayScene : SceneIdentifier::TitleScene);
	mBackButton.SetClickCallback([this](void) {
		// Any capture in progress ends first, so the Controls page is back in the main screen
		// before the edits are applied and the entity killed.
		if (true == IsCapturing())
		{
			EndBindingCapture();
		}
		CloseWithApply(); });
}

void SettingsScreenEntity::OnInterfaceAction(const uint32_t& action, const uint32_t& elementHandle)
{
	// Action 0 with a handle below kNumberOfTabs comes from a tab; every other action is ignored.
	if (0 == action && elementHandle < kNumberOfTabs)
	{
		SelectTab(elementHandle);
	}
}

void SettingsScreenEntity::SelectTab(size_t index)
{
	if (index >= kNumberOfTabs)
	{
		return;
	}

	// Ending a capture first returns the Controls page to the main screen, so the capture screen
	// is never left in place after the switch.
	if (true == IsCapturing())
	{
		EndBindingCapture();
	}

	for (size_t tab = 0; tab < kNumberOfTabs; ++tab)
	{
		mTabs[tab].SetOpened(tab == index);
		// Every page is removed, not just the previous one, so exactly one page is in the main
		// screen afterwards.
		mMainScreen.RemoveElement(&mPages[tab]);
	}
	mMainScreen.AddElement(mPages[index], InterfacePoint(0, 0));
	mPages[index].SetState(ElementState::Focused);
	mSelectedTab = index;

	// Each opening of the Controls tab destroys and recreates the input devices, whenever a device
	// manager exists.
	if (kControlsTab == index && nullptr != Quorvel::System::Unstable::theInputDeviceManager)
	{
		Quorvel::System::Unstable::theInputDeviceManager->DestroyInputDevices();
		Quorvel::System::Unstable::theInputDeviceManager->CreateInputDevices();
	}
}

void SettingsScreenEntity::RefreshFromSettings(void)
{
	mNameBox.SetState(ElementState::Focused);
	// Cleared so that a dropdown or fullscreen change counts only when the player makes it during
	// this showing.
	mResolutionChanged = false;

	// Unsaved edits from an earlier showing are dropped; the stored settings are the starting
	// point.
	mWorkingCopy = GetUserSettings();

	mNameBox.SetMaximumLength(kNameBoxMaximumLength);
	mNameBox.SetAlphanumericOnly(true);
	mNameBox.SetText(TrackManager::GetPlayerName());

	mFullscreenCheckbox.SetChecked(mWorkingCopy.fullscreen);
	mGhostCheckbox.SetChecked(mWorkingCopy.show_ghost);
	mShadowsCheckbox.SetChecked(mWorkingCopy.show_shadows);
	mParticlesCheckbox.SetChecked(mWorkingCopy.show_particles);

	mMusicSlider.SetValue(mWorkingCopy.music_volume);
	mEffectSlider.SetValue(mWorkingCopy.effect_volume);
	// A stored dead zone of 0.1 shows as 0.4 on the slider.
	mDeadzoneSlider.SetValue(kDeadzoneSliderFactor * mWorkingCopy.control_steering_deadzone);

	// The dropdown shows the window's current size, not the stored one.
	mResolutionDropdown.SetSelectedIndex(FindResolutionIndex(Quorvel::Graphics::ScreenWidth(), Quorvel::Graphics::ScreenHeight()));

	for (size_t index = 0; index < kNumberOfBindings; ++index)
	{
		SetBindingCaption(index, *mBindingStrings[index]);
	}
	for (size_t index = 0; index < kNumberOfBindings; ++index)
	{
		RefreshInvertCheckbox(index);
	}
}

void SettingsScreenEntity::ApplySettings(void)
{
	// The name goes straight to TrackManager; it is not part of the working copy.
	TrackManager::SetPlayerName(mNameBox.GetText());

	mWorkingCopy.music_volume = mMusicSlider.GetValue();
	mWorkingCopy.effect_volume = mEffectSlider.GetValue();
	mWorkingCopy.show_ghost = mGhostCheckbox.IsChecked();
	mWorkingCopy.show_shadows = mShadowsCheckbox.IsChecked();
	mWorkingCopy.show_particles = mParticlesCheckbox.IsChecked();
	SetAudioVolumes(mWorkingCopy.music_volume, mWorkingCopy.effect_volume);
	// A slider at 0.4 stores a dead zone of 0.1.
	mWorkingCopy.control_steering_deadzone = mDeadzoneSlider.GetValue() / kDeadzoneSliderFactor;

	if (true == mResolutionChanged)
	{
		const Resolution& resolution = GetResolution(mResolutionDropdown.GetSelectedIndex());
		mWorkingCopy.window_width = resolution.width;
		mWorkingCopy.window_height = resolution.height;
		// The fullscreen box is read only here; otherwise the working copy keeps the value
		// RefreshFromSettings loaded.
		mWorkingCopy.fullscreen = mFullscreenCheckbox.IsChecked();

		const UserSettings& stored = GetUserSettings();
		Quorvel::Core::Debug::Log("User changed resolution: %dx%d\n", static_cast<int>(mWorkingCopy.window_width),
			static_cast<int>(mWorkingCopy.window_height));
		Quorvel::Core::Debug::Log("\t current resolution: %dx%d\n", static_cast<int>(stored.window_width),
			static_cast<int>(stored.window_height));

		// The window is rebuilt only when width, height or mode differ from the stored settings,
		// and only when a game application exists.
		const bool isUnchanged = mWorkingCopy.window_width == stored.window_width &&
			mWorkingCopy.window_height == stored.window_height && mWorkingCopy.fullscreen == stored.fullscreen;
		if (false == isUnchanged && nullptr != theGameApplication)
		{
			Quorvel::Application::WindowProperties properties;
			properties.width = mWorkingCopy.window_width;
			properties.height = mWorkingCopy.window_height;
			properties.positionX = 0;
			properties.positionY = 0;
			properties.windowMode = (true == mWorkingCopy.fullscreen) ? Quorvel::Application::FullScreen : Quorvel::Application::Windowed;
			// The frame loop never sleeps: the new window keeps the player's vertical sync, or it would spin.
			properties.verticalSync = mWorkingCopy.vertical_sync;
			theGameApplication->SetWindowProperties(properties);
		}
	}

	// Every edit is stored and saved, even when no window change was made.
	SetUserSettings(mWorkingCopy);
	SaveUserSettings();
}

//--------------------------------------------------------------------------------------------------------------------//

void SettingsScreenEntity::SetBindingCaption(size_t bindingIndex, const std::string& bindingText)
{
	Button& button = mBindingButtons[bindingIndex];
	QuorvelExpress::Graphics::ShadowedText& caption = button.GetLabel();
	const Quorvel::Graphics::Sprite& face = button.GetNormalSprite();
	// The caption shows KeyBinder's short name, centred on the scaled button face. A face 200 by
	// 50 at scale 1 puts it at (100, 25).
	caption.SetText(KeyBinder::ToShortKeyName(bindingText));
	caption.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
	caption.SetPosition(face.GetPixelWidth() * 0.5f * face.GetScale().x, face.GetPixelHeight() * 0.5f * face.GetScale().y);
}

void SettingsScreenEntity::RefreshInvertCheckbox(size_t bindingIndex)
{
	// Only a joystick axis can be inverted.
	const bool isAxis = KeyBinder::ActionFromName(*mBindingStrings[bindingIndex], 0).WasAnalogInput();
	Checkbox& checkbox = mInvertCheckboxes[bindingIndex];
	checkbox.SetState((true == isAxis) ? ElementState::Normal : ElementState::Hidden);
	// A hidden checkbox still carries its flag, so it comes back in the right state if the binding
	// becomes an axis.
	checkbox.SetChecked(*mInvertFlags[bindingIndex]);
}

void SettingsScreenEntity::OnInvertChanged(size_t bindingIndex)
{
	if (bindingIndex >= kNumberOfBindings)
	{
		return;
	}

	// mInvertFlags points into mWorkingCopy, so this edits the working copy; the Steer Left and
	// Steer Right entries point at the same field.
	const bool isChecked = mInvertCheckboxes[bindingIndex].IsChecked();
	*mInvertFlags[bindingIndex] = isChecked;
	if (kSteerLeft == bindingIndex || kSteerRight == bindingIndex)
	{
		// Both steering directions share one flag.
		mInvertCheckboxes[kSteerLeft].SetChecked(isChecked);
		mInvertCheckboxes[kSteerRight].SetChecked(isChecked);
	}
}

void SettingsScreenEntity::StartBindingCapture(size_t bindingIndex)
{
	if (bindingIndex >= kNumberOfBindings)
	{
		return;
	}

	// The Controls page gives way to the capture prompt. OnUpdate then polls mKeyBinder each frame
	// until a binding arrives or Escape is released.
	mCaptureIndex = bindingIndex;
	mMainScreen.RemoveElement(&mPages[kControlsTab]);
	mMainScreen.AddElement(mCaptureScreen, InterfacePoint(0, 0));
	// The axis rest values are taken before the first CaptureBinding call in OnUpdate.
	mKeyBinder.CaptureAxisRestValues();
}

void SettingsScreenEntity::EndBindingCapture(void)
{
	mMainScreen.RemoveElement(&mCaptureScreen);
	mMainScreen.AddElement(mPages[kControlsTab], InterfacePoint(0, 0));
	mCaptureIndex = kNoCapture;
	// A new binding may turn an axis into a key or the reverse, so every invert checkbox is shown
	// or hidden again.
	for (size_t index = 0; index < kNumberOfBindings; ++index)
	{
		RefreshInvertCheckbox(index);
	}
}

void SettingsScreenEntity::TakeCapturedBinding(const std::string& bindingText)
{
	if (false == IsCapturing())
	{
		return;
	}

	const size_t index = mCaptureIndex;
	Quorvel::Core::Debug::Log("The key you pressed was: \"%s\"\n", bindingText.c_str());
	SetBindingCaption(index, bindingText);
	*mBindingStrings[index] = bindingText;
	// Binding a stick axis to Steer Left also sets Steer Right to that axis, and the reverse; a
	// key or button binds only its own slot.
	if (true == KeyBinder::IsAxisBindingName(bindingText) && (kSteerLeft == index || kSteerRight == index))
	{
		// One stick axis steers both ways.
		*mBindingStrings[kSteerLeft] = bindingText;
		*mBindingStrings[kSteerRight] = bindingText;
		SetBindingCaption(kSteerLeft, bindingText);
		SetBindingCaption(kSteerRight, bindingText);
	}
	EndBindingCapture();
}

void SettingsScreenEntity::CloseWithApply(void)
{
	ApplySettings();
	Skidrift::Interface::PlayBackSound();
	// The entity is killed through a pushed behavior rather than removed here.
	PushBehavior(new QuorvelExpress::Behaviors::KillBehavior(*this));
}

void SettingsScreenEntity::CloseWithoutApply(void)
{
	// The edits stay only in the working copy, which the next showing reloads from the stored
	// settings.
	Skidrift::Interface::PlayBackSound();
	PushBehavior(new QuorvelExpress::Behaviors::KillBehavior(*this));
}

//--------------------------------------------------------------------------------------------------------------------//

void SettingsScreenEntity::OnUpdate(const float deltaTime)
{
	Quorvel::Game::Entity::OnUpdate(deltaTime);

	// A 1920 by 1080 layout centred in the window, whatever scene the screen is shown in.
	const Quorvel::Graphics::PixelSpace windowWidth = Quorvel::Graphics::ScreenWidth();
	const Quorvel::Graphics::PixelSpace windowHeight = Quorvel::Graphics::ScreenHeight();
	// Mouse coordinates are scaled to the layout's height. With the layout 1080 high, a 720-pixel
	// window gives 1.5; a zero height keeps 1 instead of dividing by zero.
	mLocalController.SetMouseScale((0 == windowHeight) ? 1.0f : Skidrift::Interface::kScreenSize.y / static_cast<float>(windowHeight));
	// The horizontal offset is the margin BaseInterfaceScene computes for a centred layout at this
	// window size.
	mLocalController.SetMouseOffset(InterfacePoint(static_cast<uint16_t>(
													   BaseInterfaceScene::ComputeInterfaceMargin(InterfaceAlignment::Center, windowWidth, windowHeight)),
		0));

	mBackButton.SetPosition(kBackButtonX, kBackButtonY);

	QuorvelExpress::Interface::Unstable::HandleInterfaceInput(mMainScreen, mLocalController);

	// Escape closes and applies only outside a capture; during a capture it cancels the capture
	// below instead.
	if (false == IsCapturing() && true == mEscapeAction.IsReleased())
	{
		CloseWithApply();
	}

	// The volumes follow the sliders every frame, whether or not the edits are later applied.
	SetAudioVolumes(mMusicSlider.GetValue(), mEffectSlider.GetValue());

	if (true == IsCapturing())
	{
		// A captured binding takes precedence over an Escape released in the same frame.
		if (true == mKeyBinder.CaptureBinding())
		{
			TakeCapturedBinding(KeyBinder::BindingToName(mKeyBinder.GetBinding()));
		}
		else if (true == Quorvel::Application::Input::IsKeyReleased(Quorvel::Application::Escape))
		{
			EndBindingCapture();
		}
	}
}

void SettingsScreenEntity::OnRender(void)
{
	Quorvel::Game::Entity::OnRender();
	// The widgets are rendered after the base entity's render.
	mMainScreen.Render();
}

void SettingsScreenEntity::OnSimulate(void)
{
	Quorvel::Game::Entity::OnSimulate();
}

void SettingsScreenEntity::OnCollide(Quorvel::Game::Entity& other)
{
	Quorvel::Game::Entity::OnCollide(other);
}

void SettingsScreenEntity::OnAdd(void)
{
	Quorvel::Game::Entity::OnAdd();
	// The screen's own copy of the game's controller (its actions and queue), taken once per showing and kept
	// from frame to frame: a copy taken anew each frame would start from the shared controller's stale mouse
	// point and see the resting mouse move every frame, which refocuses the widget under it and closes an open
	// list or an unfinished name.
	mLocalController = GetInterfaceInputController();
	// Settings are loaded before the tab is selected, and the first tab is reopened on every
	// showing.
	RefreshFromSettings();
	SelectTab(0);
	// The back button is a separate entity that joins the manager with the screen and leaves in
	// OnRemove.
	GetEntityManager()->AddEntity(mBackButton);
}

void SettingsScreenEntity::OnRemove(void)
{
	// Mirrors OnAdd: the back button leaves together with the screen.
	GetEntityManager()->RemoveEntity(&mBackButton);
	Quorvel::Game::Entity::OnRemove();
}
