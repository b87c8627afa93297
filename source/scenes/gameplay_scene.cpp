/*
 * Runs one race: it loads a track into a physics world, drives the player's car, records and plays
 * a ghost, times the run and hands pause and results to the menu layer. All race objects live in
 * the Race struct, built once by the constructor, owned by mRace and reached through mMembers;
 * Race forwards the scene's update, step, open, close and render calls back to the scene. OpenRace
 * must come first, since RestartRace and the per-frame code dereference the car it creates.
 * SimulateRace steps physics at a fixed step and finishes or restarts runs, and UpdateRace handles
 * pause, cameras, audio, display and shader uniforms each frame.
 */
#include "scenes/gameplay_scene.h"

#include "scenes/gameplay_interface_scene.h"
#include "scenes/level_information_scene.h"
#include "scenes/level_select_scene.h"
#include "scenes/scene_manager.h"

#include "entities_2d/race_heads_up_display.h"
#include "entities_2d/rocket_indicator_entity.h"
#include "game/track_manager.h"
#include "game/user_settings.h"
#include "game_directories.h"
#include "game_services.h"
#include "user_interface/menu_only_pictures.h"

#include "actorium/game_entity_manager.h"
#include "core/camera_shake.h"
#include "core/key_binder.h"
#include "core/racecar_audio.h"
#include "core/utilities.h"
#include "entities/racecar_entity.h"
#include "entities/racetrack_entity.h"
#include "entities/water_entity.h"
#include "gridwell/ghost_racecar.h"
#include "gridwell/player_racecar_controller.h"
#include "physics/bullet_physical_world.h"
#include "pyl/express/pyl_dome_camera.h"
#include "pyl/express/pyl_drone_camera.h"
#include "pyl/express/pyl_flying_camera.h"
#include "pyl/express/pyl_gamepad_controller.h"
#include "pyl/pyl_particle_manager.h"
#include "pyl/pyl_visualization.h"
#include "quorvel/game/qv_game_input.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_texture_manager.h"
#include "renderer/chase_camera.h"

#include <memory>
#include <string>

// The two colour tables the scene shaders look colours up in: the plain one while O is held, else the game's own.
Quorvel::Graphics::TextureHandle thePlainColorTable;
Quorvel::Graphics::TextureHandle theModifiedColorTable;

namespace
{
	// Armed by FinishRun and counted down in the fixed step; the menu music fades in when it runs
	// out.
	const uint32_t kFinishToMenuMusic = 2000;
	// Reloaded on every restart and counted down only while the car has no shells left.
	const uint32_t kRestartDelay = 2500;
	// A car below this height is taken to have fallen off the track and is restarted.
	const float kFallHeight = -5.0f;
	// The step length handed to the chase camera at each fixed step.
	const float kStepSeconds = 0.01f;
	const uint32_t kGhostFramesBetweenKeys = 3;
	// The same unit is bound to the table and written to the sampler uniform, so the two always
	// agree.
	const uint8_t kColorTableTextureUnit = 8;
	const uint8_t kPauseJoystickButton = 4;
	const uint8_t kResetButton = 2;

	// Which camera drives the view.
	const uint32_t kChaseCamera = 0;
	const uint32_t kFlyingCamera = 1;
	const uint32_t kDomeCamera = 2;
	const uint32_t kDroneCamera = 3;

	// Uniform names held once: a name built per call would allocate every frame.
	const std::string kColorTableUniform = "sColorTableTexture";
	const std::string kFrameBeatUniform = "uFrameCounterBeat";
	const std::string kNearPlaneUniform = "uNearPlane";
	const std::string kFarPlaneUniform = "uFarPlane";
	const std::string kPlayerPositionUniform = "uPlayerPositionWS";

	// Runs for the whole process; both scene shaders share it.
	uint32_t theFrameBeat = 0;

	// Fixed shadow parameters for the race; only the single-pass choice comes from the user
	// settings.
	Pyrelith::ShadowSettings RaceShadowSettings(bool isSinglePass)
	{
		Pyrelith::ShadowSettings settings;
		settings.mShadowDistance = 500.0f;
		settings.mSplitWeight = 0.756842f;
		settings.mIsStableCrop = true;
		settings.mMapSize = 2048;
		settings.mPoissonSamples = 8;
		settings.mPoissonScaleDivisors = Quorvel::Math::Vector4(1.391f, 1.005f, 0.963f, 1.0378f);
		settings.mShadowBias = Quorvel::Math::Vector4(0.000137f, 0.000074f, 0.000305f, 0.001905f);
		settings.mShadowNormalOffset = Quorvel::Math::Vector4(0.035f, 0.05f, 0.05f, 0.05f);
		settings.mIsSinglePass = isSinglePass;
		settings.mHasColorTarget = false;
		return settings;
	}

