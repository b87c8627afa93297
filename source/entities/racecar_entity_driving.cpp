// The racecar entity's driving model: the car's velocity is computed here every fixed step rather than left to
// the raycast vehicle's tyre friction, which only carries the car on its suspension.

#include "entities/racecar_entity.h"

#include "core/racecar_audio.h"
#include "physics/physical_racecar_interface.h"
#include "quorvel/math/qv_math.h"

#include <cmath>

namespace
{
	// Seconds per fixed step; every per-step change below is scaled by it. For example, full
	// throttle on four wheels adds 2.5·4·0.01 = 0.1 m/s per step.
	const float kStep = 0.01f;
	const float kMetresPerSecondToMph = 2.2369363f;
	// For one second after the start, holding throttle at 0.2 or more counts as full throttle.
	// Dropping below 0.2 ends the window.
	const uint32_t kLaunchWindowMilliseconds = 1000;
	const float kLaunchThrottle = 0.2f;
	const float kSlowMph = 5.0f;
	// While sliding on oil above 5 mph, drive, brake and damping are scaled by 0.25, and lateral
	// grip is skipped.
	const float kOilFactor = 0.25f;
	// Removes 1.2% of the velocity per step while the throttle cut lasts.
	const float kThrottleCutDeceleration = 1.2f;
	const float kMinimumSteering = 0.01f;
	const float kMinimumThrottle = 0.01f;
	const float kMinimumTurnSpeed = 0.1f;
	// Full steering at 5 mph or more turns the car by 0.0157 rad per step, 90° per second.
	const float kYawRate = Quorvel::Math::Pi / 2.0f;
	// When travel points more than about 134° away from the facing, the car counts as reversing.
	// Steering is then mirrored and braking thrust is scaled by kReverseFactor.
	const float kReversingDot = -0.7f;
	const float kReverseFactor = 0.18f;
	const float kAcceleration = 2.5f;
	const float kBrakeAcceleration = 3.25f;
	// After the finish, 6.995% of the velocity is lost each step.
	const float kFinishDeceleration = 6.995f;
	// Caps the sideways speed removed per step: 0.3 m/s normally, 0.05 while drifting. Sideways
	// speed above 0.15 starts a drift.
	const float kGripLimit = 0.3f;
	const float kDriftGripLimit = 0.05f;
	const float kDriftSideSpeed = 0.15f;
	const float kAirborneAngularDamping = 5.75f;
	const float kWaterHeight = -0.5f;
	const float kStartThrottle = 0.25f;
	const float kStartMovement = 1.0f;
	// About 75°; tilting past this with fewer than two wheels touching starts the upside-down
	// clock.
	const float kUpsideDownTilt = 1.308997f;
	const uint32_t kUpsideDownMilliseconds = 5000;
	const float kShortest = 0.00001f;
	const float kRadiansToDegrees = 180.0f / Quorvel::Math::Pi;
	const Quorvel::Math::Vector3 kSurfaceNormal(0.0f, 1.0f, 0.0f);

	// Vectors at or below kShortest, including zero, are returned unchanged.
	Quorvel::Math::Vector3 UnitOrAsIs(const Quorvel::Math::Vector3& vector)
	{
		const float length = vector.Magnitude();
		return (length > kShortest) ? vector / length : vector;
	}
}

