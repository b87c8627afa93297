// Writes the sprite-sheet test asset into the directory given: "probe_sheet.png", two 32 x 32 cells (a cyan
// gem on the left, a magenta flag on the right, colours no other test drawing uses), and "probe_sheet.json",
// which names them. The sheet refers to its image by absolute path so that it loads from any working directory.

#include <stb/stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argumentCount, char* argumentValues[])
{
	if (argumentCount != 2)
	{
		fprintf(stderr, "usage: %s <output directory>\n", argumentValues[0]);
		return 1;
	}
	const std::string directory = std::string(argumentValues[1]) + "/";

	const int width = 64;
	const int height = 32;
	std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			unsigned char* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
			const bool isGem = x < 32;
			pixel[0] = isGem ? 0 : 255;
			pixel[1] = isGem ? 255 : 0;
			pixel[2] = 255;
			pixel[3] = 255;
		}
	}

	const std::string imagePath = directory + "probe_sheet.png";
	if (0 == stbi_write_png(imagePath.c_str(), width, height, 4, pixels.data(), width * 4))
	{
		fprintf(stderr, "could not write %s\n", imagePath.c_str());
		return 1;
	}

	std::ofstream sheet(directory + "probe_sheet.json", std::ios::out | std::ios::trunc);
	sheet << "{\n"
		  << "\t\"version\": 2,\n"
		  << "\t\"texture\": \"" << imagePath << "\",\n"
		  << "\t\"sprite_width\": 32,\n"
		  << "\t\"sprite_height\": 32,\n"
		  << "\t\"sprites\": [\n"
		  << "\t\t{ \"name\": \"gem\", \"x\": 0, \"y\": 0 },\n"
		  << "\t\t{ \"name\": \"flag\", \"x\": 32, \"y\": 0 }\n"
		  << "\t]\n"
		  << "}\n";
	return sheet.good() ? 0 : 1;
}
