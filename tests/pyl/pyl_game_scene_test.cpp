#include "pyl_frame_test_support.h"
#include "pyl_render_test_support.h"
#include "pyl_scene_demo_support.h"

#include "pyl/game/pyl_game_scene.h"
#include "pyl/implementation/pyl_shader_uniform_table.h"
#include "pyl/pyl_cascaded_shadow_maps.h"
#include "pyl/pyl_cube_render_target.h"
#include "pyl/pyl_shader_builtin_programs.h"

#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/implementation/qvi_screen_size.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include "support/report_recorder.h"
#include "pyl/implementation/pyl_shader_manager_implementation.h"

#include <gtest/gtest.h>

#include <cmath>

using Pyrelith::CascadedShadowMaps;
using Pyrelith::ShadowSettings;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// A scene that draws nothing of its own: the tests look at its state.
	class EmptyScene : public Pyrelith::Game::GameScene
	{
	public:
		EmptyScene(void) :
			GameScene(1.5707963f, 0.5f, 500.0f) {}
		void Open(void) { OnOpen(); }
		void Update(float deltaTime) { OnUpdate(deltaTime); }
		void Render(void) { OnRender(); }

	protected:
		void OnPerspectiveRender(void) override { RenderScene(); }
	};

	// A 1280 x 720 window with the built-in programs; the meshes of earlier tests get buffers in it.
	class GameSceneTest : public ::testing::Test
	{
	protected:
		GameSceneTest(void) :
			mContext(1280, 720, true) {}

		void SetUp(void) override
		{
			ASSERT_TRUE(mContext.IsValid());
			Pyrelith::theMeshManager.CreateGraphicsContext();
		}

		void TearDown(void) override
		{
			Pyrelith::theMeshManager.DestroyGraphicsContext();
		}

		ParticleFixtureDirectory mDirectory;
		RenderQueueContext mContext;
	};
}

TEST(CascadedShadowMapsTest, SplitsAndFarEndsOfTheDefaultSettings)
{
	float nearEnds[4];
	float farEnds[4];
	CascadedShadowMaps::ComputeCascadeSplits(ShadowSettings(), nearEnds, farEnds);
	const float expectedNear[4] = { 1.0f, 17.056f, 34.156f, 53.527f };
	const float expectedFar[4] = { 17.141f, 34.327f, 53.794f, 500.0f };
	for (int cascade = 0; cascade < 4; ++cascade)
	{
		EXPECT_NEAR(expectedNear[cascade], nearEnds[cascade], 0.0015f) << "cascade " << cascade;
		EXPECT_NEAR(expectedFar[cascade], farEnds[cascade], 0.0015f) << "cascade " << cascade;
	}

	// Linear placement (weight 0) over 100 units: 1 + e x 99 for e = 0.125 i.
	ShadowSettings linear;
	linear.mShadowDistance = 100.0f;
	linear.mSplitWeight = 0.0f;
	CascadedShadowMaps::ComputeCascadeSplits(linear, nearEnds, farEnds);
	EXPECT_FLOAT_EQ(13.375f, nearEnds[1]);
	EXPECT_FLOAT_EQ(25.75f * 1.005f, farEnds[1]);
	EXPECT_FLOAT_EQ(100.0f, farEnds[3]);
}

