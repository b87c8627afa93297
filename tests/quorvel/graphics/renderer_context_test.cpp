/*
 * Tests the basic renderer's life cycle on a bare GlTestContext. Initialising builds a shader
 * program, makes it current and logs a banner, and cleanup leaves no program current. Text
 * rendering mode sets the colourMatrix uniform, ClearOpenGLErrors logs only when errors are
 * pending, and the legacy path uses fixed-function state. The shader and program status checks log
 * the driver's message. LoggedWhile captures what a block writes to the debug log by sending the
 * log to a file in the current directory, which is the ScopedTemporaryDirectory in the tests that
 * create one.
 */
#include "support/gl_test_context.h"
#include "support/test_support.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace Renderer = qvImplementation::Renderer;

namespace
{
	// Takes a captureless lambda as a plain function pointer. It opens the log file, runs the
	// work, and closes the file before reading it back, so the returned string holds everything
	// written.
	std::string LoggedWhile(void (*work)(void))
	{
		Quorvel::Core::Debug::OpenLogFile("renderer.log");
		work();
		Quorvel::Core::Debug::CloseLogFile();
		return TestSupport::ReadWholeFile("renderer.log");
	}
}

TEST(RendererContext, InitializeBuildsTheProgramAndLogsTheBanner)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GlTestContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());

	// Before InitializeBasicRenderer runs, the renderer reports that it is not available.
	EXPECT_FALSE(Renderer::IsRendererAvailable());
	const std::string log = LoggedWhile([]() { Renderer::InitializeBasicRenderer(); });
	EXPECT_TRUE(Renderer::IsRendererAvailable());
	// The banner is a line of dashes, then "Quorvel is using OpenGL" with a major version of 3 or
	// 4. Four "> " lines follow for the renderer, vendor, version and GLSL version, and a blank
	// line ends it.
	EXPECT_TRUE(std::regex_search(log, std::regex("\n-----------------------\nQuorvel is using OpenGL [34]\\.[0-9]\n> Renderer: .*\n> Vendor: .*\n> Version: .*\n> GLSL Version: .*\n\n")))
		<< log;
	EXPECT_EQ(std::string::npos, log.find("Shader Compiler Error")) << log;

	GLint program = 0;
	glGetIntegerv(GL_CURRENT_PROGRAM, &program);
	EXPECT_NE(0, program);
	EXPECT_NE(-1, glGetUniformLocation(static_cast<GLuint>(program), "uObjectToProjection"));
	// The vertexPosition attribute must sit at location 0.
	EXPECT_EQ(0, glGetAttribLocation(static_cast<GLuint>(program), "vertexPosition"));

	Renderer::CleanupBasicRenderer();
	EXPECT_FALSE(Renderer::IsRendererAvailable());
	glGetIntegerv(GL_CURRENT_PROGRAM, &program);
	// After cleanup no program is current, and 0 is not a program name.
	EXPECT_EQ(0, program);
	EXPECT_EQ(GL_FALSE, glIsProgram(static_cast<GLuint>(program)));
}

TEST(RendererContext, TextRenderingTurnsGlyphCoverageIntoPremultipliedWhite)
{
	GlTestContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	Renderer::InitializeBasicRenderer();
	GLint program = 0;
	glGetIntegerv(GL_CURRENT_PROGRAM, &program);

	const std::vector<float> identity = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
	const struct
	{
		bool glyphMode;
		bool isES;
		std::vector<float> matrix;
	} cases[] = {
		{ false, false, identity },
		{ true, false, { 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } }, //red coverage to every channel
		{ true, true, { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1 } }, //alpha coverage added to each channel
	};
	for (const auto& testCase : cases)
	{
		// The ES flag is set only around SetTextRendering, so it changes which colour matrix is
		// chosen. It is then put back to false so it does not carry into later tests.
		Renderer::SetOpenGLES(testCase.isES);
		Renderer::SetTextRendering(testCase.glyphMode);
		Renderer::SetOpenGLES(false);
		// The -1 fill exposes any entry that the uniform read does not overwrite.
		std::vector<float> matrix(16, -1.0f);
		std::vector<float> tint(4, -1.0f);
		glGetUniformfv(static_cast<GLuint>(program), glGetUniformLocation(static_cast<GLuint>(program), "colorMatrix"), matrix.data());
		glGetUniformfv(static_cast<GLuint>(program), glGetUniformLocation(static_cast<GLuint>(program), "colorTint"), tint.data());
		EXPECT_EQ(testCase.matrix, matrix) << testCase.glyphMode << testCase.isES;
		// The tint reads zero in every case, whichever matrix is chosen.
		EXPECT_EQ(std::vector<float>(4, 0.0f), tint) << testCase.glyphMode << testCase.isES;
	}
	Renderer::CleanupBasicRenderer();
}

