/*
 * Checks RacetrackGrid's start places. Built from a finished circuit, its transform has the road's
 * right as x and points backwards along the start as z. Places alternate across the columns, each
 * one row further back. Built from a plain transform, the grid uses that transform as given. An
 * end-to-end track, a two-edge circuit and zero columns are reported, yet a grid is still
 * produced.
 */
#include "gridwell/racetrack.h"
#include "gridwell/racetrack_grid.h"
#include "racetrack_test_tracks.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

using Gridwell::Racetrack;
using Gridwell::RacetrackGrid;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	// A circuit whose last edge's centre is (0, 0, 10) and first edge's centre (0, 0, 0): the start runs towards -z.
	void BuildCircuit(Racetrack& racetrack, int edges)
	{
		// Edges 0 to edges - 2 step 10 towards -z from the origin and the last edge sits at z =
		// 10, so the closing segment runs from z = 10 into edge 0.
		for (int edge = 0; edge < edges - 1; ++edge)
		{
			RacetrackTestTracks::AddEdge(racetrack, Vector3(0.0f, 0.0f, -10.0f * edge), Vector3(-1.0f, 0.0f, 0.0f), 5.0f, 2.0f);
		}
		RacetrackTestTracks::AddEdge(racetrack, Vector3(0.0f, 0.0f, 10.0f), Vector3(-1.0f, 0.0f, 0.0f), 5.0f, 2.0f);
		racetrack.MakeCircuit();
		racetrack.FinalizeTrack();
	}
}

TEST(RacetrackGridTest, PlacesAlternateColumnsEachOneRowFurtherBack)
{
	Racetrack racetrack;
	BuildCircuit(racetrack, 6);
	ReportRecorder recorder;
	// Place i sits in column i % 2 at x = -2 or 2 and i × 6 behind the last edge's centre. Place
	// 3, for example, is at (2, 0, 10 + 18).
	const RacetrackGrid grid(racetrack, 2, 4.0f, 6.0f);
	EXPECT_EQ(Vector3(1.0f, 0.0f, 0.0f), grid.GetGridTransform().GetBasis(0)) << "the road's right";
	EXPECT_EQ(Vector3(0.0f, 1.0f, 0.0f), grid.GetGridTransform().GetBasis(1));
	EXPECT_EQ(Vector3(0.0f, 0.0f, 1.0f), grid.GetGridTransform().GetBasis(2)) << "backwards: the start runs towards -z";

	const Vector3 places[] = { Vector3(-2.0f, 0.0f, 10.0f), Vector3(2.0f, 0.0f, 16.0f), Vector3(-2.0f, 0.0f, 22.0f),
		Vector3(2.0f, 0.0f, 28.0f), Vector3(-2.0f, 0.0f, 34.0f) };
	for (size_t index = 0; index < 5; ++index)
	{
		const Matrix4 place = grid.GetGridPosition(index);
		EXPECT_EQ(places[index], place.GetPosition()) << "place " << index;
		EXPECT_EQ(grid.GetGridTransform().GetBasis(2), place.GetBasis(2)) << "the rotation stays";
	}

	// Three columns 3 apart are centred on the road at x = -3, 0 and 3, each place 5 further back;
	// place 3 wraps to the first column at z = 10 + 15.
	const RacetrackGrid threeWide(racetrack, 3, 3.0f, 5.0f);
	EXPECT_EQ(Vector3(-3.0f, 0.0f, 10.0f), threeWide.GetGridPosition(0).GetPosition()) << "three columns centred on the road";
	EXPECT_EQ(Vector3(0.0f, 0.0f, 15.0f), threeWide.GetGridPosition(1).GetPosition());
	EXPECT_EQ(Vector3(3.0f, 0.0f, 20.0f), threeWide.GetGridPosition(2).GetPosition());
	EXPECT_EQ(Vector3(-3.0f, 0.0f, 25.0f), threeWide.GetGridPosition(3).GetPosition());
	EXPECT_TRUE(recorder.Messages().empty());

	// With one column, place 2 lies 2 × 3 behind (5, 1, 0) along the transform's z.
	const RacetrackGrid fromTransform(Matrix4::CreateTranslation(5.0f, 1.0f, 0.0f), 1, 2.0f, 3.0f);
	EXPECT_EQ(Vector3(5.0f, 1.0f, 6.0f), fromTransform.GetGridPosition(2).GetPosition()) << "one column: straight back";
}

TEST(RacetrackGridTest, TracksItCannotUseAreReported)
{
	ReportRecorder recorder;
	Racetrack straight;
	RacetrackTestTracks::BuildStraight(straight, 4);
	const RacetrackGrid fromStraight(straight, 2, 4.0f, 6.0f);
	EXPECT_EQ(Matrix4::Identity, fromStraight.GetGridTransform()) << "end to end: places around the world origin";
	EXPECT_EQ((std::vector<std::string>{ "Error: Not Yet Implemented." }), recorder.Messages());

	recorder.Clear();
	Racetrack twoEdges;
	BuildCircuit(twoEdges, 2);
	// Cleared again after building, because MakeCircuit on so few edges makes its own report.
	recorder.Clear();
	const RacetrackGrid fromTwo(twoEdges, 2, 4.0f, 6.0f);
	EXPECT_EQ((std::vector<std::string>{ "Error: There are not enough edges on the racetrack." }), recorder.Messages());
	EXPECT_EQ(Vector3(-2.0f, 0.0f, 10.0f), fromTwo.GetGridTransform().GetPosition()) << "a circuit still gets its grid";

	recorder.Clear();
	// Zero columns is reported and laid out as one column, so place 2 lies 2 × 3 back along z.
	const RacetrackGrid noColumns(Matrix4::Identity, 0, 2.0f, 3.0f);
	EXPECT_EQ(Vector3(0.0f, 0.0f, 6.0f), noColumns.GetGridPosition(2).GetPosition()) << "laid out as one column";
	EXPECT_EQ((std::vector<std::string>{ "Error: A starting grid needs at least one column." }), recorder.Messages());
}
