#include "entities/racecar_lookup.h"

#include "actorium/game_entity_manager.h"
#include "entities/racecar_entity.h"
#include "quorvel/core/qv_error.h"

#include <string>

namespace
{
	const std::string kRacecarType("RacecarEntity");
}

RacecarEntity* FindSingleRacecar(const Actorium::Game::EntityManager* manager, const char* file, int line,
	const char* countMessage, const char* classMessage)
{
	if (nullptr == manager)
	{
		return nullptr;
	}
	const Actorium::Game::EntityManager::EntityList racecars = manager->GetEntitiesByType(kRacecarType);
	Quorvel::Core::Error::TriggerErrorIf(1 != racecars.size(), file, line, "%s", countMessage);
	if (true == racecars.empty())
	{
		return nullptr;
	}
	RacecarEntity* racecar = dynamic_cast<RacecarEntity*>(racecars.front());
	Quorvel::Core::Error::TriggerErrorIf(nullptr == racecar, file, line, "%s", classMessage);
	return racecar;
}
