#ifndef Skidrift_FuzzSupport_h
#define Skidrift_FuzzSupport_h

#include "quorvel/core/qv_dynamic_structure.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// What every fuzz target shares. Each input is handled without the game application, so a report only logs and
// returns; the log (standard output) is dropped unless SKIDRIFT_FUZZ_LOG is set, so millions of inputs do not
// flood the terminal.
namespace FuzzSupport
{

	// Once per process (later calls do nothing): the quiet log, an error handler that lets every report return,
	// OpenAL's null device and a private working directory, entered. Targets that read files named inside their
	// input keep those names inside it (see IsConfinedName). Since the working directory changes, a fuzz
	// program is given absolute corpus and artifact paths (scripts/run_fuzzers.sh does so).
	void Prepare(void);

	// The private working directory, ending in '/'.
	const std::string& WorkingDirectory(void);

	std::string Text(const uint8_t* data, size_t size);
	bool WriteFile(const std::string& path, const std::string& bytes);
	std::string ReadFile(const std::string& path);

	// A name with no directory part: a file of the working directory. Inputs naming anything else are skipped,
	// so the fuzzer never reads devices or the machine's own files.
	bool IsConfinedName(const std::string& name);

	// For loaders of JSON files that name other files: writes the input text to the path, unless it parses and
	// isConfined finds a name outside the working directory in it (false: the input is skipped). Text that does
	// not parse, or that isConfined throws on, is written too: the loader meets the same exception, or reports an
	// unreadable file, before it names any other file.
	bool WriteJsonInput(const std::string& path, const std::string& text,
		const std::function<bool(const Quorvel::Core::DynamicStructure&)>& isConfined);

	// A broken promise of the code under test: said on the error output, naming the target, and the process stops so
	// the fuzzer keeps the input.
	[[noreturn]] void Fail(const char* target, const char* what);

	// Reports made since Prepare; a target may use the count to see that a failure was reported.
	size_t ReportCount(void);

	// For targets that draw: a 64 x 64 GL context made once and kept for the process, which stops, naming the
	// target, where none can be made (no display). True only on the call that made it, so a target can follow
	// with its own once-only files.
	bool PrepareGlContext(const char* target);

	// Writes "cells.png" into the working directory, width x height RGBA with byte i set to i * step (a
	// pattern that shows a sampling error), and loads it into the texture manager, where it stays.
	void WriteCellsTexture(int width, int height, unsigned int step);

	// A first 2D draw. The software rasteriser compiles its shaders then, which takes seconds under the sanitizers:
	// done from LLVMFuzzerInitialize, it does not count against the first input's time.
	void DrawFirstQuad(void);

} //namespace FuzzSupport

#endif /* Skidrift_FuzzSupport_h */
