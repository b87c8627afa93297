// Material files: any text gives a material under its path (the default values for the keys it lacks) or the
// invalid handle after the loader's reports, or the parser's exception for malformed JSON. Texture names with a
// directory part are skipped (the only texture is "cells.png" in the working directory). Loading the same
// path again replaces the material in place, so the table does not grow with the inputs.

#include "fuzz_support.h"

#include "pyl/pyl_material.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace
{
	void PrepareGraphics(void)
	{
		if (false == FuzzSupport::PrepareGlContext("material"))
		{
			return;
		}
		const int size = 4;
		std::vector<unsigned char> pixels(size * size * 4, 0xC0);
		stbi_write_png((FuzzSupport::WorkingDirectory() + "cells.png").c_str(), size, size, 4, pixels.data(), size * 4);
	}

	bool AreMapNamesConfined(const Quorvel::Core::DynamicStructure& material)
	{
		for (const char* key : { "albedo_map", "metalness_map", "roughness_map" })
		{
			const std::string name = material[key].AsStringWithDefault("", true);
			if (false == name.empty() && false == FuzzSupport::IsConfinedName(name))
			{
				return false;
			}
		}
		return true;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	PrepareGraphics();

	const auto isConfined = [](const Quorvel::Core::DynamicStructure& material) {
		return false == material.IsStructure() || true == AreMapNamesConfined(material);
	};
	if (false == FuzzSupport::WriteJsonInput("material.json", FuzzSupport::Text(data, size), isConfined))
	{
		return 0;
	}
	try
	{
		const Pyrelith::MaterialHandle handle = Pyrelith::CreateMaterialFromFile("material.json");
		const Pyrelith::Material& material = Pyrelith::GetMaterial(handle);
		if (true == handle.IsValid() && &material != &Pyrelith::GetMaterial("material.json"))
		{
			FuzzSupport::Fail("material", "a loaded material is not found under its path");
		}
		if (false == handle.IsValid() && &material != &Pyrelith::GetDefaultMaterial())
		{
			FuzzSupport::Fail("material", "the invalid handle does not give the default material");
		}
	}
	catch (const std::exception&)
	{
	}
	return 0;
}
