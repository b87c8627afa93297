/*
 * Movement behaviours, plus StepToward, the shared straight-line step that the scale behaviours
 * also use. TranslateBehavior and TranslateForBehavior add velocity times the step time.
 * TranslateToBehavior walks toward a point through StepToward and pins the entity to it on
 * removal. TranslateTweenBehavior eases the position through TweeningBehavior.
 */
#include "quorvel/express/behaviors/qvx_translate_behaviors.h"

#include "quorvel/core/qv_error.h"

bool QuorvelExpress::Behaviors::Implementation::StepToward(Quorvel::Math::Vector2& value, const Quorvel::Math::Vector2& target,
	float speed)
{
	// From (0, 0) to (3, 4) at speed 120 with a 1/60 s step, the step is 2 and the length is 5.
	// The value goes to (1.2, 1.6), then to (2.4, 3.2), and then, with 1 left, to (3, 4),
	// returning true.
	const float step = speed * Quorvel::Game::GameTimer::GetSecondsPerStep();
	Quorvel::Math::Vector2 direction = target - value;
	const float length = direction.Magnitude();
	// Normalising only above a tiny length keeps a value already on the target from dividing by
	// zero. That length is then not above any positive step, so the target is set.
	if (length > 0.00001f)
	{
		direction /= length;
	}

	if (length > step)
	{
		value += direction * step;
		return false;
	}
	value = target;
	return true;
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::TranslateBehavior::TranslateBehavior(Quorvel::Game::Entity& entity, const Quorvel::Math::Vector2& velocity) :
	EntityBehaviorInterface(entity),
	mVelocity(velocity)
{
}

QuorvelExpress::Behaviors::TranslateBehavior::~TranslateBehavior(void)
{
}

void QuorvelExpress::Behaviors::TranslateBehavior::OnSimulate(void)
{
	mEntity.SetPosition(mEntity.GetPosition() + mVelocity * Quorvel::Game::GameTimer::GetSecondsPerStep());
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::TranslateToBehavior::TranslateToBehavior(Quorvel::Game::Entity& entity,
	const Quorvel::Math::Vector2& targetPosition, float speed) :
	EntityBehaviorInterface(entity),
	mTargetPosition(targetPosition),
	mSpeed(speed)
{
	// Speeds below 0.1 are rejected because StepToward needs a positive step to ever arrive.
	qv_error_if(speed < 0.1f, "qvExternalError: Invalid movement speed for TranslateToBehavior. Must be > 0.1");
}

QuorvelExpress::Behaviors::TranslateToBehavior::~TranslateToBehavior(void)
{
}

void QuorvelExpress::Behaviors::TranslateToBehavior::OnRemove(void)
{
	// After a normal arrival the position already equals the target, so this moves the entity only
	// when it is removed before arriving.
	mEntity.SetPosition(mTargetPosition);
}

void QuorvelExpress::Behaviors::TranslateToBehavior::OnSimulate(void)
{
	Quorvel::Math::Vector2 position = mEntity.GetPosition();
	const bool isThere = Implementation::StepToward(position, mTargetPosition, mSpeed);
	// The position is written before the pop, so the arrival step lands exactly on the target.
	mEntity.SetPosition(position);
	if (true == isThere)
	{
		mEntity.PopBehavior();
	}
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::TranslateForBehavior::TranslateForBehavior(Quorvel::Game::Entity& entity,
	const Quorvel::Math::Vector2& velocity, const Quorvel::Game::GameTimer& duration) :
	EntityBehaviorInterface(entity),
	mVelocity(velocity),
	mRemaining(duration)
{
}

QuorvelExpress::Behaviors::TranslateForBehavior::~TranslateForBehavior(void)
{
}

void QuorvelExpress::Behaviors::TranslateForBehavior::OnSimulate(void)
{
	mEntity.SetPosition(mEntity.GetPosition() + mVelocity * Quorvel::Game::GameTimer::GetSecondsPerStep());
	// Movement comes before the check, so a zero duration still moves one step.
	if (true == mRemaining.IsZero() || true == mRemaining.DecrementStep())
	{
		mEntity.PopBehavior();
	}
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::TranslateTweenBehavior::TranslateTweenBehavior(Quorvel::Game::Entity& entity,
	const Quorvel::Math::Vector2& targetPosition, const Quorvel::Game::GameTimer& duration, const Quorvel::Math::InterpolationMode& mode) :
	TweeningBehavior<Quorvel::Math::Vector2>(entity, targetPosition, entity.GetPosition(), duration, mode)
{
}

QuorvelExpress::Behaviors::TranslateTweenBehavior::~TranslateTweenBehavior(void)
{
}

void QuorvelExpress::Behaviors::TranslateTweenBehavior::OnRemove(void)
{
	TweeningBehavior<Quorvel::Math::Vector2>::OnRemove();
	mEntity.SetPosition(ApplyTween());
}

void QuorvelExpress::Behaviors::TranslateTweenBehavior::OnResume(void)
{
	mStartValue = mEntity.GetPosition();
}

void QuorvelExpress::Behaviors::TranslateTweenBehavior::OnSimulate(void)
{
	if (true == mRemainingDuration.DecrementStep())
	{
		mEntity.PopBehavior();
	}
	// This is set after the pop request, so the final step shows the target.
	mEntity.SetPosition(ApplyTween());
}
