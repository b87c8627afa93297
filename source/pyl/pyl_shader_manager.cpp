/*
 * Keeps every shader program in a reference-counted resource cache, builds it from files or from
 * in-memory texts, and binds it through a bound-program record with a push/pop stack. Uniform
 * writes go to each program's uniform table. Programs are rebuilt when watched files change or the
 * GL context is recreated. All state lives in one function-local static reached through State().
 * Each record keeps its three sources, so BuildRecord can run again for a reload or a new context.
 */
#include "pyl/pyl_shader_manager.h"
#include "pyl/implementation/pyl_shader_manager_implementation.h"
#include "pyl/pyl_renderer.h"
#include "pyl/pyl_shader_builtin_programs.h"
#include "pyl/implementation/pyl_shader_uniform_table.h"

#include "quorvel/core/implementation/qvi_exceptional_error_handler.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_defines.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_resource_cache.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/system/qv_file_watcher.h"

#include <GL/glew.h>

#include <deque>
#include <fstream>
#include <iterator>

namespace pylImplementation
{
	// One program: its three sources (file paths, or the texts themselves for a program built from memory), the
	// cached uniform values and the GL objects, 0 when absent or failed.
	struct ShaderData
	{
		// For a program from memory these three hold the source texts, not paths; the file reload
		// skips such records.
		std::string mGeometry;
		std::string mVertex;
		std::string mFragment;
		bool mIsFromData = false;
		// Shared with GetShaderUniformTable's callers; reset on destroy, which is how
		// AccessUniformTable tells a released program.
		std::shared_ptr<ShaderUniformTable> mUniformTable;
		uint32_t mProgram = 0;
		uint32_t mGeometryShader = 0;
		uint32_t mVertexShader = 0;
		uint32_t mFragmentShader = 0;
	};
}

using pylImplementation::ShaderData;
using Pyrelith::ShaderHandle;

namespace
{
	typedef Quorvel::Core::ResourceCache<ShaderData, ShaderHandle> ShaderCache;

	// Stage numbers of the compile report.
	const int kVertexStage = 0;
	const int kFragmentStage = 1;
	const int kGeometryStage = 2;

	struct ShaderManagerState
	{
		ShaderCache mCache;
		ShaderHandle mBoundShader;
		// The program GL had current at the manager's first bind, restored whenever the invalid
		// handle is bound.
		uint32_t mSavedProgram = 0;
		bool mIsSavedProgramKnown = false;
		// Previous bindings saved by PushShader, restored last-in first-out by PopShader.
		std::deque<ShaderHandle> mShaderStack;
		Quorvel::System::FileWatcher mFileWatcher;
		// Counts data programs so each gets its own cache name.
		uint32_t mDataCounter = 0;
	};

	// Made on first use so that other static initialisers may create programs; lives until process exit, when
	// only memory is freed (the GL objects go with the context).
	ShaderManagerState& State(void)
	{
		static ShaderManagerState theState;
		return theState;
	}

	// Shader sources are 7-bit ASCII: a byte beyond that is reported (and still taken). The text ends at the
	// file's end or its first zero byte; a file that does not open gives the empty text.
	std::string ReadShaderFile(const std::string& path)
	{
		std::ifstream file(path.c_str());
		// A failed open gives the empty text, which CompileAndLink then reports as a failed load.
		if (false == file.is_open() || true == file.fail())
		{
			return std::string();
		}

		std::string text;
		char byte = 0;
		while (true == static_cast<bool>(file.get(byte)) && '\0' != byte)
		{
			text.push_back(Quorvel::Core::RangedCast<char>(static_cast<unsigned char>(byte)));
		}
		return text;
	}

	// Texts from memory are held to the same 7-bit rule as files.
	void CheckSourceText(const std::string& text)
	{
		for (const char byte : text)
		{
			// The cast's result is dropped: the call is made only for its out-of-range report.
			Quorvel::Core::RangedCast<char>(static_cast<unsigned char>(byte));
		}
	}

