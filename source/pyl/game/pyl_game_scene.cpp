/*
 * Renders a 3D scene into an off-screen colour target, then shows that image in the window before
 * the framework's own 2D drawing. Each frame, OnUpdate advances particles, resizes the screen
 * target to the window, rebuilds the projection and counts frames per second. OnRender draws the
 * environment cube maps and the shadow maps, then wraps the subclass's OnPerspectiveRender in
 * BeginPerspectiveRender and EndPerspectiveRender. Those two bind the screen target and save and
 * restore the renderer's matrices, and OnInterfaceRender then composites the image. RenderScene
 * draws the render queue with light, shadows, the first environment map, the sky drawn last and
 * the particles. All state lives in Implementation; in a legacy context construction stops early
 * and OnRender draws nothing.
 */
#include "pyl/game/pyl_game_scene.h"
#include "pyl/pyl_material.h"
#include "pyl/pyl_mesh_manager.h"
#include "pyl/pyl_mesh_reference.h"
#include "pyl/pyl_particle_manager.h"
#include "pyl/pyl_render_queue.h"
#include "pyl/pyl_renderer.h"
#include "pyl/pyl_shader_builtin_programs.h"
#include "pyl/pyl_sky.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/development/qv_config_object.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_camera.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
	using Quorvel::Math::Matrix4;
	using Quorvel::Math::Vector3;
	using Quorvel::Math::Vector4;

	// RenderScene binds the shadow and environment textures at the same time, so these two units
	// must differ.
	const uint8_t kShadowTextureUnit = 3;
	const uint8_t kEnvironmentTextureUnit = 7;
	//Named once: the scene pass sets it every frame.
	const std::string kEnvironmentCubeTexture = "sEnvironmentCubeTexture";

	// Each cube face is seen from a point above the origin along its direction, with its up vector.
	struct CubeFace
	{
		Vector3 mDirection;
		Vector3 mUp;
	};
	// Faces are in OpenGL's cube face order: +X, −X, +Y, −Y, +Z, −Z.
	const CubeFace kCubeFaces[6] = {
		{ Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f) },
		{ Vector3(-1.0f, 0.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f) },
		{ Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f) },
		{ Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f) },
		{ Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, -1.0f, 0.0f) },
		{ Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, -1.0f, 0.0f) },
	};
	// Every environment map is taken from this one point, whatever it is later used on.
	const Vector3 kCubeCenter(0.0f, 3.0f, 0.0f);

	// The window shape the field of view is given for. Dividing it by each window's own shape instead would
	// narrow the view's height as a window widens, cropping what stands near its top and bottom edges.
	const float kFieldOfViewAspectRatio = 16.0f / 9.0f;

	// Writes all 16 elements itself rather than relying on what a default-constructed Matrix4
	// holds.
	Matrix4 ZeroMatrix(void)
	{
		Matrix4 matrix;
		for (int index = 0; index < 16; ++index)
		{
			matrix[index] = 0.0f;
		}
		return matrix;
	}

	// The framework draws 2D with clockwise front faces culled from behind; the engine's meshes wind the other
	// way, so the perspective and environment passes draw both sides and give the state back afterwards.
	class ScopedNoCulling
	{
	public:
		// Reads the state before disabling culling, and the destructor restores only what it
		// found. If culling was already off, it stays off.
		ScopedNoCulling(void) :
			mWasCulling(GL_TRUE == glIsEnabled(GL_CULL_FACE)) { glDisable(GL_CULL_FACE); }
		~ScopedNoCulling(void)
		{
			if (true == mWasCulling)
			{
				glEnable(GL_CULL_FACE);
			}
		}

	private:
		bool mWasCulling;
	};
}

struct Pyrelith::Game::GameScene::Implementation
{
	// In radians, as passed to std::tan in RebuildProjection.
	float mFieldOfView = 0.0f;
	Matrix4 mProjection = Matrix4::Identity;
	// The perspective pass draws into this, and OnInterfaceRender shows it through mScreenSprite.
	std::unique_ptr<Quorvel::Graphics::RenderTarget> mScreenTarget;
	ShadowSettings mShadowSettings;
	// Null while shadows are disabled. RenderScene then picks the low-detail shader.
	std::unique_ptr<CascadedShadowMaps> mShadowMaps;
	EnvironmentMapSettings mEnvironmentMapSettings[kEnvironmentMapCount];
	// Null where a map is disabled. Map 0 is created in the constructor and DisableEnvironmentMap
	// never removes it.
	std::unique_ptr<CubeRenderTarget> mEnvironmentMaps[kEnvironmentMapCount];
	std::unique_ptr<Sky> mSky;
	std::unique_ptr<LightSettings> mLightSettings;
	ShaderHandle mHighDetailShader;
	ShaderHandle mLowDetailShader;
	std::unique_ptr<Camera> mCamera;
	// Applied only to the view in RenderScene. Shadow cascades and WorldToScreen use the camera's
	// view without it.
	Matrix4 mViewAdjustment = Matrix4::Identity;
	// These three are saved by BeginPerspectiveRender and put back by EndPerspectiveRender.
	Matrix4 mSavedProjection = Matrix4::Identity;
	Matrix4 mSavedView = Matrix4::Identity;
	Matrix4 mSavedObject = Matrix4::Identity;
	// Checks that Begin and End calls alternate.
	bool mIsPerspectiveActive = false;
	bool mAreParticlesEnabled = true;
	float mFarPlane = 0.0f;
	float mNearPlane = 0.0f;
	// Seconds and frames since the last frames-per-second report.
	float mFrameSeconds = 0.0f;
	uint32_t mFramesCounted = 0;
	uint32_t mFramesPerSecond = 0;

