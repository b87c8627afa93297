#ifndef Skidrift_GameVictoryScene_h
#define Skidrift_GameVictoryScene_h

#include "user_interface/scene_fade.h"

#include "quorvel/game/qv_game_scene.h"
#include "quorvel/game/qv_input_action.h"

// Shown once, when the last track has been completed for the first time (scene 7): "You Win!" in the middle of
// the window until a key, click or gamepad button is pressed, then the title.
class GameVictoryScene : public Quorvel::Game::GameScene
{
public:
	GameVictoryScene(void);
	virtual ~GameVictoryScene(void);

protected:
	virtual void OnSimulate(void) override;
	virtual void OnOpen(void) override;

private:
	Skidrift::Interface::SceneFade mFade;
	Quorvel::Game::InputAction mContinueAction;
};

#endif /* Skidrift_GameVictoryScene_h */
