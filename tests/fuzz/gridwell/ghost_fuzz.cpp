// Ghost files come from other players: any bytes either load as a whole ghost (a count within the cap that the
// bytes hold) that plays back to its last key frame, or fail and leave an empty playback that never shows.

#include "fuzz_support.h"

#include "gridwell/ghost_racecar.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
	[[noreturn]] void Fail(const char* what) { FuzzSupport::Fail("ghost", what); }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	static Gridwell::GhostRacecar* theGhost = nullptr;
	if (nullptr == theGhost)
	{
		theGhost = new Gridwell::GhostRacecar(std::string(SKIDRIFT_SOURCE_DIR) + "/tests/pyl/fixtures/meshes/triangle.msh", 3);
	}
	Gridwell::GhostRacecar& ghost = *theGhost;

	const std::string input = FuzzSupport::WorkingDirectory() + "input.rec";
	FuzzSupport::WriteFile(input, FuzzSupport::Text(data, size));
	const bool isLoaded = ghost.LoadGhost(input);
	const size_t keyFrames = ghost.GetPlaybackKeyFrames().size();
	if (false == isLoaded)
	{
		if (0 != keyFrames)
		{
			Fail("a failed load kept key frames");
		}
		ghost.UpdatePlayback();
		if (true == ghost.GetGraphic().IsVisible())
		{
			Fail("an empty playback showed the ghost");
		}
		return 0;
	}

	uint32_t count = 0;
	if (size < 4)
	{
		Fail("a file without a count loaded");
	}
	std::memcpy(&count, data, 4);
	if (count != keyFrames || count > Gridwell::GhostRacecar::kMaximumKeyFrames || 4 + keyFrames * 18 > size)
	{
		Fail("more was loaded than the file holds");
	}
	if (0 != keyFrames && 0 != std::memcmp(ghost.GetPlaybackKeyFrames().data(), data + 4, keyFrames * 18))
	{
		Fail("the loaded key frames differ from the file's");
	}

	// Plays a bounded number of steps: every placement is a finite rotation, whatever the stored angles.
	ghost.RestartPlayback();
	const size_t steps = (keyFrames < 64 ? keyFrames : 64) * 4 + 2;
	for (size_t step = 0; step < steps; ++step)
	{
		ghost.UpdatePlayback();
		const float* elements = ghost.GetGraphic().GetTransform();
		for (size_t index = 0; index < 12; ++index)
		{
			if (false == std::isfinite(elements[index]))
			{
				Fail("a placement is not finite");
			}
		}
	}
	return 0;
}
