// The racing library's racetrack and transponder self-tests. This unit is linked ahead of every other
// self-test unit, so its four tests are the first entries of the registry.

#include "gridwell/core/utilities.h"
#include "gridwell/racetrack.h"
#include "gridwell/transponder.h"

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_unit_test.h"
#include "quorvel/math/qv_vector.h"

#include <cstddef>
#include <exception>
#include <vector>

using Quorvel::Math::Vector2;
using Quorvel::Math::Vector3;

namespace
{
	// A world position and the (across, along) pair that ComputeTrackSpace is expected to give for
	// it on the one-segment track.
	struct TrackSpaceTestData
	{
		Vector3 mWorldPosition;
		Vector2 mExpectedTrackSpace;
	};

	// A track position written straight into a transponder. It holds the segment index expected
	// from the integer part of along, and whether across counts as on track.
	struct TrackPositionTestData
	{
		Vector2 mTrackPosition;
		size_t mExpectedSegmentIndex;
		bool mExpectedOnTrack;
	};

	struct WorldPositionTestData
	{
		Vector3 mWorldPosition;
		bool mFlag; //read by no check.
	};

	// One update step: the world position fed to UpdateTransponder and every transponder value
	// expected afterwards.
	struct TransponderTestData
	{
		Vector3 mWorldPosition;
		Vector2 mExpectedTrackPosition;
		size_t mExpectedSegmentIndex;
		size_t mExpectedLastValidSegmentIndex;
		bool mExpectedOnTrack;
		bool mExpectedValid;
	};

	// Loaded through Racetrack::LoadTrackData. The simple file is expected to load end-to-end with
	// 23 segments, and the circuit file to load as a circuit.
	const char* const kSimpleTrackFile = "data/development/unit_test/simple_track_data.json";
	const char* const kCircuitTrackFile = "data/development/unit_test/qvss_track.json";
	// Logs have always named this line for the misuse below, wherever the call sits in the file.
	const int kUnlockedTrackReportLine = 34;

	// Edge 0 lies at z = 10 and any other index at z = -10. Left and right are at x = -10 and 10,
	// so the road is 20 wide, and the far points are 5 further out in both x and z. Adding indices
	// 0 then 1 gives a single 20 by 20 segment running towards -z.
	void AddSimpleTrackEdge(Gridwell::Racetrack& racetrack, size_t edgeIndex)
	{
		const float z = (0 == edgeIndex) ? 10.0f : -10.0f;
		const float farZ = (0 == edgeIndex) ? 15.0f : -15.0f;
		const Vector3 left(-10.0f, 0.0f, z);
		const Vector3 right(10.0f, 0.0f, z);
		racetrack.AddTrackEdge(Vector3(-15.0f, 0.0f, farZ), left, Gridwell::Core::Midpoint(left, right), right,
			Vector3(15.0f, 0.0f, farZ), 0);
	}
}

// One segment, 20 wide and 20 long, from z = 10 towards z = -10.
void CreateSimpleTrack(Gridwell::Racetrack& racetrack)
{
	// Reports a track that is already locked. The report names kUnlockedTrackReportLine rather
	// than the line of this call. When throwing on errors is enabled, this ends the call before
	// any edge is added.
	Quorvel::Core::Error::TriggerErrorIf(true == racetrack.IsLocked(), __FILE__, kUnlockedTrackReportLine, "Expected an unlocked racetrack to modify.");
	AddSimpleTrackEdge(racetrack, 0);
	AddSimpleTrackEdge(racetrack, 1);
	// Sets the start line from the two edges just added and locks the track against further edges.
	racetrack.FinalizeTrack();
}

// Checks the transponder's getters alone, with no racetrack, by writing its public members
// directly and reading them back.
class SimpleTransponderUnitTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	// The cases expect across values from 0 to 1 inclusive to be on track, and anything outside to
	// be off track. The segment index comes from the integer part of along, so 42.5 gives segment
	// 42.
	SimpleTransponderUnitTest(void) :
		TestCaseInterface("SimpleTransponderUnitTest"),
		mTrackPositionCases({
			{ Vector2(0.0f, 0.5f), 0, true },
			{ Vector2(0.5f, 0.5f), 0, true },
			{ Vector2(1.0f, 0.5f), 0, true },
			{ Vector2(-0.5f, 0.5f), 0, false },
			{ Vector2(1.5f, 0.5f), 0, false },
			{ Vector2(0.0f, 1.5f), 1, true },
			{ Vector2(0.5f, 1.5f), 1, true },
			{ Vector2(1.0f, 1.5f), 1, true },
			{ Vector2(-0.5f, 1.5f), 1, false },
			{ Vector2(1.5f, 1.5f), 1, false },
			{ Vector2(-0.5f, 42.5f), 42, false },
			{ Vector2(0.5f, 37.5f), 37, true },
		}),
		mTrackPositionIndex(0),
		mWorldPositionCases({
			{ Vector3(1.5f, 0.0f, 25.5f), false },
			{ Vector3(10.5f, 0.0f, 50.5f), false },
			{ Vector3(-20.5f, 0.0f, -25.5f), false },
			{ Vector3(1.5f, 0.0f, 50.5f), false },
		}),
		mWorldPositionIndex(0)
	{
	}

	~SimpleTransponderUnitTest(void) {}

