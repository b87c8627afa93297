/*
 * Tests RacetrackEntity: reading the segment and object definition lists, loading binary track
 * files made with TrackFileBuilder, and the start and finish geometry. TrackWorld builds a
 * racetrack the way the gameplay scene holds it, inside a physics world and an entity manager, and
 * Load writes the given bytes to "track.trk" in a temporary directory before loading them. Each
 * bad input is expected to give exactly one report and to leave no pieces, no objects, no static
 * mesh and no physical objects. ReportRecorder captures only the reports made while it lives, so
 * each test creates one right before the step it checks.
 */
#include "hazard_test_scene.h"

#include "actorium/game_entity_manager.h"
#include "entities/physical_track_object_entity.h"
#include "entities/racetrack_entity.h"
#include "physics/bullet_physical_world.h"
#include "pyl/pyl_render_test_support.h"
#include "quorvel/core/qv_debug.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <unistd.h>

using HazardTestScene::TrackFileBuilder;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	const std::string kFixtures = "tests/entities/fixtures/";
	const std::string kObjectList = "data/track_objects/track_objects_list.json";

	// The temporary directory a test works in sees the game's data and the fixtures where the game would.
	void LinkSourceTree(const std::string& directory)
	{
		// Names are appended directly to the directory path, so GetPath ends in a separator; the
		// symlink results are not checked.
		symlink((TestSupport::SourceDirectory() + "/data").c_str(), (directory + "data").c_str());
		symlink((TestSupport::SourceDirectory() + "/tests").c_str(), (directory + "tests").c_str());
	}

	// A racetrack in a physics world and an entity manager, as the gameplay scene holds it, reading the fixture
	// segment list and the game's object list.
	struct TrackWorld
	{
		// An empty path skips that list; the "no segment definitions" case relies on this to load
		// a track with no segment list.
		TrackWorld(const std::string& segments = kFixtures + "track_segments_list.json", const std::string& objects = kObjectList) :
			mRacetrack(false)
		{
			LinkSourceTree(mDirectory.GetPath());
			mWorld.CreateWorld(TriangleMesh());
			if (false == segments.empty())
			{
				mRacetrack.LoadTrackSegments(segments);
			}
			if (false == objects.empty())
			{
				mRacetrack.LoadTrackObjects(objects);
			}
			// Adding the racetrack to the manager lets the objects of a loaded track join the same
			// manager; TwoPieceTrackWithEveryObjectType checks this.
			mManager.AddEntity(mRacetrack);
		}

		~TrackWorld(void)
		{
			// Clears the track before the manager's entities, while the world and manager members
			// still exist, because members are destroyed only after this body runs.
			mRacetrack.ClearTrack();
			mManager.ClearEntities();
		}

		bool Load(const std::string& bytes)
		{
			// Bad-file reports name this path, and BadTrackFilesReportAndLoadNothing rebuilds it
			// to fill its "%s" placeholders.
			const std::string path = mDirectory.GetPath() + "track.trk";
			TestSupport::WriteWholeFile(path, bytes);
			return mRacetrack.LoadTrack(path, mWorld);
		}

		// The track's pieces and objects draw through the render queue, which needs a GL context.
		RenderQueueContext mContext{ 64, 64, false };
		// Members are built in declaration order and destroyed in reverse, so mRacetrack goes
		// first, then the manager and the world, and the directory goes after them.
		TestSupport::ScopedTemporaryDirectory mDirectory;
		Physics::BulletPhysicalWorld mWorld;
		Actorium::Game::EntityManager mManager;
		RacetrackEntity mRacetrack;
	};

	// Start tile at the origin, final tile 8 ahead, and one object of every definition in a row beside the road.
	TrackFileBuilder EveryObjectTrack(size_t definitionCount)
	{
		// Layout: "STRK", a piece count, two piece records (segment 0 at the identity, and segment
		// 1 at z = -8 with flags 7), then "TOBJ", an object count, and one record per definition
		// at x = 10 + 3 * index, z = -4. For example, index 2 sits at (16, 0, -4).
		TrackFileBuilder track;
		track.Marker("STRK");
		track.Count(2);
		track.Piece(0, Matrix4());
		track.Piece(1, Matrix4::CreateTranslation(0.0f, 0.0f, -8.0f), 7);
		track.Marker("TOBJ");
		track.Count(static_cast<uint16_t>(definitionCount));
		for (size_t index = 0; index < definitionCount; ++index)
		{
			track.Object(static_cast<uint16_t>(index), Matrix4::CreateTranslation(10.0f + 3.0f * index, 0.0f, -4.0f));
		}
		return track;
	}

	std::string ReadLog(const std::string& path)
	{
		// Closes the log before reading it, so the file holds every line written so far.
		Quorvel::Core::Debug::CloseLogFile();
		return TestSupport::ReadWholeFile(path);
	}
}