	// One file per track in the ghosts directory, named from the track stem with a .rec extension.
	std::string PersonalBestGhostPath(int trackNumber)
	{
		return GetGhostsDirectory() + TrackManager::GetTrackStem(trackNumber) + ".rec";
	}
}

//--------------------------------------------------------------------------------------------------------------------//

// Everything one race needs, built once with the scene. Destroyed in reverse: the menus last.
struct GameplayScene::Race : public GameplayScene::RaceInterface
{
	// Only stores the scene reference, since the scene is still being constructed when this runs.
	explicit Race(GameplayScene& scene) :
		mScene(scene),
		mInterfaceScene(),
		mSettings(GetUserSettings()),
		mGamepadController(),
		mFlyingCamera(),
		mChaseCamera(1.047198f, 13.0f),
		mDomeCamera(-2.0f, 5.0f, 1.0f, 5.0f),
		mDroneCamera(),
		mVisualization(),
		mPhysicalWorld(),
		mEntityManager(),
		mRacetrack(),
		mRacecar(),
		mRocketIndicator(),
		mRacecarAudio(),
		mGhost(std::string("data/meshes/") + "racecar/" + "ghost_racecar.msh", kGhostFramesBetweenKeys),
		mWater(),
		mHeadsUpDisplay(),
		mPauseAction(Quorvel::Application::Escape),
		mFinishTimer(0),
		mRestartTimer(0),
		mCameraMode(kChaseCamera),
		mIsPaused(false),
		mRaceActive(false),
		mFinishedRunTime(0)
	{
	}

	// Each override forwards to a scene method, which reaches the race state again through
	// mMembers.
	void Update(float deltaTime) override { mScene.UpdateRace(deltaTime); }
	void Simulate(void) override { mScene.SimulateRace(); }
	void Open(void) override { mScene.OpenRace(); }
	void Close(void) override { mScene.CloseRace(); }
	void PerspectiveRender(void) override { mScene.RenderRace(); }
	Physics::BulletPhysicalWorld& GetPhysicalWorld(void) override { return mPhysicalWorld; }
	Actorium::Game::EntityManager& GetEntityManager(void) override { return mEntityManager; }
	Pyrelith::Visualization& GetVisualization(void) override { return mVisualization; }
	RacecarEntity* GetRacecar(void) override { return mRacecar.get(); }

	// Car index 0 of the physical world is the player's car.
	Physics::PhysicalRacecarInterface& PhysicalRacecar(void) { return mPhysicalWorld.GetRacecar(0); }

	GameplayScene& mScene;
	GameplayInterfaceScene mInterfaceScene;
	UserSettings mSettings;
	Pyrelith::Express::GamepadController mGamepadController;
	Pyrelith::Express::FlyingCamera mFlyingCamera;
	ChaseCamera mChaseCamera;
	Pyrelith::Express::DomeCamera mDomeCamera;
	Pyrelith::Express::DroneCamera mDroneCamera;
	Pyrelith::Visualization mVisualization;
	Physics::BulletPhysicalWorld mPhysicalWorld;
	Actorium::Game::EntityManager mEntityManager;
	RacetrackEntity mRacetrack;
	// Created in OpenRace and released in CloseRace; null before the first open and after a close.
	std::unique_ptr<RacecarEntity> mRacecar;
	RocketIndicatorEntity mRocketIndicator;
	RacecarAudio mRacecarAudio;
	Gridwell::GhostRacecar mGhost;
	WaterEntity mWater;
	RaceHeadsUpDisplay mHeadsUpDisplay;
	Quorvel::Game::InputAction mPauseAction;
	Quorvel::Game::GameTimer mFinishTimer;
	Quorvel::Game::GameTimer mRestartTimer;
	uint32_t mCameraMode;
	bool mIsPaused;
	// Set by RestartRace and cleared by FinishRun; it gates the skid volume and the car sounds.
	bool mRaceActive;
	// Race time plus penalty of the latest finished run, in milliseconds.
	uint32_t mFinishedRunTime;
};

//--------------------------------------------------------------------------------------------------------------------//

