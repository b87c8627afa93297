#ifndef Pyrelith_ParticleManager_h
#define Pyrelith_ParticleManager_h

#include "pyl/pyl_particle.h"

#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pyrelith
{

	// The loaded particle sheets and every live particle. Particles are kept per mesh in spawn order and drawn with
	// one instanced draw per 128 of a mesh, their records streamed through the "Particle" uniform block. One global
	// instance, theParticleManager; main thread only.
	class ParticleManager : public Quorvel::Core::Noncopyable
	{
	public:
		// The uniform block: 128 records of three vec4 (position and scale, rotation and scale, colour).
		static const uint32_t kRecordBytes = 48;
		static const uint32_t kBlockBytes = 6144;

		ParticleManager(void);
		~ParticleManager(void);

		// False, keeping nothing of the file, when the name is taken or the sheet is refused (after its reports).
		bool LoadParticleSheet(const std::string& sheetName, const std::string& filepath);
		// A sheet or emitter that is not loaded is reported and gives a shared empty definition (life time 0).
		const EmitterDefinition& GetEmitterDefinition(const std::string& sheetName, const std::string& emitterName);

		void AddParticle(const Particle& particle);
		void Update(float deltaTime);
		// The caller has bound the particle program and sent its uniforms.
		void Render(void);
		void ClearParticles(void);
		size_t GetParticleCount(void) const;
		// Every live particle, per mesh in spawn order.
		const std::map<MeshHandle, std::vector<Particle>>& GetLiveParticles(void) const { return mLiveParticles; }

		// While paused neither emitters nor particles move; particles are still drawn.
		void SetPaused(bool paused);
		bool IsPaused(void) const;
		void SetGlobalAcceleration(const Quorvel::Math::Vector3& acceleration);

		// Loads changed sheet files again; a file that fails to load leaves its sheet as it was.
		void ReloadChangedSheets(void);

		// The GL buffer of the uniform block, 0 until the first draw; released around a change of GL context.
		uint32_t GetBlockBuffer(void) const;
		void DestroyGraphicsContext(void);

		// Called for each instanced draw with the mesh and the number of particles (for tests and measurements).
		typedef void (*DrawObserver)(const MeshHandle& mesh, uint32_t count);
		void SetDrawObserver(DrawObserver observer);

	private:
		struct ParticleBlockBuffer
		{
			uint32_t mSize;
			uint32_t mBuffer;
		};

		std::unique_ptr<ParticleBlockBuffer> mParticleBlock;
		std::map<MeshHandle, std::vector<Particle>> mLiveParticles; //per mesh, in spawn order; entries stay when emptied
		std::map<std::string, ParticleSheet> mSheets;
		std::map<std::string, std::string> mSheetFiles; //file path to sheet name
		DrawObserver mDrawObserver;
	};

	extern ParticleManager theParticleManager;

} //namespace Pyrelith

#endif /* Pyrelith_ParticleManager_h */
