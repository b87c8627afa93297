// Frame time of the 3D game scene at 1280 x 720: a ground plane, 500 instanced cubes and 300 live smoke particles,
// environment map 0 rendered once as the game keeps it, with shadows off, on in one pass (where the driver offers
// viewport indexing) and on in four passes. Each iteration is one frame of the framework's frame loop, finished on
// the GPU (glFinish) so the software rasteriser's work is inside the measurement.

#include "pyl/pyl_frame_test_support.h"
#include "pyl/pyl_render_test_support.h"
#include "pyl/pyl_scene_demo_support.h"

#include "pyl/pyl_cascaded_shadow_maps.h"
#include "pyl/pyl_particle_manager.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <cstdlib>
#include <iostream>

namespace
{
	enum ShadowMode
	{
		kShadowsOff = 0,
		kShadowsSinglePass = 1,
		kShadowsFourPasses = 2
	};

	// 300 particles spread over the field, living far longer than any measurement.
	void AddSteadyParticles(const Pyrelith::MeshHandle& mesh)
	{
		for (int index = 0; index < 300; ++index)
		{
			Pyrelith::Particle particle;
			particle.mMesh = mesh;
			particle.mPosition = Quorvel::Math::Vector3(-10.0f + 0.07f * index, 1.0f + 0.01f * (index % 50), -5.0f + 0.03f * (index % 100));
			particle.mScale = 0.8f;
			particle.mTotalLife = 3600000;
			particle.mRemainingLife = 3600000;
			particle.mColor = Quorvel::Graphics::Color(0xC0D0D0D0);
			Pyrelith::theParticleManager.AddParticle(particle);
		}
	}

	void SceneFrame(benchmark::State& state)
	{
		ParticleFixtureDirectory directory;
		RenderQueueContext context(1280, 720, true);
		if (false == context.IsValid())
		{
			state.SkipWithError("no GL context");
			return;
		}
		Pyrelith::theMeshManager.CreateGraphicsContext();
		static bool theIsSheetLoaded = false;
		if (false == theIsSheetLoaded)
		{
			theIsSheetLoaded = Pyrelith::theParticleManager.LoadParticleSheet("bench", "particles.json");
		}
		Pyrelith::theParticleManager.ClearParticles();
		if (0 != state.range(2))
		{
			AddSteadyParticles(Pyrelith::theParticleManager.GetEmitterDefinition("bench", "chimney").mMesh);
		}

		{
			SceneDemo::DemoScene scene(static_cast<size_t>(state.range(1)), false);
			scene.DisableShadows();
			const int mode = static_cast<int>(state.range(0));
			if (kShadowsOff != mode)
			{
				Pyrelith::ShadowSettings settings;
				settings.mIsSinglePass = (kShadowsSinglePass == mode);
				scene.EnableShadows(settings);
			}
			scene.SetEnvironmentMap(0, Pyrelith::EnvironmentMapSettings{ 256, false });
			Quorvel::Game::GameScene::ChangeToScene(scene);
			for (int frame = 0; frame < 3; ++frame)
			{
				Quorvel::Game::GameScene::PerformFrame(1.0f / 60.0f);
			}
			glFinish();

			for (auto _ : state)
			{
				Quorvel::Game::GameScene::PerformFrame(1.0f / 60.0f);
				glFinish();
			}
			state.counters["particles"] = static_cast<double>(Pyrelith::theParticleManager.GetParticleCount());
			if (nullptr != scene.GetShadowMaps())
			{
				state.counters["viewports_per_pass"] = scene.GetShadowMaps()->GetViewportsPerPass();
			}
			Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle::InvalidHandle());
		}
		Pyrelith::theParticleManager.ClearParticles();
		Pyrelith::theParticleManager.DestroyGraphicsContext();
		Pyrelith::theMeshManager.DestroyGraphicsContext();
	}
}

// The demo at full load (500 cubes, 300 particles) in each shadow mode, then, without shadows, the scene with the
// cubes and particles taken away to show what the rest costs.
BENCHMARK(SceneFrame)->ArgNames({ "shadows", "cubes", "particles" })->Args({ kShadowsOff, 500, 300 })->Args({ kShadowsSinglePass, 500, 300 })->Args({ kShadowsFourPasses, 500, 300 })->Args({ kShadowsOff, 500, 0 })->Args({ kShadowsOff, 5, 0 })->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

int main(int argc, char** argv)
{
	const char* threads = std::getenv("LP_NUM_THREADS");
	std::cout << "LP_NUM_THREADS=" << ((nullptr != threads) ? threads : "(unset)") << "\n";
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
