#include "quorvel/math/qv_random_numbers.h"
#include "quorvel/core/qv_error.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace
{
	// 2^-31 exactly: the draw is converted to float before scaling, so draws near RAND_MAX give 1.0.
	const float theDrawScale = 1.0f / 2147483648.0f;
}

unsigned int Quorvel::Math::SetRandomSeed(void)
{
	const unsigned int seed = static_cast<unsigned int>(time(nullptr));
	srand(seed);
	return seed;
}

unsigned int Quorvel::Math::SetRandomSeed(const std::string& seed)
{
	const unsigned int value = static_cast<unsigned int>(std::hash<std::string>()(seed));
	srand(value);
	return value;
}

void Quorvel::Math::SetRandomSeed(unsigned int seed)
{
	srand(seed);
}

int Quorvel::Math::RandomInt(void)
{
	return rand();
}

int Quorvel::Math::RandomInt(int minimumValue, int maximumValue)
{
	qv_error_if(minimumValue > maximumValue, "qvExternalError: Expected minimumValue to be less than maximumValue.");

	// In 64 bits the count of values is never 0 or negative for valid bounds, even across the whole int range.
	const int64_t valueCount = static_cast<int64_t>(maximumValue) - static_cast<int64_t>(minimumValue) + 1;
	const int64_t draw = rand();
	if (valueCount <= 0)
	{
		return minimumValue;
	}
	return static_cast<int>(draw % valueCount + minimumValue);
}

float Quorvel::Math::RandomFloat(void)
{
	return static_cast<float>(rand()) * theDrawScale;
}

float Quorvel::Math::RandomFloat(float minimumValue, float maximumValue)
{
	qv_error_if(minimumValue > maximumValue, "qvExternalError: Expected minimumValue to be less than maximumValue.");
	return minimumValue + (maximumValue - minimumValue) * RandomFloat();
}
