#ifndef Skidrift_RacecarLookup_h
#define Skidrift_RacecarLookup_h

namespace Actorium
{
	namespace Game
	{
		class EntityManager;
	}
}

class RacecarEntity;

// The one entity of type "RacecarEntity" in the manager. The caller passes its own file and line and its two
// messages (more or fewer than one car; a car entity of another class), so each hazard reports as itself. Null
// after a report, or when there is no manager.
RacecarEntity* FindSingleRacecar(const Actorium::Game::EntityManager* manager, const char* file, int line,
	const char* countMessage, const char* classMessage);

#endif /* Skidrift_RacecarLookup_h */
