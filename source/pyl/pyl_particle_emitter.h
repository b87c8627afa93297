#ifndef Pyrelith_ParticleEmitter_h
#define Pyrelith_ParticleEmitter_h

#include "pyl/pyl_particle.h"

#include "quorvel/math/qv_matrix.h"

#include <string>

namespace Pyrelith
{

	// Throws particles of one emitter definition of a loaded sheet into the particle manager. Its owner places it
	// (transform, velocity) before each update. Dead until Restart.
	class ParticleEmitter
	{
	public:
		// A sheet or emitter that is not loaded is reported and leaves an emitter that never comes alive.
		ParticleEmitter(const std::string& sheetName, const std::string& emitterName);

		// Takes the definition again from the manager (a reloaded sheet applies from here), then comes alive.
		void Restart(void);
		void Update(float deltaTime);
		bool IsAlive(void) const { return 0 != mRemainingLife; }
		void Stop(void) { mRemainingLife = 0; }

		uint32_t GetRemainingLife(void) const { return mRemainingLife; }
		uint32_t GetSpawnTimer(void) const { return mSpawnTimer; }

		Quorvel::Math::Matrix4 mTransform; //spawn point: elements 12-14; particles leave along -Z (elements 8-10)
		Quorvel::Math::Vector3 mVelocity; //added to every spawned particle's velocity

	private:
		void SpawnParticle(void);

		uint32_t mRemainingLife;
		uint32_t mSpawnTimer;
		std::string mSheetName;
		std::string mEmitterName;
		EmitterDefinition mDefinition;
	};

} //namespace Pyrelith

#endif /* Pyrelith_ParticleEmitter_h */