TEST_F(GameSceneTest, ProjectionOfANinetyDegreeViewInA1280By720Window)
{
	EmptyScene scene;
	EXPECT_FLOAT_EQ(0.5f, scene.GetNearPlane());
	EXPECT_FLOAT_EQ(500.0f, scene.GetFarPlane());
	scene.Open();
	const Matrix4& projection = scene.GetProjectionMatrix();
	EXPECT_NEAR(2.11432f, projection[5], 1e-5f);
	EXPECT_NEAR(1.18931f, projection[0], 1e-5f);
	EXPECT_FLOAT_EQ(-500.5f / 499.5f, projection[10]);
	EXPECT_FLOAT_EQ(-1.0f, projection[11]);
	EXPECT_FLOAT_EQ(-500.0f / 499.5f, projection[14]);
	for (int index : { 1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15 })
	{
		EXPECT_EQ(0.0f, projection[index]) << "element " << index;
	}

	// The camera of a freshly opened scene looks from (10, 10, 10) at the origin, which lands mid-window.
	EXPECT_EQ(Vector3(10.0f, 10.0f, 10.0f), scene.GetCamera().GetPosition());
	scene.GetCamera().GetWorldToView();
	const Vector3 centre = scene.WorldToScreen(Vector3(0.0f, 0.0f, 0.0f));
	EXPECT_NEAR(640.0f, centre.x, 1e-3f);
	EXPECT_NEAR(360.0f, centre.y, 1e-3f);
	// The view adjustment moves the drawn world, not the mapping to the screen.
	scene.SetViewAdjustment(Matrix4::CreateRotationY(0.0174533f));
	EXPECT_NEAR(640.0f, scene.WorldToScreen(Vector3(0.0f, 0.0f, 0.0f)).x, 1e-3f);
}