TEST(RacetrackEntityTest, DefinitionListsLoadWithTheirLogLines)
{
	TestSupport::ScopedTemporaryDirectory directory;
	LinkSourceTree(directory.GetPath());
	const std::string logPath = directory.GetPath() + "log.txt";
	Quorvel::Core::Debug::OpenLogFile(logPath);
	ReportRecorder reports;
	// Loads the lists without a track, so only the definitions and the log are checked.
	RacetrackEntity racetrack(false);
	racetrack.LoadTrackSegments(kFixtures + "track_segments_list.json");
	racetrack.LoadTrackObjects(kObjectList);
	const std::string log = ReadLog(logPath);

	EXPECT_TRUE(reports.Messages().empty());
	// Each list logs its path, then one tab-indented line per entry, in list order.
	EXPECT_NE(std::string::npos, log.find("Loading Track Segments from: \"tests/entities/fixtures/track_segments_list.json\"\n"
										  "\tadding segment: \"data/track_segments/start_tile.msh\"\n\tadding segment: \"data/track_segments/final_tile.msh\"\n"));
	EXPECT_NE(std::string::npos, log.find("Loading Track Objects from: \"data/track_objects/track_objects_list.json\"\n"
										  "\tadding object: \"data/track_objects/exploding_barrel.msh\"\n"));

	ASSERT_EQ(2u, racetrack.GetTrackSegmentDefinitionCount());
	const TrackSegmentDefinition& start = racetrack.GetTrackSegmentDefinition(0);
	EXPECT_EQ("data/track_segments/start_tile_collision.mshb", start.mCollisionMesh);
	EXPECT_TRUE(start.mCanFlip);
	ASSERT_EQ(1u, start.mTags.size());
	// The four start/final keys give exactly two points, start first; a text under "tags" gives none.
	const TrackSegmentDefinition& final = racetrack.GetTrackSegmentDefinition(1);
	EXPECT_FALSE(final.mCanFlip);
	EXPECT_TRUE(final.mTags.empty());
	ASSERT_EQ(2u, final.mAttachmentPoints.size());
	EXPECT_EQ(Vector3(-3.0f, 0.0f, 0.0f), final.mAttachmentPoints[0].mLeft);
	EXPECT_EQ(Vector3(3.0f, 0.0f, -8.0f), final.mAttachmentPoints[1].mRight);

	const size_t barrel = racetrack.FindTrackObjectDefinition("exploding_barrel.msh");
	ASSERT_NE(std::string::npos, barrel);
	const TrackObjectDefinition& definition = racetrack.GetTrackObjectDefinition(barrel);
	EXPECT_EQ("exploding_barrel", definition.mType);
	EXPECT_EQ(ColliderShape::Cylinder, definition.mPhysics.mColliders[0].mShape);
	// A definition has a second collider slot, left at None here.
	EXPECT_EQ(ColliderShape::None, definition.mPhysics.mColliders[1].mShape);
	EXPECT_FLOAT_EQ(30.0f, definition.mPhysics.mMass);
	EXPECT_EQ(Vector3(0.0f, 0.45f, 0.0f), definition.mCenterOfMassOffset);
	// The first path containing the name wins: "tire_stack_single.msh" is found by its own definition.
	EXPECT_EQ(racetrack.FindTrackObjectDefinition("tire_stack_single"), racetrack.FindTrackObjectDefinition("tire_stack_single.msh"));
	EXPECT_EQ(std::string::npos, racetrack.FindTrackObjectDefinition("no_such_object"));
}