protected:
	// A new transponder is expected to be invalid and off track, with last valid segment 0.
	bool OnRunTest(void) override
	{
		Gridwell::Transponder transponder;
		CheckEqual(transponder.IsValid(), false, "Expected transponder to be invalid upon first creation!");
		CheckEqual(transponder.GetLastValidSegmentIndex(), size_t(0), "Expected transponder last valid segment to be first track segment.");
		CheckEqual(transponder.IsOnTrack(), false, "Expected transponder to state the car is offtrack upon first creation!");

		// Set directly so the getter can be checked without a racetrack restarting the
		// transponder.
		transponder.mIsValid = true;
		CheckEqual(transponder.IsValid(), true, "Expected transponder to be valid after setting to be valid!");

		for (; mTrackPositionIndex < mTrackPositionCases.size(); ++mTrackPositionIndex)
		{
			const TrackPositionTestData& testCase = mTrackPositionCases[mTrackPositionIndex];
			transponder.mTrackPosition = testCase.mTrackPosition;
			CheckEqual(transponder.GetTrackPosition().x, testCase.mTrackPosition.x, "Expected transponder to return GetTrackPosition().x that matches.");
			CheckEqual(transponder.GetTrackPosition().y, testCase.mTrackPosition.y, "Expected transponder to return GetTrackPosition().y that matches.");
			CheckEqual(transponder.IsOnTrack(), testCase.mExpectedOnTrack, "Expected transponder IsOnTrack() to return proper value.");
			CheckEqual(transponder.GetSegmentIndex(), testCase.mExpectedSegmentIndex, "Expected transponder GetSegmentIndex() to return proper value.");
		}

		for (; mWorldPositionIndex < mWorldPositionCases.size(); ++mWorldPositionIndex)
		{
			const WorldPositionTestData& testCase = mWorldPositionCases[mWorldPositionIndex];
			transponder.mWorldPosition = testCase.mWorldPosition;
			CheckEqual(transponder.GetWorldPosition().x, testCase.mWorldPosition.x, "Expected transponder to return GetWorldPosition().x that matches.");
			CheckEqual(transponder.GetWorldPosition().y, testCase.mWorldPosition.y, "Expected transponder to return GetWorldPosition().y that matches.");
			CheckEqual(transponder.GetWorldPosition().z, testCase.mWorldPosition.z, "Expected transponder to return GetWorldPosition().z that matches.");
		}

		// Round-trips every index from 0 to 999 inclusive.
		for (size_t index = 0; index <= 999; ++index)
		{
			transponder.SetLastValidSegmentIndex(index);
			CheckEqual(transponder.GetLastValidSegmentIndex(), index, "Expected transponder GetLastValidSegmentIndex() that matches index.");
		}
		return true;
	}

private:
	std::vector<TrackPositionTestData> mTrackPositionCases;
	size_t mTrackPositionIndex;
	std::vector<WorldPositionTestData> mWorldPositionCases;
	size_t mWorldPositionIndex;
};

