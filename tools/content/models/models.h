// The model generator's parts: each writes its meshes under the data directory it is given.

#ifndef Skidrift_Content_Models_h
#define Skidrift_Content_Models_h

#include "mesh_builder.h"

#include <string>

namespace Content
{
	// meshes/racecar/: the body, its panels, the frame, the wheel and the ghost car.
	bool WriteCarModels(const std::string& dataDirectory);
	// meshes/cube.msh, meshes/water_plane.msh, meshes/particles/, meshes/debris/ and every track object.
	bool WriteObjectModels(const std::string& dataDirectory);
	// The road kit: track_segments/ visual meshes, and their collision meshes as readable text into the
	// collision directory (the build converts them to MSHB).
	bool WriteTrackSegments(const std::string& dataDirectory, const std::string& collisionDirectory);
}

#endif /* Skidrift_Content_Models_h */