TEST(RacetrackEntityTest, DefinitionEdgeCasesReportAndKeepWhatTheyRead)
{
	TestSupport::ScopedTemporaryDirectory directory;
	LinkSourceTree(directory.GetPath());
	ReportRecorder reports;
	RacetrackEntity racetrack(false);
	racetrack.LoadTrackSegments(kFixtures + "segments_edge_cases.json");
	ASSERT_EQ(1u, racetrack.GetTrackSegmentDefinitionCount());
	// The segment is kept although it reports too few attachment points, and it has no collision
	// mesh.
	EXPECT_EQ("data/track_segments/5", racetrack.GetTrackSegmentDefinition(0).mFile);
	EXPECT_TRUE(racetrack.GetTrackSegmentDefinition(0).mCollisionMesh.empty());
	EXPECT_EQ(std::vector<std::string>{ "Did not contain at least 2 attachment points." }, reports.Messages());
	reports.Clear();

	racetrack.LoadTrackObjects(kFixtures + "objects_edge_cases.json");
	const std::vector<std::string> expected = {
		"penalty out-of-range (Expected: 0 <= _value(10001)_ <= 10000",
		"throttle_cut out-of-range (Expected _value(-1) to be greater than 0 for unsigned ranges.",
		"Presently TrackObjects support a SINGLE collider.",
		"Presently TrackObjects support a SINGLE collider.",
		"Presently TrackObjects support a SINGLE collider.",
		"Expected physicsData to be a structure container.",
		"Expected to load physics definition for object \"data/track_objects/crate.msh\" in the file: \"tests/entities/fixtures/objects_edge_cases.json\".",
	};
	// Reports come in file order. The three single-collider reports and the physics reports do not
	// stop the list from loading.
	EXPECT_EQ(expected, reports.Messages());
	// Five definitions remain despite the reports above.
	ASSERT_EQ(5u, racetrack.GetTrackObjectDefinitionCount());
	const TrackObjectDefinition& first = racetrack.GetTrackObjectDefinition(0);
	// A penalty of 10001 is reported out of range, and the stored value is 10000.
	EXPECT_EQ(10000u, first.mPenalty);
	EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), first.mCenterOfMassOffset); //a text is no offset
	EXPECT_EQ(ColliderShape::None, first.mPhysics.mColliders[0].mShape); //"Box" is not "box"
	EXPECT_EQ(ColliderShape::Box, racetrack.GetTrackObjectDefinition(3).mPhysics.mColliders[0].mShape);
	EXPECT_EQ(ColliderShape::None, racetrack.GetTrackObjectDefinition(3).mPhysics.mColliders[1].mShape);
	// A throttle_cut of -1 is reported, and the stored value is 0.
	EXPECT_EQ(0u, racetrack.GetTrackObjectDefinition(1).mThrottleCut);
}

