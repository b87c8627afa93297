#ifndef Pyrelith_Particle_h
#define Pyrelith_Particle_h

#include "pyl/pyl_mesh_manager.h"
#include "pyl/pyl_mesh_reference.h"

#include "quorvel/graphics/qv_color.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Pyrelith
{

	// One entry of a sheet's particle table: the ranges a spawned particle draws its values from.
	class ParticleDefinition
	{
	public:
		// The defaults, without a mesh; loads nothing.
		ParticleDefinition(void);
		// Every particle is drawn with the one smoke texture, so a definition made for a mesh also makes sure the
		// texture is loaded.
		explicit ParticleDefinition(const MeshHandle& mesh);

		MeshHandle mMesh;
		float mMinimumSpawnOffset;
		float mMaximumSpawnOffset;
		float mMinimumDrag;
		float mMaximumDrag;
		float mMinimumScale;
		float mMaximumScale;
		float mMinimumSpeed;
		float mMaximumSpeed;
		float mMinimumLaunchSpread;
		float mMaximumLaunchSpread;
		Quorvel::Math::Vector3 mMinimumAcceleration;
		Quorvel::Math::Vector3 mMaximumAcceleration;
		uint32_t mMinimumLife; //milliseconds, as are the fades
		uint32_t mMaximumLife;
		uint32_t mMinimumFadeIn;
		uint32_t mMaximumFadeIn;
		uint32_t mMinimumFadeOut;
		uint32_t mMaximumFadeOut;
		bool mHasGlobalAcceleration;
		Quorvel::Graphics::Color mColor;
	};

	// Which particles an emitter throws, how often, how many at a time and for how long.
	struct EmitterDefinition
	{
		MeshHandle mMesh; //the mesh of its first particle
		std::vector<ParticleDefinition> mParticles; //in sheet order; duplicates allowed
		uint32_t mLifeTime = 0; //milliseconds; 60000 or more never runs out
		uint32_t mSpawnRate = 100; //milliseconds between spawns
		uint8_t mSpawnCount = 1;
	};

	// The definitions name their meshes by handle; the sheet holds one reference to each mesh it loaded, so its
	// meshes live exactly as long as the sheet (and go with a sheet refused halfway).
	struct ParticleSheet
	{
		std::map<std::string, ParticleDefinition> mParticles;
		std::map<std::string, EmitterDefinition> mEmitters;
		std::vector<MeshReference> mMeshes;
	};

	// A live particle, owned by the particle manager from its spawn.
	struct Particle
	{
		// Zero motion, scale 1, a random fixed rotation (degrees), white, no mesh.
		Particle(void);

		Quorvel::Math::Vector3 mPosition;
		Quorvel::Math::Vector3 mRotation;
		Quorvel::Math::Vector3 mVelocity;
		Quorvel::Math::Vector3 mAcceleration;
		float mScale;
		float mDrag;
		uint32_t mFadeIn; //milliseconds, as are the lives
		uint32_t mFadeOut;
		uint32_t mRemainingLife;
		uint32_t mTotalLife;
		bool mHasGlobalAcceleration;
		MeshHandle mMesh;
		Quorvel::Graphics::Color mColor;
	};

} //namespace Pyrelith

#endif /* Pyrelith_Particle_h */
