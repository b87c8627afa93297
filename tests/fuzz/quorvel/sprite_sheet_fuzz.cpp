// Sprite-sheet files: any text loads as a sheet or is refused with the loader's reports, over a real texture
// in a GL context. Each input goes to a manager of its own, so sheets do not pile up; texture names with a
// directory part are skipped (the only texture is "cells.png" in the working directory).

#include "fuzz_support.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/graphics/qv_sprite_manager.h"

#include <exception>

namespace
{
	void PrepareGraphics(void)
	{
		if (true == FuzzSupport::PrepareGlContext("sprite_sheet"))
		{
			// Loaded once here and kept: every sheet naming it shares this texture.
			FuzzSupport::WriteCellsTexture(256, 128, 13);
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	PrepareGraphics();

	const auto isConfined = [](const Quorvel::Core::DynamicStructure& sheet) {
		return FuzzSupport::IsConfinedName(sheet["texture"].AsString(true));
	};
	if (false == FuzzSupport::WriteJsonInput("sheet.json", FuzzSupport::Text(data, size), isConfined))
	{
		return 0;
	}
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
