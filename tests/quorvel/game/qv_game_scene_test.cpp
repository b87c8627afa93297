#include "quorvel/game/qv_game_scene.h"
#include "quorvel/game/qv_game_application.h"
#include "quorvel/game/implementation/qvi_game_application_close.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/game/implementation/qvi_default_scene.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/graphics/qv_camera.h"
#include "support/graphics_fixture.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>
#include <vector>

using Quorvel::Game::GameScene;

namespace
{
	// Counts what the frame loop does to it; drives the loop's scene frame directly, without a window.
	class ProbeScene : public GameScene
	{
	public:
		explicit ProbeScene(const std::string& name, std::vector<std::string>* calls = nullptr) :
			mName(name),
			mCalls(calls)
		{
		}

		int mSteps = 0;
		int mUpdates = 0;
		int mHotReloads = 0;
		int mMarkForCloseAtStep = -1;
		std::string mName;
		std::vector<std::string>* mCalls;

	protected:
		virtual void OnOpen(void) override
		{
			Record("open");
			GameScene::OnOpen();
		}
		virtual void OnClose(void) override
		{
			Record("close");
			GameScene::OnClose();
		}
		virtual void OnHotReload(void) override
		{
			++mHotReloads;
			GameScene::OnHotReload();
		}
		virtual void OnSimulate(void) override
		{
			++mSteps;
			if (mSteps == mMarkForCloseAtStep)
			{
				Quorvel::Game::GameApplication::MarkForClose();
			}
			GameScene::OnSimulate();
		}
		virtual void OnUpdate(const float deltaTime) override
		{
			++mUpdates;
			Record("update");
			GameScene::OnUpdate(deltaTime);
		}

	private:
		void Record(const std::string& what)
		{
			if (nullptr != mCalls)
			{
				mCalls->push_back(mName + " " + what);
			}
		}
	};
}

TEST(GameSceneTest, FixedStepAccumulatorRunsAtMostFiveStepsAndKeepsTheBacklog)
{
	struct Case
	{
		const char* name;
		std::vector<float> frameTimes;
		std::vector<int> stepsPerFrame;
		std::vector<float> remainders;
	};
	const Case cases[] = {
		// Strictly greater than one step: a frame of exactly one step on an empty accumulator runs none.
		{ "frames of exactly one step", { 0.01f, 0.01f, 0.01f }, { 0, 1, 1 }, { 0.01f, 0.01f, 0.01f } },
		// A stall arrives here already counted as 0.1 s.
		{ "a stall of the largest frame time", { 0.1f, 0.003f }, { 5, 5 }, { 0.05f, 0.003f } },
		{ "frames of 0.06 s", { 0.06f, 0.06f, 0.06f }, { 5, 5, 5 }, { 0.01f, 0.02f, 0.03f } },
		{ "a frame shorter than a step", { 0.004f, 0.007f }, { 0, 1 }, { 0.004f, 0.001f } },
	};

	for (const Case& test : cases)
	{
		ProbeScene scene(test.name);
		GameScene::ChangeToScene(scene);
		for (size_t frame = 0; frame < test.frameTimes.size(); ++frame)
		{
			const int stepsBefore = scene.mSteps;
			GameScene::PerformFrame(test.frameTimes[frame]);
			EXPECT_EQ(test.stepsPerFrame[frame], scene.mSteps - stepsBefore) << test.name << ", frame " << frame;
			EXPECT_NEAR(test.remainders[frame], scene.GetStepAccumulator(), 1e-6f) << test.name << ", frame " << frame;
			EXPECT_EQ(static_cast<int>(frame) + 1, scene.mUpdates) << test.name << ": one update per frame";
		}
	}
}

TEST(GameSceneTest, SceneChangesHappenAtTheStartOfTheNextFrame)
{
	std::vector<std::string> calls;
	ProbeScene first("first", &calls);
	ProbeScene second("second", &calls);

	GameScene::ChangeToScene(first);
	GameScene::ChangeToScene(second);
	EXPECT_EQ(nullptr, GameScene::GetCurrentScene()) << "nothing changes before the next frame";
	GameScene::PerformFrame(0.02f);
	EXPECT_EQ((std::vector<std::string>{ "second open", "second update" }), calls) << "only the latest choice opens";
	EXPECT_EQ(&second.GetCamera(), &Quorvel::Graphics::GetActiveCamera());

	// Choosing the current scene again closes and reopens it, and its accumulator starts over.
	calls.clear();
	GameScene::PerformFrame(0.015f);
	EXPECT_GT(second.GetStepAccumulator(), 0.0f);
	calls.clear();
	GameScene::ChangeToScene(second);
	GameScene::PerformFrame(0.005f);
	EXPECT_EQ((std::vector<std::string>{ "second close", "second open", "second update" }), calls);
	EXPECT_NEAR(0.005f, second.GetStepAccumulator(), 1e-6f);

	// A destroyed current scene leaves none current, and its camera is no longer the active one.
	{
		ProbeScene shortLived("short", &calls);
		GameScene::ChangeToScene(shortLived);
		GameScene::PerformFrame(0.005f);
		EXPECT_EQ(&shortLived, GameScene::GetCurrentScene());
	}
	EXPECT_EQ(nullptr, GameScene::GetCurrentScene());
	calls.clear();
	GameScene::PerformFrame(0.005f);
	EXPECT_TRUE(calls.empty()) << "the logo scene runs instead";
}

