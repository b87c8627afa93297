/*
 * Drives the render queue singleton inside a GL 3.2 core context and checks what a frame turns
 * into: instanced draws in blocks of 128 graphics, batches ordered by material key and by
 * distance, graphics with a program of their own drawn one by one after the batches, and the
 * choice between the bound program and an opaque-batch program. The tests never submit graphics.
 * The queue draws the Graphic objects alive when Render is called, so the lifetime of each test's
 * vector decides what a frame holds. GlCallCounter records the instance counts and programs of the
 * draws made while it exists. ReportRecorder collects the errors reported meanwhile. Each test
 * first builds a RenderQueueContext, which makes the transform buffer and the built-in programs
 * and releases its meshes afterwards. Queue settings such as SetIgnoreMaterials and
 * SetOpaqueBatchProgram outlive a test, so each test puts them back before it ends.
 */
#include "pyl_render_test_support.h"

#include "support/report_recorder.h"
#include "support/test_support.h"
#include "support/allocation_counter.h" //this program's one replacement of operator new

#include "pyl/pyl_camera.h"
#include "pyl/pyl_graphic.h"
#include "pyl/pyl_light_settings.h"
#include "pyl/pyl_material.h"
#include "pyl/implementation/pyl_render_queue_implementation.h"
#include "pyl/pyl_render_queue.h"
#include "pyl/pyl_renderer.h"
#include "pyl/pyl_sky.h"

#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

using Pyrelith::Graphic;
using Pyrelith::ShaderHandle;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;
namespace ShaderManager = Pyrelith::ShaderManager;
namespace BuiltIn = Pyrelith::BuiltInShaders;

namespace
{
	// Identity plus a position. It places graphics and also serves as a plain view matrix, for
	// example a translation of (0, 0, -5).
	Matrix4 Translation(float x, float y, float z)
	{
		Matrix4 matrix = Matrix4::Identity;
		matrix.SetPosition(x, y, z);
		return matrix;
	}

	// Graphics of one mesh and material, placed side by side.
	std::vector<std::unique_ptr<Graphic>> MakeGraphics(size_t count, const Pyrelith::MeshHandle& mesh,
		const Pyrelith::MaterialHandle& material = Pyrelith::MaterialHandle::InvalidHandle())
	{
		std::vector<std::unique_ptr<Graphic>> graphics;
		for (size_t index = 0; index < count; ++index)
		{
			graphics.push_back(std::make_unique<Graphic>());
			graphics.back()->SetMesh(mesh);
			graphics.back()->SetMaterial(material);
			// Graphic number index stands at x = index, so the instances of one batch have
			// distinct transforms; the third graphic, for example, stands at (2, 0, 0).
			graphics.back()->SetTransform(Translation(static_cast<float>(index), 0.0f, 0.0f));
		}
		return graphics;
	}
}

// The block limit applies to graphics, and the multiplier scales each draw afterwards: 129
// graphics times 4 give a full block of 128 × 4 = 512 instances, then 1 × 4 = 4.
TEST(RenderQueue, BatchesShareOneInstancedDrawPerBlockOf128)
{
	// The built-in programs are loaded because a program must be bound before the queue draws its
	// batches.
	RenderQueueContext context(64, 64, true);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	Pyrelith::RenderQueue& queue = Pyrelith::GetRenderQueue();
	const Pyrelith::MeshHandle triangle = context.MakeTriangle();
	ShaderManager::BindShader(BuiltIn::GetNoDetailShader());

	// (graphics, multiplier) and the instance counts of the draws they make, in order.
	const struct
	{
		size_t graphics;
		uint32_t multiplier;
		std::vector<GLsizei> draws;
	} cases[] = {
		{ 0, 1, {} },
		{ 1, 1, { 1 } },
		{ 128, 1, { 128 } },
		{ 129, 1, { 128, 1 } },
		{ 256, 1, { 128, 128 } },
		{ 257, 1, { 128, 128, 1 } },
		{ 10, 4, { 40 } },
		{ 129, 4, { 512, 4 } },
	};

	for (const auto& entry : cases)
	{
		// This vector is destroyed at the end of each pass, so every case renders only its own
		// graphics.
		const std::vector<std::unique_ptr<Graphic>> graphics = MakeGraphics(entry.graphics, triangle);
		// Made after the graphics, so it sees only the draws of the next Render.
		GlCallCounter counter;
		const Matrix4 view = Translation(0.0f, 0.0f, -5.0f);
		queue.Render(view, entry.multiplier);
		EXPECT_EQ(entry.draws, counter.mInstancedDraws) << entry.graphics << " graphics times " << entry.multiplier;
		EXPECT_EQ(entry.multiplier, queue.GetInstanceMultiplier());
		// The zero-graphics case checks that Render sets the view matrix even when there is
		// nothing to draw.
		EXPECT_EQ(view, Pyrelith::Renderer::GetViewMatrix()) << "the view stays set, also for an empty queue";
	}

	//The instancing switch is back off after each batch, and the block is unbound.
	const GLuint program = ShaderManager::GetShaderProgram(BuiltIn::GetNoDetailShader());
	GLint instanced = -1;
	// Pushes any pending uniform values to GL first, so the read below sees what the queue last
	// set and not an earlier upload.
	ShaderManager::UploadDirtyUniforms();
	glGetUniformiv(program, glGetUniformLocation(program, "uInstancedRendering"), &instanced);
	EXPECT_EQ(0, instanced);
	GLint boundBlock = -1;
	// The indexed query reads binding point 0; a value of 0 means no buffer is bound there.
	glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 0, &boundBlock);
	EXPECT_EQ(0, boundBlock);
	// A message streamed into an expectation is built only when the expectation fails, so index 0
	// is read only when the list is not empty.
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
}

