#ifndef Skidrift_RocketLauncherEntity_h
#define Skidrift_RocketLauncherEntity_h

#include "entities/physical_track_object_entity.h"
#include "pyl/pyl_graphic.h"
#include "quorvel/game/qv_game_timer.h"

#include <string>

// Fires a rocket along its Z axis at the start of the race and every five seconds, whether the car is near or not.
class RocketLauncherEntity : public PhysicalTrackObjectEntity
{
public:
	// The entity type every entity of this class has, for type tests; one string, so a test allocates nothing.
	static const std::string kEntityType;

	RocketLauncherEntity(const Quorvel::Math::Matrix4& transform, const Quorvel::Math::Vector3& centerOfMassOffset);
	virtual ~RocketLauncherEntity(void);

	virtual void OnSimulate(void) override;

	void Fire(void);
	// Where the loaded rocket lies and where a rocket starts: turned a quarter about the launcher's X axis, so its
	// Y axis lies along the launcher's Z, and lifted 0.5.
	Quorvel::Math::Matrix4 GetLoadedRocketTransform(void) const;

	bool HasFired(void) const { return mHasFired; }
	const Pyrelith::Graphic& GetLoadedRocket(void) const { return mLoadedRocket; }
	const Quorvel::Game::GameTimer& GetReloadTimer(void) const { return mReloadTimer; }

protected:
	virtual void OnReset(void) override;

private:
	Pyrelith::Graphic mLoadedRocket;
	// Never drawn: keeps the cube every new rocket starts with referenced while the launcher lives, so a launch does
	// not load it again (the rocket's own mesh stays referenced by mLoadedRocket).
	Pyrelith::Graphic mRocketStartMesh;
	Quorvel::Game::GameTimer mReloadTimer;
	bool mHasFired;
};

// Scaled to maximumLength when longer, to minimumLength when shorter; a vector too short to have a direction
// becomes (0, 0, 0) when it is scaled.
Quorvel::Math::Vector3 ClampLength(const Quorvel::Math::Vector3& vector, float minimumLength, float maximumLength);

#endif /* Skidrift_RocketLauncherEntity_h */
