/*
 * Finds the manager's one racecar entity for callers such as a rocket's explosion, reporting a
 * wrong count or a wrong class with the caller's own file, line and message.
 */
#include "entities/racecar_lookup.h"

#include "actorium/game_entity_manager.h"
#include "entities/racecar_entity.h"
#include "quorvel/core/qv_error.h"

#include <string>

namespace
{
}

RacecarEntity* FindSingleRacecar(const Actorium::Game::EntityManager* manager, const char* file, int line,
	const char* countMessage, const char* classMessage)
{
	if (nullptr == manager)
	{
		return nullptr;
	}
	// Runs every step for each hazard, so nothing here copies the manager's list.
	Quorvel::Core::Error::TriggerErrorIf(1 != manager->CountEntitiesByType(RacecarEntity::kEntityType), file, line, "%s", countMessage);
	Actorium::Game::Entity* first = manager->GetFirstEntityByType(RacecarEntity::kEntityType);
	if (nullptr == first)
	{
		return nullptr;
	}
	// dynamic_cast gives null when the first entity of the type is another class, so the class
	// report and the null return come from the same test.
	RacecarEntity* racecar = dynamic_cast<RacecarEntity*>(first);
	Quorvel::Core::Error::TriggerErrorIf(nullptr == racecar, file, line, "%s", classMessage);
	return racecar;
}
