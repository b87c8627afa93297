// The race as the frame loop draws it, kept as pictures under the build's artefacts directory: the start of a run
// (the heads-up display's lives and time over the track), a run under way behind the ghost of a faster one, with
// skid marks on the road and the track's hazards ahead, and the race in windows of every shape.

#include "scenes/gameplay_scene_fixture.h"

#include "game_directories.h"
#include "scenes/gameplay_interface_scene.h"
#include "user_interface/base_interface_scene.h"

#include "pyl/implementation/pyl_mesh_implementation.h"
#include "pyl/pyl_mesh_manager.h"

#include <gtest/gtest.h>
#include <GL/glew.h>

#include <algorithm>
#include <string>

namespace
{
	const float kFrameTime = 1.0f / 60.0f;
}

class GameplaySceneRenderTest : public GameplaySceneTest
{
protected:
	// Opened by the frame loop's own scene change, as the game opens it, with the scripted driver swapped in.
	void OpenThroughTheFrameLoop(int trackNumber)
	{
		mScene->SetTrackNumber(trackNumber);
		Quorvel::Game::GameScene::ChangeToScene(*mScene);
		Quorvel::Game::GameScene::PerformFrame(0.0f);
		std::unique_ptr<Gridwell::RacecarControllerInterface> controller(new GameplayTest::ScriptedController());
		mController = static_cast<GameplayTest::ScriptedController*>(controller.get());
		PhysicsCar().SwapController(controller);
	}

	static void Frames(int count)
	{
		for (int frame = 0; frame < count; ++frame)
		{
			Quorvel::Game::GameScene::PerformFrame(kFrameTime);
		}
		glFinish();
	}

	// A window rectangle, edges included.
	struct Bounds
	{
		float left = 1e9f;
		float top = 1e9f;
		float right = -1e9f;
		float bottom = -1e9f;

		void Add(float x, float y)
		{
			left = std::min(left, x);
			top = std::min(top, y);
			right = std::max(right, x);
			bottom = std::max(bottom, y);
		}
		bool IsEmpty(void) const { return right < left; }
	};

	// Where the car stands in the window: every vertex of its body, frame and wheel meshes, projected with the
	// camera of the last drawn frame.
	Bounds ProjectedCarBounds(void)
	{
		Bounds bounds;
		const auto addGraphic = [&](const Pyrelith::Graphic& graphic) {
			pylImplementation::MeshImplementation* mesh = Pyrelith::theMeshManager.GetMesh(graphic.GetMesh());
			if (false == graphic.IsVisible() || nullptr == mesh)
			{
				return;
			}
			for (const Pyrelith::MeshVertex& vertex : mesh->GetVertices())
			{
				const Quorvel::Math::Vector3 world = graphic.GetTransform().TransformCoordinate(Quorvel::Math::Vector3(vertex.x, vertex.y, vertex.z));
				const Quorvel::Math::Vector3 screen = mScene->WorldToScreen(world);
				bounds.Add(screen.x, screen.y);
			}
		};
		addGraphic(Car().GetBodyGraphic());
		addGraphic(Car().GetFrameGraphic());
		for (size_t wheel = 0; wheel < RacecarEntity::kNumberOfWheels; ++wheel)
		{
			addGraphic(Car().GetWheel(wheel).mGraphic);
		}
		return bounds;
	}

	// The pixels that differ between two pictures of the window, outside a band at its top.
	static Bounds ChangedPixels(const PixelImage& before, const PixelImage& after, int skippedTop)
	{
		Bounds bounds;
		for (int y = skippedTop; y < before.height; ++y)
		{
			for (int x = 0; x < before.width; ++x)
			{
				const uint8_t* a = before.At(x, y);
				const uint8_t* b = after.At(x, y);
				if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24)
				{
					bounds.Add(static_cast<float>(x), static_cast<float>(y));
				}
			}
		}
		return bounds;
	}

	// One frame drawn without a step, so the world stands still between pictures.
	static PixelImage StillFrame(void)
	{
		Quorvel::Game::GameScene::PerformFrame(0.0f);
		glFinish();
		return ReadWindowPixels(Quorvel::Graphics::ScreenWidth(), Quorvel::Graphics::ScreenHeight());
	}

	// A key pressed and released in two still frames, as the platform layer delivers them.
	static void TapKey(Quorvel::Application::Key key)
	{
		LevelTest::BeginInputFrame();
		qvImplementation::PressKey(key);
		StillFrame();
		LevelTest::BeginInputFrame();
		qvImplementation::ReleaseKey(key);
		StillFrame();
	}

	static int Brightness(const uint8_t* pixel) { return pixel[0] + pixel[1] + pixel[2]; }

	// Steers from side to side at speed, so the rear wheels slide and mark the road.
	void Weave(int steps)
	{
		for (int step = 0; step < steps; ++step)
		{
			mController->SetSteering((0 == (step / 40) % 2) ? 0.8f : -0.8f);
			mScene->OnSimulate();
		}
		mController->SetSteering(0.0f);
	}
};

