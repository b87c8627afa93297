/*
 * Checks Racetrack through the shared RacetrackTestTracks helpers and direct AddTrackEdge calls.
 * It covers building from edges, the lock that FinalizeTrack sets, and edge and segment lookups
 * with their range reports. It also maps positions to across, along and far fractions on straight,
 * curved and mirrored tracks, loads edge paths from JSON files, and draws the track as kept lines.
 * Reports are caught by a ReportRecorder and compared as exact message lists. A track of n edges
 * has n - 1 segments end to end and n as a circuit.
 */
#include "gridwell/racetrack.h"
#include "pyl/pyl_visualization.h"
#include "racetrack_test_tracks.h"
#include "support/report_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Gridwell::Racetrack;
using Quorvel::Math::Vector2;
using Quorvel::Math::Vector3;

namespace
{
	// Five paths of { "position": [x, y, z] } elements; racingLineEdges may differ from edges to break the file.
	std::string EdgeFile(size_t edges, size_t racingLineEdges)
	{
		// Each path puts its points at a fixed x and z = 10 - 20 × index, the same spacing
		// BuildStraight uses. std::to_string prints six decimals, and the point replacement in
		// LoadingEdgeFilesTable relies on that.
		auto path = [](size_t count, float x) {
			std::string text = "[";
			for (size_t index = 0; index < count; ++index)
			{
				text += (0 == index) ? "" : ", ";
				text += "{ \"position\": [" + std::to_string(x) + ", 0, " + std::to_string(10.0f - 20.0f * index) + "] }";
			}
			return text + "]";
		};
		// Left and right sit at x = -10 and 10, the far edges at -15 and 15, and the racing line
		// at x = 0. Only the racing line's length follows racingLineEdges.
		return "{ \"left_edge\": " + path(edges, -10.0f) + ", \"right_edge\": " + path(edges, 10.0f) +
			", \"racing_line\": " + path(racingLineEdges, 0.0f) + ", \"far_left_edge\": " + path(edges, -15.0f) +
			", \"far_right_edge\": " + path(edges, 15.0f) + " }";
	}
}

