#ifndef Actorium_GameEntityManager_h
#define Actorium_GameEntityManager_h

#include "actorium/game_bounding_volumes.h"
#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/math/qv_vector.h"

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Actorium
{
	namespace Game
	{

		class Entity;

		// Given as a type name, selects every entity.
		extern const std::string AnyEntityType;

		// Holds and runs the 3D entities of one scene: a fixed-step simulate pass with a pairwise volume collision
		// pass, a per-frame update pass and a render pass. Removals asked for while the simulate or update pass
		// runs wait until that pass ends, so the entity keeps taking part until then.
		class EntityManager : public Quorvel::Core::Noncopyable
		{
		public:
			typedef std::list<Entity*> EntityList;

			EntityManager(void);
			// Owned entities still held are deleted without their OnRemove; the others are let go.
			virtual ~EntityManager(void);

			void Simulate(void);
			void Update(float deltaTime);
			void Render(void);

			// The manager owns the entity and deletes it on removal.
			void AddEntity(Entity* entity);
			// The caller keeps owning the entity, which must outlive its membership.
			void AddEntity(Entity& entity);

			void RemoveEntity(Entity* entity);
			void RemoveEntities(const std::string& entityType);
			void ClearEntities(void);

			EntityList GetAllEntities(void) const { return mEntities; }
			EntityList GetEntitiesByType(const std::string& entityType) const;
			// Per-step lookups that copy no list: how many entities carry the type, and the first of them (null when
			// there is none).
			size_t CountEntitiesByType(const std::string& entityType) const;
			Entity* GetFirstEntityByType(const std::string& entityType) const;
			EntityList GetEntitiesAt(const Quorvel::Math::Vector3& point, const std::string& entityType,
				bool onlyCollidable) const;
			// The volume is in world space.
			EntityList GetEntitiesWithin(const BoundingVolume& volume, const std::string& entityType,
				bool onlyCollidable) const;
			EntityList GetEntitiesWithin(const Quorvel::Math::Vector3& center, float radius, const std::string& entityType,
				bool onlyCollidable) const;
			EntityList GetEntitiesWithin(const Quorvel::Math::Vector3& center, float width, float height, float depth,
				const std::string& entityType, bool onlyCollidable) const;

			// Moves the entity from the lists of its old type names to the end of those of its current ones.
			void UpdateEntityTypes(Entity& entity, const std::list<std::string>& oldTypes);

		protected:
			virtual void OnSimulate(void);
			virtual void OnUpdate(float deltaTime);
			virtual void OnRender(void);

		private:
			void AddEntity(Entity* entity, bool isOwned);
			void RemoveEntityNow(Entity* entity);
			void FlushPendingRemovals(void);
			const EntityList* GetCandidates(const std::string& entityType) const;

			EntityList mEntities;
			EntityList mOwnedEntities;
			std::set<Entity*> mPendingRemovals;
			std::map<std::string, EntityList> mEntitiesByType;
			// The sets that running flushes walk; an entity removed meanwhile leaves them so no walk reaches it again.
			std::vector<std::set<Entity*>*> mFlushingSets;
			bool mIsModificationAllowed;
		};

	} //namespace Game
} //namespace Actorium

#endif /* Actorium_GameEntityManager_h */
