#ifndef Skidrift_TitleScene_h
#define Skidrift_TitleScene_h

#include "entities_2d/alpha_notice_entity.h"
#include "scenes/scene_manager.h"
#include "scenes/title_button.h"
#include "user_interface/base_interface_scene.h"
#include "user_interface/interface_renderer_entity.h"
#include "user_interface/scene_fade.h"

#include "quorvel/express/interface/qvx_interface_screen.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_text.h"

// The main menu (scene 1): the title picture, the version and the buttons Race, Setup and Exit. Race leads to
// level select once the player has a name of their own, else to the player-name scene; Setup to the settings;
// Exit and Escape end the game. At its first showing the alpha notice covers it and the menu waits.
class TitleScene : public BaseInterfaceScene
{
public:
	TitleScene(void);
	virtual ~TitleScene(void);

	const AlphaNoticeEntity& GetAlphaNotice(void) const { return mAlphaNotice; }
	SceneIdentifier GetNextScene(void) const { return mNextScene; }
	bool IsLeaving(void) const { return mIsLeaving; }

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnSimulate(void) override;
	virtual void OnOpen(void) override;

private:
	// Chooses where Race or Setup leads; the fade-out starts only once, later choices only change its end.
	void LeaveTo(SceneIdentifier nextScene);

	Skidrift::Interface::SceneFade mFade;
	Quorvel::Game::InputAction mQuitAction;
	Quorvel::Graphics::Text mVersionText;
	Quorvel::Graphics::Sprite mBackground;
	Quorvel::Graphics::Sprite mTitleArt;
	AlphaNoticeEntity mAlphaNotice;
	QuorvelExpress::Interface::Unstable::Screen mMenuScreen;
	TitleButton mRaceButton;
	TitleButton mSetupButton;
	TitleButton mExitButton;
	Skidrift::Interface::InterfaceRendererEntity mMenuRenderer;
	SceneIdentifier mNextScene;
	bool mIsLeaving;
};

#endif /* Skidrift_TitleScene_h */
