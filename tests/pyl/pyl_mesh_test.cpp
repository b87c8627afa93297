/*
 * Checks Pyrelith::Mesh, which loads a mesh file and exposes its sections by index or by name,
 * with a transform for each. An unknown section name is reported, reads as identity and ignores
 * writes. A file that fails to load is reported and leaves a mesh with no sections.
 */
#include "pyl/pyl_mesh.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

// Each owns GPU buffers or the meshes it hands out: a copy would release them twice.
static_assert(false == std::is_copy_constructible<Pyrelith::Mesh>::value, "a Mesh owns its mesh");
static_assert(false == std::is_copy_constructible<pylImplementation::MeshImplementation>::value, "a mesh owns its buffers");

namespace
{
	std::string Fixture(const std::string& name)
	{
		return std::string(SKIDRIFT_SOURCE_DIR) + "/tests/pyl/fixtures/meshes/" + name;
	}
}

TEST(MeshTest, SectionsAreReachedByIndexAndByName)
{
	ReportRecorder recorder;
	Pyrelith::Mesh mesh(Fixture("sections.msh"));
	ASSERT_TRUE(mesh.IsLoaded());
	ASSERT_EQ(2u, mesh.GetSectionCount());
	EXPECT_EQ("arm", mesh.GetSectionName(1));
	// The fixture's arm section carries 1.25 at element 3 of its transform.
	EXPECT_FLOAT_EQ(1.25f, mesh.GetSectionTransform("arm")[3]);

	const Quorvel::Math::Matrix4 moved(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
	mesh.SetSectionTransform("body", moved);
	// The size_t cast picks the index overload, since a bare 0 could also convert to a null string
	// pointer.
	EXPECT_EQ(moved, mesh.GetSectionTransform(size_t(0)));
	mesh.SetSectionTransform(size_t(1), moved);
	EXPECT_EQ(moved, mesh.GetSectionTransform("arm"));
	EXPECT_TRUE(recorder.Messages().empty());

	// The read returns identity and the write changes nothing; each one reports the missing name
	// once.
	EXPECT_EQ(Quorvel::Math::Matrix4::Identity, mesh.GetSectionTransform("leg"));
	mesh.SetSectionTransform("leg", moved);
	EXPECT_EQ((std::vector<std::string>{ "pylError: The mesh did not have a section with name \"leg\".",
				  "pylError: The mesh did not have a section with name \"leg\"." }),
		recorder.Messages());
}

TEST(MeshTest, AFileThatDoesNotLoadIsReportedAndLeavesAnEmptyMesh)
{
	ReportRecorder recorder;
	const std::string path = Fixture("broken/short_text.msh");
	Pyrelith::Mesh mesh(path);
	EXPECT_FALSE(mesh.IsLoaded());
	ASSERT_EQ(2u, recorder.Messages().size());
	// The loader reports first; the second message is the mesh's own.
	EXPECT_EQ("pylError: Unable to load mesh from file: \"" + path + "\".", recorder.Messages()[1]);
	EXPECT_EQ(0u, mesh.GetSectionCount());
	// Rendering an unloaded mesh has no sections to draw and must simply return.
	mesh.Render();
}