	// Returns the shader id even when compilation fails; the failure is only reported through
	// qv_error, which throws while a reload has throw-on-error enabled.
	uint32_t CompileStage(GLenum type, const std::string& text, const std::string& source, int stage)
	{
		const GLuint shader = glCreateShader(type);
		const char* const sourceText = text.c_str();
		glShaderSource(shader, 1, &sourceText, nullptr);
		glCompileShader(shader);
		if (false == qvImplementation::Renderer::CheckShaderCompileStatus(shader))
		{
			qv_error("ShaderManager: Failed to compile shader \"%s\" of type(%d).\n", source.c_str(), stage);
		}
		qvImplementation::Renderer::ClearOpenGLErrors("Compile Shader");
		return shader;
	}

	// Compiles and links the record's texts; the ids of every stage that compiled stay in the record.
	void CompileAndLink(ShaderData& record, const std::string& geometryText, const std::string& vertexText,
		const std::string& fragmentText)
	{
		// Vertex and fragment texts are required and geometry is optional; a missing one leaves
		// the record with no stages and program 0.
		if (true == vertexText.empty())
		{
			qv_error("Failed to load vertex shader: \"%s\"", record.mVertex.c_str());
			return;
		}
		if (true == fragmentText.empty())
		{
			qv_error("Failed to load fragment shader: \"%s\"", record.mFragment.c_str());
			return;
		}

		if (false == geometryText.empty())
		{
			record.mGeometryShader = CompileStage(GL_GEOMETRY_SHADER, geometryText, record.mGeometry, kGeometryStage);
		}
		record.mVertexShader = CompileStage(GL_VERTEX_SHADER, vertexText, record.mVertex, kVertexStage);
		record.mFragmentShader = CompileStage(GL_FRAGMENT_SHADER, fragmentText, record.mFragment, kFragmentStage);

		// Stage ids come from glCreateShader, so this catches only a zero id, not a failed
		// compile.
		if (0 == record.mVertexShader || 0 == record.mFragmentShader)
		{
			qv_error("pylInternalError: Expected to have valid vertex and fragment shaders.");
			return;
		}

		const GLuint program = glCreateProgram();
		if (0 != record.mGeometryShader)
		{
			glAttachShader(program, record.mGeometryShader);
		}
		glAttachShader(program, record.mVertexShader);
		glAttachShader(program, record.mFragmentShader);
		// Attribute locations 0 to 3 are fixed before linking, since bindings only take effect at
		// link time; vertex layouts must feed position, normal, colour and UV to those slots.
		glBindAttribLocation(program, 0, "vsPosition");
		glBindAttribLocation(program, 1, "vsNormal");
		glBindAttribLocation(program, 2, "vsColor");
		glBindAttribLocation(program, 3, "vsTextureUV");
		glLinkProgram(program);

		if (false == qvImplementation::Renderer::CheckProgramLinkStatus(program))
		{
			qv_error("pylError: ShaderManager Failed to link shader program \"%s\" + \"%s\" + \"%s\"",
				record.mGeometry.c_str(), record.mVertex.c_str(), record.mFragment.c_str());
			// Only the program is deleted; the stage ids stay in the record until
			// ReleaseGraphicsObjects frees them.
			glDeleteProgram(program);
			record.mProgram = 0;
			return;
		}
		qvImplementation::Renderer::ClearOpenGLErrors("LinkShader");
		record.mProgram = program;
	}

	void BuildRecord(ShaderData& record)
	{
		if (true == record.mIsFromData)
		{
			CompileAndLink(record, record.mGeometry, record.mVertex, record.mFragment);
			return;
		}

		// The geometry file is read only when a path is given; an empty text means no geometry
		// stage.
		const std::string geometryText = (true == record.mGeometry.empty()) ? std::string() : ReadShaderFile(record.mGeometry);
		const std::string vertexText = ReadShaderFile(record.mVertex);
		const std::string fragmentText = ReadShaderFile(record.mFragment);
		CompileAndLink(record, geometryText, vertexText, fragmentText);
	}

