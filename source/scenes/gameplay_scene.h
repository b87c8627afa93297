#ifndef Skidrift_GameplayScene_h
#define Skidrift_GameplayScene_h

// The race (scene 6): a 3D scene built once at start-up and reused for every run. Opening it loads the chosen
// track and ghost, puts a new racecar on the start and begins a run; every fixed step moves the world, records and
// replays the ghost, takes the finish and restarts a run that fell, was wrecked or asked for a reset; closing it
// tears the run down.
//
// Racing it without a window (a test process with a GL context, such as the replayed winning runs):
//   - make what the game's start-up makes first: the game's shaders (CreateGameShaders) and the engine's,
//     the audio device with the table "audio_events", the sprite sheets "interface_sheet" and
//     "game_icons_sheet", the particle sheet "particles", the track table (TrackManager::CreateTracks);
//   - build the scene and register it in a SceneManager under SceneIdentifier::GameplayScene (the hazards and
//     the race's menus look it up there);
//   - SetTrackNumber(n), then OnOpen(): the track's data/tracks/<stem>.trk is loaded and a run starts;
//   - swap the car's controller: GetPhysicalWorld().GetRacecar(0).SwapController(controller);
//   - call OnSimulate() once per 10 ms step; GetRacecar()->GetRaceTime() and IsFinished() tell the run;
//     GetFinishedRunTime() is the time the finish took (race time plus penalty);
//   - OnClose() before the scene is destroyed.

#include "pyl/game/pyl_game_scene.h"
#include "pyl/pyl_shader_manager.h"
#include "quorvel/core/qv_error.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Actorium
{
	namespace Game
	{
		class EntityManager;
	}
}

namespace Physics
{
	class BulletPhysicalWorld;
}

namespace Pyrelith
{
	class Visualization;
}

class ChaseCamera;
class GameplayInterfaceScene;
class RacecarEntity;

class GameplayScene : public Pyrelith::Game::GameScene
{
public:
	// Builds the race: the racetrack (every track-segment and track-object definition), the cameras, the race
	// audio (the single instance), the ghost, the heads-up display and the race's menus.
	GameplayScene(void);
	virtual ~GameplayScene(void) override { mRace.reset(); }

	GameplayScene(const GameplayScene&) = delete;
	GameplayScene& operator=(const GameplayScene&) = delete;

	// What the racing world borrows: the race's physics world, its 3D entity manager and debug drawing, and the
	// player's car.
	Physics::BulletPhysicalWorld& GetPhysicalWorld(void) { return OnGetPhysicalWorld(); }
	Actorium::Game::EntityManager& GetEntityManager(void) { return OnGetEntityManager(); }
	Pyrelith::Visualization& GetVisualization(void) { return OnGetVisualization(); }

	// Null, after a report, while the scene has no racecar.
	RacecarEntity* GetRacecar(void)
	{
		RacecarEntity* racecar = OnGetRacecar();
		qv_error_if(nullptr == racecar, "Racecar access is invalid.");
		return racecar;
	}

	// A run under way: set by RestartRace, cleared by the finish.
	bool IsRaceActive(void) const;
	bool IsPaused(void) const;
	// The pause and results menus drawn over the race.
	GameplayInterfaceScene& GetInterfaceScene(void);
	// The time of the last finished run (race time plus penalty time), in milliseconds; 0 before any finish.
	uint32_t GetFinishedRunTime(void) const;
	// The race's chase camera where the last fixed step left it (only while the scene has its race).
	const ChaseCamera& GetChaseCamera(void) const;

	// Puts the car back on the start and begins a new run, unpaused, with the menus hidden.
	void RestartRace(void);
	void PauseRace(void);
	void ResumeRace(void);
	// The next track, reopening this scene; after the last track the victory scene.
	void GoToNextTrack(void);

	// Shadows, the environment map and particles from the user settings; with force false only what changed.
	void ApplySettings(bool force);
	// The user's control bindings on the player's controller (nothing for any other controller).
	void ApplyControllerBindings(void);
	// Developer operations.
	void ApplyCameraControllerBindings(void);
	static void DrawDebugGrid(Pyrelith::Visualization& visualization, float size, float spacing);

	// Takes effect at the next opening.
	void SetTrackNumber(int trackNumber) { mTrackNumber = trackNumber; }
	int GetTrackNumber(void) const { return mTrackNumber; }

