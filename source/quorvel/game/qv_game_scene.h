#ifndef Quorvel_GameScene_h
#define Quorvel_GameScene_h

#include "quorvel/game/qv_entity_manager.h"
#include "quorvel/graphics/qv_camera.h"

namespace Quorvel
{
	namespace Game
	{

		// One screen of a game: an entity manager with its own camera and fixed-step accumulator. The frame loop
		// opens a scene at the start of the frame after ChangeToScene, steps, updates and renders it, and closes
		// it when another scene replaces it or the application closes. Derived scenes call the base hooks where
		// they want this behaviour.
		class GameScene : public EntityManager
		{
		public:
			GameScene(void);
			// Destroying the current scene leaves no scene current, so the logo scene runs until another is chosen.
			virtual ~GameScene(void);

			// The change happens at the start of the next frame; only the latest call before it counts.
			static void ChangeToScene(GameScene& scene);
			// The frame loop's work for one displayed frame: scene change, hot reload, at most five fixed steps,
			// the per-frame updates and the 2D render.
			static void PerformFrame(float frameTime);

			// Seconds of frame time not yet taken out as fixed steps.
			float GetStepAccumulator(void) const { return mStepAccumulator; }
			Quorvel::Graphics::Camera& GetCamera(void) { return mCamera; }

			// The scene the frame loop runs now, or null when none is current (the logo scene runs then).
			static GameScene* GetCurrentScene(void);

		protected:
			virtual void OnRender(void) override;

			// Resets the step accumulator and makes this scene's camera the active one.
			virtual void OnOpen(void);
			virtual void OnClose(void);
			// Every 5 seconds of frame time: reloads changed development configuration files.
			virtual void OnHotReload(void);

		private:
			Quorvel::Graphics::Camera mCamera;
			float mStepAccumulator;
		};

	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_GameScene_h */
