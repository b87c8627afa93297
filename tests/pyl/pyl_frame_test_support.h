#ifndef Skidrift_PylFrameTestSupport_h
#define Skidrift_PylFrameTestSupport_h

#include "support/test_support.h"

#include <stb/stb_image_write.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A working directory holding the particle fixture (sheet and puff mesh) and the smoke texture every particle is
// drawn with, made here: a soft white disc whose alpha falls off towards the rim.
class ParticleFixtureDirectory
{
public:
	ParticleFixtureDirectory(void)
	{
		const std::string fixtures = TestSupport::SourceDirectory() + "/tests/pyl/fixtures/particles/";
		for (const char* name : { "particles.json", "puff.msh" })
		{
			TestSupport::WriteWholeFile(mDirectory.GetPath() + name, TestSupport::ReadWholeFile(fixtures + name));
		}
		mkdir((mDirectory.GetPath() + "data").c_str(), 0755);
		mkdir((mDirectory.GetPath() + "data/textures").c_str(), 0755);
		const int size = 32;
		std::vector<uint8_t> pixels(size * size * 4);
		for (int y = 0; y < size; ++y)
		{
			for (int x = 0; x < size; ++x)
			{
				const float dx = (x + 0.5f - 0.5f * size) / (0.5f * size);
				const float dy = (y + 0.5f - 0.5f * size) / (0.5f * size);
				const float falloff = 1.0f - std::sqrt(dx * dx + dy * dy);
				uint8_t* pixel = &pixels[(y * size + x) * 4];
				pixel[0] = pixel[1] = pixel[2] = 255;
				pixel[3] = static_cast<uint8_t>((falloff > 0.0f) ? std::min(255.0f, falloff * 320.0f) : 0.0f);
			}
		}
		stbi_write_png((mDirectory.GetPath() + "data/textures/smoke_particle.png").c_str(), size, size, 4, pixels.data(), size * 4);
	}

	const std::string& GetPath(void) const { return mDirectory.GetPath(); }

	// A sheet written into the directory from its text.
	std::string WriteSheet(const std::string& name, const std::string& text) const
	{
		TestSupport::WriteWholeFile(mDirectory.GetPath() + name, text);
		return name;
	}

private:
	TestSupport::ScopedTemporaryDirectory mDirectory;
};

#endif /* Skidrift_PylFrameTestSupport_h */
