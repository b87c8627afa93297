// The generators make the same bytes every time: run again into a scratch directory, their files match the
// ones the build wrote into data/.

#include "content_test_support.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace ContentTest;

namespace
{
	// Generator executables are looked up in the build tree's bin directory.
	std::string Generator(const std::string& name)
	{
		return std::string(SKIDRIFT_BINARY_DIR) + "/bin/" + name;
	}

	// An empty built file fails on its own, so two empty reads never count as a match.
	void ExpectSameBytes(const std::string& again, const std::string& built)
	{
		const std::string first = ReadBytes(built), second = ReadBytes(again);
		EXPECT_FALSE(first.empty()) << built;
		EXPECT_TRUE(first == second) << again << " differs from " << built;
	}
}

TEST(ContentGeneration, GeneratorsWriteTheSameBytesAgain)
{
	TestSupport::ScopedTemporaryDirectory scratch;
	const std::string directory = scratch.GetPath();
	// Makes the output folders before any generator writes into them; a nonzero shell status stops
	// the test.
	ASSERT_EQ(0, std::system(("mkdir -p '" + directory + "data' '" + directory + "audio' '" + directory + "textures'").c_str()));

	// The model generator takes the data directory and the collision directory as its two
	// arguments.
	ASSERT_EQ(0, std::system(("'" + Generator("model_generator") + "' '" + directory + "data' '" + directory + "collision'").c_str()));
	// Only a sample of the generated meshes is compared, spanning the car, a panel, a hazard, two
	// track pieces and the water plane.
	for (const char* mesh : { "meshes/racecar/racecar.msh", "meshes/racecar/debris_roof.msh", "meshes/racecar/ghost_racecar.msh",
			 "track_objects/nuclear_bomb.msh", "track_segments/banked_90_left.msh", "track_segments/jump.msh", "meshes/water_plane.msh" })
	{
		ExpectSameBytes(directory + "data/" + mesh, DataPath(mesh));
	}

	ASSERT_EQ(0, std::system(("'" + Generator("texture_generator") + "' '" + directory + "textures'").c_str()));
	for (const char* texture : { "smoke_particle.png", "color_table_modified.png", "water_albedo.png" })
	{
		ExpectSameBytes(directory + "textures/" + texture, DataPath(std::string("textures/") + texture));
	}

	// The last argument picks what gets generated: effects first, then a single music piece in a
	// separate run.
	ASSERT_EQ(0, std::system(("'" + Generator("audio_generator") + "' '" + directory + "audio' effects").c_str()));
	for (const char* sound : { "racecar_engine_a.wav", "racecar_skidding.wav", "contact_explosive_barrel.wav", "victory.wav" })
	{
		ExpectSameBytes(directory + "audio/" + sound, DataPath(std::string("audio/") + sound));
	}
	// One encoded music piece, the shortest to make.
	ASSERT_EQ(0, std::system(("'" + Generator("audio_generator") + "' '" + directory + "audio' game_music_c").c_str()));
	ExpectSameBytes(directory + "audio/game_music_c.ogg", DataPath("audio/game_music_c.ogg"));
}
