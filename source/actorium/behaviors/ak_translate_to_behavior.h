#ifndef Actorium_TranslateToBehavior_h
#define Actorium_TranslateToBehavior_h

#include "actorium/game_entity_behavior_interface.h"
#include "quorvel/math/qv_vector.h"

namespace Actorium
{
	namespace Behaviors
	{

		// Moves the entity straight towards a point at a speed (units per second) and lands on it exactly.
		class TranslateToBehavior : public Actorium::Game::EntityBehaviorInterface
		{
		public:
			// A speed below 0.1 is reported.
			TranslateToBehavior(Actorium::Game::Entity& entity, const Quorvel::Math::Vector3& targetPosition, float movementSpeed);
			virtual ~TranslateToBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			Quorvel::Math::Vector3 mTargetPosition;
			float mMovementSpeed;
		};

	} //namespace Behaviors
} //namespace Actorium

#endif /* Actorium_TranslateToBehavior_h */