TEST(RacetrackEntityTest, TwoPieceTrackWithEveryObjectType)
{
	TrackWorld world;
	ReportRecorder reports;
	// The count comes from the game's object list, so the expected numbers below follow it rather
	// than a fixed figure.
	const size_t definitionCount = world.mRacetrack.GetTrackObjectDefinitionCount();
	ASSERT_TRUE(world.Load(EveryObjectTrack(definitionCount).Bytes()));
	// On failure, the first report is printed after the expectation.
	EXPECT_TRUE(reports.Messages().empty()) << (reports.Messages().empty() ? "" : reports.Messages()[0]);

	ASSERT_EQ(2u, world.mRacetrack.GetTrackPieces().size());
	// The piece flags from the file are kept as written: 7 for the final tile.
	EXPECT_EQ(7, world.mRacetrack.GetTrackPieces()[1].mFlags);
	EXPECT_EQ("data/track_segments/final_tile.msh", world.mRacetrack.GetTrackPieces()[1].mFile);
	ASSERT_NE(nullptr, world.mRacetrack.GetStaticMesh());
	// The final tile transform is the one given to piece 1 in the file.
	EXPECT_EQ(Vector3(0.0f, 0.0f, -8.0f), world.mRacetrack.GetFinalTileTransform().GetPosition());

	// Every type of the list gives its class; the triple stack gives three objects.
	std::map<std::string, int> types;
	for (const std::shared_ptr<BaseTrackObjectEntity>& object : world.mRacetrack.GetTrackObjects())
	{
		// Each object is counted under the first of its entity types.
		++types[object->GetEntityTypes().front()];
		EXPECT_EQ(&world.mManager, object->GetEntityManager());
	}
	// Twelve definitions name a hazard class; the triple stack is three plain objects, every other type one.
	const int plain = static_cast<int>(definitionCount) - 12 - 1 + 3;
	const std::map<std::string, int> expected = { { "ExplodingBarrel", 1 }, { "StickOfTnt", 1 }, { "NuclearBombEntity", 1 },
		{ "Cannon", 1 }, { "RocketLauncherEntity", 1 }, { "OilSpillEntity", 1 }, { "SpikeStripEntity", 2 },
		{ "PlankBarrierEntity", 2 }, { "ProximityMineEntity", 1 }, { "MovingBlockerEntity", 1 }, { "TrackObject", plain } };
	EXPECT_EQ(expected, types);
	// Definitions minus the triple stack, plus its three pieces, gives definitionCount + 2
	// objects.
	EXPECT_EQ(definitionCount + 2, world.mRacetrack.GetTrackObjects().size());
	// The static road plus one body per physical object; triggers apart.
	EXPECT_EQ(4u, world.mWorld.GetPhysicalTriggerCount());
	// Example: 22 objects with 4 triggers leaves 18 bodies, plus 1 road, for 19.
	EXPECT_EQ(1u + world.mRacetrack.GetTrackObjects().size() - 4u, world.mWorld.GetPhysicalObjectCount());

	// A second load first takes the previous objects out of the manager and the world.
	ASSERT_TRUE(world.Load(EveryObjectTrack(0).Bytes()));
	EXPECT_TRUE(world.mRacetrack.GetTrackObjects().empty());
	// After the reload, the manager holds only the racetrack itself.
	EXPECT_EQ(1u, world.mManager.GetAllEntities().size());
	EXPECT_EQ(0u, world.mWorld.GetPhysicalTriggerCount());
	// Only the road body remains in the world.
	EXPECT_EQ(1u, world.mWorld.GetPhysicalObjectCount());
}

TEST(RacetrackEntityTest, TripleTireStackIsThreeSingleStacksOneColliderHeightApart)
{
	TrackWorld world;
	const size_t triple = world.mRacetrack.FindTrackObjectDefinition("tire_stack_triple.msh");
	const size_t single = world.mRacetrack.FindTrackObjectDefinition("tire_stack_single.msh");
	TrackFileBuilder track;
	track.Marker("STRK");
	track.Count(2);
	track.Piece(0, Matrix4());
	track.Piece(1, Matrix4::CreateTranslation(0.0f, 0.0f, -8.0f));
	track.Marker("TOBJ");
	track.Count(1);
	track.Object(static_cast<uint16_t>(triple), Matrix4::CreateTranslation(2.0f, 0.0f, -3.0f));
	ASSERT_TRUE(world.Load(track.Bytes()));

	// The stack spacing is the height of the single stack's first collider.
	const float height = world.mRacetrack.GetTrackObjectDefinition(single).mPhysics.mColliders[0].mSize.y;
	const auto& objects = world.mRacetrack.GetTrackObjects();
	ASSERT_EQ(3u, objects.size());
	for (size_t level = 0; level < 3; ++level)
	{
		// A reference dynamic_cast throws if the object is not a PhysicalTrackObjectEntity, and
		// gtest reports that as a failure.
		const PhysicalTrackObjectEntity& tire = dynamic_cast<const PhysicalTrackObjectEntity&>(*objects[level]);
		// With a collider height h, levels 0, 1 and 2 sit at y = 0, h and 2h, all at the triple's
		// x and z.
		EXPECT_EQ(Vector3(2.0f, height * level, -3.0f), tire.GetInitialTransform().GetPosition());
		EXPECT_EQ(Vector3(0.0f, 0.15f, 0.0f), tire.GetCenterOfMassOffset());
		EXPECT_EQ("contact_tire", tire.GetContactEvent());
	}
}

