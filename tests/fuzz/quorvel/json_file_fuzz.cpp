// JSON files: loading any bytes gives a value or the parser's exception; a loaded value saves (through the
// replacing writer) as a file that loads again and leaves no temporary file behind.

#include "fuzz_support.h"

#include "quorvel/core/qv_file_replace.h"
#include "quorvel/core/qv_json_parser.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	const std::string input = FuzzSupport::WorkingDirectory() + "input.json";
	const std::string saved = FuzzSupport::WorkingDirectory() + "saved.json";
	FuzzSupport::WriteFile(input, FuzzSupport::Text(data, size));

	Quorvel::Core::DynamicStructure value;
	try
	{
		value = Quorvel::Core::LoadJsonFile(input);
	}
	catch (const std::exception&)
	{
		return 0;
	}

	if (false == Quorvel::Core::SaveJsonFile(saved, value, 0 == size % 2))
	{
		fprintf(stderr, "saving a loaded value failed\n");
		abort();
	}
	try
	{
		Quorvel::Core::LoadJsonFile(saved);
	}
	catch (const std::exception& error)
	{
		fprintf(stderr, "the saved file does not load again (%s)\n", error.what());
		abort();
	}
	if (0 == access(Quorvel::Core::TemporaryFileFor(saved).c_str(), F_OK))
	{
		fprintf(stderr, "a save left its temporary file behind\n");
		abort();
	}
	return 0;
}
