/*
 * Holds the built-in program handles as file-scope statics, built from embedded source texts by
 * LoadInternalShaders and destroyed by UnloadInternalShaders. The pointer array lists every
 * handle, so unloading and the internal-program check visit each one. Loading needs a non-legacy
 * context and also fixes the texture units of the environment cube and shadow map samplers.
 */
#include "pyl/pyl_shader_builtin_programs.h"
#include "pyl/implementation/pyl_shader_builtin_sources.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"

namespace
{
	// Invalid from program start until loaded.
	Pyrelith::ShaderHandle theSkyShader;
	Pyrelith::ShaderHandle theNoDetailShader;
	Pyrelith::ShaderHandle theLowDetailShader;
	Pyrelith::ShaderHandle theHighDetailShader;
	Pyrelith::ShaderHandle theShadowDepthShader;
	Pyrelith::ShaderHandle theParticleShader;
	Pyrelith::ShaderHandle thePlainColorShader;
	Pyrelith::ShaderHandle theOpaqueShadowDepthShader;
	// Set only after every program is built and its samplers assigned; cleared first on unload.
	bool theAreInternalShadersLoaded = false;

	const int kShadowMapUnit = 3;
	const int kEnvironmentCubeUnit = 7;

	// Pointers rather than copies, so the unload loop can reset each static handle in place.
	Pyrelith::ShaderHandle* const theInternalShaders[] = { &theSkyShader, &theNoDetailShader, &theLowDetailShader,
		&theHighDetailShader, &theShadowDepthShader, &theParticleShader, &thePlainColorShader, &theOpaqueShadowDepthShader };
}

// On a legacy context the check returns before building anything: every handle stays invalid and
// the loaded flag stays false.
void Pyrelith::BuiltInShaders::LoadInternalShaders(void)
{
	using namespace pylImplementation::BuiltInSources;
	//The programs are GLSL 1.50: a legacy context keeps to the framework's 2D drawing.
	if (true == qvImplementation::Renderer::IsLegacyOpenGL())
	{
		Quorvel::Core::Debug::Log("pyl: a 3D scene needs OpenGL 3.2, and this is a legacy context.\n");
		qv_error("pylError: Expected an OpenGL 3.2 context for the built-in shader programs.");
		return;
	}

	// Each program is built from in-memory text with an empty geometry text, so none has a
	// geometry stage.
	theSkyShader = ShaderManager::CreateShaderFromData(SkyVertex(), SkyFragment(), "");
	theNoDetailShader = ShaderManager::CreateShaderFromData(NoDetailVertex(), NoDetailFragment(), "");
	theLowDetailShader = ShaderManager::CreateShaderFromData(LowDetailVertex(), LowDetailFragment(), "");
	theHighDetailShader = ShaderManager::CreateShaderFromData(HighDetailVertex(), HighDetailFragment(), "");
	theShadowDepthShader = ShaderManager::CreateShaderFromData(ShadowDepthVertex(), ShadowDepthFragment(), "");
	theParticleShader = ShaderManager::CreateShaderFromData(ParticleVertex(), ParticleFragment(), "");
	thePlainColorShader = ShaderManager::CreateShaderFromData(PlainColorVertex(), PlainColorFragment(), "");
	// Reuses the shadow-depth vertex source; only the fragment stage differs from the shadow-depth
	// program.
	theOpaqueShadowDepthShader = ShaderManager::CreateShaderFromData(ShadowDepthVertex(), OpaqueShadowDepthFragment(), "");

	//Samplers of different kinds must never share a texture unit, or GL refuses the draw: the environment cube and
	//the shadow map get the units the scene binds them to, away from the material's maps on units 0 to 2, also
	//while no environment or shadow map exists.
	ShaderManager::SetUniform(theLowDetailShader, "sEnvironmentCubeTexture", kEnvironmentCubeUnit);
	ShaderManager::SetUniform(theHighDetailShader, "sEnvironmentCubeTexture", kEnvironmentCubeUnit);
	ShaderManager::SetUniform(theHighDetailShader, "shadowTexture", kShadowMapUnit);
	ShaderManager::SetUniform(theParticleShader, "shadowTexture", kShadowMapUnit);
	theAreInternalShadersLoaded = true;
}

void Pyrelith::BuiltInShaders::UnloadInternalShaders(void)
{
	// Cleared before the programs go, so the flag is never true while a handle is being destroyed.
	theAreInternalShadersLoaded = false;
	for (ShaderHandle* shader : theInternalShaders)
	{
		// DestroyShader returns at once without a renderer, yet the handle is still reset below,
		// so the static never keeps a stale handle.
		ShaderManager::DestroyShader(*shader);
		*shader = ShaderHandle::InvalidHandle();
	}
}

bool Pyrelith::BuiltInShaders::AreInternalShadersLoaded(void)
{
	return theAreInternalShadersLoaded;
}

bool Pyrelith::BuiltInShaders::IsInternalShader(const ShaderHandle& shader)
{
	// A plain comparison with each of the statics; no cache lookup is made.
	for (const ShaderHandle* internal : theInternalShaders)
	{
		if (shader == *internal)
		{
			return true;
		}
	}
	return false;
}

// Each getter returns a reference to the static itself, so a held reference sees later loads and
// unloads.
const Pyrelith::ShaderHandle& Pyrelith::BuiltInShaders::GetSkyShader(void) { return theSkyShader; }
const Pyrelith::ShaderHandle& Pyrelith::BuiltInShaders::GetNoDetailShader(void) { return theNoDetailShader; }
const Pyrelith::ShaderHandle& Pyrelith::BuiltInShaders::GetLowDetailShader(void) { return theLowDetailShader; }
const Pyrelith::ShaderHandle& Pyrelith::BuiltInShaders::GetHighDetailShader(void) { return theHighDetailShader; }
const Pyrelith::ShaderHandle& Pyrelith::BuiltInShaders::GetShadowDepthShader(void) { return theShadowDepthShader; }
const Pyrelith::ShaderHandle& Pyrelith::BuiltInShaders::GetParticleShader(void) { return theParticleShader; }
const Pyrelith::ShaderHandle& Pyrelith::BuiltInShaders::GetPlainColorShader(void) { return thePlainColorShader; }
const Pyrelith::ShaderHandle& Pyrelith::BuiltInShaders::GetOpaqueShadowDepthShader(void) { return theOpaqueShadowDepthShader; }
