#ifndef Actorium_FlickerForBehavior_h
#define Actorium_FlickerForBehavior_h

#include "actorium/game_entity_behavior_interface.h"
#include "quorvel/game/qv_game_timer.h"

namespace Actorium
{
	namespace Behaviors
	{

		// Toggles the entity's visibility every interval for a time, then leaves it as asked, also when someone
		// else pops the behaviour early.
		class FlickerForBehavior : public Actorium::Game::EntityBehaviorInterface
		{
		public:
			FlickerForBehavior(Actorium::Game::Entity& entity, const Quorvel::Game::GameTimer& flickerInterval,
				const Quorvel::Game::GameTimer& duration, bool visibleWhenDone);
			virtual ~FlickerForBehavior(void);

			virtual void OnRemove(void) override;
			virtual void OnSimulate(void) override;

		private:
			Quorvel::Game::GameTimer mFlickerInterval;
			Quorvel::Game::GameTimer mRemainingTime;
			Quorvel::Game::GameTimer mIntervalCountdown;
			bool mIsVisibleWhenDone;
		};

	} //namespace Behaviors
} //namespace Actorium

#endif /* Actorium_FlickerForBehavior_h */
