#ifndef Pyrelith_TerrainField_h
#define Pyrelith_TerrainField_h

#include <string>

namespace Pyrelith
{

	// Height-field terrain, kept as a placeholder: it waits on the mesh changes it would be built from, so every
	// operation only reports that it is unimplemented. Nothing makes one; tracks are built from meshes.
	class TerrainField
	{
	public:
		// Meant to read the heights from a grey-scale image; reports and yields false, reading nothing.
		bool LoadHeightMap(const std::string& heightMapFilepath);
		// Meant to set the height of a full-white height-map sample; reports only.
		void SetHeightScale(const float heightScale);
		// Meant to draw the terrain's mesh with the bound program; reports and draws nothing.
		void Render(void);
	};

} //namespace Pyrelith

#endif /* Pyrelith_TerrainField_h */