	// The composited image of the screen target; kept so that a frame makes no sprite of its own.
	std::unique_ptr<Quorvel::Graphics::Sprite> mScreenSprite;
	// False in a legacy context, where the scene has no GL objects and draws nothing.
	bool mIsModernContext = true;
	// The screen target's framebuffer, read while its pass is bound, for copying the image into the window.
	GLuint mScreenFrameBuffer = 0;

	// Whether showing the screen target as the window-filling sprite would put its pixels unchanged in the window:
	// shown texel for pixel, untinted, at the window's origin, over the frame's transparent black.
	bool IsCompositeACopy(float scaleX, float scaleY) const
	{
		// mScreenFrameBuffer stays 0 until BeginPerspectiveRender has run once, so the first
		// composite always draws the sprite.
		if (1.0f != scaleX || 1.0f != scaleY || 0 == mScreenFrameBuffer)
		{
			return false;
		}
		// A shifted or shaking 2D camera would move the sprite, so a plain copy would land in the
		// wrong place.
		const Quorvel::Math::Vector2 camera = Quorvel::Graphics::GetActiveCamera().GetPositionWithShake();
		const Quorvel::Math::Vector2 position = mScreenSprite->GetPosition();
		// White colour and an identity object matrix mean the sprite is neither tinted nor
		// transformed.
		return 0.0f == camera.x && 0.0f == camera.y && 0.0f == position.x && 0.0f == position.y &&
			0xFFFFFFFFu == mScreenSprite->GetColor().GetColorABGR() && Matrix4::Identity == Renderer::GetObjectMatrix();
	}

	void MakeScreenTarget(Quorvel::Graphics::PixelSpace width, Quorvel::Graphics::PixelSpace height,
		Quorvel::Graphics::RenderTargetType type)
	{
		// The sprite is built on the old target's colour texture, so it is released before that
		// target is replaced.
		mScreenSprite.reset();
		mScreenTarget.reset(new Quorvel::Graphics::RenderTarget(width, height, type));
		mScreenSprite.reset(new Quorvel::Graphics::Sprite(mScreenTarget->GetColorTexture(), 0, 0, width, height));
		// OpenGL stores render target rows from the bottom up, so the sprite is flipped to show
		// the image upright.
		mScreenSprite->SetFlippedVertical(true);
	}
};

//--------------------------------------------------------------------------------------------------------------------//

Pyrelith::Game::GameScene::GameScene(const float& fieldOfView, float nearPlane, float farPlane) :
	Quorvel::Game::GameScene(),
	mImplementation(new Implementation())
{
	Implementation& scene = *mImplementation;
	scene.mFieldOfView = fieldOfView;
	scene.mNearPlane = nearPlane;
	scene.mFarPlane = farPlane;
	scene.mLightSettings.reset(new LightSettings());
	scene.mCamera.reset(new Camera());
	scene.mHighDetailShader = BuiltInShaders::GetHighDetailShader();
	scene.mLowDetailShader = BuiltInShaders::GetLowDetailShader();
	// Map 0 starts at 256 and is redrawn every frame.
	scene.mEnvironmentMapSettings[0].mSize = 256;
	scene.mEnvironmentMapSettings[0].mIsReRendered = true;

	//The 3D pass is GLSL 1.50 through and through; the legacy context keeps to the framework's 2D drawing.
	if (true == qvImplementation::Renderer::IsLegacyOpenGL())
	{
		// Leaves the scene without a screen target, shadow maps, environment maps or sky. OnRender
		// then returns at its first check.
		scene.mIsModernContext = false;
		Quorvel::Core::Debug::Log("pyl: a 3D scene needs OpenGL 3.2, and this is a legacy context.\n");
		qv_error("pylError: Expected an OpenGL 3.2 context to construct the 3D game scene.");
		return;
	}

	// Sized to the window at construction. OnUpdate replaces the target whenever the window size
	// changes.
	scene.MakeScreenTarget(Quorvel::Graphics::ScreenWidth(), Quorvel::Graphics::ScreenHeight(),
		Quorvel::Graphics::RenderTargetType::ColorAndDepth);
	// Shadows are on from construction, with default settings, until DisableShadows.
	scene.mShadowMaps.reset(new CascadedShadowMaps(scene.mShadowSettings));
	scene.mEnvironmentMaps[0].reset(new CubeRenderTarget(scene.mEnvironmentMapSettings[0], CubeRenderTarget::kColor));

	// The sky's mesh: four vertices joined into two triangles (0, 2, 1 and 2, 3, 1) that share the
	// edge between vertices 2 and 1.
	const std::vector<MeshVertex> corners = {
		MeshVertex{ -1.0f, -1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f },
		MeshVertex{ 1.0f, -1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f },
		MeshVertex{ -1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f },
		MeshVertex{ 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f },
	};
	const std::vector<uint32_t> indices = { 0, 2, 1, 2, 3, 1 };
	//The sky holds its own reference; the quad lives exactly as long as the sky.
	const MeshReference quad = MeshReference::Adopt(theMeshManager.CreateMeshFromData(corners, indices, 15));
	scene.mSky.reset(new Sky(SkySettings(), BuiltInShaders::GetSkyShader(), quad.GetHandle()));
}

