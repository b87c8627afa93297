/*
 * Exercises the shared helpers: loading and combining TriangleMesh position and index lists,
 * reading vectors and string lists from parsed JSON, whole-file save and load, random hex text and
 * the address check in OpenBrowser. Mesh files are written by the mesh implementation into a
 * temporary directory that is removed when each test ends. ReportRecorder collects any report a
 * helper makes so a test can check it.
 */
#include "core/utilities.h"
#include "pyl/implementation/pyl_mesh_implementation.h"
#include "quorvel/core/qv_file_replace.h"
#include "quorvel/core/qv_json_parser.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// Only the position, an upward normal and a white colour are set; every other field starts at
	// zero.
	Pyrelith::MeshVertex Vertex(float x, float y, float z)
	{
		Pyrelith::MeshVertex vertex = {};
		vertex.x = x;
		vertex.y = y;
		vertex.z = z;
		vertex.ny = 1.0f;
		vertex.color = 0xFFFFFFFF;
		return vertex;
	}
}

TEST(TriangleMeshTest, LoadsPositionsAndIndicesFromAnMshbFileTheMeshWriterMade)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::vector<Pyrelith::MeshVertex> vertices = { Vertex(0.0f, 1.0f, 2.0f), Vertex(3.0f, 4.0f, 5.0f),
		Vertex(6.0f, 7.0f, 8.0f), Vertex(-1.0f, -2.0f, -3.0f) };
	const std::vector<uint32_t> indices = { 0, 1, 2, 2, 3, 0 };
	const std::unique_ptr<pylImplementation::MeshImplementation> mesh =
		pylImplementation::MeshImplementation::CreateFromData(vertices, indices, 15);
	ASSERT_NE(nullptr, mesh);
	ASSERT_TRUE(mesh->SaveMeshFile(directory.GetPath() + "quad.mshb"));

	// The loaded mesh keeps only the positions and the unchanged index list.
	const TriangleMesh loaded(directory.GetPath() + "quad.mshb");
	EXPECT_EQ(indices, loaded.mIndices);
	ASSERT_EQ(4u, loaded.mPositions.size());
	EXPECT_EQ(Vector3(3.0f, 4.0f, 5.0f), loaded.mPositions[1]);
	EXPECT_EQ(Vector3(-1.0f, -2.0f, -3.0f), loaded.mPositions[3]);

	TriangleMesh fromMemory(*mesh);
	EXPECT_EQ(loaded.mPositions, fromMemory.mPositions);
	EXPECT_EQ(loaded.mIndices, fromMemory.mIndices);

	// A missing file leaves both lists empty rather than failing.
	const TriangleMesh missing(directory.GetPath() + "missing.mshb");
	EXPECT_TRUE(missing.mPositions.empty());
	EXPECT_TRUE(missing.mIndices.empty());
}

TEST(TriangleMeshTest, AppendingTransformsPositionsAndMovesIndices)
{
	TriangleMesh destination;
	destination.mPositions.assign(4, Vector3());
	destination.mIndices = { 0, 1, 2, 0, 2, 3 };
	TriangleMesh source;
	source.mPositions = { Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f) };
	source.mIndices = { 0, 1, 2 };

	Matrix4 transform = Matrix4::CreateRotationY(1.5707964f);
	transform.SetPosition(10.0f, 0.0f, 0.0f);
	AppendTriangleMesh(destination, source, transform);
	// The source's indices are shifted by the four positions already in the destination, so 0, 1,
	// 2 become 4, 5, 6.
	EXPECT_EQ((std::vector<uint32_t>{ 0, 1, 2, 0, 2, 3, 4, 5, 6 }), destination.mIndices);
	ASSERT_EQ(7u, destination.mPositions.size());
	EXPECT_EQ(transform.TransformCoordinate(Vector3(1.0f, 0.0f, 0.0f)), destination.mPositions[4]);
	// (0, 1, 0) lies on the Y axis, so the rotation leaves it and only the move of 10 along X
	// shows.
	EXPECT_EQ(Vector3(10.0f, 1.0f, 0.0f), destination.mPositions[5]);

	// TransformTriangleMesh changes the source in place; the earlier append did not touch it.
	TransformTriangleMesh(source, Matrix4::CreateTranslation(0.0f, 2.0f, 0.0f));
	EXPECT_EQ(Vector3(1.0f, 2.0f, 0.0f), source.mPositions[0]);
}