	// Detaches before deleting, and zeroes every id at the end, so a second call on the same
	// record does nothing.
	void ReleaseGraphicsObjects(ShaderData& record)
	{
		if (0 != record.mProgram)
		{
			glDetachShader(record.mProgram, record.mFragmentShader);
			glDetachShader(record.mProgram, record.mVertexShader);
			if (0 != record.mGeometryShader)
			{
				glDetachShader(record.mProgram, record.mGeometryShader);
			}
		}
		if (0 != record.mFragmentShader)
		{
			glDeleteShader(record.mFragmentShader);
		}
		if (0 != record.mVertexShader)
		{
			glDeleteShader(record.mVertexShader);
		}
		if (0 != record.mGeometryShader)
		{
			glDeleteShader(record.mGeometryShader);
		}
		if (0 != record.mProgram)
		{
			glDeleteProgram(record.mProgram);
		}
		record.mProgram = 0;
		record.mGeometryShader = 0;
		record.mVertexShader = 0;
		record.mFragmentShader = 0;
	}

	// The uniform table of a live program, reached through the cache's access check; null (reported) for a
	// program already released.
	pylImplementation::ShaderUniformTable* AccessUniformTable(const ShaderHandle& shader, const std::string& name,
		uint32_t& program)
	{
		// GetResource applies the cache's own access check to the handle before the table is
		// looked at.
		ShaderData& record = State().mCache.GetResource(shader);
		if (nullptr == record.mUniformTable)
		{
			// An invalid handle returns quietly, so setting uniforms on built-in programs before
			// they load does nothing and reports nothing.
			if (true == shader.IsValid())
			{
				qv_error("pylExternalError: Expected a live shader program to set the uniform \"%s\".", name.c_str());
			}
			return nullptr;
		}
		program = record.mProgram;
		return record.mUniformTable.get();
	}

	// kind is the number of floats passed: 1, 2, 3 or 4 for scalars and vectors, 9 or 16 for
	// matrices.
	void SetFloatUniform(const ShaderHandle& shader, const std::string& name, const float* values, uint8_t kind)
	{
		uint32_t program = 0;
		pylImplementation::ShaderUniformTable* table = AccessUniformTable(shader, name, program);
		if (nullptr != table)
		{
			table->SetFloats(program, name, values, kind);
		}
	}

	// The attribute's location in a live program, or -1.
	GLint AccessAttribute(const ShaderHandle& shader, const std::string& name)
	{
		const ShaderData& record = State().mCache.GetResource(shader);
		// A failed or released program gives -1, and the attribute setters then do nothing.
		if (0 == record.mProgram)
		{
			return -1;
		}
		return glGetAttribLocation(record.mProgram, name.c_str());
	}
}

//--------------------------------------------------------------------------------------------------------------------//

ShaderHandle Pyrelith::ShaderManager::CreateShaderFromFile(const std::string& vertexFile, const std::string& fragmentFile,
	const std::string& geometryFile)
{
	ShaderManagerState& state = State();
	// The cache name joins geometry, vertex and fragment paths; "" + "a.vert" + "a.frag" gives
	// "a.verta.frag", so asking again for the same files returns the same handle with one more
	// reference.
	const std::string name = geometryFile + vertexFile + fragmentFile;
	const ShaderHandle known = state.mCache.GetResourceHandle(name);
	if (true == known.IsValid())
	{
		state.mCache.IncrementReferenceOf(known);
		return known;
	}

	// Watched before the build, so a file that fails now is still reloaded once it is edited.
	state.mFileWatcher.WatchFile(geometryFile);
	state.mFileWatcher.WatchFile(vertexFile);
	state.mFileWatcher.WatchFile(fragmentFile);

	ShaderData record;
	record.mGeometry = geometryFile;
	record.mVertex = vertexFile;
	record.mFragment = fragmentFile;
	record.mIsFromData = false;
	record.mUniformTable = std::make_shared<pylImplementation::ShaderUniformTable>();
	// A failed build still gets a handle, with program 0.
	BuildRecord(record);

	const ShaderHandle handle = state.mCache.CreateResource(record, name);
	Quorvel::Core::Debug::Log("pyl info: Loaded Shader Program:\n\tGeometry: \"%s\"\n\tVertex: \"%s\"\n\tFragment: \"%s\".\n",
		geometryFile.c_str(), vertexFile.c_str(), fragmentFile.c_str());
	return handle;
}

