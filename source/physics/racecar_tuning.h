#ifndef Skidrift_RacecarTuning_h
#define Skidrift_RacecarTuning_h

#include "quorvel/math/qv_vector.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace Physics
{

	// The dimensions, mass, damping, wheel placement and suspension a racecar's vehicle is built from. Bullet's
	// vehicle tuning keeps its own member order: suspension stiffness, compression, damping, maximum travel in
	// centimetres, friction slip, maximum suspension force.
	struct RacecarTuning
	{
		RacecarTuning(void);

		float scale;
		float frontWheelRadius;
		float frontFrictionSlip;
		float rearWheelRadius;
		float rearFrictionSlip;
		float mass;
		float linearDamping;
		float angularDamping;
		Quorvel::Math::Vector3 inertiaHalfExtents;
		Quorvel::Math::Vector3 bodyOffset;
		Quorvel::Math::Vector3 bodySize; //width (X), height (Y), length (Z).
		Quorvel::Math::Vector3 chassisOffset;
		float frontSuspensionRestLength;
		float rearSuspensionRestLength;
		float trackWidth;
		float wheelBase;
		float wheelHeight;
		float leftRightSplit; //must be 0.5.
		float frontRearSplit; //share of the wheelbase behind the chassis origin.
		btRaycastVehicle::btVehicleTuning frontWheelTuning;
		btRaycastVehicle::btVehicleTuning rearWheelTuning;
	};

	// The process-wide copy every vehicle is built from when the world is created or its racecars rebuilt; a
	// vehicle that exists keeps its values until then.
	void SetRacecarTuning(const RacecarTuning& tuning);
	const RacecarTuning& GetRacecarTuning(void);

} //namespace Physics

#endif /* Skidrift_RacecarTuning_h */
