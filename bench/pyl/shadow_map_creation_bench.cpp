// Creating the cascaded shadow maps as every 3D game scene does at construction, with the default settings, then
// destroying them: alone (a scene that never shows shadows), and with the 4096 x 4096 depth texture and its
// framebuffer made as the first shadow pass makes them. The texture's storage is finished on the
// GPU (glFinish) so the driver's work is inside the measurement; the process's resident memory after the last
// creation is reported beside it.

#include "pyl/pyl_render_test_support.h"

#include "pyl/pyl_cascaded_shadow_maps.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
	// Resident set size in megabytes, from the kernel's status of this process; 0 when unreadable.
	double ResidentMegabytes(void)
	{
		std::FILE* status = std::fopen("/proc/self/statm", "r");
		if (nullptr == status)
		{
			return 0.0;
		}
		long pages = 0;
		long resident = 0;
		const int read = std::fscanf(status, "%ld %ld", &pages, &resident);
		std::fclose(status);
		return (2 == read) ? static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0) : 0.0;
	}

	void ShadowMapCreation(benchmark::State& state)
	{
		RenderQueueContext context(64, 64, true);
		if (false == context.IsValid())
		{
			state.SkipWithError("no GL context");
			return;
		}
		const double before = ResidentMegabytes();
		double peak = before;
		for (auto _ : state)
		{
			std::unique_ptr<Pyrelith::CascadedShadowMaps> maps(new Pyrelith::CascadedShadowMaps(Pyrelith::ShadowSettings()));
			if (0 != state.range(0))
			{
				benchmark::DoNotOptimize(maps->GetShadowTarget().GetWidth());
			}
			glFinish();
			state.PauseTiming();
			const double now = ResidentMegabytes();
			peak = (now > peak) ? now : peak;
			state.ResumeTiming();
			maps.reset();
			glFinish();
		}
		state.counters["resident_mb_before"] = before;
		state.counters["resident_mb_peak"] = peak;
	}

	// For comparison, the way the texture used to be made: a client-side copy of every texel filled with 0xFF,
	// converted and uploaded by the driver.
	void FilledDepthTextureUpload(benchmark::State& state)
	{
		RenderQueueContext context(64, 64, true);
		if (false == context.IsValid())
		{
			state.SkipWithError("no GL context");
			return;
		}
		const GLsizei side = 4096;
		for (auto _ : state)
		{
			const std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 0xFF);
			GLuint name = 0;
			glGenTextures(1, &name);
			glBindTexture(GL_TEXTURE_2D, name);
			glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, side, side, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE,
				pixels.data());
			glFinish();
			glBindTexture(GL_TEXTURE_2D, 0);
			glDeleteTextures(1, &name);
			glFinish();
		}
	}
}

BENCHMARK(FilledDepthTextureUpload)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ShadowMapCreation)->ArgName("target_made")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char** argv)
{
	const char* threads = std::getenv("LP_NUM_THREADS");
	std::cout << "LP_NUM_THREADS=" << ((nullptr != threads) ? threads : "(unset)") << "\n";
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