TEST_F(GameSceneTest, EveryWindowShapeSeesTheSameHeightAndAWiderOneMoreAtTheSides)
{
	struct Shape
	{
		uint16_t width;
		uint16_t height;
	};
	// 16:9, 16:10, 4:3, 21:9 and a window smaller than the test's.
	const Shape shapes[] = { { 1920, 1080 }, { 1680, 1050 }, { 1024, 768 }, { 2560, 1080 }, { 640, 480 } };
	EmptyScene scene;
	scene.Open();
	// A point 45 degrees off the view's axis on each side, 10 units ahead of the camera.
	scene.GetCamera().SetLookAt(Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
	scene.GetCamera().GetWorldToView();
	for (const Shape& shape : shapes)
	{
		SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
		qvImplementation::SetScreenSize(shape.width, shape.height);
		scene.Update(0.0f);
		const Matrix4& projection = scene.GetProjectionMatrix();
		const float aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
		EXPECT_NEAR(2.11432f, projection[5], 1e-5f) << "the height seen is that of a 16:9 window";
		EXPECT_NEAR(2.11432f / aspect, projection[0], 1e-5f);

		// The same point lands at the same fraction of every window's height.
		const Vector3 above = scene.WorldToScreen(Vector3(0.0f, 2.0f, -10.0f));
		EXPECT_NEAR(0.5f - 0.5f * 0.2f * 2.11432f, above.y / shape.height, 1e-4f);
		// Across, a point at the 16:9 window's edge is at the same distance from the centre in window heights.
		const Vector3 side = scene.WorldToScreen(Vector3(10.0f / 1.18931f, 0.0f, -10.0f));
		EXPECT_NEAR(0.5f * 16.0f / 9.0f, (side.x - 0.5f * shape.width) / shape.height, 1e-3f);
	}
	qvImplementation::SetScreenSize(1280, 720);
}

TEST_F(GameSceneTest, CascadesOfTheSceneCameraAreStablyCropped)
{
	EmptyScene scene;
	scene.Open();
	scene.GetCamera().GetWorldToView();
	CascadedShadowMaps shadows(ShadowSettings{});
	shadows.ComputeCascades(ShadowSettings{}, scene.GetProjectionMatrix(), scene.GetCamera(), scene.GetLightSettings().mSunDirection);

	// Every scale is 64 over a whole number and every offset a whole multiple of 1 / 1024; depth spans +-500.
	for (int cascade = 0; cascade < 4; ++cascade)
	{
		const Matrix4& projection = shadows.GetCascadeProjection(cascade);
		//The base projection mirrors x, and the crop keeps the sign it is given.
		const float scaleX = std::fabs(projection[0]);
		const float scaleY = std::fabs(projection[5]);
		EXPECT_NEAR(std::round(64.0f / scaleX), 64.0f / scaleX, 1e-6f * 64.0f / scaleX + 1e-3f) << "cascade " << cascade;
		EXPECT_NEAR(std::round(64.0f / scaleY), 64.0f / scaleY, 1e-6f * 64.0f / scaleY + 1e-3f) << "cascade " << cascade;
		EXPECT_NEAR(std::round(projection[12] * 1024.0f), projection[12] * 1024.0f, 2e-3f) << "cascade " << cascade;
		EXPECT_NEAR(std::round(projection[13] * 1024.0f), projection[13] * 1024.0f, 2e-3f) << "cascade " << cascade;
		EXPECT_FLOAT_EQ(1.0f / 500.0f, projection[10]);
		if (cascade > 0)
		{
			EXPECT_LT(scaleX, std::fabs(shadows.GetCascadeProjection(cascade - 1)[0])) << "farther cascades cover more";
		}
	}

	// The sun view's -z is the direction towards the sun, normalised.
	const Matrix4& sunView = shadows.GetSunView();
	EXPECT_NEAR(-0.7739573f, sunView[6], 1e-5f);
	EXPECT_NEAR(-0.6332378f, sunView[10], 1e-5f);

	// A sun straight overhead leaves no right axis: a degenerate view, with no division by zero.
	shadows.ComputeCascades(ShadowSettings{}, scene.GetProjectionMatrix(), scene.GetCamera(), Vector3(0.0f, 1.0f, 0.0f));
	for (int index : { 0, 1, 4, 5, 8, 9 })
	{
		EXPECT_EQ(0.0f, shadows.GetSunView()[index]) << "element " << index;
	}
	EXPECT_EQ(-1.0f, shadows.GetSunView()[6]);

	// A map size of 1024 makes a 2048-texel square target.
	ShadowSettings small;
	small.mMapSize = 1024;
	CascadedShadowMaps smaller(small);
	EXPECT_FALSE(smaller.HasShadowTarget()) << "the texture waits for its first use";
	// Made while another target's pass is under way, that pass keeps its framebuffer and viewport.
	GLuint frameBuffer = 0;
	glGenFramebuffers(1, &frameBuffer);
	glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
	glViewport(3, 4, 50, 60);
	EXPECT_EQ(2048, smaller.GetShadowTarget().GetWidth());
	EXPECT_EQ(2048, smaller.GetShadowTarget().GetHeight());
	EXPECT_TRUE(smaller.HasShadowTarget());
	GLint bound = 0;
	glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
	EXPECT_EQ(static_cast<GLint>(frameBuffer), bound);
	GLint viewport[4] = { 0, 0, 0, 0 };
	glGetIntegerv(GL_VIEWPORT, viewport);
	EXPECT_EQ((std::vector<GLint>{ 3, 4, 50, 60 }), (std::vector<GLint>(viewport, viewport + 4)));
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	glDeleteFramebuffers(1, &frameBuffer);
}

TEST_F(GameSceneTest, EveryCascadeHoldsItsWholeSliceOfTheViewAfterTheStableCrop)
{
	EmptyScene scene;
	scene.Open();
	const Matrix4& projection = scene.GetProjectionMatrix();

	// Views from above, level and steep, with suns from several sides; the rounding of the crop's scale and
	// offset must never cut a corner of a slice off its cascade.
	struct Pose
	{
		Vector3 position;
		Vector3 target;
		Vector3 sun;
	};
	const Pose poses[] = {
		{ Vector3(10.0f, 10.0f, 10.0f), Vector3(0.0f, 0.0f, 0.0f), scene.GetLightSettings().mSunDirection },
		{ Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 2.0f, -10.0f), Vector3(0.3f, -1.0f, 0.2f) },
		{ Vector3(-35.0f, 4.0f, 12.0f), Vector3(20.0f, 0.0f, -8.0f), Vector3(-0.5f, -0.6f, 0.4f) },
		{ Vector3(3.0f, 50.0f, 3.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(0.1f, -1.0f, 0.05f) },
		{ Vector3(7.0f, 1.0f, -4.0f), Vector3(-60.0f, 3.0f, 5.0f), Vector3(0.8f, -0.3f, -0.5f) },
	};
	ShadowSettings small;
	small.mMapSize = 512;
	for (const ShadowSettings& settings : { ShadowSettings{}, small })
	{
		CascadedShadowMaps shadows(settings);
		float nearEnds[4];
		float farEnds[4];
		CascadedShadowMaps::ComputeCascadeSplits(settings, nearEnds, farEnds);
		for (const Pose& pose : poses)
		{
			Pyrelith::Camera camera;
			camera.SetLookAt(pose.target, pose.position, Vector3(0.0f, 1.0f, 0.0f));
			camera.GetWorldToView();
			shadows.ComputeCascades(settings, projection, camera, pose.sun);
			const Matrix4 viewToWorld = camera.GetLastWorldToView().ComputeInverse();
			const float tx = 1.0f / projection[0];
			const float ty = 1.0f / projection[5];
			for (int cascade = 0; cascade < 4; ++cascade)
			{
				const Matrix4 toShadow = shadows.GetSunView() * shadows.GetCascadeProjection(cascade);
				for (int corner = 0; corner < 8; ++corner)
				{
					const float depth = (corner < 4) ? nearEnds[cascade] : farEnds[cascade];
					const float sideX = (0 != (corner & 1)) ? 1.0f : -1.0f;
					const float sideY = (0 != (corner & 2)) ? 1.0f : -1.0f;
					const Quorvel::Math::Vector4 inView(sideX * tx * depth, sideY * ty * depth, -depth, 1.0f);
					const Quorvel::Math::Vector4 inWorld = inView * viewToWorld;
					const Quorvel::Math::Vector4 inShadow = inWorld * toShadow;
					EXPECT_LE(std::fabs(inShadow.x / inShadow.w), 1.0f) << "map " << settings.mMapSize << ", camera at " << pose.position.x << ", cascade " << cascade << ", corner " << corner;
					EXPECT_LE(std::fabs(inShadow.y / inShadow.w), 1.0f) << "map " << settings.mMapSize << ", camera at " << pose.position.x << ", cascade " << cascade << ", corner " << corner;
				}
			}
		}
	}
}

TEST_F(GameSceneTest, SceneStateSettersAndTheFrameRateClock)
{
	ReportRecorder recorder;
	EmptyScene scene;
	EXPECT_NE(nullptr, scene.GetShadowMaps()) << "a new scene casts shadows";
	EXPECT_EQ(Pyrelith::BuiltInShaders::GetHighDetailShader(), scene.GetHighDetailShader());

	scene.SetHighDetailShader(Pyrelith::BuiltInShaders::GetSkyShader());
	EXPECT_EQ(Pyrelith::BuiltInShaders::GetSkyShader(), scene.GetHighDetailShader());
	scene.SetHighDetailShader(Pyrelith::ShaderHandle::InvalidHandle());
	EXPECT_EQ(Pyrelith::BuiltInShaders::GetHighDetailShader(), scene.GetHighDetailShader());
	scene.SetLowDetailShader(Pyrelith::ShaderHandle::InvalidHandle());
	EXPECT_EQ(Pyrelith::BuiltInShaders::GetLowDetailShader(), scene.GetLowDetailShader());

	scene.DisableShadows();
	EXPECT_EQ(nullptr, scene.GetShadowMaps());
	ShadowSettings settings;
	settings.mMapSize = 512;
	settings.mPoissonSamples = 4;
	scene.EnableShadows(settings);
	ASSERT_NE(nullptr, scene.GetShadowMaps());
	EXPECT_EQ(1024, scene.GetShadowMaps()->GetShadowTarget().GetWidth());
	EXPECT_EQ(4u, scene.GetShadowSettings().mPoissonSamples);

	// Shadows enabled again (every race start) with the same map size: new maps on the old maps' texture, not a
	// second texture made while the first is freed; another size makes its own.
	const Quorvel::Graphics::RenderTarget* const target = &scene.GetShadowMaps()->GetShadowTarget();
	const uint64_t textureBytes = Quorvel::Graphics::theTextureManager.ComputeMemoryUsage();
	const Pyrelith::CascadedShadowMaps* const firstMaps = scene.GetShadowMaps();
	settings.mPoissonSamples = 8;
	scene.EnableShadows(settings);
	ASSERT_NE(nullptr, scene.GetShadowMaps());
	EXPECT_NE(firstMaps, scene.GetShadowMaps()) << "new maps for the new settings";
	EXPECT_TRUE(scene.GetShadowMaps()->HasShadowTarget());
	EXPECT_EQ(target, &scene.GetShadowMaps()->GetShadowTarget());
	EXPECT_EQ(textureBytes, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage());
	settings.mMapSize = 256;
	scene.EnableShadows(settings);
	EXPECT_FALSE(scene.GetShadowMaps()->HasShadowTarget()) << "a target of another size is not taken over";
	EXPECT_EQ(512, scene.GetShadowMaps()->GetShadowTarget().GetWidth());
	EXPECT_GT(textureBytes, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage()) << "the old texture was freed";
	settings.mMapSize = 512;
	settings.mPoissonSamples = 4;
	scene.EnableShadows(settings);

	// Updates of 0.25 s: the fifth makes 5 frames per second, then every fourth makes 4.
	scene.Open();
	scene.DisableParticles();
	const uint32_t expected[13] = { 0, 0, 0, 0, 5, 5, 5, 5, 4, 4, 4, 4, 4 };
	for (int update = 0; update < 13; ++update)
	{
		scene.Update(0.25f);
		EXPECT_EQ(expected[update], scene.GetFramesPerSecond()) << "update " << update + 1;
	}

	// A window smaller than 100 pixels still renders into a target of 100 x 100.
	qvImplementation::SetScreenSize(50, 30);
	scene.Update(0.016f);
	ASSERT_NE(nullptr, scene.GetScreenTarget());
	EXPECT_EQ(100, scene.GetScreenTarget()->GetWidth());
	EXPECT_EQ(100, scene.GetScreenTarget()->GetHeight());
	qvImplementation::SetScreenSize(1280, 720);
	scene.Update(0.016f);
	EXPECT_EQ(1280, scene.GetScreenTarget()->GetWidth());
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
}

TEST_F(GameSceneTest, EnvironmentMapsAndTheirMisuse)
{
	ReportRecorder recorder;
	EmptyScene scene;
	ASSERT_NE(nullptr, scene.GetEnvironmentMap(0));
	EXPECT_EQ(256, scene.GetEnvironmentMap(0)->GetWidth());
	EXPECT_TRUE(scene.GetEnvironmentMapSettings(0).mIsReRendered);
	EXPECT_EQ(nullptr, scene.GetEnvironmentMap(1));

	scene.SetEnvironmentMap(8, Pyrelith::EnvironmentMapSettings{ 64, false });
	EXPECT_TRUE(recorder.Saw("pylExternalError: mapIndex is out of range."));
	scene.SetEnvironmentMap(3, Pyrelith::EnvironmentMapSettings{ 64, false });
	ASSERT_NE(nullptr, scene.GetEnvironmentMap(3));
	scene.SetEnvironmentMap(3, Pyrelith::EnvironmentMapSettings{ 0, false });
	EXPECT_EQ(nullptr, scene.GetEnvironmentMap(3));
	recorder.Clear();
	scene.SetEnvironmentMap(0, Pyrelith::EnvironmentMapSettings{ 0, true });
	EXPECT_TRUE(recorder.Saw("qvExternalError: mapIndex is 0, and that EnvironmentMap cannot be disabled."));
	EXPECT_NE(nullptr, scene.GetEnvironmentMap(0));
	EXPECT_FALSE(scene.GetEnvironmentMapSettings(0).mIsReRendered);

	// The render sequence out of order, and the memory a colour-only cube accounts.
	recorder.Clear();
	const uint64_t before = Quorvel::Graphics::theTextureManager.ComputeMemoryUsage();
	std::unique_ptr<Pyrelith::CubeRenderTarget> cube(new Pyrelith::CubeRenderTarget(Pyrelith::EnvironmentMapSettings{ 256, false },
		Pyrelith::CubeRenderTarget::kColor));
	EXPECT_EQ(1572864u, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage() - before);
	cube->BindFace(0);
	EXPECT_TRUE(recorder.Saw("pylExternalError: CubeRenderTarget is not yet bound for rendering, call BindRenderTarget() first."));
	cube->BindRenderTarget();
	cube->BindRenderTarget();
	EXPECT_TRUE(recorder.Saw("pylExternalError: CubeRenderTarget is already bound for rendering."));
	cube->BindFace(0);
	cube->UnbindRenderTarget();
	EXPECT_TRUE(cube->IsRendered());
	cube->BindDepthTexture(true, 2);
	EXPECT_TRUE(recorder.Saw("qvExternalError: Cannot bind depth texture as it was not created."));
	cube.reset();
	EXPECT_EQ(before, Quorvel::Graphics::theTextureManager.ComputeMemoryUsage());
}

TEST_F(GameSceneTest, EnvironmentMapZeroIsRenderedEveryFrameUntilRenderOnce)
{
	SceneDemo::DemoScene scene(5, false);
	Quorvel::Game::GameScene::ChangeToScene(scene);
	Quorvel::Game::GameScene::PerformFrame(0.016f);
	const Pyrelith::CubeRenderTarget* map = scene.GetEnvironmentMap(0);
	ASSERT_NE(nullptr, map);
	EXPECT_TRUE(map->IsRendered());

	// Render once: a new map is drawn by the next frame and then left alone. Its top face sees the sky.
	scene.SetEnvironmentMap(0, Pyrelith::EnvironmentMapSettings{ 32, false });
	EXPECT_FALSE(scene.GetEnvironmentMap(0)->IsRendered());
	Quorvel::Game::GameScene::PerformFrame(0.016f);
	EXPECT_TRUE(scene.GetEnvironmentMap(0)->IsRendered());
	std::vector<uint8_t> top(32 * 32 * 4);
	glBindTexture(GL_TEXTURE_CUBE_MAP, scene.GetEnvironmentMap(0)->GetColorTexture());
	glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 0, GL_RGBA, GL_UNSIGNED_BYTE, top.data());
	glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
	const uint8_t* zenith = &top[(16 * 32 + 16) * 4];
	EXPECT_GT(zenith[2], zenith[0]) << "a blue sky overhead";
	EXPECT_EQ(255, zenith[3]);
	Quorvel::Game::GameScene::PerformFrame(0.016f);
	EXPECT_TRUE(scene.GetEnvironmentMap(0)->IsRendered());
}

