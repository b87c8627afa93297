/*
 * A simple driver that steers a car toward racing-line points on a circuit. Each Drive call starts
 * from the default throttle and straight steering, then picks the target edge. The target comes
 * from the transponder, two segments ahead, or from the kept index. It steers at full lock toward
 * the target and sets the throttle from how well the car's forward axis lines up with a point four
 * edges further on. mTargetEdge is the only state kept between calls.
 */
#include "gridwell/drivers/racecar_driver.h"
#include "gridwell/racecar_controller_interface.h"
#include "gridwell/racecar_interface.h"
#include "gridwell/racetrack.h"
#include "gridwell/transponder.h"

#include "quorvel/core/qv_error.h"

using Quorvel::Math::Vector3;

namespace
{
	const float kDefaultThrottle = 0.6f;
	// Closer than this, the target is passed and the next edge becomes the target.
	const float kTargetReachedDistance = 5.0f;
	// How many edges ahead of the transponder's last valid segment the target is placed.
	const size_t kSteeringLead = 2;
	const size_t kLookAheadEdges = 4;
	const float kSlowAlignment = 0.9f;
	const float kFullAlignment = 0.99f;
	const float kAlignmentSpan = 0.09000003f; //0.99 - 0.9 in single precision.
}

Gridwell::RacecarDriver::RacecarDriver(void) :
	mTargetEdge(0)
{
}

Gridwell::RacecarDriver::~RacecarDriver(void)
{
}

size_t Gridwell::RacecarDriver::GetNextTargetIndex(const Racetrack& racetrack) const
{
	qv_error_if(false == racetrack.IsCircuit(), "Error: This is not yet implemented for section based racing.");
	const uint64_t next = mTargetEdge + 1;
	// Wraps to edge 0 after the last edge, which fits only a circuit.
	return (next < racetrack.GetEdgeCount()) ? static_cast<size_t>(next) : 0;
}

void Gridwell::RacecarDriver::AdvanceTarget(const Racetrack& racetrack)
{
	mTargetEdge = GetNextTargetIndex(racetrack);
}

const Vector3& Gridwell::RacecarDriver::GetTargetPoint(size_t edgeIndex, const Racetrack& racetrack) const
{
	return racetrack.GetEdgePoint(edgeIndex, kEdgeRacingLine);
}

void Gridwell::RacecarDriver::Drive(RacecarControllerInterface& controller, const RacecarInterface& racecar,
	const Racetrack& racetrack, const Transponder& transponder)
{
	controller.SetThrottle(kDefaultThrottle);
	controller.SetSteering(0.0f);

	const size_t edgeCount = racetrack.GetEdgeCount();
	if (0 == edgeCount)
	{
		// No road to follow: the car rolls on at the default throttle.
		return;
	}

	if (true == transponder.IsValid())
	{
		// With 20 edges and last valid segment 19, the target becomes (19 + 2) % 20 = 1.
		mTargetEdge = (transponder.GetLastValidSegmentIndex() + kSteeringLead) % edgeCount;
	}

	const Vector3 position = racecar.GetPosition();
	const Vector3 zAxis = racecar.GetTransform().GetBasis(2);
	const Vector3 toTarget = GetTargetPoint(static_cast<size_t>(mTargetEdge), racetrack) - position;
	const float distance = toTarget.Magnitude();
	// At near-zero distance the raw vector is kept rather than dividing by almost nothing.
	const Vector3 direction = (distance <= 0.00001f) ? toTarget : toTarget / distance;

	// A reached target advances and returns at once, so that frame keeps straight steering and the
	// default throttle.
	if (distance < kTargetReachedDistance)
	{
		AdvanceTarget(racetrack);
		return;
	}

	// Blends the direction of travel with the forward axis (-z, as the throttle check also uses)
	// before normalising.
	const Vector3 heading = (racecar.GetVelocity().GetNormalized() - zAxis).GetNormalized();
	// Steering is full left or full right, applied only when the heading is off the target
	// direction by more than this tolerance.
	if (direction * heading < 0.9999f)
	{
		// side is the heading crossed with world up; the sign of the target direction's dot with
		// it picks 1 or -1.
		const Vector3 side = (heading ^ Vector3(0.0f, 1.0f, 0.0f)).GetNormalized();
		controller.SetSteering((direction * side > 0.0f) ? 1.0f : -1.0f);
	}

	qv_error_if(false == racetrack.IsCircuit(), "Error: Implementation assumes full circuit.");

	const size_t lookAheadEdge = static_cast<size_t>((mTargetEdge + kLookAheadEdges) % edgeCount);
	const Vector3 toLookAhead = (GetTargetPoint(lookAheadEdge, racetrack) - position).GetNormalized();
	const float alignment = -zAxis * toLookAhead;
	if (alignment < kSlowAlignment)
	{
		controller.SetThrottle(0.5f);
	}
	else if (alignment > kFullAlignment)
	{
		controller.SetThrottle(1.0f);
	}
	else
	{
		// Between 0.9 and 0.99 the throttle blends from 0.5 to 1; an alignment of 0.945 gives 0.5
		// + 0.5 * 0.045 / 0.09 = 0.75.
		controller.SetThrottle(0.5f + 0.5f * (alignment - kSlowAlignment) / kAlignmentSpan);
	}
}
