#ifndef Actorium_GameEntityBehaviorInterface_h
#define Actorium_GameEntityBehaviorInterface_h

#include "quorvel/core/qv_noncopyable.h"

namespace Actorium
{
	namespace Game
	{

		class Entity;

		// One layer of an entity's behaviour stack; only the top layer is simulated, updated, rendered and told
		// of collisions. The entity owns the behaviours pushed on it.
		class EntityBehaviorInterface : public Quorvel::Core::Noncopyable
		{
		public:
			explicit EntityBehaviorInterface(Entity& entity) :
				mEntity(entity) {}
			virtual ~EntityBehaviorInterface(void) = 0;

			virtual void OnAdd(void) {}
			virtual void OnRemove(void) {}
			// Another behaviour was pushed on top of this one.
			virtual void OnPause(void) {}
			// The behaviour above this one was popped.
			virtual void OnResume(void) {}
			virtual void OnSimulate(void) {}
			virtual void OnUpdate(float deltaTime) {}
			virtual void OnRender(void) {}
			virtual void OnCollide(Entity& other) {}

		protected:
			Entity& GetEntity(void) { return mEntity; }

		private:
			Entity& mEntity;
		};

		inline EntityBehaviorInterface::~EntityBehaviorInterface(void) {}

	} //namespace Game
} //namespace Actorium

#endif /* Actorium_GameEntityBehaviorInterface_h */
