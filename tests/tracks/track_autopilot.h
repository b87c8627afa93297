#ifndef Skidrift_Tests_TrackAutopilot_h
#define Skidrift_Tests_TrackAutopilot_h

// The run search's driver: steers the car along the line of a track's description (a point every two units, some
// with a speed limit) and keeps to the speed the line's curvature and limits allow, braking ahead of them.

#include "gridwell/racecar_controller_interface.h"
#include "physics/physical_racecar_interface.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TrackAutopilot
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
		float mSlide; //sideways speed at which the throttle is lifted while the steering is at its stop.
		int mStartDelay; //steps standing on the start: the race clock waits, the hazards' clocks do not.
	};

	inline float WrapAngle(float angle)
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

	inline float Distance2d(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b)
	{
		return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
	}

	// The speed each point allows: the line's own limit, and what its curvature allows at the cornering limit.
	inline std::vector<float> PointLimits(const std::vector<LinePoint>& line, const Pilot& pilot)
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

		// Sets the controller for the next step from where the car is and how it moves.
		void Drive(const Physics::PhysicalRacecarInterface& car, Gridwell::RacecarControllerInterface& controller)
		{
			const Quorvel::Math::Matrix4& transform = car.GetTransform();
			const Quorvel::Math::Vector3 position = transform.GetPosition();
			const Quorvel::Math::Vector3 velocity = car.GetVelocity();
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
				brake = std::min(1.0f, (speed - allowed) * 2.0f);
			}
			else if (speed > allowed - 0.5f)
			{
				throttle = 0.3f;
			}
			// Sliding sideways with the steering at its stop: off the throttle, which gives the tyres their grip back.
			const Quorvel::Math::Vector3 side(transform[0], 0.0f, transform[2]);
			const float lateral = std::fabs(side * velocity);
			if (lateral > mPilot.mSlide && std::fabs(steering) > 0.95f)
			{
				throttle = 0.0f;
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

	// The line of the track's description.
	inline std::vector<LinePoint> ReadLine(const std::string& descriptionFile)
	{
		const Quorvel::Core::DynamicStructure description = Quorvel::Core::LoadJsonFile(descriptionFile);
		std::vector<LinePoint> line;
		if (false == description["line"].IsArray())
		{
			return line;
		}
		for (const Quorvel::Core::DynamicStructure& point : description["line"].AsArray())
		{
			LinePoint linePoint;
			linePoint.mPosition = Quorvel::Math::Vector3(point[size_t(0)].AsFloat(true), point[size_t(1)].AsFloat(true),
				point[size_t(2)].AsFloat(true));
			linePoint.mLimit = (point.ArraySize() > 3) ? point[size_t(3)].AsFloat(true) : 0.0f;
			line.push_back(linePoint);
		}
		return line;
	}

	// Whether the description places hazards that keep their own time (rockets, sliding blocks, timed spikes),
	// which make a wait on the start worth trying.
	inline bool HasTimedHazards(const std::string& descriptionFile)
	{
		const Quorvel::Core::DynamicStructure description = Quorvel::Core::LoadJsonFile(descriptionFile);
		if (false == description["objects"].IsArray())
		{
			return false;
		}
		for (const Quorvel::Core::DynamicStructure& object : description["objects"].AsArray())
		{
			const std::string kind = object["object"].AsStringWithDefault("", true);
			if ("rocket_base.msh" == kind || "blocker.msh" == kind || "timed_spike_strip.msh" == kind)
			{
				return true;
			}
		}
		return false;
	}

} //namespace TrackAutopilot

#endif /* Skidrift_Tests_TrackAutopilot_h */
