/*
 * Tests how Racetrack drives a Transponder. RestartTransponder places it at a world position.
 * UpdateTransponder moves it and returns true when the move crosses the start line.
 * ResetTransponderToLastValid returns a placement on the last valid segment. The track position
 * holds the across-road fraction in x (0 at the left edge, 1 at the right) and, in y, the segment
 * index plus the fraction along that segment. The test tracks come from RacetrackTestTracks; the
 * straight ones run along -Z from z = 10, 20 per segment and 20 wide.
 */
#include "gridwell/racetrack.h"
#include "gridwell/transponder.h"
#include "racetrack_test_tracks.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <cmath>

using Gridwell::Racetrack;
using Gridwell::Transponder;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector2;
using Quorvel::Math::Vector3;

// With segment 0 spanning z 10 to -10, z = -15 is 5 into segment 1, giving y = 1.25. Falling back
// to segment 0 is accepted as a position, but the last valid segment stays 1.
TEST(TransponderTest, FollowsAnEndToEndTrackAndNeverStepsBack)
{
	Racetrack racetrack;
	RacetrackTestTracks::BuildStraight(racetrack, 4);
	ReportRecorder recorder;
	Transponder transponder;
	racetrack.RestartTransponder(transponder, Vector3(0.0f, 0.0f, 0.0f));
	ASSERT_TRUE(transponder.IsValid());
	EXPECT_EQ(0u, transponder.GetLastValidSegmentIndex());

	const struct
	{
		Vector3 position;
		bool valid;
		float along;
		size_t lastValid;
	} steps[] = {
		{ Vector3(0.0f, 0.0f, -15.0f), true, 1.25f, 1 }, // offset 1
		{ Vector3(2.0f, 0.0f, -5.0f), true, 0.75f, 1 }, // offset -1: accepted, the last valid segment stays
		{ Vector3(0.0f, 0.0f, -45.0f), true, 2.75f, 2 }, // two ahead
		{ Vector3(0.0f, 0.0f, -55.0f), false, 8.0f, 2 }, // 5 past the road's end: segment 2 scores best, at 1 + 5
	};
	for (const auto& step : steps)
	{
		EXPECT_FALSE(racetrack.UpdateTransponder(transponder, step.position));
		EXPECT_EQ(step.position, transponder.GetWorldPosition());
		EXPECT_EQ(step.valid, transponder.IsValid()) << step.position.z;
		EXPECT_NEAR(step.along, transponder.GetTrackPosition().y, 1e-5f) << step.position.z;
		EXPECT_EQ(step.lastValid, transponder.GetLastValidSegmentIndex()) << step.position.z;
	}
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(TransponderTest, OffTheRoadTurnsInvalidAndResetPutsTheCarBack)
{
	Racetrack racetrack;
	RacetrackTestTracks::BuildStraight(racetrack, 4);
	Transponder transponder;
	// z = -25 lies in segment 1, 10 to 30 units from the start.
	racetrack.RestartTransponder(transponder, Vector3(0.0f, 0.0f, -25.0f));
	ASSERT_EQ(1u, transponder.GetLastValidSegmentIndex());

	// 6 beyond the left edge of segment 1, still inside its far boundary.
	racetrack.UpdateTransponder(transponder, Vector3(-16.0f, 0.0f, -30.0f));
	EXPECT_FALSE(transponder.IsValid());
	EXPECT_FALSE(transponder.IsOnTrack());
	// x = -16 is 6 past the left edge at -10, and -6 / 20 gives -0.3.
	EXPECT_NEAR(-0.3f, transponder.GetTrackPosition().x, 1e-5f);
	EXPECT_NEAR(2.0f, transponder.GetTrackPosition().y, 1e-5f) << "segment 1 ends where segment 2 starts: 1 + 1.0 wins";
	EXPECT_EQ(1u, transponder.GetLastValidSegmentIndex());

	// The placement is built from the last valid segment, not from the off-road position. It
	// restores validity and moves the track position to that segment's middle, (0.5, 1.5).
	const Matrix4 placement = racetrack.ResetTransponderToLastValid(transponder);
	EXPECT_EQ(Vector3(0.0f, 1.0f, -20.0f), placement.GetPosition()) << "1 above the middle of segment 1";
	EXPECT_EQ(Vector3(0.0f, 0.0f, 1.0f), placement.GetBasis(2)) << "Z points back along the road";
	EXPECT_EQ(Vector3(1.0f, 0.0f, 0.0f), placement.GetBasis(0)) << "X is the road's right";
	EXPECT_TRUE(transponder.IsValid());
	EXPECT_EQ(Vector2(0.5f, 1.5f), transponder.GetTrackPosition());
	EXPECT_EQ(Vector3(0.0f, 0.0f, -25.0f), transponder.GetWorldPosition()) << "the last valid position";
}

// Crossing needs a move that starts in front of the line (z above 10) and ends on or past it,
// within the road's width. Moves that start on the line, run backwards or stay past it do not
// count.
TEST(TransponderTest, StartLineCrossingsTable)
{
	Racetrack racetrack;
	RacetrackTestTracks::BuildStraight(racetrack, 3);
	// Start point (0, 0, 10), direction (0, 0, -1), width 20.
	const struct
	{
		Vector3 from;
		Vector3 to;
		bool crossed;
	} cases[] = {
		{ Vector3(0.0f, 0.0f, 11.0f), Vector3(0.0f, 0.0f, 9.0f), true },
		{ Vector3(0.0f, 0.0f, 11.0f), Vector3(0.0f, 0.0f, 10.0f), true }, // landing on the line counts
		{ Vector3(40.0f, 0.0f, 11.0f), Vector3(40.0f, 0.0f, 9.0f), false }, // two widths to the side
		{ Vector3(0.0f, 0.0f, 9.0f), Vector3(0.0f, 0.0f, 11.0f), false }, // backwards
		{ Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 0.0f, 9.0f), false }, // from on the line
		{ Vector3(0.0f, 0.0f, 8.0f), Vector3(0.0f, 0.0f, 7.0f), false },
	};
	for (const auto& entry : cases)
	{
		// Each case uses a fresh transponder, which is not valid, so crossing is judged from the
		// previous world position alone.
		Transponder transponder;
		transponder.mWorldPosition = entry.from;
		EXPECT_EQ(entry.crossed, racetrack.UpdateTransponder(transponder, entry.to)) << entry.from.x << ", " << entry.from.z;
	}
}

