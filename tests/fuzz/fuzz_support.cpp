/*
 * Shared setup and file helpers for the fuzz targets. Prepare runs once per process: it sends
 * standard output to /dev/null unless SKIDRIFT_FUZZ_LOG is set, installs a handler that counts
 * reports and lets them return, picks OpenAL's null driver, and makes and enters a private
 * temporary directory that an exit hook removes. Prepare must run first, because
 * WriteCellsTexture, WorkingDirectory and the relative paths the targets pass all depend on that
 * directory. PrepareGlContext makes the one GL context that WriteCellsTexture and DrawFirstQuad
 * draw through.
 */
#include "fuzz_support.h"

#include "support/graphics_fixture.h"

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_error_handler_interface.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

namespace
{
	// Lets every report return, as in a program without the game application's handler, and counts them.
	class CountingErrorHandler : public Quorvel::Core::Error::ErrorHandlerInterface
	{
	public:
		void OnErrorFired(const std::string&) override { ++mCount; }
		size_t mCount = 0;
	};

	CountingErrorHandler theErrorHandler;
	std::string theWorkingDirectory;

	int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
	{
		return remove(path);
	}

	// Runs when the fuzzer or the replay ends normally; a crashed run leaves its directory for a look.
	void RemoveWorkingDirectory(void)
	{
		// Leaves the directory before deleting it. If chdir fails, nothing is removed.
		if (false == theWorkingDirectory.empty() && 0 == chdir("/"))
		{
			// FTW_DEPTH visits a directory's contents before the directory itself, so remove meets
			// each directory already empty. FTW_PHYS removes a symbolic link itself instead of
			// walking into its target.
			nftw(theWorkingDirectory.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
		}
	}
}

void FuzzSupport::Prepare(void)
{
	// A non-empty working directory means Prepare has already run, so later calls change nothing.
	if (false == theWorkingDirectory.empty())
	{
		return;
	}

	if (nullptr == getenv("SKIDRIFT_FUZZ_LOG"))
	{
		// Flushes first so that output already buffered reaches the real standard output before
		// the descriptor is swapped.
		fflush(stdout);
		const int nothing = open("/dev/null", O_WRONLY);
		if (nothing >= 0)
		{
			// If /dev/null cannot be opened, standard output stays as it was.
			dup2(nothing, STDOUT_FILENO);
			close(nothing);
		}
	}
	setenv("ALSOFT_DRIVERS", "null", 1);
	Quorvel::Core::Error::AddErrorHandler(&theErrorHandler);

	const char* const temporaryRoot = getenv("TMPDIR");
	std::string pattern = std::string((nullptr != temporaryRoot) ? temporaryRoot : "/tmp") + "/skidrift_fuzz_XXXXXX";
	// mkdtemp replaces the trailing XXXXXX in place, so it is given the string's own writable
	// buffer.
	const char* const made = mkdtemp(&pattern[0]);
	if (nullptr == made || 0 != chdir(made))
	{
		fprintf(stderr, "fuzz: could not make and enter a working directory\n");
		abort();
	}
	// The trailing '/' lets callers append a file name directly.
	theWorkingDirectory = std::string(made) + "/";
	atexit(RemoveWorkingDirectory);
}

const std::string& FuzzSupport::WorkingDirectory(void)
{
	return theWorkingDirectory;
}

std::string FuzzSupport::Text(const uint8_t* data, size_t size)
{
	// An empty input never builds a string from data, which may be null when size is 0.
	return (0 == size) ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

bool FuzzSupport::WriteFile(const std::string& path, const std::string& bytes)
{
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
	// The result is true only if the stream is still good after both the open and the write.
	return static_cast<bool>(file);
}

std::string FuzzSupport::ReadFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::ostringstream contents;
	contents << file.rdbuf();
	return contents.str();
}

bool FuzzSupport::IsConfinedName(const std::string& name)
{
	return std::string::npos == name.find_first_of("/\\");
}

bool FuzzSupport::WriteJsonInput(const std::string& path, const std::string& text,
	const std::function<bool(const Quorvel::Core::DynamicStructure&)>& isConfined)
{
	try
	{
		// A throw from ParseJson or from isConfined lands in the empty catch below, and the text
		// is then written anyway.
		if (false == isConfined(Quorvel::Core::ParseJson(text)))
		{
			return false;
		}
	}
	catch (const std::exception&)
	{
	}
	WriteFile(path, text);
	return true;
}

void FuzzSupport::Fail(const char* target, const char* what)
{
	fprintf(stderr, "%s fuzz: %s\n", target, what);
	abort();
}

size_t FuzzSupport::ReportCount(void)
{
	return theErrorHandler.mCount;
}

bool FuzzSupport::PrepareGlContext(const char* target)
{
	static GraphicsContext* theContext = nullptr; //lives as long as the process.
	if (nullptr != theContext)
	{
		return false;
	}
	// The context is never deleted, and every call after the first returns false.
	theContext = new GraphicsContext(64, 64, GlTestContext::Kind::Core32);
	if (false == theContext->IsValid())
	{
		fprintf(stderr, "%s fuzz: no GL context (is a display set?)\n", target);
		abort();
	}
	return true;
}

void FuzzSupport::WriteCellsTexture(int width, int height, unsigned int step)
{
	std::vector<unsigned char> pixels(width * height * 4);
	for (size_t index = 0; index < pixels.size(); ++index)
	{
		// The cast wraps modulo 256. For example, with step 3, byte 100 gets 300, stored as 44.
		pixels[index] = static_cast<unsigned char>(index * step);
	}
	stbi_write_png((theWorkingDirectory + "cells.png").c_str(), width, height, 4, pixels.data(), width * 4);
	Quorvel::Graphics::theTextureManager.CreateTextureFromFile("cells.png");
}

void FuzzSupport::DrawFirstQuad(void)
{
	qvImplementation::Renderer::BeginRender2D();
	qvImplementation::Renderer::RenderQuad2D(Quorvel::Math::Vector2(0.0f, 0.0f), Quorvel::Math::Vector2(8.0f, 8.0f), 0xFFFFFFFF, 0.0f, 0.0f,
		1.0f, 1.0f);
	qvImplementation::Renderer::EndRender2D();
}