TEST(RendererContext, ClearOpenGLErrorsWarnsOnlyWhenErrorsWerePending)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GlTestContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	// Drains any error left over from context setup, so the next capture starts clean.
	Renderer::ClearOpenGLErrors("setup");

	// With no errors pending, nothing is written, so the log stays empty.
	EXPECT_EQ("", LoggedWhile([]() { Renderer::ClearOpenGLErrors("nothing pending"); }));

	const std::string log = LoggedWhile([]() {
		glEnable(0x7FFF); //not a capability: GL_INVALID_ENUM
		Renderer::ClearOpenGLErrors("bad enable");
	});
	// The warning counts the errors it drained (one here) and quotes the reason string.
	EXPECT_EQ("qvWarning: 1 OpenGL errors cleared and ignored. Reason: \"bad enable\"\n", log);
	// ClearOpenGLErrors leaves the GL error queue empty.
	EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

TEST(RendererContext, LegacyContextUsesFixedFunctionAndSkipsColorMatrix)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GlTestContext context(16, 16, GlTestContext::Kind::Legacy);
	ASSERT_TRUE(context.IsValid());

	Renderer::SetLegacyOpenGL(true);
	Renderer::InitializeBasicRenderer();
	GLint program = -1;
	glGetIntegerv(GL_CURRENT_PROGRAM, &program);
	EXPECT_EQ(0, program);
	GLint matrixMode = 0;
	glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
	// Legacy initialisation leaves the fixed-function matrix mode on GL_MODELVIEW.
	EXPECT_EQ(GL_MODELVIEW, matrixMode);

	//No program is current, so any uniform call would raise GL_INVALID_OPERATION.
	Renderer::SetTextRendering(true);
	EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());

	Renderer::CleanupBasicRenderer();
	Renderer::SetLegacyOpenGL(false);
}

TEST(RendererContext, BuildFailuresLogTheDriversMessage)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GlTestContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());

	static GLuint shader = 0;
	static GLuint program = 0;
	static bool compiled = true;
	static bool linked = true;
	const std::string log = LoggedWhile([]() {
		shader = glCreateShader(GL_VERTEX_SHADER);
		const char* source = "#version 150\nvoid main() { this is not glsl; }\n";
		glShaderSource(shader, 1, &source, nullptr);
		glCompileShader(shader);
		compiled = Renderer::CheckShaderCompileStatus(shader);

		// A program without any shader has nothing to link.
		program = glCreateProgram();
		glLinkProgram(program);
		linked = Renderer::CheckProgramLinkStatus(program);
	});
	// The GL objects are deleted after the capture, so deleting them writes nothing to the log.
	glDeleteShader(shader);
	glDeleteProgram(program);

	EXPECT_FALSE(compiled);
	EXPECT_FALSE(linked);
	// The compile message must be non-empty (.+), while the link message may be empty (.*).
	EXPECT_TRUE(std::regex_search(log, std::regex("Shader Compiler Error: .+\n"))) << log;
	EXPECT_TRUE(std::regex_search(log, std::regex("Shader Linker Error: .*\n"))) << log;
}
