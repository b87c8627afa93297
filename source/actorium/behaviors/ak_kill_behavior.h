#ifndef Actorium_KillBehavior_h
#define Actorium_KillBehavior_h

#include "actorium/game_entity_behavior_interface.h"

namespace Actorium
{
	namespace Behaviors
	{

		// Asks the entity's manager to remove the entity, every step it runs; the manager removes it at the end of
		// its simulate pass. It never pops itself.
		class KillBehavior : public Actorium::Game::EntityBehaviorInterface
		{
		public:
			explicit KillBehavior(Actorium::Game::Entity& entity);
			virtual ~KillBehavior(void);

			virtual void OnSimulate(void) override;
		};

	} //namespace Behaviors
} //namespace Actorium

#endif /* Actorium_KillBehavior_h */
