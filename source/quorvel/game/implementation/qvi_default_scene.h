#ifndef Quorvel_DefaultScene_h
#define Quorvel_DefaultScene_h

#include "quorvel/game/qv_game_scene.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_texture_manager.h"

namespace qvImplementation
{

	// The framework's logo scene: runs whenever no scene is current. After SetNextScene it shows the logo for
	// 2.5 seconds, starts the jingle after 250 ms, fades the logo out over its last 350 ms and then changes to
	// the scene it was given.
	class DefaultScene : public Quorvel::Game::GameScene
	{
	public:
		DefaultScene(void);
		virtual ~DefaultScene(void);

		void SetNextScene(Quorvel::Game::GameScene& scene);

		const Quorvel::Graphics::Color& GetLogoColor(void) const { return mLogoColor; }
		const Quorvel::Game::GameTimer& GetLogoTimer(void) const { return mLogoTimer; }

	protected:
		virtual void OnOpen(void) override;
		virtual void OnUpdate(const float deltaTime) override;
		virtual void OnSimulate(void) override;
		virtual void OnRender(void) override;

	private:
		Quorvel::Game::GameScene* mNextScene; //not owned.
		Quorvel::Game::GameTimer mLogoTimer;
		Quorvel::Game::GameTimer mSoundTimer;
		Quorvel::Graphics::Color mLogoColor;
	};

	// The one logo scene; the frame loop runs it whenever no scene is current.
	DefaultScene& GetDefaultScene(void);

} //namespace qvImplementation

#endif /* Quorvel_DefaultScene_h */
