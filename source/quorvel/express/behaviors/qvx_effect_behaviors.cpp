/*
 * Entity behaviors for effects. The shake, animation and sound behaviors each perform their action
 * once, on whichever of the resume or simulate hooks comes first, and then pop themselves off the
 * entity. The fade behavior steps a game timer every simulation step, blends the graphic's color
 * from its start toward the target by the elapsed fraction and pops itself once the timer runs
 * out. Each keeps references to the entity and to the graphic or sprite it acts on, so those must
 * outlive the behavior.
 */
#include "quorvel/express/behaviors/qvx_effect_behaviors.h"

#include "quorvel/audio/qv_audio_manager.h"

QuorvelExpress::Behaviors::ShakeScreenBehavior::ShakeScreenBehavior(Quorvel::Game::Entity& entity,
	const Quorvel::Graphics::Camera::IntensityLevel& level, float duration) :
	EntityBehaviorInterface(entity),
	mLevel(level),
	mDuration(duration)
{
}

QuorvelExpress::Behaviors::ShakeScreenBehavior::~ShakeScreenBehavior(void)
{
}

void QuorvelExpress::Behaviors::ShakeScreenBehavior::OnResume(void)
{
	// Both hooks lead to the same one-shot action.
	Shake();
}

void QuorvelExpress::Behaviors::ShakeScreenBehavior::OnSimulate(void)
{
	Shake();
}

void QuorvelExpress::Behaviors::ShakeScreenBehavior::Shake(void)
{
	Quorvel::Graphics::GetActiveCamera().Shake(mLevel, mDuration);
	// Popping comes last, so no member is read after the behavior leaves the entity.
	mEntity.PopBehavior();
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::PlayAnimationBehavior::PlayAnimationBehavior(Quorvel::Game::Entity& entity,
	Quorvel::Graphics::AnimatedSprite& sprite, const std::string& sequenceName, bool isLooping, bool isForward) :
	EntityBehaviorInterface(entity),
	mSequenceName(sequenceName),
	mSprite(sprite),
	mIsLooping(isLooping),
	mIsForward(isForward)
{
}

QuorvelExpress::Behaviors::PlayAnimationBehavior::~PlayAnimationBehavior(void)
{
}

void QuorvelExpress::Behaviors::PlayAnimationBehavior::OnResume(void)
{
	Play();
}

void QuorvelExpress::Behaviors::PlayAnimationBehavior::OnSimulate(void)
{
	Play();
}

void QuorvelExpress::Behaviors::PlayAnimationBehavior::Play(void)
{
	// Always uses the sprite class's default time per frame.
	mSprite.PlayAnimation(mSequenceName, mIsLooping, mIsForward, Quorvel::Graphics::AnimatedSprite::GetDefaultTimePerFrame());
	// Popped at once, so the animation is started a single time while it goes on playing.
	mEntity.PopBehavior();
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::PlaySoundBehavior::PlaySoundBehavior(Quorvel::Game::Entity& entity, const std::string& eventTable,
	const std::string& eventName) :
	EntityBehaviorInterface(entity),
	mEventTable(eventTable),
	mEventName(eventName)
{
}

QuorvelExpress::Behaviors::PlaySoundBehavior::~PlaySoundBehavior(void)
{
}

void QuorvelExpress::Behaviors::PlaySoundBehavior::OnResume(void)
{
	Play();
}

void QuorvelExpress::Behaviors::PlaySoundBehavior::OnSimulate(void)
{
	Play();
}

void QuorvelExpress::Behaviors::PlaySoundBehavior::Play(void)
{
	//Dropping the controller leaves the sound playing to its end.
	Quorvel::Audio::theAudioManager.PlayEvent(mEventTable, mEventName);
	// Popped right after starting the event, which therefore starts once.
	mEntity.PopBehavior();
}

//--------------------------------------------------------------------------------------------------------------------//

QuorvelExpress::Behaviors::FadeColorBehavior::FadeColorBehavior(Quorvel::Game::Entity& entity, Quorvel::Graphics::Graphic& graphic,
	const Quorvel::Graphics::Color& targetColor, const Quorvel::Game::GameTimer& duration) :
	EntityBehaviorInterface(entity),
	mTargetColor(targetColor),
	mStartColor(graphic.GetColor()),
	mTotal(duration),
	mRemaining(duration),
	mGraphic(graphic)
{
}

QuorvelExpress::Behaviors::FadeColorBehavior::~FadeColorBehavior(void)
{
}

void QuorvelExpress::Behaviors::FadeColorBehavior::OnResume(void)
{
	// Taking the current color again means a resumed fade blends on from where the graphic now is
	// instead of jumping back.
	mStartColor = mGraphic.GetColor();
}

void QuorvelExpress::Behaviors::FadeColorBehavior::OnSimulate(void)
{
	//A zero duration ends here on the first step, before any division by the zero total.
	if (true == mRemaining.DecrementStep())
	{
		// The exact target is set at the end, so no rounding of the blend stays on the graphic.
		mGraphic.SetColor(mTargetColor);
		mEntity.PopBehavior();
		return;
	}

	// The fraction left: with a total of 2 seconds and 0.5 left it is 0.25, so the color sits 75%
	// of the way to the target.
	const float remaining = mRemaining.GetPercentageOf(mTotal);
	mGraphic.SetColor(Quorvel::Graphics::Color::Lerp(mStartColor, mTargetColor, 1.0f - remaining));
}
