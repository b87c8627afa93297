// The race as the player sees it, at 1280 x 720, on the built-in track with the most pieces and objects (the
// largest file of data/tracks/): the player's own controller with the Up key held from the start, as
// bench/race_side_by_side.py drives the real game, under the chase camera.
//   RaceFrame: one frame of the framework's frame loop (the race's fixed steps, the 3D view with its passes, the
//     heads-up display) in a 1280 x 720 window like the game's (8 stencil bits beside its depth), shown with a
//     buffer swap as the game shows it and finished on the GPU (glFinish) so the software rasteriser's work is
//     inside the figure; shadows off and on. As in the game, each frame advances the race by the time the previous
//     one took, and the frames are measured after 10 s of that: the car is where the player's would be and the view
//     holds what the player sees then; the measured stretch is as long as the script's (35 s), so the car covers
//     the same road. Besides the mean, the median and the 95th percentile of the frames, and the process's resident
//     memory during the race.
//   RaceFixedStep: the gameplay scene's whole fixed step (the world, the ghost, the finish) without drawing.
//   SceneConstructionAndTrackLoad: building the gameplay scene and opening it on the track.
// Each shadow setting keeps a picture in the build's artefacts directory ("race_frame_shadows_off.png",
// "race_frame_shadows_on.png"), at the same moment of every run: 90 frames of a 60 Hz race; and one of the view at
// the end of the measured stretch ("race_frame_shadows_off_end.png", "..._on_end.png"), to set beside the real
// race's.

#include "scenes/gameplay_scene_fixture.h"

