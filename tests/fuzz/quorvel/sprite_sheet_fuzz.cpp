// Sprite-sheet files: any text loads as a sheet or is refused with the loader's reports, over a real texture
// in a GL context. Each input goes to a manager of its own, so sheets do not pile up; texture names with a
// directory part are skipped (the only texture is "cells.png" in the working directory).

#include "fuzz_support.h"
#include "support/graphics_fixture.h"

#include "quorvel/core/qv_json_parser.h"
#include "quorvel/graphics/qv_sprite_manager.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace
{
	void PrepareGraphics(void)
	{
		static GraphicsContext* theContext = nullptr; //lives as long as the process.
		if (nullptr != theContext)
		{
			return;
		}
		theContext = new GraphicsContext(64, 64, GlTestContext::Kind::Core32);
		if (false == theContext->IsValid())
		{
			fprintf(stderr, "sprite_sheet fuzz: no GL context (is a display set?)\n");
			abort();
		}

		const int width = 256;
		const int height = 128;
		std::vector<unsigned char> pixels(width * height * 4);
		for (size_t index = 0; index < pixels.size(); ++index)
		{
			pixels[index] = static_cast<unsigned char>(index * 13);
		}
		stbi_write_png((FuzzSupport::WorkingDirectory() + "cells.png").c_str(), width, height, 4, pixels.data(), width * 4);
		// Loaded once here and kept: every sheet naming it shares this texture.
		Quorvel::Graphics::theTextureManager.CreateTextureFromFile("cells.png");
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	PrepareGraphics();

	const std::string text = FuzzSupport::Text(data, size);
	try
	{
		const Quorvel::Core::DynamicStructure sheet = Quorvel::Core::ParseJson(text);
		if (false == FuzzSupport::IsConfinedName(sheet["texture"].AsString(true)))
		{
			return 0;
		}
	}
	catch (const std::exception&)
	{
		// The loader meets the same exception before it names any file.
	}

	FuzzSupport::WriteFile("sheet.json", text);
	Quorvel::Graphics::SpriteManager manager;
	try
	{
		manager.LoadSpriteSheetFromFile("fuzzed", "sheet.json");
	}
	catch (const std::exception&)
	{
	}
	return 0;
}
