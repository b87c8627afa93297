#ifndef Pyrelith_ShaderManagerImplementation_h
#define Pyrelith_ShaderManagerImplementation_h

#include "pyl/pyl_shader_manager.h"

#include <memory>
#include <string>

namespace pylImplementation
{
	// Rebuilds every live program made from the file; errors while rebuilding leave the old program in use.
	void TryReloadingShaderFromFile(const std::string& path);

	// The live program cached under the name, or the invalid handle.
	Pyrelith::ShaderHandle FindShaderByName(const std::string& name);
	// The uniform table of a live program, or null.
	std::shared_ptr<ShaderUniformTable> GetShaderUniformTable(const Pyrelith::ShaderHandle& shader);
}

#endif /* Pyrelith_ShaderManagerImplementation_h */
