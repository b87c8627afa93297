/*
 * Checks the built-in programs through load and unload. Under a 3.2 core context,
 * LoadInternalShaders must compile all eight with no compiler complaint on stdout and no report.
 * Each must get a distinct live program that is recognised as internal and that declares the
 * blocks and starting sampler units the renderer relies on. UnloadInternalShaders must then
 * release them and leave every getter invalid. Under a legacy context, loading prints one line,
 * files one report, compiles nothing and leaves the programs unloaded.
 */
#include "pyl_shader_test_support.h"

#include "support/report_recorder.h"

#include "pyl/implementation/pyl_shader_uniform_table.h"
#include "pyl/pyl_shader_builtin_programs.h"
#include "pyl/pyl_shader_manager.h"
#include "pyl/implementation/pyl_shader_manager_implementation.h"

#include <gtest/gtest.h>

using Pyrelith::ShaderHandle;
namespace BuiltIn = Pyrelith::BuiltInShaders;
namespace ShaderManager = Pyrelith::ShaderManager;

namespace
{
	// Read fresh on every call, so it shows the getters' current state: invalid before loading and
	// after unloading, live in between.
	std::vector<ShaderHandle> AllBuiltIn(void)
	{
		return { BuiltIn::GetSkyShader(), BuiltIn::GetNoDetailShader(), BuiltIn::GetLowDetailShader(),
			BuiltIn::GetHighDetailShader(), BuiltIn::GetShadowDepthShader(), BuiltIn::GetParticleShader(),
			BuiltIn::GetPlainColorShader(), BuiltIn::GetOpaqueShadowDepthShader() };
	}
}