GameplayScene::GameplayScene(void) :
	Pyrelith::Game::GameScene(kFieldOfView, kNearPlane, kFarPlane),
	mRace(),
	mMembers(nullptr),
	mOnlineGhostName(),
	mOnlineGhostTime(0),
	mOnlineGhostTrackNumber(0),
	mTrackNumber(1)
{
	// mRace takes ownership of the Race; mMembers holds the same pointer for direct access.
	mMembers = new Race(*this);
	mRace.reset(mMembers);
	Race& race = *mMembers;

	race.mChaseCamera.SetSpeedBlend(1.134464f, 10.0f, 0.0f, 0.9599311f, 15.0f, 8.9408f);
	race.mDomeCamera.SetOrbit(0.0f, 2.0f, 4.0f);
	race.mDroneCamera.SetMovement(250.0f, 0.7853982f, 0.8f, 5.0f);

	// Drawn in this order, the menus last so they cover the heads-up display.
	race.mHeadsUpDisplay.AddGraphicsTo(*this);
	AddGraphic(race.mInterfaceScene);

	SetHighDetailShader(theHighDetailShader);
	SetLowDetailShader(theLowDetailShader);

	// Both tables are loaded into the globals the scene shaders read when the scene is
	// constructed.
	thePlainColorTable = Quorvel::Graphics::theTextureManager.CreateTextureFromFile("data/textures/color_table_original.png");
	theModifiedColorTable = Quorvel::Graphics::theTextureManager.CreateTextureFromFile("data/textures/color_table_modified.png");

	race.mPauseAction.AddButton(0, kPauseJoystickButton);
}

bool GameplayScene::IsRaceActive(void) const
{
	return mMembers->mRaceActive;
}

bool GameplayScene::IsPaused(void) const
{
	return mMembers->mIsPaused;
}

GameplayInterfaceScene& GameplayScene::GetInterfaceScene(void)
{
	return mMembers->mInterfaceScene;
}

uint32_t GameplayScene::GetFinishedRunTime(void) const
{
	return mMembers->mFinishedRunTime;
}

const ChaseCamera& GameplayScene::GetChaseCamera(void) const
{
	return mMembers->mChaseCamera;
}

//--------------------------------------------------------------------------------------------------------------------//

void GameplayScene::OpenRace(void)
{
	Race& race = *mMembers;
	// The base open runs first, then all three entity lists are emptied so nothing from the last
	// race lingers.
	Pyrelith::Game::GameScene::OnOpen();
	RacecarAudio::PlayRaceMusic();

	race.mEntityManager.ClearEntities();
	race.mInterfaceScene.ClearEntities();
	ClearEntities();
	race.mCameraMode = kChaseCamera;

	// The world exists before the track is added and loaded into it.
	race.mPhysicalWorld.CreateWorld(TriangleMesh());
	Pyrelith::theParticleManager.ClearParticles();
	// The track must be in the manager before it loads.
	race.mEntityManager.AddEntity(race.mRacetrack);
	ApplySettings(true);
	// A race left while paused opens unpaused.
	ResumeRace();
	race.mRacetrack.LoadTrack(TrackManager::GetTrackFilepath(mTrackNumber), race.mPhysicalWorld);

	// A missing ghost file is logged and leaves the race without a ghost.
	if (mTrackNumber == mOnlineGhostTrackNumber && false == mOnlineGhostName.empty())
	{
		// An online ghost is raced only on its own track; otherwise the personal best file for
		// this track is used.
		race.mGhost.LoadGhost(GetOnlineGhostsDirectory() + mOnlineGhostName + ".rec");
	}
	else
	{
		race.mGhost.LoadGhost(PersonalBestGhostPath(mTrackNumber));
	}

	race.mFlyingCamera.SetLookAt(Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f), Quorvel::Math::Vector3(10.0f, 10.0f, 10.0f),
		Quorvel::Math::Vector3(0.0f, 1.0f, 0.0f));

	std::unique_ptr<Gridwell::RacecarControllerInterface> controller(new Gridwell::PlayerRacecarController());
	race.PhysicalRacecar().SwapController(controller);
	// Must follow the swap: bindings are applied only when the car's controller casts to
	// PlayerRacecarController.
	ApplyControllerBindings();

	// The entity wraps the physical car in the new world; RestartRace below dereferences it, so it
	// must exist first.
	race.mRacecar.reset(new RacecarEntity(race.mPhysicalWorld, race.PhysicalRacecar()));
	race.mEntityManager.AddEntity(*race.mRacecar);
	race.mInterfaceScene.HidePanels();
	race.mEntityManager.AddEntity(race.mWater);
	RestartRace();
	// The fresh physical car's own controller, which the swap handed back.
	controller.reset();
	// The menus are closed for the whole race: their pictures come back from their files when a menu draws them.
	// After the track's load, so the memory its reading freed goes back to the system with them.
	Skidrift::Interface::MenuOnlyPictures::GiveBack();
}

