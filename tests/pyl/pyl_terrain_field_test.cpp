/*
 * Checks that each TerrainField operation only reports that it is unimplemented, giving one exact
 * report per call, and that LoadHeightMap returns false.
 */
#include "pyl/pyl_terrain_field.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

TEST(TerrainFieldTest, EveryOperationOnlyReportsThatItIsUnimplemented)
{
	Pyrelith::TerrainField terrain;
	// Starts true so that a false at the end proves LoadHeightMap returned false.
	bool loaded = true;
	const struct
	{
		const char* operation;
		std::function<void(void)> call;
	} cases[] = {
		{ "LoadHeightMap", [&] { loaded = terrain.LoadHeightMap("heights.png"); } },
		{ "SetHeightScale", [&] { terrain.SetHeightScale(4.0f); } },
		{ "Render", [&] { terrain.Render(); } },
	};
	for (const auto& testCase : cases)
	{
		ReportRecorder recorder;
		testCase.call();
		EXPECT_EQ((std::vector<std::string>{ "pylError: Unimplemented at this time due to Mesh changes" }), recorder.Messages())
			<< testCase.operation;
	}
	EXPECT_FALSE(loaded) << "a height map that was never read must not pass for loaded";
}