// Checks segment counting, locking, Clear, loading, and track-space mapping on the simple track.
// For example, (0, 0, 0) gives across (0 + 10) / 20 = 0.5 and along (10 - 0) / 20 = 0.5. The point
// (-15, 0, 0) gives (-15 + 10) / 20 = -0.25, so points left of the road go negative and points
// right of it go above 1.
class SimpleRaceTrackUnitTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	SimpleRaceTrackUnitTest(void) :
		TestCaseInterface("SimpleRaceTrackUnitTest"),
		mTrackSpaceCases({
			{ Vector3(0.0f, 0.0f, 0.0f), Vector2(0.5f, 0.5f) },
			{ Vector3(0.0f, 0.0f, -5.0f), Vector2(0.5f, 0.75f) },
			{ Vector3(0.0f, 0.0f, 5.0f), Vector2(0.5f, 0.25f) },
			{ Vector3(0.0f, 0.0f, -9.0f), Vector2(0.5f, 0.95f) },
			{ Vector3(0.0f, 0.0f, 9.0f), Vector2(0.5f, 0.05f) },
			{ Vector3(-5.0f, 0.0f, 0.0f), Vector2(0.25f, 0.5f) },
			{ Vector3(5.0f, 0.0f, 0.0f), Vector2(0.75f, 0.5f) },
			{ Vector3(-9.0f, 0.0f, 0.0f), Vector2(0.05f, 0.5f) },
			{ Vector3(9.0f, 0.0f, 0.0f), Vector2(0.95f, 0.5f) },
			{ Vector3(-15.0f, 0.0f, 0.0f), Vector2(-0.25f, 0.5f) },
			{ Vector3(15.0f, 0.0f, 0.0f), Vector2(1.25f, 0.5f) },
			{ Vector3(-11.0f, 0.0f, 0.0f), Vector2(-0.05f, 0.5f) },
			{ Vector3(11.0f, 0.0f, 0.0f), Vector2(1.05f, 0.5f) },
			{ Vector3(-20.0f, 0.0f, 0.0f), Vector2(-0.5f, 0.5f) },
			{ Vector3(20.0f, 0.0f, 0.0f), Vector2(1.5f, 0.5f) },
		}),
		mTrackSpaceIndex(0)
	{
	}

	~SimpleRaceTrackUnitTest(void) {}

protected:
	bool OnRunTest(void) override
	{
		Gridwell::Racetrack* racetrack = new Gridwell::Racetrack();
		CheckEqual(racetrack->GetSegmentCount(), size_t(0), "Expected racetrack to have no segments upon creation!");
		CheckEqual(racetrack->IsCircuit(), false, "Expected racetrack to be an end-to-end upon first creation!");
		CheckEqual(racetrack->IsLocked(), false, "Expected racetrack to be unlocked for modifications upon first creation!");

		AddSimpleTrackEdge(*racetrack, 0);
		// An end-to-end track has one segment fewer than it has edges, and none with a single
		// edge.
		CheckEqual(racetrack->GetSegmentCount(), size_t(0), "Expected racetrack to have no segments with single edge added.");
		AddSimpleTrackEdge(*racetrack, 1);
		CheckEqual(racetrack->GetSegmentCount(), size_t(1), "Expected racetrack to have 1 segment after two edges added.");
		racetrack->FinalizeTrack();
		CheckEqual(racetrack->IsLocked(), true, "Expected racetrack to be locked from any modifications after FinalizeTrack().");

		for (; mTrackSpaceIndex < mTrackSpaceCases.size(); ++mTrackSpaceIndex)
		{
			const TrackSpaceTestData& testCase = mTrackSpaceCases[mTrackSpaceIndex];
			float farEdgeSpace = 0.0f;
			// The far-edge coordinate is filled in but no case checks it.
			const Vector2 trackSpace = racetrack->ComputeTrackSpace(testCase.mWorldPosition, farEdgeSpace);
			CheckEqual(trackSpace.x, testCase.mExpectedTrackSpace.x, "Expected computed position to return halfway across track.");
			CheckEqual(trackSpace.y, testCase.mExpectedTrackSpace.y, "Expected computed position to return halfway through the track segment.");
		}

		// Clear is expected to drop the edges and reset both the circuit and the lock flags.
		racetrack->Clear();
		CheckEqual(racetrack->GetSegmentCount(), size_t(0), "Expected racetrack to have no segments after clear.!");
		CheckEqual(racetrack->IsCircuit(), false, "Expected racetrack to be an end-to-end after clear!");
		CheckEqual(racetrack->IsLocked(), false, "Expected racetrack to be unlocked for modifications after clear!");

		// Loading replaces the track from the file and is expected to lock it, as FinalizeTrack
		// does.
		racetrack->LoadTrackData(kSimpleTrackFile, false);
		CheckEqual(racetrack->IsLocked(), true, "Expected racetrack to be locked for modifications after load.");
		CheckEqual(racetrack->IsCircuit(), false, "Expected simple_track_data racetrack to be an end-to-end after load.");
		CheckEqual(racetrack->GetSegmentCount(), size_t(23), "Expected \"simple_track_data\" racetrack to have 23 segments after load.");

		delete racetrack;
		return true;
	}

private:
	std::vector<TrackSpaceTestData> mTrackSpaceCases;
	size_t mTrackSpaceIndex;
};