TEST(RenderQueue, BatchKeysOrderDrawsAndProgramsOfTheirOwnDrawOneByOne)
{
	RenderQueueContext context(64, 64, true);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	Pyrelith::RenderQueue& queue = Pyrelith::GetRenderQueue();
	const Pyrelith::MeshHandle triangle = context.MakeTriangle();

	Pyrelith::Material red;
	red.SetTintColor(Quorvel::Graphics::Color(1.0f, 1.0f, 0.0f, 0.0f));
	// Both materials have the same content. Only their registration order matters here, because
	// the second one to be added receives the higher index.
	const Pyrelith::MaterialHandle first = Pyrelith::AddOrReplaceMaterial("render_queue_test_first", red);
	const Pyrelith::MaterialHandle second = Pyrelith::AddOrReplaceMaterial("render_queue_test_second", red);
	// The expected draw order below depends on the first material's index being the lower one.
	ASSERT_LT(first.GetIndex(), second.GetIndex());

	//Inserted second-material first; drawn in ascending material order: 3 of the first, then 2 of the second.
	std::vector<std::unique_ptr<Graphic>> graphics = MakeGraphics(2, triangle, second);
	// The range-for keeps the temporary vector alive while its pointers are moved out; it is then
	// destroyed holding only empty pointers.
	for (std::unique_ptr<Graphic>& graphic : MakeGraphics(3, triangle, first))
	{
		graphics.push_back(std::move(graphic));
	}
	//A graphic without a mesh is batched and draws nothing.
	graphics.push_back(std::make_unique<Graphic>());
	//Two with a program of their own: one draw each, with that program, which is unbound afterwards.
	for (std::unique_ptr<Graphic>& graphic : MakeGraphics(2, triangle))
	{
		// A program of its own takes the graphic out of the shared batches.
		graphic->SetShader(BuiltIn::GetPlainColorShader());
		graphics.push_back(std::move(graphic));
	}

	ShaderManager::BindShader(BuiltIn::GetNoDetailShader());
	GlCallCounter counter;
	queue.Render(Matrix4::Identity, 1);
	// Graphics 0–1 use the second material, 2–4 the first, 5 has no mesh, and 6–7 have their own
	// program. That gives 3 and then 2 instanced, nothing for graphic 5, then 1 and 1.
	EXPECT_EQ((std::vector<GLsizei>{ 3, 2, 1, 1 }), counter.mInstancedDraws)
		<< "materials in ascending order, then the invalid material (all ones) with its own program";
	EXPECT_EQ(BuiltIn::GetNoDetailShader(), ShaderManager::GetCurrentShader()) << "the previous program is bound again";

	//The flag-filtered render draws the flagged graphics one by one.
	graphics[0]->AddRenderFlags(0x2);
	// 0x6 contains the 0x2 bit, so this graphic matches the filter too.
	graphics[3]->AddRenderFlags(0x6);
	graphics[5]->AddRenderFlags(0x2);
	counter.Reset();
	// The matching graphics are 0, 3 and 5. Graphic 5 has no mesh, so two draws remain, each with
	// 1 instance times a multiplier of 2, giving { 2, 2 }.
	queue.RenderWithFlags(Matrix4::Identity, 0x2, 2);
	EXPECT_EQ((std::vector<GLsizei>{ 2, 2 }), counter.mInstancedDraws) << "the flagged graphic without a mesh draws nothing";
	EXPECT_EQ(2u, queue.GetInstanceMultiplier());
	EXPECT_EQ(BuiltIn::GetNoDetailShader(), ShaderManager::GetCurrentShader());
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
}

