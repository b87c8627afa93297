/*
 * Keeps every entity of a scene in one list and in one list per type name, and drives them through
 * the simulate, update and render passes. Simulate and update close the manager to removals, so
 * RemoveEntity then only records the entity. FlushPendingRemovals removes the recorded entities
 * once the pass ends. Every removal goes through RemoveEntityNow: it drops the entity from each
 * list and each running flush, calls OnRemove, and deletes the entity when the manager owns it.
 * The spatial queries pick candidates by type name and filter them with CollectEntities.
 */
#include "actorium/game_entity_manager.h"
#include "actorium/game_entity.h"
#include "quorvel/core/qv_error.h"

#include <algorithm>

// Default-constructed, so empty; RemoveEntities and GetCandidates read an empty type name as every
// entity.
const std::string Actorium::Game::AnyEntityType;

namespace
{
	// The candidates (collidable ones only when asked) that pass the test, in manager order.
	template<typename Test>
	Actorium::Game::EntityManager::EntityList CollectEntities(const Actorium::Game::EntityManager::EntityList* candidates,
		bool onlyCollidable, const Test& test)
	{
		Actorium::Game::EntityManager::EntityList found;
		// GetCandidates gives null for an unknown type name, which becomes an empty result here.
		if (nullptr == candidates)
		{
			return found;
		}
		for (Actorium::Game::Entity* entity : *candidates)
		{
			if (true == onlyCollidable && false == entity->IsCollidable())
			{
				continue;
			}
			if (true == test(*entity))
			{
				found.push_back(entity);
			}
		}
		return found;
	}
}

Actorium::Game::EntityManager::EntityManager(void) :
	mIsModificationAllowed(true)
{
}