void GameplayScene::CloseRace(void)
{
	Race& race = *mMembers;
	RacecarAudio::RestartMenuMusic();
	race.mRacetrack.ClearTrack();
	// The track's collision mesh leaves the world before the world goes.
	race.mRacetrack.RemoveStaticMesh();
	// Entities are cleared before the car entity is released, and the car goes before the world it
	// refers to is destroyed.
	race.mEntityManager.ClearEntities();
	race.mRacecar.reset();
	race.mPhysicalWorld.DestroyWorld();
	Pyrelith::Game::GameScene::OnClose();
}

void GameplayScene::RestartRace(void)
{
	Race& race = *mMembers;
	race.mHeadsUpDisplay.ClearTimes();
	// Needs mRacecar, so it is only valid after OpenRace has built the car.
	race.mRacecar->ResetToTransform(race.mRacetrack.GetStartTransform());
	race.mRacetrack.ResetTrackObjects();
	race.mRaceActive = true;
	ResumeRace();
	// A zero finish timer cancels a music fade-in still pending from an earlier finish.
	race.mFinishTimer = 0;
	race.mRestartTimer = kRestartDelay;
	race.mInterfaceScene.HidePanels();
	// Ghost recording and playback both start over with the run.
	race.mGhost.StartRecording();
	race.mGhost.RestartPlayback();
	race.PhysicalRacecar().GetController().ResetController(false);
	race.mChaseCamera.Reset(race.PhysicalRacecar());
	// After the reset, so its start sound plays only for a restart within a run that had sounds on.
	race.mRacecarAudio.SetSoundsEnabled(true);
}

void GameplayScene::PauseRace(void)
{
	Race& race = *mMembers;
	// The flag, menu, particles and car sounds change together; ResumeRace undoes the particles
	// and sounds and clears the flag.
	race.mIsPaused = true;
	race.mInterfaceScene.ShowPauseMenu();
	Pyrelith::theParticleManager.SetPaused(true);
	race.mRacecarAudio.PauseSounds();
}

void GameplayScene::ResumeRace(void)
{
	Race& race = *mMembers;
	// Sounds, bindings and particles are touched only on a real unpause, so the calls from
	// OpenRace and RestartRace on a running race change only the flag.
	if (true == race.mIsPaused)
	{
		race.mRacecarAudio.ResumeSounds();
		// The bindings may have changed on the pause menu's settings screen.
		ApplyControllerBindings();
		Pyrelith::theParticleManager.SetPaused(false);
	}
	race.mIsPaused = false;
}

void GameplayScene::GoToNextTrack(void)
{
	// With mTrackNumber starting at 1, the last track equals the count: with 8 tracks, track 8
	// goes to the victory scene and track 3 moves on to 4.
	if (static_cast<size_t>(mTrackNumber) >= TrackManager::GetNumberOfTracks())
	{
		SceneManager::ChangeToScene(SceneIdentifier::GameVictoryScene);
		return;
	}
	const int nextTrack = mTrackNumber + 1;
	// Both menus are told the new track, so they show it when next opened.
	SceneManager::GetScene<LevelSelectScene>(SceneIdentifier::LevelSelectScene)->SetSelectedTrackNumber(nextTrack, false);
	SceneManager::GetScene<LevelInformationScene>(SceneIdentifier::LevelInformationScene)->SetSelectedTrackNumber(nextTrack, false);
	mTrackNumber = nextTrack;
	// The current scene is closed and reopened with the next track.
	SceneManager::ChangeToScene(SceneIdentifier::GameplayScene);
}