TEST(RacetrackEntityTest, BadTrackFilesReportAndLoadNothing)
{
	struct Case
	{
		const char* name;
		std::string bytes;
		std::string expected; //"%s" stands for the track's path
		bool emptySegments;
	};
	TrackFileBuilder wrongStart;
	wrongStart.Marker("STRX");
	TrackFileBuilder wrongObjects = EveryObjectTrack(0);
	std::string wrongObjectsBytes = wrongObjects.Bytes();
	// The offset assumes a 4-byte marker, a 2-byte count and two 67-byte piece records, so byte
	// 140 is the first letter of "TOBJ".
	wrongObjectsBytes[6 + 2 * 67] = 'X';
	TrackFileBuilder beyond = EveryObjectTrack(0);
	// Drops the trailing zero object count so that a count of 1 and one record can follow.
	beyond.Truncate(beyond.Bytes().size() - 2);
	beyond.Count(1);
	beyond.Object(400, Matrix4());
	// One past the last definition: the first index that names none.
	const size_t definitionCount = TrackWorld().mRacetrack.GetTrackObjectDefinitionCount();
	TrackFileBuilder justPast = EveryObjectTrack(0);
	justPast.Truncate(justPast.Bytes().size() - 2);
	justPast.Count(1);
	justPast.Object(static_cast<uint16_t>(definitionCount), Matrix4());
	TrackFileBuilder shortPieces = EveryObjectTrack(3);
	// Keeps the 6 header bytes, one whole piece record and 10 bytes of the second.
	shortPieces.Truncate(6 + 67 + 10);
	TrackFileBuilder shortObjects = EveryObjectTrack(3);
	// Drops the last byte of the last object record.
	shortObjects.Truncate(shortObjects.Bytes().size() - 1);
	TrackFileBuilder noCount;
	noCount.Marker("STRK");

	const std::vector<Case> cases = {
		{ "wrong first marker", wrongStart.Bytes(), "Expected inputFile to have STRK marker.", false },
		{ "wrong second marker", wrongObjectsBytes, "Expected inputFile to have TOBJ marker.", false },
		{ "index beyond the list", beyond.Bytes(), "qvDataError: Object 0 of the track \"%s\" names object definition 400 of only %n.", false },
		{ "index equal to the count", justPast.Bytes(), "qvDataError: Object 0 of the track \"%s\" names object definition %n of only %n.", false },
		{ "ends inside the pieces", shortPieces.Bytes(), "qvDataError: The track \"%s\" ends inside its 2 piece records.", false },
		{ "ends inside the objects", shortObjects.Bytes(), "qvDataError: The track \"%s\" ends inside its 3 object records.", false },
		{ "ends before the count", noCount.Bytes(), "qvDataError: The track \"%s\" ends before its piece count.", false },
		{ "empty file", "", "Expected inputFile to have STRK marker.", false },
		{ "no segment definitions", EveryObjectTrack(2).Bytes(),
			"qvDataError: Cannot load the track \"%s\" without any track segment definitions.", true },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.name);
		// Only the "no segment definitions" case builds its world without a segment list.
		TrackWorld world(testCase.emptySegments ? std::string() : kFixtures + "track_segments_list.json");
		ReportRecorder reports;
		// A new recorder and world per case keep each case's reports and state apart.
		EXPECT_FALSE(world.Load(testCase.bytes));
		std::string expected = testCase.expected;
		const size_t placeholder = expected.find("%s");
		if (std::string::npos != placeholder)
		{
			expected.replace(placeholder, 2, world.mDirectory.GetPath() + "track.trk");
		}
		// The loop searches again after each replacement, because one message can hold two "%n"
		// placeholders.
		for (size_t count = expected.find("%n"); std::string::npos != count; count = expected.find("%n"))
		{
			expected.replace(count, 2, std::to_string(world.mRacetrack.GetTrackObjectDefinitionCount()));
		}
		EXPECT_EQ(std::vector<std::string>{ expected }, reports.Messages());
		EXPECT_TRUE(world.mRacetrack.GetTrackPieces().empty());
		EXPECT_TRUE(world.mRacetrack.GetTrackObjects().empty());
		EXPECT_EQ(nullptr, world.mRacetrack.GetStaticMesh());
		// Zero physical objects means that even the road mesh was not added.
		EXPECT_EQ(0u, world.mWorld.GetPhysicalObjectCount());
	}

	TrackWorld world;
	ReportRecorder reports;
	// A path that does not exist is reported by name.
	EXPECT_FALSE(world.mRacetrack.LoadTrack(world.mDirectory.GetPath() + "missing.trk", world.mWorld));
	EXPECT_EQ(std::vector<std::string>{ "Failed to open the track: \"" + world.mDirectory.GetPath() + "missing.trk\"." }, reports.Messages());

	TrackWorld withoutSingle(kFixtures + "track_segments_list.json", kFixtures + "objects_without_single_tire.json");
	reports.Clear();
	// The expected report shows that definition 0 of this list is the triple stack, which needs a
	// single-stack definition to expand.
	EXPECT_FALSE(withoutSingle.Load(EveryObjectTrack(1).Bytes()));
	EXPECT_EQ(std::vector<std::string>{ "qvDataError: The track \"" + withoutSingle.mDirectory.GetPath() +
				  "track.trk\" places a tire_stack_triple but no definition is \"tire_stack_single.msh\"." },
		reports.Messages());
	EXPECT_TRUE(withoutSingle.mRacetrack.GetTrackObjects().empty());
}

