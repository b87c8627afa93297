/*
 * Keeps every entity in one list in insertion order, plus the subset it owns, a type-name index
 * and a set of removals held back while its lists are walked. Adding registers, indexes and
 * attaches the entity as a child graphic, then calls OnAdd; removal undoes those steps, calls
 * OnRemove and deletes owned entities. Simulate and OnUpdate clear mIsSafeToRemove for the length
 * of their walks so that removals only queue, and they flush the queue when the walk ends.
 */
#include "quorvel/game/qv_entity_manager.h"
#include "quorvel/game/qv_entity.h"
#include "quorvel/core/qv_error.h"

#include <algorithm>

Quorvel::Game::EntityManager::EntityManager(void) :
	mIsSafeToRemove(true)
{
}

Quorvel::Game::EntityManager::~EntityManager(void)
{
	// Entities added by pointer belong to the manager and go with it; the others stay their owners'.
	for (Entity* entity : mManagedEntities)
	{
		delete entity;
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::EntityManager::AddEntity(Entity* entity)
{
	AddEntity(*entity, true);
}

void Quorvel::Game::EntityManager::AddEntity(Entity& entity)
{
	AddEntity(entity, false);
}

void Quorvel::Game::EntityManager::AddEntity(Entity& entity, bool isManaged)
{
	// Rejects an entity held by any manager, this one included, so nothing is listed twice.
	if (nullptr != entity.mEntityManager)
	{
		qv_error("qvExternalError: Cannot add this entity to an entity manager, it is already being managed.");
		return;
	}

	if (true == isManaged)
	{
		mManagedEntities.push_back(&entity);
	}
	mAllEntities.push_back(&entity);
	// An empty old list makes reindexing only add the entity under each of its names.
	ReindexEntity(entity, std::list<std::string>());
	AddGraphic(entity);
	// Set before OnAdd so the entity can reach its manager from inside OnAdd.
	entity.mEntityManager = this;
	entity.OnAdd();
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::EntityManager::RemoveEntity(Entity* entity)
{
	if (true == mIsSafeToRemove)
	{
		RemoveEntityNow(entity);
	}
	else
	{
		// The set drops repeated requests for the same entity.
		mPendingRemovals.insert(entity);
	}
}

void Quorvel::Game::EntityManager::RemoveEntities(const std::string& entityType)
{
	// Matches are always queued first, so this also works from inside a walk; they are removed at
	// once only when no walk is running.
	for (Entity* entity : mAllEntities)
	{
		if (true == entityType.empty() || true == entity->IsEntityOfType(entityType))
		{
			mPendingRemovals.insert(entity);
		}
	}

	if (true == mIsSafeToRemove)
	{
		FlushPendingRemovals();
	}
}

void Quorvel::Game::EntityManager::ClearEntities(void)
{
	RemoveEntities(std::string());
}

void Quorvel::Game::EntityManager::RemoveEntityNow(Entity* entity)
{
	// Only entities of this manager: a stray pointer (already removed, or another manager's) changes nothing.
	EntityList::iterator found = std::find(mAllEntities.begin(), mAllEntities.end(), entity);
	if (mAllEntities.end() == found)
	{
		return;
	}

	// Unhooked from the graphics and the index before OnRemove, so the entity is no longer drawn
	// or found by type while it is told.
	RemoveGraphic(entity);
	mAllEntities.erase(found);
	for (const std::string& entityType : entity->GetEntityTypes())
	{
		// operator[] can leave an empty list under a name; GetEntitiesByType then returns an empty
		// list for it as well.
		mTypeIndex[entityType].remove(entity);
	}

	entity->OnRemove();
	// Cleared after OnRemove, so the entity still sees its manager during the call, and it can
	// then be added to a manager again.
	entity->mEntityManager = nullptr;

	EntityList::iterator managed = std::find(mManagedEntities.begin(), mManagedEntities.end(), entity);
	if (mManagedEntities.end() != managed)
	{
		mManagedEntities.erase(managed);
		// Deleted last, once nothing in the manager refers to it.
		delete entity;
	}
}

void Quorvel::Game::EntityManager::FlushPendingRemovals(void)
{
	// Taken out first: an entity's OnRemove may ask for more removals.
	while (false == mPendingRemovals.empty())
	{
		// The set orders by pointer value, so queued entities are removed in address order, not in
		// the order they were queued.
		Entity* entity = *mPendingRemovals.begin();
		mPendingRemovals.erase(mPendingRemovals.begin());
		RemoveEntityNow(entity);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Game::EntityManager::EntityList Quorvel::Game::EntityManager::GetAllEntities(void) const
{
	// A copy, so callers can remove entities while walking the result.
	return mAllEntities;
}

Quorvel::Game::EntityManager::EntityList Quorvel::Game::EntityManager::GetEntitiesByType(const std::string& entityType) const
{
	std::map<std::string, EntityList>::const_iterator found = mTypeIndex.find(entityType);
	return (mTypeIndex.end() == found) ? EntityList() : found->second;
}

template<typename Predicate> Quorvel::Game::EntityManager::EntityList Quorvel::Game::EntityManager::CollectEntities(
	const std::string& entityType, bool onlyCollidable, Predicate isMatch) const
{
	EntityList found;
	for (Entity* entity : mAllEntities)
	{
		// An empty type name skips the type check, so every entity is considered.
		if (false == entityType.empty() && false == entity->IsEntityOfType(entityType))
		{
			continue;
		}
		if (true == onlyCollidable && false == entity->IsCollidable())
		{
			continue;
		}
		if (true == isMatch(*entity))
		{
			found.push_back(entity);
		}
	}
	return found;
}

Quorvel::Game::EntityManager::EntityList Quorvel::Game::EntityManager::GetEntitiesAt(const Quorvel::Math::Vector2& point,
	const std::string& entityType, bool onlyCollidable) const
{
	// The collidable flag is applied before the point test, which itself ignores that flag.
	return CollectEntities(entityType, onlyCollidable, [&point](const Entity& entity) { return entity.IsPointInside(point); });
}

Quorvel::Game::EntityManager::EntityList Quorvel::Game::EntityManager::GetEntitiesWithin(const Quorvel::Math::Vector2& center,
	float radius, const std::string& entityType, bool onlyCollidable) const
{
	return CollectEntities(entityType, onlyCollidable, [&center, radius](const Entity& entity) {
		return entity.CheckCollisionWith(center, radius);
	});
}

Quorvel::Game::EntityManager::EntityList Quorvel::Game::EntityManager::GetEntitiesWithin(const Quorvel::Math::Vector2& center,
	float width, float height, const std::string& entityType, bool onlyCollidable) const
{
	return CollectEntities(entityType, onlyCollidable, [&center, width, height](const Entity& entity) {
		return entity.CheckCollisionWith(center, width, height);
	});
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::EntityManager::ReindexEntity(Entity& entity, const std::list<std::string>& oldEntityTypes)
{
	for (const std::string& entityType : oldEntityTypes)
	{
		mTypeIndex[entityType].remove(&entity);
	}
	for (const std::string& entityType : entity.GetEntityTypes())
	{
		mTypeIndex[entityType].push_back(&entity);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::EntityManager::Simulate(void)
{
	OnSimulate();
}

void Quorvel::Game::EntityManager::OnSimulate(void)
{
	// From here until the flush, RemoveEntity only queues, so the lists below are not changed
	// while they are walked.
	mIsSafeToRemove = false;

	for (Entity* entity : mAllEntities)
	{
		entity->Simulate();
	}

	// Each unordered pair is tested once because the inner walk starts after the outer entity: for
	// collidable A, B and C the pairs are AB, AC and BC.
	for (EntityList::iterator first = mAllEntities.begin(); first != mAllEntities.end(); ++first)
	{
		Entity& entity = **first;
		if (false == entity.IsCollidable())
		{
			continue;
		}

		EntityList::iterator second = first;
		for (++second; second != mAllEntities.end(); ++second)
		{
			Entity& other = **second;
			if (false == other.IsCollidable())
			{
				continue;
			}

			qv_error_if(&entity == &other, "qvInternalError: Should never do collision against the same entity.");
			// An entity queued for removal during this step is still in the list, so it can still
			// be reported as colliding.
			if (true == entity.CheckCollisionWith(other))
			{
				// Both sides are told about every hit, in this order.
				entity.OnCollide(other);
				other.OnCollide(entity);
			}
		}
	}

	mIsSafeToRemove = true;
	FlushPendingRemovals();
}

void Quorvel::Game::EntityManager::OnUpdate(const float deltaTime)
{
	mIsSafeToRemove = false;
	// Child updates run with removal deferred, for the same reason as the simulate walk.
	GraphicList::OnUpdate(deltaTime);
	mIsSafeToRemove = true;
	FlushPendingRemovals();
}