TEST(GameSceneLegacyTest, ALegacyContextRefusesTheSceneWithOneClearLine)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Legacy);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	::testing::internal::CaptureStdout();
	{
		EmptyScene scene;
		scene.Open();
		scene.Update(0.016f);
		EXPECT_EQ(nullptr, scene.GetScreenTarget());
	}
	const std::string log = ::testing::internal::GetCapturedStdout();
	EXPECT_NE(std::string::npos, log.find("a 3D scene needs OpenGL 3.2")) << log;
	ASSERT_EQ(1u, recorder.Messages().size());
	EXPECT_EQ("pylError: Expected an OpenGL 3.2 context to construct the 3D game scene.", recorder.Messages()[0]);
}

TEST(GameSceneUnloadedTest, RenderingWithoutTheBuiltInProgramsReports)
{
	RenderQueueContext context(64, 64, false);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	EmptyScene scene;
	scene.Open();
	scene.Render();
	EXPECT_TRUE(recorder.Saw("pylError: The Pyrelith Engine Shaders have not been loaded. Call LoadInternalShaders()."));
}

TEST_F(GameSceneTest, ShadowPassesAndUniformsReachThePrograms)
{
	ReportRecorder recorder;
	EmptyScene scene;
	scene.Open();
	scene.GetCamera().GetWorldToView();
	const Pyrelith::ShaderHandle& shadowProgram = Pyrelith::BuiltInShaders::GetShadowDepthShader();
	const Pyrelith::ShaderHandle& highDetail = Pyrelith::BuiltInShaders::GetHighDetailShader();

	// Four passes asked for: one viewport per pass, and the viewport count the programs see stays 1.
	ShadowSettings fourPasses;
	fourPasses.mIsSinglePass = false;
	CascadedShadowMaps shadows(fourPasses);
	shadows.ComputeCascades(fourPasses, scene.GetProjectionMatrix(), scene.GetCamera(), scene.GetLightSettings().mSunDirection);
	shadows.RenderShadowCasters(fourPasses);
	EXPECT_EQ(1, shadows.GetViewportsPerPass());
	const pylImplementation::UniformObject* total =
		pylImplementation::GetShaderUniformTable(shadowProgram)->FindUniform("uTotalViewportCount");
	ASSERT_NE(nullptr, total);
	EXPECT_EQ(1, total->GetInteger());

	// The single pass where the driver offers viewport indexing: four viewports, and the count follows from the
	// next cascade computation on.
	ShadowSettings single;
	shadows.RenderShadowCasters(single);
	const bool hasViewportIndex = CascadedShadowMaps::IsExtensionSupported(CascadedShadowMaps::kViewportIndexExtension);
	EXPECT_EQ((true == hasViewportIndex) ? 4 : 1, shadows.GetViewportsPerPass());
	EXPECT_EQ((true == hasViewportIndex) ? 4 : 1, total->GetInteger());
	// The opaque casters' program routes its instances the same way.
	const pylImplementation::UniformObject* opaqueTotal =
		pylImplementation::GetShaderUniformTable(Pyrelith::BuiltInShaders::GetOpaqueShadowDepthShader())->FindUniform("uTotalViewportCount");
	ASSERT_NE(nullptr, opaqueTotal);
	EXPECT_EQ(total->GetInteger(), opaqueTotal->GetInteger());

	// The receivers get the cascades, the texture unit and the filter: poissonScales is map size over divisor.
	Pyrelith::ShaderManager::BindShader(highDetail);
	shadows.UploadShadowUniforms(3, single);
	const std::shared_ptr<pylImplementation::ShaderUniformTable> table = pylImplementation::GetShaderUniformTable(highDetail);
	const pylImplementation::UniformObject* scales = table->FindUniform("poissonScales");
	ASSERT_NE(nullptr, scales);
	EXPECT_FLOAT_EQ(2048.0f / 1.391f, scales->GetValues()[0]);
	EXPECT_FLOAT_EQ(2048.0f / 1.005f, scales->GetValues()[1]);
	EXPECT_EQ(8, table->FindUniform("poissonSamples")->GetInteger());
	EXPECT_EQ(3, table->FindUniform("shadowTexture")->GetInteger());
	const pylImplementation::UniformObject* cascade2 = table->FindUniform("sunCameraProjection[2]");
	ASSERT_NE(nullptr, cascade2);
	EXPECT_FLOAT_EQ(shadows.GetCascadeProjection(2)[5], cascade2->GetValues()[5]);
	CascadedShadowMaps::UnbindShadowTexture(3);
	Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle::InvalidHandle());
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
}