Actorium::Game::EntityManager::~EntityManager(void)
{
	// Every managed entity is cut loose before any owned one is deleted, and no OnRemove is
	// called.
	for (Entity* entity : mEntities)
	{
		entity->mEntityManager = nullptr;
	}
	for (Entity* entity : mOwnedEntities)
	{
		delete entity;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void Actorium::Game::EntityManager::Simulate(void)
{
	OnSimulate();
}

void Actorium::Game::EntityManager::Update(float deltaTime)
{
	OnUpdate(deltaTime);
}

void Actorium::Game::EntityManager::Render(void)
{
	OnRender();
}

//--------------------------------------------------------------------------------------------------------------------//

void Actorium::Game::EntityManager::AddEntity(Entity* entity)
{
	AddEntity(entity, true);
}

void Actorium::Game::EntityManager::AddEntity(Entity& entity)
{
	AddEntity(&entity, false);
}

void Actorium::Game::EntityManager::AddEntity(Entity* entity, bool isOwned)
{
	// A null entity, or one already held by any manager, is reported and not added.
	if (nullptr == entity)
	{
		qv_error("qvExternalError: Invalid entity was added to EntityManager...");
		return;
	}
	if (nullptr != entity->mEntityManager)
	{
		qv_error("qvExternalError: Cannot add this entity to an entity manager, it is already being managed.");
		return;
	}

	if (true == isOwned)
	{
		mOwnedEntities.push_back(entity);
	}
	// Appending is allowed during a pass: std::list iterators stay valid, so a loop in OnSimulate
	// or OnUpdate still reaches the new entity in the same pass.
	mEntities.push_back(entity);
	for (const std::string& entityType : entity->GetEntityTypes())
	{
		mEntitiesByType[entityType].push_back(entity);
	}
	// The manager pointer is set before OnAdd, so the hook already sees its manager.
	entity->mEntityManager = this;
	entity->OnAdd();
}

//--------------------------------------------------------------------------------------------------------------------//

void Actorium::Game::EntityManager::RemoveEntity(Entity* entity)
{
	// Inside a simulate or update pass the entity is only recorded; the set ignores repeats, so
	// asking twice removes it once.
	if (true == mIsModificationAllowed)
	{
		RemoveEntityNow(entity);
	}
	else
	{
		mPendingRemovals.insert(entity);
	}
}

void Actorium::Game::EntityManager::RemoveEntities(const std::string& entityType)
{
	if (true == entityType.empty())
	{
		mPendingRemovals.insert(mEntities.begin(), mEntities.end());
	}
	else
	{
		// operator[] leaves an empty list behind for a type name not yet known.
		const EntityList& ofType = mEntitiesByType[entityType];
		mPendingRemovals.insert(ofType.begin(), ofType.end());
	}

	if (true == mIsModificationAllowed)
	{
		FlushPendingRemovals();
	}
}

void Actorium::Game::EntityManager::ClearEntities(void)
{
	RemoveEntities(AnyEntityType);
}

void Actorium::Game::EntityManager::RemoveEntityNow(Entity* entity)
{
	// Only an entity of this manager is removed: one already removed (perhaps deleted) is never touched again.
	if (mEntities.end() == std::find(mEntities.begin(), mEntities.end(), entity))
	{
		return;
	}

	// The entity leaves the pending set and every running flush's set, so no later walk reaches
	// this pointer after the delete below.
	mPendingRemovals.erase(entity);
	for (std::set<Entity*>* flushing : mFlushingSets)
	{
		flushing->erase(entity);
	}

	// remove drops every copy of the pointer from the list.
	mEntities.remove(entity);
	for (const std::string& entityType : entity->GetEntityTypes())
	{
		mEntitiesByType[entityType].remove(entity);
	}

	// OnRemove runs after the entity has left the lists but while it still knows its manager.
	entity->OnRemove();
	entity->mEntityManager = nullptr;

	// Only owned entities are deleted; one added by reference is just let go.
	EntityList::iterator owned = std::find(mOwnedEntities.begin(), mOwnedEntities.end(), entity);
	if (mOwnedEntities.end() != owned)
	{
		mOwnedEntities.erase(owned);
		delete entity;
	}
}

void Actorium::Game::EntityManager::FlushPendingRemovals(void)
{
	// Moved aside first: OnRemove hooks may ask for removals, which then happen at once or fill a fresh set.
	std::set<Entity*> removing;
	removing.swap(mPendingRemovals);
	// Nested flushes push their own set, so RemoveEntityNow can strike an entity from every walk
	// still in progress.
	mFlushingSets.push_back(&removing);
	while (false == removing.empty())
	{
		// The set is ordered by pointer value, so removals go in address order, not manager order.
		// Each entity is erased from the set before its removal, so the walk never comes back to
		// it.
		Entity* entity = *removing.begin();
		removing.erase(removing.begin());
		RemoveEntityNow(entity);
	}
	mFlushingSets.pop_back();
}

//--------------------------------------------------------------------------------------------------------------------//

Actorium::Game::EntityManager::EntityList Actorium::Game::EntityManager::GetEntitiesByType(
	const std::string& entityType) const
{
	// find rather than operator[] keeps this const lookup from adding entries; the list comes back
	// as a copy.
	std::map<std::string, EntityList>::const_iterator found = mEntitiesByType.find(entityType);
	return (mEntitiesByType.end() == found) ? EntityList() : found->second;
}

size_t Actorium::Game::EntityManager::CountEntitiesByType(const std::string& entityType) const
{
	std::map<std::string, EntityList>::const_iterator found = mEntitiesByType.find(entityType);
	return (mEntitiesByType.end() == found) ? 0 : found->second.size();
}

Actorium::Game::Entity* Actorium::Game::EntityManager::GetFirstEntityByType(const std::string& entityType) const
{
	std::map<std::string, EntityList>::const_iterator found = mEntitiesByType.find(entityType);
	return (mEntitiesByType.end() == found || true == found->second.empty()) ? nullptr : found->second.front();
}

const Actorium::Game::EntityManager::EntityList* Actorium::Game::EntityManager::GetCandidates(
	const std::string& entityType) const
{
	// An empty name gives the full list; an unknown name gives null.
	if (true == entityType.empty())
	{
		return &mEntities;
	}
	std::map<std::string, EntityList>::const_iterator found = mEntitiesByType.find(entityType);
	return (mEntitiesByType.end() == found) ? nullptr : &found->second;
}

Actorium::Game::EntityManager::EntityList Actorium::Game::EntityManager::GetEntitiesAt(
	const Quorvel::Math::Vector3& point, const std::string& entityType, bool onlyCollidable) const
{
	return CollectEntities(GetCandidates(entityType), onlyCollidable,
		[&point](const Entity& entity) { return entity.ContainsPoint(point); });
}

Actorium::Game::EntityManager::EntityList Actorium::Game::EntityManager::GetEntitiesWithin(
	const BoundingVolume& volume, const std::string& entityType, bool onlyCollidable) const
{
	return CollectEntities(GetCandidates(entityType), onlyCollidable,
		[&volume](const Entity& entity) { return entity.CheckCollisionWith(volume); });
}

Actorium::Game::EntityManager::EntityList Actorium::Game::EntityManager::GetEntitiesWithin(
	const Quorvel::Math::Vector3& center, float radius, const std::string& entityType, bool onlyCollidable) const
{
	// The volume is built from the radius alone, centred on center, and then tested like any other
	// volume.
	BoundingVolume volume(radius);
	volume.mCenter = center;
	return GetEntitiesWithin(volume, entityType, onlyCollidable);
}

Actorium::Game::EntityManager::EntityList Actorium::Game::EntityManager::GetEntitiesWithin(
	const Quorvel::Math::Vector3& center, float width, float height, float depth, const std::string& entityType,
	bool onlyCollidable) const
{
	BoundingVolume volume(width, height, depth);
	volume.mCenter = center;
	return GetEntitiesWithin(volume, entityType, onlyCollidable);
}

void Actorium::Game::EntityManager::UpdateEntityTypes(Entity& entity, const std::list<std::string>& oldTypes)
{
	// Example: types going from "a" to "a" and "b" take the entity out of "a" and append it to
	// both lists, so it moves to the end of "a".
	for (const std::string& entityType : oldTypes)
	{
		mEntitiesByType[entityType].remove(&entity);
	}
	for (const std::string& entityType : entity.GetEntityTypes())
	{
		mEntitiesByType[entityType].push_back(&entity);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void Actorium::Game::EntityManager::OnSimulate(void)
{
	// The manager stays closed to removals until both loops end. No list iterator is invalidated,
	// and an entity removed by a hook still simulates and collides this step.
	mIsModificationAllowed = false;

	for (EntityList::iterator entity = mEntities.begin(); entity != mEntities.end(); ++entity)
	{
		(*entity)->Simulate();
	}

	for (EntityList::iterator first = mEntities.begin(); first != mEntities.end(); ++first)
	{
		Entity& entity = **first;
		if (false == entity.IsCollidable())
		{
			continue;
		}

		// second starts just after first, so each unordered pair of collidable entities is checked
		// once: three collidable entities give the pairs (1,2), (1,3) and (2,3).
		EntityList::iterator second = first;
		for (++second; second != mEntities.end(); ++second)
		{
			Entity& other = **second;
			if (false == other.IsCollidable())
			{
				continue;
			}

			qv_error_if(&entity == &other, "Actorium Internal Error: Should never do collision against the same entity.");
			if (true == entity.CheckCollisionWith(other))
			{
				// Both entities hear of the collision, first, then second.
				entity.OnCollide(other);
				other.OnCollide(entity);
			}
		}
	}

	mIsModificationAllowed = true;
	// Modification is allowed again before the flush, so OnRemove hooks can remove other entities
	// at once.
	FlushPendingRemovals();
}

void Actorium::Game::EntityManager::OnUpdate(float deltaTime)
{
	mIsModificationAllowed = false;
	for (EntityList::iterator entity = mEntities.begin(); entity != mEntities.end(); ++entity)
	{
		(*entity)->Update(deltaTime);
	}
	mIsModificationAllowed = true;
	FlushPendingRemovals();
}

void Actorium::Game::EntityManager::OnRender(void)
{
	// Render leaves modification allowed, so a removal asked for during this pass happens at once.
	for (EntityList::iterator entity = mEntities.begin(); entity != mEntities.end(); ++entity)
	{
		(*entity)->Render();
	}
}