void GameplayScene::ApplySettings(bool force)
{
	Race& race = *mMembers;
	const UserSettings& settings = GetUserSettings();
	// A forced call always acts. Otherwise only a change against the copy from the last call acts:
	// turning shadows off disables them once, and the next call sees equal values and does
	// nothing.
	if (true == force || settings.show_shadows != race.mSettings.show_shadows)
	{
		if (true == settings.show_shadows)
		{
			EnableShadows(RaceShadowSettings(settings.single_pass_shadows));
		}
		else
		{
			DisableShadows();
		}
		if (true == force)
		{
			// The environment map is set only on a forced call, once per race open.
			Pyrelith::EnvironmentMapSettings environment;
			environment.mSize = 256;
			environment.mIsReRendered = false;
			SetEnvironmentMap(0, environment);
		}
	}
	if (true == force || settings.show_particles != race.mSettings.show_particles)
	{
		if (true == settings.show_particles)
		{
			EnableParticles();
		}
		else
		{
			DisableParticles();
		}
	}
	// Copied field by field into strings that keep their storage, so a paused frame allocates nothing.
	race.mSettings = settings;
}

void GameplayScene::ApplyControllerBindings(void)
{
	Race& race = *mMembers;
	Gridwell::PlayerRacecarController* controller =
		dynamic_cast<Gridwell::PlayerRacecarController*>(&race.PhysicalRacecar().GetController());
	// Any other controller type keeps its own bindings.
	if (nullptr == controller)
	{
		return;
	}
	const UserSettings& settings = GetUserSettings();
	Quorvel::Game::InputAction actions[Gridwell::PlayerRacecarController::kActionCount];
	// Slots 0 to 3 take steer left, steer right, throttle and brake, each with its own invert
	// flag.
	actions[0] = KeyBinder::ActionFromName(settings.control_steer_left, settings.control_steering_invert);
	actions[1] = KeyBinder::ActionFromName(settings.control_steer_right, settings.control_steering_invert);
	actions[2] = KeyBinder::ActionFromName(settings.control_throttle, settings.control_throttle_invert);
	actions[3] = KeyBinder::ActionFromName(settings.control_brake, settings.control_brake_invert);
	// The car turns a new press of this button into a reset request; the reset binding is never inverted.
	actions[Gridwell::PlayerRacecarController::kAnalogActionCount + kResetButton] =
		KeyBinder::ActionFromName(settings.control_reset, 0);
	controller->SetInputActions(actions, settings.control_steering_deadzone);
}

void GameplayScene::ApplyCameraControllerBindings(void)
{
	Race& race = *mMembers;
	const UserSettings& settings = GetUserSettings();
	Pyrelith::Express::GamepadController& gamepad = race.mGamepadController;
	// Axes 0 to 5 and buttons 0 to 7 each get one named binding; every button binding passes 0 for
	// invert.
	gamepad.SetAxisAction(0, KeyBinder::ActionFromName(settings.camcontrol_x1, settings.camcontrol_x1_invert));
	gamepad.SetAxisAction(1, KeyBinder::ActionFromName(settings.camcontrol_y1, settings.camcontrol_y1_invert));
	gamepad.SetAxisAction(2, KeyBinder::ActionFromName(settings.camcontrol_x2, settings.camcontrol_x2_invert));
	gamepad.SetAxisAction(3, KeyBinder::ActionFromName(settings.camcontrol_y2, settings.camcontrol_y2_invert));
	gamepad.SetAxisAction(4, KeyBinder::ActionFromName(settings.camcontrol_t1, settings.camcontrol_t1_invert));
	gamepad.SetAxisAction(5, KeyBinder::ActionFromName(settings.camcontrol_t2, settings.camcontrol_t2_invert));
	gamepad.SetButtonAction(2, KeyBinder::ActionFromName(settings.camcontrol_leftbumper, 0));
	gamepad.SetButtonAction(3, KeyBinder::ActionFromName(settings.camcontrol_rightbumper, 0));
	gamepad.SetButtonAction(4, KeyBinder::ActionFromName(settings.camcontrol_a, 0));
	gamepad.SetButtonAction(5, KeyBinder::ActionFromName(settings.camcontrol_b, 0));
	gamepad.SetButtonAction(6, KeyBinder::ActionFromName(settings.camcontrol_x, 0));
	gamepad.SetButtonAction(7, KeyBinder::ActionFromName(settings.camcontrol_y, 0));
	gamepad.SetButtonAction(0, KeyBinder::ActionFromName(settings.camcontrol_leftstick, 0));
	gamepad.SetButtonAction(1, KeyBinder::ActionFromName(settings.camcontrol_rightstick, 0));
}