// The game's window keeps 8 stencil bits beside its depth. The frame clears them with the depth: a depth clear that
// had to keep them would be a masked pass over every pixel, twice the work on a software renderer.
TEST(GameSceneTest, TheFrameClearsTheWindowsStencilWithItsDepth)
{
	GraphicsContext window(64, 48, GlTestContext::Kind::Core32, 8);
	ASSERT_TRUE(window.IsValid());
	GLint stencilBits = 0;
	glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
	ASSERT_EQ(8, stencilBits) << "the window was asked for the game's 8 stencil bits";

	glClearStencil(0x5A);
	glClear(GL_STENCIL_BUFFER_BIT);
	ProbeScene scene("window");
	GameScene::ChangeToScene(scene);
	GameScene::PerformFrame(0.02f);
	glFinish();

	std::vector<uint8_t> stencil(64 * 48, 0xFF);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, 64, 48, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
	EXPECT_EQ(std::vector<uint8_t>(64 * 48, 0), stencil);
}

TEST(GameSceneTest, HotReloadFiresOnceTheSharedFrameTimeExceedsFiveSeconds)
{
	ProbeScene scene("reloading");
	GameScene::ChangeToScene(scene);
	std::vector<int> firedAtFrames;
	for (int frame = 1; frame <= 14; ++frame)
	{
		const int before = scene.mHotReloads;
		GameScene::PerformFrame(0.75f);
		if (scene.mHotReloads != before)
		{
			firedAtFrames.push_back(frame);
		}
	}
	// 7 x 0.75 = 5.25 s is the first sum above 5; 0.25 s carries over, so the next comes at 14 x 0.75 = 10.5 s.
	EXPECT_EQ((std::vector<int>{ 7, 14 }), firedAtFrames);
}

TEST(GameSceneTest, MarkForCloseDuringAStepFinishesTheFrameThenClosesTheScene)
{
	std::vector<std::string> calls;
	ProbeScene scene("closing", &calls);
	scene.mMarkForCloseAtStep = 1;
	GameScene::ChangeToScene(scene);
	GameScene::PerformFrame(0.035f);

	EXPECT_EQ(3, scene.mSteps) << "the remaining steps of the frame still run";
	EXPECT_EQ((std::vector<std::string>{ "closing open", "closing update", "closing close" }), calls);
	EXPECT_EQ(nullptr, GameScene::GetCurrentScene());
	EXPECT_TRUE(qvImplementation::IsGameApplicationMarkedForClose());
}

TEST(GameSceneTest, LogoSceneCountsDownFadesStartsTheJingleAndChangesScene)
{
	qvImplementation::OpenAudioManager();
	qvImplementation::DefaultScene& logo = qvImplementation::GetDefaultScene();
	Quorvel::Audio::AudioManager& audio = Quorvel::Audio::theAudioManager;

	// Without a next scene it shows the logo opaque forever, and plays nothing.
	for (int frame = 0; frame < 60; ++frame)
	{
		GameScene::PerformFrame(0.1f);
	}
	EXPECT_EQ(0xFFFFFFFFu, logo.GetLogoColor().GetColorARGB());
	EXPECT_EQ(0u, audio.GetActivePlayerCount());

	// From here every frame of exactly one step length runs one step (after the first, which runs none).
	std::vector<std::string> calls;
	ProbeScene first("first", &calls);
	logo.SetNextScene(first);
	GameScene::PerformFrame(0.01f - logo.GetStepAccumulator());
	ASSERT_NEAR(0.01f, logo.GetStepAccumulator(), 1e-7f);

	int jingleStep = 0;
	int fadeStep = 0;
	int changeStep = 0;
	for (int step = 1; step <= 260 && 0 == changeStep; ++step)
	{
		GameScene::PerformFrame(0.01f);
		if (0 == jingleStep && audio.GetActivePlayerCount() > 0)
		{
			jingleStep = step;
		}
		if (0 == fadeStep && logo.GetLogoColor().GetAlpha() < 1.0f)
		{
			fadeStep = step;
		}
		if (236 == step)
		{
			// 140 ms left: blend 0.6, alpha 0.4.
			EXPECT_NEAR(0.4f, logo.GetLogoColor().GetAlpha(), 1e-5f);
		}
		if (logo.GetLogoTimer().IsZero())
		{
			changeStep = step;
		}
	}
	EXPECT_EQ(25, jingleStep);
	EXPECT_EQ(216, fadeStep);
	EXPECT_EQ(250, changeStep);
	EXPECT_EQ(0x00FFFFFFu, logo.GetLogoColor().GetColorARGB());
	EXPECT_TRUE(calls.empty()) << "the first scene opens at the start of the next frame";

	GameScene::PerformFrame(0.01f);
	EXPECT_EQ((std::vector<std::string>{ "first open", "first update" }), calls);

	// With a 20 ms step the same logo takes 125 steps.
	Quorvel::Game::GameTimer::SetMillisecondsPerStep(20);
	ProbeScene second("second");
	logo.SetNextScene(second);
	int steps = 0;
	while (false == logo.GetLogoTimer().IsZero() && steps < 1000)
	{
		qvImplementation::GetDefaultScene().Simulate();
		++steps;
	}
	EXPECT_EQ(125, steps);
	Quorvel::Game::GameTimer::SetMillisecondsPerStep(10);
	qvImplementation::CloseAudioManager();
}
