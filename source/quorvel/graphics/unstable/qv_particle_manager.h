#ifndef Quorvel_ParticleManager_h
#define Quorvel_ParticleManager_h

#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Quorvel
{
	namespace Graphics
	{
		namespace Unstable
		{

			// One particle type of a sheet: the frame it shows and the ranges its launched particles draw from.
			struct ParticleDefinition
			{
				explicit ParticleDefinition(const SpriteFrame& particleFrame);

				SpriteFrame frame;
				float minimumDrag;
				float maximumDrag;
				float minimumScale;
				float maximumScale;
				float minimumSpeed;
				float maximumSpeed;
				float minimumLaunchAngle;
				float maximumLaunchAngle;
				Math::Vector2 minimumAcceleration;
				Math::Vector2 maximumAcceleration;
				uint32_t minimumLifeTime;
				uint32_t maximumLifeTime;
				uint32_t minimumFadeOut;
				uint32_t maximumFadeOut;
				bool applyGlobalAcceleration;
				Color color;
			};

			// Which particles an emitter launches, for how long (60000 ms or more: until stopped), how often and
			// how many at a time.
			struct EmitterDefinition
			{
				EmitterDefinition(void);

				std::vector<ParticleDefinition> particles;
				uint32_t lifeTime;
				uint32_t spawnRate;
				uint8_t spawnCount;
			};

			struct ParticleSheet
			{
				std::map<std::string, ParticleDefinition> particles;
				std::map<std::string, EmitterDefinition> emitters;
			};

			// One live particle.
			struct Particle
			{
				Particle(void);

				// Moves and fades the particle; false once its life is used up.
				bool Update(float deltaTime);

				Math::Vector2 position;
				Math::Vector2 velocity;
				Math::Vector2 acceleration;
				float scale;
				float drag;
				uint32_t fadeOut;
				uint32_t life;
				bool applyGlobalAcceleration;
				SpriteFrame frame;
				Color color;
			};

			// Keeps the named particle sheets and every live particle, grouped by texture so each texture is
			// bound once per draw. The frame loop does not drive it: its user calls UpdateParticles and
			// RenderParticles.
			class ParticleManager : public Core::Noncopyable
			{
			public:
				ParticleManager(void);
				~ParticleManager(void);

				// Reads a sheet file and adds it under the name; nothing of the sheet is kept when this fails.
				bool LoadParticleSheet(const std::string& sheetName, const std::string& filepath);
				// A missing sheet or emitter is reported and answers a definition that launches nothing.
				const EmitterDefinition& GetEmitterDefinition(const std::string& sheetName, const std::string& emitterName) const;
				void HotReloadSheets(void);

				void AddParticle(const Particle& particle);
				void UpdateParticles(float deltaTime);
				// Unrotated quads, in whatever transform is current.
				void RenderParticles(void);
				void ClearParticles(void);
				size_t GetParticleCount(void) const;
				void SetGlobalAcceleration(const Math::Vector2& acceleration);

			private:
				std::map<TextureHandle, std::list<Particle>> mParticles;
				std::map<std::string, ParticleSheet> mSheets;
				std::map<std::string, std::string> mSheetFiles; //file path to the sheet name it was loaded under.
			};

			extern ParticleManager theParticleManager;

		} //namespace Unstable
	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_ParticleManager_h */
