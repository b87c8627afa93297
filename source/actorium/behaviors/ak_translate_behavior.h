#ifndef Actorium_TranslateBehavior_h
#define Actorium_TranslateBehavior_h

#include "actorium/game_entity_behavior_interface.h"
#include "quorvel/math/qv_vector.h"

namespace Actorium
{
	namespace Behaviors
	{

		// Moves the entity at a constant velocity (units per second) for as long as it is the top; never ends.
		class TranslateBehavior : public Actorium::Game::EntityBehaviorInterface
		{
		public:
			TranslateBehavior(Actorium::Game::Entity& entity, const Quorvel::Math::Vector3& velocity);
			virtual ~TranslateBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			Quorvel::Math::Vector3 mVelocity;
		};

		// One step of movement at the velocity, through the entity's SetTransform.
		void TranslateEntityOneStep(Actorium::Game::Entity& entity, const Quorvel::Math::Vector3& velocity);

	} //namespace Behaviors
} //namespace Actorium

#endif /* Actorium_TranslateBehavior_h */
