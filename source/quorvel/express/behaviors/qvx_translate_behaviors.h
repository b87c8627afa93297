#ifndef QuorvelExpress_TranslateBehaviors_h
#define QuorvelExpress_TranslateBehaviors_h

#include "quorvel/express/behaviors/qvx_tweening_behavior.h"

#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_behavior_interface.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/math/qv_interpolation.h"
#include "quorvel/math/qv_vector.h"

namespace QuorvelExpress
{
	namespace Behaviors
	{

		namespace Implementation
		{
			// One step of a straight move of the value toward the target at the speed (units per second): true
			// when the step reaches it, and the value is then the target exactly.
			bool StepToward(Quorvel::Math::Vector2& value, const Quorvel::Math::Vector2& target, float speed);
		}

		// Moves for ever at the velocity (pixels per second).
		class TranslateBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			TranslateBehavior(Quorvel::Game::Entity& entity, const Quorvel::Math::Vector2& velocity);
			virtual ~TranslateBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			Quorvel::Math::Vector2 mVelocity;
		};

		// Moves straight toward the target at the speed and pops there; popped early, or cleared, it puts the
		// entity at the target.
		class TranslateToBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			TranslateToBehavior(Quorvel::Game::Entity& entity, const Quorvel::Math::Vector2& targetPosition, float speed);
			virtual ~TranslateToBehavior(void);

			virtual void OnRemove(void) override;
			virtual void OnSimulate(void) override;

		private:
			Quorvel::Math::Vector2 mTargetPosition;
			float mSpeed;
		};

		// Moves at the velocity for the duration.
		class TranslateForBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			TranslateForBehavior(Quorvel::Game::Entity& entity, const Quorvel::Math::Vector2& velocity,
				const Quorvel::Game::GameTimer& duration);
			virtual ~TranslateForBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			Quorvel::Math::Vector2 mVelocity;
			Quorvel::Game::GameTimer mRemaining;
		};

		// An eased move from the position at construction (or at resumption) to the target.
		class TranslateTweenBehavior : public TweeningBehavior<Quorvel::Math::Vector2>
		{
		public:
			TranslateTweenBehavior(Quorvel::Game::Entity& entity, const Quorvel::Math::Vector2& targetPosition,
				const Quorvel::Game::GameTimer& duration, const Quorvel::Math::InterpolationMode& mode);
			virtual ~TranslateTweenBehavior(void);

			virtual void OnRemove(void) override;
			virtual void OnResume(void) override;
			virtual void OnSimulate(void) override;
		};

	} //namespace Behaviors
} //namespace QuorvelExpress

#endif /* QuorvelExpress_TranslateBehaviors_h */
