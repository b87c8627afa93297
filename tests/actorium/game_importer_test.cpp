/*
 * Tests SceneImporter on scene JSON written to a temporary file and loaded through LoadFromFile.
 * It covers Bezier and line paths with properties and sampled points, objects with names, types,
 * positions, transforms and properties, and trigger areas turned into bounding volumes. A
 * ReportRecorder collects the reports that short, unknown or missing input produces, and the tests
 * compare them exactly. ReadVector3 and a missing file are also checked on their own.
 */
#include "actorium/game_importer.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>

using Actorium::Game::SceneImporter;
using Quorvel::Math::Vector3;

namespace
{
	// The directory lives only for this call, so LoadFromFile must finish reading before Import
	// returns; the scene is returned by value.
	SceneImporter Import(const std::string& json)
	{
		TestSupport::ScopedTemporaryDirectory directory;
		const std::string path = directory.GetPath() + "scene.json";
		TestSupport::WriteWholeFile(path, json);
		return SceneImporter::LoadFromFile(path);
	}

	// Three points form a closed loop of three curves; the second path is of type LINES and has no
	// points.
	const char* const kTriangleLoop = R"({ "paths": [ { "name": "loop", "type": "BEZIER", "properties": { "laps": 3 }, "points": [
		{ "handle_left": [-1, 0, 0], "handle_right": [1, 0, 0], "position": [0, 0, 0] },
		{ "handle_left": [9, 0, 0], "handle_right": [11, 0, 0], "position": [10, 0, 0] },
		{ "handle_left": [5, 0, 9], "handle_right": [5, 0, 11], "position": [5, 0, 10] } ] },
		{ "name": "straight", "type": "LINES" } ] })";
}

