#ifndef Skidrift_SceneFade_h
#define Skidrift_SceneFade_h

#include "quorvel/game/qv_game_timer.h"
#include "quorvel/graphics/qv_color.h"

#include <cstdint>

namespace Quorvel
{
	namespace Graphics
	{
		class GraphicList;
	}
}

namespace Skidrift
{
	namespace Interface
	{

		// The fade every menu scene runs: in from transparent when it opens, out to transparent before it changes
		// scene. Stepped once per fixed step; the colour of a step is worked out before the step is taken off.
		class SceneFade
		{
		public:
			static const uint32_t kDefaultMilliseconds = 500;

			SceneFade(uint32_t fadeInMilliseconds = kDefaultMilliseconds, uint32_t fadeOutMilliseconds = kDefaultMilliseconds);

			// The fade-in starts over and any fade-out stops; the scene should show OpenColor() now.
			void BeginFadeIn(void);
			// Starts (or restarts) the fade-out at its full length.
			void BeginFadeOut(void);

			bool IsFadingIn(void) const { return false == mFadeIn.IsZero(); }
			bool IsFadingOut(void) const { return false == mFadeOut.IsZero(); }

			// One step of a running fade-in: the step's colour goes into color (opaque on its last step) and the
			// result is true; false, leaving color alone, when no fade-in runs.
			bool StepFadeIn(Quorvel::Graphics::Color& color);
			// One step of a running fade-out: as StepFadeIn, transparent on the last step, which also sets hasEnded.
			bool StepFadeOut(Quorvel::Graphics::Color& color, bool& hasEnded);

			// Both steps, each colour given to the list's SetColor (a scene passes itself); true on the step on
			// which the fade-out ends, when the scene should change to its next scene.
			bool Step(Quorvel::Graphics::GraphicList& target);

			// Transparent white, the colour a scene opens with.
			static Quorvel::Graphics::Color OpenColor(void);

			const Quorvel::Game::GameTimer& GetFadeInTimer(void) const { return mFadeIn; }
			const Quorvel::Game::GameTimer& GetFadeOutTimer(void) const { return mFadeOut; }

		private:
			Quorvel::Game::GameTimer mFadeIn;
			Quorvel::Game::GameTimer mFadeOut;
			Quorvel::Game::GameTimer mFadeInLength;
			Quorvel::Game::GameTimer mFadeOutLength;
		};

	} //namespace Interface
} //namespace Skidrift

#endif /* Skidrift_SceneFade_h */
