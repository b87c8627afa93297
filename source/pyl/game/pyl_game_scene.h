#ifndef Pyrelith_GameScene_h
#define Pyrelith_GameScene_h

#include "pyl/pyl_camera.h"
#include "pyl/pyl_cascaded_shadow_maps.h"
#include "pyl/pyl_cube_render_target.h"
#include "pyl/pyl_light_settings.h"
#include "pyl/pyl_shader_manager.h"

#include "quorvel/game/qv_game_scene.h"
#include "quorvel/graphics/qv_render_target.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <memory>

namespace Pyrelith
{
	namespace Game
	{

		// The framework's game scene with a 3D pass: every frame it renders the environment maps and the sun's
		// cascaded shadows, draws the 3D world into an off-screen target the size of the window (the derived scene
		// supplies it through OnPerspectiveRender), then shows that image under the scene's 2D content. Needs a
		// 3.2 context and the built-in programs.
		class GameScene : public Quorvel::Game::GameScene
		{
		public:
			static constexpr uint64_t kEnvironmentMapCount = 8;

			// fieldOfView in radians, divided by the aspect ratio of a 16:9 window whatever the window's shape:
			// the view keeps its height in every window, and a wider one shows more at the sides.
			GameScene(const float& fieldOfView, float nearPlane, float farPlane);
			virtual ~GameScene(void);

			void SetFieldOfView(const float& fieldOfView);
			const Quorvel::Math::Matrix4& GetProjectionMatrix(void) const;
			float GetNearPlane(void) const;
			float GetFarPlane(void) const;
			Pyrelith::Camera& GetCamera(void);
			const Pyrelith::Camera& GetCamera(void) const;
			LightSettings& GetLightSettings(void);
			const LightSettings& GetLightSettings(void) const;
			// Measured from the updates' frame times.
			uint32_t GetFramesPerSecond(void) const;

			// The surface programs with shadows (high detail) and without (low detail); the invalid handle restores
			// the built-in one.
			void SetHighDetailShader(const ShaderHandle& shader);
			void SetLowDetailShader(const ShaderHandle& shader);
			const ShaderHandle& GetHighDetailShader(void) const;
			const ShaderHandle& GetLowDetailShader(void) const;

			// Whether live particles are updated and drawn.
			void EnableParticles(void);
			void DisableParticles(void);
			bool AreParticlesEnabled(void) const;

			// New shadow maps from the settings (replacing any), or none.
			void EnableShadows(const ShadowSettings& settings);
			void DisableShadows(void);
			// Null while shadows are off.
			const CascadedShadowMaps* GetShadowMaps(void) const;
			const ShadowSettings& GetShadowSettings(void) const;

			// Eight maps; only map 0 is bound for the scene pass, and map 0 cannot be switched off.
			void SetEnvironmentMap(uint64_t mapIndex, const EnvironmentMapSettings& settings);
			void DisableEnvironmentMap(uint64_t mapIndex);
			void BindEnvironmentMap(uint64_t mapIndex, bool bind, uint8_t textureUnit);
			// Null for a map that is off or out of range.
			const CubeRenderTarget* GetEnvironmentMap(uint64_t mapIndex) const;
			const EnvironmentMapSettings& GetEnvironmentMapSettings(uint64_t mapIndex) const;

			// Applied after the camera's view in the scene pass (the game's camera shake); WorldToScreen ignores it.
			void SetViewAdjustment(const Quorvel::Math::Matrix4& viewAdjustment);

			// The scene pass, called by the derived scene from OnPerspectiveRender.
			void RenderScene(void);
			// The shadow pass, when shadows are on.
			void RenderShadowMaps(void);

			// Window pixels from the top-left corner; z is the clip-space depth, not divided.
			Quorvel::Math::Vector3 WorldToScreen(const Quorvel::Math::Vector3& point) const;

			// Null while the scene has no target (a legacy context).
			const Quorvel::Graphics::RenderTarget* GetScreenTarget(void) const;

			// Builds the engine's built-in programs; once at start-up, before any scene is made.
			static void LoadInternalShaders(void);

		protected:
			virtual void OnUpdate(const float deltaTime) override;
			virtual void OnRender(void) override;
			virtual void OnSimulate(void) override;
			virtual void OnOpen(void) override;
			virtual void OnClose(void) override;
			virtual void OnHotReload(void) override;
			// The derived scene's 3D content, drawn into the screen target with the scene's camera and projection.
			virtual void OnPerspectiveRender(void) = 0;
			// The 3D image, then the scene's 2D content.
			virtual void OnInterfaceRender(void);

		private:
			void RebuildProjection(void);
			void RenderEnvironmentMaps(void);
			void RenderSky(void);
			void BeginPerspectiveRender(void);
			void EndPerspectiveRender(void);

			struct Implementation;
			std::unique_ptr<Implementation> mImplementation;
		};

	} //namespace Game
} //namespace Pyrelith

#endif /* Pyrelith_GameScene_h */
