#include "actorium/behaviors/ak_kill_behavior.h"
#include "actorium/game_entity.h"
#include "actorium/game_entity_manager.h"

Actorium::Behaviors::KillBehavior::KillBehavior(Actorium::Game::Entity& entity) :
	EntityBehaviorInterface(entity)
{
}

Actorium::Behaviors::KillBehavior::~KillBehavior(void)
{
}

void Actorium::Behaviors::KillBehavior::OnSimulate(void)
{
	// Outside a manager there is nothing to remove the entity from.
	Actorium::Game::EntityManager* manager = GetEntity().GetEntityManager();
	if (nullptr != manager)
	{
		manager->RemoveEntity(&GetEntity());
	}
}