// Checks that transponder calls on an empty or unfinished track raise errors. It also checks a
// restart on the simple track, worked out by hand.
class RaceTrackAndTransponderTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	RaceTrackAndTransponderTest(void) :
		TestCaseInterface("RaceTrackAndTransponderTest"),
		mTransponderCases(),
		mTransponderIndex(0)
	{
	}

	~RaceTrackAndTransponderTest(void) {}

protected:
	bool OnRunTest(void) override
	{
		// The misuse below must raise errors: with throwing on, each one ends its operation at the report.
		const bool wasThrowing = Quorvel::Core::Error::IsThrowOnErrorEnabled();
		// Enables throwing globally; the previous setting is captured above so it can be put back
		// afterwards.
		Quorvel::Core::Error::EnableThrowOnError();
		try
		{
			RunBody();
		}
		catch (...)
		{
			RestoreThrowing(wasThrowing);
			throw;
		}
		RestoreThrowing(wasThrowing);
		return true;
	}

private:
	// Sets the global switch to the captured state, whichever way it was.
	static void RestoreThrowing(bool wasThrowing)
	{
		if (true == wasThrowing)
		{
			Quorvel::Core::Error::EnableThrowOnError();
		}
		else
		{
			Quorvel::Core::Error::DisableThrowOnError();
		}
	}

	// Each try block expects its call to throw. Reaching the CheckEqual(false, true) inside it
	// records a failure. Only std::exception is caught here, so any other throw passes up to
	// OnRunTest.
	void RunBody(void)
	{
		Gridwell::Racetrack* racetrack = new Gridwell::Racetrack();
		Gridwell::Transponder transponder;

		try
		{
			// The track has no edges and is not locked, so a restart must raise an error.
			racetrack->RestartTransponder(transponder, Vector3(0.0f, 0.0f, 0.0f));
			CheckEqual(false, true, "This code should never get reached, an Expected Failure was not triggered.");
		}
		catch (const std::exception&)
		{
		}

		try
		{
			// There is likewise no segment to place the transponder on, so this must raise an
			// error.
			racetrack->ResetTransponderToLastValid(transponder);
			CheckEqual(false, true, "This code should never get reached, an Expected Failure was not triggered.");
		}
		catch (const std::exception&)
		{
		}

		// Gives the one-segment track from z = 10 to z = -10 used by the rest of this test.
		CreateSimpleTrack(*racetrack);
		try
		{
			// 40 before the start of the only segment, 50 beside its centre line.
			racetrack->RestartTransponder(transponder, Vector3(50.0f, 0.0f, 50.0f));
			// Reached only if the far-off restart did not raise an error.
			CheckEqual(false, true, "This code should never get reached, an Expected Failure was not triggered.");
		}
		catch (const std::exception&)
		{
		}

		// The failed restarts are expected to leave the transponder invalid.
		CheckEqual(transponder.IsValid(), false, "Expected transponder to be invalid until restarted.");

		// The point (5, 0, 5) traces to across (5 + 10) / 20 = 0.75 and along (10 - 5) / 20 =
		// 0.25, in segment 0.
		racetrack->RestartTransponder(transponder, Vector3(5.0f, 0.0f, 5.0f));
		CheckEqual(transponder.GetWorldPosition().x, 5.0f, "Expected transponder GetWorldPosition().x to return correct value.");
		CheckEqual(transponder.GetWorldPosition().y, 0.0f, "Expected transponder GetWorldPosition().y to return correct value.");
		CheckEqual(transponder.GetWorldPosition().z, 5.0f, "Expected transponder GetWorldPosition().z to return correct value.");
		CheckEqual(transponder.GetTrackPosition().x, 0.75f, "Expected transponder GetTrackPosition().x to return correct value.");
		CheckEqual(transponder.GetTrackPosition().y, 0.25f, "Expected transponder GetTrackPosition().y to return correct value.");
		CheckEqual(transponder.IsValid(), true, "Expected transponder IsValid() to return true.");
		CheckEqual(transponder.GetLastValidSegmentIndex(), size_t(0), "Expected transponder LastValidSegmentIndex() to return correct value.");

		// Each step feeds a new position and checks every transponder value against the case.
		for (; mTransponderIndex < mTransponderCases.size(); ++mTransponderIndex)
		{
			const TransponderTestData& testCase = mTransponderCases[mTransponderIndex];
			racetrack->UpdateTransponder(transponder, testCase.mWorldPosition);
			CheckEqual(transponder.GetWorldPosition().x, testCase.mWorldPosition.x, "Expected transponder GetWorldPosition().x to return correct value.");
			CheckEqual(transponder.GetWorldPosition().y, testCase.mWorldPosition.y, "Expected transponder GetWorldPosition().y to return correct value.");
			CheckEqual(transponder.GetWorldPosition().z, testCase.mWorldPosition.z, "Expected transponder GetWorldPosition().z to return correct value.");
			CheckEqual(transponder.GetTrackPosition().x, testCase.mExpectedTrackPosition.x, "Expected transponder GetTrackPosition().x to return correct value.");
			CheckEqual(transponder.GetTrackPosition().y, testCase.mExpectedTrackPosition.y, "Expected transponder GetTrackPosition().y to return correct value.");
			CheckEqual(transponder.IsValid(), testCase.mExpectedValid, "Expected transponder IsValid() to return correct value.");
			CheckEqual(transponder.GetSegmentIndex(), testCase.mExpectedSegmentIndex, "Expected transponder GetSegmentIndex() to return correct value.");
			CheckEqual(transponder.GetLastValidSegmentIndex(), testCase.mExpectedLastValidSegmentIndex, "Expected transponder GetLastValidSegmentIndex() to return correct value.");
		}

		delete racetrack;
	}

	std::vector<TransponderTestData> mTransponderCases;
	size_t mTransponderIndex;
};

