#ifndef Actorium_TweeningBehavior_h
#define Actorium_TweeningBehavior_h

#include "actorium/game_entity.h"
#include "actorium/game_entity_behavior_interface.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/math/qv_interpolation.h"

namespace Actorium
{
	namespace Behaviors
	{

		// An eased value from a start to a target over a time, ticked once per step; the value is the target
		// exactly once the time has run out, and the behaviour then pops itself.
		template<typename Type> class TweeningBehavior : public Actorium::Game::EntityBehaviorInterface
		{
		public:
			TweeningBehavior(Actorium::Game::Entity& entity, const Type& startValue, const Type& targetValue,
				const Quorvel::Game::GameTimer& duration, const Quorvel::Math::InterpolationMode& mode) :
				EntityBehaviorInterface(entity),
				mTargetValue(targetValue),
				mStartValue(startValue),
				mDuration(duration),
				mRemainingTime(duration),
				mMode(mode)
			{
			}

			virtual ~TweeningBehavior(void) {}

			virtual void OnSimulate(void) override
			{
				if (true == mRemainingTime.DecrementStep())
				{
					GetEntity().PopBehavior();
				}
			}

			Type GetCurrentValue(void) const
			{
				if (true == mRemainingTime.IsZero())
				{
					return mTargetValue;
				}
				const float progress = 1.0f - mRemainingTime.GetPercentageOf(mDuration);
				return Quorvel::Math::Interpolate(mStartValue, mTargetValue, progress, mMode);
			}

		protected:
			Type mTargetValue;
			Type mStartValue;
			Quorvel::Game::GameTimer mDuration;
			Quorvel::Game::GameTimer mRemainingTime;
			Quorvel::Math::InterpolationMode mMode;
		};

	} //namespace Behaviors
} //namespace Actorium

#endif /* Actorium_TweeningBehavior_h */
