#ifndef Skidrift_PlayerNameScene_h
#define Skidrift_PlayerNameScene_h

#include "entities_2d/button.h"
#include "entities_2d/label.h"
#include "entities_2d/textbox.h"
#include "scenes/scene_manager.h"
#include "user_interface/base_interface_scene.h"
#include "user_interface/interface_renderer_entity.h"
#include "user_interface/scene_fade.h"

#include "quorvel/express/interface/qvx_interface_screen.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/graphics/qv_sprite.h"

// Asks for the name the profile keeps and the leaderboard shows (scene 2): a text box of letters and digits and
// "Done", which stores the name and goes on to level select. Escape goes back to the title, name unchanged.
class PlayerNameScene : public BaseInterfaceScene
{
public:
	// "Done" takes names of at least this many characters.
	static constexpr size_t kMinimumNameLength = 3;

	PlayerNameScene(void);
	virtual ~PlayerNameScene(void);

	SceneIdentifier GetNextScene(void) const { return mNextScene; }

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnSimulate(void) override;
	virtual void OnOpen(void) override;

private:
	Skidrift::Interface::SceneFade mFade;
	Quorvel::Game::InputAction mBackAction;
	Quorvel::Graphics::Sprite mBackground;
	Quorvel::Graphics::Sprite mPrompt;
	QuorvelExpress::Interface::Unstable::SingleColumnScreen mForm;
	Label mNameLabel;
	Textbox mNameTextbox;
	Button mDoneButton;
	Skidrift::Interface::InterfaceRendererEntity mFormRenderer;
	SceneIdentifier mNextScene;
};

#endif /* Skidrift_PlayerNameScene_h */
