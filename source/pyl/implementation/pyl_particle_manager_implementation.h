#ifndef Pyrelith_ParticleManagerImplementation_h
#define Pyrelith_ParticleManagerImplementation_h

#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/math/qv_vector.h"

namespace pylImplementation
{
	// The one texture every particle is drawn with, invalid until a definition is made.
	const Quorvel::Graphics::TextureHandle& GetParticleTexture(void);
	const Quorvel::Math::Vector3& GetParticleGlobalAcceleration(void);
}

#endif /* Pyrelith_ParticleManagerImplementation_h */
