#ifndef Pyrelith_Material_h
#define Pyrelith_Material_h

#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <cstdint>
#include <string>

namespace Pyrelith
{

	// How a surface is shaded: a tint, an albedo map, and metalness and roughness, each with an optional map. A
	// map that is absent holds the invalid texture handle.
	class Material
	{
	public:
		Material(void);
		Material(const Quorvel::Graphics::Color& tint, const Quorvel::Graphics::TextureHandle& albedo);

		const Quorvel::Graphics::TextureHandle& GetAlbedoMap(void) const { return mAlbedoMap; }
		void SetAlbedoMap(const Quorvel::Graphics::TextureHandle& map) { mAlbedoMap = map; }
		const Quorvel::Graphics::TextureHandle& GetMetalnessMap(void) const { return mMetalnessMap; }
		void SetMetalnessMap(const Quorvel::Graphics::TextureHandle& map) { mMetalnessMap = map; }
		const Quorvel::Graphics::TextureHandle& GetRoughnessMap(void) const { return mRoughnessMap; }
		void SetRoughnessMap(const Quorvel::Graphics::TextureHandle& map) { mRoughnessMap = map; }
		float GetMetalness(void) const { return mMetalness; }
		void SetMetalness(float metalness) { mMetalness = metalness; }
		float GetRoughness(void) const { return mRoughness; }
		void SetRoughness(float roughness) { mRoughness = roughness; }
		const Quorvel::Graphics::Color& GetTintColor(void) const { return mTint; }
		void SetTintColor(const Quorvel::Graphics::Color& tint) { mTint = tint; }

	private:
		Quorvel::Graphics::TextureHandle mAlbedoMap;
		Quorvel::Graphics::TextureHandle mMetalnessMap;
		Quorvel::Graphics::TextureHandle mRoughnessMap;
		Quorvel::Graphics::Color mTint;
		float mMetalness;
		float mRoughness;
	};

	// The position of a material in the process-wide table; the default value names no material.
	class MaterialHandle
	{
	public:
		static constexpr uint32_t kInvalidIndex = 0xFFFFFFFF;

		MaterialHandle(void) :
			mIndex(kInvalidIndex) {}
		explicit MaterialHandle(uint32_t index) :
			mIndex(index) {}

		static MaterialHandle InvalidHandle(void) { return MaterialHandle(); }

		bool IsValid(void) const { return kInvalidIndex != mIndex; }
		uint32_t GetIndex(void) const { return mIndex; }

		bool operator==(const MaterialHandle& other) const { return mIndex == other.mIndex; }
		bool operator!=(const MaterialHandle& other) const { return mIndex != other.mIndex; }

	private:
		uint32_t mIndex;
	};

	// The table only grows; a material is never removed, so a handle stays good for the process.
	// A known name is reported and gives the invalid handle.
	MaterialHandle AddMaterial(const std::string& name, const Material& material);
	// A known name is overwritten in place and keeps its handle.
	MaterialHandle AddOrReplaceMaterial(const std::string& name, const Material& material);
	// A known name keeps its stored material.
	MaterialHandle FindOrAddMaterial(const std::string& name, const Material& material);

	// A handle or name that names no material gives the built-in default (opaque white, metalness 0, roughness
	// 0.5, no maps), so every graphic draws with something.
	const Material& GetMaterial(const MaterialHandle& handle);
	const Material& GetMaterial(const std::string& name);
	const Material& GetDefaultMaterial(void);

	// Reads a JSON material file and stores it under its path; loading a path again replaces the material under
	// the same handle. The invalid handle (after a report) when the file holds no JSON object.
	MaterialHandle CreateMaterialFromFile(const std::string& filepath);

	// Sets the material's uniforms on the bound program and binds its three maps on firstTextureUnit and the
	// two units after it (the blank white texture for an absent map).
	void ApplyMaterial(const Material& material, uint8_t firstTextureUnit);

	// Hot reload of the material files that changed.
	void ReloadChangedMaterials(void);

} //namespace Pyrelith

#endif /* Pyrelith_Material_h */
