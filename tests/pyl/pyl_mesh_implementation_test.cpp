/*
 * Tests MeshImplementation: building meshes from vertex records or separate attribute lists,
 * computing face normals, bounds and morphs, reading and writing the binary MSHB and readable MSH
 * files, and drawing through GL buffers. Meshes are built with CreateFromData or LoadMeshFromFile
 * and owned by a unique_ptr for the test's scope. File tests compare the saved bytes and what
 * loads back, and check that broken fixtures give exactly one report and no mesh. The GPU tests
 * need a core 3.2 context, since buffers exist only while a context is current. The section
 * drawing test also sets the renderer's projection, view and object matrices.
 */
#include "pyl/implementation/pyl_mesh_implementation.h"
#include "pyl/pyl_renderer.h"
#include "pyl/pyl_shader_manager.h"

#include "support/graphics_fixture.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	using pylImplementation::MeshImplementation;
	using Pyrelith::MeshVertex;
	using Quorvel::Math::Vector2;
	using Quorvel::Math::Vector3;

	// Position through the standard transform (row vector on the left, as the matrices are stored), colour from
	// the vertex.
	const char* const kColorVertexShader =
		"#version 150\n"
		"uniform mat4 uObjectToProjection;\n"
		"in vec3 vsPosition;\n"
		"in vec4 vsColor;\n"
		"out vec4 color;\n"
		"void main() { color = vsColor; gl_Position = vec4(vsPosition, 1.0) * uObjectToProjection; }\n";
	// Writes the interpolated vertex colour unchanged, so drawn pixels show the vertex colours.
	const char* const kColorFragmentShader =
		"#version 150\n"
		"in vec4 color;\n"
		"out vec4 fragmentColor;\n"
		"void main() { fragmentColor = color; }\n";

	// Holds each mesh a test makes so it is destroyed when the test scope ends.
	typedef std::unique_ptr<MeshImplementation> MeshPointer;

	std::string Fixture(const std::string& name)
	{
		// Absolute path under the source tree, so these fixtures load from any working directory.
		return std::string(SKIDRIFT_SOURCE_DIR) + "/tests/pyl/fixtures/meshes/" + name;
	}

	// Value-initialised, so normals and texture coordinates are zero unless set; the colour
	// defaults to opaque white.
	MeshVertex Vertex(float x, float y, float z, uint32_t color = 0xFFFFFFFF)
	{
		MeshVertex vertex{};
		vertex.x = x;
		vertex.y = y;
		vertex.z = z;
		vertex.color = color;
		return vertex;
	}

	Vector3 NormalOf(const MeshVertex& vertex) { return Vector3(vertex.nx, vertex.ny, vertex.nz); }

	// One triangle with distinct colours and texture coordinates, built with every attribute flag
	// except normals. The normals are therefore computed and the flags come back as 15, the value
	// the file tests expect.
	MeshPointer OneTriangle(void)
	{
		std::vector<MeshVertex> vertices = { Vertex(0, 0, 0, 0xFF0000FF), Vertex(1, 0, 0, 0xFF00FF00), Vertex(0, 1, 0, 0x80FF0000) };
		vertices[1].u = 1.0f;
		vertices[2].v = 1.0f;
		return MeshPointer(MeshImplementation::CreateFromData(vertices, { 0, 1, 2 }, 15 & ~Pyrelith::MeshFlags::kNormals));
	}
}

//--------------------------------------------------------------------------------------------------------------------//
// Making meshes from data.
//--------------------------------------------------------------------------------------------------------------------//

