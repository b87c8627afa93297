/*
 * Exercises ShaderManager's lifecycle and error paths against a real 3.2 core context. Programs
 * from files are shared under a key made of their joined paths and counted by reference, while
 * programs from data always get a fresh entry named by a process-wide counter. A failed build
 * still returns a valid handle whose program is 0, and misuse of a handle is filed as a report.
 * The remaining tests cover the bind stack, hot reload from edited files, rebuilding every live
 * program with the graphics context, and constant vertex attributes. Stdout is captured where the
 * manager logs, and ReportRecorder collects the reports.
 */
#include "pyl_shader_test_support.h"

#include "support/report_recorder.h"
#include "support/test_support.h"

#include "pyl/implementation/pyl_shader_uniform_table.h"
#include "pyl/pyl_shader_manager.h"
#include "pyl/implementation/pyl_shader_manager_implementation.h"

#include "quorvel/graphics/implementation/qvi_renderer.h"

#include <gtest/gtest.h>

#include <fstream>

using Pyrelith::ShaderHandle;
namespace ShaderManager = Pyrelith::ShaderManager;

namespace
{
	const int theWidth = 64;
	const int theHeight = 64;

	std::string Fixture(const std::string& name)
	{
		return std::string(SKIDRIFT_SOURCE_DIR) + "/tests/pyl/fixtures/shaders/" + name;
	}

	// Returned as GLint because that is what glGetIntegerv writes; the tests cast program ids to
	// GLint to compare with it.
	GLint CurrentProgram(void)
	{
		GLint program = 0;
		glGetIntegerv(GL_CURRENT_PROGRAM, &program);
		return program;
	}

	// Every test leaves the manager as it found it: nothing bound, its programs released.
	class ShaderManagerTest : public ::testing::Test
	{
	protected:
		// mContext is declared before mProgramBefore, so it is constructed first and
		// CurrentProgram runs with a context current.
		ShaderManagerTest(void) :
			mContext(theWidth, theHeight, GlTestContext::Kind::Core32), mProgramBefore(CurrentProgram()) {}

		void TearDown(void) override
		{
			// Runs even after a failed ASSERT ends a test early, so a program left bound cannot
			// leak into the next test.
			ShaderManager::BindShader(ShaderHandle::InvalidHandle());
		}

		GraphicsContext mContext;
		// The framework's 2D program, current before the manager binds anything.
		GLint mProgramBefore;
	};
}

