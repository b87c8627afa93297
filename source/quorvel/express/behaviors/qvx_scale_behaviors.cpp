/*
 * Scale behaviours for an entity's behaviour stack. ScaleToBehavior moves both axes together along
 * a straight line using StepToward from the translate behaviours. ScaleTweenBehavior eases the
 * scale through TweeningBehavior and snaps it to the target when removed.
 */
#include "quorvel/express/behaviors/qvx_scale_behaviors.h"
#include "quorvel/express/behaviors/qvx_translate_behaviors.h"

#include "quorvel/core/qv_error.h"

// A single value becomes a uniform target, so 2 gives (2, 2).
QuorvelExpress::Behaviors::ScaleToBehavior::ScaleToBehavior(Quorvel::Game::Entity& entity, float targetScale, float scaleSpeed) :
	ScaleToBehavior(entity, Quorvel::Math::Vector2(targetScale, targetScale), scaleSpeed)
{
}

QuorvelExpress::Behaviors::ScaleToBehavior::ScaleToBehavior(Quorvel::Game::Entity& entity, const Quorvel::Math::Vector2& targetScale,
	float scaleSpeed) :
	EntityBehaviorInterface(entity),
	mTargetScale(targetScale),
	mScaleSpeed(scaleSpeed)
{
	// A zero or negative speed would give StepToward no positive step, so a target away from the
	// current scale would never be reached.
	qv_error_if(scaleSpeed < 0.001f, "qvExternalError: Invalid value for parameter scaleSpeed, expected >= 0.001");
}

QuorvelExpress::Behaviors::ScaleToBehavior::~ScaleToBehavior(void)
{
}

void QuorvelExpress::Behaviors::ScaleToBehavior::OnSimulate(void)
{
	Quorvel::Math::Vector2 scale = mEntity.GetScale();
	// The speed is measured along the line between the two scales, so from (1, 1) to (2, 2) at
	// speed 1 each axis gains about 0.707 per second.
	if (true == Implementation::StepToward(scale, mTargetScale, mScaleSpeed))
	{
		mEntity.SetScale(scale);
		mEntity.PopBehavior();
		return;
	}
	mEntity.SetScale(scale);
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::ScaleTweenBehavior::ScaleTweenBehavior(Quorvel::Game::Entity& entity, float targetScale,
	const Quorvel::Game::GameTimer& duration, const Quorvel::Math::InterpolationMode& mode) :
	TweeningBehavior<Quorvel::Math::Vector2>(entity, Quorvel::Math::Vector2(targetScale, targetScale), entity.GetScale(), duration, mode)
{
}

QuorvelExpress::Behaviors::ScaleTweenBehavior::ScaleTweenBehavior(Quorvel::Game::Entity& entity,
	const Quorvel::Math::Vector2& targetScale, const Quorvel::Game::GameTimer& duration, const Quorvel::Math::InterpolationMode& mode) :
	TweeningBehavior<Quorvel::Math::Vector2>(entity, targetScale, entity.GetScale(), duration, mode)
{
}

QuorvelExpress::Behaviors::ScaleTweenBehavior::~ScaleTweenBehavior(void)
{
}

void QuorvelExpress::Behaviors::ScaleTweenBehavior::OnRemove(void)
{
	TweeningBehavior<Quorvel::Math::Vector2>::OnRemove();
	// Zeroing the time left first makes ApplyTween return the target.
	mEntity.SetScale(ApplyTween());
}

void QuorvelExpress::Behaviors::ScaleTweenBehavior::OnResume(void)
{
	// The time left is kept, and only the start is taken from the current scale.
	mStartValue = mEntity.GetScale();
}

void QuorvelExpress::Behaviors::ScaleTweenBehavior::OnSimulate(void)
{
	if (true == mRemainingDuration.DecrementStep())
	{
		mEntity.PopBehavior();
	}
	mEntity.SetScale(ApplyTween());
}