TEST(SceneImporterTest, ABezierLoopSamplesEveryCurveFromTheClosingOne)
{
	ReportRecorder recorder;
	const SceneImporter scene = Import(kTriangleLoop);
	ASSERT_EQ(2u, scene.GetPaths().size());
	const SceneImporter::Path* loop = scene.FindPath("loop");
	ASSERT_NE(nullptr, loop);
	EXPECT_EQ(SceneImporter::Bezier, loop->mType);
	EXPECT_EQ(3, loop->mProperties["laps"].AsInteger(true));
	ASSERT_EQ(3u, loop->mBezierPoints.size());
	EXPECT_EQ(Vector3(11.0f, 0.0f, 0.0f), loop->mBezierPoints[1].mRightHandle);

	// With 4 segments each curve gives 5 samples, its end repeated as the next start, so 3 curves
	// give 15.
	const std::vector<Vector3> samples = loop->SamplePoints(4);
	ASSERT_EQ(15u, samples.size()) << "3 curves of 4 + 1 samples";
	EXPECT_EQ(Vector3(5.0f, 0.0f, 10.0f), samples[0]) << "the closing curve starts at the last point";
	EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), samples[4]) << "and ends at the first";
	EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), samples[5]) << "each curve's end repeats as the next one's start";
	// Index 7 is the middle of the second curve, whose X values are 0, 1, 9, 10: (0 + 3*1 + 3*9 +
	// 10) / 8 = 5.
	EXPECT_EQ(Vector3(5.0f, 0.0f, 0.0f), samples[7]) << "halfway along the straight first curve";
	// The last sample ends the third curve, from (10,0,0) to (5,0,10).
	EXPECT_EQ(Vector3(5.0f, 0.0f, 10.0f), samples[14]);
	// 6 segments give 7 samples per curve, 21 in all.
	EXPECT_EQ(7u * 3u, loop->SamplePoints(6).size());
	EXPECT_TRUE(loop->SamplePoints(0).empty());
	EXPECT_TRUE(scene.FindPath("straight")->SamplePoints(4).empty()) << "fewer than two Bezier points";
	EXPECT_EQ(SceneImporter::Lines, scene.FindPath("straight")->mType);
	EXPECT_EQ(nullptr, scene.FindPath("Loop")) << "names compare exactly";
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(SceneImporterTest, ObjectsKeepTheirTransformsInTheFilesMatrixOrder)
{
	ReportRecorder recorder;
	// Two objects share the name gate. The third has a numeric name and a string and a boolean in
	// its position.
	const std::string objects = R"("objects": [
		{ "name": "gate", "type": "Gate", "position": [1, 2, 3, 4], "transform": [1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1],
		  "properties": { "colour": "red" } },
		{ "name": "gate", "type": "Other", "position": [0, 0, 0], "transform": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1] },
		{ "name": 42, "position": ["8", true, 0], "transform": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1] } ])";

	// Without the flag the 16 numbers are read as rows and stored transposed, so the 5, 6, 7 at
	// file indices 3, 7, 11 land in elements 12, 13, 14.
	const SceneImporter rowMajor = Import("{ " + objects + " }");
	ASSERT_EQ(3u, rowMajor.GetObjects().size());
	const SceneImporter::Object* gate = rowMajor.FindObject("gate");
	ASSERT_NE(nullptr, gate);
	EXPECT_EQ("Gate", gate->mType) << "the earlier of two objects with one name";
	EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), gate->mPosition) << "a fourth element is ignored";
	EXPECT_EQ(Vector3(5.0f, 6.0f, 7.0f), gate->mTransform.GetPosition()) << "transposed into elements 12, 13, 14";
	EXPECT_EQ("red", gate->mProperties["colour"].AsString(true));
	// An object without properties holds a nil structure, which reads as empty text.
	EXPECT_EQ("", rowMajor.GetObjects()[1].mProperties.AsString(true));
	EXPECT_TRUE(rowMajor.GetObjects()[1].mProperties.IsNil());
	EXPECT_NE(nullptr, rowMajor.FindObject("42")) << "a number becomes its text";
	EXPECT_EQ(Vector3(8.0f, 1.0f, 0.0f), rowMajor.GetObjects()[2].mPosition) << "strings parse, booleans are 1 or 0";

	// With the flag the numbers are kept as listed, so 5, 6, 7 stay at indices 3, 7, 11 and the
	// position reads zero.
	const SceneImporter columnMajor = Import("{ \"matrices_as_column_major\": true, " + objects + " }");
	const Quorvel::Math::Matrix4& kept = columnMajor.FindObject("gate")->mTransform;
	EXPECT_EQ(5.0f, kept[3]);
	EXPECT_EQ(6.0f, kept[7]);
	EXPECT_EQ(7.0f, kept[11]);
	EXPECT_EQ(Vector3(), kept.GetPosition());
	EXPECT_TRUE(recorder.Messages().empty());

	// A two-element position and an empty transform each give one report and fall back to the zero
	// vector and the identity.
	const SceneImporter shortPosition = Import(R"({ "objects": [ { "position": [1, 2], "transform": [] } ] })");
	EXPECT_EQ((std::vector<std::string>{ "Expected vector3 data to be an array with 3 elements.",
				  "Expected matrix4 data to be an array with 16 float elements." }),
		recorder.Messages());
	EXPECT_EQ(Vector3(), shortPosition.GetObjects()[0].mPosition);
	EXPECT_EQ(Quorvel::Math::Matrix4::Identity, shortPosition.GetObjects()[0].mTransform);
}

