/*
 * Checks that the renderer's matrix calls write the engine's five transform uniforms into the
 * program on top of the shader stack, and that ClearScreen reaches the framebuffer. The first test
 * binds a program that declares all five matrices. It then moves the object by Translate, by
 * PushMatrix, Scale and PopMatrix, and by MultiplyMatrix, reading each uniform back from GL
 * through ProgramMatrix. Once nothing is bound, the framework renderer still tracks the object
 * matrix, while the shader's uniform table gains no entries and no dirty marks. The second test
 * reads the centre pixel after two clears.
 */
#include "pyl_shader_test_support.h"

#include "support/report_recorder.h"

#include "pyl/implementation/pyl_shader_uniform_table.h"
#include "pyl/pyl_renderer.h"
#include "pyl/pyl_shader_manager.h"
#include "pyl/implementation/pyl_shader_manager_implementation.h"

#include "quorvel/graphics/implementation/qvi_renderer.h"

#include <gtest/gtest.h>

using Pyrelith::ShaderHandle;
using Quorvel::Math::Matrix4;
namespace ShaderManager = Pyrelith::ShaderManager;
namespace Renderer = Pyrelith::Renderer;

namespace
{
	// The matrix a program holds for a uniform, in the engine's element order.
	Matrix4 ProgramMatrix(GLuint program, const char* name)
	{
		GLfloat columns[16] = {};
		// glGetUniformfv fills the sixteen floats column by column, which is why the ColumnMajor
		// tag is passed; without it the read-back would be transposed and the equality checks
		// against engine-side products would fail.
		glGetUniformfv(program, glGetUniformLocation(program, name), columns);
		return Matrix4(Quorvel::Math::ColumnMajor, columns);
	}

	// Every matrix feeds gl_Position, so the linker keeps all five uniforms active; a uniform left
	// unused could lose its location and could not be read back.
	const char* kTransformVertex = "#version 150\n"
								   "in vec3 vsPosition;\n"
								   "uniform mat4 uObjectToWorld;\n"
								   "uniform mat4 uObjectToView;\n"
								   "uniform mat4 uObjectToProjection;\n"
								   "uniform mat4 uWorldToView;\n"
								   "uniform mat4 uViewToProjection;\n"
								   "void main()\n"
								   "{\n"
								   "	vec4 p = vec4(vsPosition, 1.0);\n"
								   "	gl_Position = p * uObjectToProjection + p * uObjectToWorld + p * uObjectToView + p * uWorldToView + p * uViewToProjection;\n"
								   "}\n";
	const char* kTransformFragment = "#version 150\nout vec4 finalFragColor;\nvoid main() { finalFragColor = vec4(1.0); }\n";
}

TEST(PylRenderer, ObjectMatrixChangesSendTheEngineTransformsToTheBoundProgram)
{
	GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder recorder;
	const ShaderHandle shader = ShaderManager::CreateShaderFromData(kTransformVertex, kTransformFragment, "");
	const GLuint program = ShaderManager::GetShaderProgram(shader);
	ASSERT_NE(0u, program);

	// Both matrices mix axes and carry off-diagonal terms, so taking a product in the wrong order
	// gives a different matrix and the order checks below can tell.
	const Matrix4 view(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, -2.0f, -3.0f, 1.0f);
	const Matrix4 projection(2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f, 0.0f, 0.0f, -0.5f, 0.0f);
	Renderer::SetProjectionMatrix(projection);
	Renderer::SetViewMatrix(view);
	Renderer::SetObjectMatrix(Matrix4::Identity);
	ShaderManager::PushShader(shader);

	Renderer::Translate(4.0f, 5.0f, 6.0f);
	const Matrix4 objectToWorld = Renderer::GetObjectMatrix();
	EXPECT_EQ(Quorvel::Math::Vector3(4.0f, 5.0f, 6.0f), objectToWorld.GetPosition());
	EXPECT_EQ(objectToWorld, ProgramMatrix(program, "uObjectToWorld"));
	EXPECT_EQ(objectToWorld * view, ProgramMatrix(program, "uObjectToView")) << "object transform first, then the view";
	EXPECT_EQ(view, ProgramMatrix(program, "uWorldToView"));
	EXPECT_EQ(projection, ProgramMatrix(program, "uViewToProjection"));
	EXPECT_EQ(objectToWorld * view * projection, ProgramMatrix(program, "uObjectToProjection"));

	//Push sends nothing; the pop sends the restored matrix.
	GlCallCounter counter;
	// The counter is made just before the push, so the zero seen here counts only what PushMatrix
	// itself sent.
	Renderer::PushMatrix();
	EXPECT_EQ(0, counter.mUniformUploads);
	Renderer::Scale(2.0f, 2.0f, 2.0f);
	EXPECT_LT(0, counter.mUniformUploads);
	Renderer::PopMatrix();
	EXPECT_EQ(objectToWorld, ProgramMatrix(program, "uObjectToWorld"));
	EXPECT_EQ(objectToWorld * view, ProgramMatrix(program, "uObjectToView"));

	ShaderManager::PopShader();
	ShaderManager::BindShader(ShaderHandle::InvalidHandle());
	EXPECT_TRUE(recorder.Messages().empty());

	//With no program bound the framework still follows, and no engine uniform is set anywhere.
	const auto table = pylImplementation::GetShaderUniformTable(shader);
	// Taken before the unbound change: if the engine uniforms were cached into this table anyway,
	// the count would grow or the dirty list would fill.
	const size_t cached = table->GetUniformCount();
	Renderer::SetObjectMatrix(Matrix4::Identity);
	// A pure translation by 7 on x in elements 12 to 14; multiplied onto the identity it leaves
	// the object at (7, 0, 0), which the framework's own renderer must report.
	Renderer::MultiplyMatrix(Matrix4(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 7.0f, 0.0f, 0.0f, 1.0f));
	EXPECT_EQ(Quorvel::Math::Vector3(7.0f, 0.0f, 0.0f), qvImplementation::Renderer::GetObjectMatrix().GetPosition());
	EXPECT_EQ(cached, table->GetUniformCount());
	EXPECT_TRUE(table->GetDirtyList().empty());
	EXPECT_TRUE(recorder.Messages().empty());
	ShaderManager::DestroyShader(shader);
}

TEST(PylRenderer, ClearScreenClearsToTheColour)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	Renderer::ClearScreen(Quorvel::Graphics::Color(1.0f, 1.0f, 0.5f, 0.0f));
	// The expected byte 128 comes from 0.5 × 255 = 127.5, rounded up when the clear colour is
	// stored as bytes.
	EXPECT_TRUE(ReadWindowPixels(16, 16).Is(8, 8, 255, 128, 0, 1));
	Renderer::ClearScreen(0.0f, 0.0f, 1.0f, 1.0f);
	EXPECT_TRUE(ReadWindowPixels(16, 16).Is(8, 8, 0, 0, 255, 1));
}