TEST(MeshImplementationTest, FaceNormalsComeFromEachTriangleAndTheLastTriangleWinsASharedVertex)
{
	// A bent quad: triangle (0, 1, 2) lies in z = 0, triangle (2, 1, 3) rises towards vertex 3.
	const std::vector<MeshVertex> vertices = { Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 1, 0), Vertex(1, 1, 1) };
	// Only positions are given, so CreateFromData computes normals and adds the normals flag.
	MeshPointer mesh(MeshImplementation::CreateFromData(vertices, { 0, 1, 2, 2, 1, 3 }, Pyrelith::MeshFlags::kPositions));
	ASSERT_NE(nullptr, mesh);
	EXPECT_EQ(Pyrelith::MeshFlags::kPositions | Pyrelith::MeshFlags::kNormals, mesh->GetFlags());

	// (C - A) x (B - A), normalised: for the first triangle (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
	const Vector3 first(0, 0, -1);
	// ^ is the cross product. For triangle (2, 1, 3), A = (0, 1, 0), B = (1, 0, 0) and C = (1, 1,
	// 1), so (1, 0, 1) ^ (1, -1, 0) = (1, 1, -1), normalised by 1/sqrt(3).
	const Vector3 second = ((Vector3(1, 1, 1) - Vector3(0, 1, 0)) ^ (Vector3(1, 0, 0) - Vector3(0, 1, 0))).GetNormalized();
	// Vertex 0 is only in the first triangle, so it keeps that triangle's normal.
	EXPECT_EQ(first, NormalOf(mesh->GetVertices()[0]));
	EXPECT_EQ(second, NormalOf(mesh->GetVertices()[1])) << "shared with the second triangle, which comes last";
	EXPECT_EQ(second, NormalOf(mesh->GetVertices()[2]));
	// Vertex 3 is only in the second triangle.
	EXPECT_EQ(second, NormalOf(mesh->GetVertices()[3]));
}

TEST(MeshImplementationTest, GivenNormalsAreKeptAndADegenerateTriangleGetsTheZeroNormal)
{
	std::vector<MeshVertex> vertices = { Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 1, 0) };
	vertices[0].nz = 5.0f;
	// Flags 3 include the normals flag, so the given normal (0, 0, 5) is kept as is and not
	// normalised.
	MeshPointer kept(MeshImplementation::CreateFromData(vertices, { 0, 1, 2 }, 3));
	ASSERT_NE(nullptr, kept);
	EXPECT_EQ(Vector3(0, 0, 5), NormalOf(kept->GetVertices()[0])) << "with the normals flag the data is used unchanged";

	const std::vector<MeshVertex> degenerate = { Vertex(2, 2, 2), Vertex(2, 2, 2), Vertex(2, 2, 2) };
	// All three points coincide, so the cross product is zero and normalising it still gives the
	// zero vector.
	MeshPointer flat(MeshImplementation::CreateFromData(degenerate, { 0, 1, 2 }, 1));
	ASSERT_NE(nullptr, flat);
	EXPECT_EQ(Vector3(0, 0, 0), NormalOf(flat->GetVertices()[0]));
}

TEST(MeshImplementationTest, DataThatCannotMakeAMeshIsReportedAndGivesNoMesh)
{
	const std::vector<Vector3> positions = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0) };
	const std::vector<Vector2> threeCoordinates = { Vector2(), Vector2(), Vector2() };
	const std::vector<uint32_t> indices = { 0, 1, 2 };
	const std::vector<uint32_t> twoIndices = { 0, 1 };
	const std::vector<uint32_t> beyond = { 0, 1, 4 };

	// Each case builds a mesh from bad data; it must give null, and give exactly the report named
	// or no report at all.
	struct Case
	{
		const char* name;
		std::function<MeshPointer(void)> make;
		const char* report; // null: no report expected
	};
	const std::vector<MeshVertex> two = { Vertex(0, 0, 0), Vertex(1, 0, 0) };
	const std::vector<MeshVertex> three = { Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 1, 0) };
	// A beyond index is checked against the vertex count, so 4 is out of range for three vertices.
	const Case cases[] = {
		{ "two vertices", [&] { return MeshImplementation::CreateFromData(two, indices, 1); },
			"Expected vertex data to contain at least 3 vertices." },
		{ "two indices", [&] { return MeshImplementation::CreateFromData(three, twoIndices, 1); },
			"Expected face indices to contain sets of 3." },
		{ "index beyond the vertices", [&] { return MeshImplementation::CreateFromData(three, beyond, 1); },
			"pylError: Expected every face index to name one of the 3 vertices." },
		{ "no positions", [&] { return MeshImplementation::CreateFromData(nullptr, nullptr, nullptr, nullptr, &indices); },
			"Expected vertexPosition data to contain at least 3 vertices." },
		{ "no indices", [&] { return MeshImplementation::CreateFromData(&positions, nullptr, nullptr, nullptr, nullptr); },
			"Expected faceIndices to contain sets of 3." },
		{ "4 positions, 3 texture coordinates",
			[&] { return MeshImplementation::CreateFromData(&positions, nullptr, &threeCoordinates, nullptr, &indices); }, nullptr },
	};
	for (const Case& testCase : cases)
	{
		ReportRecorder recorder;
		MeshPointer mesh(testCase.make());
		EXPECT_EQ(nullptr, mesh) << testCase.name;
		if (nullptr == testCase.report)
		{
			EXPECT_TRUE(recorder.Messages().empty()) << testCase.name;
		}
		else
		{
			EXPECT_EQ(std::vector<std::string>{ testCase.report }, recorder.Messages()) << testCase.name;
		}
	}
}