ShaderHandle Pyrelith::ShaderManager::CreateShaderFromData(const std::string& vertexSource,
	const std::string& fragmentSource, const std::string& geometrySource)
{
	ShaderManagerState& state = State();
	// Texts from memory get the same 7-bit report as file contents.
	CheckSourceText(geometrySource);
	CheckSourceText(vertexSource);
	CheckSourceText(fragmentSource);
	ShaderData record;
	record.mGeometry = geometrySource;
	record.mVertex = vertexSource;
	record.mFragment = fragmentSource;
	record.mIsFromData = true;
	record.mUniformTable = std::make_shared<pylImplementation::ShaderUniformTable>();
	BuildRecord(record);

	// Each call makes a new entry, "ShaderFromData1", "ShaderFromData2" and so on; identical texts
	// are never shared.
	++state.mDataCounter;
	return state.mCache.CreateResource(record, "ShaderFromData" + std::to_string(state.mDataCounter));
}

void Pyrelith::ShaderManager::DestroyShader(const ShaderHandle& shader)
{
	// Without a renderer nothing is released and the reference count is left as it was.
	if (false == qvImplementation::Renderer::IsRendererAvailable())
	{
		return; //the GL objects go with the context
	}

	ShaderManagerState& state = State();
	if (false == state.mCache.IsValidHandle(shader))
	{
		qv_error("pylExternalError: Expected a valid shader handle, this one is out of range.");
		return;
	}

	// DecrementReferenceOf returns false while references remain; only the last release frees the
	// program.
	if (false == state.mCache.DecrementReferenceOf(shader))
	{
		return;
	}

	// Unbound first, so the deleted program is not left current in GL and mBoundShader never names
	// a destroyed handle.
	if (shader == state.mBoundShader)
	{
		BindShader(ShaderHandle::InvalidHandle());
	}
	ShaderData& record = state.mCache.GetResource(shader);
	// Resetting the table makes later uniform writes through this handle report instead of writing
	// into a dead program.
	record.mUniformTable.reset();
	ReleaseGraphicsObjects(record);
	state.mCache.DestroyResource(shader);
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::ShaderManager::BindShader(const ShaderHandle& shader)
{
	ShaderManagerState& state = State();
	// Captured once, at the first bind ever, so the invalid handle always restores the program
	// that was current before the manager first bound anything.
	if (false == state.mIsSavedProgramKnown)
	{
		GLint current = 0;
		glGetIntegerv(GL_CURRENT_PROGRAM, &current);
		state.mSavedProgram = static_cast<uint32_t>(current);
		state.mIsSavedProgramKnown = true;
	}

	// Rebinding the bound handle makes no GL call; the reload unbinds first so that the rebuilt
	// program is actually made current.
	if (shader == state.mBoundShader)
	{
		return;
	}

	state.mBoundShader = shader;
	if (true == shader.IsValid())
	{
		const uint32_t program = state.mCache.GetResource(shader).mProgram;
		// A handle whose build failed is reported, and program 0 is still made current.
		qv_error_if(0 == program, "Error: Shader is being bound to invalid shader!?");
		glUseProgram(program);
	}
	else
	{
		glUseProgram(state.mSavedProgram);
	}
}

const ShaderHandle& Pyrelith::ShaderManager::GetCurrentShader(void)
{
	return State().mBoundShader;
}

void Pyrelith::ShaderManager::PushShader(const ShaderHandle& shader)
{
	ShaderManagerState& state = State();
	// Saves the previous binding, then sends the current object transforms to the new program;
	// PopShader re-sends nothing, so the restored program keeps the values it had.
	state.mShaderStack.push_back(state.mBoundShader);
	BindShader(shader);
	Pyrelith::Renderer::SetObjectMatrix(qvImplementation::Renderer::GetObjectMatrix());
}

void Pyrelith::ShaderManager::PopShader(void)
{
	ShaderManagerState& state = State();
	if (true == state.mShaderStack.empty())
	{
		qv_error("pylError: Expected a pushed shader to pop, the shader stack is empty.");
		return;
	}
	const ShaderHandle previous = state.mShaderStack.back();
	state.mShaderStack.pop_back();
	BindShader(previous);
}

uint32_t Pyrelith::ShaderManager::GetShaderProgram(const ShaderHandle& shader)
{
	ShaderManagerState& state = State();
	// An out-of-range handle gives 0, the same as a failed build.
	if (false == state.mCache.IsValidHandle(shader))
	{
		return 0;
	}
	return state.mCache.GetResource(shader).mProgram;
}

uint32_t Pyrelith::ShaderManager::GetCurrentShaderProgram(void)
{
	return GetShaderProgram(State().mBoundShader);
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::ShaderManager::SetUniform(const ShaderHandle& shader, const std::string& name, int value)
{
	uint32_t program = 0;
	pylImplementation::ShaderUniformTable* table = AccessUniformTable(shader, name, program);
	if (nullptr != table)
	{
		table->SetInteger(program, name, value);
	}
}

void Pyrelith::ShaderManager::SetUniform(const ShaderHandle& shader, const std::string& name, float value)
{
	SetFloatUniform(shader, name, &value, 1);
}

void Pyrelith::ShaderManager::SetUniform(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector2& value)
{
	SetFloatUniform(shader, name, static_cast<const float*>(value), 2);
}

void Pyrelith::ShaderManager::SetUniform(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector3& value)
{
	SetFloatUniform(shader, name, static_cast<const float*>(value), 3);
}

void Pyrelith::ShaderManager::SetUniform(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector4& value)
{
	SetFloatUniform(shader, name, static_cast<const float*>(value), 4);
}

void Pyrelith::ShaderManager::SetUniform(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Matrix3& value,
	bool transposeMatrix)
{
	// Only the transposed form is accepted; any other use is reported.
	qv_error_if(false == transposeMatrix, "This is not longer supported, so, whoops.");
	SetFloatUniform(shader, name, static_cast<const float*>(value), 9);
}

void Pyrelith::ShaderManager::SetUniform(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Matrix4& value,
	bool transposeMatrix)
{
	qv_error_if(false == transposeMatrix, "This is not longer supported, so, whoops.");
	SetFloatUniform(shader, name, static_cast<const float*>(value), 16);
}

void Pyrelith::ShaderManager::SetAttribute(const ShaderHandle& shader, const std::string& name, float value)
{
	// Sets the current generic vertex attribute at the program's location; that value is GL state
	// and not per program.
	const GLint location = AccessAttribute(shader, name);
	if (-1 != location)
	{
		glVertexAttrib1f(static_cast<GLuint>(location), value);
	}
}

void Pyrelith::ShaderManager::SetAttribute(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector2& value)
{
	const GLint location = AccessAttribute(shader, name);
	if (-1 != location)
	{
		glVertexAttrib2f(static_cast<GLuint>(location), value.x, value.y);
	}
}

void Pyrelith::ShaderManager::SetAttribute(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector3& value)
{
	const GLint location = AccessAttribute(shader, name);
	if (-1 != location)
	{
		glVertexAttrib3f(static_cast<GLuint>(location), value.x, value.y, value.z);
	}
}

void Pyrelith::ShaderManager::SetAttribute(const ShaderHandle& shader, const std::string& name, const Quorvel::Math::Vector4& value)
{
	const GLint location = AccessAttribute(shader, name);
	if (-1 != location)
	{
		glVertexAttrib4f(static_cast<GLuint>(location), value.x, value.y, value.z, value.w);
	}
}

void Pyrelith::ShaderManager::UploadDirtyUniforms(void)
{
	ShaderManagerState& state = State();
	// With no program bound there is nothing to upload.
	if (false == state.mBoundShader.IsValid())
	{
		return;
	}
	ShaderData& record = state.mCache.GetResource(state.mBoundShader);
	if (nullptr != record.mUniformTable)
	{
		record.mUniformTable->UploadDirtyUniforms();
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::ShaderManager::ReloadChangedShaders(void)
{
	// Every changed path is tried against every file-built program.
	for (const std::string& path : State().mFileWatcher.GetChangedFiles())
	{
		pylImplementation::TryReloadingShaderFromFile(path);
	}
}

void pylImplementation::TryReloadingShaderFromFile(const std::string& path)
{
	ShaderManagerState& state = State();
	// Unbinds first, so each rebuilt program's BindShader reaches glUseProgram and the original
	// binding can be restored at the end.
	const ShaderHandle remembered = state.mBoundShader;
	Pyrelith::ShaderManager::BindShader(ShaderHandle::InvalidHandle());

	state.mCache.ForEachResource([&path](ShaderData& entry, const ShaderHandle& handle) {
		// Programs from memory and programs that use none of the three files are left alone.
		if (true == entry.mIsFromData || (path != entry.mGeometry && path != entry.mVertex && path != entry.mFragment))
		{
			return;
		}

		// The new record has no uniform table; the entry keeps its existing one.
		ShaderData fresh;
		fresh.mGeometry = entry.mGeometry;
		fresh.mVertex = entry.mVertex;
		fresh.mFragment = entry.mFragment;
		fresh.mIsFromData = false;

		//Every error of the rebuild throws, so an edited shader that does not compile leaves the old one working.
		Quorvel::Core::Error::EnableThrowOnError();
		// Throw mode must be turned off again on both the failing and the succeeding path.
		try
		{
			BuildRecord(fresh);
		}
		catch (const qvImplementation::ExceptionalErrorHandler::ErroredException&)
		{
			Quorvel::Core::Error::DisableThrowOnError();
			// Frees whatever stages the failed build had made; the entry is untouched.
			ReleaseGraphicsObjects(fresh);
			return;
		}
		Quorvel::Core::Error::DisableThrowOnError();

		// The old GL objects are released only once the new ones are built.
		ReleaseGraphicsObjects(entry);
		entry.mProgram = fresh.mProgram;
		entry.mGeometryShader = fresh.mGeometryShader;
		entry.mVertexShader = fresh.mVertexShader;
		entry.mFragmentShader = fresh.mFragmentShader;
		// Binds the rebuilt program and hands its new id to the entry's uniform table.
		Pyrelith::ShaderManager::BindShader(handle);
		if (nullptr != entry.mUniformTable)
		{
			entry.mUniformTable->Relink(entry.mProgram);
		}
	});

	qvImplementation::Renderer::ClearOpenGLErrors("TryReloadingShader");
	// If the remembered handle is the one just rebuilt, BindShader returns early and it stays
	// bound.
	Pyrelith::ShaderManager::BindShader(remembered);
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::ShaderManager::CreateGraphicsContext(void)
{
	// The ids are zeroed without deleting, since their objects belonged to the old context; each
	// record is then rebuilt from its stored sources, keeping its uniform table and handle.
	State().mCache.ForEachResource([](ShaderData& entry, const ShaderHandle&) {
		entry.mProgram = 0;
		entry.mGeometryShader = 0;
		entry.mVertexShader = 0;
		entry.mFragmentShader = 0;
		BuildRecord(entry);
		if (true == entry.mIsFromData)
		{
			Quorvel::Core::Debug::Log("pyl info: Reloading Shader Program:\n\t\"Data Shader\"\n");
		}
		else
		{
			Quorvel::Core::Debug::Log("pyl info: Reloading Shader Program:\n\t\"%s\"\n\t\"%s\"\n\t\"%s\"\n",
				entry.mGeometry.c_str(), entry.mVertex.c_str(), entry.mFragment.c_str());
		}
	});
}

void Pyrelith::ShaderManager::DestroyGraphicsContext(void)
{
	// Only the GL objects go; the records stay so that CreateGraphicsContext can rebuild them.
	State().mCache.ForEachResource([](ShaderData& entry, const ShaderHandle&) { ReleaseGraphicsObjects(entry); });
}

void Pyrelith::ShaderManager::LoadInternalShaders(void)
{
	Pyrelith::BuiltInShaders::LoadInternalShaders();
}

//--------------------------------------------------------------------------------------------------------------------//

ShaderHandle pylImplementation::FindShaderByName(const std::string& name)
{
	// File programs are found by their joined paths and data programs by "ShaderFromData" plus
	// their number.
	return State().mCache.GetResourceHandle(name);
}

std::shared_ptr<pylImplementation::ShaderUniformTable> pylImplementation::GetShaderUniformTable(const ShaderHandle& shader)
{
	ShaderManagerState& state = State();
	// An out-of-range handle gives null, as does a destroyed program, whose table was reset.
	if (false == state.mCache.IsValidHandle(shader))
	{
		return nullptr;
	}
	return state.mCache.GetResource(shader).mUniformTable;
}