TEST(BuiltInShaders, AllCompileAndLinkWithoutAComplaint)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;

	for (const ShaderHandle& shader : AllBuiltIn())
	{
		EXPECT_FALSE(shader.IsValid()) << "invalid until loaded";
	}
	EXPECT_FALSE(BuiltIn::AreInternalShadersLoaded());
	// Before loading, every slot still holds the invalid handle, so the invalid handle compares
	// equal to one of them; after loading no slot does, hence the opposite check further down.
	EXPECT_TRUE(BuiltIn::IsInternalShader(ShaderHandle::InvalidHandle())) << "the invalid handle equals every unset one";

	::testing::internal::CaptureStdout();
	ShaderManager::LoadInternalShaders();
	// Compiler messages go to stdout, so it is captured around the load and scanned for errors.
	const std::string log = ::testing::internal::GetCapturedStdout();

	EXPECT_TRUE(PylShaderTest::HasNoShaderErrors(log)) << log;
	// Google Test evaluates the streamed message only when the check fails, so Messages()[0] is
	// indexed only when the list is non-empty.
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
	EXPECT_TRUE(BuiltIn::AreInternalShadersLoaded());
	// Copied while loaded, so after unloading these same stale handles can be checked to map to
	// program 0.
	const std::vector<ShaderHandle> programs = AllBuiltIn();
	for (size_t index = 0; index < programs.size(); ++index)
	{
		EXPECT_NE(0u, ShaderManager::GetShaderProgram(programs[index])) << "program " << index + 1;
		EXPECT_TRUE(BuiltIn::IsInternalShader(programs[index]));
		// Each handle is compared with every earlier one, so eight handles give 28 comparisons.
		for (size_t other = 0; other < index; ++other)
		{
			EXPECT_NE(programs[other], programs[index]);
		}
	}
	EXPECT_FALSE(BuiltIn::IsInternalShader(ShaderHandle::InvalidHandle()));

	//Every instanced program declares the transform block the render queue fills.
	for (const ShaderHandle& shader : { BuiltIn::GetNoDetailShader(), BuiltIn::GetLowDetailShader(),
			 BuiltIn::GetHighDetailShader(), BuiltIn::GetShadowDepthShader(), BuiltIn::GetOpaqueShadowDepthShader() })
	{
		const GLuint program = ShaderManager::GetShaderProgram(shader);
		// GL_INVALID_INDEX would mean the block is not active in the linked program, leaving the
		// render queue nothing to bind the transforms to.
		EXPECT_NE(GL_INVALID_INDEX, glGetUniformBlockIndex(program, "ubInstancedObjectTransforms"));
		EXPECT_NE(-1, glGetUniformLocation(program, "uInstancedRendering"));
	}
	EXPECT_NE(GL_INVALID_INDEX, glGetUniformBlockIndex(ShaderManager::GetShaderProgram(BuiltIn::GetParticleShader()), "Particle"));

	//The cube and shadow samplers start on units of their own, away from the material's maps on units 0 to 2.
	const struct
	{
		ShaderHandle shader;
		const char* sampler;
		int unit;
	} units[] = {
		{ BuiltIn::GetLowDetailShader(), "sEnvironmentCubeTexture", 7 }, { BuiltIn::GetHighDetailShader(), "sEnvironmentCubeTexture", 7 },
		{ BuiltIn::GetHighDetailShader(), "shadowTexture", 3 }, { BuiltIn::GetParticleShader(), "shadowTexture", 3 }
	};
	for (const auto& entry : units)
	{
		// The unit is read from the manager's uniform table rather than from GL; FindUniform gives
		// null for a name it does not hold, and the ASSERT stops before that is dereferenced.
		const pylImplementation::UniformObject* sampler = pylImplementation::GetShaderUniformTable(entry.shader)->FindUniform(entry.sampler);
		ASSERT_NE(nullptr, sampler) << entry.sampler;
		EXPECT_EQ(entry.unit, sampler->GetInteger()) << entry.sampler;
		// A location of -1 would mean the sampler is inactive, so the unit stored in the table
		// would never reach the program.
		EXPECT_NE(-1, sampler->GetLocation()) << entry.sampler;
	}

	const std::string directory = std::string(SKIDRIFT_SOURCE_DIR) + "/tests/pyl/fixtures/shaders/";
	const ShaderHandle fromFiles = ShaderManager::CreateShaderFromFile(directory + "plain.vert", directory + "plain.frag", "");
	// A program built from files is not internal, even while the built-ins are loaded.
	EXPECT_FALSE(BuiltIn::IsInternalShader(fromFiles));
	ShaderManager::DestroyShader(fromFiles);

	BuiltIn::UnloadInternalShaders();
	EXPECT_FALSE(BuiltIn::AreInternalShadersLoaded());
	for (size_t index = 0; index < programs.size(); ++index)
	{
		EXPECT_EQ(0u, ShaderManager::GetShaderProgram(programs[index])) << "program " << index + 1 << " released";
	}
	for (const ShaderHandle& shader : AllBuiltIn())
	{
		EXPECT_FALSE(shader.IsValid());
	}
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(BuiltInShaders, ALegacyContextGetsOneClearLineAndAReport)
{
	GraphicsContext legacy(32, 32, GlTestContext::Kind::Legacy);
	ASSERT_TRUE(legacy.IsValid());
	ReportRecorder recorder;
	::testing::internal::CaptureStdout();
	ShaderManager::LoadInternalShaders();
	const std::string log = ::testing::internal::GetCapturedStdout();
	// Position 0 means the line starts the log, so nothing is printed before it.
	EXPECT_EQ(0u, log.find("pyl: a 3D scene needs OpenGL 3.2, and this is a legacy context.\n")) << log;
	EXPECT_EQ(std::string::npos, log.find("Shader Compiler Error")) << "nothing is compiled";
	EXPECT_EQ(std::vector<std::string>{ "pylError: Expected an OpenGL 3.2 context for the built-in shader programs." },
		recorder.Messages());
	EXPECT_FALSE(BuiltIn::AreInternalShadersLoaded());
	EXPECT_FALSE(BuiltIn::GetSkyShader().IsValid());
}