TEST(RacetrackTest, SegmentsFollowTheEdgesAndALockedTrackRefusesEdges)
{
	ReportRecorder recorder;
	Racetrack racetrack;
	EXPECT_EQ(0u, racetrack.GetSegmentCount());
	EXPECT_FALSE(racetrack.IsCircuit());
	EXPECT_FALSE(racetrack.IsLocked());

	// Edges run across the road with left towards -x, a half width of 10 and far boundaries 5
	// further out.
	RacetrackTestTracks::AddEdge(racetrack, Vector3(0.0f, 0.0f, 10.0f), Vector3(-1.0f, 0.0f, 0.0f), 10.0f, 5.0f);
	EXPECT_EQ(0u, racetrack.GetSegmentCount()) << "one edge bounds no segment";
	RacetrackTestTracks::AddEdge(racetrack, Vector3(0.0f, 0.0f, -10.0f), Vector3(-1.0f, 0.0f, 0.0f), 10.0f, 5.0f);
	EXPECT_EQ(1u, racetrack.GetSegmentCount());
	// Once finalized, the start point is edge 0's centre, the start direction points at edge 1,
	// and the start width is 2 × 10.
	racetrack.FinalizeTrack();
	EXPECT_TRUE(racetrack.IsLocked());
	EXPECT_EQ(Vector3(0.0f, 0.0f, 10.0f), racetrack.GetStartPoint());
	EXPECT_EQ(Vector3(0.0f, 0.0f, -1.0f), racetrack.GetStartDirection());
	EXPECT_FLOAT_EQ(20.0f, racetrack.GetStartWidth());
	EXPECT_TRUE(recorder.Messages().empty());

	// On a locked track AddTrackEdge reports and keeps the two edges until Clear.
	RacetrackTestTracks::AddEdge(racetrack, Vector3(0.0f, 0.0f, -30.0f), Vector3(-1.0f, 0.0f, 0.0f), 10.0f, 5.0f);
	EXPECT_EQ(2u, racetrack.GetEdgeCount());
	EXPECT_EQ((std::vector<std::string>{ "Error: Cannot modify the racetrack as the object is locked, use Clear() to clear and unlock the track." }),
		recorder.Messages());

	recorder.Clear();
	racetrack.Clear();
	EXPECT_FALSE(racetrack.IsLocked());
	for (int edge = 0; edge < 4; ++edge)
	{
		RacetrackTestTracks::AddEdge(racetrack, Vector3(0.0f, 0.0f, -10.0f * edge), Vector3(-1.0f, 0.0f, 0.0f), 10.0f, 5.0f);
	}
	racetrack.MakeCircuit();
	EXPECT_TRUE(racetrack.IsCircuit()) << "too few edges is reported, the circuit is still made";
	EXPECT_EQ((std::vector<std::string>{ "Error: There are likely not enough segments to be a complete circuit." }), recorder.Messages());

	// The same six edges are built both ways: end to end gives 6 - 1 = 5 segments, and the circuit
	// adds the closing one.
	Racetrack six;
	Racetrack sixCircuit;
	for (int edge = 0; edge < 6; ++edge)
	{
		RacetrackTestTracks::AddEdge(six, Vector3(0.0f, 0.0f, -10.0f * edge), Vector3(-1.0f, 0.0f, 0.0f), 10.0f, 5.0f);
		RacetrackTestTracks::AddEdge(sixCircuit, Vector3(0.0f, 0.0f, -10.0f * edge), Vector3(-1.0f, 0.0f, 0.0f), 10.0f, 5.0f);
	}
	sixCircuit.MakeCircuit();
	EXPECT_EQ(5u, six.GetSegmentCount());
	EXPECT_EQ(6u, sixCircuit.GetSegmentCount()) << "a circuit has a segment per edge, the last one closing it";
}

TEST(RacetrackTest, EdgeLookupsReportMisuseAndStayInRange)
{
	Racetrack racetrack;
	RacetrackTestTracks::BuildStraight(racetrack, 3);
	ReportRecorder recorder;
	// BuildStraight's edges sit at z = 10, -10 and -30 with left at x = -10; on this symmetric
	// road the centre and racing-line points coincide.
	EXPECT_EQ(Vector3(-10.0f, 0.0f, -10.0f), racetrack.GetEdgePoint(1, Gridwell::kEdgeLeft));
	EXPECT_EQ(Vector3(0.0f, 0.0f, -10.0f), racetrack.GetEdgePoint(1, Gridwell::kEdgeCentre));
	EXPECT_EQ(Vector3(10.0f, 0.0f, -10.0f), racetrack.GetEdgePoint(1, Gridwell::kEdgeRight));
	EXPECT_EQ(Vector3(0.0f, 0.0f, -10.0f), racetrack.GetEdgePoint(1, Gridwell::kEdgeRacingLine));
	EXPECT_EQ(Vector3(), racetrack.GetEdgePoint(1, 7)) << "an unknown kind gives the zero point";
	// The width is the left-to-right distance, 2 × 10.
	EXPECT_FLOAT_EQ(20.0f, racetrack.GetEdgeWidth(2));
	// Segment 1's centre is midway between edges 1 and 2: z = (-10 - 30) / 2 = -20.
	EXPECT_EQ(Vector3(0.0f, 0.0f, -20.0f), racetrack.GetSegmentCentre(1));
	EXPECT_EQ(1u, racetrack.GetNextEdgeIndex(0));
	EXPECT_EQ(1u, racetrack.GetPreviousEdgeIndex(2));
	EXPECT_TRUE(recorder.Messages().empty());

	// Edge 3 is one past the end, so the lookup reports and gives the zero point. On an end-to-end
	// track, stepping past edge 2 or before edge 0 is reported too.
	EXPECT_EQ(Vector3(), racetrack.GetEdgePoint(3, Gridwell::kEdgeLeft));
	racetrack.GetNextEdgeIndex(2);
	racetrack.GetPreviousEdgeIndex(0);
	EXPECT_EQ((std::vector<std::string>{ "Error: edgeIndex is out of range, expected less-than 3",
				  "Error: Accessing beyond last segment edge of end-to-end track.",
				  "Error: Accessing before first segment edge of end-to-end track." }),
		recorder.Messages());
}