	// A downloaded ghost to race on its own track; it stays chosen until cleared.
	void SetOnlineGhost(const std::string& ghostName, unsigned int time, unsigned int trackNumber)
	{
		mOnlineGhostName = ghostName;
		mOnlineGhostTime = time;
		mOnlineGhostTrackNumber = static_cast<int32_t>(trackNumber);
	}
	void ClearOnlineGhost(void)
	{
		mOnlineGhostName.clear();
		mOnlineGhostTime = 0;
		mOnlineGhostTrackNumber = 0;
	}
	bool HasOnlineGhost(void) const { return 0 != mOnlineGhostTime; }

	// The frame loop's operations, public so that a test can open the race and step it without a window.
	virtual void OnUpdate(const float deltaTime) override
	{
		if (nullptr != mRace)
		{
			mRace->Update(deltaTime);
		}
		else
		{
			Pyrelith::Game::GameScene::OnUpdate(deltaTime);
		}
	}

	virtual void OnSimulate(void) override
	{
		if (nullptr != mRace)
		{
			mRace->Simulate();
		}
		else
		{
			Pyrelith::Game::GameScene::OnSimulate();
		}
	}

	virtual void OnOpen(void) override
	{
		if (nullptr != mRace)
		{
			mRace->Open();
		}
		else
		{
			Pyrelith::Game::GameScene::OnOpen();
		}
	}

	virtual void OnClose(void) override
	{
		if (nullptr != mRace)
		{
			mRace->Close();
		}
		else
		{
			Pyrelith::Game::GameScene::OnClose();
		}
	}

protected:
	static constexpr float kFieldOfView = 1.570796f;
	static constexpr float kNearPlane = 0.5f;
	static constexpr float kFarPlane = 500.0f;

	// A scene that only lends the racing world a race built elsewhere (the racing world's tests): the 3D scene
	// with none of the race above; the derived scene answers the borrowing hooks below.
	struct LendingOnly
	{
	};
	explicit GameplayScene(LendingOnly) :
		Pyrelith::Game::GameScene(kFieldOfView, kNearPlane, kFarPlane) {}

	virtual void OnPerspectiveRender(void) override
	{
		if (nullptr != mRace)
		{
			mRace->PerspectiveRender();
		}
		else
		{
			RenderScene();
		}
	}

	virtual Physics::BulletPhysicalWorld& OnGetPhysicalWorld(void) { return mRace->GetPhysicalWorld(); }
	virtual Actorium::Game::EntityManager& OnGetEntityManager(void) { return mRace->GetEntityManager(); }
	virtual Pyrelith::Visualization& OnGetVisualization(void) { return mRace->GetVisualization(); }
	virtual RacecarEntity* OnGetRacecar(void) { return (nullptr == mRace) ? nullptr : mRace->GetRacecar(); }

private:
	// The race's members and its per-step work live in the game shell's unit. Every virtual operation above is
	// defined here and reaches them only through this interface, so a program of the racing world that names
	// this class (its track objects look the scene up) links without the game shell.
	class RaceInterface
	{
	public:
		virtual ~RaceInterface(void) {}
		virtual void Update(float deltaTime) = 0;
		virtual void Simulate(void) = 0;
		virtual void Open(void) = 0;
		virtual void Close(void) = 0;
		virtual void PerspectiveRender(void) = 0;
		virtual Physics::BulletPhysicalWorld& GetPhysicalWorld(void) = 0;
		virtual Actorium::Game::EntityManager& GetEntityManager(void) = 0;
		virtual Pyrelith::Visualization& GetVisualization(void) = 0;
		virtual RacecarEntity* GetRacecar(void) = 0;
	};
	struct Race;

	void OpenRace(void);
	void CloseRace(void);
	void UpdateRace(float deltaTime);
	void SimulateRace(void);
	void RenderRace(void);
	void FinishRun(void);
	bool IsGhostShown(void) const;
	void UpdateHeadsUpDisplay(void);
	void UpdateShaderParameters(void);

	std::unique_ptr<RaceInterface> mRace;
	Race* mMembers = nullptr; //the same object as mRace, as the unit that defines it sees it.
	std::string mOnlineGhostName;
	uint32_t mOnlineGhostTime = 0;
	int32_t mOnlineGhostTrackNumber = 0;
	int32_t mTrackNumber = 1;
};

// The water plane's program, loaded by the game's start-up before any race; invalid until then.
inline Pyrelith::ShaderHandle theWaterEffectShader;

#endif /* Skidrift_GameplayScene_h */
