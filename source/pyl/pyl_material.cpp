/*
 * Keeps every material of the process in one table: a handle is an index, a name maps to its
 * handle, and nothing is removed, so a handle stays valid for the whole run. Materials loaded from
 * JSON are named by their file path, and the file is watched. ReloadChangedMaterials loads each
 * changed file again and replaces its entry in place, so graphics holding the handle pick up the
 * change without being told. ApplyMaterial sends one material's values and three texture bindings
 * to the program bound at call time.
 */
#include "pyl/pyl_material.h"

#include "pyl/pyl_shader_manager.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/math/qv_vector.h"
#include "quorvel/system/qv_file_watcher.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace
{
	// The process-wide material table: a handle is a position, names map to positions, nothing is removed.
	struct MaterialTable
	{
		std::vector<Pyrelith::Material> materials;
		std::unordered_map<std::string, Pyrelith::MaterialHandle> names;
		Quorvel::System::FileWatcher fileWatcher;
		// The paths already given to the file watcher, so that each path is watched only once.
		std::vector<std::string> watchedFiles;
	};

	MaterialTable& Table(void)
	{
		static MaterialTable theTable;
		return theTable;
	}

	Pyrelith::MaterialHandle AppendMaterial(const std::string& name, const Pyrelith::Material& material)
	{
		MaterialTable& table = Table();
		// The handle is the index the material is about to take: with three stored, the next one
		// gets index 3. This function overwrites the name's mapping, so callers look the name up
		// first.
		const Pyrelith::MaterialHandle handle(static_cast<uint32_t>(table.materials.size()));
		table.names[name] = handle;
		table.materials.push_back(material);
		return handle;
	}

	// The parser gives no value for an empty object, just as for a missing file: an empty object is a material
	// of defaults all the same. Only a text whose first non-blank character opens an object can parse so.
	bool IsEmptyObjectFile(const std::string& filepath)
	{
		std::ifstream file(filepath, std::ios::in | std::ios::binary);
		if (false == file.is_open())
		{
			return false;
		}
		char character = 0;
		while (file.get(character))
		{
			if (0 == std::isspace(static_cast<unsigned char>(character)))
			{
				return '{' == character;
			}
		}
		// An empty file, or one holding only whitespace, is not an object.
		return false;
	}

	Quorvel::Graphics::TextureHandle TextureFromMember(const Quorvel::Core::DynamicStructure& value,
		const Quorvel::Graphics::TextureHandle& current)
	{
		// A missing or empty path keeps the current map.
		const std::string path = value.AsStringWithDefault("", true);
		return (true == path.empty()) ? current : Quorvel::Graphics::theTextureManager.CreateTextureFromFile(path);
	}

	const Quorvel::Graphics::TextureHandle& OrBlank(const Quorvel::Graphics::TextureHandle& map)
	{
		// A material without a map binds the blank texture, so a program reading that sampler
		// still has a texture bound.
		return (true == map.IsValid()) ? map : qvImplementation::BlankTexture;
	}

} //namespace

//--------------------------------------------------------------------------------------------------------------------//

Pyrelith::Material::Material(void) :
	mAlbedoMap(),
	mMetalnessMap(),
	mRoughnessMap(),
	mTint(Quorvel::Graphics::ColorPreset::White),
	mMetalness(0.0f),
	mRoughness(0.5f)
{
}

Pyrelith::Material::Material(const Quorvel::Graphics::Color& tint, const Quorvel::Graphics::TextureHandle& albedo) :
	mAlbedoMap(albedo),
	mMetalnessMap(),
	mRoughnessMap(),
	mTint(tint),
	mMetalness(0.0f),
	mRoughness(0.5f)
{
}

//--------------------------------------------------------------------------------------------------------------------//

Pyrelith::MaterialHandle Pyrelith::AddMaterial(const std::string& name, const Material& material)
{
	// A name already in use is reported and gets the invalid handle; the stored material is left
	// unchanged.
	if (Table().names.end() != Table().names.find(name))
	{
		qv_error("qvExternalError: Expected not to find a material with the same name, \"%s\", use AddOrReplaceMaterial().", name.c_str());
		return MaterialHandle();
	}
	return AppendMaterial(name, material);
}

Pyrelith::MaterialHandle Pyrelith::AddOrReplaceMaterial(const std::string& name, const Material& material)
{
	MaterialTable& table = Table();
	const auto known = table.names.find(name);
	if (table.names.end() == known)
	{
		return AppendMaterial(name, material);
	}
	// Replaced in place: the handle, and every copy of it held elsewhere, now refers to the new
	// values.
	table.materials[known->second.GetIndex()] = material;
	return known->second;
}

Pyrelith::MaterialHandle Pyrelith::FindOrAddMaterial(const std::string& name, const Material& material)
{
	const auto known = Table().names.find(name);
	// An existing entry is returned untouched, and the given material is dropped.
	return (Table().names.end() == known) ? AppendMaterial(name, material) : known->second;
}

const Pyrelith::Material& Pyrelith::GetDefaultMaterial(void)
{
	static const Material theDefaultMaterial;
	return theDefaultMaterial;
}

