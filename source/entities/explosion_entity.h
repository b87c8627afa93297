#ifndef Skidrift_ExplosionEntity_h
#define Skidrift_ExplosionEntity_h

#include "actorium/game_entity.h"
#include "pyl/pyl_particle_emitter.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <string>

// The visible and audible blast: fire and smoke emitters and one sound. It lives at least one second and until
// both emitters have finished, then removes itself from its manager, which owns it.
class ExplosionEntity : public Actorium::Game::Entity
{
public:
	// The entity type every entity of this class has, for type tests; one string, so a test allocates nothing.
	static const std::string kEntityType;

	// Type 0 (explosives, rockets) and 1 (proximity mines) only choose the sound.
	ExplosionEntity(const Quorvel::Math::Vector3& position, uint32_t explosionType);
	ExplosionEntity(const Quorvel::Math::Vector3& position, const Quorvel::Math::Vector3& forward, uint32_t explosionType);
	virtual ~ExplosionEntity(void);

	virtual void OnSimulate(void) override;
	virtual void OnUpdate(float deltaTime) override;
	virtual void OnCollide(Actorium::Game::Entity& other) override;
	virtual void OnAdd(void) override;

	const Pyrelith::ParticleEmitter& GetExplosionEmitter(void) const { return mExplosionEmitter; }
	const Pyrelith::ParticleEmitter& GetSmokeEmitter(void) const { return mSmokeEmitter; }
	const Quorvel::Game::GameTimer& GetLifetime(void) const { return mLifetime; }
	uint32_t GetExplosionType(void) const { return mExplosionType; }

private:
	void SetBasis(const Quorvel::Math::Vector3& position, const Quorvel::Math::Vector3& forward, const Quorvel::Math::Vector3& up);

	Pyrelith::ParticleEmitter mExplosionEmitter;
	Pyrelith::ParticleEmitter mSmokeEmitter;
	uint32_t mExplosionType;
	Quorvel::Game::GameTimer mLifetime;
};

#endif /* Skidrift_ExplosionEntity_h */
