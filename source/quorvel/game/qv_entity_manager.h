#ifndef Quorvel_EntityManager_h
#define Quorvel_EntityManager_h

#include "quorvel/graphics/qv_graphic_list.h"
#include "quorvel/math/qv_vector.h"

#include <list>
#include <map>
#include <set>
#include <string>

namespace Quorvel
{
	namespace Game
	{

		class Entity;

		// Holds the entities of one scene or layer: draws and updates them as its children, steps them once per
		// fixed step, tells both entities of each colliding pair, and lists them by type name. Entities removed
		// while the manager walks its lists stay in place until the walk ends.
		class EntityManager : public Quorvel::Graphics::GraphicList
		{
		public:
			typedef std::list<Entity*> EntityList;

			EntityManager(void);
			// Entities still held are neither told nor deleted.
			virtual ~EntityManager(void);

			// The manager owns the entity and deletes it on removal.
			void AddEntity(Entity* entity);
			// The caller keeps owning the entity, which must outlive its membership.
			void AddEntity(Entity& entity);

			void RemoveEntity(Entity* entity);
			// Every entity of the type, or every entity for the empty name.
			void RemoveEntities(const std::string& entityType);
			void ClearEntities(void);

			EntityList GetAllEntities(void) const;
			EntityList GetEntitiesByType(const std::string& entityType) const;
			// The empty type name matches every entity.
			EntityList GetEntitiesAt(const Quorvel::Math::Vector2& point, const std::string& entityType, bool onlyCollidable) const;
			EntityList GetEntitiesWithin(const Quorvel::Math::Vector2& center, float radius, const std::string& entityType,
				bool onlyCollidable) const;
			EntityList GetEntitiesWithin(const Quorvel::Math::Vector2& center, float width, float height,
				const std::string& entityType, bool onlyCollidable) const;

			// Once per fixed step.
			void Simulate(void);

			// Moves the entity from the lists of its old type names to those of its current ones.
			void ReindexEntity(Entity& entity, const std::list<std::string>& oldEntityTypes);

		protected:
			virtual void OnUpdate(const float deltaTime) override;
			virtual void OnSimulate(void);

		private:
			void AddEntity(Entity& entity, bool isManaged);
			void RemoveEntityNow(Entity* entity);
			void FlushPendingRemovals(void);

			template<typename Predicate> EntityList CollectEntities(const std::string& entityType, bool onlyCollidable,
				Predicate isMatch) const;

			EntityList mAllEntities;
			EntityList mManagedEntities; //owned.
			std::set<Entity*> mPendingRemovals;
			std::map<std::string, EntityList> mTypeIndex;
			bool mIsSafeToRemove;
		};

	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_EntityManager_h */
