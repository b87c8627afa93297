/*
 * Maps uniform names to cached objects and collects the objects that became dirty, for upload to
 * whichever program is bound. A set for an unknown name asks GL for its location once and creates
 * the object, whose constructor lists it. Later sets of that name go to the object, which lists
 * itself only when its value changes.
 */
#include "pyl/implementation/pyl_shader_uniform_table.h"

#include <GL/glew.h>

pylImplementation::ShaderUniformTable::ShaderUniformTable(void)
{
}

pylImplementation::ShaderUniformTable::~ShaderUniformTable(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

void pylImplementation::ShaderUniformTable::OnDirty(CleanableInterface* object)
{
	// Only UniformObjects register this table as their observer, so the cast holds.
	mDirtyList.push_back(static_cast<UniformObject*>(object));
}

//--------------------------------------------------------------------------------------------------------------------//

void pylImplementation::ShaderUniformTable::SetInteger(uint32_t program, const std::string& name, int32_t value)
{
	const auto found = mUniforms.find(name);
	if (mUniforms.end() == found)
	{
		const GLint location = glGetUniformLocation(program, name.c_str());
		const float noValues[1] = { 0.0f };
		mUniforms[name] = std::make_unique<UniformObject>(location, UniformObject::kIntegerKind, noValues, value, this);
		return;
	}
	found->second->SetInteger(value);
}

void pylImplementation::ShaderUniformTable::SetFloats(uint32_t program, const std::string& name, const float* values,
	uint8_t kind)
{
	const auto found = mUniforms.find(name);
	if (mUniforms.end() == found)
	{
		const GLint location = glGetUniformLocation(program, name.c_str());
		// Example: a first SetFloats of "uColor" with kind 4 looks up the location, builds the
		// object and lists it; setting the same four floats again leaves the list untouched.
		mUniforms[name] = std::make_unique<UniformObject>(location, kind, values, 0, this);
		return;
	}
	found->second->SetFloats(values, kind);
}

//--------------------------------------------------------------------------------------------------------------------//

void pylImplementation::ShaderUniformTable::UploadDirtyUniforms(void)
{
	// Each glUniform call in Clean targets the program in use, so the owning program must be bound
	// first.
	for (UniformObject* object : mDirtyList)
	{
		object->Clean();
	}
	mDirtyList.clear();
}

void pylImplementation::ShaderUniformTable::Relink(uint32_t program)
{
	for (auto& entry : mUniforms)
	{
		// Each Relink notifies this table, so every uniform is listed for the next upload.
		entry.second->Relink(glGetUniformLocation(program, entry.first.c_str()));
	}
}

const pylImplementation::UniformObject* pylImplementation::ShaderUniformTable::FindUniform(const std::string& name) const
{
	const auto found = mUniforms.find(name);
	return (mUniforms.end() == found) ? nullptr : found->second.get();
}