// Checks on the loaded circuit that a move away from the road turns the transponder off track and
// invalid. The first update is expected to stay on track and valid.
class TransponderOfftrackTest : public Quorvel::Core::UnitTest::TestCaseInterface
{
public:
	TransponderOfftrackTest(void) :
		TestCaseInterface("TransponderOfftrackTest"),
		mTransponderCases({
			{ Vector3(32.117f, 0.507f, -23.647f), Vector2(), 0, 0, true, true },
			{ Vector3(32.521f, 0.354f, -5.791f), Vector2(), 0, 0, false, false },
		}),
		mTransponderIndex(0)
	{
	}

	~TransponderOfftrackTest(void) {}

protected:
	bool OnRunTest(void) override
	{
		Gridwell::Racetrack* racetrack = new Gridwell::Racetrack();
		Gridwell::Transponder transponder;
		// Requested as a circuit; whether it worked is checked through IsValid below.
		racetrack->LoadTrackData(kCircuitTrackFile, true);

		// Without its circuit there is no road to place the transponder on; the failed load was reported.
		if (false == racetrack->IsValid())
		{
			// Records the failure through FailIf and ends the test early. Returning true leaves
			// the verdict to the recorded failure.
			FailIf(true, "Expected \"%s\" to load as a circuit.", kCircuitTrackFile);
			delete racetrack;
			return true;
		}

		// A point expected to lie on the road, so the restart is expected to make the transponder
		// valid and on track.
		racetrack->RestartTransponder(transponder, Vector3(31.674f, 0.507f, -43.132f));
		CheckEqual(transponder.IsValid(), true, "Expected transponder IsValid() to return true.");
		CheckEqual(transponder.IsOnTrack(), true, "Expected transponder IsOnTrack() to return true.");

		for (; mTransponderIndex < mTransponderCases.size(); ++mTransponderIndex)
		{
			const TransponderTestData& testCase = mTransponderCases[mTransponderIndex];
			racetrack->UpdateTransponder(transponder, testCase.mWorldPosition);
			CheckEqual(transponder.GetWorldPosition().x, testCase.mWorldPosition.x, "Expected transponder GetWorldPosition().x to return correct value.");
			CheckEqual(transponder.GetWorldPosition().y, testCase.mWorldPosition.y, "Expected transponder GetWorldPosition().y to return correct value.");
			CheckEqual(transponder.GetWorldPosition().z, testCase.mWorldPosition.z, "Expected transponder GetWorldPosition().z to return correct value.");
			// The expected track positions are zero and no case compares them; only validity and
			// on-track state are checked.
			CheckEqual(transponder.IsValid(), testCase.mExpectedValid, "Expected transponder IsValid() to return correct value.");
			CheckEqual(transponder.IsOnTrack(), testCase.mExpectedOnTrack, "Expected transponder IsOnTrack() to return correct value.");
		}

		delete racetrack;
		return true;
	}

private:
	std::vector<TransponderTestData> mTransponderCases;
	size_t mTransponderIndex;
};

namespace
{
	// File-scope instances, constructed during static initialization in this order.
	SimpleTransponderUnitTest theSimpleTransponderUnitTest;
	SimpleRaceTrackUnitTest theSimpleRaceTrackUnitTest;
	RaceTrackAndTransponderTest theRaceTrackAndTransponderTest;
	TransponderOfftrackTest theTransponderOfftrackTest;
}
