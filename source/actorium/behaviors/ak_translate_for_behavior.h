#ifndef Actorium_TranslateForBehavior_h
#define Actorium_TranslateForBehavior_h

#include "actorium/game_entity_behavior_interface.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/math/qv_vector.h"

namespace Actorium
{
	namespace Behaviors
	{

		// Moves the entity at a constant velocity for a time; it always moves at least one step.
		class TranslateForBehavior : public Actorium::Game::EntityBehaviorInterface
		{
		public:
			TranslateForBehavior(Actorium::Game::Entity& entity, const Quorvel::Math::Vector3& velocity,
				const Quorvel::Game::GameTimer& duration);
			virtual ~TranslateForBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			Quorvel::Math::Vector3 mVelocity;
			Quorvel::Game::GameTimer mRemainingTime;
		};

	} //namespace Behaviors
} //namespace Actorium

#endif /* Actorium_TranslateForBehavior_h */