// Colour values are laid out with red in the first byte, so a packed colour read back has its low
// and third bytes swapped: 0xFF112233 returns as 0xFF332211.
TEST(MeshImplementationTest, AttributeListsMakeVerticesWithColoursStoredRedInTheFirstByte)
{
	const std::vector<Vector3> positions = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0) };
	const std::vector<Vector3> normals = { Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1) };
	const std::vector<Vector2> coordinates = { Vector2(0.25f, 0.5f), Vector2(1, 0), Vector2(0, 1) };
	const std::vector<uint32_t> colors = { 0xFF112233, 0x80FF0000, 0x000000FF };
	const std::vector<uint32_t> indices = { 0, 1, 2 };
	MeshPointer mesh(MeshImplementation::CreateFromData(&positions, &normals, &coordinates, &colors, &indices));
	ASSERT_NE(nullptr, mesh);
	// All four attribute lists are given, so all four flags are set.
	EXPECT_EQ(15, mesh->GetFlags());

	std::vector<Vector3> readPositions = { Vector3(9, 9, 9) };
	std::vector<Vector2> readCoordinates;
	std::vector<uint32_t> readColors;
	std::vector<uint32_t> readIndices;
	// GetMeshData appends to its outputs and skips any pointer that is null, here the normals.
	mesh->GetMeshData(&readPositions, nullptr, &readCoordinates, &readColors, &readIndices);
	// One existing entry plus three positions; index 2 is therefore the second vertex, (1, 0, 0).
	EXPECT_EQ(4u, readPositions.size()) << "existing entries stay in front";
	EXPECT_EQ(Vector3(9, 9, 9), readPositions[0]);
	EXPECT_EQ(Vector3(1, 0, 0), readPositions[2]);
	EXPECT_EQ(Vector2(0.25f, 0.5f), readCoordinates[0]);
	EXPECT_EQ((std::vector<uint32_t>{ 0xFF332211, 0x800000FF, 0x00FF0000 }), readColors);
	EXPECT_EQ(indices, readIndices);

	// Without normals or colours: flags say so, normals are computed, colours are zero.
	MeshPointer plain(MeshImplementation::CreateFromData(&positions, nullptr, nullptr, nullptr, &indices));
	ASSERT_NE(nullptr, plain);
	EXPECT_EQ(Pyrelith::MeshFlags::kPositions | Pyrelith::MeshFlags::kNormals, plain->GetFlags());
	// Missing colours in attribute lists become 0, unlike readable files without colours, which
	// take the default vertex colour.
	EXPECT_EQ(0u, plain->GetVertices()[0].color);
}