TEST(RenderQueue, ASteadySceneRendersWithoutAllocating)
{
	RenderQueueContext context(64, 64, true);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	Pyrelith::RenderQueue& queue = Pyrelith::GetRenderQueue();
	const Pyrelith::MeshHandle triangle = context.MakeTriangle();
	std::vector<std::unique_ptr<Graphic>> graphics = MakeGraphics(300, triangle);
	// The steady frame therefore includes an own-program draw besides the blocks of the other 299
	// graphics (128, 128, 43).
	graphics[7]->SetShader(BuiltIn::GetPlainColorShader());
	ShaderManager::BindShader(BuiltIn::GetLowDetailShader());

	//The first frame builds the batches; later frames of the same scene reuse them. Materials are left out: their
	//upload is measured with the materials.
	queue.SetIgnoreMaterials(true);
	::testing::internal::CaptureStdout();
	// This first frame runs outside the counted span because it builds the batches. Captured
	// stdout shows whether GL errors had to be cleared.
	queue.Render(Matrix4::Identity, 1);
	const std::string log = ::testing::internal::GetCapturedStdout();
	EXPECT_EQ(std::string::npos, log.find("OpenGL errors cleared")) << "the low-detail program draws without an environment map: " << log;
	// Counts calls to the program's replacement operator new from here until Stop.
	TestSupport::CountedAllocations allocations;
	for (int frame = 0; frame < 3; ++frame)
	{
		// Moving one graphic per frame changes the transform data but not the batch layout, so the
		// reused batches must take new transforms without allocating.
		graphics[frame]->SetTransform(Translation(0.0f, static_cast<float>(frame), 0.0f));
		queue.Render(Matrix4::Identity, 1);
	}
	allocations.Stop();
	// The queue is a process-wide singleton, so the setting is restored before the next test.
	queue.SetIgnoreMaterials(false);
	EXPECT_EQ(0u, allocations.Count());
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(RenderQueue, CreationNeedsTheRendererAndACoreContext)
{
	ReportRecorder recorder;
	// No context exists yet, so the renderer must be unavailable for the first creation attempt.
	ASSERT_FALSE(qvImplementation::Renderer::IsRendererAvailable());
	pylImplementation::CreateRenderQueueGraphicsContext();
	EXPECT_EQ(std::vector<std::string>{ "pylError: Expected the renderer to be available when creating RenderQueue()." },
		recorder.Messages());
	// A failed creation leaves the transform buffer at 0.
	EXPECT_EQ(0u, pylImplementation::GetInstancedTransformBuffer());

	GraphicsContext legacy(32, 32, GlTestContext::Kind::Legacy);
	ASSERT_TRUE(legacy.IsValid());
	// Cleared so only the messages of the legacy-context attempt are compared.
	recorder.Clear();
	::testing::internal::CaptureStdout();
	pylImplementation::CreateRenderQueueGraphicsContext();
	const std::string log = ::testing::internal::GetCapturedStdout();
	EXPECT_NE(std::string::npos, log.find("pyl: a 3D scene needs OpenGL 3.2, and this is a legacy context.\n"));
	EXPECT_EQ(std::vector<std::string>{ "pylError: Expected an OpenGL 3.2 context for the render queue." }, recorder.Messages());
	EXPECT_EQ(0u, pylImplementation::GetInstancedTransformBuffer());
}

namespace
{
	// Must match the context size, because ToPixel maps to pixels with these values.
	const int theSceneWidth = 320;
	const int theSceneHeight = 240;

	uint32_t VertexColor(float red, float green, float blue)
	{
		// Color takes alpha first, as the tint in the alpha test shows; the result is packed in
		// the order mesh vertices store their colour.
		return Quorvel::Graphics::Color(1.0f, red, green, blue).GetColorABGR();
	}

	// A unit cube centred on the origin, one colour, a normal per face.
	std::vector<Pyrelith::MeshVertex> CubeVertices(uint32_t color)
	{
		// Four vertices per face, 24 in all, with no sharing between faces, so each face keeps its
		// own normal and is lit flat.
		const Vector3 normals[6] = { Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1) };
		std::vector<Pyrelith::MeshVertex> vertices;
		for (const Vector3& normal : normals)
		{
			//Two axes across the face.
			const Vector3 across = (std::fabs(normal.y) > 0.5f) ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
			const Vector3 other = normal ^ across;
			const Vector3 centre = normal * 0.5f;
			for (const float a : { -0.5f, 0.5f })
			{
				for (const float b : { -0.5f, 0.5f })
				{
					// For normal (1, 0, 0) the centre is (0.5, 0, 0), and the corners step ±0.5
					// along y and along the second axis. They come in the order (a, b) = (−,−),
					// (−,+), (+,−), (+,+).
					const Vector3 corner = centre + across * a + other * b;
					vertices.push_back(RenderQueueContext::Vertex(corner.x, corner.y, corner.z, normal.x, normal.y, normal.z, color));
				}
			}
		}
		return vertices;
	}

	std::vector<uint32_t> CubeIndices(void)
	{
		std::vector<uint32_t> indices;
		for (uint32_t face = 0; face < 6; ++face)
		{
			const uint32_t first = face * 4;
			// Corners 0, 1, 3 and 0, 3, 2 split each face along its diagonal from 0 to 3. Culling
			// is off in the scene, so the winding does not decide visibility.
			for (const uint32_t corner : { 0u, 1u, 3u, 0u, 3u, 2u })
			{
				indices.push_back(first + corner);
			}
		}
		return indices;
	}

	// Where a world point lands in the window, top row 0.
	void ToPixel(const Vector3& point, const Matrix4& worldToProjection, int& x, int& y)
	{
		// Row vector times matrix, matching the order of view * projection used by the caller.
		const Quorvel::Math::Vector4 clip = Quorvel::Math::Vector4(point.x, point.y, point.z, 1.0f) * worldToProjection;
		// Perspective divide, then NDC −1..1 mapped to 0..width; NDC (0, 0) lands on pixel (160,
		// 120).
		x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * theSceneWidth);
		// Y is flipped so NDC y = 1 gives row 0, the top row of the image as read back.
		y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * theSceneHeight);
	}

	int Brightness(const PixelImage& image, int x, int y)
	{
		// Red, green and blue summed, 0 to 765.
		const uint8_t* pixel = image.At(x, y);
		return pixel[0] + pixel[1] + pixel[2];
	}

	// A small environment cube of an even pale blue on texture unit 7, as the scene's environment map would be.
	GLuint MakeEnvironmentCube(void)
	{
		GLuint texture = 0;
		glGenTextures(1, &texture);
		glActiveTexture(GL_TEXTURE7);
		glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
		std::vector<uint8_t> texels;
		for (int texel = 0; texel < 16; ++texel)
		{
			// Sixteen RGBA texels make one 4 × 4 face of 64 bytes, and the same bytes are used for
			// all six faces.
			texels.insert(texels.end(), { 170, 190, 220, 255 });
		}
		for (GLenum face = 0; face < 6; ++face)
		{
			// The six face targets are consecutive enums, so adding the face number walks through
			// them from +X.
			glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
		}
		// The default minifying filter uses mipmaps, which this cube lacks. Without linear filters
		// the cube would be incomplete and would not sample.
		glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		// Unit 0 becomes active again so later texture binds do not replace the cube on unit 7.
		glActiveTexture(GL_TEXTURE0);
		return texture;
	}
}

