#ifndef Pyrelith_ShaderUniformTable_h
#define Pyrelith_ShaderUniformTable_h

#include "pyl/implementation/pyl_shader_uniform_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pylImplementation
{

	// The uniform values of one program by name, with the list of those waiting to be sent to GL. Setting a
	// value talks to GL only the first time a name is seen (its location); the upload happens right before a
	// draw, for the bound program only, and only for values that changed.
	class ShaderUniformTable : public CleanableObserverInterface
	{
	public:
		ShaderUniformTable(void);
		~ShaderUniformTable(void) override;

		ShaderUniformTable(const ShaderUniformTable&) = delete;
		ShaderUniformTable& operator=(const ShaderUniformTable&) = delete;

		void OnDirty(CleanableInterface* object) override;

		// The program id is used only to find the location of a name met for the first time.
		void SetInteger(uint32_t program, const std::string& name, int32_t value);
		// kind is the number of floats (1, 2, 3, 4, 9 or 16).
		void SetFloats(uint32_t program, const std::string& name, const float* values, uint8_t kind);

		// Cleans every listed object in the order they became dirty, then empties the list.
		void UploadDirtyUniforms(void);

		// Every uniform finds its location in the new program and is uploaded again at the next draw.
		void Relink(uint32_t program);

		const std::vector<UniformObject*>& GetDirtyList(void) const { return mDirtyList; }
		// The object cached under the name, or null.
		const UniformObject* FindUniform(const std::string& name) const;
		size_t GetUniformCount(void) const { return mUniforms.size(); }

	private:
		std::vector<UniformObject*> mDirtyList; //not owned: the map below owns every object
		std::unordered_map<std::string, std::unique_ptr<UniformObject>> mUniforms;
	};

} //namespace pylImplementation

#endif /* Pyrelith_ShaderUniformTable_h */
