// Packed-image sheet files of another tool: any text registers a sheet or is refused with the reader's reports,
// over a real texture in a GL context. The image is looked for beside the file, in the working directory, which
// holds "cells.png"; an input naming an image with a directory part is skipped.

#include "fuzz_support.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/graphics/extensions/qv_texture_packer_loader.h"

namespace
{
	void PrepareGraphics(void)
	{
		if (true == FuzzSupport::PrepareGlContext("texture_packer_sheet"))
		{
			FuzzSupport::WriteCellsTexture(128, 64, 7);
		}
	}
}

// The GL context and the first draw take seconds under the sanitizers: done before fuzzing starts.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	FuzzSupport::Prepare();
	PrepareGraphics();
	FuzzSupport::DrawFirstQuad();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	PrepareGraphics();

	const auto isConfined = [](const Quorvel::Core::DynamicStructure& sheet) {
		return false == sheet.IsStructure() || false == sheet["meta"].IsStructure() ||
			true == FuzzSupport::IsConfinedName(sheet["meta"]["image"].AsString(true));
	};
	if (false == FuzzSupport::WriteJsonInput("sheet.json", FuzzSupport::Text(data, size), isConfined))
	{
		return 0;
	}
	// The sprite manager keeps every sheet: one name for all inputs, later ones reported as already there.
	Quorvel::Graphics::LoadTexturePackerSpriteSheet("fuzzed", "sheet.json");
	return 0;
}