TEST(RenderQueue, DrawsTheSkyALitCubeAndTheGroundWithTheEnginePrograms)
{
	RenderQueueContext context(theSceneWidth, theSceneHeight, true);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	Pyrelith::RenderQueue& queue = Pyrelith::GetRenderQueue();

	//The scene's quad for the sky, its cube and its ground, as the 3D scene makes them.
	const Pyrelith::MeshHandle quad = context.MakeMesh({ RenderQueueContext::Vertex(-1, -1, 0, 0, 0, 1), RenderQueueContext::Vertex(1, -1, 0, 0, 0, 1),
														   RenderQueueContext::Vertex(-1, 1, 0, 0, 0, 1), RenderQueueContext::Vertex(1, 1, 0, 0, 0, 1) },
		{ 0, 2, 1, 2, 3, 1 });
	const Pyrelith::MeshHandle cube = context.MakeMesh(CubeVertices(VertexColor(0.9f, 0.55f, 0.25f)), CubeIndices());
	const uint32_t grass = VertexColor(0.3f, 0.6f, 0.25f);
	// A 40 × 40 plane at y = 0 with upward normals, wide enough to fill the bottom rows of the
	// view.
	const Pyrelith::MeshHandle ground = context.MakeMesh({ RenderQueueContext::Vertex(-20, 0, -20, 0, 1, 0, grass),
															 RenderQueueContext::Vertex(20, 0, -20, 0, 1, 0, grass), RenderQueueContext::Vertex(-20, 0, 20, 0, 1, 0, grass),
															 RenderQueueContext::Vertex(20, 0, 20, 0, 1, 0, grass) },
		{ 0, 2, 1, 1, 2, 3 });

	Pyrelith::Sky sky(Pyrelith::SkySettings(), BuiltIn::GetSkyShader(), quad);
	Graphic box;
	box.SetMesh(cube);
	// Raised by half its size, so the cube's bottom rests on the ground.
	box.SetTransform(Translation(0.0f, 0.5f, 0.0f));
	Graphic floor;
	floor.SetMesh(ground);

	//The sun stands behind the camera's left shoulder: the cube's +z and top faces face it, its +x face turns away.
	Pyrelith::LightSettings light;
	light.mSunDirection = Vector3(-0.6f, 0.7f, 0.5f);
	Pyrelith::Camera camera;
	camera.SetLookAt(Vector3(0.0f, 0.4f, 0.0f), Vector3(2.6f, 1.6f, 3.4f), Vector3(0.0f, 1.0f, 0.0f));
	const Matrix4 projection = Matrix4::CreatePerspectiveRH(1.0f, static_cast<float>(theSceneWidth) / theSceneHeight, 0.5f, 200.0f);
	const GLuint environment = MakeEnvironmentCube();

	// Magenta marks every pixel the frame leaves undrawn, which the 255, 0, 255 checks below look
	// for.
	context.GetContext().ClearScreen(1.0f, 0.0f, 1.0f);
	glEnable(GL_DEPTH_TEST);
	glDepthFunc(GL_LEQUAL);
	glDisable(GL_BLEND);
	// With culling off, triangle winding cannot hide a face.
	glDisable(GL_CULL_FACE);

	//The scene pass without shadow maps: the sky program and the low-detail program get the light settings.
	::testing::internal::CaptureStdout();
	ShaderManager::BindShader(BuiltIn::GetSkyShader());
	// Apply is called with each program bound in turn, so both receive the light settings.
	light.Apply();
	ShaderManager::BindShader(BuiltIn::GetLowDetailShader());
	light.Apply();
	// Points the low-detail program's sampler at unit 7, where MakeEnvironmentCube left the cube.
	ShaderManager::SetUniform(BuiltIn::GetLowDetailShader(), "sEnvironmentCubeTexture", 7);
	Pyrelith::Renderer::SetProjectionMatrix(projection);
	const Matrix4 view = camera.GetWorldToView();
	// One Render draws the sky, the box and the floor, all with the programs chosen for them.
	queue.Render(view, 1);
	ShaderManager::BindShader(ShaderHandle::InvalidHandle());
	const std::string log = ::testing::internal::GetCapturedStdout();
	glFinish();

	const PixelImage image = ReadWindowPixels(theSceneWidth, theSceneHeight);
	const std::string artefacts = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts";
	mkdir(artefacts.c_str(), 0755);
	// The image is saved for inspection; stbi_write_png returns 0 when it fails.
	ASSERT_NE(0, stbi_write_png((artefacts + "/pyl_render_core.png").c_str(), theSceneWidth, theSceneHeight, 4, image.rgba.data(), theSceneWidth * 4));
	glDeleteTextures(1, &environment);

	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
	EXPECT_EQ(std::string::npos, log.find("OpenGL errors cleared")) << log;

	//The sky: no pixel of the top rows keeps the clear colour, and it is blue.
	EXPECT_EQ(0, theSceneWidth * 10 - image.CountDifferent(0, 0, theSceneWidth, 10, 255, 0, 255)) << "the sky covers the top";
	const uint8_t* zenith = image.At(theSceneWidth / 2, 2);
	EXPECT_GT(zenith[2], zenith[0]) << "a blue sky";

	//The cube: the face towards the sun is brighter than the face turned away.
	const Matrix4 worldToProjection = view * projection;
	int sunlitX = 0, sunlitY = 0, shadedX = 0, shadedY = 0, groundX = 0, groundY = 0;
	// With the cube centred at (0, 0.5, 0), these are the centres of its +z face and its +x face,
	// plus a ground point in front of it.
	ToPixel(Vector3(0.0f, 0.5f, 0.5f), worldToProjection, sunlitX, sunlitY);
	ToPixel(Vector3(0.5f, 0.5f, 0.0f), worldToProjection, shadedX, shadedY);
	ToPixel(Vector3(-1.5f, 0.0f, 2.0f), worldToProjection, groundX, groundY);
	// The pixel reads below index the image, so the points must fall inside the window.
	ASSERT_TRUE(sunlitX > 0 && sunlitX < theSceneWidth && shadedX > 0 && shadedX < theSceneWidth);
	// A margin of 60 out of a possible 765.
	EXPECT_GT(Brightness(image, sunlitX, sunlitY), Brightness(image, shadedX, shadedY) + 60)
		<< "sunlit (" << sunlitX << ", " << sunlitY << ") against shaded (" << shadedX << ", " << shadedY << ")";
	const uint8_t* sunlit = image.At(sunlitX, sunlitY);
	// The cube's vertex colour is (0.9, 0.55, 0.25), so red exceeds blue.
	EXPECT_GT(sunlit[0], sunlit[2]) << "the orange cube";

	//The ground: drawn, green, neither sky nor clear colour.
	ASSERT_TRUE(groundX > 0 && groundX < theSceneWidth && groundY > 0 && groundY < theSceneHeight);
	const uint8_t* grassPixel = image.At(groundX, groundY);
	EXPECT_GT(grassPixel[1], grassPixel[0]);
	EXPECT_GT(grassPixel[1], grassPixel[2]);
	EXPECT_FALSE(image.Is(groundX, groundY, 255, 0, 255, 8));
	// Greater than 320 × 20 − 1 means all 6400 pixels of the bottom 20 rows are drawn.
	EXPECT_GT(image.CountDifferent(0, theSceneHeight - 20, theSceneWidth, theSceneHeight, 255, 0, 255), theSceneWidth * 20 - 1)
		<< "the ground fills the bottom rows";
}

