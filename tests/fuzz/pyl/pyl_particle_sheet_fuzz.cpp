// 3D particle sheets: any text loads as a sheet or is refused with the loader's reports (malformed JSON ends in the
// parser's exception, as for every data file). Each input goes to a particle manager of its own, which then runs a
// few particles of every loaded emitter definition through its update; once it is gone, no mesh it loaded may live
// on. Mesh names with a directory part are skipped (the only mesh is "puff.msh" in the working directory).

#include "fuzz_support.h"

#include "pyl/implementation/pyl_mesh_implementation.h"
#include "pyl/pyl_particle_manager.h"

#include "quorvel/core/qv_json_parser.h"

#include <stb/stb_image_write.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace
{
	const char* const kPuffMesh =
		"MSH\n1\n4 2\n"
		"-0.5 -0.5 0   0 0 1   1 1 1 1   0 0\n"
		"0.5 -0.5 0   0 0 1   1 1 1 1   1 0\n"
		"-0.5 0.5 0   0 0 1   1 1 1 1   0 1\n"
		"0.5 0.5 0   0 0 1   1 1 1 1   1 1\n"
		"0 1 2 2 1 3\n";

	void PrepareGraphics(void)
	{
		if (false == FuzzSupport::PrepareGlContext("pyl_particle_sheet"))
		{
			return;
		}
		FuzzSupport::WriteFile("puff.msh", kPuffMesh);
		const std::string directory = FuzzSupport::WorkingDirectory();
		mkdir((directory + "data").c_str(), 0755);
		mkdir((directory + "data/textures").c_str(), 0755);
		std::vector<unsigned char> pixels(8 * 8 * 4, 0xC0);
		stbi_write_png((directory + "data/textures/smoke_particle.png").c_str(), 8, 8, 4, pixels.data(), 8 * 4);
	}

	bool IsConfined(const Quorvel::Core::DynamicStructure& sheet)
	{
		for (const char* list : { "particle_meshes", "particles" })
		{
			const Quorvel::Core::DynamicStructure& entries = sheet[list];
			if (false == entries.IsArray())
			{
				continue;
			}
			for (const Quorvel::Core::DynamicStructure& entry : entries)
			{
				if (false == entry.IsStructure())
				{
					continue;
				}
				for (const char* key : { "source", "mesh" })
				{
					if (true == entry[key].IsString() && false == FuzzSupport::IsConfinedName(entry[key].AsString()))
					{
						return false;
					}
				}
			}
		}
		return true;
	}

	void RunSheet(const Quorvel::Core::DynamicStructure& sheet)
	{
		Pyrelith::ParticleManager manager;
		if (false == manager.LoadParticleSheet("fuzzed", "sheet.json"))
		{
			return;
		}

		// Particles at the ends of every definition's ranges, moved through their whole lives in a few long steps.
		const Quorvel::Core::DynamicStructure& emitters = sheet["emitters"];
		for (size_t index = 0; true == emitters.IsArray() && index < emitters.ArraySize() && index < 8; ++index)
		{
			const Pyrelith::EmitterDefinition& definition =
				manager.GetEmitterDefinition("fuzzed", emitters[index]["name"].AsString(true));
			for (const Pyrelith::ParticleDefinition& particleDefinition : definition.mParticles)
			{
				for (int end = 0; end < 2; ++end)
				{
					Pyrelith::Particle particle;
					particle.mMesh = particleDefinition.mMesh;
					particle.mColor = particleDefinition.mColor;
					particle.mDrag = (0 == end) ? particleDefinition.mMinimumDrag : particleDefinition.mMaximumDrag;
					particle.mScale = (0 == end) ? particleDefinition.mMinimumScale : particleDefinition.mMaximumScale;
					particle.mFadeIn = (0 == end) ? particleDefinition.mMinimumFadeIn : particleDefinition.mMaximumFadeIn;
					particle.mFadeOut = (0 == end) ? particleDefinition.mMinimumFadeOut : particleDefinition.mMaximumFadeOut;
					particle.mTotalLife = (0 == end) ? particleDefinition.mMinimumLife : particleDefinition.mMaximumLife;
					particle.mRemainingLife = particle.mTotalLife;
					particle.mAcceleration = (0 == end) ? particleDefinition.mMinimumAcceleration : particleDefinition.mMaximumAcceleration;
					particle.mHasGlobalAcceleration = particleDefinition.mHasGlobalAcceleration;
					manager.AddParticle(particle);
				}
			}
		}
		for (int step = 0; step < 4 && manager.GetParticleCount() > 0; ++step)
		{
			manager.Update(20.0f);
		}
	}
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
	if (true == sheet.IsStructure() && false == IsConfined(sheet))
	{
		return 0;
	}

	FuzzSupport::WriteFile("sheet.json", text);
	const size_t liveMeshes = pylImplementation::GetLiveMeshes().size();
	RunSheet(sheet);
	if (pylImplementation::GetLiveMeshes().size() != liveMeshes)
	{
		FuzzSupport::Fail("pyl_particle_sheet", "a mesh outlived the particle manager that loaded it");
	}
	return 0;
}
