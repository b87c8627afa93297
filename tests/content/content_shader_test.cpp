// The race's scene shaders as the game loads them: 7-bit text, built and linked by the engine's shader
// manager under a 3.2 core context, with the engine's attribute locations and every uniform the race scene,
// the shadow maps and the water entity set still live in the linked program.

#include "content_test_support.h"

#include "pyl/pyl_shader_manager.h"
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace ContentTest;

namespace
{
	// One scene shader pair: name is the base file name under shaders/ that takes .vert and .frag,
	// and uniforms lists names that must still have a location after linking.
	struct SceneShader
	{
		const char* name;
		std::vector<const char*> uniforms;
	};

	// Uniforms shared by both detail levels; the high detail shader must keep these plus the
	// shadow set.
	const char* const kSurfaceUniforms[] = { "uObjectToView", "uObjectToProjection", "uWorldToView", "uInstancedRendering",
		"sAlbedoTexture", "uMaterialColor", "sunLightDirection", "sunLightColor", "sEnvironmentCubeTexture",
		"sColorTableTexture", "uFrameCounterBeat", "uNearPlane", "uFarPlane", "uPlayerPositionWS" };

	// Builds a fresh list on each call, so the two tests cannot change each other's data.
	std::vector<SceneShader> SceneShaders(void)
	{
		std::vector<const char*> surface(std::begin(kSurfaceUniforms), std::end(kSurfaceUniforms));
		// The high detail list starts as a copy of the surface list and only grows, so low detail
		// checks a strict subset.
		std::vector<const char*> high = surface;
		// Elements 0 and 3 of sunCameraProjection are checked on their own, so a location for [3]
		// proves the array keeps at least four live entries.
		for (const char* shadow : { "shadowTexture", "sunCameraView", "sunCameraProjection[0]", "sunCameraProjection[3]",
				 "shadowBias", "poissonScales", "poissonSamples", "shadowNormalOffset" })
		{
			high.push_back(shadow);
		}
		return { { "high_detail_gl3_2", high }, { "low_detail_gl3_2", surface },
			{ "water_effect_gl3_2", { "uObjectToProjection", "uWorldToView", "uWaterSettings", "uNoiseSettings", "sAlbedoTexture", "sRoughnessTexture", "uRoughness" } } };
	}
}

TEST(ContentShaders, TheSceneShadersAreSevenBitText)
{
	for (const SceneShader& shader : SceneShaders())
	{
		for (const char* stage : { ".vert", ".frag" })
		{
			const std::string path = DataPath(std::string("shaders/") + shader.name + stage);
			ASSERT_TRUE(FileExists(path)) << path;
			const std::string text = ReadBytes(path);
			// find returns 0 only when the file begins with the directive; a later #version or a
			// leading comment or blank line fails. GLSL 1.50 is the version that goes with a 3.2
			// core context.
			EXPECT_EQ(0u, text.find("#version 150")) << path;
			for (size_t at = 0; at < text.size(); ++at)
			{
				// The cast to unsigned char matters: a plain char at or above 0x80 can be negative
				// and would pass a signed comparison.
				ASSERT_LT(static_cast<unsigned char>(text[at]), 0x80u) << path << " byte " << at;
			}
		}
	}
}

TEST(ContentShaders, TheSceneShadersLinkWithTheEngineInterface)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	// The shader paths below are relative, so the working directory has to be the source root.
	ASSERT_EQ(0, chdir(SKIDRIFT_SOURCE_DIR));
	// The recorder gathers the engine's reports while compiling and linking, and the final check
	// requires that there were none.
	ReportRecorder recorder;
	for (const SceneShader& shader : SceneShaders())
	{
		SCOPED_TRACE(shader.name);
		const std::string base = std::string("data/shaders/") + shader.name;
		const Pyrelith::ShaderHandle handle = Pyrelith::ShaderManager::CreateShaderFromFile(base + ".vert", base + ".frag", "");
		const GLuint program = Pyrelith::ShaderManager::GetShaderProgram(handle);
		ASSERT_NE(0u, program);
		// The engine binds vertex positions at attribute 0, so each shader must declare vsPosition
		// and keep it live.
		EXPECT_EQ(0, glGetAttribLocation(program, "vsPosition"));
		for (const char* uniform : shader.uniforms)
		{
			// glGetUniformLocation returns -1 for a name the linker dropped because no code uses
			// it, not just for a misspelt name.
			EXPECT_NE(-1, glGetUniformLocation(program, uniform)) << uniform << " is not live";
		}
		const GLuint block = glGetUniformBlockIndex(program, "ubInstancedObjectTransforms");
		EXPECT_NE(GL_INVALID_INDEX, block);
		GLint blockSize = 0;
		glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &blockSize);
		// The block must come to exactly 128 × 64 = 8192 bytes; changing the block's members in
		// any shader changes this size and fails here.
		EXPECT_EQ(128 * 64, blockSize);
		Pyrelith::ShaderManager::DestroyShader(handle);
	}
	// gtest evaluates the streamed message only on failure, so front() is reached only when the
	// list has entries.
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages().front();
}
