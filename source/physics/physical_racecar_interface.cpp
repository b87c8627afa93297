/*
 * The four setter overrides pass their values unchanged to the racing library's car, so a derived
 * physical car can extend them and call down. Each simulation step goes through OnSimulate, which
 * refreshes the wheels.
 */
#include "physics/physical_racecar_interface.h"

void Physics::PhysicalRacecarInterface::SetTransform(const Quorvel::Math::Matrix4& transform)
{
	Gridwell::RacecarInterface::SetTransform(transform);
}

void Physics::PhysicalRacecarInterface::SetPosition(const Quorvel::Math::Vector3& position)
{
	Gridwell::RacecarInterface::SetPosition(position);
}

void Physics::PhysicalRacecarInterface::SetVelocity(const Quorvel::Math::Vector3& velocity)
{
	Gridwell::RacecarInterface::SetVelocity(velocity);
}

void Physics::PhysicalRacecarInterface::SetAngularVelocity(const Quorvel::Math::Vector3& angularVelocity)
{
	Gridwell::RacecarInterface::SetAngularVelocity(angularVelocity);
}

void Physics::PhysicalRacecarInterface::OnSimulate(void)
{
	UpdateWheels();
}