Pyrelith::Game::GameScene::~GameScene(void)
{
	// Releases members in a fixed order instead of member destruction order. The environment maps
	// go from last to first, and the sprite goes before the screen target it was built on.
	Implementation& scene = *mImplementation;
	scene.mCamera.reset();
	scene.mLightSettings.reset();
	scene.mSky.reset();
	for (uint64_t index = kEnvironmentMapCount; index > 0; --index)
	{
		scene.mEnvironmentMaps[index - 1].reset();
	}
	scene.mShadowMaps.reset();
	scene.mScreenSprite.reset();
	scene.mScreenTarget.reset();
	mImplementation.reset();
}

void Pyrelith::Game::GameScene::LoadInternalShaders(void)
{
	// Must run before any frame is drawn: OnRender checks for these shaders and otherwise draws
	// nothing.
	BuiltInShaders::LoadInternalShaders();
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::Game::GameScene::SetFieldOfView(const float& fieldOfView)
{
	// Takes effect at the next RebuildProjection, which OnOpen and every OnUpdate call.
	mImplementation->mFieldOfView = fieldOfView;
}

const Quorvel::Math::Matrix4& Pyrelith::Game::GameScene::GetProjectionMatrix(void) const
{
	// As of the last rebuild, so it may lag a window resize until the next OnUpdate.
	return mImplementation->mProjection;
}

float Pyrelith::Game::GameScene::GetNearPlane(void) const
{
	return mImplementation->mNearPlane;
}

float Pyrelith::Game::GameScene::GetFarPlane(void) const
{
	return mImplementation->mFarPlane;
}

Pyrelith::Camera& Pyrelith::Game::GameScene::GetCamera(void)
{
	// The camera exists from construction until destruction, so the dereference always has an
	// object.
	return *mImplementation->mCamera;
}

const Pyrelith::Camera& Pyrelith::Game::GameScene::GetCamera(void) const
{
	return *mImplementation->mCamera;
}

Pyrelith::LightSettings& Pyrelith::Game::GameScene::GetLightSettings(void)
{
	return *mImplementation->mLightSettings;
}

const Pyrelith::LightSettings& Pyrelith::Game::GameScene::GetLightSettings(void) const
{
	return *mImplementation->mLightSettings;
}

uint32_t Pyrelith::Game::GameScene::GetFramesPerSecond(void) const
{
	return mImplementation->mFramesPerSecond;
}

void Pyrelith::Game::GameScene::SetHighDetailShader(const ShaderHandle& shader)
{
	// An invalid handle puts back the built-in shader, so this member always holds a usable
	// program.
	mImplementation->mHighDetailShader = (true == shader.IsValid()) ? shader : BuiltInShaders::GetHighDetailShader();
}

void Pyrelith::Game::GameScene::SetLowDetailShader(const ShaderHandle& shader)
{
	mImplementation->mLowDetailShader = (true == shader.IsValid()) ? shader : BuiltInShaders::GetLowDetailShader();
}

const Pyrelith::ShaderHandle& Pyrelith::Game::GameScene::GetHighDetailShader(void) const
{
	return mImplementation->mHighDetailShader;
}

const Pyrelith::ShaderHandle& Pyrelith::Game::GameScene::GetLowDetailShader(void) const
{
	return mImplementation->mLowDetailShader;
}

void Pyrelith::Game::GameScene::EnableParticles(void)
{
	mImplementation->mAreParticlesEnabled = true;
}

void Pyrelith::Game::GameScene::DisableParticles(void)
{
	mImplementation->mAreParticlesEnabled = false;
}

bool Pyrelith::Game::GameScene::AreParticlesEnabled(void) const
{
	return mImplementation->mAreParticlesEnabled;
}

void Pyrelith::Game::GameScene::EnableShadows(const ShadowSettings& settings)
{
	// The settings are stored first because RenderShadowMaps and RenderScene read mShadowSettings,
	// not the maps.
	mImplementation->mShadowSettings = settings;
	std::unique_ptr<CascadedShadowMaps> shadowMaps(new CascadedShadowMaps(settings));
	//The race enables shadows anew at every start: the old maps' texture serves the new ones of the same size.
	if (nullptr != mImplementation->mShadowMaps)
	{
		shadowMaps->TakeShadowTarget(*mImplementation->mShadowMaps);
	}
	// The old maps end up in the local pointer and are destroyed when the function returns.
	mImplementation->mShadowMaps.swap(shadowMaps);
}

void Pyrelith::Game::GameScene::DisableShadows(void)
{
	// RenderShadowMaps then skips its pass, and RenderScene switches to the low-detail shader.
	mImplementation->mShadowMaps.reset();
}

const Pyrelith::CascadedShadowMaps* Pyrelith::Game::GameScene::GetShadowMaps(void) const
{
	return mImplementation->mShadowMaps.get();
}

const Pyrelith::ShadowSettings& Pyrelith::Game::GameScene::GetShadowSettings(void) const
{
	return mImplementation->mShadowSettings;
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::Game::GameScene::SetEnvironmentMap(uint64_t mapIndex, const EnvironmentMapSettings& settings)
{
	// Out-of-range indexes report an error and change nothing.
	if (mapIndex >= kEnvironmentMapCount)
	{
		qv_error("pylExternalError: mapIndex is out of range.");
		return;
	}
	mImplementation->mEnvironmentMapSettings[mapIndex] = settings;
	// Settings are stored even for size 0. On map 0, size 0 only stops re-rendering and keeps the
	// existing map (see DisableEnvironmentMap).
	if (0 == settings.mSize)
	{
		DisableEnvironmentMap(mapIndex);
		return;
	}
	// The new target takes the slot, and the old one is freed when the function returns.
	std::unique_ptr<CubeRenderTarget> target(new CubeRenderTarget(settings, CubeRenderTarget::kColor));
	mImplementation->mEnvironmentMaps[mapIndex].swap(target);
}

void Pyrelith::Game::GameScene::DisableEnvironmentMap(uint64_t mapIndex)
{
	if (mapIndex >= kEnvironmentMapCount)
	{
		qv_error("pylExternalError: mapIndex is out of range.");
		return;
	}
	// Map 0 is what RenderScene samples, so it is never removed. Instead it stops being redrawn,
	// and its current image is kept.
	if (0 == mapIndex)
	{
		qv_error("qvExternalError: mapIndex is 0, and that EnvironmentMap cannot be disabled.");
		mImplementation->mEnvironmentMapSettings[0].mIsReRendered = false;
		return;
	}
	mImplementation->mEnvironmentMaps[mapIndex].reset();
}

void Pyrelith::Game::GameScene::BindEnvironmentMap(uint64_t mapIndex, bool bind, uint8_t textureUnit)
{
	if (mapIndex >= kEnvironmentMapCount)
	{
		qv_error("pylExternalError: mapIndex is out of range.");
		return;
	}
	// A disabled map binds nothing, and the current shader's uniform is left as it was.
	CubeRenderTarget* target = mImplementation->mEnvironmentMaps[mapIndex].get();
	if (nullptr != target)
	{
		target->BindColorTexture(bind, textureUnit);
		// Tells the shader bound right now which unit holds the cube.
		ShaderManager::SetUniform(ShaderManager::GetCurrentShader(), kEnvironmentCubeTexture, static_cast<int>(textureUnit));
	}
}

const Pyrelith::CubeRenderTarget* Pyrelith::Game::GameScene::GetEnvironmentMap(uint64_t mapIndex) const
{
	// Out-of-range or disabled maps give null.
	return (mapIndex < kEnvironmentMapCount) ? mImplementation->mEnvironmentMaps[mapIndex].get() : nullptr;
}

const Pyrelith::EnvironmentMapSettings& Pyrelith::Game::GameScene::GetEnvironmentMapSettings(uint64_t mapIndex) const
{
	// An out-of-range index quietly returns map 0's settings.
	return mImplementation->mEnvironmentMapSettings[(mapIndex < kEnvironmentMapCount) ? mapIndex : 0];
}

void Pyrelith::Game::GameScene::SetViewAdjustment(const Quorvel::Math::Matrix4& viewAdjustment)
{
	mImplementation->mViewAdjustment = viewAdjustment;
}

const Quorvel::Graphics::RenderTarget* Pyrelith::Game::GameScene::GetScreenTarget(void) const
{
	// Null in a legacy context.
	return mImplementation->mScreenTarget.get();
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::Game::GameScene::RebuildProjection(void)
{
	Implementation& scene = *mImplementation;
	const float aspect = Quorvel::Graphics::ScreenAspectRatio();
	const float nearPlane = scene.mNearPlane;
	const float farPlane = scene.mFarPlane;
	// The vertical view angle is the field of view divided by 16/9, whatever the window. For
	// example, 1.6 rad gives 0.9 rad and tan(0.45) ≈ 0.483, so element 5 ≈ 2.07. On a 16:9 window
	// element 0 ≈ 2.07/1.78 ≈ 1.16.
	const float halfTangent = std::tan(0.5f * scene.mFieldOfView / kFieldOfViewAspectRatio);
	Matrix4 projection = ZeroMatrix();
	projection[0] = 1.0f / (aspect * halfTangent);
	projection[5] = 1.0f / halfTangent;
	projection[10] = -(farPlane + nearPlane) / (farPlane - nearPlane);
	// Puts view-space −z into w, so points in front of the camera have a positive w.
	projection[11] = -1.0f;
	// Together with element 10, this maps the near plane to depth −1 and the far plane to +1.
	projection[14] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
	scene.mProjection = projection;
}

void Pyrelith::Game::GameScene::OnOpen(void)
{
	Quorvel::Game::GameScene::OnOpen();
	// Restarts the frame counter, so the reported rate reads 0 until a full second has passed.
	mImplementation->mFrameSeconds = 0.0f;
	mImplementation->mFramesCounted = 0;
	mImplementation->mFramesPerSecond = 0;
	// Builds the projection before the first update.
	RebuildProjection();
	// Places the camera at (10, 10, 10) looking at the origin, overwriting any pose set before the
	// scene opened.
	mImplementation->mCamera->SetLookAt(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 10.0f, 10.0f), Vector3(0.0f, 1.0f, 0.0f));
}

void Pyrelith::Game::GameScene::OnClose(void)
{
	Quorvel::Game::GameScene::OnClose();
}

void Pyrelith::Game::GameScene::OnSimulate(void)
{
	Quorvel::Game::GameScene::OnSimulate();
}

void Pyrelith::Game::GameScene::OnHotReload(void)
{
	// Reloads only files that changed. Config first, then shaders, meshes, materials and particle
	// sheets.
	Quorvel::Development::ReloadChangedConfigurationFiles();
	ShaderManager::ReloadChangedShaders();
	theMeshManager.ReloadChangedMeshes();
	ReloadChangedMaterials();
	theParticleManager.ReloadChangedSheets();
}

void Pyrelith::Game::GameScene::OnUpdate(const float deltaTime)
{
	Implementation& scene = *mImplementation;
	//Particles move before the entities, so a particle spawned this frame is drawn once where it was born.
	if (true == scene.mAreParticlesEnabled)
	{
		theParticleManager.Update(deltaTime);
	}

	// At least 100 pixels each way, so a minimised or tiny window still gets a target with a size.
	const Quorvel::Graphics::PixelSpace width = std::max<Quorvel::Graphics::PixelSpace>(Quorvel::Graphics::ScreenWidth(), 100);
	const Quorvel::Graphics::PixelSpace height = std::max<Quorvel::Graphics::PixelSpace>(Quorvel::Graphics::ScreenHeight(), 100);
	// A new target is made only when the size differs. In a legacy context there is no target to
	// resize.
	if (true == scene.mIsModernContext && nullptr != scene.mScreenTarget &&
		(scene.mScreenTarget->GetWidth() != width || scene.mScreenTarget->GetHeight() != height))
	{
		// Made with colour only, no depth attachment, unlike the one made at construction.
		scene.MakeScreenTarget(width, height, Quorvel::Graphics::RenderTargetType::Color);
	}

	// Rebuilt every update, so a change of window aspect shows in the next frame.
	RebuildProjection();

	scene.mFramesCounted += 1;
	scene.mFrameSeconds += deltaTime;
	// Counts frames until more than a second has built up, then carries the remainder over. At 0.3
	// s per frame, the fourth frame brings 1.2 s, so 4 is reported and 0.2 s carried.
	if (scene.mFrameSeconds > 1.0f)
	{
		scene.mFramesPerSecond = scene.mFramesCounted;
		scene.mFramesCounted = 0;
		scene.mFrameSeconds -= 1.0f;
	}

	// The base update runs after the scene's own bookkeeping.
	Quorvel::Game::GameScene::OnUpdate(deltaTime);
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::Game::GameScene::OnRender(void)
{
	Implementation& scene = *mImplementation;
	// A legacy context also stops here, though the message names only the shaders.
	if (false == BuiltInShaders::AreInternalShadersLoaded() || false == scene.mIsModernContext)
	{
		qv_error("pylError: The Pyrelith Engine Shaders have not been loaded. Call LoadInternalShaders().");
		return;
	}

	Quorvel::Graphics::theTextureManager.BindTexture(qvImplementation::BlankTexture);
	// The environment and shadow passes change the renderer's matrices, so these copies are put
	// back before the perspective pass.
	const Matrix4 savedProjection = Renderer::GetProjectionMatrix();
	const Matrix4 savedView = Renderer::GetViewMatrix();
	const Matrix4 savedObject = Renderer::GetObjectMatrix();

	RenderEnvironmentMaps();
	RenderShadowMaps();

	// Unbinds any program the earlier passes left bound.
	ShaderManager::BindShader(ShaderHandle::InvalidHandle());
	Renderer::SetProjectionMatrix(savedProjection);
	Renderer::SetViewMatrix(savedView);
	Renderer::SetObjectMatrix(savedObject);

	BeginPerspectiveRender();
	{
		// This scope closes before EndPerspectiveRender, so culling is restored while the screen
		// target is still bound.
		ScopedNoCulling bothSides;
		OnPerspectiveRender();
	}
	EndPerspectiveRender();
	// Composites the 3D image, then lets the framework draw its 2D content over it.
	OnInterfaceRender();
}

void Pyrelith::Game::GameScene::RenderShadowMaps(void)
{
	Implementation& scene = *mImplementation;
	// Nothing to do while shadows are disabled.
	if (nullptr == scene.mShadowMaps)
	{
		return;
	}
	//The sky would cover the whole map; it receives no shadow and casts none.
	const bool wasSkyVisible = (nullptr != scene.mSky) && scene.mSky->IsVisible();
	if (true == wasSkyVisible)
	{
		scene.mSky->SetVisible(false);
	}
	// Cascades are fitted to the scene projection and the camera's view (without the view
	// adjustment) and to the sun direction.
	scene.mShadowMaps->ComputeCascades(scene.mShadowSettings, scene.mProjection, *scene.mCamera,
		scene.mLightSettings->mSunDirection);
	scene.mShadowMaps->RenderShadowCasters(scene.mShadowSettings);
	// Visibility is given back only if this pass took it away.
	if (true == wasSkyVisible)
	{
		scene.mSky->SetVisible(true);
	}
}

void Pyrelith::Game::GameScene::RenderEnvironmentMaps(void)
{
	Implementation& scene = *mImplementation;
	// Covers every face of every map in this call.
	ScopedNoCulling bothSides;
	for (uint64_t index = 0; index < kEnvironmentMapCount; ++index)
	{
		CubeRenderTarget* target = scene.mEnvironmentMaps[index].get();
		// A map that does not re-render is drawn once, the first time it has no image, and is then
		// left as it is.
		if (nullptr == target || (true == target->IsRendered() && false == scene.mEnvironmentMapSettings[index].mIsReRendered))
		{
			continue;
		}

		target->BindRenderTarget();
		const float nearPlane = scene.mNearPlane;
		const float farPlane = scene.mFarPlane;
		// Elements 0 and 5 set to 1 mean tan(45°) = 1, a 90° view each way. The six faces
		// therefore meet edge to edge around the centre.
		Matrix4 projection = ZeroMatrix();
		projection[0] = 1.0f;
		projection[5] = 1.0f;
		projection[10] = -(farPlane + nearPlane) / (farPlane - nearPlane);
		projection[11] = -1.0f;
		projection[14] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
		for (uint32_t face = 0; face < 6; ++face)
		{
			Camera faceCamera;
			// The eye sits at the cube centre and looks one unit along the face's direction.
			faceCamera.SetLookAt(kCubeCenter + kCubeFaces[face].mDirection, kCubeCenter, kCubeFaces[face].mUp);
			target->BindFace(face);
			Renderer::SetProjectionMatrix(projection);
			const Matrix4& faceView = faceCamera.GetWorldToView();
			// The light goes to both the sky program and the no-detail program, since each program
			// keeps its own uniforms.
			ShaderManager::BindShader(BuiltInShaders::GetSkyShader());
			scene.mLightSettings->Apply();
			ShaderManager::BindShader(BuiltInShaders::GetNoDetailShader());
			scene.mLightSettings->Apply();
			GetRenderQueue().Render(faceView, 1);
		}
		// Unbound once per map after all six faces.
		target->UnbindRenderTarget();
	}
}

void Pyrelith::Game::GameScene::BeginPerspectiveRender(void)
{
	Implementation& scene = *mImplementation;
	// Bound first, so the query below reads the screen target's framebuffer.
	scene.mScreenTarget->BeginRender();
	GLint frameBuffer = 0;
	// Recorded for the framebuffer copy in OnInterfaceRender.
	glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frameBuffer);
	scene.mScreenFrameBuffer = static_cast<GLuint>(frameBuffer);
	qv_error_if(true == scene.mIsPerspectiveActive, "Attempting to BeginPerspectiveRender, already setup!");
	ShaderManager::BindShader(BuiltInShaders::GetPlainColorShader());
	Quorvel::Graphics::theTextureManager.BindTexture(qvImplementation::BlankTexture);
	// These come after the base 2D state that OnRender restored, so End hands the 2D pass exactly
	// that state.
	scene.mSavedProjection = Renderer::GetProjectionMatrix();
	scene.mSavedView = Renderer::GetViewMatrix();
	scene.mSavedObject = Renderer::GetObjectMatrix();
	// Result unused; RenderScene reads the camera's mWorldToView field.
	scene.mCamera->GetWorldToView();
	Renderer::SetProjectionMatrix(scene.mProjection);
	scene.mLightSettings->Apply();
	// Checked by EndPerspectiveRender.
	scene.mIsPerspectiveActive = true;
}

void Pyrelith::Game::GameScene::EndPerspectiveRender(void)
{
	Implementation& scene = *mImplementation;
	qv_error_if(false == scene.mIsPerspectiveActive, "Attempting to EndPerspectiveRender, not currently setup!");
	// Restores the matrices and program saved by BeginPerspectiveRender.
	ShaderManager::BindShader(ShaderHandle::InvalidHandle());
	Renderer::SetProjectionMatrix(scene.mSavedProjection);
	Renderer::SetViewMatrix(scene.mSavedView);
	Renderer::SetObjectMatrix(scene.mSavedObject);
	scene.mIsPerspectiveActive = false;
	// The target's pass ends only after the state is restored.
	scene.mScreenTarget->EndRender();
}

void Pyrelith::Game::GameScene::RenderScene(void)
{
	Implementation& scene = *mImplementation;
	const LightSettings& light = *scene.mLightSettings;
	CubeRenderTarget* environment = scene.mEnvironmentMaps[0].get();
	const bool hasShadows = (nullptr != scene.mShadowMaps);
	// High detail only when shadow maps exist. The surface shader's choice follows EnableShadows
	// and DisableShadows.
	const ShaderHandle& surface = (true == hasShadows) ? scene.mHighDetailShader : scene.mLowDetailShader;

	// The sky program gets the light here, before the surface program is bound.
	ShaderManager::BindShader(BuiltInShaders::GetSkyShader());
	light.Apply();
	ShaderManager::BindShader(surface);
	if (true == hasShadows)
	{
		// Bound to unit 3, the same unit that is unbound at the end.
		scene.mShadowMaps->UploadShadowUniforms(kShadowTextureUnit, scene.mShadowSettings);
	}
	if (nullptr != environment)
	{
		environment->BindColorTexture(true, kEnvironmentTextureUnit);
		// The uniform goes to the surface program, the one bound at this moment.
		ShaderManager::SetUniform(surface, kEnvironmentCubeTexture, static_cast<int>(kEnvironmentTextureUnit));
	}
	// The surface program's light uniforms, after its textures are set.
	light.Apply();

	// The camera view combined with the view adjustment. Only this pass applies the adjustment.
	const Matrix4 view = scene.mCamera->mWorldToView * scene.mViewAdjustment;
	//The sky lies at the far plane behind everything: drawn after the rest, the depth test spares the software
	//rasteriser its costly shading wherever the world covers it.
	const bool isSkyDrawnLast = (nullptr != scene.mSky) && scene.mSky->IsVisible();
	if (true == isSkyDrawnLast)
	{
		scene.mSky->SetVisible(false);
	}
	// Draws the queue with the sky hidden; the sky follows below.
	GetRenderQueue().Render(view, 1);
	if (true == isSkyDrawnLast)
	{
		scene.mSky->SetVisible(true);
		// Visibility is put back first, so later passes see the sky as before.
		RenderSky();
	}

	if (true == scene.mAreParticlesEnabled)
	{
		ShaderManager::BindShader(BuiltInShaders::GetParticleShader());
		Renderer::SetObjectMatrix(Renderer::GetObjectMatrix());
		if (true == hasShadows)
		{
			scene.mShadowMaps->UploadShadowUniforms(kShadowTextureUnit, scene.mShadowSettings);
		}
		else
		{
			// The particle program still gets its shadow uniforms, through the variant that has no
			// shadow map.
			CascadedShadowMaps::UploadShadowUniformsWithoutShadows(kShadowTextureUnit, scene.mShadowSettings);
		}
		light.Apply();
		theParticleManager.Render();
	}

	if (nullptr != environment)
	{
		// Unbinds the same units bound above, so later 2D drawing finds them empty.
		environment->BindColorTexture(false, kEnvironmentTextureUnit);
	}
	if (true == hasShadows)
	{
		CascadedShadowMaps::UnbindShadowTexture(kShadowTextureUnit);
	}
}

void Pyrelith::Game::GameScene::RenderSky(void)
{
	//As the render queue draws a graphic with a program of its own.
	const Sky& sky = *mImplementation->mSky;
	// Pushes and pops the shader and the matrix in pairs, so RenderScene's bindings and object
	// matrix are unchanged afterwards.
	ShaderManager::PushShader(sky.GetShader());
	ApplyMaterial(GetMaterial(sky.GetMaterial()), 0);
	Renderer::PushMatrix();
	Renderer::MultiplyMatrix(sky.GetTransform());
	theMeshManager.RenderMeshInstanced(sky.GetMesh(), 1);
	Renderer::PopMatrix();
	ShaderManager::PopShader();
}

void Pyrelith::Game::GameScene::OnInterfaceRender(void)
{
	Implementation& scene = *mImplementation;
	if (nullptr != scene.mScreenSprite && nullptr != scene.mScreenTarget)
	{
		// Window size over target size. The two are equal after OnUpdate, except below the
		// 100-pixel minimum: an 80-pixel-wide window with a 100-pixel target gives a scale of 0.8.
		const float scaleX = static_cast<float>(Quorvel::Graphics::ScreenWidth()) / scene.mScreenTarget->GetWidth();
		const float scaleY = static_cast<float>(Quorvel::Graphics::ScreenHeight()) / scene.mScreenTarget->GetHeight();
		scene.mScreenSprite->SetScale(scaleX, scaleY);
		if (true == scene.IsCompositeACopy(scaleX, scaleY))
		{
			//The window was cleared to transparent black and the sprite blends premultiplied, texel for pixel:
			//the result is the target's pixels themselves. A framebuffer copy gives them without shading a
			//textured, blended quad over the whole window. It leaves the window's depth cleared, which every later
			//2D graphic (none lies below the image) passes as it passed the image's.
			glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.mScreenFrameBuffer);
			glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
			const GLint width = static_cast<GLint>(scene.mScreenTarget->GetWidth());
			const GLint height = static_cast<GLint>(scene.mScreenTarget->GetHeight());
			glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
			// Rebinding 0 to both read and draw hands the default framebuffer back to the
			// framework's 2D drawing.
			glBindFramebuffer(GL_FRAMEBUFFER, 0);
		}
		else
		{
			// Only at a scale of 1; a scaled sprite keeps linear filtering.
			if (1.0f == scaleX && 1.0f == scaleY)
			{
				//Texel for pixel, nearest sampling shows the same image as linear and spares a software rasteriser
				//the filtering of every window pixel. The target sets linear again when its pass ends.
				Quorvel::Graphics::theTextureManager.BindTexture(scene.mScreenTarget->GetColorTexture());
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
			}
			scene.mScreenSprite->Render();
		}
	}
	// The framework's own 2D drawing, drawn over the image. The scene's OnRender does not call it.
	Quorvel::Game::GameScene::OnRender();
}

Quorvel::Math::Vector3 Pyrelith::Game::GameScene::WorldToScreen(const Quorvel::Math::Vector3& point) const
{
	const Implementation& scene = *mImplementation;
	// Uses the camera view without mViewAdjustment, unlike RenderScene.
	const Matrix4 worldToProjection = scene.mCamera->mWorldToView * scene.mProjection;
	const Matrix4& m = worldToProjection;
	// The point is read as a row vector times the matrix, so elements 0, 4, 8 and 12 give clip x.
	const float cx = point.x * m[0] + point.y * m[4] + point.z * m[8] + m[12];
	const float cy = point.x * m[1] + point.y * m[5] + point.z * m[9] + m[13];
	const float cz = point.x * m[2] + point.y * m[6] + point.z * m[10] + m[14];
	const float cw = point.x * m[3] + point.y * m[7] + point.z * m[11] + m[15];
	// Maps normalised device coordinates to pixels with y flipped, so y points down from the top.
	// A point on the view axis (cx = 0) lands at x = width / 2. The third component is clip z, not
	// divided by w.
	return Vector3((0.5f * cx / cw + 0.5f) * Quorvel::Graphics::ScreenWidth(),
		(0.5f - 0.5f * cy / cw) * Quorvel::Graphics::ScreenHeight(), cz);
}
