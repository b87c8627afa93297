// JSON text: the strict parse either gives a value or throws; a value that parsed is written (both styles) as
// text that parses again, so a loaded file can always be saved and read back.

#include "fuzz_support.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_json_parser.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();

	Quorvel::Core::DynamicStructure value;
	try
	{
		value = Quorvel::Core::ParseJson(FuzzSupport::Text(data, size));
	}
	catch (const std::exception&)
	{
		return 0;
	}

	for (const bool pretty : { true, false })
	{
		const std::string written = Quorvel::Core::ToJsonString(value, pretty);
		try
		{
			Quorvel::Core::ParseJson(written);
		}
		catch (const std::exception& error)
		{
			fprintf(stderr, "written text does not parse again (%s):\n%s\n", error.what(), written.c_str());
			abort();
		}
	}
	return 0;
}