TEST(SceneImporterTest, TriggerAreasBecomeBoundingVolumes)
{
	ReportRecorder recorder;
	const SceneImporter scene = Import(R"({ "trigger_areas": [
		{ "name": "box", "type": "AABB", "position": [1, 1, 1], "width": 2, "height": 4, "depth": 6 },
		{ "name": "ball", "type": "SPHERE", "position": [0, 3, 0], "radius": 2.5 },
		{ "name": "turned", "type": "OOBB", "position": [0, 0, 0], "width": 1, "height": 1, "depth": 1,
		  "transform_without_scale": [0, 0, 1, 9, 0, 1, 0, 8, -1, 0, 0, 7, 0, 0, 0, 1] },
		{ "name": "bare", "type": "SPHERE", "position": [0, 0, 0] } ] })");
	ASSERT_EQ(4u, scene.GetTriggerAreas().size());

	const Actorium::Game::BoundingVolume box = scene.FindTriggerArea("box")->ToBoundingVolume();
	EXPECT_TRUE(box.IsBox());
	// Width, height and depth 2, 4 and 6 halve to extents 1, 2, 3, centred on the area's position.
	EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), box.GetHalfExtents());
	EXPECT_EQ(Vector3(1.0f, 1.0f, 1.0f), box.mCenter);
	EXPECT_EQ(Vector3(1.0f, 1.0f, 1.0f), scene.FindTriggerArea("box")->mTransform.GetPosition());

	const SceneImporter::TriggerArea* ball = scene.FindTriggerArea("ball");
	EXPECT_EQ(2.5f, ball->mExtents[2]) << "the radius in all three extents";
	EXPECT_TRUE(ball->ToBoundingVolume().IsSphere());
	EXPECT_EQ(2.5f, ball->ToBoundingVolume().GetRadius());

	const SceneImporter::TriggerArea* turned = scene.FindTriggerArea("turned");
	EXPECT_EQ(SceneImporter::OrientedBox, turned->mType);
	// The matrix is read like an object transform without the flag, so 9, 8, 7 become the
	// position.
	EXPECT_EQ(Vector3(9.0f, 8.0f, 7.0f), turned->mTransform.GetPosition());
	EXPECT_TRUE(turned->ToBoundingVolume().IsBox()) << "an oriented box becomes an axis-aligned one";
	EXPECT_TRUE(recorder.Messages().empty());

	// The sphere without a radius gets 0; the importer stays silent and the single report comes
	// from building the volume.
	scene.FindTriggerArea("bare")->ToBoundingVolume();
	EXPECT_EQ(1u, recorder.Messages().size()) << "a sphere of radius 0 is the volume's to report";
}

TEST(SceneImporterTest, UnknownTypesAndMissingListsTable)
{
	ReportRecorder recorder;
	// A document with no lists yields three empty ones and no report.
	const SceneImporter empty = Import("{}");
	EXPECT_TRUE(empty.GetObjects().empty());
	EXPECT_TRUE(empty.GetPaths().empty());
	EXPECT_TRUE(empty.GetTriggerAreas().empty());
	EXPECT_TRUE(recorder.Messages().empty());

	const SceneImporter odd = Import(R"({ "paths": [ { "name": "p", "type": "SPLINE" } ],
		"trigger_areas": [ { "name": "t", "type": "CONE", "position": [0, 0, 0], "radius": 1 } ] })");
	EXPECT_EQ((std::vector<std::string>{ "DataError: Unexpected type found for path.",
				  "DataError: Unexpected type found for trigger area." }),
		recorder.Messages());
	// The unknown trigger type is reported but still read as a sphere, its radius stored in the
	// extents.
	EXPECT_EQ(SceneImporter::Sphere, odd.GetTriggerAreas()[0].mType);
	EXPECT_EQ(1.0f, odd.GetTriggerAreas()[0].mExtents[0]);

	recorder.Clear();
	// Besides an array, ReadVector3 accepts a structure with x, y and z members.
	EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), Actorium::Game::ReadVector3(Quorvel::Core::DynamicStructure({ std::make_pair(std::string("x"), Quorvel::Core::DynamicStructure(1)), std::make_pair(std::string("y"), Quorvel::Core::DynamicStructure(2)), std::make_pair(std::string("z"), Quorvel::Core::DynamicStructure(3)) }), true));
	// A plain number is neither, so it is reported.
	Actorium::Game::ReadVector3(Quorvel::Core::DynamicStructure(1), true);
	EXPECT_EQ((std::vector<std::string>{ "Expected vector3 data to be a structure." }), recorder.Messages());

	recorder.Clear();
	// A path that does not exist gives an empty scene rather than failing the test.
	const SceneImporter missing = SceneImporter::LoadFromFile("no/such/scene.json");
	EXPECT_TRUE(missing.GetObjects().empty());
	EXPECT_FALSE(recorder.Messages().empty()) << "the loader reports the missing file";
}
