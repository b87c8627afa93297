/*
 * Checks that a ControllerTool prefixes its title and keeps its points in the order added until
 * ClearPoints. Also checks that PushBoundedValue keeps at most the given number of values,
 * dropping the oldest first.
 */
#include "development_tools/bounded_history.h"
#include "development_tools/controller_tool.h"

#include <gtest/gtest.h>

TEST(ControllerToolTest, TitledPointListGrowsAndEmpties)
{
	Development::ControllerTool tool("stick");
	EXPECT_EQ("Controller Tool: stick", tool.GetTitle());
	EXPECT_TRUE(tool.GetPoints().empty());
	tool.AddPoint(0.5f, -1.0f);
	tool.AddPoint(2.0f, 3.0f);
	ASSERT_EQ(2u, tool.GetPoints().size());
	EXPECT_EQ(std::make_pair(0.5f, -1.0f), tool.GetPoints().front());
	EXPECT_EQ(std::make_pair(2.0f, 3.0f), tool.GetPoints().back());
	tool.ClearPoints();
	EXPECT_TRUE(tool.GetPoints().empty());
}

TEST(BoundedHistoryTest, AFullHistoryDropsItsOldestValueAndKeepsItsSize)
{
	std::vector<float> values;
	for (float value : { 1.0f, 2.0f, 3.0f })
	{
		Development::PushBoundedValue(values, 3, value);
	}
	EXPECT_EQ((std::vector<float>{ 1.0f, 2.0f, 3.0f }), values);
	// A fourth value into a full history of three pushes out 1.0, the oldest.
	Development::PushBoundedValue(values, 3, 4.0f);
	EXPECT_EQ((std::vector<float>{ 2.0f, 3.0f, 4.0f }), values);

	// A single place holds the newest; a maximum of 0 keeps nothing and does not fail.
	std::vector<float> one;
	Development::PushBoundedValue(one, 1, 5.0f);
	Development::PushBoundedValue(one, 1, 6.0f);
	EXPECT_EQ((std::vector<float>{ 6.0f }), one);
	std::vector<float> none;
	Development::PushBoundedValue(none, 0, 7.0f);
	EXPECT_TRUE(none.empty());
}
