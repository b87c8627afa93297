#ifndef Pyrelith_ShaderBuiltInSources_h
#define Pyrelith_ShaderBuiltInSources_h

#include <string>

// The GLSL 1.50 texts of the engine's built-in programs. Matrices follow the engine's row-vector convention: a
// point is the row vector (position, 1) times the matrix, and products read in the order the transforms apply.
namespace pylImplementation
{
	namespace BuiltInSources
	{
		const std::string& SkyVertex(void);
		const std::string& SkyFragment(void);
		const std::string& NoDetailVertex(void);
		const std::string& NoDetailFragment(void);
		const std::string& LowDetailVertex(void);
		const std::string& LowDetailFragment(void);
		const std::string& HighDetailVertex(void);
		const std::string& HighDetailFragment(void);
		const std::string& ShadowDepthVertex(void);
		const std::string& ShadowDepthFragment(void);
		const std::string& OpaqueShadowDepthFragment(void);
		const std::string& ParticleVertex(void);
		const std::string& ParticleFragment(void);
		const std::string& PlainColorVertex(void);
		const std::string& PlainColorFragment(void);
	}
}

#endif /* Pyrelith_ShaderBuiltInSources_h */