// Replaces tyre friction with an arcade model, in this order: launch boost, oil, input lock,
// throttle cut, yaw, thrust, finish braking, lateral grip. The result is written to the physics
// car. Skid marks, damping, splash and rear drift emitters follow.
void RacecarEntity::SimulateDriving(void)
{
	const Gridwell::RacecarControllerInterface& controller = mRacecar.GetController();
	const float controllerSteering = controller.GetSteering();
	float steering = controllerSteering;
	float throttle = controller.GetThrottle();
	float brake = controller.GetBrake();
	Quorvel::Math::Vector3 velocity = mRacecar.GetVelocity();
	// Uses the full 3D speed, so falling also counts toward the 5 mph thresholds.
	const float mph = velocity.Magnitude() * kMetresPerSecondToMph;

	if (false == mLaunchTime.IsZero())
	{
		mLaunchTime.DecrementStep();
		if (throttle < kLaunchThrottle)
		{
			mLaunchTime = 0;
		}
		else
		{
			throttle = 1.0f;
		}
	}

	mOilTime.DecrementStep();
	float factor = 1.0f;
	bool isSliding = false;
	if (false == mOilTime.IsZero() && mph >= kSlowMph)
	{
		factor = kOilFactor;
		isSliding = true;
	}

	// Locks input before the start, after the finish and with no shells. The turn test below reads
	// controllerSteering, but the angle uses the zeroed steering, so a locked car does not yaw.
	if (false == mHasStarted || true == mIsFinished || 0 == mShells)
	{
		steering = 0.0f;
		throttle = 0.0f;
		brake = 0.0f;
	}

	const float speed = velocity.Magnitude();
	const Quorvel::Math::Vector3 direction = (speed > kShortest) ? velocity / speed : Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
	Quorvel::Math::Matrix4 transform = mRacecar.GetTransform();
	const Quorvel::Math::Vector3 forward(-transform[8], -transform[9], -transform[10]);
	// The cosine between the travel direction and the facing; it is 0 when the car is still.
	const float forwardDot = direction * forward;

	mThrottleCutTime.DecrementStep();
	if (false == mThrottleCutTime.IsZero() && mph >= kSlowMph)
	{
		throttle = 0.0f;
		velocity = velocity - velocity * (kThrottleCutDeceleration * kStep);
	}

	const float horizontalSpeed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
	if (std::fabs(controllerSteering) > kMinimumSteering && true == mRacecar.HasWheelContact() && horizontalSpeed > kMinimumTurnSpeed)
	{
		// Turning ramps up from rest to full at 5 mph. For example, 2.5 mph gives half the yaw
		// rate.
		float speedFactor = mph / kSlowMph;
		if (mph < 0.0f)
		{
			speedFactor = 0.0f;
		}
		else if (mph > kSlowMph)
		{
			speedFactor = 1.0f;
		}
		const float sign = (forwardDot < kReversingDot) ? -1.0f : 1.0f;
		const float angle = steering * kYawRate * sign * speedFactor * kStep;
		const float cosine = std::cos(angle);
		const float sine = std::sin(angle);
		const Quorvel::Math::Matrix4 turn(cosine, 0.0f, sine, 0.0f,
			0.0f, 1.0f, 0.0f, 0.0f,
			-sine, 0.0f, cosine, 0.0f,
			0.0f, 0.0f, 0.0f, 1.0f);
		// The turned transform is written back and used below, so this step's thrust follows the
		// new facing.
		transform = turn * transform;
		mRacecar.SetTransform(transform);
	}

	// Applies only to braking. For example, reversing on four wheels at full brake adds
	// 3.25·4·0.18·0.01 ≈ 0.023 m/s per step.
	const float reverse = (forwardDot < kReversingDot) ? kReverseFactor : 1.0f;
	const int contacts = mRacecar.GetWheelContactCount();
	const Quorvel::Math::Vector3 facing(-transform[8], -transform[9], -transform[10]);
	const Quorvel::Math::Vector3 backward(transform[8], transform[9], transform[10]);
	// Thrust scales with wheels on the ground, so an airborne car gets none. Braking always pushes
	// along -facing, so holding brake from rest drives backwards.
	velocity = velocity + facing * (kAcceleration * contacts * factor * throttle * kStep) + backward * (kBrakeAcceleration * contacts * factor * brake * reverse * kStep);

	if (true == mIsFinished)
	{
		velocity = velocity - velocity * (kFinishDeceleration * kStep);
	}

	// Lifting off the throttle ends a drift.
	if (throttle < kMinimumThrottle)
	{
		mIsDrifting = false;
	}

	if (false == isSliding)
	{
		// This horizontal vector is perpendicular to the flattened forward direction.
		const Quorvel::Math::Vector3 side = UnitOrAsIs(Quorvel::Math::Vector3(transform[10], 0.0f, -transform[8]));
		const Quorvel::Math::Vector3 sideUnit = (side.Magnitude() > kShortest) ? side : Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f);
		const float limit = (true == mIsDrifting) ? kDriftGripLimit : kGripLimit;
		const float lateral = sideUnit * velocity;
		// Clamps the sideways speed to ±limit and subtracts it. For example, 0.5 m/s sideways
		// while not drifting drops to 0.2 and starts a drift, so the next step allows only 0.05.
		// Exactly 0.15 leaves the drift state as it was.
		const float correction = (lateral > limit) ? limit : ((lateral < -limit) ? -limit : lateral);
		if (std::fabs(lateral) > kDriftSideSpeed)
		{
			mIsDrifting = true;
		}
		else if (std::fabs(lateral) < kDriftSideSpeed)
		{
			mIsDrifting = false;
		}
		velocity = velocity - sideUnit * correction;
	}

	const float newSpeed = velocity.Magnitude();
	UpdateSkidmarks((newSpeed > kShortest) ? velocity / newSpeed : Quorvel::Math::Vector3(0.0f, 0.0f, 0.0f), mIsDrifting, isSliding);

	mLastVelocity = velocity;
	mRacecar.SetVelocity(velocity);
	// Tyre friction is zeroed so only the velocity set above moves the car.
	mRacecar.SetWheelFriction(0.0f, 0.0f);
	if (contacts > 0)
	{
		mRacecar.SetDamping(factor * mTuning.linearDamping, factor * mTuning.angularDamping);
	}
	else
	{
		// In the air, angular damping is a fixed value not scaled by oil.
		mRacecar.SetDamping(factor * mTuning.linearDamping, kAirborneAngularDamping);
	}

	const Quorvel::Math::Vector3 position = mRacecar.GetPosition();
	// Plays once until ResetToTransform clears the flag.
	if (position.y < kWaterHeight && false == mWaterSplashPlayed)
	{
		RacecarAudio::PlaySound("contact_water", position);
		mWaterSplashPlayed = true;
	}

	for (const std::unique_ptr<RacecarWheel>& wheel : mWheels)
	{
		if (false == wheel->mIsRear)
		{
			continue;
		}
		// Each emitter is restarted or stopped only on a change of drift state.
		if (true == mIsDrifting && false == wheel->mDriftEmitter.IsAlive())
		{
			wheel->mDriftEmitter.Restart();
		}
		else if (false == mIsDrifting && true == wheel->mDriftEmitter.IsAlive())
		{
			wheel->mDriftEmitter.Stop();
		}
	}
}

