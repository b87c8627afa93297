#ifndef Pyrelith_ShaderBuiltInPrograms_h
#define Pyrelith_ShaderBuiltInPrograms_h

#include "pyl/pyl_shader_manager.h"

namespace Pyrelith
{

	// The engine's seven programs, carried as source text so a scene renders without any shader file: the sky,
	// three levels of surface lighting, the shadow depth, the particles and plain vertex colour for debug lines.
	// The handles are invalid until loaded.
	namespace BuiltInShaders
	{

		// Builds the programs, in the order sky, No Detail, Low Detail, High Detail, shadow depth, particle, plain
		// colour, opaque shadow depth; a program that fails is reported by the shader manager and its handle kept
		// all the same.
		void LoadInternalShaders(void);
		// Clears the loaded flag and drops the programs.
		void UnloadInternalShaders(void);
		bool AreInternalShadersLoaded(void);
		// True when the handle equals one of the programs, so the invalid handle counts while they are unloaded.
		bool IsInternalShader(const ShaderHandle& shader);

		const ShaderHandle& GetSkyShader(void);
		const ShaderHandle& GetNoDetailShader(void);
		const ShaderHandle& GetLowDetailShader(void);
		const ShaderHandle& GetHighDetailShader(void);
		const ShaderHandle& GetShadowDepthShader(void);
		// The shadow-depth program without the alpha test, for casters that never fail it: the same depth, drawn
		// faster. Made after the seven; unloaded and counted as internal with them.
		const ShaderHandle& GetOpaqueShadowDepthShader(void);
		const ShaderHandle& GetParticleShader(void);
		const ShaderHandle& GetPlainColorShader(void);

	} //namespace BuiltInShaders
} //namespace Pyrelith

#endif /* Pyrelith_ShaderBuiltInPrograms_h */