TEST(MeshImplementationTest, BoundsRadiusAndMorphing)
{
	MeshImplementation empty;
	Vector3 minimum(7, 7, 7);
	Vector3 maximum(8, 8, 8);
	empty.GetBoundingBox(minimum, maximum);
	EXPECT_EQ(Vector3(7, 7, 7), minimum) << "no vertices leave the outputs untouched";
	// An empty mesh reports a radius of -1.
	EXPECT_FLOAT_EQ(-1.0f, empty.GetBoundingRadius());

	const std::vector<MeshVertex> start = { Vertex(-1, 0, 0), Vertex(0, 2, 0), Vertex(0, 0, -3) };
	const std::vector<MeshVertex> final = { Vertex(1, 0, 0), Vertex(0, 4, 0), Vertex(0, 0, 3) };
	MeshPointer from(MeshImplementation::CreateFromData(start, { 0, 1, 2 }, 1));
	MeshPointer to(MeshImplementation::CreateFromData(final, { 0, 1, 2 }, 1));
	MeshPointer morphed(MeshImplementation::CreateFromData(start, { 0, 1, 2 }, 1));
	from->GetBoundingBox(minimum, maximum);
	EXPECT_EQ(Vector3(-1, 0, -3), minimum);
	EXPECT_EQ(Vector3(0, 2, 0), maximum);
	// The radius is the largest distance of a vertex from the origin, 3 for (0, 0, -3), not from
	// the box centre.
	EXPECT_FLOAT_EQ(3.0f, from->GetBoundingRadius());

	// Linear blend per vertex: x of vertex 0 is -1 + 0.25 * (1 - -1) = -0.5 and y of vertex 1 is 2
	// + 0.25 * (4 - 2) = 2.5.
	morphed->MorphBetween(*from, *to, 0.25f);
	EXPECT_EQ(Vector3(-0.5f, 0, 0), Vector3(morphed->GetVertices()[0].x, morphed->GetVertices()[0].y, morphed->GetVertices()[0].z));
	EXPECT_FLOAT_EQ(2.5f, morphed->GetVertices()[1].y);

	ReportRecorder recorder;
	// Amounts outside 0 to 1 are refused with a report.
	morphed->MorphBetween(*from, *to, 1.5f);
	// The empty start has no vertices, which differs from the output's three, so the morph is
	// refused.
	morphed->MorphBetween(empty, *to, 0.5f);
	EXPECT_EQ((std::vector<std::string>{ "Expected tweenAmount to be 0 <= tweenAmount <= 1",
				  "Expected output to have same number of vertices as start." }),
		recorder.Messages());
	EXPECT_FLOAT_EQ(2.5f, morphed->GetVertices()[1].y) << "a refused morph changes nothing";
}

TEST(MeshImplementationTest, SectionTransformResetsOnlyReportThatTheyAreNotBuilt)
{
	MeshImplementation mesh;
	for (const char* name : { "wheel", "body", "wheel" })
	{
		pylImplementation::MeshSection section;
		section.mName = name;
		mesh.AddSection(section);
	}
	// Kept to confirm below that neither reset call changes the first section's transform.
	const Quorvel::Math::Matrix4 before = mesh.GetSection(0).mTransform;

	ReportRecorder recorder;
	mesh.ResetSectionTransforms();
	EXPECT_EQ(1u, recorder.Messages().size());
	mesh.ResetSectionTransform("wheel");
	mesh.ResetSectionTransform("none of them");
	EXPECT_EQ(std::vector<std::string>(3, "pylInternalError: Not yet implemented."), recorder.Messages())
		<< "once for all, then once per section named \"wheel\", none for a name no section has";
	EXPECT_EQ(before, mesh.GetSection(0).mTransform);
}

//--------------------------------------------------------------------------------------------------------------------//
// Mesh files.
//--------------------------------------------------------------------------------------------------------------------//

TEST(MeshFileTest, OneTriangleIsWrittenAs148BytesWithItsHeaderAndLoadsBackEqual)
{
	// Saved bytes are a 28-byte header, 12 bytes of 32-bit indices and 108 bytes of vertex
	// records, 36 bytes each, which gives the 148 checked.
	TestSupport::ScopedTemporaryDirectory directory;
	MeshPointer mesh = OneTriangle();
	ASSERT_NE(nullptr, mesh);
	const std::string path = directory.GetPath() + "triangle.mshb";
	ASSERT_TRUE(mesh->SaveMeshFile(path));

	const std::string bytes = TestSupport::ReadWholeFile(path);
	ASSERT_EQ(148u, bytes.size());
	const unsigned char expectedHeader[28] = { 'M', 'S', 'H', 'B', 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 36, 0, 0, 0,
		15, 0, 0, 0 };
	EXPECT_EQ(0, memcmp(expectedHeader, bytes.data(), sizeof(expectedHeader)));
	const unsigned char expectedIndices[12] = { 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0 };
	EXPECT_EQ(0, memcmp(expectedIndices, bytes.data() + 28, sizeof(expectedIndices)));
	// The vertex records are written exactly as they lie in memory, so a byte compare is enough.
	EXPECT_EQ(0, memcmp(mesh->GetVertices().data(), bytes.data() + 40, 108)) << "vertices are the in-memory records";

	// The loader prints the file type it detected to stdout, which is captured to check the binary
	// path was taken.
	testing::internal::CaptureStdout();
	MeshPointer loaded(pylImplementation::LoadMeshFromFile(path));
	EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("FileType: MSHB (Binary)\n"));
	ASSERT_NE(nullptr, loaded);
	EXPECT_EQ(mesh->GetFlags(), loaded->GetFlags());
	EXPECT_EQ(mesh->GetIndices(), loaded->GetIndices());
	ASSERT_EQ(3u, loaded->GetVertexCount());
	EXPECT_EQ(0, memcmp(mesh->GetVertices().data(), loaded->GetVertices().data(), 108));

	uint8_t flags = 0;
	std::vector<MeshVertex> vertices;
	std::vector<uint32_t> indices = { 42 };
	// The binary-only reader returns the flags, vertices and indices without building a mesh.
	ASSERT_TRUE(pylImplementation::LoadMeshDataFromFile(path, flags, vertices, indices));
	EXPECT_EQ(15, flags);
	// indices held 42 beforehand; after the read it equals the mesh's indices exactly.
	EXPECT_EQ(mesh->GetIndices(), indices) << "the outputs are replaced, not appended to";
	EXPECT_EQ(0, memcmp(mesh->GetVertices().data(), vertices.data(), 108));
}

