/*
 * Keeps one RacecarTuning in this file's anonymous namespace, filled by the default constructor.
 * SetRacecarTuning overwrites it by assignment, and GetRacecarTuning hands out a reference to it.
 * The front and rear wheel tunings both start from the same Bullet defaults built by
 * DefaultWheelTuning.
 */
#include "physics/racecar_tuning.h"

namespace
{
	btRaycastVehicle::btVehicleTuning DefaultWheelTuning(void)
	{
		btRaycastVehicle::btVehicleTuning tuning;
		tuning.m_suspensionStiffness = 15.0f;
		tuning.m_suspensionCompression = 3.0f;
		tuning.m_suspensionDamping = 3.0f;
		tuning.m_maxSuspensionTravelCm = 31.915f;
		tuning.m_frictionSlip = 2.0f;
		tuning.m_maxSuspensionForce = 9000.0f;
		return tuning;
	}

	// Constructed during static initialisation. Set assigns into this same object, so a reference
	// taken earlier from GetRacecarTuning sees the new values at once.
	Physics::RacecarTuning theRacecarTuning;
}

Physics::RacecarTuning::RacecarTuning(void) :
	scale(1.0f),
	frontWheelRadius(0.15805f),
	frontFrictionSlip(2.0f),
	rearWheelRadius(0.15805f),
	rearFrictionSlip(2.0f),
	mass(900.0f),
	linearDamping(0.25f),
	angularDamping(0.8f),
	inertiaHalfExtents(1.4f, 0.684f, 2.065f),
	bodyOffset(0.0f, 0.11f, 0.0f),
	bodySize(0.725f, 0.3f, 1.355f),
	chassisOffset(0.0f, 0.0f, 0.0f),
	frontSuspensionRestLength(0.2f),
	rearSuspensionRestLength(0.2f),
	trackWidth(0.73246f),
	wheelBase(0.9f),
	wheelHeight(0.0f),
	leftRightSplit(0.5f),
	frontRearSplit(0.5f),
	frontWheelTuning(DefaultWheelTuning()),
	rearWheelTuning(DefaultWheelTuning())
{
}

// Copies every field, including both Bullet wheel tunings. Nothing is validated, so for example a
// leftRightSplit other than 0.5 is stored as given.
void Physics::SetRacecarTuning(const RacecarTuning& tuning)
{
	theRacecarTuning = tuning;
}

const Physics::RacecarTuning& Physics::GetRacecarTuning(void)
{
	return theRacecarTuning;
}
