#ifndef Actorium_DelayBehavior_h
#define Actorium_DelayBehavior_h

#include "actorium/game_entity_behavior_interface.h"
#include "quorvel/game/qv_game_timer.h"

namespace Actorium
{
	namespace Behaviors
	{

		// Holds the behaviours below it still for a time: D ms with S ms steps pops on step ceil(D / S), and on
		// the first step when D is not above S.
		class DelayBehavior : public Actorium::Game::EntityBehaviorInterface
		{
		public:
			DelayBehavior(Actorium::Game::Entity& entity, const Quorvel::Game::GameTimer& duration);
			virtual ~DelayBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			Quorvel::Game::GameTimer mRemainingTime;
		};

	} //namespace Behaviors
} //namespace Actorium

#endif /* Actorium_DelayBehavior_h */