TEST(RenderQueue, SurfacesDrawNearToFarAndProgramsOfTheirOwnAfterThem)
{
	RenderQueueContext context(64, 64, true);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	Pyrelith::RenderQueue& queue = Pyrelith::GetRenderQueue();
	const Pyrelith::MeshHandle triangle = context.MakeTriangle();
	Pyrelith::Material plain;
	const Pyrelith::MaterialHandle first = Pyrelith::AddOrReplaceMaterial("render_queue_test_far", plain);
	const Pyrelith::MaterialHandle second = Pyrelith::AddOrReplaceMaterial("render_queue_test_near", plain);
	ASSERT_LT(first.GetIndex(), second.GetIndex());

	//The lower key stands far off (its nearest object 10 units away), the higher key 2 units in front: the near
	//batch draws first. A graphic with its own program, nearest of all, still comes last.
	std::vector<std::unique_ptr<Graphic>> graphics = MakeGraphics(1, triangle);
	// The own-program graphic stands at z = −1, nearer than any batch.
	graphics[0]->SetShader(BuiltIn::GetPlainColorShader());
	graphics[0]->SetTransform(Translation(0.0f, 0.0f, -1.0f));
	for (std::unique_ptr<Graphic>& graphic : MakeGraphics(3, triangle, first))
	{
		graphics.push_back(std::move(graphic));
	}
	// The first material's graphics stand at z −30, −10 and −20 with x 0, 1 and 2. Their nearest
	// object is 10 away, against 2 for the second material's batch.
	graphics[1]->SetTransform(Translation(0.0f, 0.0f, -30.0f));
	graphics[2]->SetTransform(Translation(1.0f, 0.0f, -10.0f));
	graphics[3]->SetTransform(Translation(2.0f, 0.0f, -20.0f));
	for (std::unique_ptr<Graphic>& graphic : MakeGraphics(2, triangle, second))
	{
		graphic->SetTransform(Translation(0.0f, 0.0f, -2.0f));
		graphics.push_back(std::move(graphic));
	}

	ShaderManager::BindShader(BuiltIn::GetNoDetailShader());
	{
		GlCallCounter counter;
		queue.Render(Matrix4::Identity, 1);
		// The near second-material batch draws 2, then the first-material batch 3, then the
		// own-program graphic 1.
		EXPECT_EQ((std::vector<GLsizei>{ 2, 3, 1 }), counter.mInstancedDraws);
	}
	//The far batch went last through the block: its objects near to far (translations are the block's fourth
	//row once transposed, x in float 3 and z in float 11 of each slot).
	float block[3 * 16] = {};
	glBindBuffer(GL_UNIFORM_BUFFER, pylImplementation::GetInstancedTransformBuffer());
	glGetBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(block), block);
	// Sorted near to far, the slots hold z −10, −20, −30, and so x 1, 2, 0.
	EXPECT_EQ((std::vector<float>{ 1.0f, 2.0f, 0.0f }), (std::vector<float>{ block[3], block[16 + 3], block[32 + 3] }));
	EXPECT_EQ((std::vector<float>{ -10.0f, -20.0f, -30.0f }), (std::vector<float>{ block[11], block[16 + 11], block[32 + 11] }));

	//Seen from the other side (the view turned half a circle about y, 40 units beyond), the far batch is the near
	//one: its nearest object 10 units away, the other batch 38.
	Matrix4 turned = Matrix4::Identity;
	turned[0] = -1.0f;
	turned[10] = -1.0f;
	// This negates x and z and adds −40 to z. World z −30 lands at 30 − 40 = −10, 10 units away,
	// and world z −2 at −38.
	turned[14] = -40.0f;
	{
		GlCallCounter counter;
		queue.Render(turned, 1);
		// The batch order is now reversed, while the own-program graphic stays last.
		EXPECT_EQ((std::vector<GLsizei>{ 3, 2, 1 }), counter.mInstancedDraws);
	}
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
}

