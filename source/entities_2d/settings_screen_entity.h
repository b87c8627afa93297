#ifndef Skidrift_SettingsScreenEntity_h
#define Skidrift_SettingsScreenEntity_h

#include "entities_2d/back_button_entity.h"
#include "entities_2d/button.h"
#include "entities_2d/checkbox.h"
#include "entities_2d/dropdown.h"
#include "entities_2d/label.h"
#include "entities_2d/slider.h"
#include "entities_2d/tabbed_button.h"
#include "entities_2d/textbox.h"
#include "user_interface/multi_column_screen.h"

#include "core/key_binder.h"
#include "game/user_settings.h"

#include "quorvel/express/graphics/qvx_nine_slice.h"
#include "quorvel/express/interface/qvx_interface_element.h"
#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/express/interface/qvx_interface_screen.h"
#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_input_action.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

namespace Quorvel
{
	namespace Graphics
	{
		class BoxShape;
	}
}

// The options screen: a panel with four tabs (gameplay, graphics, audio, controls) over a working copy of the user
// settings, taken each time the screen is added to an entity manager. Volumes are heard as they are moved; the
// rest reaches the game and the settings file when the screen closes through its back button or Escape, which both
// apply and save. The screen closes by removing itself from its manager at its next simulation step.
class SettingsScreenEntity : public Quorvel::Game::Entity, public QuorvelExpress::Interface::Unstable::InterfaceHandlerInterface
{
public:
	static const size_t kNumberOfTabs = 4;
	static const size_t kNumberOfBindings = 5;
	static const size_t kNumberOfResolutions = 6;
	static const size_t kNoCapture = std::numeric_limits<size_t>::max();

	enum BindingIndex
	{
		kThrottle = 0,
		kBrake = 1,
		kSteerLeft = 2,
		kSteerRight = 3,
		kReset = 4,
	};

	struct Resolution
	{
		uint16_t width;
		uint16_t height;
	};

	SettingsScreenEntity(void);
	virtual ~SettingsScreenEntity(void);

	// In pause mode the screen darkens what is drawn before it and its back button leads to the race, otherwise to
	// the title; either way the back button closes the screen with apply.
	void SetForPauseScreen(bool isPauseScreen);
	bool IsPauseScreen(void) const { return mIsPauseScreen; }

	// True while the entity belongs to an entity manager.
	bool IsOpen(void) const { return nullptr != GetEntityManager(); }

	// Tab buttons tell the screen they were chosen: action 0 with the tab's index.
	virtual void OnInterfaceAction(const uint32_t& action, const uint32_t& elementHandle) override;

	// Shows one page (ending a running capture); the controls tab also re-opens the joysticks so one plugged in
	// since start-up can be bound.
	void SelectTab(size_t index);
	size_t GetSelectedTab(void) const { return mSelectedTab; }
	// Every widget from the stored settings and the profile's player name.
	void RefreshFromSettings(void);
	// Widgets into the working copy, then stores and saves it; re-creates the window when the resolution or
	// full-screen choice was touched and differs from the stored one.
	void ApplySettings(void);

	// The capture of a key, joystick button or axis for a binding; the controls page is replaced by a prompt.
	void StartBindingCapture(size_t bindingIndex);
	void EndBindingCapture(void);
	bool IsCapturing(void) const { return mCaptureIndex < kNumberOfBindings; }
	size_t GetCaptureIndex(void) const { return mCaptureIndex; }
	// A captured binding text into binding i of the working copy and its caption; an axis for either steering
	// binding goes to both. Ends the capture.
	void TakeCapturedBinding(const std::string& bindingText);

	// The ways the screen closes: apply (back button, Escape) or not (the unplaced Cancel button).
	void CloseWithApply(void);
	void CloseWithoutApply(void);

	const UserSettings& GetWorkingCopy(void) const { return mWorkingCopy; }
	bool IsResolutionChanged(void) const { return mResolutionChanged; }