TEST(UtilitiesTest, JsonVectorsAndStringLists)
{
	ReportRecorder recorder;
	EXPECT_EQ(Vector3(1.5f, 2.0f, -3.0f), ToVector3(Quorvel::Core::ParseJson("[1.5, 2, -3]")));
	EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), ToVector3(Quorvel::Core::ParseJson("[1, 2, 3]")));
	EXPECT_TRUE(recorder.Messages().empty());
	// A string is not an array: the result is the zero vector and exactly one report is made.
	EXPECT_EQ(Vector3(), ToVector3(Quorvel::Core::ParseJson("\"1 2 3\"")));
	EXPECT_EQ(std::vector<std::string>{ "Expected an array for loading vector3 from DynamicStructure." }, recorder.Messages());

	std::vector<std::string> list = { "kept" };
	LoadStringList(list, Quorvel::Core::ParseJson("[\"a\", 2, true]"));
	// Loading appends after what the list held, and numbers and booleans become their text.
	EXPECT_EQ((std::vector<std::string>{ "kept", "a", "2", "true" }), list);
	LoadStringList(list, Quorvel::Core::ParseJson("{\"a\": 1}"));
	// An object adds nothing.
	EXPECT_EQ(4u, list.size());
}

TEST(UtilitiesTest, FilesSaveWholeLoadWholeAndTrim)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string path = directory.GetPath() + "notes.txt";
	EXPECT_FALSE(DoesFileExist(path));
	EXPECT_FALSE(DoesFileExist(directory.GetPath())) << "a directory is not a file";
	EXPECT_EQ("", LoadFileContents(path, false));

	// Twelve bytes with an embedded NUL check that saving and loading keep the exact length.
	ASSERT_TRUE(SaveFileContents(path, std::string("line\0two\n \t\n", 12)));
	EXPECT_TRUE(DoesFileExist(path));
	EXPECT_EQ(std::string("line\0two\n \t\n", 12), LoadFileContents(path, false));
	// Trimming removes only the trailing spaces, tab and newline; the NUL stays.
	EXPECT_EQ(std::string("line\0two", 8), LoadFileContents(path, true));
	EXPECT_EQ("  abc", GetTrimmed("  abc \t\n\v\f\r"));

	ASSERT_TRUE(SaveFileContents(path, "second"));
	EXPECT_EQ("second", LoadFileContents(path, false)) << "saving replaces the whole file";
	EXPECT_FALSE(TestSupport::FileExists(Quorvel::Core::TemporaryFileFor(path))) << "no temporary file is left behind";

	chmod(path.c_str(), 0444);
	// Root ignores file permissions, so the read-only check only runs for other users.
	if (0 != geteuid())
	{
		EXPECT_FALSE(DoesFileExist(path)) << "a read-only file counts as absent";
	}
	chmod(path.c_str(), 0644);

	EXPECT_FALSE(SaveFileContents(directory.GetPath() + "no/such/dir/file.txt", "x"));
	const std::string target = directory.GetPath() + "occupied";
	mkdir(target.c_str(), 0755);
	// A directory where the file should go cannot be replaced, so saving fails and its temporary
	// file is removed.
	EXPECT_FALSE(SaveFileContents(target, "x")) << "a target that cannot be replaced fails";
	EXPECT_FALSE(TestSupport::FileExists(Quorvel::Core::TemporaryFileFor(target)));
}

TEST(UtilitiesTest, RandomIdentifiersAreLowercaseHex)
{
	EXPECT_EQ("", GenerateRandomHexText(0));
	const std::string text = GenerateRandomHexText(3);
	// Each byte gives two hex digits, so 3 bytes make 6 characters.
	ASSERT_EQ(6u, text.size());
	for (const char digit : text)
	{
		EXPECT_TRUE((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f')) << text;
	}
	const std::string identifier = GenerateRandomIdentifier();
	EXPECT_EQ(32u, identifier.size());
	EXPECT_NE(identifier, GenerateRandomIdentifier());
	for (int draw = 0; draw < 200; ++draw)
	{
		const int byte = RandomByte();
		EXPECT_TRUE(byte >= 0 && byte <= 255);
	}
}

TEST(UtilitiesTest, OpenBrowserRefusesAnythingButWebAddresses)
{
	const char* refused[] = { "", "-h", "--help", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/",
		"http://", "HTTP-like", "/usr/bin/xterm" };
	for (const char* url : refused)
	{
		EXPECT_FALSE(OpenBrowser(url)) << url;
	}
}