TEST(MeshFileTest, SavingOverAFileReplacesItWholeAndAnUnwritablePathIsReported)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string path = directory.GetPath() + "mesh.mshb";
	// A longer file already at the path; the save must truncate it to the 148 bytes of the
	// triangle.
	TestSupport::WriteWholeFile(path, std::string(1000, 'x'));
	MeshPointer mesh = OneTriangle();
	ASSERT_TRUE(mesh->SaveMeshFile(path));
	EXPECT_EQ(148u, TestSupport::ReadWholeFile(path).size());

	ReportRecorder recorder;
	// The directory does not exist, so the save fails with a single report naming the path.
	EXPECT_FALSE(mesh->SaveMeshFile(directory.GetPath() + "missing/mesh.mshb"));
	ASSERT_EQ(1u, recorder.Messages().size());
	EXPECT_NE(std::string::npos, recorder.Messages()[0].find("missing/mesh.mshb"));
}

TEST(MeshFileTest, MultiSectionMeshesAreWrittenWithoutTheirSectionsAfterAReport)
{
	MeshPointer mesh = OneTriangle();
	mesh->AddSection(pylImplementation::MeshSection());
	mesh->AddSection(pylImplementation::MeshSection());
	ReportRecorder recorder;
	std::ostringstream output;
	// The write still succeeds after reporting that sections are not supported, and emits the same
	// 148 bytes as a section-less triangle.
	EXPECT_TRUE(mesh->WriteMeshData(output));
	EXPECT_EQ(std::vector<std::string>{ "Multi-section meshes are not supported in bmsh format at this time." }, recorder.Messages());
	EXPECT_EQ(148u, output.str().size());
}

TEST(MeshFileTest, ReadableFileLoadsWithItsColoursNormalisedNormalsAndLogsItsType)
{
	testing::internal::CaptureStdout();
	MeshPointer mesh(pylImplementation::LoadMeshFromFile(Fixture("triangle.msh")));
	// The readable file is detected by its content and logged as such.
	EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("FileType: MSH (Readable)\n"));
	ASSERT_NE(nullptr, mesh);
	EXPECT_EQ(15, mesh->GetFlags());
	EXPECT_EQ(1u, mesh->GetTriangleCount());
	EXPECT_EQ(0u, mesh->GetSectionCount());
	EXPECT_EQ((std::vector<uint32_t>{ 0, 1, 2 }), mesh->GetIndices());

	const std::vector<MeshVertex>& vertices = mesh->GetVertices();
	// Colours are read alpha, red, green, blue and stored as bytes red, green, blue, alpha.
	const uint8_t* red = reinterpret_cast<const uint8_t*>(&vertices[0].color);
	EXPECT_EQ((std::vector<int>{ 255, 0, 0, 255 }), (std::vector<int>{ red[0], red[1], red[2], red[3] }));
	EXPECT_EQ(0xFF00FF00u, vertices[1].color);
	// Alpha 0.5 times 255 is 127.5, which truncates to 127, 0x7F.
	EXPECT_EQ(0x7FFF0000u, vertices[2].color) << "0.5 x 255 truncates to 127";
	EXPECT_EQ(Vector3(0, 0, 1), NormalOf(vertices[0])) << "a file's normal is normalised";
	EXPECT_FLOAT_EQ(1.0f, vertices[2].v);

	MeshPointer second(pylImplementation::LoadMeshFromFile(Fixture("triangle_v2.msh")));
	ASSERT_NE(nullptr, second);
	EXPECT_EQ(0u, second->GetSectionCount());
	// A version-2 readable file with no sections loads to byte-identical vertices.
	EXPECT_EQ(0, memcmp(vertices.data(), second->GetVertices().data(), 3 * sizeof(MeshVertex)))
		<< "version 2 with no sections is the same mesh";
}

