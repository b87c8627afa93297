#include "development_tools/bounded_history.h"

void Development::PushBoundedValue(std::vector<float>& values, size_t maximumCount, float value)
{
	if (values.size() < maximumCount)
	{
		values.push_back(value);
		return;
	}
	//Without a last place there is nowhere to keep the value.
	if (true == values.empty())
	{
		return;
	}
	for (size_t index = 0; index + 1 < values.size(); ++index)
	{
		values[index] = values[index + 1];
	}
	values.back() = value;
}
