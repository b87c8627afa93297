#ifndef QuorvelExpress_ScaleBehaviors_h
#define QuorvelExpress_ScaleBehaviors_h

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

		// Moves the scale straight toward the target at the speed (scale units per second) and pops there; popped
		// early it leaves the scale where it is.
		class ScaleToBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			ScaleToBehavior(Quorvel::Game::Entity& entity, float targetScale, float scaleSpeed);
			ScaleToBehavior(Quorvel::Game::Entity& entity, const Quorvel::Math::Vector2& targetScale, float scaleSpeed);
			virtual ~ScaleToBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			Quorvel::Math::Vector2 mTargetScale;
			float mScaleSpeed;
		};

		// An eased change of both scale axes from the scale at construction (or at resumption) to the target.
		class ScaleTweenBehavior : public TweeningBehavior<Quorvel::Math::Vector2>
		{
		public:
			ScaleTweenBehavior(Quorvel::Game::Entity& entity, float targetScale, const Quorvel::Game::GameTimer& duration,
				const Quorvel::Math::InterpolationMode& mode);
			ScaleTweenBehavior(Quorvel::Game::Entity& entity, const Quorvel::Math::Vector2& targetScale,
				const Quorvel::Game::GameTimer& duration, const Quorvel::Math::InterpolationMode& mode);
			virtual ~ScaleTweenBehavior(void);

			virtual void OnRemove(void) override;
			virtual void OnResume(void) override;
			virtual void OnSimulate(void) override;
		};

	} //namespace Behaviors
} //namespace QuorvelExpress

#endif /* QuorvelExpress_ScaleBehaviors_h */
