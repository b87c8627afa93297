// The menus' scene fade, stepped as the fixed steps step it: the colour of each step, the step on which a fade
// ends, and a new opening stopping a fade-out.

#include "user_interface/scene_fade.h"

#include "quorvel/game/qv_game_timer.h"
#include "quorvel/graphics/qv_graphic_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// Records every colour given to it, as a scene's SetColor would receive them.
	class ColourLog : public Quorvel::Graphics::GraphicList
	{
	public:
		// Only the alpha byte is logged. The colour is then passed on, so the list behaves as it
		// would without the log.
		void SetColor(const Quorvel::Graphics::Color& color) override
		{
			mAlphas.push_back(color.GetAlphaByte());
			Quorvel::Graphics::GraphicList::SetColor(color);
		}

		std::vector<int> mAlphas;
	};

	// 500 ms of 10 ms steps.
	const int kStepsPerFade = 50;
}

TEST(SceneFadeTest, FadesInFromTransparentToOpaqueOverItsLength)
{
	// kStepsPerFade = 50 holds only for 10 ms steps: 500 / 10.
	ASSERT_EQ(10u, Quorvel::Game::GameTimer::GetMillisecondsPerStep());
	Skidrift::Interface::SceneFade fade;
	fade.BeginFadeIn();
	EXPECT_EQ(0, Skidrift::Interface::SceneFade::OpenColor().GetAlphaByte());

	ColourLog scene;
	for (int step = 0; step < kStepsPerFade; ++step)
	{
		// Step returns true only at the end of a fade-out; a fade-in never reports its end.
		EXPECT_FALSE(fade.Step(scene));
	}
	ASSERT_EQ(static_cast<size_t>(kStepsPerFade), scene.mAlphas.size());
	EXPECT_EQ(0, scene.mAlphas.front()) << "the colour is worked out before the step is taken off";
	// Step 25 of 50 is halfway through, about 255 / 2 = 128. The tolerance of 3 allows for
	// rounding.
	EXPECT_NEAR(128, scene.mAlphas[25], 3);
	EXPECT_EQ(255, scene.mAlphas.back()) << "opaque on the step that ends the fade";
	for (size_t index = 1; index < scene.mAlphas.size(); ++index)
	{
		EXPECT_LE(scene.mAlphas[index - 1], scene.mAlphas[index]);
	}

	EXPECT_FALSE(fade.IsFadingIn());
	fade.Step(scene);
	EXPECT_EQ(static_cast<size_t>(kStepsPerFade), scene.mAlphas.size()) << "no colour once the fade is over";
}

TEST(SceneFadeTest, FadeOutReportsItsEndOnceOnItsLastStep)
{
	Skidrift::Interface::SceneFade fade;
	ColourLog scene;
	// These steps run out whatever fade a new SceneFade starts with, so that the log holds only
	// the fade-out.
	for (int step = 0; step < kStepsPerFade; ++step)
	{
		fade.Step(scene);
	}
	scene.mAlphas.clear();

	fade.BeginFadeOut();
	int endedOn = -1;
	for (int step = 0; step < kStepsPerFade + 5; ++step)
	{
		if (true == fade.Step(scene))
		{
			EXPECT_EQ(-1, endedOn) << "ended twice";
			endedOn = step;
		}
	}
	// The fade ends on step index 49, the 50th step. The five extra steps check that the end is
	// not reported a second time.
	EXPECT_EQ(kStepsPerFade - 1, endedOn);
	ASSERT_EQ(static_cast<size_t>(kStepsPerFade), scene.mAlphas.size());
	EXPECT_EQ(255, scene.mAlphas.front());
	EXPECT_EQ(0, scene.mAlphas.back()) << "transparent when the scene changes";
}

TEST(SceneFadeTest, OpeningAgainStopsAFadeOutAndRestartsTheFadeIn)
{
	// The two lengths are given in milliseconds: 500 for the fade-in and 300 for the fade-out.
	Skidrift::Interface::SceneFade fade(500, 300);
	fade.BeginFadeOut();
	ColourLog scene;
	fade.Step(scene);
	fade.BeginFadeIn();
	EXPECT_TRUE(fade.IsFadingIn());
	EXPECT_FALSE(fade.IsFadingOut());
	// The fade-in timer is back at its full 500 ms, even though the interrupted fade-out had
	// already taken a step.
	EXPECT_EQ(500u, fade.GetFadeInTimer().GetMilliseconds());

	fade.BeginFadeOut();
	EXPECT_EQ(300u, fade.GetFadeOutTimer().GetMilliseconds()) << "each fade keeps its own length";
}
