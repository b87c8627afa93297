/*
 * Pairs creation with registration: CreateAndAddEntity asks the subclass's CreateEntity for an
 * entity and, when one comes back, adds it to the manager given at construction.
 */
#include "quorvel/game/unstable/qvu_entity_factory_interface.h"
#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_manager.h"

Quorvel::Game::Unstable::EntityFactoryInterface::EntityFactoryInterface(EntityManager& entityManager) :
	mEntityManager(entityManager)
{
}

Quorvel::Game::Unstable::EntityFactoryInterface::~EntityFactoryInterface(void)
{
}

Quorvel::Game::Entity* Quorvel::Game::Unstable::EntityFactoryInterface::CreateAndAddEntity(const std::string& entityName,
	const Quorvel::Core::DynamicStructure& properties)
{
	Entity* entity = CreateEntity(entityName, properties);
	if (nullptr != entity)
	{
		mEntityManager.AddEntity(entity);
	}
	return entity;
}