TEST(RacetrackEntityTest, TileOrderReports)
{
	struct Case
	{
		const char* name;
		std::vector<uint16_t> segments;
		std::vector<std::string> expected;
	};
	const std::vector<Case> cases = {
		{ "start first, final last", { 0, 3, 1 }, {} },
		{ "no pieces", {}, { "Error: This track has no final tile." } },
		{ "start tile later", { 2, 0, 1 }, { "Error: This track has more than one start tile, or not starting with a start tile." } },
		{ "two final tiles", { 0, 1, 1 }, { "Error: This track has more than one final tile." } },
		// With two definitions, index 3 uses definition 1 and is no final tile.
		{ "modulo is not a final tile", { 0, 3 }, { "Error: This track has no final tile." } },
	};
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.name);
		TrackWorld world;
		TrackFileBuilder track;
		track.Marker("STRK");
		track.Count(static_cast<uint16_t>(testCase.segments.size()));
		for (size_t index = 0; index < testCase.segments.size(); ++index)
		{
			// Pieces are laid 8 apart along -Z, one per listed segment index.
			track.Piece(testCase.segments[index], Matrix4::CreateTranslation(0.0f, 0.0f, -8.0f * index));
		}
		track.Marker("TOBJ");
		track.Count(0);
		ReportRecorder reports;
		// Order faults are reported, but the load still succeeds and every piece is kept.
		EXPECT_TRUE(world.Load(track.Bytes()));
		EXPECT_EQ(testCase.expected, reports.Messages());
		EXPECT_EQ(testCase.segments.size(), world.mRacetrack.GetTrackPieces().size());
		if (false == testCase.segments.empty())
		{
			// A piece's file comes from its index modulo the two definitions, so index 3 takes
			// definition 1's file.
			EXPECT_EQ(world.mRacetrack.GetTrackPieces().back().mFile,
				world.mRacetrack.GetTrackSegmentDefinition(testCase.segments.back() % 2).mFile);
		}
	}
}