TEST(RacetrackTest, TrackSpaceOnAStraightTable)
{
	Racetrack racetrack;
	RacetrackTestTracks::BuildStraight(racetrack, 3);
	ReportRecorder recorder;
	// across is (x + 10) / 20 between the road edges, and far is (x + 15) / 30 between the far
	// edges. along is the segment index plus the share of the 20-unit segment from its first edge.
	// (-10, 0, 5) gives across 0, along (10 - 5) / 20 = 0.25 and far 5 / 30. (5, 0, -25) lies in
	// segment 1: along 1 + 15 / 20 = 1.75, far 20 / 30.
	const struct
	{
		Vector3 position;
		float across;
		float along;
		float far;
	} cases[] = {
		{ Vector3(0.0f, 0.0f, 0.0f), 0.5f, 0.5f, 0.5f },
		{ Vector3(0.0f, 7.0f, 0.0f), 0.5f, 0.5f, 0.5f }, // height plays no part
		{ Vector3(-10.0f, 0.0f, 5.0f), 0.0f, 0.25f, 0.1666667f },
		{ Vector3(10.0f, 0.0f, -5.0f), 1.0f, 0.75f, 0.8333333f },
		{ Vector3(-20.0f, 0.0f, 0.0f), -0.5f, 0.5f, -0.1666667f },
		{ Vector3(5.0f, 0.0f, -25.0f), 0.75f, 1.75f, 0.6666667f }, // the second segment
		{ Vector3(0.0f, 0.0f, -29.0f), 0.5f, 1.95f, 0.5f },
	};
	for (const auto& entry : cases)
	{
		// far is an out parameter; starting it at -1 shows that every case writes it.
		float far = -1.0f;
		const Vector2 space = racetrack.ComputeTrackSpace(entry.position, far);
		EXPECT_NEAR(entry.across, space.x, 1e-5f) << entry.position.x << ", " << entry.position.z;
		EXPECT_NEAR(entry.along, space.y, 1e-5f) << entry.position.x << ", " << entry.position.z;
		EXPECT_NEAR(entry.far, far, 1e-5f) << entry.position.x << ", " << entry.position.z;
	}
	EXPECT_TRUE(recorder.Messages().empty());

	// Outside a segment the fraction grows with the distance past its edge lines.
	float far = 0.0f;
	// Outside the segment the fraction goes by world distance, not segment length. z = -13 is 3
	// past segment 0's end edge at z = -10, giving 1 + 3 = 4. z = -7 is 3 before segment 1's start
	// edge, giving 0 - 3 = -3.
	EXPECT_NEAR(4.0f, racetrack.ComputeTrackSpaceInSegment(0, Vector3(0.0f, 0.0f, -13.0f), far).y, 1e-5f);
	EXPECT_NEAR(-3.0f, racetrack.ComputeTrackSpaceInSegment(1, Vector3(0.0f, 0.0f, -7.0f), far).y, 1e-5f);
	EXPECT_TRUE(recorder.Messages().empty());

	// Before the road's start and past its end nothing holds the position.
	racetrack.ComputeTrackSpace(Vector3(0.0f, 0.0f, 12.0f), far);
	// z = 12 is 2 before edge 0 and z = -32 is 2 past edge 2. Each report carries the along value
	// from its closest segment: 0 - 2 = -2 and 1 + 2 = 3.
	racetrack.ComputeTrackSpace(Vector3(0.0f, 0.0f, -32.0f), far);
	EXPECT_EQ((std::vector<std::string>{ "ComputeTrackSpace(0.50000, -2.00000) car was not in the closest segment.",
				  "ComputeTrackSpace(0.50000, 3.00000) car was not in the closest segment." }),
		recorder.Messages());
}