const Pyrelith::Material& Pyrelith::GetMaterial(const MaterialHandle& handle)
{
	const std::vector<Material>& materials = Table().materials;
	// Any index beyond the table gives the default material instead of reading out of range.
	return (handle.GetIndex() < materials.size()) ? materials[handle.GetIndex()] : GetDefaultMaterial();
}

const Pyrelith::Material& Pyrelith::GetMaterial(const std::string& name)
{
	const auto known = Table().names.find(name);
	return (Table().names.end() == known) ? GetDefaultMaterial() : GetMaterial(known->second);
}

//--------------------------------------------------------------------------------------------------------------------//

Pyrelith::MaterialHandle Pyrelith::CreateMaterialFromFile(const std::string& filepath)
{
	const Quorvel::Core::DynamicStructure data = Quorvel::Core::LoadJsonFile(filepath);
	const bool isEmptyObject = data.IsNil() && IsEmptyObjectFile(filepath);
	// Anything else is reported and returns the invalid handle without touching the stored entry,
	// so a failed reload keeps the old values.
	if (false == data.IsStructure() && false == isEmptyObject)
	{
		qv_error("pylDataError: Failed to load material file: \"%s\".", filepath.c_str());
		return MaterialHandle();
	}

	Material material;
	// Members that are absent keep the defaults: white tint, metalness 0, roughness 0.5 and no
	// maps.
	if (true == data.IsStructure())
	{
		const Quorvel::Core::DynamicStructure& tint = data["tint_color"];
		if (false == tint.IsNil())
		{
			Quorvel::Graphics::Color color = material.GetTintColor();
			Quorvel::Graphics::ParseColor(color, tint, true);
			material.SetTintColor(color);
		}
		material.SetAlbedoMap(TextureFromMember(data["albedo_map"], material.GetAlbedoMap()));
		material.SetMetalness(data["metalness"].AsFloatWithDefault(0.0f, true));
		material.SetMetalnessMap(TextureFromMember(data["metalness_map"], material.GetMetalnessMap()));
		material.SetRoughness(data["roughness"].AsFloatWithDefault(0.5f, true));
		material.SetRoughnessMap(TextureFromMember(data["roughness_map"], material.GetRoughnessMap()));
	}

	MaterialTable& table = Table();
	if (table.watchedFiles.end() == std::find(table.watchedFiles.begin(), table.watchedFiles.end(), filepath))
	{
		table.watchedFiles.push_back(filepath);
		table.fileWatcher.WatchFile(filepath);
	}
	// The path is the name, so loading the same file again replaces its entry and returns the same
	// handle.
	return AddOrReplaceMaterial(filepath, material);
}

void Pyrelith::ApplyMaterial(const Material& material, uint8_t firstTextureUnit)
{
	const ShaderHandle& shader = ShaderManager::GetCurrentShader();
	ShaderManager::SetUniform(shader, "uMetalness", material.GetMetalness());
	ShaderManager::SetUniform(shader, "uRoughness", material.GetRoughness());

	const Quorvel::Graphics::Color& tint = material.GetTintColor();
	const Quorvel::Math::Vector4 color(tint.GetRed(), tint.GetGreen(), tint.GetBlue(), tint.GetAlpha());
	// Sent under both names, so a program that uses either one gets the tint; the texture unit
	// below is sent the same way.
	ShaderManager::SetUniform(shader, "materialColor", color);
	ShaderManager::SetUniform(shader, "uMaterialColor", color);

	// Three consecutive units starting at firstTextureUnit: 4 binds albedo on 4, metalness on 5
	// and roughness on 6, so the caller must leave all three free.
	const uint8_t albedoUnit = firstTextureUnit;
	const uint8_t metalnessUnit = static_cast<uint8_t>(firstTextureUnit + 1);
	const uint8_t roughnessUnit = static_cast<uint8_t>(firstTextureUnit + 2);
	Quorvel::Graphics::theTextureManager.BindTextureToUnit(OrBlank(material.GetAlbedoMap()), albedoUnit);
	Quorvel::Graphics::theTextureManager.BindTextureToUnit(OrBlank(material.GetMetalnessMap()), metalnessUnit);
	Quorvel::Graphics::theTextureManager.BindTextureToUnit(OrBlank(material.GetRoughnessMap()), roughnessUnit);

	ShaderManager::SetUniform(shader, "diffuseTexture", static_cast<int>(albedoUnit));
	ShaderManager::SetUniform(shader, "sAlbedoTexture", static_cast<int>(albedoUnit));
	//Longer than a short string's own storage: named once, so applying a material allocates nothing.
	static const std::string theMetalnessTexture = "sMetalnessTexture";
	static const std::string theRoughnessTexture = "sRoughnessTexture";
	ShaderManager::SetUniform(shader, theMetalnessTexture, static_cast<int>(metalnessUnit));
	ShaderManager::SetUniform(shader, theRoughnessTexture, static_cast<int>(roughnessUnit));
}

void Pyrelith::ReloadChangedMaterials(void)
{
	// Each changed file goes through CreateMaterialFromFile, which keeps its handle and does not
	// watch it a second time.
	for (const std::string& path : Table().fileWatcher.GetChangedFiles())
	{
		CreateMaterialFromFile(path);
	}
}
