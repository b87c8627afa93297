#ifndef QuorvelExpress_EffectBehaviors_h
#define QuorvelExpress_EffectBehaviors_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_entity_behavior_interface.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/graphics/qv_animated_sprite.h"
#include "quorvel/graphics/qv_camera.h"
#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"

#include <string>

namespace QuorvelExpress
{
	namespace Behaviors
	{

		// One-shot: shakes the active camera the first moment it runs as the top, then pops itself.
		class ShakeScreenBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			ShakeScreenBehavior(Quorvel::Game::Entity& entity, const Quorvel::Graphics::Camera::IntensityLevel& level,
				float duration);
			virtual ~ShakeScreenBehavior(void);

			virtual void OnResume(void) override;
			virtual void OnSimulate(void) override;

		private:
			void Shake(void);

			Quorvel::Graphics::Camera::IntensityLevel mLevel;
			float mDuration; //seconds; 0 or less takes the level's own.
		};

		// One-shot: starts a sequence of the sprite (which must outlive it) at the default time per frame.
		class PlayAnimationBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			PlayAnimationBehavior(Quorvel::Game::Entity& entity, Quorvel::Graphics::AnimatedSprite& sprite,
				const std::string& sequenceName, bool isLooping, bool isForward);
			virtual ~PlayAnimationBehavior(void);

			virtual void OnResume(void) override;
			virtual void OnSimulate(void) override;

		private:
			void Play(void);

			std::string mSequenceName;
			Quorvel::Graphics::AnimatedSprite& mSprite; //not owned.
			bool mIsLooping;
			bool mIsForward;
		};

		// One-shot: plays an audio event and lets it run to its end.
		class PlaySoundBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			PlaySoundBehavior(Quorvel::Game::Entity& entity, const std::string& eventTable, const std::string& eventName);
			virtual ~PlaySoundBehavior(void);

			virtual void OnResume(void) override;
			virtual void OnSimulate(void) override;

		private:
			void Play(void);

			std::string mEventTable;
			std::string mEventName;
		};

		// Blends the graphic's colour (the graphic must outlive it) to the target over the duration: the first
		// step already shows 1/n of the way, the last sets the target exactly. It starts again from the graphic's
		// colour whenever it is uncovered.
		class FadeColorBehavior : public Quorvel::Game::EntityBehaviorInterface
		{
		public:
			FadeColorBehavior(Quorvel::Game::Entity& entity, Quorvel::Graphics::Graphic& graphic,
				const Quorvel::Graphics::Color& targetColor, const Quorvel::Game::GameTimer& duration);
			virtual ~FadeColorBehavior(void);

			virtual void OnResume(void) override;
			virtual void OnSimulate(void) override;

		private:
			Quorvel::Graphics::Color mTargetColor;
			Quorvel::Graphics::Color mStartColor;
			Quorvel::Game::GameTimer mTotal;
			Quorvel::Game::GameTimer mRemaining;
			Quorvel::Graphics::Graphic& mGraphic; //not owned.
		};

	} //namespace Behaviors
} //namespace QuorvelExpress

#endif /* QuorvelExpress_EffectBehaviors_h */
