#ifndef Quorvel_EntityBehaviorInterface_h
#define Quorvel_EntityBehaviorInterface_h

#include "quorvel/core/qv_noncopyable.h"

namespace Quorvel
{
	namespace Game
	{

		class Entity;

		// A small object pushed onto an entity to drive it. Only the behaviour on top of the entity's stack runs;
		// the ones below are paused until it is popped. A behaviour that finishes pops itself; it is deleted after
		// the next simulate step of its entity.
		class EntityBehaviorInterface : public Quorvel::Core::Noncopyable
		{
		public:
			explicit EntityBehaviorInterface(Entity& entity) :
				mEntity(entity) {}
			virtual ~EntityBehaviorInterface(void) {}

			virtual void OnAdd(void) {}
			virtual void OnRemove(void) {}
			virtual void OnPause(void) {}
			virtual void OnResume(void) {}
			virtual void OnSimulate(void) {}
			virtual void OnUpdate(const float deltaTime) {}
			virtual void OnRender(void) {}
			virtual void OnCollide(Entity& other) {}

		protected:
			Entity& mEntity; //the entity this behaviour drives; it owns the behaviour.
		};

	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_EntityBehaviorInterface_h */
