#ifndef Actorium_GameEntity_h
#define Actorium_GameEntity_h

#include "actorium/game_bounding_volumes.h"
#include "actorium/game_entity_behavior_interface.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <deque>
#include <list>
#include <string>
#include <vector>

namespace Actorium
{
	namespace Game
	{

		class EntityManager;

		// The 3D game object: a transform, type names by which its manager finds it, a behaviour stack whose top
		// runs before the entity's own hooks, and axis-aligned volumes that follow only the translation.
		class Entity
		{
		public:
			explicit Entity(const std::string& entityType);
			// Behaviours still held are deleted with the entity.
			virtual ~Entity(void);

			Entity(const Entity&) = delete;
			Entity& operator=(const Entity&) = delete;

			virtual void SetTransform(const Quorvel::Math::Matrix4& transform);
			Quorvel::Math::Matrix4& GetTransform(void) { return mTransform; }
			const Quorvel::Math::Matrix4& GetTransform(void) const { return mTransform; }

			bool IsEntityOfType(const std::string& entityType) const;
			// Duplicates are kept; a managed entity's by-type lists follow.
			void AddEntityType(const std::string& entityType);
			void RemoveEntityType(const std::string& entityType);
			const std::list<std::string>& GetEntityTypes(void) const { return mEntityTypes; }
			EntityManager* GetEntityManager(void) const { return mEntityManager; }

			bool IsCollidable(void) const { return mIsCollidable; }
			void SetCollidable(bool isCollidable) { mIsCollidable = isCollidable; }
			bool IsActive(void) const { return mIsActive; }
			// The hook runs before the flag changes, so it sees the old state.
			void SetActive(bool isActive);
			bool IsVisible(void) const { return mIsVisible; }
			void SetVisible(bool isVisible) { mIsVisible = isVisible; }

			// The entity takes ownership of the behaviour.
			void PushBehavior(EntityBehaviorInterface* behavior);
			// A popped behaviour lives until the end of the entity's next simulate, update or collision.
			void PopBehavior(void);
			// Pops only when the behaviour is the top.
			void PopBehavior(EntityBehaviorInterface* behavior);
			void PopAllBehaviors(void);
			EntityBehaviorInterface* GetActiveBehavior(void) const;

			// Non-virtual drivers, called by the manager.
			void Simulate(void);
			void Update(float deltaTime);
			void Render(void);

			// Both make the entity collidable; center is an offset from the entity's translation.
			void AddBoundingSphere(const Quorvel::Math::Vector3& center, float radius);
			void AddBoundingBox(const Quorvel::Math::Vector3& center, float width, float height, float depth);
			bool HasBoundingVolumes(void) const { return false == mBoundingVolumes.empty(); }
			void ClearBoundingVolumes(void) { mBoundingVolumes.clear(); }

			// Every test fails for an entity that is not collidable.
			bool ContainsPoint(const Quorvel::Math::Vector3& point) const;
			// The volume is in world space.
			bool CheckCollisionWith(const BoundingVolume& volume) const;
			bool CheckCollisionWith(const Quorvel::Math::Vector3& center, float radius) const;
			bool CheckCollisionWith(const Quorvel::Math::Vector3& center, float width, float height, float depth) const;
			// False unless both entities are collidable.
			bool CheckCollisionWith(const Entity& other) const;

			virtual void OnSimulate(void) {}
			virtual void OnUpdate(float deltaTime) {}
			virtual void OnRender(void) {}
			// Forwards to the top behaviour; an override that skips this keeps the collision from the behaviours.
			virtual void OnCollide(Entity& other);
			virtual void OnAdd(void) {}
			virtual void OnRemove(void) {}
			virtual void OnDeactivate(void) {}
			virtual void OnActivate(void) {}

		private:
			friend class EntityManager;

			void PopTopBehavior(void);
			void DeletePoppedBehaviors(void);
			BoundingVolume ToWorldSpace(const BoundingVolume& volume) const;

			std::deque<EntityBehaviorInterface*> mBehaviorStack; //owned; the top is at the back.
			std::list<EntityBehaviorInterface*> mPoppedBehaviors; //owned, waiting for deletion.
			std::vector<BoundingVolume> mBoundingVolumes;
			std::list<std::string> mEntityTypes;
			Quorvel::Math::Matrix4 mTransform;
			EntityManager* mEntityManager; //not owned: the manager holding this entity, or null.
			bool mIsCollidable;
			bool mIsActive;
			bool mIsVisible;
		};

	} //namespace Game
} //namespace Actorium

#endif /* Actorium_GameEntity_h */
