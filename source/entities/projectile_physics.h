#ifndef Skidrift_ProjectilePhysics_h
#define Skidrift_ProjectilePhysics_h

namespace Physics
{
	class PhysicalWorldInterface;
}

// The race's physics world, where cannon balls and rockets build their bodies: the gameplay scene's. Null after
// a report when there is no gameplay scene.
Physics::PhysicalWorldInterface* GetRacePhysicalWorld(void);

#endif /* Skidrift_ProjectilePhysics_h */
