#ifndef Skidrift_SplashScene_h
#define Skidrift_SplashScene_h

#include "quorvel/game/qv_game_scene.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/graphics/qv_sprite.h"

// The first scene of the game (scene 0): the maker's logo fades in over a second, stays, and fades out, then the
// title follows. Escape, Space or a click cuts straight to the fade-out. While the logo stands still, each frame
// decodes one image that start-up left for its first use, then the title's image is made, so the title's first
// frame does not carry that work.
class SplashScene : public Quorvel::Game::GameScene
{
public:
	static constexpr uint32_t kFadeInEndMilliseconds = 1000;
	static constexpr uint32_t kFadeOutStartMilliseconds = 3500;
	static constexpr uint32_t kEndMilliseconds = 4000;

	SplashScene(void);
	virtual ~SplashScene(void);

	const Quorvel::Game::GameTimer& GetSplashTimer(void) const { return mSplashTimer; }

protected:
	virtual void OnUpdate(const float deltaTime) override;
	virtual void OnSimulate(void) override;
	virtual void OnOpen(void) override;

private:
	Quorvel::Graphics::Sprite mLogo;
	Quorvel::Game::GameTimer mSplashTimer; //counts up from the opening.
	Quorvel::Game::InputAction mSkipAction;
	// Cleared once every image made at start-up is decoded and the title's image exists.
	bool mIsPreparingTitle;
};

#endif /* Skidrift_SplashScene_h */
