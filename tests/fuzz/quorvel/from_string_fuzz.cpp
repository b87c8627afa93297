// Text to value conversions: FromString of every numeric kind and of bool, and the dynamic structure's
// implicit conversions of a text, on any text. Out-of-range numbers give limits, never undefined conversions.

#include "fuzz_support.h"

#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_string.h"

#include <cstdint>

namespace
{
	template<typename Type> void Convert(const std::string& text)
	{
		volatile Type value = Quorvel::Core::FromString<Type>(text);
		(void)value;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzSupport::Prepare();
	const std::string text = FuzzSupport::Text(data, size);

	Convert<int>(text);
	Convert<unsigned int>(text);
	Convert<int8_t>(text);
	Convert<uint8_t>(text);
	Convert<int16_t>(text);
	Convert<uint16_t>(text);
	Convert<int64_t>(text);
	Convert<uint64_t>(text);
	Convert<float>(text);
	Convert<double>(text);
	Convert<bool>(text);

	const Quorvel::Core::DynamicStructure value(text);
	volatile int integer = value.AsInteger(true);
	volatile float real = value.AsFloat(true);
	volatile bool boolean = value.AsBoolean(true);
	(void)integer;
	(void)real;
	(void)boolean;
	value.AsRangedIntegerWithDefault<unsigned int>("qvDataError: fuzzed value", 0, 0, 100, true);
	value.AsRangedIntegerWithDefault<int16_t>("qvDataError: fuzzed value", 0, -100, 100, true);
	return 0;
}