#include "game/track_manager.h"
#include "quorvel/application/implementation/qvi_input_state.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace
{
	const float kFrameTime = 1.0f / 60.0f;
	// Frames driven before the picture: the car is well under way by then.
	const int kLeadInFrames = 90;
	// Seconds of the race run as the game runs it before its frames are measured.
	const int kWarmUpSeconds = 10;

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

	// The track number whose file is the largest of data/tracks/; 1 when none is found.
	int LargestTrackNumber(std::string& name)
	{
		int best = 1;
		uintmax_t bestSize = 0;
		for (int number = 1; number < static_cast<int>(TrackManager::GetNumberOfTracks()); ++number)
		{
			const std::string path = TrackManager::GetTrackFilepath(number);
			std::error_code error;
			const uintmax_t size = std::filesystem::file_size(path, error);
			if (!error && size > bestSize)
			{
				bestSize = size;
				best = number;
				name = std::filesystem::path(path).stem().string();
			}
		}
		return best;
	}

	double Percentile(std::vector<double> values, double fraction)
	{
		if (true == values.empty())
		{
			return 0.0;
		}
		std::sort(values.begin(), values.end());
		const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5));
		return values[index];
	}

	// The gameplay scene's test fixture, driven by hand: set up once for every benchmark of the program.
	class RaceBench : public GameplaySceneTest
	{
	public:
		void TestBody(void) override {}
		void Begin(void) { SetUp(); }
		void End(void) { TearDown(); }

		// Opens the race through the frame loop; the player's own controller drives, with the Up key held from the
		// start as the real run holds it, so the car takes the road the real race's car takes.
		void Open(int trackNumber, bool withShadows)
		{
			GetUserSettings().show_shadows = withShadows;
			mScene->SetTrackNumber(trackNumber);
			qvImplementation::PressKey(Quorvel::Application::UpArrow);
			Quorvel::Game::GameScene::ChangeToScene(*mScene);
			Frame(0.0f);
		}

		void Close(void)
		{
			qvImplementation::ReleaseKey(Quorvel::Application::UpArrow);
			Quorvel::Game::GameScene::ChangeToScene(*mStandIns[0]);
			Frame(0.0f);
		}

		// One pass of the game's loop: the input of the frame, then the frame.
		void Frame(float seconds)
		{
			qvImplementation::UpdateInputState();
			Quorvel::Game::GameScene::PerformFrame(seconds);
		}

		void Step(void) { mScene->OnSimulate(); }
		void Picture(const std::string& name) { SaveWindowImage(name); }
		std::unique_ptr<GameplayScene>& Scene(void) { return mScene; }
		SceneManager& Manager(void) { return mManager; }
	};

	RaceBench* theBench = nullptr;
	GraphicsContext* theWindow = nullptr;
	int theTrackNumber = 1;

	// One frame as the game's loop runs it: the race advances by the time the previous frame took (the loop caps
	// it at 0.1 s itself), then the window is shown. Returns this frame's time in seconds.
	double RunRealFrame(double previousSeconds)
	{
		const auto begin = std::chrono::steady_clock::now();
		theBench->Frame(static_cast<float>(previousSeconds));
		theWindow->SwapBuffers();
		glFinish();
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
	}

	void RaceFrame(benchmark::State& state)
	{
		const bool withShadows = (0 != state.range(0));
		theBench->Open(theTrackNumber, withShadows);
		// The picture comes at the same moment of every run: 90 frames of a 60 Hz race.
		for (int frame = 0; frame < kLeadInFrames; ++frame)
		{
			theBench->Frame(kFrameTime);
		}
		glFinish();
		theBench->Picture(withShadows ? "race_frame_shadows_on.png" : "race_frame_shadows_off.png");

		// Then the race as the player sees it on this machine: each frame advances the race by the time the last one
		// took, so the car covers the track (and the view shows what it shows) as in the game, whatever the frame
		// costs. After a warm-up as long as the one bench/race_side_by_side.py gives the game, the frames are measured.
		double previous = kFrameTime;
		const auto warmUpEnd = std::chrono::steady_clock::now() + std::chrono::seconds(kWarmUpSeconds);
		while (std::chrono::steady_clock::now() < warmUpEnd)
		{
			previous = RunRealFrame(previous);
		}

		std::vector<double> frames;
		frames.reserve(4096);
		double residentPeak = 0.0;
		for (auto _ : state)
		{
			previous = RunRealFrame(previous);
			frames.push_back(1000.0 * previous);
			if (0 == frames.size() % 32)
			{
				residentPeak = std::max(residentPeak, ResidentMegabytes());
			}
		}
		glFinish();
		theBench->Picture(withShadows ? "race_frame_shadows_on_end.png" : "race_frame_shadows_off_end.png");
		state.counters["median_ms"] = Percentile(frames, 0.5);
		state.counters["p95_ms"] = Percentile(frames, 0.95);
		state.counters["resident_mb"] = std::max(residentPeak, ResidentMegabytes());
		theBench->Close();
	}

	void RaceFixedStep(benchmark::State& state)
	{
		theBench->Open(theTrackNumber, false);
		for (int frame = 0; frame < 10; ++frame)
		{
			theBench->Frame(kFrameTime);
		}
		for (auto _ : state)
		{
			theBench->Step();
		}
		theBench->Close();
	}

	// A fresh scene each time, registered in the manager's slot and opened as the frame loop opens it.
	void SceneConstructionAndTrackLoad(benchmark::State& state)
	{
		GetUserSettings().show_shadows = false;
		for (auto _ : state)
		{
			//The race's audio is a single instance: the old scene goes before the new one is built.
			theBench->Scene().reset();
			theBench->Scene().reset(new GameplayScene());
			theBench->Manager().SetScene(SceneIdentifier::GameplayScene, theBench->Scene().get());
			theBench->Scene()->SetTrackNumber(theTrackNumber);
			theBench->Scene()->OnOpen();
			state.PauseTiming();
			theBench->Scene()->OnClose();
			state.ResumeTiming();
		}
	}
}

BENCHMARK(RaceFrame)->ArgName("shadows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(35.0)->UseRealTime();
BENCHMARK(RaceFixedStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(SceneConstructionAndTrackLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char** argv)
{
	const char* threads = std::getenv("LP_NUM_THREADS");
	std::cout << "LP_NUM_THREADS=" << ((nullptr != threads) ? threads : "(unset)") << "\n";
	benchmark::Initialize(&argc, argv);
	// The scene reads the game's data by relative paths, as the game does from its directory.
	if (nullptr == std::getenv("SKIDRIFT_BENCH_KEEP_DIRECTORY"))
	{
		std::filesystem::current_path(SKIDRIFT_SOURCE_DIR);
	}
	// The game's window: made current before the fixture, which then draws into it rather than a window of its own.
	GraphicsContext window(1280, 720, GlTestContext::Kind::Core32, 8, true);
	theWindow = &window;
	RaceBench bench;
	bench.Begin();
	theBench = &bench;
	std::string trackName;
	theTrackNumber = LargestTrackNumber(trackName);
	std::cout << "track " << theTrackNumber << " (" << trackName << ")\n";
	benchmark::RunSpecifiedBenchmarks();
	bench.End();
	theBench = nullptr;
	theWindow = nullptr;
	benchmark::Shutdown();
	return 0;
}
