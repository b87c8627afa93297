#ifndef Quorvel_Entity_h
#define Quorvel_Entity_h

#include "quorvel/game/qv_entity_behavior_interface.h"
#include "quorvel/graphics/qv_graphic_list.h"
#include "quorvel/math/qv_vector.h"
#include "quorvel/math/unstable/qvu_bounding_volume.h"

#include <deque>
#include <list>
#include <string>
#include <vector>

namespace Quorvel
{
	namespace Game
	{

		class EntityManager;

		// The 2D game object: draws its child graphics, runs the top behaviour of its stack, collides through its
		// bounding volumes and is found by its manager through its type names.
		class Entity : public Quorvel::Graphics::GraphicList
		{
		public:
			explicit Entity(const std::string& entityType);
			virtual ~Entity(void) = 0;

			EntityManager* GetEntityManager(void) const { return mEntityManager; }

			// Once per fixed step, from the manager; OnSimulate runs only while the entity is active.
			void Simulate(void);

			// The entity takes ownership of the behaviour.
			void PushBehavior(EntityBehaviorInterface* behavior);
			// Popped behaviours are deleted after the next simulate step, never during the call that popped them.
			void PopBehavior(void);
			// Pops only when the behaviour is on top.
			void PopBehavior(EntityBehaviorInterface* behavior);
			void ClearBehaviors(void);
			EntityBehaviorInterface* GetActiveBehavior(void);
			const EntityBehaviorInterface* GetActiveBehavior(void) const;

			// Adding a volume makes the entity collidable.
			void AddBoundingCircle(const Quorvel::Math::Vector2& offset, const float radius);
			void AddBoundingBox(const Quorvel::Math::Vector2& offset, const float width, const float height);
			void ClearBoundingVolumes(void);
			bool HasBoundingVolume(void) const;

			bool IsCollidable(void) const { return mIsCollidable; }
			void SetCollidable(bool isCollidable) { mIsCollidable = isCollidable; }

			// Ignores the collidable flag.
			bool IsPointInside(const Quorvel::Math::Vector2& point) const;
			// Without volumes, true when the area contains the entity's position.
			bool CheckCollisionWith(const Quorvel::Math::Vector2& center, const float radius) const;
			bool CheckCollisionWith(const Quorvel::Math::Vector2& center, const float width, const float height) const;
			// False unless both entities are collidable.
			bool CheckCollisionWith(const Entity& other) const;

			const std::string& GetEntityType(void) const;
			const std::list<std::string>& GetEntityTypes(void) const { return mEntityTypes; }
			bool IsEntityOfType(const std::string& entityType) const;
			void AddEntityType(const std::string& entityType);
			void RemoveEntityType(const std::string& entityType);

			// Draws the volumes (red when collidable, green when not) at their offsets: call it inside the
			// entity's own transform to see them on the entity.
			virtual void OnDebugRender(void);

		protected:
			virtual void OnUpdate(const float deltaTime) override;
			virtual void OnRender(void) override;

			virtual void OnSimulate(void);
			virtual void OnCollide(Entity& other);
			virtual void OnAdd(void);
			virtual void OnRemove(void);

		private:
			friend class EntityManager;
			// Pushes the entity out of solid tiles through its bounding volumes.
			friend class TileSystem;

			struct BoundingVolumeRecord
			{
				Quorvel::Math::Unstable::BoundingVolume mVolume;
				Quorvel::Math::Vector2 mOffset;
			};

			bool CheckCollisionWith(const Quorvel::Math::Unstable::BoundingVolume& volume, const Quorvel::Math::Vector2& center) const;
			void DeletePoppedBehaviors(void);

			std::deque<EntityBehaviorInterface*> mBehaviorStack; //owned; the top is at the back.
			std::list<EntityBehaviorInterface*> mPoppedBehaviors; //owned, waiting for deletion.
			std::vector<BoundingVolumeRecord> mBoundingVolumes;
			std::list<std::string> mEntityTypes;
			EntityManager* mEntityManager; //not owned: the manager that holds this entity, or null.
			bool mIsCollidable;
		};

	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_Entity_h */