TEST(RenderQueue, BatchesThatCanFailTheAlphaTestKeepTheBoundProgram)
{
	RenderQueueContext context(64, 64, true);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	Pyrelith::RenderQueue& queue = Pyrelith::GetRenderQueue();
	const ShaderHandle tested = BuiltIn::GetShadowDepthShader();
	const ShaderHandle opaque = BuiltIn::GetOpaqueShadowDepthShader();
	const GLint testedProgram = static_cast<GLint>(ShaderManager::GetShaderProgram(tested));
	const GLint opaqueProgram = static_cast<GLint>(ShaderManager::GetShaderProgram(opaque));
	ASSERT_NE(0, opaqueProgram);

	//Maps whose smallest alpha is just above, and just below, the quarter the test keeps (63.75 of 255).
	Quorvel::Graphics::TextureManager& textures = Quorvel::Graphics::theTextureManager;
	// All four texels have alpha 0xFF, so this map can never fail the test.
	const Quorvel::Graphics::PixelColor solidTexels[4] = { 0xFFFFFFFF, 0xFF808080, 0xFFFFFFFF, 0xFF000000 };
	// The lowest alpha is 0x40 = 64, just above 63.75.
	const Quorvel::Graphics::PixelColor justKeptTexels[4] = { 0xFFFFFFFF, 0x40FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF };
	// The lowest alpha is 0x3F = 63, just below 63.75.
	const Quorvel::Graphics::PixelColor holedTexels[4] = { 0xFFFFFFFF, 0xFFFFFFFF, 0x3FFFFFFF, 0xFFFFFFFF };
	const Quorvel::Graphics::TextureHandle solid = textures.CreateTextureFromPixelData(solidTexels, 2, 2);
	const Quorvel::Graphics::TextureHandle justKept = textures.CreateTextureFromPixelData(justKeptTexels, 2, 2);
	const Quorvel::Graphics::TextureHandle holed = textures.CreateTextureFromPixelData(holedTexels, 2, 2);
	//White when made, but storage a render target draws into.
	const Quorvel::Graphics::TextureHandle drawnInto = textures.CreateBlankTexture(2, 2, Quorvel::Graphics::TextureFormat::Color);

	//(alpha of the mesh's last vertex, the others opaque; the tint's alpha; the albedo map) and whether the batch can
	//never fail the test.
	const struct
	{
		uint8_t vertexAlpha;
		float tintAlpha;
		Quorvel::Graphics::TextureHandle map;
		bool isOpaque;
		const char* what;
	} cases[] = {
		{ 0xFF, 1.0f, Quorvel::Graphics::TextureHandle::InvalidHandle(), true, "no map: the blank texture, opaque" },
		{ 0xFF, 1.0f, solid, true, "an opaque map" },
		{ 0xFF, 1.0f, justKept, true, "a map whose smallest alpha passes" },
		{ 0xFF, 1.0f, holed, false, "a map with one texel under the quarter" },
		{ 0xFF, 1.0f, drawnInto, false, "a render target's storage" },
		{ 0x3F, 1.0f, solid, false, "one vertex under the quarter" },
		{ 0xFF, 0.2f, Quorvel::Graphics::TextureHandle::InvalidHandle(), false, "a tint under the quarter" },
		{ 0x80, 0.6f, solid, true, "half a vertex alpha times 0.6" },
		{ 0x80, 0.45f, solid, false, "half a vertex alpha times 0.45: each passes alone, not their product" },
	};

	ShaderManager::BindShader(tested);
	// Batches that can never fail the alpha test draw with this program; all other batches keep
	// the bound one.
	queue.SetOpaqueBatchProgram(opaque);
	int index = 0;
	for (const auto& entry : cases)
	{
		// Only the last vertex gets the case's alpha, in the top byte; the colour stays white.
		const uint32_t last = (static_cast<uint32_t>(entry.vertexAlpha) << 24) | 0xFFFFFF;
		const Pyrelith::MeshHandle mesh = context.MakeMesh({ RenderQueueContext::Vertex(-0.5f, -0.5f, 0.0f, 0, 0, 1),
															   RenderQueueContext::Vertex(0.5f, -0.5f, 0.0f, 0, 0, 1), RenderQueueContext::Vertex(0.0f, 0.5f, 0.0f, 0, 0, 1, last) },
			{ 0, 1, 2 });
		Pyrelith::Material material;
		material.SetTintColor(Quorvel::Graphics::Color(entry.tintAlpha, 1.0f, 1.0f, 1.0f));
		material.SetAlbedoMap(entry.map);
		const std::vector<std::unique_ptr<Graphic>> graphics =
			MakeGraphics(2, mesh, Pyrelith::AddOrReplaceMaterial("render_queue_test_alpha_" + std::to_string(index++), material));

		GlCallCounter counter;
		queue.Render(Matrix4::Identity, 1);
		// Two graphics share one material and one mesh, so they form exactly one draw.
		EXPECT_EQ(std::vector<GLint>{ (true == entry.isOpaque) ? opaqueProgram : testedProgram }, counter.mDrawPrograms) << entry.what;
		EXPECT_EQ(tested, ShaderManager::GetCurrentShader()) << entry.what << ": the bound program again afterwards";

		//Without materials nothing is known of the batch's alpha; without the opaque program every batch keeps the
		//bound one.
		if (true == entry.isOpaque)
		{
			// With materials ignored, neither tint nor map is known, so even an opaque case must
			// keep the tested program.
			queue.SetIgnoreMaterials(true);
			counter.Reset();
			queue.Render(Matrix4::Identity, 1);
			EXPECT_EQ(std::vector<GLint>{ testedProgram }, counter.mDrawPrograms) << entry.what << ", materials ignored";
			queue.SetIgnoreMaterials(false);
			queue.SetOpaqueBatchProgram(ShaderHandle::InvalidHandle());
			counter.Reset();
			queue.Render(Matrix4::Identity, 1);
			EXPECT_EQ(std::vector<GLint>{ testedProgram }, counter.mDrawPrograms) << entry.what << ", no opaque program";
			// Restored so the next case starts with the opaque program set.
			queue.SetOpaqueBatchProgram(opaque);
		}
	}
	// Both settings are reset before the textures go, so later tests find the queue and the
	// binding as they expect.
	queue.SetOpaqueBatchProgram(ShaderHandle::InvalidHandle());
	ShaderManager::BindShader(ShaderHandle::InvalidHandle());
	for (const Quorvel::Graphics::TextureHandle& texture : { solid, justKept, holed, drawnInto })
	{
		textures.DestroyTexture(texture);
	}
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
}

