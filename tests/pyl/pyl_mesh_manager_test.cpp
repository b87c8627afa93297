/*
 * Exercises the shared theMeshManager. File meshes are shared by path and counted by reference,
 * while data meshes are always distinct. Failed loads are reported and leave nothing behind, even
 * when reports throw. Buffers are rebuilt when the graphics context is recreated. Every test
 * destroys the handles it made, so live-mesh counts taken at the start of a test come back to the
 * same value at its end.
 */
#include "pyl/pyl_mesh_manager.h"

#include "quorvel/core/qv_error.h"

#include "support/graphics_fixture.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	using Pyrelith::MeshHandle;
	using Pyrelith::theMeshManager;

	// The path is built from the source-directory macro, so it doesn't depend on the directory the
	// tests run from.
	std::string Fixture(const std::string& name)
	{
		return std::string(SKIDRIFT_SOURCE_DIR) + "/tests/pyl/fixtures/meshes/" + name;
	}

	// Returns the smallest mesh data accepts: three vertices at the origin, (1, 0) and (0, 1); two
	// vertices are refused, as the failure test shows.
	std::vector<Pyrelith::MeshVertex> Triangle(void)
	{
		std::vector<Pyrelith::MeshVertex> vertices(3, Pyrelith::MeshVertex{});
		vertices[1].x = 1.0f;
		vertices[2].y = 1.0f;
		return vertices;
	}
}

TEST(MeshManagerTest, AFileIsSharedByReferenceAndDeletedWithItsLastReference)
{
	ReportRecorder recorder;
	const std::string path = Fixture("triangle.msh");
	const MeshHandle first = theMeshManager.CreateMeshFromFile(path);
	// The same path returns the handle of the cached mesh and adds a second reference rather than
	// loading again.
	const MeshHandle second = theMeshManager.CreateMeshFromFile(path);
	ASSERT_TRUE(first.IsValid());
	EXPECT_EQ(first, second);
	pylImplementation::MeshImplementation* mesh = theMeshManager.GetMesh(first);
	ASSERT_NE(nullptr, mesh);
	EXPECT_EQ(path, mesh->GetName()) << "a file mesh carries its path";
	// Only the difference in this count is checked, because meshes left by other tests may also be
	// live.
	const size_t liveMeshes = pylImplementation::GetLiveMeshes().size();

	// This drops one of the two references, so the handle stays valid and still names the same
	// mesh object.
	theMeshManager.DestroyMesh(first);
	EXPECT_TRUE(theMeshManager.IsValidMesh(first)) << "one reference is left";
	EXPECT_EQ(mesh, theMeshManager.GetMesh(second));
	theMeshManager.DestroyMesh(second);
	EXPECT_FALSE(theMeshManager.IsValidMesh(first));
	EXPECT_EQ(liveMeshes - 1, pylImplementation::GetLiveMeshes().size()) << "the last reference deletes the mesh";
	EXPECT_TRUE(recorder.Messages().empty());

	// Loading again reads the file again into the freed slot.
	const MeshHandle again = theMeshManager.CreateMeshFromFile(path);
	EXPECT_EQ(first, again);
	EXPECT_EQ(liveMeshes, pylImplementation::GetLiveMeshes().size());
	// The increment returns the handle it was given and raises the count to two, so two destroys
	// are needed before the handle goes invalid.
	EXPECT_EQ(again, theMeshManager.IncrementMeshReference(again));
	theMeshManager.DestroyMesh(again);
	theMeshManager.DestroyMesh(again);
	EXPECT_FALSE(theMeshManager.IsValidMesh(again));
}

TEST(MeshManagerTest, DataMeshesAreNeverShared)
{
	const std::vector<uint32_t> indices = { 0, 1, 2 };
	// Identical data still gets a new handle each time, and a data mesh has an empty name.
	const MeshHandle first = theMeshManager.CreateMeshFromData(Triangle(), indices, 1);
	const MeshHandle second = theMeshManager.CreateMeshFromData(Triangle(), indices, 1);
	ASSERT_TRUE(first.IsValid());
	ASSERT_TRUE(second.IsValid());
	EXPECT_NE(first, second);
	EXPECT_EQ("", theMeshManager.GetMesh(first)->GetName());

	const std::vector<Quorvel::Math::Vector3> positions = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } };
	// Here the pointer overload is used with positions and indices only; the null streams are
	// accepted and the vertex count comes from the positions.
	const MeshHandle third = theMeshManager.CreateMeshFromData(&positions, nullptr, nullptr, nullptr, &indices);
	EXPECT_TRUE(third.IsValid());
	EXPECT_EQ(3u, theMeshManager.GetMesh(third)->GetVertexCount());

	theMeshManager.DestroyMesh(first);
	theMeshManager.DestroyMesh(second);
	theMeshManager.DestroyMesh(third);
}

