// track_search: finds a winning run of a built-in track and keeps it as a recording.
//
//     track_search <stem> [--write]
//
// An autopilot steers the car along the line of the track's description (tools/content/tracks/<stem>.json: a
// point every two units, some with a speed limit) and keeps to a speed the line's curvature allows. The search
// tries a grid of autopilot settings (steering gain, look-ahead, cornering and braking limits), each run from the
// start in the race's own step order, and keeps the fastest finish. That run's controller states, step by step, are
// replayed in a fresh race to make sure they give the same time, and with --write are saved as
// tools/content/tracks/runs/<stem>.rec. It also times a run that only holds the throttle.
//
// Run from the repository root under a display (the car's graphics need a GL context), after the game data and
// data/tracks/ are built. Prints one line: stem, best time, medal times, throttle-only time, settings.

#include "tracks/track_race.h"

#include "game/track_manager.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_json_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
	const float kPi = 3.14159265f;
	const float kBrakeDeceleration = 11.0f; //what the brakes take off, a little short of the car's 13, for a margin.

	struct LinePoint
	{
		Quorvel::Math::Vector3 mPosition;
		float mLimit; //0: none.
	};

	struct Pilot
	{
		float mSteerGain;
		float mLookBase;
		float mLookPerSpeed;
		float mLateral; //cornering acceleration the speed limit allows, units per second squared.
		float mLimitScale; //scales the line's own limits.
		int mStartDelay; //steps standing on the start: the race clock waits, the hazards' clocks do not.
	};

	struct Result
	{
		bool mIsFinished = false;
		uint32_t mTime = 0;
		uint32_t mPenalty = 0;
		Pilot mPilot = {};
		std::vector<Gridwell::Controllers::RecordedKeyFrame> mKeyFrames;
	};

	float WrapAngle(float angle)
	{
		while (angle > kPi)
		{
			angle -= 2.0f * kPi;
		}
		while (angle < -kPi)
		{
			angle += 2.0f * kPi;
		}
		return angle;
	}

	float Distance2d(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b)
	{
		return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
	}

	// The speed each point allows: the line's own limit, and what its curvature allows at the cornering limit.
	std::vector<float> PointLimits(const std::vector<LinePoint>& line, const Pilot& pilot)
	{
		std::vector<float> limits(line.size(), 1000.0f);
		for (size_t index = 0; index < line.size(); ++index)
		{
			if (line[index].mLimit > 0.0f)
			{
				limits[index] = line[index].mLimit * pilot.mLimitScale;
			}
			if (index > 0 && index + 1 < line.size())
			{
				// Curvature through three points two units apart: the turn of the heading over the distance.
				const Quorvel::Math::Vector3& a = line[index - 1].mPosition;
				const Quorvel::Math::Vector3& b = line[index].mPosition;
				const Quorvel::Math::Vector3& c = line[index + 1].mPosition;
				const float turn = std::fabs(WrapAngle(std::atan2(c.x - b.x, b.z - c.z) - std::atan2(b.x - a.x, a.z - b.z)));
				const float span = 0.5f * (Distance2d(a, b) + Distance2d(b, c));
				const float curvature = (span > 0.01f) ? turn / span : 0.0f;
				if (curvature > 1e-4f)
				{
					limits[index] = std::min(limits[index], std::sqrt(pilot.mLateral / curvature));
				}
			}
		}
		return limits;
	}

	class Autopilot
	{
	public:
		Autopilot(const std::vector<LinePoint>& line, const Pilot& pilot) :
			mLine(line), mPilot(pilot), mLimits(PointLimits(line, pilot)), mIndex(0)
		{
		}

		void Drive(TrackRace::TrackRun& run)
		{
			Gridwell::ProgramaticRacecarController& controller = *run.Programmatic();
			const Quorvel::Math::Matrix4& transform = run.PhysicsCar().GetTransform();
			const Quorvel::Math::Vector3 position = transform.GetPosition();
			const Quorvel::Math::Vector3 velocity = run.PhysicsCar().GetVelocity();
			const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);

			// Progress along the line: the nearest point a few ahead of the last.
			size_t best = mIndex;
			for (size_t index = mIndex; index < mLine.size() && index < mIndex + 8; ++index)
			{
				if (Distance2d(mLine[index].mPosition, position) < Distance2d(mLine[best].mPosition, position))
				{
					best = index;
				}
			}
			mIndex = best;

			const float look = mPilot.mLookBase + mPilot.mLookPerSpeed * speed;
			const size_t target = std::min(mLine.size() - 1, mIndex + static_cast<size_t>(std::ceil(look / 2.0f)));
			const Quorvel::Math::Vector3 toTarget = mLine[target].mPosition - position;
			const float desired = std::atan2(toTarget.x, -toTarget.z);
			const float heading = std::atan2(-transform[8], transform[10]);
			const float steering = std::max(-1.0f, std::min(1.0f, mPilot.mSteerGain * WrapAngle(desired - heading)));

			// The speed allowed here: each limit ahead less what braking can take off before it.
			float allowed = 1000.0f;
			float along = 0.0f;
			for (size_t index = mIndex; index < mLine.size() && along < 60.0f; ++index)
			{
				allowed = std::min(allowed, std::sqrt(mLimits[index] * mLimits[index] + 2.0f * kBrakeDeceleration * along));
				along += 2.0f;
			}
			float throttle = 1.0f;
			float brake = 0.0f;
			if (speed > allowed)
			{
				throttle = 0.0f;
				brake = std::min(1.0f, (speed - allowed) * 0.5f);
			}
			else if (speed > allowed - 0.5f)
			{
				throttle = 0.3f;
			}
			controller.SetSteering(steering);
			controller.SetThrottle(throttle);
			controller.SetBrake(brake);
		}

	private:
		const std::vector<LinePoint>& mLine;
		Pilot mPilot;
		std::vector<float> mLimits;
		size_t mIndex;
	};

	// Each run in a race of its own: a race that ran before keeps traces (contacts, objects at rest in other
	// places) that would make a run differ from the same run in a fresh race.
	Result RunPilot(const std::string& stem, const std::vector<LinePoint>& line, const Pilot& pilot, int maximumSteps)
	{
		Result result;
		result.mPilot = pilot;
		TrackRace::TrackRun run(TrackRace::TrackFilePath(stem));
		run.Restart();
		Autopilot autopilot(line, pilot);
		Gridwell::Controllers::RecordedController recorder;
		while (TrackRace::Outcome::Racing == run.GetOutcome() && run.GetSteps() < maximumSteps + pilot.mStartDelay)
		{
			if (run.GetSteps() < pilot.mStartDelay)
			{
				run.Programmatic()->SetSteering(0.0f);
				run.Programmatic()->SetThrottle(0.0f);
				run.Programmatic()->SetBrake(0.0f);
			}
			else
			{
				autopilot.Drive(run);
			}
			recorder.RecordFrame(*run.Programmatic());
			run.Step();
		}
		result.mIsFinished = (TrackRace::Outcome::Finished == run.GetOutcome());
		result.mTime = run.GetFinishTime();
		result.mPenalty = run.Car().GetPenaltyTime().GetMilliseconds();
		result.mKeyFrames = recorder.GetRecordedKeyFrames();
		return result;
	}

	uint32_t ThrottleOnly(TrackRace::TrackRun& run, int maximumSteps)
	{
		run.Restart();
		while (TrackRace::Outcome::Racing == run.GetOutcome() && run.GetSteps() < maximumSteps)
		{
			run.Programmatic()->SetSteering(0.0f);
			run.Programmatic()->SetThrottle(1.0f);
			run.Programmatic()->SetBrake(0.0f);
			run.Step();
		}
		return (TrackRace::Outcome::Finished == run.GetOutcome()) ? run.GetFinishTime() : 0;
	}

	// The key frames written in the recording file's form.
	bool SaveKeyFrames(const std::vector<Gridwell::Controllers::RecordedKeyFrame>& keyFrames, const std::string& path)
	{
		// The raw values go through a recorder of their own, so the file holds exactly these states.
		Gridwell::Controllers::RecordedController recorder;
		for (const Gridwell::Controllers::RecordedKeyFrame& keyFrame : keyFrames)
		{
			struct Raw : public Gridwell::RacecarControllerInterface
			{
				explicit Raw(const Gridwell::Controllers::RecordedKeyFrame& frame)
				{
					mButtons = frame.mButtons;
					mSteering = frame.mSteering;
					mAnalogChannels[0] = frame.mThrottle;
					mAnalogChannels[1] = frame.mBrake;
					mAnalogChannels[2] = frame.mChannel2;
					mAnalogChannels[3] = frame.mChannel3;
				}
				void OnUpdate(void) override { }
			};
			recorder.RecordFrame(Raw(keyFrame));
		}
		return recorder.SaveRecording(path);
	}

	uint32_t Replay(const std::string& stem, const std::string& recording, int maximumSteps, TrackRace::Outcome& outcome)
	{
		TrackRace::TrackRun run(TrackRace::TrackFilePath(stem));
		if (false == run.IsLoaded() || false == run.UseRecording(recording))
		{
			outcome = TrackRace::Outcome::Racing;
			return 0;
		}
		run.Restart();
		outcome = run.RunFor(maximumSteps);
		return run.GetFinishTime();
	}
}

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		fprintf(stderr, "usage: track_search <stem> [--write]\n");
		return 2;
	}
	const std::string stem = argv[1];
	const bool isWriting = (argc > 2 && std::string("--write") == argv[2]);
	const std::string source = TestSupport::SourceDirectory();

	// The medal times from the game's own table, read with a profile directory of our own.
	uint32_t gold = 0;
	uint32_t bronze = 0;
	uint32_t silver = 0;
	{
		TestSupport::ScopedTemporaryDirectory home;
		TestSupport::ScopedEnvironment config("XDG_CONFIG_HOME", home.GetPath().c_str());
		TrackManager::CreateTracks();
		for (int number = 1; number <= static_cast<int>(TrackManager::GetNumberOfTracks()); ++number)
		{
			if (stem == TrackManager::GetTrackStem(number))
			{
				gold = TrackManager::GetTrackInfo(number).goldTime;
				silver = TrackManager::GetTrackInfo(number).silverTime;
				bronze = TrackManager::GetTrackInfo(number).bronzeTime;
			}
		}
	}
	if (0 == gold)
	{
		fprintf(stderr, "track_search: %s is not a built-in track\n", stem.c_str());
		return 2;
	}

	const Quorvel::Core::DynamicStructure description = Quorvel::Core::LoadJsonFile(source + "/tools/content/tracks/" + stem + ".json");
	std::vector<LinePoint> line;
	for (const Quorvel::Core::DynamicStructure& point : description["line"].AsArray())
	{
		LinePoint linePoint;
		linePoint.mPosition = Quorvel::Math::Vector3(point[size_t(0)].AsFloat(true), point[size_t(1)].AsFloat(true), point[size_t(2)].AsFloat(true));
		linePoint.mLimit = (point.ArraySize() > 3) ? point[size_t(3)].AsFloat(true) : 0.0f;
		line.push_back(linePoint);
	}

	const int maximumSteps = static_cast<int>(bronze / 10) + 300;
	std::vector<Result> results;
	uint32_t throttleOnly = 0;
	{
		TrackRace::TrackRun run(TrackRace::TrackFilePath(stem));
		if (false == run.IsLoaded())
		{
			fprintf(stderr, "track_search: %s does not load\n", stem.c_str());
			return 1;
		}
		throttleOnly = ThrottleOnly(run, maximumSteps);
		const bool hasLimits = std::any_of(line.begin(), line.end(), [](const LinePoint& point) { return point.mLimit > 0.0f; });
		const std::vector<float> limitScales = hasLimits ? std::vector<float>{ 0.85f, 1.0f, 1.2f } : std::vector<float>{ 1.0f };
		// First from a standing start; where that wins no gold, again after waiting on the start for the hazards
		// that keep their own time (rockets, sliding blocks, timed spikes).
		for (int delay : { 0, 60, 130, 210, 290 })
		{
			const bool hasGold = std::any_of(results.begin(), results.end(), [gold](const Result& result) { return result.mTime <= gold; });
			if (0 != delay && true == hasGold)
			{
				break;
			}
			for (float gain : { 2.5f, 5.0f })
			{
				for (float lookBase : { 3.0f, 6.0f })
				{
					for (float lookPerSpeed : { 0.1f, 0.25f })
					{
						for (float lateral : { 16.0f, 24.0f, 36.0f, 60.0f })
						{
							for (float limitScale : limitScales)
							{
								const Pilot pilot = { gain, lookBase, lookPerSpeed, lateral, limitScale, delay };
								Result result = RunPilot(stem, line, pilot, maximumSteps);
								if (true == result.mIsFinished)
								{
									results.push_back(std::move(result));
								}
							}
						}
					}
				}
			}
		}
	}
	std::sort(results.begin(), results.end(), [](const Result& a, const Result& b) { return a.mTime < b.mTime; });

	// The fastest run that gives the same time again in a fresh race.
	const std::string recording = isWriting ? TrackRace::RunFilePath(stem) : source + "/build-tracks/" + stem + ".rec";
	for (size_t index = 0; index < results.size() && index < 12; ++index)
	{
		const Result& result = results[index];
		const std::string candidate = recording + ".candidate";
		if (false == SaveKeyFrames(result.mKeyFrames, candidate))
		{
			fprintf(stderr, "track_search: could not write %s\n", candidate.c_str());
			return 1;
		}
		TrackRace::Outcome outcome = TrackRace::Outcome::Racing;
		const uint32_t replayed = Replay(stem, candidate, maximumSteps + result.mPilot.mStartDelay, outcome);
		if (TrackRace::Outcome::Finished != outcome || replayed != result.mTime)
		{
			fprintf(stderr, "track_search: %s run %u ms replays as %u ms; trying the next\n", stem.c_str(), result.mTime, replayed);
			remove(candidate.c_str());
			continue;
		}
		rename(candidate.c_str(), recording.c_str());
		printf("%-24s best %6u (penalty %4u)  gold %6u silver %6u bronze %6u  throttle-only %6u  %s  (gain %.1f look %.1f+%.2fv lateral %.0f "
			"limits x%.1f delay %d; %zu finishing runs)\n", stem.c_str(), result.mTime, result.mPenalty, gold, silver, bronze, throttleOnly,
			(result.mTime <= gold) ? "GOLD" : "----", result.mPilot.mSteerGain, result.mPilot.mLookBase, result.mPilot.mLookPerSpeed,
			result.mPilot.mLateral, result.mPilot.mLimitScale, result.mPilot.mStartDelay, results.size());
		return (result.mTime <= gold) ? 0 : 3;
	}
	printf("%-24s best ------  gold %6u silver %6u bronze %6u  throttle-only %6u  no finishing run replays\n", stem.c_str(), gold,
		silver, bronze, throttleOnly);
	return 4;
}