TEST(RacetrackEntityTest, StartTransformIsFourUnitsAlongTheTilesOwnMinusZ)
{
	TrackWorld world;
	// Before any track is loaded, the start lies 4 along -Z from an identity start tile: (0, 0,
	// -4).
	EXPECT_EQ(Vector3(0.0f, 0.0f, -4.0f), world.mRacetrack.GetStartTransform().GetPosition());

	// A start tile turned half round about Y at (10, 0, 0): the car stands at (10, 0, 4), facing the tile's way.
	Matrix4 turned = Matrix4::CreateRotationY(3.14159265f);
	turned.SetPosition(10.0f, 0.0f, 0.0f);
	TrackFileBuilder track;
	track.Marker("STRK");
	track.Count(2);
	track.Piece(0, turned);
	track.Piece(1, Matrix4::CreateTranslation(10.0f, 0.0f, 8.0f));
	track.Marker("TOBJ");
	track.Count(0);
	ASSERT_TRUE(world.Load(track.Bytes()));
	const Matrix4 start = world.mRacetrack.GetStartTransform();
	// Elements 12 to 14 hold the translation. A tolerance is used because the rotation angle is a
	// rounded pi.
	EXPECT_NEAR(10.0f, start[12], 1e-5f);
	EXPECT_NEAR(0.0f, start[13], 1e-5f);
	EXPECT_NEAR(4.0f, start[14], 1e-5f);
	// The start's Z axis is the tile's own, so the car faces the tile's way.
	EXPECT_EQ(turned.GetBasis(2), start.GetBasis(2));
	EXPECT_FLOAT_EQ(1.0f, start[15]);
}

TEST(RacetrackEntityTest, FinishLineCrossings)
{
	struct Case
	{
		const char* name;
		Vector3 previous;
		Vector3 current;
		bool crosses;
	};
	// These cases imply a line at z = -5 from the identity final tile. Reaching it counts.
	// Sideways, 4.2 counts but 4.25 does not. Down to 0.5 below the line point counts, but 0.6
	// does not. Landing at -15.5, 10.5 past the line, does not count, and NaN never does.
	const std::vector<Case> cases = {
		{ "across", Vector3(0.0f, 0.0f, -4.9f), Vector3(0.0f, 0.0f, -5.1f), true },
		{ "backwards", Vector3(0.0f, 0.0f, -5.1f), Vector3(0.0f, 0.0f, -4.9f), false },
		{ "onto the line", Vector3(0.0f, 0.0f, -4.9f), Vector3(0.0f, 0.0f, -5.0f), true },
		{ "inside the side limit", Vector3(0.0f, 0.0f, -4.9f), Vector3(4.2f, 0.0f, -5.1f), true },
		{ "on the side limit", Vector3(0.0f, 0.0f, -4.9f), Vector3(4.25f, 0.0f, -5.1f), false },
		{ "below the line point", Vector3(0.0f, 0.0f, -4.9f), Vector3(0.0f, -0.6f, -5.1f), false },
		{ "at the line point's height", Vector3(0.0f, 0.0f, -4.9f), Vector3(0.0f, -0.5f, -5.1f), true },
		{ "jumped more than 10 past", Vector3(0.0f, 0.0f, -4.9f), Vector3(0.0f, 0.0f, -15.5f), false },
		{ "not a number", Vector3(0.0f, 0.0f, -4.9f), Vector3(NAN, 0.0f, -5.1f), false },
	};
	TrackWorld world; //final tile at the identity until a track is loaded
	for (const Case& testCase : cases)
	{
		SCOPED_TRACE(testCase.name);
		EXPECT_EQ(testCase.crosses, world.mRacetrack.HasCrossedFinishLine(testCase.previous, testCase.current));
	}

	// A final tile turned a quarter left at (20, 1, -30): the line lies 5 along the tile's -Z, which is world -X.
	Matrix4 turned = Matrix4::CreateRotationY(1.5707964f);
	// The line is placed 5 along the tile's -Z from this position.
	turned.SetPosition(20.0f, 1.0f, -30.0f);
	TrackFileBuilder track;
	track.Marker("STRK");
	track.Count(2);
	track.Piece(0, Matrix4());
	track.Piece(1, turned);
	track.Marker("TOBJ");
	track.Count(0);
	ASSERT_TRUE(world.Load(track.Bytes()));
	const Vector3 forward = -turned.GetBasis(2);
	const Vector3 line = turned.GetPosition() + forward * 5.0f;
	// A step from 0.1 before the line to 0.1 past it crosses.
	EXPECT_TRUE(world.mRacetrack.HasCrossedFinishLine(line - forward * 0.1f, line + forward * 0.1f));
	// A step whose two points are both past the line does not cross.
	EXPECT_FALSE(world.mRacetrack.HasCrossedFinishLine(line + forward * 0.1f, line + forward * 0.2f));
}
