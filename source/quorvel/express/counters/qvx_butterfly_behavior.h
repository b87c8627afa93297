#ifndef QuorvelExpress_ButterflyBehavior_h
#define QuorvelExpress_ButterflyBehavior_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_behavior_interface.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/math/qv_vector.h"

namespace QuorvelExpress
{
	namespace Counters
	{
		namespace Unstable
		{

			// Swings its entity around an ellipse of radii 300 by 100 pixels about where the entity stood when the
			// behaviour was added, one fixed step at a time. Never pops itself.
			class ButterflyBehavior : public Quorvel::Game::EntityBehaviorInterface
			{
			public:
				explicit ButterflyBehavior(Quorvel::Game::Entity& entity);
				virtual ~ButterflyBehavior(void);

				virtual void OnAdd(void) override;
				virtual void OnSimulate(void) override;

			private:
				Quorvel::Math::Vector2 mCenter;
				Quorvel::Math::Vector2 mRadii;
				Quorvel::Game::GameTimer mElapsed;
			};

		} //namespace Unstable
	} //namespace Counters
} //namespace QuorvelExpress

#endif /* QuorvelExpress_ButterflyBehavior_h */