TEST_F(ShaderManagerTest, ProgramFromFilesIsSharedByItsFilesAndLogsItsSources)
{
	ASSERT_TRUE(mContext.IsValid());
	ReportRecorder recorder;

	::testing::internal::CaptureStdout();
	const ShaderHandle first = ShaderManager::CreateShaderFromFile(Fixture("plain.vert"), Fixture("plain.frag"), "");
	// The same paths again: the manager finds the existing entry and only adds a reference, so
	// nothing is compiled or logged a second time.
	const ShaderHandle second = ShaderManager::CreateShaderFromFile(Fixture("plain.vert"), Fixture("plain.frag"), "");
	const std::string log = ::testing::internal::GetCapturedStdout();

	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages()[0];
	ASSERT_TRUE(first.IsValid());
	EXPECT_EQ(first, second) << "the same three files give the same program";
	EXPECT_NE(0u, ShaderManager::GetShaderProgram(first));
	EXPECT_TRUE(PylShaderTest::HasNoShaderErrors(log)) << log;

	// An exact match on the whole captured log, so any compiler output or a second load line would
	// fail it.
	const std::string loaded = "pyl info: Loaded Shader Program:\n\tGeometry: \"\"\n\tVertex: \"" + Fixture("plain.vert") +
		"\"\n\tFragment: \"" + Fixture("plain.frag") + "\".\n";
	EXPECT_EQ(loaded, log) << "one load line for the one program built; the second create only adds a reference";

	//Two triples whose concatenated paths are equal share one entry.
	const ShaderHandle shifted = ShaderManager::CreateShaderFromFile(Fixture("plain.frag"), "", Fixture("plain.vert"));
	EXPECT_EQ(first, shifted);

	ShaderManager::DestroyShader(shifted);
	ShaderManager::DestroyShader(second);
	// Three references were taken and two dropped, so the program must still exist.
	EXPECT_NE(0u, ShaderManager::GetShaderProgram(first)) << "one reference is left";
	ShaderManager::BindShader(first);
	EXPECT_EQ(static_cast<GLint>(ShaderManager::GetShaderProgram(first)), CurrentProgram());

	// This drops the last reference while the program is bound, which is the case that must also
	// unbind it.
	ShaderManager::DestroyShader(first);
	EXPECT_EQ(0u, ShaderManager::GetShaderProgram(first));
	EXPECT_FALSE(ShaderManager::GetCurrentShader().IsValid()) << "destroying the bound program unbinds it";
	EXPECT_EQ(mProgramBefore, CurrentProgram()) << "the program current before the manager bound anything is back";
	// The name entry is removed along with the last reference.
	EXPECT_FALSE(pylImplementation::FindShaderByName(Fixture("plain.vert") + Fixture("plain.frag")).IsValid());
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(ShaderManagerTest, ProgramsFromDataAreNeverSharedAndAreNamedByCounter)
{
	ASSERT_TRUE(mContext.IsValid());
	ReportRecorder recorder;
	const ShaderHandle first = ShaderManager::CreateShaderFromData(PylShaderTest::kVertexSource, PylShaderTest::kFragmentSource, "");
	const ShaderHandle second = ShaderManager::CreateShaderFromData(PylShaderTest::kVertexSource, PylShaderTest::kFragmentSource, "");
	// Identical sources still give two entries, because data programs are never looked up by
	// content.
	EXPECT_NE(first, second);
	EXPECT_NE(0u, ShaderManager::GetShaderProgram(first));
	EXPECT_NE(0u, ShaderManager::GetShaderProgram(second));

	//The counter is process-wide: the two names follow each other, "ShaderFromData" then the counter's value.
	bool isFound = false;
	// Earlier tests in the same process may already have advanced the counter, so the names are
	// searched for rather than assumed; counter values up to 999 are tried.
	for (int counter = 1; counter < 1000 && false == isFound; ++counter)
	{
		if (first == pylImplementation::FindShaderByName("ShaderFromData" + std::to_string(counter)))
		{
			isFound = true;
			// The second create must take the very next counter value.
			EXPECT_EQ(second, pylImplementation::FindShaderByName("ShaderFromData" + std::to_string(counter + 1)));
		}
	}
	EXPECT_TRUE(isFound);

	ShaderManager::DestroyShader(first);
	ShaderManager::DestroyShader(second);
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(ShaderManagerTest, BuildFailuresAreReportedAndStillGiveAHandle)
{
	ASSERT_TRUE(mContext.IsValid());
	// Each case lists the exact reports expected, in order. A compile failure gives a compile
	// report and then a link report, a link-only failure gives just the link report, and a missing
	// file gives one load report.
	const struct
	{
		const char* what;
		std::string vertex;
		std::string fragment;
		std::vector<std::string> reports;
	} cases[] = {
		{ "missing vertex file", Fixture("no_such.vert"), Fixture("plain.frag"),
			{ "Failed to load vertex shader: \"" + Fixture("no_such.vert") + "\"" } },
		{ "missing fragment file", Fixture("plain.vert"), Fixture("no_such.frag"),
			{ "Failed to load fragment shader: \"" + Fixture("no_such.frag") + "\"" } },
		{ "fragment that does not compile", Fixture("plain.vert"), Fixture("broken.frag"),
			{ "ShaderManager: Failed to compile shader \"" + Fixture("broken.frag") + "\" of type(1).\n",
				"pylError: ShaderManager Failed to link shader program \"\" + \"" + Fixture("plain.vert") + "\" + \"" +
					Fixture("broken.frag") + "\"" } },
		{ "stages that do not link", Fixture("plain.vert"), Fixture("no_main.frag"),
			{ "pylError: ShaderManager Failed to link shader program \"\" + \"" + Fixture("plain.vert") + "\" + \"" +
				Fixture("no_main.frag") + "\"" } },
	};

	for (const auto& entry : cases)
	{
		ReportRecorder recorder;
		::testing::internal::CaptureStdout();
		const ShaderHandle shader = ShaderManager::CreateShaderFromFile(entry.vertex, entry.fragment, "");
		const std::string log = ::testing::internal::GetCapturedStdout();
		// A failed build still yields a valid handle whose program is 0, so the caller keeps a
		// handle it can later destroy.
		EXPECT_TRUE(shader.IsValid()) << entry.what;
		EXPECT_EQ(0u, ShaderManager::GetShaderProgram(shader)) << entry.what;
		EXPECT_EQ(entry.reports, recorder.Messages()) << entry.what;
		// The load line is printed even when the build fails.
		EXPECT_NE(std::string::npos, log.find("pyl info: Loaded Shader Program:")) << entry.what;

		//Binding a program that failed is reported.
		recorder.Clear();
		// Binding such a handle is reported; binding the invalid handle afterwards restores the
		// saved program before the handle is released.
		ShaderManager::BindShader(shader);
		EXPECT_EQ(std::vector<std::string>{ "Error: Shader is being bound to invalid shader!?" }, recorder.Messages()) << entry.what;
		ShaderManager::BindShader(ShaderHandle::InvalidHandle());
		ShaderManager::DestroyShader(shader);
	}
}

TEST_F(ShaderManagerTest, SourceBytesBeyondSevenBitAsciiAreReported)
{
	ASSERT_TRUE(mContext.IsValid());
	ReportRecorder recorder;
	const ShaderHandle shader = ShaderManager::CreateShaderFromFile(Fixture("plain.vert"), Fixture("accented.frag"), "");
	// The byte above 127 fails a range-checked cast and is reported, but the program is still
	// built from the source.
	EXPECT_EQ(std::vector<std::string>{ "qvCastingError: Value is outside the range of the following cast." }, recorder.Messages());
	EXPECT_NE(0u, ShaderManager::GetShaderProgram(shader)) << "the byte sits in a comment and is still taken";
	ShaderManager::DestroyShader(shader);

	//Source texts from memory follow the same rule.
	recorder.Clear();
	const std::string accented = TestSupport::ReadWholeFile(Fixture("accented.frag"));
	// The same bytes passed as data instead of a path hit the same check.
	const ShaderHandle fromData = ShaderManager::CreateShaderFromData(TestSupport::ReadWholeFile(Fixture("plain.vert")), accented, "");
	EXPECT_EQ(std::vector<std::string>{ "qvCastingError: Value is outside the range of the following cast." }, recorder.Messages());
	EXPECT_NE(0u, ShaderManager::GetShaderProgram(fromData));
	ShaderManager::DestroyShader(fromData);
}

TEST_F(ShaderManagerTest, StackRestoresThePreviousProgramAndGuardsAnEmptyPop)
{
	ASSERT_TRUE(mContext.IsValid());
	ReportRecorder recorder;
	const ShaderHandle outer = ShaderManager::CreateShaderFromData(PylShaderTest::kVertexSource, PylShaderTest::kFragmentSource, "");
	const ShaderHandle inner = ShaderManager::CreateShaderFromFile(Fixture("plain.vert"), Fixture("plain.frag"), "");

	ShaderManager::BindShader(outer);
	// PushShader binds the inner program and keeps the outer one underneath, so the pop below can
	// restore it.
	ShaderManager::PushShader(inner);
	EXPECT_EQ(inner, ShaderManager::GetCurrentShader());
	EXPECT_EQ(static_cast<GLint>(ShaderManager::GetShaderProgram(inner)), CurrentProgram());
	EXPECT_EQ(ShaderManager::GetShaderProgram(inner), ShaderManager::GetCurrentShaderProgram());
	ShaderManager::PopShader();
	EXPECT_EQ(outer, ShaderManager::GetCurrentShader());
	EXPECT_EQ(static_cast<GLint>(ShaderManager::GetShaderProgram(outer)), CurrentProgram());
	EXPECT_TRUE(recorder.Messages().empty());

	// This pop has nothing under it: it is reported and leaves the outer program bound.
	ShaderManager::PopShader();
	EXPECT_EQ(std::vector<std::string>{ "pylError: Expected a pushed shader to pop, the shader stack is empty." }, recorder.Messages());
	EXPECT_EQ(outer, ShaderManager::GetCurrentShader()) << "an unbalanced pop binds nothing";

	ShaderManager::BindShader(ShaderHandle::InvalidHandle());
	EXPECT_EQ(mProgramBefore, CurrentProgram()) << "the invalid handle re-installs the saved program";
	ShaderManager::DestroyShader(outer);
	ShaderManager::DestroyShader(inner);
}

TEST_F(ShaderManagerTest, HandleMisuseIsReportedAndChangesNothing)
{
	ASSERT_TRUE(mContext.IsValid());
	ReportRecorder recorder;
	const ShaderHandle shader = ShaderManager::CreateShaderFromData(PylShaderTest::kVertexSource, PylShaderTest::kFragmentSource, "");

	// The expected list holds the reports of these three calls in the order they are made; the
	// last call's matrix is still cached despite its report.
	ShaderManager::SetUniform(ShaderHandle::InvalidHandle(), "uRoughness", 1.0f);
	ShaderManager::DestroyShader(ShaderHandle::InvalidHandle());
	ShaderManager::SetUniform(shader, "uObjectToWorld", Quorvel::Math::Matrix4::Identity, false);
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Attempting to access a resource with an invalid handle.",
				  "pylExternalError: Expected a valid shader handle, this one is out of range.",
				  "This is not longer supported, so, whoops." }),
		recorder.Messages());
	EXPECT_NE(nullptr, pylImplementation::GetShaderUniformTable(shader)->FindUniform("uObjectToWorld"))
		<< "the untransposed matrix is stored all the same";

	//Without a GL context DestroyShader does nothing at all, not even drop the reference.
	recorder.Clear();
	// Tearing down the framework renderer leaves DestroyShader without a context, and
	// reinitialising restores one; the program still being live afterwards shows the reference was
	// kept.
	qvImplementation::Renderer::CleanupBasicRenderer();
	ShaderManager::DestroyShader(shader);
	qvImplementation::Renderer::InitializeBasicRenderer();
	EXPECT_NE(0u, ShaderManager::GetShaderProgram(shader));

	// Now the last reference goes and the program is released; the two calls after it act on a
	// dead handle and must each be reported.
	ShaderManager::DestroyShader(shader);
	EXPECT_EQ(0u, ShaderManager::GetShaderProgram(shader));
	ShaderManager::SetUniform(shader, "uRoughness", 1.0f);
	ShaderManager::DestroyShader(shader);
	EXPECT_EQ((std::vector<std::string>{ "pylExternalError: Expected a live shader program to set the uniform \"uRoughness\".",
				  "pylExternalError: Expected a valid shader handle, this one is out of range." }),
		recorder.Messages());
}