TEST(TransponderTest, LapsOfACircuitCountOnceEachAndWrapTheSegment)
{
	Racetrack racetrack;
	RacetrackTestTracks::BuildRectangleCircuit(racetrack, 30.0f, -60.0f, -20.0f, 4.0f);
	ASSERT_EQ(20u, racetrack.GetSegmentCount());
	ReportRecorder recorder;

	// Around the centre line in steps of 0.5 units, starting just behind the start point (edge 0).
	std::vector<Vector3> loop;
	// The legs are 31, 60, 40 and 60 long, giving 62, 120, 80 and 120 points of 0.5. Each corner
	// is emitted as the first point of the next leg. The 9-unit closing leg adds 18 points, 400 in
	// all.
	const Vector3 corners[4] = { Vector3(30.0f, 0.0f, -20.0f), Vector3(-30.0f, 0.0f, -20.0f), Vector3(-30.0f, 0.0f, -60.0f),
		Vector3(30.0f, 0.0f, -60.0f) };
	Vector3 at(30.0f, 0.0f, -51.0f);
	for (const Vector3& corner : corners)
	{
		const Vector3 leg = corner - at;
		const int count = static_cast<int>(leg.Magnitude() / 0.5f);
		for (int step = 0; step < count; ++step)
		{
			loop.push_back(at + leg * (static_cast<float>(step) / count));
		}
		at = corner;
	}
	const Vector3 closing = Vector3(30.0f, 0.0f, -51.0f) - at;
	for (int step = 0; step < 18; ++step)
	{
		loop.push_back(at + closing * (step / 18.0f));
	}

	Transponder transponder;
	racetrack.RestartTransponder(transponder, loop[0]);
	EXPECT_EQ(19u, transponder.GetLastValidSegmentIndex()) << "behind edge 0 is the closing segment";
	int laps = 0;
	size_t wraps = 0;
	for (int lap = 0; lap < 3; ++lap)
	{
		// The first lap skips index 0, already used by RestartTransponder, so each lap crosses the
		// start line exactly once.
		for (size_t index = (0 == lap) ? 1 : 0; index < loop.size(); ++index)
		{
			const size_t before = transponder.GetLastValidSegmentIndex();
			laps += (true == racetrack.UpdateTransponder(transponder, loop[index])) ? 1 : 0;
			ASSERT_TRUE(transponder.IsValid()) << "lap " << lap << " point " << index;
			ASSERT_TRUE(transponder.IsOnTrack());
			// Counts each step where the last valid segment goes from the closing segment 19 to
			// segment 0.
			wraps += (19 == before && 0 == transponder.GetLastValidSegmentIndex()) ? 1 : 0;
		}
	}
	EXPECT_EQ(3, laps);
	EXPECT_EQ(3u, wraps) << "offset 1 from segment 19 is segment 0";
	EXPECT_TRUE(recorder.Messages().empty());

	// Off the outside of the first bend: nothing examined holds it.
	racetrack.RestartTransponder(transponder, Vector3(31.0f, 0.0f, -25.0f));
	racetrack.UpdateTransponder(transponder, Vector3(32.0f, 0.0f, -12.0f));
	EXPECT_FALSE(transponder.IsValid());
	EXPECT_FALSE(transponder.IsOnTrack());
	EXPECT_TRUE(recorder.Messages().empty());
}

TEST(TransponderTest, AFreshTransponderAndItsAccessors)
{
	Transponder transponder;
	EXPECT_FALSE(transponder.IsValid());
	EXPECT_FALSE(transponder.IsOnTrack());
	EXPECT_TRUE(transponder.IsInsideFarEdges());
	// A fresh transponder has track position (-1, -1), which is off the track and not valid.
	EXPECT_EQ(Vector2(-1.0f, -1.0f), transponder.GetTrackPosition());
	EXPECT_EQ(0u, transponder.GetSegmentIndex()) << "a position before the road counts as segment 0";
	// The fields are public, so the accessors can be tested directly. x = 1.0, the right edge,
	// still counts as on the track; y = 42.5 truncates to segment 42.
	transponder.mTrackPosition = Vector2(1.0f, 42.5f);
	EXPECT_TRUE(transponder.IsOnTrack());
	EXPECT_EQ(42u, transponder.GetSegmentIndex());
	// Any value above 1 in this field puts the transponder outside the far edges.
	transponder.mFarEdgeSpace = 1.01f;
	EXPECT_FALSE(transponder.IsInsideFarEdges());
}
