// Packed-image sheet files of another tool: any text registers a sheet or is refused with the reader's reports,
// over a real texture in a GL context. The image is looked for beside the file, in the working directory, which
// holds "cells.png"; an input naming an image with a directory part is skipped.

#include "fuzz_support.h"
#include "support/graphics_fixture.h"

#include "quorvel/core/qv_json_parser.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/extensions/qv_texture_packer_loader.h"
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
			fprintf(stderr, "texture_packer_sheet fuzz: no GL context (is a display set?)\n");
			abort();
		}
		const int width = 128;
		const int height = 64;
		std::vector<unsigned char> pixels(width * height * 4);
		for (size_t index = 0; index < pixels.size(); ++index)
		{
			pixels[index] = static_cast<unsigned char>(index * 7);
		}
		stbi_write_png((FuzzSupport::WorkingDirectory() + "cells.png").c_str(), width, height, 4, pixels.data(), width * 4);
		Quorvel::Graphics::theTextureManager.CreateTextureFromFile("cells.png");
	}
}

// The GL context and the first draw (the software rasteriser compiles its shaders then) take seconds under the
// sanitizers: done before fuzzing starts, so they do not count against the first input's time.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	FuzzSupport::Prepare();
	PrepareGraphics();
	qvImplementation::Renderer::BeginRender2D();
	qvImplementation::Renderer::RenderQuad2D(Quorvel::Math::Vector2(0.0f, 0.0f), Quorvel::Math::Vector2(8.0f, 8.0f), 0xFFFFFFFF, 0.0f, 0.0f,
		1.0f, 1.0f);
	qvImplementation::Renderer::EndRender2D();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	PrepareGraphics();

	const std::string text = FuzzSupport::Text(data, size);
	try
	{
		const Quorvel::Core::DynamicStructure sheet = Quorvel::Core::ParseJson(text);
		if (true == sheet.IsStructure() && true == sheet["meta"].IsStructure() &&
			false == FuzzSupport::IsConfinedName(sheet["meta"]["image"].AsString(true)))
		{
			return 0;
		}
	}
	catch (const std::exception&)
	{
		// The reader treats text that does not parse as a file without its keys.
	}

	FuzzSupport::WriteFile("sheet.json", text);
	// The sprite manager keeps every sheet: one name for all inputs, later ones reported as already there.
	Quorvel::Graphics::LoadTexturePackerSpriteSheet("fuzzed", "sheet.json");
	return 0;
}