TEST_F(ShaderManagerTest, HotReloadAdoptsAGoodEditAndKeepsTheOldProgramOnABadOne)
{
	ASSERT_TRUE(mContext.IsValid());
	// Edits go to copies in a temporary directory, so the shared fixtures stay untouched.
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string vertex = directory.GetPath() + "edited.vert";
	const std::string fragment = directory.GetPath() + "edited.frag";
	TestSupport::WriteWholeFile(vertex, TestSupport::ReadWholeFile(Fixture("plain.vert")));
	TestSupport::WriteWholeFile(fragment, TestSupport::ReadWholeFile(Fixture("plain.frag")));

	ReportRecorder recorder;
	const ShaderHandle shader = ShaderManager::CreateShaderFromFile(vertex, fragment, "");
	const uint32_t original = ShaderManager::GetShaderProgram(shader);
	ASSERT_NE(0u, original);
	ShaderManager::SetUniform(shader, "uTint", Quorvel::Math::Vector4(1.0f, 0.5f, 0.25f, 1.0f));
	ShaderManager::BindShader(shader);
	// Uploading now empties the dirty list, so anything dirty after the reload was marked by the
	// reload itself.
	ShaderManager::UploadDirtyUniforms();
	const auto table = pylImplementation::GetShaderUniformTable(shader);
	ASSERT_TRUE(table->GetDirtyList().empty());

	//An edit that does not compile: the old program stays, bound and drawing.
	TestSupport::WriteWholeFile(fragment, TestSupport::ReadWholeFile(Fixture("broken.frag")));
	::testing::internal::CaptureStdout();
	// The reload catches the failed build; capturing stdout here only hides the compiler output.
	pylImplementation::TryReloadingShaderFromFile(fragment);
	::testing::internal::GetCapturedStdout();
	EXPECT_EQ(original, ShaderManager::GetShaderProgram(shader));
	EXPECT_EQ(shader, ShaderManager::GetCurrentShader());
	EXPECT_EQ(static_cast<GLint>(original), CurrentProgram());
	// The reload must not leave throw-on-error switched on once it returns.
	EXPECT_FALSE(Quorvel::Core::Error::IsThrowOnErrorEnabled());
	EXPECT_TRUE(recorder.Messages().empty()) << "errors of a reload are caught, not reported";

	//A good edit: a new program under the same handle, every cached uniform sent to it again.
	TestSupport::WriteWholeFile(fragment, TestSupport::ReadWholeFile(Fixture("plain.frag")) + "\n// edited\n");
	pylImplementation::TryReloadingShaderFromFile(fragment);
	const uint32_t rebuilt = ShaderManager::GetShaderProgram(shader);
	EXPECT_NE(0u, rebuilt);
	EXPECT_NE(original, rebuilt);
	EXPECT_EQ(static_cast<GLint>(rebuilt), CurrentProgram());
	// Only the tint was set, so exactly one uniform is dirty and exactly one upload follows.
	EXPECT_EQ(1u, table->GetDirtyList().size()) << "the unchanged tint is uploaded again to the new program";
	GlCallCounter counter;
	ShaderManager::UploadDirtyUniforms();
	EXPECT_EQ(1, counter.mUniformUploads);

	//A path no program uses reloads nothing.
	pylImplementation::TryReloadingShaderFromFile(directory.GetPath() + "other.frag");
	EXPECT_EQ(rebuilt, ShaderManager::GetShaderProgram(shader));
	EXPECT_TRUE(recorder.Messages().empty());
	ShaderManager::DestroyShader(shader);
}

