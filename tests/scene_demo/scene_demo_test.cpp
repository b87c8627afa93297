// The scene demo: a 3D game scene with a ground plane, cubes, shadows, environment map 0 and a smoke emitter from
// the fixture sheet, run through the framework's frame loop in a small window. Its own program, because it
// counts the allocations of a frame through the one operator new a program may replace.

#include "pyl/pyl_frame_test_support.h"
#include "pyl/pyl_render_test_support.h"
#include "pyl/pyl_scene_demo_support.h"

#include "pyl/pyl_cascaded_shadow_maps.h"
#include "pyl/pyl_particle_manager.h"

#include "support/graphics_fixture.h"
#include "support/report_recorder.h"
#include "support/allocation_counter.h" //this program's one replacement of operator new

#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace
{
	// Small windows: what is checked does not depend on the size, and a software renderer's frame cost does.
	const int kWidth = 640;
	const int kHeight = 360;
	const int kAllocationWidth = 320;
	const int kAllocationHeight = 180;
	const float kFrameTime = 1.0f / 60.0f;

	enum class Shadows
	{
		Off,
		SinglePass,
		FourPasses
	};

	struct DemoRun
	{
		PixelImage image;
		int viewportsPerPass = 0;
		size_t particles = 0;
		int shadowX = 0, shadowY = 0; //a ground point in the big cube's shadow
		int litX = 0, litY = 0; //a ground point in the open
		std::vector<std::string> reports;
		std::string log;
	};

	float Brightness(const PixelImage& image, int x, int y)
	{
		const uint8_t* pixel = image.At(x, y);
		return (pixel[0] + pixel[1] + pixel[2]) / 3.0f;
	}

	void LoadDemoSheet(void)
	{
		static bool theIsLoaded = false;
		if (false == theIsLoaded)
		{
			theIsLoaded = Pyrelith::theParticleManager.LoadParticleSheet("demo", "particles.json");
		}
	}

	// Runs the demo scene for the frames and reads the window back after the last one.
	DemoRun RunDemo(Shadows shadows, int frames)
	{
		DemoRun run;
		ParticleFixtureDirectory directory;
		RenderQueueContext context(kWidth, kHeight, true);
		EXPECT_TRUE(context.IsValid());
		if (false == context.IsValid())
		{
			return run;
		}
		Pyrelith::theMeshManager.CreateGraphicsContext();
		LoadDemoSheet();
		Pyrelith::theParticleManager.ClearParticles();

		ReportRecorder recorder;
		::testing::internal::CaptureStdout();
		{
			SceneDemo::DemoScene scene(5, true);
			scene.DisableShadows();
			if (Shadows::Off != shadows)
			{
				Pyrelith::ShadowSettings settings;
				settings.mIsSinglePass = (Shadows::SinglePass == shadows);
				scene.EnableShadows(settings);
			}
			scene.SetEnvironmentMap(0, Pyrelith::EnvironmentMapSettings{ 256, false });
			scene.EnableParticles();
			Quorvel::Game::GameScene::ChangeToScene(scene);
			for (int frame = 0; frame < frames; ++frame)
			{
				Quorvel::Game::GameScene::PerformFrame(kFrameTime);
			}
			glFinish();
			run.image = ReadWindowPixels(kWidth, kHeight);
			run.particles = Pyrelith::theParticleManager.GetParticleCount();
			if (nullptr != scene.GetShadowMaps())
			{
				run.viewportsPerPass = scene.GetShadowMaps()->GetViewportsPerPass();
			}
			const Quorvel::Math::Vector3 shadowPoint = scene.WorldToScreen(Quorvel::Math::Vector3(1.1f, 0.0f, 0.9f));
			const Quorvel::Math::Vector3 litPoint = scene.WorldToScreen(Quorvel::Math::Vector3(1.5f, 0.0f, 2.5f));
			run.shadowX = static_cast<int>(shadowPoint.x);
			run.shadowY = static_cast<int>(shadowPoint.y);
			run.litX = static_cast<int>(litPoint.x);
			run.litY = static_cast<int>(litPoint.y);
			Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle::InvalidHandle());
		}
		run.log = ::testing::internal::GetCapturedStdout();
		run.reports = recorder.Messages();
		Pyrelith::theParticleManager.ClearParticles();
		Pyrelith::theParticleManager.DestroyGraphicsContext();
		Pyrelith::theMeshManager.DestroyGraphicsContext();
		return run;
	}

	void KeepScreenshot(const PixelImage& image, const std::string& name)
	{
		const std::string artefacts = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts";
		mkdir(artefacts.c_str(), 0755);
		EXPECT_NE(0, stbi_write_png((artefacts + "/" + name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4));
	}
}

