// The run search, raced in the race scene itself so that a run it keeps replays there to the very step. Not part
// of the test run (the tests are disabled); to search track n:
//     build/bin/test_tracks --gtest_also_run_disabled_tests --gtest_filter='*TrackRunSearch*/n'
// under a display, from the repository root (tools/content/tracks/search_all.sh runs several at once).
//
// The autopilot (track_autopilot.h) drives along the line of the track's description over a grid of steering,
// look-ahead and cornering settings, and, where hazards keep their own time, after waits on the start; the fastest
// finishes are replayed from their recordings in a newly opened race, and the fastest replayed run is written to
// tools/content/tracks/runs/<stem>.rec when it wins gold or beats the run kept there.

#include "tracks/track_autopilot.h"
#include "tracks/track_race.h"

#include "scenes/gameplay_scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
	struct Candidate
	{
		uint32_t mTime = 0;
		TrackAutopilot::Pilot mPilot = {};
		std::vector<Gridwell::Controllers::RecordedKeyFrame> mKeyFrames;
	};

	// A controller that replays raw key frames one per step, for the recorder to copy.
	class RawKeyFrame : public Gridwell::RacecarControllerInterface
	{
	public:
		explicit RawKeyFrame(const Gridwell::Controllers::RecordedKeyFrame& frame)
		{
			mButtons = frame.mButtons;
			mSteering = frame.mSteering;
			mAnalogChannels[0] = frame.mThrottle;
			mAnalogChannels[1] = frame.mBrake;
			mAnalogChannels[2] = frame.mChannel2;
			mAnalogChannels[3] = frame.mChannel3;
		}

	protected:
		void OnUpdate(void) override {}
	};

	class TrackRunSearch : public GameplaySceneTest, public ::testing::WithParamInterface<int>
	{
	protected:
		void Reopen(void)
		{
			if (true == mIsOpen)
			{
				mScene->OnClose();
				mIsOpen = false;
			}
			// Hazards draw random numbers (debris, explosions): every race starts from the replay test's seed.
			Quorvel::Math::SetRandomSeed(TrackRace::kRunSeed);
			OpenRace(GetParam());
		}

		// One autopilot run from a newly opened race; its time, 0 when it does not finish.
		Candidate Race(const std::vector<TrackAutopilot::LinePoint>& line, const TrackAutopilot::Pilot& pilot, int budget)
		{
			Reopen();
			Candidate candidate;
			candidate.mPilot = pilot;
			TrackAutopilot::Autopilot autopilot(line, pilot);
			Gridwell::Controllers::RecordedController recorder;
			uint32_t lastRaceTime = 0;
			for (int step = 0; step < budget + pilot.mStartDelay && false == Car().IsFinished(); ++step)
			{
				// A run the race restarted (a fall, a wreck) is lost.
				if (Car().GetRaceTime().GetMilliseconds() < lastRaceTime)
				{
					break;
				}
				lastRaceTime = Car().GetRaceTime().GetMilliseconds();
				if (step < pilot.mStartDelay)
				{
					mController->SetSteering(0.0f);
					mController->SetThrottle(0.0f);
					mController->SetBrake(0.0f);
				}
				else
				{
					autopilot.Drive(PhysicsCar(), *mController);
				}
				recorder.RecordFrame(*mController);
				mScene->OnSimulate();
				if (nullptr != getenv("TRACK_SEARCH_TRACE") && 0 == step % 25)
				{
					const Quorvel::Math::Vector3 position = PhysicsCar().GetPosition();
					const Quorvel::Math::Vector3 velocity = PhysicsCar().GetVelocity();
					printf("TRACE %d (%.1f, %.1f, %.1f) speed %.1f steer %.2f throttle %.2f brake %.2f\n", step, position.x, position.y,
						position.z, velocity.Magnitude(), mController->GetSteering(), mController->GetThrottle(), mController->GetBrake());
				}
			}
			candidate.mTime = (true == Car().IsFinished()) ? mScene->GetFinishedRunTime() : 0;
			if (nullptr != getenv("TRACK_SEARCH_VERBOSE"))
			{
				const Quorvel::Math::Vector3 position = PhysicsCar().GetPosition();
				printf("RUN time %u at (%.1f, %.1f, %.1f), race time %u, shells %d\n", candidate.mTime, position.x, position.y,
					position.z, Car().GetRaceTime().GetMilliseconds(), static_cast<int>(Car().GetShellCount()));
			}
			candidate.mKeyFrames = recorder.GetRecordedKeyFrames();
			return candidate;
		}

		// The recording replayed in the player's place in a newly opened race; 0 when it does not finish.
		uint32_t Replay(const std::string& path, int budget)
		{
			Reopen();
			std::unique_ptr<Gridwell::RacecarControllerInterface> recording(new Gridwell::Controllers::RecordedController());
			if (false == static_cast<Gridwell::Controllers::RecordedController*>(recording.get())->LoadRecording(path))
			{
				return 0;
			}
			PhysicsCar().SwapController(recording);
			mController = nullptr;
			StepUntilFinished(budget);
			return (true == Car().IsFinished()) ? mScene->GetFinishedRunTime() : 0;
		}
	};

	bool SaveKeyFrames(const std::vector<Gridwell::Controllers::RecordedKeyFrame>& keyFrames, const std::string& path)
	{
		Gridwell::Controllers::RecordedController recorder;
		for (const Gridwell::Controllers::RecordedKeyFrame& keyFrame : keyFrames)
		{
			recorder.RecordFrame(RawKeyFrame(keyFrame));
		}
		return recorder.SaveRecording(path);
	}

	std::string NameOf(const ::testing::TestParamInfo<int>& info)
	{
		return std::to_string(info.param);
	}
}

