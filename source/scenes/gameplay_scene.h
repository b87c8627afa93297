#ifndef Skidrift_GameplayScene_h
#define Skidrift_GameplayScene_h

#include "pyl/pyl_shader_manager.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/game/qv_game_scene.h"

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

class RacecarEntity;

// The race scene (scene 6) as the racing world sees it: the race's physics world, its 3D entity manager, its debug
// drawing and the player's racecar. The scene holds them; the racing world only borrows them.
class GameplayScene : public Quorvel::Game::GameScene
{
public:
	GameplayScene(void) { }
	virtual ~GameplayScene(void) { }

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

protected:
	virtual Physics::BulletPhysicalWorld& OnGetPhysicalWorld(void) = 0;
	virtual Actorium::Game::EntityManager& OnGetEntityManager(void) = 0;
	virtual Pyrelith::Visualization& OnGetVisualization(void) = 0;
	virtual RacecarEntity* OnGetRacecar(void) = 0;
};

// The water plane's program, loaded by the game's start-up before any race; invalid until then.
inline Pyrelith::ShaderHandle theWaterEffectShader;

#endif /* Skidrift_GameplayScene_h */
