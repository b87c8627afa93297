#ifndef Actorium_PlaySoundBehavior_h
#define Actorium_PlaySoundBehavior_h

#include "actorium/game_entity_behavior_interface.h"

#include <string>

namespace Actorium
{
	namespace Behaviors
	{

		// Plays one event of a sound table and pops itself. It also plays on resuming, so one below a delay plays
		// the moment the delay pops.
		class PlaySoundBehavior : public Actorium::Game::EntityBehaviorInterface
		{
		public:
			PlaySoundBehavior(Actorium::Game::Entity& entity, const std::string& eventTableName, const std::string& eventName);
			virtual ~PlaySoundBehavior(void);

			virtual void OnResume(void) override;
			virtual void OnSimulate(void) override;

		private:
			std::string mEventTableName;
			std::string mEventName;
		};

	} //namespace Behaviors
} //namespace Actorium

#endif /* Actorium_PlaySoundBehavior_h */