TEST_F(GameplaySceneRenderTest, StartOfARunShowsLivesAndTimeOverTheTrack)
{
	OpenThroughTheFrameLoop(1);
	Frames(3);
	SaveWindowImage("race_start.png");

	// The first life icon stands at the top left, drawn over the 3D view.
	const PixelImage image = ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight);
	int litIconPixels = 0;
	for (int y = 25; y < 45; ++y)
	{
		for (int x = 25; x < 45; ++x)
		{
			const uint8_t* pixel = image.At(x, y);
			litIconPixels += (pixel[0] > 150 || pixel[1] > 150 || pixel[2] > 150) ? 1 : 0;
		}
	}
	EXPECT_GT(litIconPixels, 0) << "no life icon at the top left";
	EXPECT_TRUE(mScene->IsRaceActive());
}

TEST_F(GameplaySceneRenderTest, RunUnderWayBehindTheGhostOfAFasterOne)
{
	// A track with dynamite across the road ahead of the start.
	int trackNumber = 0;
	for (int candidate = 1; candidate <= static_cast<int>(TrackManager::GetNumberOfTracks()); ++candidate)
	{
		trackNumber = ("have_a_blast" == TrackManager::GetTrackStem(candidate)) ? candidate : trackNumber;
	}
	ASSERT_NE(0, trackNumber);

	// A first, faster run makes the personal-best ghost.
	OpenThroughTheFrameLoop(trackNumber);
	StartRun();
	Steps(170);
	PlaceBeforeFinishLine();
	ASSERT_LT(StepUntilFinished(), 100);
	ASSERT_TRUE(TestSupport::FileExists(GetGhostsDirectory() + TrackManager::GetTrackStem(trackNumber) + ".rec"));

	// The second run brakes early and then swerves hard at speed: the ghost of the first is ahead, the sliding
	// tyres mark the road.
	mScene->RestartRace();
	bool hasDrifted = false;
	for (int step = 0; step < 150; ++step)
	{
		const bool isBraking = (step >= 40 && step < 52);
		mController->SetThrottle((true == isBraking) ? 0.0f : 1.0f);
		mController->SetBrake((true == isBraking) ? 1.0f : 0.0f);
		mController->SetSteering((step < 115) ? 0.0f : ((step < 133) ? 1.0f : -1.0f));
		mScene->OnSimulate();
		hasDrifted = hasDrifted || Car().IsDrifting();
	}
	mController->SetSteering(0.0f);
	Frames(4);
	SaveWindowImage("race_mid_run.png");
	EXPECT_TRUE(hasDrifted) << "no skid marks";
	EXPECT_TRUE(Car().HasStarted());
	EXPECT_FALSE(Car().IsFinished());
}

