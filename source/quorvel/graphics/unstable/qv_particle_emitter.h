#ifndef Quorvel_ParticleEmitter_h
#define Quorvel_ParticleEmitter_h

#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/unstable/qv_particle_manager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel
{
	namespace Graphics
	{
		namespace Unstable
		{

			// A graphic that, while it runs, launches particles of one emitter definition from its own position
			// in the direction of its own rotation. The particles go to theParticleManager, not to the emitter.
			class ParticleEmitter : public Graphic
			{
			public:
				// Copies the definition; the emitter launches nothing until Restart.
				ParticleEmitter(const std::string& sheetName, const std::string& emitterName);
				virtual ~ParticleEmitter(void);

				// Takes the definition again (a reloaded sheet takes effect) and runs for its life time.
				void Restart(void);
				void Stop(void);

				bool IsRunning(void) const { return 0 != mRemainingLife; }
				uint32_t GetRemainingLife(void) const { return mRemainingLife; }
				uint32_t GetSpawnTimer(void) const { return mSpawnTimer; }

				// One particle from the emitter's copies, placed and launched as the emitter stands now.
				Particle SpawnParticle(void) const;

			protected:
				virtual void OnUpdate(float deltaTime) override;
				virtual void OnRender(void) override;

			private:
				void CopyDefinition(void);

				uint32_t mRemainingLife;
				uint32_t mSpawnTimer;
				std::string mSheetName;
				std::string mEmitterName;
				std::vector<ParticleDefinition> mParticles;
				uint32_t mLifeTime;
				uint32_t mSpawnRate;
				uint8_t mSpawnCount;
			};

		} //namespace Unstable
	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_ParticleEmitter_h */