TEST(MeshFileTest, LegacyFilesAreFlippedIntoTheEngineAxesAndNeedTheMshName)
{
	// The default vertex colour is shared state, so it is set just for this load and put back to
	// white straight after.
	pylImplementation::SetDefaultVertexColor(0xFF00FFFF);
	MeshPointer mesh(pylImplementation::LoadMeshFromFile(Fixture("legacy_triangle.msh")));
	pylImplementation::SetDefaultVertexColor(0xFFFFFFFF);
	ASSERT_NE(nullptr, mesh);
	// 7 means no colour flag: the legacy file has no colours.
	EXPECT_EQ(7, mesh->GetFlags());
	const MeshVertex& vertex = mesh->GetVertices()[0];
	EXPECT_FLOAT_EQ(-1.0f, vertex.z);
	// The file's normal (1, 2, 0) is normalised to about (0.447, 0.894, 0) and its x and y negated
	// into the engine's axes.
	EXPECT_EQ(Vector3(-0.4472136f, -0.8944272f, 0), NormalOf(vertex)) << "(1, 2, 0) normalised, x and y negated";
	EXPECT_FLOAT_EQ(0.0f, vertex.u);
	EXPECT_FLOAT_EQ(0.75f, vertex.v);
	EXPECT_EQ(0xFF00FFFFu, vertex.color) << "files without colours take the default vertex colour";

	ReportRecorder recorder;
	// The same legacy content under a .txt name is not loaded, and neither it nor the missing file
	// is reported.
	EXPECT_EQ(nullptr, MeshPointer(pylImplementation::LoadMeshFromFile(Fixture("legacy_triangle.txt"))));
	EXPECT_EQ(nullptr, MeshPointer(pylImplementation::LoadMeshFromFile(Fixture("no_such_file.msh"))));
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(MeshFileTest, BrokenFilesGiveTheirReportAndNoMesh)
{
	struct Case
	{
		const char* file;
		const char* report;
	};
	// A null report means the size-mismatch message rather than the per-file message that names
	// the path.
	const Case cases[] = {
		{ "broken/short_header.mshb", " holds less data than it announces." },
		{ "broken/counts_beyond_bytes.mshb", " holds less data than it announces." },
		{ "broken/index_beyond_vertices.mshb", " has an index beyond its 3 vertices." },
		{ "broken/wrong_version.mshb", " has version 2; only version 1 is read." },
		{ "broken/wrong_vertex_size.mshb", nullptr },
		{ "broken/wrong_index_size.mshb", nullptr },
		{ "broken/index_beyond_vertices.msh", " has an index beyond its 3 vertices." },
		{ "broken/counts_beyond_text.msh", " holds less data than it announces." },
		{ "broken/short_text.msh", " holds less data than it announces." },
		{ "broken/bad_number.msh", " has a number that could not be read." },
		{ "broken/section_cycle.msh", " has a section outside its vertices or sections." },
		{ "broken/section_beyond_vertices.msh", " has a section outside its vertices or sections." },
	};
	for (const Case& testCase : cases)
	{
		const std::string path = Fixture(testCase.file);
		const std::string expected = (nullptr == testCase.report) ? "pylDataError: Size mismatch loading processed mesh." : "pylDataError: Mesh file \"" + path + "\"" + testCase.report;
		ReportRecorder recorder;
		EXPECT_EQ(nullptr, MeshPointer(pylImplementation::LoadMeshFromFile(path))) << testCase.file;
		EXPECT_EQ(std::vector<std::string>{ expected }, recorder.Messages()) << testCase.file;

		// Only binary files are also checked through LoadMeshDataFromFile, since it refuses
		// readable ones.
		if (std::string::npos != path.find(".mshb"))
		{
			uint8_t flags = 99;
			std::vector<MeshVertex> vertices(2);
			std::vector<uint32_t> indices(5);
			EXPECT_FALSE(pylImplementation::LoadMeshDataFromFile(path, flags, vertices, indices)) << testCase.file;
			// Outputs start with values that differ from any good read, so a failed read is seen
			// to leave them unchanged.
			EXPECT_EQ(99, flags) << "a failed read leaves the outputs alone";
			EXPECT_EQ(2u, vertices.size());
			EXPECT_EQ(5u, indices.size());
		}
	}
}

TEST(MeshFileTest, MshbReaderRefusesOtherFilesAndReadableFilesNeedThreeVertices)
{
	TestSupport::ScopedTemporaryDirectory directory;
	uint8_t flags = 0;
	std::vector<MeshVertex> vertices;
	std::vector<uint32_t> indices;
	ReportRecorder recorder;
	// The binary reader refuses readable and missing files without any report.
	EXPECT_FALSE(pylImplementation::LoadMeshDataFromFile(Fixture("triangle.msh"), flags, vertices, indices));
	EXPECT_FALSE(pylImplementation::LoadMeshDataFromFile(Fixture("no_such_file.mshb"), flags, vertices, indices));
	EXPECT_TRUE(recorder.Messages().empty());

	TestSupport::WriteWholeFile("two.msh", "MSH\n1\n2 0\n0 0 0 0 0 1 1 1 1 1 0 0\n1 0 0 0 0 1 1 1 1 1 0 0\n");
	// Two vertices parse, but the mesh is then refused for having fewer than three, with the same
	// report CreateFromData gives.
	EXPECT_EQ(nullptr, MeshPointer(pylImplementation::LoadMeshFromFile("two.msh")));
	EXPECT_EQ(std::vector<std::string>{ "Expected vertex data to contain at least 3 vertices." }, recorder.Messages());
}

TEST(MeshFileTest, SectionsAreReadWithTheirTransformsAndRootMarker)
{
	MeshPointer mesh(pylImplementation::LoadMeshFromFile(Fixture("sections.msh")));
	ASSERT_NE(nullptr, mesh);
	ASSERT_EQ(2u, mesh->GetSectionCount());
	const pylImplementation::MeshSection& body = mesh->GetSection(0);
	EXPECT_EQ("body", body.mName);
	// The body's stored parent index equals the section count, which the reader turns into
	// kNoParent.
	EXPECT_EQ(pylImplementation::MeshSection::kNoParent, body.mParent) << "a parent index equal to the count is a root";
	EXPECT_EQ(std::vector<size_t>{ 1 }, body.mChildren);
	const pylImplementation::MeshSection* arm = mesh->FindSection("arm");
	ASSERT_NE(nullptr, arm);
	EXPECT_EQ(0u, arm->mParent);
	EXPECT_EQ(3u, arm->mFirstVertex);
	EXPECT_EQ(3u, arm->mVertexCount);
	// Element 3 holds 1.25 because the sixteen values are read straight into elements 0 to 15.
	EXPECT_FLOAT_EQ(1.25f, arm->mTransform[3]) << "elements are read in order 0 to 15";
	EXPECT_EQ(nullptr, mesh->FindSection("leg"));
}

//--------------------------------------------------------------------------------------------------------------------//
// GPU buffers and drawing.
//--------------------------------------------------------------------------------------------------------------------//

TEST(MeshBuffersTest, BuffersFollowTheContextAndADestroyedMeshDrawsNothing)
{
	{
		MeshPointer noContext = OneTriangle();
		// Buffers are made only when a GL context is current; without one the mesh still holds its
		// vertex and index data.
		EXPECT_FALSE(noContext->AreBuffersCreated()) << "without a GL context a mesh keeps its data only";
	}

	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	MeshPointer mesh = OneTriangle();
	ASSERT_TRUE(mesh->AreBuffersCreated());
	EXPECT_NE(0u, mesh->GetVertexArray());
	EXPECT_TRUE(glIsBuffer(mesh->GetVertexBuffer()));
	GLint size = 0;
	glBindBuffer(GL_ARRAY_BUFFER, mesh->GetVertexBuffer());
	glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
	// 3 vertices of 36 bytes make 108, and 3 indices of 4 bytes make 12.
	EXPECT_EQ(108, size);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->GetIndexBuffer());
	glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
	EXPECT_EQ(12, size);

	const uint32_t vertexBuffer = mesh->GetVertexBuffer();
	mesh->DestroyBuffers();
	EXPECT_FALSE(mesh->AreBuffersCreated());
	EXPECT_FALSE(glIsBuffer(vertexBuffer));
	EXPECT_EQ(0u, mesh->GetVertexArray());

	// Nothing is drawn: the frame stays the clear colour.
	context.ClearScreen(0.0f, 0.0f, 0.0f);
	// With the buffers destroyed, neither draw call puts anything on screen, so every pixel stays
	// the black clear colour.
	mesh->Render();
	mesh->RenderInstanced(3);
	glFinish();
	EXPECT_EQ(0, ReadWindowPixels(64, 64).CountDifferent(0, 0, 64, 64, 0, 0, 0));

	// Made again (a change of context) the buffers come back.
	mesh->CreateBuffers();
	EXPECT_TRUE(mesh->AreBuffersCreated());
	EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST(MeshBuffersTest, InstancedDrawingOfAMeshWithSectionsIsReportedAndDrawsNothing)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	MeshPointer mesh(pylImplementation::LoadMeshFromFile(Fixture("sections.msh")));
	ASSERT_NE(nullptr, mesh);
	ReportRecorder recorder;
	mesh->RenderInstanced(2);
	// Instanced drawing of a mesh with sections is reported and nothing is drawn.
	EXPECT_EQ(std::vector<std::string>{ "Mesh InstancedRender Not Supported with InstancedRender." }, recorder.Messages());
}