void RacecarEntity::UpdateSkidmarks(const Quorvel::Math::Vector3& direction, bool drifting, bool sliding)
{
	for (size_t index = 0; index < kNumberOfWheels; ++index)
	{
		RacecarWheel& wheel = *mWheels[index];
		const bool isInContact = mRacecar.IsWheelInContact(index);
		const Quorvel::Math::Vector3 position = mRacecar.GetWheelTransform(index).GetPosition();

		// A rear wheel that leaves the ground mid-drift keeps its strip open, so on touching down
		// its mark continues from the last point.
		if (true == wheel.mIsRear && true == drifting)
		{
			if (true == isInContact)
			{
				ExtendSkidStrip(wheel.mDriftMarks, wheel.mIsDriftStripOpen, position, direction);
			}
		}
		else
		{
			wheel.mIsDriftStripOpen = false;
		}

		if (true == sliding)
		{
			if (true == isInContact)
			{
				ExtendSkidStrip(wheel.mOilMarks, wheel.mIsOilStripOpen, position, direction);
			}
		}
		else
		{
			wheel.mIsOilStripOpen = false;
		}
	}
}

void RacecarEntity::ExtendSkidStrip(Gridwell::Graphics::SkidmarkGraphic& marks, bool& stripOpen,
	const Quorvel::Math::Vector3& position, const Quorvel::Math::Vector3& direction)
{
	// The first point of a strip starts a new mark; later points extend it.
	if (true == stripOpen)
	{
		marks.ExtendMark(position, direction, kSurfaceNormal);
	}
	else
	{
		marks.StartMark(position, direction, kSurfaceNormal);
	}
	stripOpen = true;
}