TEST_F(GameplaySceneRenderTest, EveryWindowShapeFramesTheCarTheCountdownAndThePausePanel)
{
	struct Shape
	{
		uint16_t width;
		uint16_t height;
	};
	// 16:9 at two sizes, 16:10, 4:3 and 21:9; the first is the game's own window.
	const Shape shapes[] = { { 1280, 720 }, { 1920, 1080 }, { 1680, 1050 }, { 1024, 768 }, { 2560, 1080 } };
	// The settings screen's back button maps the mouse as level select does: a centred layout stands in for it.
	BaseInterfaceScene levelSelect(1920, 1080, InterfaceAlignment::Center);
	mManager.SetScene(SceneIdentifier::LevelSelectScene, &levelSelect);
	OpenThroughTheFrameLoop(1);
	float firstTop = 0.0f;
	float firstBottom = 0.0f;
	for (const Shape& shape : shapes)
	{
		const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
		SCOPED_TRACE(size);
		const float width = static_cast<float>(shape.width);
		const float height = static_cast<float>(shape.height);
		MenuTest::ScopedScreenSize screen(shape.width, shape.height);

		// The start of a run: the car whole, at the same fraction of the window's height in every shape.
		mScene->RestartRace();
		Frames(3);
		SaveWindowImage("race_start_" + size + ".png");
		const Bounds car = ProjectedCarBounds();
		ASSERT_FALSE(car.IsEmpty());
		EXPECT_GT(car.left, 0.0f);
		EXPECT_LT(car.right, width);
		EXPECT_GT(car.top, 0.0f);
		EXPECT_LT(car.bottom, height) << "the car's rear is cut off by the window's bottom edge";
		EXPECT_NEAR(width * 0.5f, (car.left + car.right) * 0.5f, width * 0.01f) << "the car stands in the middle";
		if (&shape == &shapes[0])
		{
			firstTop = car.top / height;
			firstBottom = car.bottom / height;
		}
		EXPECT_NEAR(firstTop, car.top / height, 0.05f) << "the car's roof";
		EXPECT_NEAR(firstBottom, car.bottom / height, 0.05f) << "the car's rear";

		// On its roof for over two seconds: the countdown to its hit stands in the window's middle. Found as what
		// the display adds to the picture, below the lives and the time.
		Quorvel::Math::Matrix4 roof = Quorvel::Math::Matrix4::CreateRotationZ(3.1415927f) * Racetrack().GetStartTransform();
		roof.SetPosition(roof.GetPosition() + Quorvel::Math::Vector3(0.0f, 1.0f, 0.0f));
		PhysicsCar().SetTransform(roof);
		Steps(250);
		ASSERT_GE(Car().GetUpsideDownTime().GetMilliseconds(), 2000u);
		GetUserSettings().show_hud = false;
		const PixelImage withoutDisplay = StillFrame();
		GetUserSettings().show_hud = true;
		const PixelImage withCountdown = StillFrame();
		KeepImage(withCountdown, "race_countdown_" + size + ".png");
		const Bounds countdown = ChangedPixels(withoutDisplay, withCountdown, 100);
		ASSERT_FALSE(countdown.IsEmpty()) << "no countdown below the top of the window";
		EXPECT_NEAR(width * 0.5f, (countdown.left + countdown.right) * 0.5f, 4.0f);
		EXPECT_NEAR(height * 0.5f, (countdown.top + countdown.bottom) * 0.5f, 4.0f);
		EXPECT_LT(countdown.bottom - countdown.top, 80.0f) << "only the countdown changed there";

		// The pause panel: centred, whole, its height scaled with the window's.
		mScene->RestartRace();
		Frames(2);
		const PixelImage racing = StillFrame();
		mScene->PauseRace();
		StillFrame();
		const PixelImage paused = StillFrame();
		KeepImage(paused, "race_paused_" + size + ".png");
		const Bounds panel = ChangedPixels(racing, paused, 0);
		ASSERT_FALSE(panel.IsEmpty()) << "no pause panel";
		EXPECT_NEAR(width * 0.5f, (panel.left + panel.right) * 0.5f, 3.0f);
		EXPECT_GT(panel.left, 0.0f);
		EXPECT_LT(panel.right, width - 1.0f);
		EXPECT_GT(panel.top, 0.0f);
		EXPECT_LT(panel.bottom, height - 1.0f);
		EXPECT_NEAR(500.0f * height / 1080.0f, panel.right - panel.left, 6.0f) << "the panel's 500 interface pixels";

		// The settings screen opened from it (Up wraps round to Settings): the race behind is dimmed out to the
		// window's edges.
		TapKey(Quorvel::Application::UpArrow);
		TapKey(Quorvel::Application::Enter);
		GameplayInterfaceScene& menus = mScene->GetInterfaceScene();
		ASSERT_TRUE(menus.IsSettingsScreenOpen());
		const PixelImage settings = StillFrame();
		KeepImage(settings, "race_settings_" + size + ".png");
		for (int y = shape.height / 4; y < 3 * shape.height / 4; y += 20)
		{
			for (int x : { 1, shape.width - 2 })
			{
				EXPECT_LT(Brightness(settings.At(x, y)), Brightness(paused.At(x, y)) / 2 + 3) << "undimmed at " << x << ", " << y;
			}
		}

		menus.RemoveEntities("SettingsScreenEntity");
		mScene->ResumeRace();
		menus.HidePanels();
		StillFrame();
		ASSERT_FALSE(menus.IsSettingsScreenOpen());
	}
	mManager.SetScene(SceneIdentifier::LevelSelectScene, mStandIns[static_cast<int>(SceneIdentifier::LevelSelectScene)].get());
}