void GameplayScene::DrawDebugGrid(Pyrelith::Visualization& visualization, float size, float spacing)
{
	typedef Quorvel::Math::Vector3 Point;
	visualization.ClearVisualizations(false);
	const float half = size / 2.0f;
	// Lines per side of the origin: size 100 and spacing 10 give half 50 and 5, so the loop adds
	// four lines at each of the distances 10 to 50, 20 in all, before the six axis lines.
	const int lines = static_cast<int>(size / spacing / 2.0f);
	const Quorvel::Graphics::PixelColor gridColor = 0xFF004000;
	for (int index = 1; index <= lines; ++index)
	{
		const float distance = static_cast<float>(index) * spacing;
		visualization.AddLine(Point(distance, 0.0f, -half), Point(distance, 0.0f, half), gridColor);
		visualization.AddLine(Point(-half, 0.0f, distance), Point(half, 0.0f, distance), gridColor);
		visualization.AddLine(Point(-distance, 0.0f, -half), Point(-distance, 0.0f, half), gridColor);
		visualization.AddLine(Point(-half, 0.0f, -distance), Point(half, 0.0f, -distance), gridColor);
	}
	const Point origin(0.0f, 0.0f, 0.0f);
	visualization.AddLine(origin, Point(0.0f, 0.0f, half), 0xFF0000FF);
	visualization.AddLine(origin, Point(0.0f, 0.0f, -half), 0xFF000088);
	visualization.AddLine(origin, Point(0.0f, half, 0.0f), 0xFF00FF00);
	visualization.AddLine(origin, Point(0.0f, -half, 0.0f), 0xFF008800);
	visualization.AddLine(origin, Point(half, 0.0f, 0.0f), 0xFFFF0000);
	visualization.AddLine(origin, Point(-half, 0.0f, 0.0f), 0xFF880000);
}

//--------------------------------------------------------------------------------------------------------------------//

void GameplayScene::SimulateRace(void)
{
	Race& race = *mMembers;
	// The menu layer steps first, even while the race is paused.
	race.mInterfaceScene.Simulate();

	// Stepped only while armed, which happens only after FinishRun.
	if (false == race.mFinishTimer.IsZero() && true == race.mFinishTimer.DecrementStep())
	{
		RacecarAudio::FadeInMusic();
	}

	RacecarEntity& racecar = *race.mRacecar;
	if (true == race.mIsPaused)
	{
		// The reset button still restarts a paused run, unless the settings screen has the input.
		racecar.UpdateController();
		if (true == racecar.IsResetRequested() && false == race.mInterfaceScene.IsSettingsScreenOpen())
		{
			RestartRace();
		}
		// Physics, entities, ghost and chase camera all stay frozen while paused.
		return;
	}

	Pyrelith::Game::GameScene::OnSimulate();
	race.mEntityManager.Simulate();

	// The ghost records the car where the step found it, before the physics moves it.
	if (true == racecar.HasStarted() && false == racecar.IsFinished())
	{
		race.mGhost.RecordFrame(racecar.GetTransform());
		race.mGhost.UpdatePlayback();
	}

	Physics::PhysicalRacecarInterface& physicalRacecar = race.PhysicalRacecar();
	// The positions before and after the physics step form the segment tested against the finish
	// line.
	const Quorvel::Math::Vector3 previousPosition = physicalRacecar.GetPosition();
	race.mPhysicalWorld.Simulate();
	racecar.SetTransform(physicalRacecar.GetTransform());
	const Quorvel::Math::Vector3 currentPosition = physicalRacecar.GetPosition();

	// Only a run under way finishes: a finished car crossing the line again completes nothing a second time.
	if (true == racecar.HasStarted() && false == racecar.IsFinished() &&
		true == race.mRacetrack.HasCrossedFinishLine(previousPosition, currentPosition))
	{
		FinishRun();
	}

	if (true == racecar.HasStarted() && false == racecar.IsFinished())
	{
		if (currentPosition.y < kFallHeight)
		{
			RestartRace();
		}
		else if (0 == racecar.GetShellCount() && true == race.mRestartTimer.DecrementStep())
		{
			// Once the car has no shells, the restart timer counts down each step and the run
			// restarts when DecrementStep reports true.
			RestartRace();
		}
	}

	// A reset request restarts even after a finish, because this check ignores the run's state.
	if (true == racecar.IsResetRequested())
	{
		RestartRace();
	}

	// After a finish the chase camera stops following the car and keeps its last view.
	if (kChaseCamera == race.mCameraMode && false == racecar.IsFinished())
	{
		race.mChaseCamera.Update(physicalRacecar, kStepSeconds);
	}
}

