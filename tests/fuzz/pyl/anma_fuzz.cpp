// ANMa section-animation files: any text either loads as an animation whose counts agree with its lists, or
// gives null; a player driving a mesh with fewer sections than the animation never writes past the mesh.

#include "fuzz_support.h"

#include "pyl/pyl_animation.h"
#include "pyl/pyl_mesh.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
	[[noreturn]] void Fail(const char* what) { FuzzSupport::Fail("anma", what); }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	static Pyrelith::Mesh* theMesh = nullptr;
	if (nullptr == theMesh)
	{
		// Two sections: most animations name more, which the player must skip.
		theMesh = new Pyrelith::Mesh(std::string(SKIDRIFT_SOURCE_DIR) + "/tests/pyl/fixtures/meshes/sections.msh");
		if (false == theMesh->IsLoaded() || 2 != theMesh->GetSectionCount())
		{
			Fail("the fixture mesh did not load");
		}
	}

	const std::string input = FuzzSupport::WorkingDirectory() + "input.anma";
	const std::string text = FuzzSupport::Text(data, size);
	FuzzSupport::WriteFile(input, text);

	Pyrelith::AnimationData* animation = Pyrelith::LoadAnimationFromFile(input);
	if (nullptr == animation)
	{
		return 0;
	}

	const size_t keys = animation->GetKeyFrameCount();
	const size_t sections = animation->GetSectionCount();
	if (keys * sections * 16 > text.size() || sections > text.size() || keys > text.size())
	{
		Fail("more was read than the text holds");
	}
	for (size_t section = 0; section < sections; ++section)
	{
		if (true == animation->GetSectionName(section).empty())
		{
			Fail("a section without a name");
		}
	}

	if (0 != keys)
	{
		Pyrelith::AnimationPlayer player(*animation, *theMesh);
		player.SetKeyFrame(keys - 1);
		player.Update(0.01f);
		if (0 != player.GetCurrentKeyFrame())
		{
			Fail("the last key frame did not wrap to the first");
		}
		player.Update(1.0e9f);
	}
	Pyrelith::DeleteAnimationData(animation);
	return 0;
}
