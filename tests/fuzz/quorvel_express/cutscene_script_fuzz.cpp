// Cutscene scripts: any text builds a cutscene entity's props, with the reader's reports for what it cannot
// use, and the cutscene is then played for a few fixed steps and drawn. Files a script names (sprite images,
// fonts) are looked for in the working directory, which holds "cells.png"; an input naming a file with a
// directory part is skipped.

#include "fuzz_support.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/express/entities/qvx_cutscene_entity.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"

namespace
{
	void PrepareGraphics(void)
	{
		if (true == FuzzSupport::PrepareGlContext("cutscene_script"))
		{
			FuzzSupport::WriteCellsTexture(32, 32, 11);
		}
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

	if (false == FuzzSupport::WriteJsonInput("script.json", FuzzSupport::Text(data, size), NamesOnlyConfinedFiles))
	{
		return 0;
	}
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