void GameplayScene::FinishRun(void)
{
	Race& race = *mMembers;
	RacecarEntity& racecar = *race.mRacecar;
	// Marked finished first, so the rest of this step's checks treat the run as over.
	racecar.SetFinished();

	std::string ghostFilepath = PersonalBestGhostPath(mTrackNumber);
	// The penalty counts into the time: a race of 64000 ms with a 500 ms penalty records 64500.
	const uint32_t runTime = racecar.GetRaceTime().GetMilliseconds() + racecar.GetPenaltyTime().GetMilliseconds();
	const uint32_t bestTime = TrackManager::GetBestTime(mTrackNumber);
	// A best of 0 means none has been recorded, so a first finish always saves a ghost; 64500
	// against a best of 65000 saves too.
	if (0 == bestTime || runTime < bestTime)
	{
		if (true == race.mGhost.SaveGhost(ghostFilepath))
		{
			// An online ghost at least as fast stays the one to race.
			if (0 == mOnlineGhostTime || mOnlineGhostTime > runTime)
			{
				race.mGhost.LoadGhost(ghostFilepath);
			}
		}
		else
		{
			// The file there is an older run (or none): it must not be posted as this best's ghost.
			ghostFilepath.clear();
		}
	}

	// Read before CompleteTrack, so only the run that completes the game goes to the victory
	// scene.
	const bool wasGameCompleted = TrackManager::IsGameCompleted();
	// The path is empty when a save of a new best failed; otherwise it is the track's personal
	// best path, whether or not this run beat it.
	TrackManager::CompleteTrack(mTrackNumber, runTime, ghostFilepath);
	TrackManager::SaveUserProfile();

	RacecarAudio::PlaySound("victory");
	RacecarAudio::FadeOutMusic();
	// Car sounds stay off until RestartRace enables them again.
	race.mRacecarAudio.SetSoundsEnabled(false);

	race.mFinishTimer = kFinishToMenuMusic;
	race.mRaceActive = false;
	race.mFinishedRunTime = runTime;

	if (false == wasGameCompleted && true == TrackManager::IsGameCompleted())
	{
		SceneManager::ChangeToScene(SceneIdentifier::GameVictoryScene);
	}
	else
	{
		race.mInterfaceScene.ShowRaceResults(runTime, static_cast<uint32_t>(mTrackNumber));
	}
}

//--------------------------------------------------------------------------------------------------------------------//

bool GameplayScene::IsGhostShown(void) const
{
	// An online ghost is shown even with show_ghost turned off.
	return true == GetUserSettings().show_ghost || false == mOnlineGhostName.empty();
}

void GameplayScene::UpdateRace(float deltaTime)
{
	Race& race = *mMembers;
	Pyrelith::Game::GameScene::OnUpdate(deltaTime);
	race.mEntityManager.Update(deltaTime);

	race.mGhost.SetVisible(IsGhostShown());
	race.mGhost.Update(deltaTime);

	// A shadow or particle setting changed on the pause menu's settings screen takes effect at once.
	if (true == race.mInterfaceScene.IsPausePanelVisible())
	{
		ApplySettings(false);
	}

	race.mWater.FollowCamera(race.mChaseCamera);

	// Checked in this order, so the settings screen keeps the key even though the pause panel
	// under it is also visible.
	if (true == race.mPauseAction.IsReleased())
	{
		if (true == race.mInterfaceScene.IsSettingsScreenOpen())
		{
			// The settings screen handles the key itself.
		}
		else if (true == race.mInterfaceScene.IsShowingResults())
		{
			SceneManager::ChangeToScene(SceneIdentifier::LevelSelectScene);
		}
		else if (true == race.mInterfaceScene.IsPausePanelVisible())
		{
			ResumeRace();
			race.mInterfaceScene.HidePanels();
		}
		else
		{
			PauseRace();
		}
	}

	theCameraShake.Update(deltaTime);
	// Camera shake is applied as a view adjustment on top of whichever camera is chosen below.
	SetViewAdjustment(theCameraShake.GetTransform());
	race.mGamepadController.Update(deltaTime);

	RacecarEntity& racecar = *race.mRacecar;
	race.mRacecarAudio.SetListenerPosition(racecar.GetTransform().GetPosition());
	// No skid sound outside an active run, for example after a finish.
	race.mRacecarAudio.SetSkiddingVolume((true == race.mRaceActive) ? racecar.GetDriftAmount() : 0.0f);
	race.mRacecarAudio.UpdateRacecarSounds(race.PhysicalRacecar(), race.mRaceActive);

	Pyrelith::Camera& camera = GetCamera();
	switch (race.mCameraMode)
	{
	case kFlyingCamera:
		// Holding Shift raises the flying camera's speed from 2.5 to 50.
		race.mFlyingCamera.SetSpeed((true == Quorvel::Game::Input::IsKeyDown(Quorvel::Application::Shift)) ? 50.0f : 2.5f);
		race.mFlyingCamera.Update(race.mGamepadController, deltaTime);
		// The chosen camera is assigned into the scene's camera every frame.
		camera = race.mFlyingCamera;
		break;
	case kDomeCamera:
		race.mDomeCamera.SetTarget(racecar.GetTransform().GetPosition());
		race.mDomeCamera.Update(race.mGamepadController, deltaTime);
		camera = race.mDomeCamera;
		break;
	case kDroneCamera:
		race.mDroneCamera.SetTarget(racecar.GetTransform().GetPosition());
		race.mDroneCamera.Update(race.mGamepadController, deltaTime);
		camera = race.mDroneCamera;
		break;
	default:
		// The chase camera moves in the fixed step.
		camera = race.mChaseCamera;
		break;
	}

	UpdateHeadsUpDisplay();
	UpdateShaderParameters();
}

