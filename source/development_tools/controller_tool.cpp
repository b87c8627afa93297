/*
 * Collects 2D points in the order added under a title fixed at construction; only ClearPoints
 * empties them.
 */
#include "development_tools/controller_tool.h"

Development::ControllerTool::ControllerTool(const std::string& name) :
	mTitle("Controller Tool: " + name),
	mPoints()
{
}

Development::ControllerTool::~ControllerTool(void)
{
}

void Development::ControllerTool::AddPoint(float x, float y)
{
	mPoints.emplace_back(x, y);
}

void Development::ControllerTool::ClearPoints(void)
{
	mPoints.clear();
}