TEST(SceneDemo, ShadowsDarkenTheGroundUnderACubeOnBothShadowPaths)
{
	const DemoRun withShadows = RunDemo(Shadows::SinglePass, 120);
	KeepScreenshot(withShadows.image, "scene_demo.png");
	const DemoRun fourPasses = RunDemo(Shadows::FourPasses, 120);
	const DemoRun withoutShadows = RunDemo(Shadows::Off, 120);
	KeepScreenshot(withoutShadows.image, "scene_demo_no_shadows.png");

	for (const DemoRun* run : { &withShadows, &fourPasses, &withoutShadows })
	{
		EXPECT_TRUE(run->reports.empty()) << run->reports[0];
		EXPECT_EQ(std::string::npos, run->log.find("OpenGL errors cleared")) << run->log;
		ASSERT_EQ(kWidth * kHeight * 4u, run->image.rgba.size());
		EXPECT_GT(run->particles, 40u) << "the chimney smokes";
	}

	// The single pass runs where the driver offers viewport indexing; otherwise both runs take four passes.
	const bool hasViewportIndex = Pyrelith::CascadedShadowMaps::IsExtensionSupported(
		Pyrelith::CascadedShadowMaps::kViewportIndexExtension);
	EXPECT_EQ((true == hasViewportIndex) ? 4 : 1, withShadows.viewportsPerPass);
	EXPECT_EQ(1, fourPasses.viewportsPerPass);
	std::cout << "viewport index extension: " << ((true == hasViewportIndex) ? "present" : "missing") << "\n";

	// The ground behind the big cube, away from the sun, is in its shadow only while shadows are on.
	for (const DemoRun* run : { &withShadows, &fourPasses })
	{
		const float shaded = Brightness(run->image, run->shadowX, run->shadowY);
		const float lit = Brightness(run->image, run->litX, run->litY);
		EXPECT_LT(shaded, 0.7f * lit) << "shaded " << shaded << " against lit " << lit;
		EXPECT_LT(shaded + 25.0f, Brightness(withoutShadows.image, run->shadowX, run->shadowY));
	}
	const float openShaded = Brightness(withoutShadows.image, withoutShadows.shadowX, withoutShadows.shadowY);
	const float openLit = Brightness(withoutShadows.image, withoutShadows.litX, withoutShadows.litY);
	EXPECT_GT(openShaded, 0.85f * openLit) << "without shadows the two ground points are lit alike";

	// The sky fills the top of the picture and is blue.
	const uint8_t* sky = withShadows.image.At(kWidth / 2, 5);
	EXPECT_GT(sky[2], sky[0]);
}

TEST(SceneDemo, SteadyFramesAllocateNothing)
{
	ParticleFixtureDirectory directory;
	RenderQueueContext context(kAllocationWidth, kAllocationHeight, true);
	ASSERT_TRUE(context.IsValid());
	Pyrelith::theMeshManager.CreateGraphicsContext();
	LoadDemoSheet();
	Pyrelith::theParticleManager.ClearParticles();

	::testing::internal::CaptureStdout();
	size_t allocationCount = 0;
	{
		SceneDemo::DemoScene scene(5, true);
		scene.SetEnvironmentMap(0, Pyrelith::EnvironmentMapSettings{ 256, false });
		Quorvel::Game::GameScene::ChangeToScene(scene);
		//Long enough for the smoke to reach its steady count, and its lists their working size.
		for (int frame = 0; frame < 300; ++frame)
		{
			Quorvel::Game::GameScene::PerformFrame(kFrameTime);
		}
		TestSupport::CountedAllocations allocations;
		//Over 5 s of frame time, so the hot-reload hook runs too.
		for (int frame = 0; frame < 320; ++frame)
		{
			Quorvel::Game::GameScene::PerformFrame(kFrameTime);
		}
		allocations.Stop();
		allocationCount = allocations.Count();
		Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle::InvalidHandle());
	}
	::testing::internal::GetCapturedStdout();
	EXPECT_EQ(0u, allocationCount);
	Pyrelith::theParticleManager.ClearParticles();
	Pyrelith::theParticleManager.DestroyGraphicsContext();
	Pyrelith::theMeshManager.DestroyGraphicsContext();
}
