// 2D particle sheets: any text loads as a sheet or is refused with the reader's reports, over a real texture in
// a GL context. Each input goes to a particle manager of its own, which also runs an emitter of every loaded
// emitter definition for a few steps and draws its particles. Texture names with a directory part are skipped
// (the only texture is "cells.png" in the working directory).

#include "fuzz_support.h"

#include "quorvel/core/qv_json_parser.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/unstable/qv_particle_manager.h"

#include <exception>

namespace
{
	void PrepareGraphics(void)
	{
		if (true == FuzzSupport::PrepareGlContext("particle_sheet"))
		{
			FuzzSupport::WriteCellsTexture(64, 32, 5);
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

	const std::string text = FuzzSupport::Text(data, size);
	Quorvel::Core::DynamicStructure sheet;
	try
	{
		sheet = Quorvel::Core::ParseJson(text);
	}
	catch (const std::exception&)
	{
		// Sheets are the game's own data: text that does not parse ends in the crash report, as any data file.
		return 0;
	}
	if (false == sheet.IsStructure() || false == FuzzSupport::IsConfinedName(sheet["texture"].AsString(true)))
	{
		return 0;
	}

	FuzzSupport::WriteFile("sheet.json", text);
	Quorvel::Graphics::Unstable::ParticleManager manager;
	if (false == manager.LoadParticleSheet("fuzzed", "sheet.json"))
	{
		return 0;
	}

	// Launch, move and draw a few particles of each emitter through the definitions the reader made.
	const Quorvel::Core::DynamicStructure& emitters = sheet["emitters"];
	for (size_t index = 0; true == emitters.IsArray() && index < emitters.ArraySize() && index < 8; ++index)
	{
		const Quorvel::Graphics::Unstable::EmitterDefinition& definition =
			manager.GetEmitterDefinition("fuzzed", emitters[index]["name"].AsString(true));
		for (size_t particleIndex = 0; particleIndex < definition.particles.size() && particleIndex < 16; ++particleIndex)
		{
			const Quorvel::Graphics::Unstable::ParticleDefinition& type = definition.particles[particleIndex];
			Quorvel::Graphics::Unstable::Particle particle;
			particle.frame = type.frame;
			particle.color = type.color;
			particle.life = type.maximumLifeTime;
			particle.fadeOut = type.maximumFadeOut;
			particle.drag = type.maximumDrag;
			particle.scale = type.maximumScale;
			particle.acceleration = type.maximumAcceleration;
			manager.AddParticle(particle);
		}
	}
	for (int step = 0; step < 4; ++step)
	{
		manager.UpdateParticles(0.05f);
	}
	qvImplementation::Renderer::BeginRender2D();
	manager.RenderParticles();
	qvImplementation::Renderer::EndRender2D();
	return 0;
}
