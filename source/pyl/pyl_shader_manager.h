#ifndef Pyrelith_ShaderManager_h
#define Pyrelith_ShaderManager_h

#include "quorvel/core/qv_resource_handle.h"
#include "quorvel/math/qv_matrix.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pylImplementation
{
	struct ShaderHandleSaver
	{
	};
	class ShaderUniformTable;
}

namespace Pyrelith
{

	typedef Quorvel::Core::ResourceHandle<pylImplementation::ShaderHandleSaver> ShaderHandle;

	// Every GLSL program of the engine and the game, shared by file names and reference-counted. One
	// process-wide manager; main thread only, with the GL context current. Programs are linked against the
	// mesh vertex: attribute 0 vsPosition, 1 vsNormal, 2 vsColor, 3 vsTextureUV.
	namespace ShaderManager
	{

		// Pass an empty geometry path for a program without a geometry stage. The same three files give the
		// same program with one more reference. A program that fails to build still gets a handle, with
		// program id 0.
		ShaderHandle CreateShaderFromFile(const std::string& vertexFile, const std::string& fragmentFile,
			const std::string& geometryFile);
		// Never shared: each call builds a new program from the texts.
		ShaderHandle CreateShaderFromData(const std::string& vertexSource, const std::string& fragmentSource,
			const std::string& geometrySource);
		// Drops one reference; at zero the program is released. Does nothing without a GL context.
		void DestroyShader(const ShaderHandle& shader);

		// The invalid handle re-installs the program that was current before the manager bound anything.
		void BindShader(const ShaderHandle& shader);
		const ShaderHandle& GetCurrentShader(void);
		// Push binds the program and sends it the standard transforms; pushes and pops pair up.
		void PushShader(const ShaderHandle& shader);
		void PopShader(void);

		// The GL program id, 0 for an invalid or released handle.
		uint32_t GetShaderProgram(const ShaderHandle& shader);
		uint32_t GetCurrentShaderProgram(void);

		// Cached per program and sent to GL right before a draw, only when changed, only for the bound program.
		// The matrix forms require transposeMatrix to be true (the engine's matrices are sent transposed).
		void SetUniform(const ShaderHandle& shader, const std::string& name, int value);
		void SetUniform(const ShaderHandle& shader, const std::string& name, float value);
		void SetUniform(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector2& value);
		void SetUniform(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector3& value);
		void SetUniform(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector4& value);
		void SetUniform(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Matrix3& value,
			bool transposeMatrix);
		void SetUniform(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Matrix4& value,
			bool transposeMatrix);

		// The constant value of a vertex attribute, sent at once.
		void SetAttribute(const ShaderHandle& shader, const std::string& name, float value);
		void SetAttribute(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector2& value);
		void SetAttribute(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector3& value);
		void SetAttribute(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector4& value);

		// Sends the pending uniform values of the bound program; every draw calls it first.
		void UploadDirtyUniforms(void);

		// Rebuilds the programs whose files changed; a program that fails to rebuild keeps its old one.
		void ReloadChangedShaders(void);

		// Release, or build again, the GL objects of every live program around a change of GL context.
		void CreateGraphicsContext(void);
		void DestroyGraphicsContext(void);

		// Builds the engine's seven built-in programs; called once at start-up.
		void LoadInternalShaders(void);

	} //namespace ShaderManager
} //namespace Pyrelith

#endif /* Pyrelith_ShaderManager_h */