TEST(RenderQueue, TheOpaqueShadowProgramWritesTheSameDepth)
{
	RenderQueueContext context(64, 64, true);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	Pyrelith::RenderQueue& queue = Pyrelith::GetRenderQueue();
	const ShaderHandle tested = BuiltIn::GetShadowDepthShader();
	const ShaderHandle opaque = BuiltIn::GetOpaqueShadowDepthShader();

	//A caster tilted and seen in perspective, so its depth changes across every pixel it covers.
	Matrix4 sunToClip = Matrix4::Identity;
	sunToClip[2] = 0.3f;
	sunToClip[6] = -0.2f;
	// The z and w terms depend on x and y, so depth varies across the covered pixels.
	sunToClip[3] = 0.25f;
	for (const ShaderHandle& program : { tested, opaque })
	{
		// Both programs must get the same matrix, or the depths could not match.
		ShaderManager::SetUniform(program, "uShadowMatrices[0]", sunToClip, true);
	}
	const Pyrelith::MeshHandle triangle = context.MakeTriangle();
	Graphic caster;
	caster.SetMesh(triangle);
	Matrix4 large = Matrix4::Identity;
	large[0] = 1.7f;
	large[5] = 1.7f;
	// Scaling x and y by 1.7 makes the caster cover more of the 64 × 64 target.
	caster.SetTransform(large);

	glEnable(GL_DEPTH_TEST);
	glDepthFunc(GL_LEQUAL);
	glDisable(GL_CULL_FACE);
	std::vector<float> depths[2];
	for (int pass = 0; pass < 2; ++pass)
	{
		// Pass 0 draws with the tested program, pass 1 with the opaque one.
		queue.SetOpaqueBatchProgram((0 == pass) ? ShaderHandle::InvalidHandle() : opaque);
		ShaderManager::BindShader(tested);
		glClearDepth(1.0);
		// Cleared to 1.0, so any pixel left uncovered reads exactly 1 and is left out of the
		// coverage count.
		glClear(GL_DEPTH_BUFFER_BIT);
		GlCallCounter counter;
		queue.Render(Matrix4::Identity, 1);
		// at(0) throws instead of reading past the end if no draw was recorded.
		EXPECT_EQ(static_cast<GLint>(ShaderManager::GetShaderProgram((0 == pass) ? tested : opaque)), counter.mDrawPrograms.at(0));
		depths[pass].resize(64 * 64);
		glReadPixels(0, 0, 64, 64, GL_DEPTH_COMPONENT, GL_FLOAT, depths[pass].data());
	}
	queue.SetOpaqueBatchProgram(ShaderHandle::InvalidHandle());
	ShaderManager::BindShader(ShaderHandle::InvalidHandle());
	glDisable(GL_DEPTH_TEST);

	const size_t covered = static_cast<size_t>(std::count_if(depths[0].begin(), depths[0].end(), [](float depth) { return depth < 1.0f; }));
	// More than 819 of the 4096 pixels must be covered.
	EXPECT_GT(covered, 64u * 64u / 5) << "the caster covers a good part of the target";
	size_t differing = 0;
	for (size_t pixel = 0; pixel < depths[0].size(); ++pixel)
	{
		// The comparison is exact, with no tolerance: the two programs must write bitwise equal
		// depths.
		differing += (depths[0][pixel] != depths[1][pixel]) ? 1 : 0;
	}
	EXPECT_EQ(0u, differing) << "depth written by the two programs, pixel for pixel";
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
}