TEST(MeshManagerTest, FailuresAndBadHandlesAreReported)
{
	struct Case
	{
		const char* name;
		std::vector<std::string> reports;
		MeshHandle handle;
	};
	// The handle of a mesh already destroyed, used below as a stale handle; it is made under its
	// own recorder so its messages stay out of the checks.
	MeshHandle released;
	{
		ReportRecorder quiet;
		released = theMeshManager.CreateMeshFromData(Triangle(), { 0, 1, 2 }, 1);
		theMeshManager.DestroyMesh(released);
	}

	{
		ReportRecorder recorder;
		const std::string path = Fixture("broken/wrong_version.mshb");
		EXPECT_FALSE(theMeshManager.CreateMeshFromFile(path).IsValid());
		// The loader reports first and the manager second; only the manager's message is pinned.
		ASSERT_EQ(2u, recorder.Messages().size());
		EXPECT_EQ("pylError: Could not create mesh from file \"" + path + "\".", recorder.Messages()[1])
			<< "a damaged file is never cached as an empty mesh";
	}
	{
		ReportRecorder recorder;
		// A second load of the same file fails again, so the failure was not cached under its
		// path.
		EXPECT_FALSE(theMeshManager.CreateMeshFromFile(Fixture("broken/wrong_version.mshb")).IsValid()) << "nor on a second try";
	}
	{
		ReportRecorder recorder;
		EXPECT_FALSE(theMeshManager.CreateMeshFromData(std::vector<Pyrelith::MeshVertex>(2), { 0, 1 }, 1).IsValid());
		EXPECT_EQ((std::vector<std::string>{ "Expected vertex data to contain at least 3 vertices.", "pylError: Could not create mesh from data." }),
			recorder.Messages());
	}
	{
		ReportRecorder recorder;
		// The reports come in call order: destroying an invalid handle, getting the stale one and
		// rendering an invalid one each report a missing mesh, while the increment refuses with an
		// external error and returns the handle unchanged.
		theMeshManager.DestroyMesh(MeshHandle());
		EXPECT_EQ(nullptr, theMeshManager.GetMesh(released));
		EXPECT_EQ(released, theMeshManager.IncrementMeshReference(released));
		theMeshManager.RenderMesh(MeshHandle());
		EXPECT_EQ((std::vector<std::string>{ "pylError: Attempting to get a mesh that does not exist! Invalid Handle.",
					  "pylError: Attempting to get a mesh that does not exist! Invalid Handle.",
					  "pylExternalError: The meshHandle must be a valid mesh handle.",
					  "pylError: Attempting to get a mesh that does not exist! Invalid Handle." }),
			recorder.Messages());
		EXPECT_FALSE(theMeshManager.IsValidMesh(released)) << "a refused increment adds nothing";
	}
}

TEST(MeshManagerTest, ADamagedFileLeavesNoMeshBehindWhereReportsThrow)
{
	// As in the game, where every report ends the program through an exception.
	struct ThrowingReports
	{
		// Every report turns into an exception while this object lives; the destructor restores
		// plain reports at the end of each iteration.
		ThrowingReports(void) { Quorvel::Core::Error::EnableThrowOnError(); }
		~ThrowingReports(void) { Quorvel::Core::Error::DisableThrowOnError(); }
	};
	TestSupport::ScopedTemporaryDirectory directory;
	// A file holding only its magic bytes, too short for any header.
	TestSupport::WriteWholeFile("magic_only.mshb", "MSHB");
	const std::vector<std::string> paths = { "magic_only.mshb", Fixture("broken/short_header.mshb"),
		Fixture("broken/wrong_version.mshb"), Fixture("broken/counts_beyond_bytes.mshb"),
		Fixture("broken/index_beyond_vertices.mshb"), Fixture("broken/index_beyond_vertices.msh") };
	const size_t liveMeshes = pylImplementation::GetLiveMeshes().size();
	for (const std::string& path : paths)
	{
		ThrowingReports throwing;
		EXPECT_ANY_THROW(theMeshManager.CreateMeshFromFile(path)) << path;
		// The lower-level loader must throw as well, not only the manager on top of it.
		EXPECT_ANY_THROW(pylImplementation::LoadMeshFromFile(path)) << path;
		// An unchanged count shows that the partly read mesh was freed while the exception
		// unwound.
		EXPECT_EQ(liveMeshes, pylImplementation::GetLiveMeshes().size()) << path << ": the half-read mesh went with the exception";
	}
}

TEST(MeshManagerTest, GraphicsContextRebuildsTheBuffersOfEveryLiveMesh)
{
	MeshHandle handle;
	{
		GraphicsContext context(32, 32, GlTestContext::Kind::Core32);
		ASSERT_TRUE(context.IsValid());
		handle = theMeshManager.CreateMeshFromFile(Fixture("triangle.msh"));
		ASSERT_TRUE(theMeshManager.GetMesh(handle)->AreBuffersCreated());
		// Releasing the context frees the buffers of every live mesh but keeps the mesh, and
		// creating it again rebuilds them.
		theMeshManager.DestroyGraphicsContext();
		EXPECT_FALSE(theMeshManager.GetMesh(handle)->AreBuffersCreated());
		theMeshManager.CreateGraphicsContext();
		EXPECT_TRUE(theMeshManager.GetMesh(handle)->AreBuffersCreated());

		theMeshManager.BindMesh(handle);
		GLint bound = 0;
		glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
		EXPECT_EQ(static_cast<GLint>(theMeshManager.GetMesh(handle)->GetVertexArray()), bound);
		// Binding an invalid handle unbinds, leaving vertex array 0 bound.
		theMeshManager.BindMesh(MeshHandle());
		glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
		EXPECT_EQ(0, bound);
		// The buffers are released while the context still exists, and the mesh is destroyed after
		// the context has gone.
		theMeshManager.DestroyGraphicsContext();
	}
	theMeshManager.DestroyMesh(handle);
}

TEST(MeshManagerTest, ReloadingEveryMeshReportsThatItIsNotBuiltAndReloadsNothing)
{
	ReportRecorder recorder;
	// The return value is the number of meshes reloaded, which is 0 here, along with one internal
	// error.
	EXPECT_EQ(0u, theMeshManager.ReloadAllMeshes());
	EXPECT_EQ((std::vector<std::string>{ "pylInternalError: This method is not yet implemented, do it now!" }),
		recorder.Messages());
}
