#ifndef QuorvelExpress_RotateBehaviors_h
#define QuorvelExpress_RotateBehaviors_h

#include "quorvel/express/behaviors/qvx_tweening_behavior.h"

#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_behavior_interface.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/math/qv_interpolation.h"

namespace QuorvelExpress
{
	namespace Behaviors
	{

		// Speeds are degrees per second, applied once per fixed step; angles do not wrap at 360.

		// Turns for ever.
		class RotateBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			RotateBehavior(Quorvel::Game::Entity& entity, float rotationSpeed);
			virtual ~RotateBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			float mRotationSpeed;
		};

		// Turns toward the target at the speed (its sign ignored) and pops there.
		class RotateToBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			RotateToBehavior(Quorvel::Game::Entity& entity, float targetRotation, float rotationSpeed);
			virtual ~RotateToBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			float mTargetRotation;
			float mRotationSpeed;
		};

		// Turns for the duration.
		class RotateForBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			RotateForBehavior(Quorvel::Game::Entity& entity, float rotationSpeed, const Quorvel::Game::GameTimer& duration);
			virtual ~RotateForBehavior(void);

			virtual void OnSimulate(void) override;

		private:
			float mRotationSpeed;
			Quorvel::Game::GameTimer mRemaining;
		};

		// An eased turn from the rotation at construction (or at resumption) to the target.
		class RotateTweenBehavior : public TweeningBehavior<float>
		{
		public:
			RotateTweenBehavior(Quorvel::Game::Entity& entity, float targetRotation, const Quorvel::Game::GameTimer& duration,
				const Quorvel::Math::InterpolationMode& mode);
			virtual ~RotateTweenBehavior(void);

			virtual void OnRemove(void) override;
			virtual void OnResume(void) override;
			virtual void OnSimulate(void) override;
		};

	} //namespace Behaviors
} //namespace QuorvelExpress

#endif /* QuorvelExpress_RotateBehaviors_h */