TEST_P(TrackRunSearch, DISABLED_FindsAndKeepsAWinningRun)
{
	const TrackManager::TrackInfo info = TrackManager::GetTrackInfo(GetParam());
	const std::string stem = TrackManager::GetTrackStem(GetParam());
	const std::string description = TestSupport::SourceDirectory() + "/tools/content/tracks/" + stem + ".json";
	const std::vector<TrackAutopilot::LinePoint> line = TrackAutopilot::ReadLine(description);
	ASSERT_FALSE(line.empty()) << description;
	const int budget = static_cast<int>(info.bronzeTime / 10) + 300;

	Reopen();
	mController->SetThrottle(1.0f);
	StepUntilFinished(budget);
	const uint32_t throttleOnly = (true == Car().IsFinished()) ? mScene->GetFinishedRunTime() : 0;

	std::vector<Candidate> candidates;
	const std::vector<int> delays = TrackAutopilot::HasTimedHazards(description) ? std::vector<int>{ 0, 60, 130, 210, 290 } : std::vector<int>{ 0 };
	const bool hasLimits = std::any_of(line.begin(), line.end(), [](const TrackAutopilot::LinePoint& point) { return point.mLimit > 0.0f; });
	const std::vector<float> limitScales = hasLimits ? std::vector<float>{ 0.85f, 1.0f, 1.2f } : std::vector<float>{ 1.0f };
	for (int delay : delays)
	{
		if (std::any_of(candidates.begin(), candidates.end(), [&info](const Candidate& c) { return c.mTime <= info.goldTime; }))
		{
			break;
		}
		for (float gain : { 2.5f, 5.0f })
		{
			for (float lookBase : { 3.0f, 6.0f })
			{
				for (float lookPerSpeed : { 0.1f, 0.25f })
				{
					for (float lateral : { 10.0f, 14.0f, 20.0f, 36.0f })
					{
						for (float limitScale : limitScales)
						{
							for (float slide : { 0.4f, 100.0f })
							{
								Candidate candidate = Race(line,
									TrackAutopilot::Pilot{ gain, lookBase, lookPerSpeed, lateral, limitScale, slide, delay }, budget);
								if (0 != candidate.mTime)
								{
									candidates.push_back(std::move(candidate));
								}
							}
						}
					}
				}
			}
		}
	}
	std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.mTime < b.mTime; });

	const std::string kept = TrackRace::RunFilePath(stem);
	const uint32_t keptTime = TestSupport::FileExists(kept) ? Replay(kept, budget + 300) : 0;
	const std::string candidateFile = kept + ".candidate";
	uint32_t best = 0;
	for (size_t index = 0; index < candidates.size() && index < 8 && (0 == best || best > info.goldTime); ++index)
	{
		ASSERT_TRUE(SaveKeyFrames(candidates[index].mKeyFrames, candidateFile));
		const uint32_t replayed = Replay(candidateFile, budget + 300);
		if (0 != replayed && (0 == best || replayed < best) && (0 == keptTime || replayed < keptTime))
		{
			best = replayed;
			ASSERT_EQ(0, rename(candidateFile.c_str(), kept.c_str()));
		}
	}
	remove(candidateFile.c_str());
	const uint32_t result = (0 != best) ? best : keptTime;
	printf("RESULT %-24s best %6u  gold %6u silver %6u bronze %6u  throttle-only %6u  %s%s\n", stem.c_str(), result, info.goldTime,
		info.silverTime, info.bronzeTime, throttleOnly, (0 != result && result <= info.goldTime) ? "GOLD" : "----",
		(0 != best) ? "  (new run kept)" : "");
	EXPECT_NE(0u, result);
}

INSTANTIATE_TEST_SUITE_P(BuiltInTracks, TrackRunSearch, ::testing::Range(1, 63), NameOf);
