// Cutscene scripts: any text builds a cutscene entity's props, with the reader's reports for what it cannot
// use, and the cutscene is then played for a few fixed steps and drawn. Files a script names (sprite images,
// fonts) are looked for in the working directory, which holds "cells.png"; an input naming a file with a
// directory part is skipped.

#include "fuzz_support.h"
#include "support/graphics_fixture.h"

#include "quorvel/core/qv_json_parser.h"
#include "quorvel/express/entities/qvx_cutscene_entity.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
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
			fprintf(stderr, "cutscene_script fuzz: no GL context (is a display set?)\n");
			abort();
		}
		const int width = 32;
		const int height = 32;
		std::vector<unsigned char> pixels(width * height * 4);
		for (size_t index = 0; index < pixels.size(); ++index)
		{
			pixels[index] = static_cast<unsigned char>(index * 11);
		}
		stbi_write_png((FuzzSupport::WorkingDirectory() + "cells.png").c_str(), width, height, 4, pixels.data(), width * 4);
		Quorvel::Graphics::theTextureManager.CreateTextureFromFile("cells.png");
	}

	bool IsConfinedOrEmpty(const Quorvel::Core::DynamicStructure& value)
	{
		return false == value.IsString() || true == value.AsString().empty() || true == FuzzSupport::IsConfinedName(value.AsString());
	}

	// Every file name a script can hold: a sprite as a string or with "texture", and a text's "font".
	bool NamesOnlyConfinedFiles(const Quorvel::Core::DynamicStructure& script)
	{
		if (false == script.IsStructure() || false == script["objects"].IsArray())
		{
			return true;
		}
		for (const Quorvel::Core::DynamicStructure& object : script["objects"])
		{
			if (false == object.IsStructure() || false == object["graphic"].IsStructure())
			{
				continue;
			}
			const Quorvel::Core::DynamicStructure& graphic = object["graphic"];
			const Quorvel::Core::DynamicStructure& sprite = graphic["sprite"];
			if (false == IsConfinedOrEmpty(sprite) || (true == sprite.IsStructure() && false == IsConfinedOrEmpty(sprite["texture"])))
			{
				return false;
			}
			if (true == graphic["text"].IsStructure() && false == IsConfinedOrEmpty(graphic["text"]["font"]))
			{
				return false;
			}
		}
		return true;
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
		if (false == NamesOnlyConfinedFiles(Quorvel::Core::ParseJson(text)))
		{
			return 0;
		}
	}
	catch (const std::exception&)
	{
		// The reader reports text that does not parse like a script that did not load.
	}

	FuzzSupport::WriteFile("script.json", text);
	QuorvelExpress::Entities::Unstable::CutsceneEntity cutscene("script.json", { "Ada", "^0", "7" });
	cutscene.Play(true);
	for (int step = 0; step < 12; ++step)
	{
		cutscene.Simulate();
	}
	qvImplementation::Renderer::BeginRender2D();
	cutscene.Render();
	qvImplementation::Renderer::EndRender2D();
	return 0;
}