TEST_F(ShaderManagerTest, GraphicsContextRebuildsEveryLiveProgram)
{
	ASSERT_TRUE(mContext.IsValid());
	ReportRecorder recorder;
	const ShaderHandle fromFiles = ShaderManager::CreateShaderFromFile(Fixture("plain.vert"), Fixture("plain.frag"), "");
	const ShaderHandle fromData = ShaderManager::CreateShaderFromData(PylShaderTest::kVertexSource, PylShaderTest::kFragmentSource, "");

	// Dropping the context releases every program but keeps the handles, which read program 0
	// until the context returns.
	ShaderManager::DestroyGraphicsContext();
	EXPECT_EQ(0u, ShaderManager::GetShaderProgram(fromFiles));
	EXPECT_EQ(0u, ShaderManager::GetShaderProgram(fromData));

	::testing::internal::CaptureStdout();
	ShaderManager::CreateGraphicsContext();
	const std::string log = ::testing::internal::GetCapturedStdout();
	EXPECT_NE(0u, ShaderManager::GetShaderProgram(fromFiles));
	EXPECT_NE(0u, ShaderManager::GetShaderProgram(fromData));
	// File programs are logged with their three paths, the empty one first; data programs are
	// logged only as "Data Shader".
	EXPECT_NE(std::string::npos, log.find("pyl info: Reloading Shader Program:\n\t\"\"\n\t\"" + Fixture("plain.vert") + "\"\n\t\"" + Fixture("plain.frag") + "\"\n"));
	EXPECT_NE(std::string::npos, log.find("pyl info: Reloading Shader Program:\n\t\"Data Shader\"\n"));
	EXPECT_TRUE(recorder.Messages().empty());

	ShaderManager::DestroyShader(fromFiles);
	ShaderManager::DestroyShader(fromData);
}