TEST(RacetrackTest, TrackSpaceOnACurveFollowsTheBend)
{
	// One segment bending right by 45 degrees about (30, 0, 0): the left edge runs on a radius of 40, the right
	// on 20.
	const Vector3 pivot(30.0f, 0.0f, 0.0f);
	const float turn = 0.25f * 3.14159265f;
	// The end edge's direction from the pivot is (-1, 0, 0) turned 45 degrees towards -z.
	const Vector3 endDirection(-std::cos(turn), 0.0f, -std::sin(turn));
	Racetrack racetrack;
	// The arguments run far left, left, middle, right and far right, so the far boundaries lie on
	// radii 45 and 15.
	racetrack.AddTrackEdge(pivot + Vector3(-45.0f, 0.0f, 0.0f), pivot + Vector3(-40.0f, 0.0f, 0.0f), pivot + Vector3(-30.0f, 0.0f, 0.0f),
		pivot + Vector3(-20.0f, 0.0f, 0.0f), pivot + Vector3(-15.0f, 0.0f, 0.0f), 0);
	racetrack.AddTrackEdge(pivot + endDirection * 45.0f, pivot + endDirection * 40.0f, pivot + endDirection * 30.0f,
		pivot + endDirection * 20.0f, pivot + endDirection * 15.0f, 0);
	racetrack.FinalizeTrack();
	ReportRecorder recorder;

	// On the bisector the segment is symmetric, so the fraction is one half; across is measured between the
	// chords of the two edge arcs, which the bisector meets at 40 cos 22.5 and 20 cos 22.5 from the pivot.
	const float half = 0.5f * turn;
	const Vector3 bisector(-std::cos(half), 0.0f, -std::sin(half));
	const float leftChord = 40.0f * std::cos(half);
	const float rightChord = 20.0f * std::cos(half);
	const float farLeftChord = 45.0f * std::cos(half);
	const float farRightChord = 15.0f * std::cos(half);
	// 22 lies inside the right chord at 18.48. 38 and 44 lie past the left chord at 36.96, so
	// across turns negative there, and 44 is also past the far-left chord at 41.57. At radius 30,
	// across = (36.96 - 30) / 18.48 ≈ 0.376 and far = (41.57 - 30) / 27.72 ≈ 0.418.
	for (const float radius : { 22.0f, 30.0f, 35.0f, 38.0f, 44.0f })
	{
		float far = 0.0f;
		const Vector2 space = racetrack.ComputeTrackSpace(pivot + bisector * radius, far);
		EXPECT_NEAR((leftChord - radius) / (leftChord - rightChord), space.x, 1e-4f) << "radius " << radius;
		EXPECT_NEAR(0.5f, space.y, 1e-4f) << "radius " << radius;
		EXPECT_NEAR((farLeftChord - radius) / (farLeftChord - farRightChord), far, 1e-4f) << "radius " << radius;
	}

	// Across each edge line the fraction is 0 and 1, wherever along the edge.
	float far = 0.0f;
	// Radius 33 on the first edge and 25 on the end edge both lie between the road's edges.
	EXPECT_NEAR(0.0f, racetrack.ComputeTrackSpaceInSegment(0, pivot + Vector3(-33.0f, 0.0f, 0.0f), far).y, 1e-4f);
	EXPECT_NEAR(1.0f, racetrack.ComputeTrackSpaceInSegment(0, pivot + endDirection * 25.0f, far).y, 1e-4f);
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(RacetrackTest, MirroredEdgesReportTheProjectionAndClosestSegmentTiesGoLow)
{
	// Here the left points lie at +x and the right at -x while the road runs from z = 10 to z =
	// -10, the opposite sides from the other tracks. The query at the origin must give exactly the
	// one report below.
	Racetrack mirrored;
	mirrored.AddTrackEdge(Vector3(15.0f, 0.0f, 15.0f), Vector3(10.0f, 0.0f, 10.0f), Vector3(0.0f, 0.0f, 10.0f),
		Vector3(-10.0f, 0.0f, 10.0f), Vector3(-15.0f, 0.0f, 15.0f), 0);
	mirrored.AddTrackEdge(Vector3(15.0f, 0.0f, -15.0f), Vector3(10.0f, 0.0f, -10.0f), Vector3(0.0f, 0.0f, -10.0f),
		Vector3(-10.0f, 0.0f, -10.0f), Vector3(-15.0f, 0.0f, -15.0f), 0);
	mirrored.FinalizeTrack();
	ReportRecorder recorder;
	float far = 0.0f;
	mirrored.ComputeTrackSpaceInSegment(0, Vector3(0.0f, 0.0f, 0.0f), far);
	EXPECT_EQ((std::vector<std::string>{ "This edge case was not planned for, this is a crappy Core/Collision API!" }), recorder.Messages());

	recorder.Clear();
	Racetrack racetrack;
	RacetrackTestTracks::BuildStraight(racetrack, 3);
	// z = -10 is on edge 1, which both segments share, so the distances tie.
	EXPECT_EQ(0u, racetrack.FindClosestSegment(Vector3(0.0f, 0.0f, -10.0f))) << "equally far from both: the lower wins";
	EXPECT_EQ(1u, racetrack.FindClosestSegment(Vector3(0.0f, 0.0f, -10.5f)));
	EXPECT_TRUE(recorder.Messages().empty());

	Racetrack empty;
	empty.ComputeTrackSpace(Vector3(), far);
	EXPECT_EQ((std::vector<std::string>{ "Expected to have valid track data." }), recorder.Messages())
		<< "an empty track reports once and touches no edge";
}

TEST(RacetrackTest, LoadingEdgeFilesTable)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const std::string good = directory.GetPath() + "good.json";
	// Six points on every path load; the broken cases below make the racing line shorter to break
	// the size match.
	TestSupport::WriteWholeFile(good, EdgeFile(6, 6));

	ReportRecorder recorder;
	Racetrack racetrack;
	// Loaded with true, the track comes back locked and as a circuit, and its name is the path it
	// came from.
	ASSERT_TRUE(racetrack.LoadTrackData(good, true));
	EXPECT_TRUE(racetrack.IsLocked());
	EXPECT_TRUE(racetrack.IsCircuit());
	EXPECT_EQ(6u, racetrack.GetEdgeCount());
	// Edge 5's left point: x = -10, z = 10 - 20 × 5 = -90.
	EXPECT_EQ(Vector3(-10.0f, 0.0f, -90.0f), racetrack.GetEdgePoint(5, Gridwell::kEdgeLeft));
	EXPECT_EQ(good, racetrack.GetName());
	EXPECT_TRUE(racetrack.LoadTrackData(good, false)) << "the same file again is kept as it is";
	EXPECT_TRUE(racetrack.IsCircuit());
	EXPECT_TRUE(recorder.Messages().empty());

	// Each broken file is loaded into the racetrack that just loaded the good one, so the checks
	// below show that a failed load empties the edges, lock, circuit flag and name. A null message
	// means the generic failure naming the path, expected for a JSON array given in place of an
	// object.
	const struct
	{
		const char* name;
		std::string contents;
		const char* message;
	} broken[] = {
		{ "sizes.json", EdgeFile(6, 5), "Failed to load edge paths, the sizes do not match. This is expected to match." },
		{ "array.json", "[1, 2]", nullptr },
		{ "missing.json", "{ \"left_edge\": [] }",
			"Failed to find array for left_edge, far_left_edge, right_edge, far_right_edge, or racing_line paths." },
		{ "one.json", EdgeFile(1, 1), "Failed to load valid data." },
	};
	for (const auto& entry : broken)
	{
		recorder.Clear();
		const std::string path = directory.GetPath() + entry.name;
		TestSupport::WriteWholeFile(path, entry.contents);
		const std::string expected = (nullptr != entry.message) ? std::string(entry.message) : "Failed to load racetrack data from file: \"" + path + "\".";
		EXPECT_FALSE(racetrack.LoadTrackData(path, true)) << entry.name;
		EXPECT_TRUE(recorder.Saw(expected)) << entry.name;
		EXPECT_EQ(0u, racetrack.GetEdgeCount()) << entry.name;
		EXPECT_FALSE(racetrack.IsLocked()) << entry.name;
		EXPECT_FALSE(racetrack.IsCircuit()) << entry.name;
		EXPECT_EQ("", racetrack.GetName()) << entry.name;
	}

	recorder.Clear();
	const std::string badPoint = directory.GetPath() + "point.json";
	std::string contents = EdgeFile(3, 3);
	// The first left point, 26 characters as written by std::to_string, becomes a two-component
	// array.
	contents.replace(contents.find("[-10.000000, 0, 10.000000]"), 26, "[1, 2]");
	TestSupport::WriteWholeFile(badPoint, contents);
	// The malformed point is reported without failing the load, and it reads back as zero.
	EXPECT_TRUE(racetrack.LoadTrackData(badPoint, false));
	EXPECT_EQ((std::vector<std::string>{ "Expected position to be an array of 3 components." }), recorder.Messages());
	EXPECT_EQ(Vector3(), racetrack.GetEdgePoint(0, Gridwell::kEdgeLeft));
}