void RacecarEntity::DetectStart(void)
{
	const bool isThrottled = mRacecar.GetController().GetThrottle() > kStartThrottle;
	const bool isMoving = mRacecar.GetVelocity().Magnitude() > kStartMovement;
	const bool isMoved = (mRacecar.GetPosition() - mStartPosition).Magnitude() > kStartMovement;
	// Any one of these starts the run: throttle above 0.25, speed above 1 m/s, or moving more than
	// 1 unit from mStartPosition.
	if (true == isThrottled || true == isMoving || true == isMoved)
	{
		mHasStarted = true;
		mLaunchTime = kLaunchWindowMilliseconds;
	}
}

void RacecarEntity::TestUpsideDown(void)
{
	const Quorvel::Math::Matrix4& transform = GetTransform();
	// The second row is the car's up axis; its angle from world up gives the tilt.
	const Quorvel::Math::Vector3 up(transform[4], transform[5], transform[6]);
	const float length = up.Magnitude();
	const int contacts = mRacecar.GetWheelContactCount();
	float tilt = 0.0f;
	if (length > kShortest)
	{
		const float cosine = up.y / length;
		// Clamps the cosine to acos's domain against rounding.
		tilt = (cosine > 1.0f) ? 0.0f : ((cosine < -1.0f) ? Quorvel::Math::Pi : std::acos(cosine));
	}
	if (length <= kShortest || tilt <= kUpsideDownTilt || contacts >= 2)
	{
		mUpsideDownTime = 0;
		return;
	}
	// After 5000 ms, EjectShell(true) costs a shell and rights the car. If it returns early (no
	// shells or cool-down), the car stays as it is, but the clock is still cleared.
	if (true == mUpsideDownTime.IncrementStep(Quorvel::Game::GameTimer(kUpsideDownMilliseconds)))
	{
		EjectShell(true);
		mUpsideDownTime = 0;
	}
}

float RacecarEntity::GetDriftAmount(void) const
{
	if (false == mIsDrifting)
	{
		return 0.0f;
	}
	const Quorvel::Math::Matrix4& transform = mRacecar.GetTransform();
	// Compares the flattened facing with the flattened velocity from the last driving step.
	const Quorvel::Math::Vector3 ahead = UnitOrAsIs(Quorvel::Math::Vector3(-transform[8], 0.0f, -transform[10]));
	const Quorvel::Math::Vector3 travel = UnitOrAsIs(Quorvel::Math::Vector3(mLastVelocity.x, 0.0f, mLastVelocity.z));
	const float product = ahead.Magnitude() * travel.Magnitude();
	if (product <= kShortest)
	{
		return 0.0f;
	}
	const float cosine = (ahead * travel) / product;
	if (cosine < -1.0f)
	{
		return 1.0f;
	}
	if (cosine > 1.0f)
	{
		return 0.0f;
	}
	// Maps the angle to 0 below 1° and 1 above 45°, linear between. For example, 23° gives 22/44 =
	// 0.5.
	const float degrees = std::fabs(std::acos(cosine)) * kRadiansToDegrees;
	if (degrees < 1.0f)
	{
		return 0.0f;
	}
	if (degrees > 45.0f)
	{
		return 1.0f;
	}
	return (degrees - 1.0f) / 44.0f;
}
