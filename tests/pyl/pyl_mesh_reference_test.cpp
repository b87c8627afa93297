/*
 * Checks that MeshReference holds exactly one reference in theMeshManager: a copy adds one, a move
 * hands it over, assignment drops the one held before, and destruction or Reset releases it. The
 * mesh is destroyed with its last holder.
 */
#include "pyl/pyl_mesh_reference.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
	using Pyrelith::MeshHandle;
	using Pyrelith::MeshReference;
	using Pyrelith::theMeshManager;

	// A data mesh with the one reference its maker holds.
	MeshReference MadeMesh(void)
	{
		std::vector<Pyrelith::MeshVertex> vertices(3, Pyrelith::MeshVertex{});
		vertices[1].x = 1.0f;
		vertices[2].y = 1.0f;
		// Adopt takes over the reference that creation already holds without adding one, which is
		// why the mesh dies with its last MeshReference.
		return MeshReference::Adopt(theMeshManager.CreateMeshFromData(vertices, { 0, 1, 2 }, 1));
	}
}

TEST(MeshReferenceTest, TheMeshLivesExactlyAsLongAsItsLastHolder)
{
	ReportRecorder recorder;
	MeshHandle handle;
	{
		MeshReference first = MadeMesh();
		handle = first.GetHandle();
		ASSERT_TRUE(theMeshManager.IsValidMesh(handle));
		{
			const MeshReference copy(first);
			MeshReference assigned;
			assigned = copy;
			// After the reset, the copy and the assigned reference still hold two references
			// between them.
			first.Reset();
			EXPECT_FALSE(first.IsValid());
			EXPECT_TRUE(theMeshManager.IsValidMesh(handle)) << "two copies still hold it";
		}
		EXPECT_FALSE(theMeshManager.IsValidMesh(handle)) << "the copies went, and the mesh with them";

		first = MadeMesh();
		handle = first.GetHandle();
		MeshReference moved(std::move(first));
		EXPECT_FALSE(first.IsValid()) << "a move hands the reference over";
		MeshReference target = MadeMesh();
		const MeshHandle replaced = target.GetHandle();
		target = std::move(moved);
		EXPECT_FALSE(theMeshManager.IsValidMesh(replaced)) << "assignment drops the reference held before";
		EXPECT_TRUE(theMeshManager.IsValidMesh(handle));
		const MeshReference& alias = target;
		target = alias;
		EXPECT_TRUE(theMeshManager.IsValidMesh(handle)) << "self-assignment keeps the reference";
	}
	EXPECT_FALSE(theMeshManager.IsValidMesh(handle));
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(MeshReferenceTest, AHandleOfNoLiveMeshIsReportedAndHoldsNothing)
{
	MeshHandle released;
	{
		// The temporary reference dies at the end of the statement, leaving a handle to a
		// destroyed mesh.
		released = MadeMesh().GetHandle();
	}
	ReportRecorder recorder;
	// Constructing from a stale handle reports once and holds nothing, so its destruction releases
	// nothing.
	const MeshReference stale(released);
	EXPECT_FALSE(stale.IsValid());
	EXPECT_FALSE(MeshReference().IsValid());
	const MeshReference emptyCopy(stale);
	EXPECT_EQ((std::vector<std::string>{ "pylExternalError: The meshHandle must be a valid mesh handle." }), recorder.Messages())
		<< "only the stale handle is reported; copying an empty reference is not";
}