TEST(MeshBuffersTest, SectionsDrawInsideTheirParentsTransform)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const Pyrelith::ShaderHandle program = Pyrelith::ShaderManager::CreateShaderFromData(kColorVertexShader, kColorFragmentShader, "");
	Pyrelith::ShaderManager::BindShader(program);
	// Scales everything by 0.4 into clip space, so object x 0..1 lands on 0..0.4 of the view.
	Pyrelith::Renderer::SetProjectionMatrix(Quorvel::Math::Matrix4(0.4f, 0, 0, 0, 0, 0.4f, 0, 0, 0, 0, 0.4f, 0, 0, 0, 0, 1));
	Pyrelith::Renderer::SetViewMatrix(Quorvel::Math::Matrix4::Identity);
	Pyrelith::Renderer::SetObjectMatrix(Quorvel::Math::Matrix4::Identity);

	MeshPointer mesh(pylImplementation::LoadMeshFromFile(Fixture("sections.msh")));
	ASSERT_NE(nullptr, mesh);
	context.ClearScreen(0.0f, 0.0f, 0.0f);
	mesh->Render();
	glFinish();
	const PixelImage image = ReadWindowPixels(64, 64);

	// The body covers x 0..0.4 of the view, the arm (moved 1.25 along x inside the body) 0.5..0.9.
	EXPECT_TRUE(image.Is(34, 30, 255, 255, 255)) << "body";
	EXPECT_TRUE(image.Is(50, 30, 255, 255, 255)) << "arm, drawn inside its transform";
	EXPECT_TRUE(image.Is(46, 30, 0, 0, 0)) << "nothing between the two";
	EXPECT_TRUE(image.Is(20, 30, 0, 0, 0)) << "nothing left of the body";
	// Section drawing pushes and pops the object matrix, so the identity set before drawing is
	// back afterwards.
	EXPECT_EQ(Quorvel::Math::Matrix4::Identity, Pyrelith::Renderer::GetObjectMatrix()) << "each section pops what it pushed";
	GLint frontFace = 0;
	glGetIntegerv(GL_FRONT_FACE, &frontFace);
	// The mesh's draw leaves the front face winding at counter-clockwise.
	EXPECT_EQ(GL_CCW, frontFace);

	// Unbinds the shader before destroying it so no bound program is deleted.
	Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle());
	Pyrelith::ShaderManager::DestroyShader(program);
}
