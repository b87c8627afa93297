// Every built-in track: it loads through the game's loader without a report, its committed winning run
// (tools/content/tracks/runs/<stem>.rec) replays through the race's fixed step to a finish within the gold time,
// and holding the throttle alone wins no gold except on the few tracks made for exactly that. A change to the
// driving model, the physics, a hazard or a track that breaks a run fails here.

#include "tracks/track_race.h"

#include "game/track_manager.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
	// The tracks where a straight, clean blast is the whole idea.
	const std::set<std::string> kThrottleOnlyGold = { "easy_does_it" };

	struct TrackTimes
	{
		std::string mStem;
		uint32_t mGold;
		uint32_t mBronze;
	};

	// The game's own table, read once with a profile directory of the test's own.
	TrackTimes TimesOf(int trackNumber)
	{
		static bool theIsCreated = false;
		if (false == theIsCreated)
		{
			theIsCreated = true;
			TestSupport::ScopedTemporaryDirectory home;
			TestSupport::ScopedEnvironment config("XDG_CONFIG_HOME", home.GetPath().c_str());
			TrackManager::CreateTracks();
		}
		const TrackManager::TrackInfo& info = TrackManager::GetTrackInfo(trackNumber);
		return TrackTimes{ TrackManager::GetTrackStem(trackNumber), info.goldTime, info.bronzeTime };
	}

	// Long enough for any run that could still win bronze.
	int StepBudget(const TrackTimes& times)
	{
		return static_cast<int>(times.mBronze / 10) + 300;
	}

	class TrackReplayTest : public ::testing::TestWithParam<int>
	{
	};

	std::string NameOf(const ::testing::TestParamInfo<int>& info)
	{
		return std::to_string(info.param) + "_" + TimesOf(info.param).mStem;
	}
}

TEST_P(TrackReplayTest, LoadsWithoutReportAndItsRunWinsGold)
{
	const TrackTimes times = TimesOf(GetParam());
	TrackRace::TrackRun run;
	{
		ReportRecorder reports;
		ASSERT_TRUE(run.Load(TrackRace::TrackFilePath(times.mStem))) << times.mStem;
		EXPECT_TRUE(reports.Messages().empty()) << times.mStem << ": " << reports.Messages().front();
	}
	EXPECT_GT(run.Racetrack().GetTrackPieces().size(), 2u);

	ASSERT_TRUE(run.UseRecording(TrackRace::RunFilePath(times.mStem))) << times.mStem;
	run.Restart();
	const TrackRace::Outcome outcome = run.RunFor(StepBudget(times));
	ASSERT_EQ(TrackRace::Outcome::Finished, outcome) << times.mStem << " after " << run.GetSteps() << " steps";
	EXPECT_LE(run.GetFinishTime(), times.mGold) << times.mStem;
	EXPECT_GT(run.GetFinishTime(), 0u);
}

TEST_P(TrackReplayTest, HoldingTheThrottleAloneWinsNoGoldUnlessMadeForIt)
{
	const TrackTimes times = TimesOf(GetParam());
	TrackRace::TrackRun run(TrackRace::TrackFilePath(times.mStem));
	ASSERT_TRUE(run.IsLoaded());
	run.Restart();
	while (TrackRace::Outcome::Racing == run.GetOutcome() && run.GetSteps() < StepBudget(times))
	{
		run.Programmatic()->SetThrottle(1.0f);
		run.Step();
	}
	const bool isGold = (TrackRace::Outcome::Finished == run.GetOutcome() && run.GetFinishTime() <= times.mGold);
	EXPECT_EQ(1 == kThrottleOnlyGold.count(times.mStem), isGold) << times.mStem << ": " << run.GetFinishTime() << " ms";
}

INSTANTIATE_TEST_SUITE_P(BuiltInTracks, TrackReplayTest, ::testing::Range(1, 63), NameOf);
