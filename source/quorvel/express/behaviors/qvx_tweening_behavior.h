#ifndef QuorvelExpress_TweeningBehavior_h
#define QuorvelExpress_TweeningBehavior_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_behavior_interface.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/math/qv_interpolation.h"

namespace QuorvelExpress
{
	namespace Behaviors
	{

		// An eased move of one value from its start to a target over a duration. A tween of d ms runs
		// ceil(d / step) steps and shows the target exactly on the last; popping it early, or clearing the stack,
		// snaps the value to the target.
		template<typename Type> class TweeningBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			TweeningBehavior(Quorvel::Game::Entity& entity, const Type& targetValue, const Type& startValue,
				const Quorvel::Game::GameTimer& duration, const Quorvel::Math::InterpolationMode& mode) :
				EntityBehaviorInterface(entity),
				mTargetValue(targetValue),
				mStartValue(startValue),
				mTotalDuration(duration),
				mRemainingDuration(duration),
				mMode(mode)
			{
			}

			virtual ~TweeningBehavior(void) {}

			virtual void OnRemove(void) override
			{
				mRemainingDuration = Quorvel::Game::GameTimer::Zero();
			}

			virtual void OnSimulate(void) override
			{
				if (true == mRemainingDuration.DecrementStep())
				{
					mEntity.PopBehavior();
				}
			}

		protected:
			// The value for the time left: the target once none is left (never asking the zero total).
			Type ApplyTween(void) const
			{
				if (true == mRemainingDuration.IsZero())
				{
					return mTargetValue;
				}
				const float progress = 1.0f - mRemainingDuration.GetPercentageOf(mTotalDuration);
				return Quorvel::Math::Interpolate(mStartValue, mTargetValue, progress, mMode);
			}

			Type mTargetValue;
			Type mStartValue;
			Quorvel::Game::GameTimer mTotalDuration;
			Quorvel::Game::GameTimer mRemainingDuration;
			Quorvel::Math::InterpolationMode mMode;
		};

	} //namespace Behaviors
} //namespace QuorvelExpress

#endif /* QuorvelExpress_TweeningBehavior_h */