TEST_F(ShaderManagerTest, AttributeConstantsGoToTheNamedAttribute)
{
	ASSERT_TRUE(mContext.IsValid());
	ReportRecorder recorder;
	const ShaderHandle shader = ShaderManager::CreateShaderFromFile(Fixture("plain.vert"), Fixture("plain.frag"), "");
	// SetAttribute writes the current value of a generic vertex attribute, which GL keeps and
	// reports without any draw.
	ShaderManager::SetAttribute(shader, "vsColor", Quorvel::Math::Vector4(0.25f, 0.5f, 0.75f, 1.0f));
	GLfloat color[4] = {};
	glGetVertexAttribfv(2, GL_CURRENT_VERTEX_ATTRIB, color);
	EXPECT_EQ(0.75f, color[2]) << "vsColor is bound to location 2";

	ShaderManager::SetAttribute(shader, "vsPosition", 3.0f);
	GLfloat position[4] = {};
	glGetVertexAttribfv(0, GL_CURRENT_VERTEX_ATTRIB, position);
	EXPECT_EQ(3.0f, position[0]);
	// A single float is written as (3, 0, 0, 1): GL fills the missing components with 0 and w with
	// 1.
	EXPECT_EQ(1.0f, position[3]) << "a one-value constant fills w with 1";

	//A name the program lacks sets nothing.
	ShaderManager::SetAttribute(shader, "vsNotThere", Quorvel::Math::Vector3(9.0f, 9.0f, 9.0f));
	EXPECT_TRUE(recorder.Messages().empty());
	ShaderManager::DestroyShader(shader);
}