	// The widgets, for the screen's own callers and tests.
	QuorvelExpress::Interface::Unstable::Screen& GetMainScreen(void) { return mMainScreen; }
	MultiColumnScreen& GetPage(size_t index) { return mPages[index]; }
	TabbedButton& GetTab(size_t index) { return mTabs[index]; }
	Textbox& GetNameBox(void) { return mNameBox; }
	Checkbox& GetGhostCheckbox(void) { return mGhostCheckbox; }
	Dropdown& GetResolutionDropdown(void) { return mResolutionDropdown; }
	Checkbox& GetFullscreenCheckbox(void) { return mFullscreenCheckbox; }
	Checkbox& GetShadowsCheckbox(void) { return mShadowsCheckbox; }
	Checkbox& GetParticlesCheckbox(void) { return mParticlesCheckbox; }
	Slider& GetMusicSlider(void) { return mMusicSlider; }
	Slider& GetEffectSlider(void) { return mEffectSlider; }
	Slider& GetDeadzoneSlider(void) { return mDeadzoneSlider; }
	Button& GetBindingButton(size_t index) { return mBindingButtons[index]; }
	Checkbox& GetInvertCheckbox(size_t index) { return mInvertCheckboxes[index]; }
	BackButtonEntity& GetBackButton(void) { return mBackButton; }
	Button& GetResetDefaultsButton(void) { return mResetDefaultsButton; }
	Button& GetCancelButton(void) { return mCancelButton; }
	Button& GetOkayButton(void) { return mOkayButton; }

	// The resolutions the screen offers, in the drop-down's order.
	static const Resolution& GetResolution(size_t index);
	// The entry of the size, or 0 (1920 x 1080) when the table has none.
	static size_t FindResolutionIndex(uint16_t width, uint16_t height);

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnRender(void) override;
	virtual void OnSimulate(void) override;
	virtual void OnCollide(Quorvel::Game::Entity& other) override;
	virtual void OnAdd(void) override;
	virtual void OnRemove(void) override;

private:
	bool IsOwnElement(const QuorvelExpress::Interface::Unstable::Element* element) const;
	void SetBindingCaption(size_t bindingIndex, const std::string& bindingText);
	void RefreshInvertCheckbox(size_t bindingIndex);
	void OnInvertChanged(size_t bindingIndex);

	BackButtonEntity mBackButton;
	QuorvelExpress::Interface::Unstable::Screen mMainScreen;
	QuorvelExpress::Interface::Unstable::Screen mCaptureScreen;
	QuorvelExpress::Graphics::NineSlice mPanel;
	MultiColumnScreen mPages[kNumberOfTabs];
	TabbedButton mTabs[kNumberOfTabs];

	Label mNameLabel;
	Textbox mNameBox;
	Label mGhostLabel;
	Checkbox mGhostCheckbox;

	Label mResolutionLabel;
	Dropdown mResolutionDropdown;
	Label mFullscreenLabel;
	Checkbox mFullscreenCheckbox;
	Label mShadowsLabel;
	Checkbox mShadowsCheckbox;
	Label mParticlesLabel;
	Checkbox mParticlesCheckbox;

	Label mMusicLabel;
	Slider mMusicSlider;
	Label mEffectLabel;
	Slider mEffectSlider;

	Label mBindingLabels[kNumberOfBindings];
	Button mBindingButtons[kNumberOfBindings];
	Checkbox mInvertCheckboxes[kNumberOfBindings];
	Label mDeadzoneLabel;
	Slider mDeadzoneSlider;

	// Built with their callbacks but placed on no page: the player never reaches them.
	Button mResetDefaultsButton;
	Button mCancelButton;
	Button mOkayButton;

	std::string* mBindingStrings[kNumberOfBindings]; //into the working copy.
	bool* mInvertFlags[kNumberOfBindings]; //into the working copy; both steering entries share one flag.

	UserSettings mWorkingCopy;
	std::unique_ptr<Quorvel::Graphics::BoxShape> mBackdrop;
	Quorvel::Game::InputAction mEscapeAction;
	KeyBinder mKeyBinder;
	// The game's controller as the screen was shown, with the screen's own mouse mapping and mouse point; the
	// shared controller itself stays untouched.
	QuorvelExpress::Interface::Unstable::InterfaceInputController mLocalController;
	size_t mCaptureIndex;
	size_t mSelectedTab;
	bool mIsPauseScreen;
	bool mResolutionChanged;
};

#endif /* Skidrift_SettingsScreenEntity_h */
