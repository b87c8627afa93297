// Writes every mesh of the game as readable MSH text: the car and its panels, the track objects, the
// simple shapes and the road kit. The road's collision meshes go as text into a directory of the build,
// from which the build converts them to MSHB with the content tool.
//
// usage: model_generator <data directory> <collision text directory>

#include "models.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace
{
	bool MakeDirectory(const std::string& path)
	{
		struct stat information;
		if (0 == stat(path.c_str(), &information))
		{
			return S_ISDIR(information.st_mode);
		}
		return 0 == mkdir(path.c_str(), 0755);
	}
}

int main(int argumentCount, char** argumentValues)
{
	if (3 != argumentCount)
	{
		fprintf(stderr, "usage: model_generator <data directory> <collision text directory>\n");
		return 2;
	}
	const std::string data = argumentValues[1];
	const std::string collision = argumentValues[2];
	for (const char* folder : { "/meshes", "/meshes/racecar", "/meshes/debris", "/meshes/particles", "/track_objects", "/track_segments" })
	{
		if (false == MakeDirectory(data + folder))
		{
			fprintf(stderr, "model_generator: cannot make \"%s%s\"\n", data.c_str(), folder);
			return 1;
		}
	}
	if (false == MakeDirectory(collision))
	{
		fprintf(stderr, "model_generator: cannot make \"%s\"\n", collision.c_str());
		return 1;
	}
	const bool isWritten = Content::WriteCarModels(data) && Content::WriteObjectModels(data) &&
		Content::WriteTrackSegments(data, collision);
	return (true == isWritten) ? 0 : 1;
}
