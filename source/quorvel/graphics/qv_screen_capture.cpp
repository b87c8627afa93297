/*
 * Reads the screen-sized framebuffer back into memory and writes it as a PNG through
 * stb_image_write, named from the local date, time and milliseconds.
 */
#include "quorvel/graphics/qv_screen_capture.h"
#include "quorvel/graphics/implementation/qvi_screenshot_filename.h"
#include "quorvel/graphics/qv_graphic.h"

#include <GL/glew.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

std::string qvImplementation::MakeScreenshotFilename(void)
{
	char filename[64] = { 0 };
	const time_t now = time(nullptr);
	// strftime returns the length it wrote, and the milliseconds are appended right after it
	// without padding: 7 ms gives "...screenshot7.png".
	const size_t length = strftime(filename, sizeof(filename), "%Y%m%d_%H%M%S_screenshot", localtime(&now));

	const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
	const long long milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
	snprintf(filename + length, sizeof(filename) - length, "%lld.png", milliseconds);
	return std::string(filename);
}

void Quorvel::Graphics::SaveScreenshot(void)
{
	const int width = ScreenWidth();
	const int height = ScreenHeight();
	std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
	// Rows of 4-byte pixels always end on a 4-byte boundary, so the buffer has no row padding,
	// which matches the stride passed to stbi_write_png.
	glPixelStorei(GL_PACK_ALIGNMENT, 4);
	glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

	const std::string filename = qvImplementation::MakeScreenshotFilename();
	//GL rows run bottom up; the file's first row is the top of the screen.
	stbi_flip_vertically_on_write(1);
	stbi_write_png(filename.c_str(), width, height, 4, pixels.data(), width * 4);
}
