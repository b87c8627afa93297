/*
 * Every TerrainField operation only reports an unimplemented error through qv_error; LoadHeightMap
 * also returns false, and nothing is read, scaled or drawn.
 */
#include "pyl/pyl_terrain_field.h"

#include "quorvel/core/qv_error.h"

bool Pyrelith::TerrainField::LoadHeightMap(const std::string& heightMapFilepath)
{
	qv_error("pylError: Unimplemented at this time due to Mesh changes");
	return false;
}

void Pyrelith::TerrainField::SetHeightScale(const float heightScale)
{
	qv_error("pylError: Unimplemented at this time due to Mesh changes");
}

void Pyrelith::TerrainField::Render(void)
{
	qv_error("pylError: Unimplemented at this time due to Mesh changes");
}