TEST(RacetrackTest, VisualizingDrawsFourKeptLinesPerEdgeRaisedOffTheRoad)
{
	Racetrack racetrack;
	RacetrackTestTracks::BuildStraight(racetrack, 3);
	Pyrelith::Visualization visualization;
	visualization.AddLine(Vector3(), Vector3(1.0f, 0.0f, 0.0f), 0xFFFFFFFF);
	visualization.AddKeptLine(Vector3(), Vector3(1.0f, 0.0f, 0.0f), 0xFFFFFFFF);
	racetrack.VisualizeTrack(visualization);
	EXPECT_TRUE(visualization.GetLines().empty()) << "both lists are cleared first";
	// Four kept lines per edge with two vertices each gives 3 × 4 × 2 = 24; every vertex is raised
	// 0.5 above the road.
	ASSERT_EQ(3u * 4u * 2u, visualization.GetKeptLines().size());

	const std::vector<Pyrelith::MeshVertex>& lines = visualization.GetKeptLines();
	auto at = [&lines](size_t vertex) { return Vector3(lines[vertex].x, lines[vertex].y, lines[vertex].z); };
	// Edge 0 across, from right to left, then back to the edge before it (the last one, also end to end).
	EXPECT_EQ(Vector3(10.0f, 0.5f, 10.0f), at(0));
	EXPECT_EQ(Vector3(-10.0f, 0.5f, 10.0f), at(1));
	EXPECT_EQ(Vector3(-10.0f, 0.5f, 10.0f), at(2));
	EXPECT_EQ(Vector3(-10.0f, 0.5f, -30.0f), at(3));
	// Vertices 6 and 7 run the racing line from edge 0 back to edge 2.
	EXPECT_EQ(Vector3(0.0f, 0.5f, 10.0f), at(6)) << "the racing line";
	EXPECT_EQ(Vector3(0.0f, 0.5f, -30.0f), at(7));
	// Vertex 8 starts edge 1's lines, since each edge takes 4 × 2 vertices.
	EXPECT_EQ(lines[0].color, lines[8].color) << "every edge's cross line in one colour";
	EXPECT_NE(lines[0].color, lines[2].color);
}