void GameplayScene::UpdateHeadsUpDisplay(void)
{
	Race& race = *mMembers;
	const RacecarEntity& racecar = *race.mRacecar;
	RaceHeadsUpDisplay::Readings readings;
	// Hiding the heads-up display also hides the rocket indicator.
	readings.mIsShown = GetUserSettings().show_hud;
	readings.mHealth = racecar.GetShellCount();
	readings.mRaceTime = racecar.GetRaceTime().GetMilliseconds();
	readings.mPenaltyTime = racecar.GetPenaltyTime().GetMilliseconds();
	readings.mFlipTime = racecar.GetUpsideDownTime().GetMilliseconds();
	readings.mWindowWidth = static_cast<float>(Quorvel::Graphics::ScreenWidth());
	readings.mWindowHeight = static_cast<float>(Quorvel::Graphics::ScreenHeight());
	race.mHeadsUpDisplay.Refresh(readings);
	race.mRocketIndicator.SetVisible(readings.mIsShown);
}

void GameplayScene::UpdateShaderParameters(void)
{
	Race& race = *mMembers;
	// Grows once per frame, and the shaders get it modulo 4, so beats 5, 6, 7 and 8 send 1, 2, 3
	// and 0; the cycle holds across the uint32 wrap because 2^32 is a multiple of 4.
	theFrameBeat += 1;
	// Holding O swaps in the plain colour table.
	const bool isPlain = Quorvel::Game::Input::IsKeyDown(Quorvel::Application::KeyO);
	Quorvel::Graphics::theTextureManager.BindTextureToUnit((true == isPlain) ? thePlainColorTable : theModifiedColorTable,
		kColorTableTextureUnit);

	const Quorvel::Math::Vector3 playerPosition = race.mRacecar->GetTransform().GetPosition();
	// Both detail shaders get the same five uniforms.
	for (const Pyrelith::ShaderHandle* shader : { &theHighDetailShader, &theLowDetailShader })
	{
		Pyrelith::ShaderManager::SetUniform(*shader, kColorTableUniform, static_cast<int>(kColorTableTextureUnit));
		Pyrelith::ShaderManager::SetUniform(*shader, kFrameBeatUniform, static_cast<int>(theFrameBeat % 4));
		Pyrelith::ShaderManager::SetUniform(*shader, kNearPlaneUniform, GetNearPlane());
		Pyrelith::ShaderManager::SetUniform(*shader, kFarPlaneUniform, GetFarPlane());
		Pyrelith::ShaderManager::SetUniform(*shader, kPlayerPositionUniform, playerPosition);
	}
	SetHighDetailShader(theHighDetailShader);
	SetLowDetailShader(theLowDetailShader);
}

void GameplayScene::RenderRace(void)
{
	Race& race = *mMembers;
	// The ghost needs no drawing of its own: its graphic is in the render queue, drawn with the scene.
	RenderScene();
	// Entities are drawn after the scene.
	race.mEntityManager.Render();
}
