#ifndef Skidrift_Tests_CountingScene_h
#define Skidrift_Tests_CountingScene_h

#include "quorvel/game/qv_game_scene.h"

namespace TestSupport
{
	// A stand-in for a scene a test does not build: it draws nothing and only counts its openings.
	class CountingScene : public Quorvel::Game::GameScene
	{
	public:
		int opens = 0;

	protected:
		void OnOpen(void) override
		{
			Quorvel::Game::GameScene::OnOpen();
			++opens;
		}
		void OnRender(void) override {}
	};
}

#endif /* Skidrift_Tests_CountingScene_h */
